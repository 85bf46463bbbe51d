#include "edoc/frame/TelasCCe.h"

namespace torka::edoc {

namespace {

ConstrutorTelaCCe& Construtor()
{
    static ConstrutorTelaCCe c;
    return c;
}

} // namespace

void InstalaTelasCCe(ConstrutorTelaCCe construtor) { Construtor() = std::move(construtor); }

bool GerenciaCartasCorrecao(int CodigoEmpresa, int id_nota_fiscal, short& qtdeCCe)
{
    if (!Construtor())
        return false;
    QString mensageiro;
    CarregaConfiguracaoEdoc(CodigoEmpresa, mensageiro);
    std::unique_ptr<IImplementsCCe> tela = Construtor()(MensageiroEscolheServidor(mensageiro));
    tela->gerenciarCCE(id_nota_fiscal, qtdeCCe);
    return true;
}

} // namespace torka::edoc
