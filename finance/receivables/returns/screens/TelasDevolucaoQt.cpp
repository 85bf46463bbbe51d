#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"

#include "core/U_TORKA.h"
#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"
#include "finance/receivables/returns/screens/U_DevolucaoExportacaoProdutosManual.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_MotivoDevolucao.h"
#include "core/label_transfer/DevolucaoEtiquetas.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <memory>

namespace torka::receivables::returns {

int TelasDevolucaoQt::Instrucoes(const AberturaInstrucoes& abertura)
{
    if (!abertura.devolucao)
        throw Exception(QStringLiteral("Nenhuma devolução em processamento."));
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_Instrucao_Titulo> tela(ui::NewForm<TF_Instrucao_Titulo>(dono_, *abertura.devolucao, abertura));
    tela->ShowModal();
    return tela->Gravadas();
}

int TelasDevolucaoQt::Recebimento(bool integral, double cliente)
{
    // Released when it closes, also when it fails.
    std::unique_ptr<receipts::TF_Recebimento_Titulo> tela(ui::NewForm<receipts::TF_Recebimento_Titulo>(dono_));
    tela->PreparaDevolucao(integral, cliente);
    tela->ShowModal();
    return tela->Baixados;
}

void TelasDevolucaoQt::DigitacaoPedido(PedidoRefaturamento& pedido)
{
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> tela(ui::NewForm<TF_DevolucaoDigitacaoPedido>(dono_, pedido));
    tela->ShowModal();
}

void TelasDevolucaoQt::ExportacaoProdutosExpedidos(double origem, double destino, bool todas)
{
    integrations::ExportacaoProdutosDevolucao(dono_, origem, destino, todas);
}

void TelasDevolucaoQt::ExportacaoManual()
{
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_DevolucaoExportacaoProdutosManual> tela(ui::NewForm<TF_DevolucaoExportacaoProdutosManual>(dono_));
    tela->ShowModal();
}

void TelasDevolucaoQt::TituloReceber()
{
    // The list works unseen: on the first company of its company list, no title, every state;
    // its "Novo" opens the editor on a new title.
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(ui::NewForm<TF_Titulo_Receber_Novo>(dono_));
    const QComboBox* empresas = lista->DBLookupComboBox1;
    const int empresa = empresas->count() > 1 ? empresas->itemData(1).toInt() : 0;
    lista->Dados.EmpresaDaLista = empresa;
    lista->Dados.Abre(empresa, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    // The title is entered inside the assistant's transaction: no question on closing.
    lista->Detalhe->titulo_devolucao = true;
    lista->B_NovoClick(nullptr);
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
