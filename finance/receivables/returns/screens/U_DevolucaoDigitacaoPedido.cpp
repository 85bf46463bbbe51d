#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"

#include "ui_U_DevolucaoDigitacaoPedido.h"

#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/returns/DetalhesDevolucao.h"
#include "finance/receivables/returns/screens/U_AprovacaoTituloPagarDetalhe.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <memory>

namespace torka::receivables::returns {

namespace {

void f3Clica(ui::Edit* edit, ui::SpeedButton* botao)
{
    edit->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled())
            botao->Click();
    };
}

} // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(QWidget* owner, PedidoRefaturamento& pedido)
    : forms::TF_Single_Form(owner), Pedido(pedido)
{
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    SetCaption(QStringLiteral("Digitação Pedido"));
    auto* conteudo = new QWidget(this);
    Ui_TF_DevolucaoDigitacaoPedido tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Credito_Cliente"), &Credito.DS_Credito_Cliente).Apply();
    b_devolucao = ToolBar1->AddButton(QStringLiteral("b_devolucao"), QStringLiteral("&Devolução"), QStringLiteral("Detalhes da Devolução"), 90);
    b_devolucao->setVisible(false);
    b_devolucao->setEnabled(false);
    DBText13 = tela.DBText13;
    DBText15 = tela.DBText15;
    DBEdit1 = tela.DBEdit1;
    DBEdit4 = tela.DBEdit4;
    DBEdit3 = tela.DBEdit3;
    DBEdit5 = tela.DBEdit5;
    B_TabelaPreco = tela.B_TabelaPreco;
    DBEdit6 = tela.DBEdit6;
    B_CondicaoPagamento = tela.B_CondicaoPagamento;
    DBEdit11 = tela.DBEdit11;
    Memo1 = tela.Memo1;
    DBGrid1 = tela.DBGrid1;
    b_adiciona = tela.b_adiciona;
    b_Composicao = tela.b_Composicao;
    B_Grava = tela.B_Grava;
    LbTotal = tela.LbTotal;
    LbPeso = tela.LbPeso;
    for (ui::NumEdit* e : {DBEdit1, DBEdit4, DBEdit3, DBEdit5, DBEdit11})
        e->SetDecimals(0);

    DBGrid1->setColumnCount(5);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Quantidade"), QStringLiteral("Unidade"),
                                        QStringLiteral("Valor Unitário"), QStringLiteral("Total")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();

    f3Clica(DBEdit5, B_TabelaPreco);
    f3Clica(DBEdit6, B_CondicaoPagamento);
    OnShow = [this](QObject* s) { FormShow(s); };
    b_adiciona->OnClick = [this](QObject*) { b_adicionaClick(); };
    b_Composicao->OnClick = [this](QObject*) { b_ComposicaoClick(); };
    B_Grava->OnClick = [this](QObject*) { B_GravaClick(); };
    B_TabelaPreco->OnClick = [this](QObject*) { B_TabelaPrecoClick(); };
    B_CondicaoPagamento->OnClick = [this](QObject*) { B_CondicaoPagamentoClick(); };
    b_devolucao->OnClick = [this](QObject*) { b_devolucaoClick(); };
    DBEdit11->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && b_adiciona->isEnabled())
            b_adiciona->Click();
    };
    DBEdit4->OnExit = [this](QObject*) {
        Pedido.cabecalho.codigoCliente = DBEdit4->Value();
        AbreCreditoCliente();
    };
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        // An order looked at is left as it is: neither its load list nor its removal.
        if (Consulta)
            return;
        Pedido.ObservacaoRomaneio = Memo1->toPlainText();
        podeFechar = Pedido.Fecha(&TF_DevolucaoDigitacaoPedido::pergunta);
    };
}

bool TF_DevolucaoDigitacaoPedido::pergunta(const QString& texto)
{
    return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
}

void TF_DevolucaoDigitacaoPedido::FormShow(QObject*)
{
    mostraCabecalho();
    mostraItens();
    AbreCreditoCliente();
    if (Consulta)
        HabilitaConsulta();
    b_devolucao->setVisible(Historico_Pedido);
    b_devolucao->setEnabled(Historico_Pedido);
    ToolBar1->Arrange();
}

void TF_DevolucaoDigitacaoPedido::b_devolucaoClick()
{
    const double pedido = Pedido.cabecalho.sequencialPedido;
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhes(ui::NewForm<TF_AprovacaoTituloPagarDetalhe>(this));
    detalhes->AbreHistorico(PrimeiroTituloDoPedido(pedido), pedido);
    detalhes->ShowModal();
}

