#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"

#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"
#include "finance/receivables/returns/screens/U_DevolucaoExportacaoProdutosManual.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_MotivoDevolucao.h"
#include "platform/values/Exceptions.h"

#include <memory>

namespace torka::receivables::returns {

namespace {

[[noreturn]] void telaIndisponivel(const char* tela)
{
    throw Exception(QStringLiteral("A tela %1 não está disponível nesta instalação.").arg(QLatin1String(tela)));
}

} // namespace

int TelasDevolucaoQt::Instrucoes(const AberturaInstrucoes& abertura)
{
    if (!abertura.devolucao)
        throw Exception(QStringLiteral("Nenhuma devolução em processamento."));
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_Instrucao_Titulo> tela(ui::NewForm<TF_Instrucao_Titulo>(dono_, *abertura.devolucao, abertura));
    tela->ShowModal();
    return tela->Gravadas();
}

int TelasDevolucaoQt::Recebimento(bool, double)
{
    telaIndisponivel("TF_Recebimento_Titulo");
}

void TelasDevolucaoQt::DigitacaoPedido(PedidoRefaturamento& pedido)
{
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> tela(ui::NewForm<TF_DevolucaoDigitacaoPedido>(dono_, pedido));
    tela->ShowModal();
}

void TelasDevolucaoQt::ExportacaoProdutosExpedidos(double, double, bool)
{
    telaIndisponivel("TF_ExportacaoProdutosExpedidos");
}

void TelasDevolucaoQt::ExportacaoManual()
{
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_DevolucaoExportacaoProdutosManual> tela(ui::NewForm<TF_DevolucaoExportacaoProdutosManual>(dono_));
    tela->ShowModal();
}

void TelasDevolucaoQt::TituloReceber()
{
    telaIndisponivel("TF_Titulo_Receber_Novo");
}

double TelasDevolucaoQt::TituloPagar(double empresa, double cliente, double valor)
{
    return payables::TituloPagarDaDevolucao(dono_, empresa, cliente, valor);
}

void TelasDevolucaoQt::Motivos()
{
    MostraMotivosDevolucao(dono_);
}

} // namespace torka::receivables::returns
