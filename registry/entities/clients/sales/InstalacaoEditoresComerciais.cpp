#include "registry/entities/clients/sales/InstalacaoEditoresComerciais.h"

#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/postal/ServicoCep.h"
#include "registry/postal/U_CEP.h"

#include <memory>
#include "registry/entities/clients/sales/AbaCreditoCliente.h"
#include "registry/entities/clients/sales/AbaLocaisEntrega.h"
#include "registry/entities/clients/sales/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "registry/entities/clients/sales/U_Tipo_Tabela.h"

namespace torka::registry::sales {

void InstalaEditoresComerciaisCliente()
{
    EditoresComerciais.solicitaCredito = &SolicitaCreditoCliente;
    EditoresComerciais.tiposTabela = &MostraTiposTabela;
    EditoresComerciais.consultaCep = [](const QString& cep, EnderecoCep& endereco) {
        postal::ServicoCep servico;
        const int resposta = servico.Consulta(cep);
        if (resposta == postal::CepEncontrado)
            endereco = {servico.Dados.Endereco, servico.Dados.Bairro, servico.Dados.Municipio, servico.Dados.UF};
        return resposta == postal::CepEncontrado ? 0 : resposta;
    };
    // The entity editor's shared search screen, else one of its own.
    EditoresComerciais.pesquisaCep = [](QString& cep, EnderecoCep& endereco) {
        std::unique_ptr<postal::TF_CEP> proprio;
        postal::TF_CEP* tela = postal::F_CEP;
        if (!tela) {
            proprio.reset(ui::NewForm<postal::TF_CEP>(nullptr));
            tela = proprio.get();
        }
        const int resposta = tela->Pesquisa();
        if (resposta == postal::CepEncontrado) {
            cep = tela->Dados.CEP;
            endereco = {tela->Dados.Endereco, tela->Dados.Bairro, tela->Dados.Municipio, tela->Dados.UF};
        }
        return resposta == postal::CepEncontrado ? 0 : resposta;
    };
    EditoresComerciais.montaAbas = [](TF_Entidade2_Cliente& cliente) {
        MontaAbaLocaisEntrega(cliente);
        MontaAbaCreditoCliente(cliente);
    };
}

void RemoveEditoresComerciaisCliente() { EditoresComerciais = {}; }

} // namespace torka::registry::sales