void TF_DevolucaoDigitacaoPedido::HabilitaConsulta()
{
    Consulta = true;
    HabilitaControles(this, false);
    Memo1->setReadOnly(true);
    B_Sair->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::AbreCreditoCliente()
{
    const CabecalhoPedido& c = Pedido.cabecalho;
    Credito.Abre(c.codigoCliente, c.codigoEmpresa, c.sequencialPedido);
}

void TF_DevolucaoDigitacaoPedido::leCabecalho()
{
    CabecalhoPedido& c = Pedido.cabecalho;
    c.codigoRepresentante = DBEdit1->Value();
    c.codigoCliente = DBEdit4->Value();
    c.sequencialCategoriaPedido = DBEdit3->Value();
    c.numeroTabela = DBEdit5->Value();
    c.codigoCondicaoPagamento = DBEdit6->text().trimmed();
    c.idEspecieCobranca = DBEdit11->Value();
    Pedido.ObservacaoRomaneio = Memo1->toPlainText();
}

void TF_DevolucaoDigitacaoPedido::mostraCabecalho()
{
    const CabecalhoPedido& c = Pedido.cabecalho;
    DBText13->setText(c.numeroPedido);
    DBText15->setText(c.dataEmissao.toString(QStringLiteral("dd/MM/yyyy")));
    DBEdit1->SetValue(c.codigoRepresentante);
    DBEdit4->SetValue(c.codigoCliente);
    DBEdit3->SetValue(c.sequencialCategoriaPedido);
    DBEdit5->SetValue(c.numeroTabela);
    DBEdit6->setText(c.codigoCondicaoPagamento);
    DBEdit11->SetValue(c.idEspecieCobranca);
    B_TabelaPreco->setEnabled(Pedido.TabelaPrecoHabilitada);
}

void TF_DevolucaoDigitacaoPedido::mostraItens()
{
    const std::vector<ItemPedido> itens = Pedido.Itens();
    DBGrid1->setRowCount(static_cast<int>(itens.size()));
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
        const ItemPedido& it = itens[static_cast<size_t>(i)];
        const QStringList textos = {it.codigoProduto, FormatFloat(QStringLiteral(",0.00"), it.quantidade), it.tipoUnidadeMedida,
                                    FormatFloat(QStringLiteral(",0.00"), it.valorUnitario),
                                    FormatFloat(QStringLiteral(",0.00"), ValorTotalItem(it))};
        for (int col = 0; col < textos.size(); ++col) {
            auto* celula = new QTableWidgetItem(textos[col]);
            celula->setData(Qt::UserRole, it.sequencialItemPedido);
            DBGrid1->setItem(i, col, celula);
        }
    }
    const bool temItens = !itens.empty();
    b_Composicao->setEnabled(temItens);
    if (temItens && DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, 0);
    LbTotal->setText(FormatFloat(QStringLiteral("#,##0.00"), temItens ? Pedido.ValorTotalPedido() : 0));
    LbPeso->setText(FormatFloat(QStringLiteral("#,##0.00"), temItens ? Pedido.PesoTotalPedido() : 0));
}

void TF_DevolucaoDigitacaoPedido::b_adicionaClick()
{
    leCabecalho();
    Pedido.AdicionaItens(&TF_DevolucaoDigitacaoPedido::pergunta);
    mostraCabecalho();
    mostraItens();
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || !DBGrid1->item(linha, 0))
        return;
    Pedido.Composicao(DBGrid1->item(linha, 0)->data(Qt::UserRole).toDouble());
    mostraItens();
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick()
{
    leCabecalho();
    Pedido.Grava(&TF_DevolucaoDigitacaoPedido::pergunta);
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick()
{
    forms::TF_PesquisaGlobal dialogo(this);
    // The agent's tables not cancelled; the agent and company are bound.
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\" FROM TORKA_VEN.TABELA_PRECO T "
        "JOIN TORKA_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
        "WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1 "
        "AND (:DESCENTRALIZADA <> 1 OR T.CODIGO_EMPRESA = :EMPRESA) AND UPPER(T.DESCRICAO) LIKE :WORDSEARCH ORDER BY 1"));
    dialogo.Query.ParamByName(QStringLiteral("REPRESENTANTE")).SetValue(DBEdit1->Value());
    dialogo.Query.ParamByName(QStringLiteral("DESCENTRALIZADA")).SetValue(Pedido.tabela_preco_descentralizada);
    dialogo.Query.ParamByName(QStringLiteral("EMPRESA")).SetValue(Pedido.cabecalho.codigoEmpresa);
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (!escolhido.isNull())
        DBEdit5->SetValue(escolhido.AsFloat());
}

void TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick()
{
    forms::TF_PesquisaGlobal dialogo(this);
    // The conditions allowed for the client's situation; the client is bound.
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT C.DESCRICAO \"Descrição\", C.CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM TORKA_FIN.CONDICAO_PAGAMENTO C "
        "JOIN TORKA_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "JOIN TORKA_FIN.CLIENTE CL ON CL.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE "
        "WHERE CL.CODIGO_CLIENTE = :CLIENTE AND UPPER(C.DESCRICAO) LIKE :WORDSEARCH ORDER BY 1"));
    dialogo.Query.ParamByName(QStringLiteral("CLIENTE")).SetValue(DBEdit4->Value());
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (!escolhido.isNull())
        DBEdit6->setText(escolhido.AsString());
}

} // namespace torka::receivables::returns
