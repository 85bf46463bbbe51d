#include "finance/payables/views/AberturasAprovacao.h"

#include "core/U_TORKA_Telas.h"
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhes_Novo.h"
#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/views/U_AprovacaoTituloPagarOcorrencia.h"
#include "finance/payables/views/U_AprovacaoTituloPagarTitulosConvertido.h"
#include "finance/payables/views/U_Detalhe_Aprovacao_Titulo_Pagar.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/returns/DetalhesDevolucao.h"
#include "finance/receivables/returns/screens/U_AprovacaoTituloPagarDetalhe.h"
#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QPlainTextEdit>
#include <memory>

namespace torka::payables::views {

namespace {

// Clears a global form variable when the form it names goes.
template <class F>
struct LiberaGlobal {
    F*& global;
    ~LiberaGlobal() { global = nullptr; }
};

template <class T>
void DesligaPorNome(QWidget& tela, std::initializer_list<const char*> nomes)
{
    for (const char* nome : nomes)
        if (T* w = tela.findChild<T*>(QLatin1String(nome)))
            w->setEnabled(false);
}

} // namespace

void AbreDetalheAprovacao(QWidget* dono, double chave)
{
    TF_Detalhe_Aprovacao_Titulo_Pagar tela(dono);
    F_Detalhe_Aprovacao_Titulo_Pagar = &tela;
    LiberaGlobal<TF_Detalhe_Aprovacao_Titulo_Pagar> libera{F_Detalhe_Aprovacao_Titulo_Pagar};
    tela.Q_Detalhe.Close();
    tela.Q_Detalhe.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(chave);
    tela.Q_Detalhe.Open();
    tela.ShowModal();
}

void AbreHistoricoCancelamento(QWidget* dono, const QString& tipo, double chave)
{
    TF_AprovacaoTituloPagarOcorrencia tela(dono);
    tela.AbreItem(tipo, chave);
    tela.ShowModal();
}

bool AbreTituloPagarConsulta(QWidget* dono, double chave, bool ocorrencias)
{
    TF_Titulo_Pagar lista(dono);
    lista.dados.AbreTitulo(chave);
    if (lista.Q_TituloPagar().IsEmpty())
        return false;
    TF_Titulo_Pagar_Detalhe& editor = *lista.F_Titulo_Pagar_Detalhe;
    HabilitaControles(&editor, false);
    editor.B_Sair->setEnabled(true);
    editor.Novo1->setVisible(false);
    editor.Grava1->setVisible(false);
    editor.Grava1->SetEnabled(false);
    editor.aprovacao = true;
    editor.consulta = true;
    editor.tela_aprovacao_titulo_chamou = QStringLiteral("SIM");
    auto* t = editor.tela.get();
    DesligaPorNome<ui::MenuItem>(editor, {"Adiciona1", "Modifica1", "Exclui1"});
    if (ocorrencias) {
        for (ui::TabSheet* aba : {t->TabSheet1, t->TabSheet2, t->TabSheet3, t->TabSheet4})
            aba->SetTabVisible(false);
        t->PageControl1->SetActivePage(t->TabSheet5);
    } else {
        t->TabSheet4->setEnabled(false);
        // The observations stay readable: enabled, read only, on the button face.
        for (const char* nome : {"edmObservacao", "edmObservacaoPagEletronico"})
            if (auto* memo = editor.findChild<QPlainTextEdit*>(QLatin1String(nome))) {
                memo->setEnabled(true);
                memo->setReadOnly(true);
                memo->setStyleSheet(QStringLiteral("background-color: palette(button);"));
            }
    }
    // The editor's own show starts on the first tab and clears the approval flag: both are set
    // again after it.
    const auto mostraDoEditor = editor.OnShow;
    editor.OnShow = [&editor, t, ocorrencias, mostraDoEditor](QObject* sender) {
        if (mostraDoEditor)
            mostraDoEditor(sender);
        editor.aprovacao = true;
        if (ocorrencias)
            t->PageControl1->SetActivePage(t->TabSheet5);
    };
    editor.ConsultaRegistro(lista.Q_TituloPagar());
    editor.OnShow = mostraDoEditor;
    return true;
}


void AbreTitulosConvertidos(QWidget* dono, double chave)
{
    TF_AprovacaoTituloPagarTitulosConvertido tela(dono);
    tela.AbreTitulo(chave);
    tela.ShowModal();
}

// The columns of the purchase-order approval's list, for the orders delivered against one
// invoice whose signatures are complete.
#define TORKA_ORDENS_DA_NOTA \
    " FROM TORKA_MAT.ORDEM_COMPRA O JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR" \
    " WHERE EXISTS (SELECT 1 FROM TORKA_MAT.ORDEM_COMPRA_ENTREGUE E WHERE E.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA" \
    " AND E.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND E.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)" \
    " AND O.CODIGO_FORNECEDOR > 0 AND (O.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)" \
    " AND NVL(TORKA_MAT.ASSINATURAS_CONTIDAS(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA), 0) > 0" \
    " AND O.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS)"

const char* const kSqlOrdensCompraDaNota =
    "SELECT /*PRG #4512*/ TO_CHAR(O.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(O.NUMERO_ORDEM_COMPRA, 'FM00000000') ANO_NUMERO_ORDEM_COMPRA, "
    "O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, "
    "CASE WHEN O.ANO_PROCESSO IS NULL THEN NULL ELSE TO_CHAR(O.ANO_PROCESSO) || '/' || TO_CHAR(O.NUMERO_PROCESSO, 'FM00000000') END "
    "ANO_NUMERO_PROCESSO, O.ANO_PROCESSO, O.NUMERO_PROCESSO, O.DATA_EMISSAO, "
    "O.VALOR_TOTAL - NVL(O.FRETE, 0) - NVL(O.IPI, 0) - NVL(O.VALOR_ACRESCIMOS, 0) + NVL(O.VALOR_DESCONTOS, 0) SUBTOTAL, "
    "O.FRETE, O.IPI, NVL(O.VALOR_ACRESCIMOS, 0) VALOR_ACRESCIMOS, NVL(O.VALOR_DESCONTOS, 0) VALOR_DESCONTOS, "
    "O.VALOR_TOTAL, O.CODIGO_FORNECEDOR, O.CODIGO_EMPRESA, F.RAZAO_SOCIAL, F.ID_ENTIDADE, 'PC' TIPO, 'PA' APROVADO, "
    "SUBSTR(TORKA_MAT.USUARIOS_APROVA_ORDEM_COMPRA(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA), 1, 100) NOMES, O.JUSTIFICATIVA_BAIXA, "
    "(SELECT X.DESCRICAO FROM TORKA_FIN.INDICE X WHERE X.CODIGO_INDICE = O.CODIGO_INDICE) MOEDA, "
    "NVL((SELECT TRUNC(SUM(IC.VALOR_TOTAL), 2) FROM TORKA_MAT.ITEM_COMPRA IC WHERE IC.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA "
    "AND IC.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA), 0) VALOR_TOTAL_PREVISTO, "
    "SUBSTR(TORKA_MAT.FAMILIA_ORDEM_COMPRA(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA), 1, 100) FAMILIA, "
    "(SELECT COUNT(*)" TORKA_ORDENS_DA_NOTA ") QUANTIDADE_REGISTROS, "
    "TO_CHAR(O.CODIGO_FORNECEDOR, 'FM00000000') || ' - ' || F.RAZAO_SOCIAL CODIGO_NOME_FORNECEDOR"
    TORKA_ORDENS_DA_NOTA " ORDER BY O.DATA_EMISSAO, O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA";

bool AbreOrdensCompraConsulta(QWidget* dono, int empresa, double notaEntrada)
{
    using compras::TF_Aprovar_Compra_Detalhes_Novo;
    TF_Aprovar_Compra_Detalhes_Novo tela(dono);
    compras::F_Aprovar_Compra_Detalhes_Novo = &tela;
    LiberaGlobal<TF_Aprovar_Compra_Detalhes_Novo> libera{compras::F_Aprovar_Compra_Detalhes_Novo};
    db::Query& q = tela.Q_Ordem_Compra;
    q.Close();
    q.SQL().SetText(QString::fromUtf8(kSqlOrdensCompraDaNota));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(notaEntrada);
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Ordem de Compra indisponível ou não encontrada!"), QStringLiteral(".:: Aviso ::."),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    for (QWidget* b : {static_cast<QWidget*>(tela.B_AP_ORDEM), static_cast<QWidget*>(tela.B_NA_ORDEM), static_cast<QWidget*>(tela.b1)})
        b->setEnabled(false);
    const std::pair<ui::DBText*, const char*> textos[] = {
        {tela.DBText2, "ANO_NUMERO_ORDEM_COMPRA"}, {tela.DBText6, "ANO_NUMERO_ORDEM_COMPRA"}, {tela.DBText1, "CODIGO_NOME_FORNECEDOR"},
        {tela.DBText4, "VALOR_TOTAL_PREVISTO"},    {tela.DBText5, "NOMES"},                   {tela.DBText12, "MOEDA"}};
    for (const auto& [texto, campo] : textos) {
        texto->SetDataSource(&tela.DS_Ordem_Compra);
        texto->SetDataField(QLatin1String(campo));
    }
    tela.aprovacao_titulo = true;
    tela.ShowModal();
    return true;
}

bool AbreTituloReceberConsulta(QWidget* dono, double tituloReceber)
{
    return receivables::MostraTituloSomenteLeitura(dono, tituloReceber);
}

bool AbreDetalhesInstrucao(QWidget* dono, double tituloReceber)
{
    using receivables::returns::TF_AprovacaoTituloPagarDetalhe;
    if (receivables::returns::PedidoDosDetalhesDevolucao(tituloReceber) <= 0)
        return AbreTituloReceberConsulta(dono, tituloReceber);
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> tela(ui::NewForm<TF_AprovacaoTituloPagarDetalhe>(dono));
    tela->ChamaTelaTituloReceber = [dono, tituloReceber] { AbreTituloReceberConsulta(dono, tituloReceber); };
    tela->MostraPedido = receivables::returns::MostraPedidoEmConsulta;
    tela->AbreTitulo(tituloReceber);
    tela->ShowModal();
    return true;
}

} // namespace torka::payables::views
