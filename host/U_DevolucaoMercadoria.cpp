/*
 * Keeps the items of a returned order in an in-memory dataset and offers them to the library's
 * assistant through the DevolucaoForm interface. Loading an order copies its rows in; each later
 * edit passes through the dataset's post hooks, where confereQuantidade checks and recalculates
 * the row and totaliza then writes the new sum into all rows. The flag `totalizando_` switches
 * those hooks off while the code itself is posting. The assistant reads rows and totals, may take
 * rows out, and reports its result through setters that b_AssistenteClick reads after the call.
 */
#include "host/U_DevolucaoMercadoria.h"

#include "host/HostSession.h"

#include "ui_U_DevolucaoMercadoria.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

namespace torka::host {

namespace {

// The returned order: its company, client and name, first outgoing invoice and the
// composition of its agent's commission type.
const char* const kSqlPedido = R"SQL(SELECT P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL,
       (SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA) FROM TORKA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA,
       (SELECT T.COMPOSICAO FROM TORKA_FIN.REPRESENTANTE R, TORKA_FIN.TIPO_COMISSAO T
         WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO) COMPOSICAO
  FROM TORKA_VEN.PEDIDO P, TORKA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE
   AND P.SEQUENCIAL_PEDIDO = :PEDIDO)SQL";

// Its items, each returned whole until the clerk types the quantity that comes back: the value
// returned is the quantity times the unit price, times the product's net weight for an item
// sold in units.
const char* const kSqlItens = R"SQL(SELECT I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE,
       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.UNIDADE_MEDIDA_FATURAMENTO, I.QUANTIDADE_FATURAMENTO,
       I.VALOR_UNITARIO_FATURAMENTO,
       ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) * DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(PR.PESO_LIQUIDO, 1), 1), 2) DESCONTO,
       NVL(PR.PESO_LIQUIDO, 1) PESO_LIQUIDO, I.QUANTIDADE QUANTIDADE_PEDIDO, I.QUANTIDADE_FATURAMENTO QUANTIDADE_FATURAMENTO_PEDIDO
  FROM TORKA_VEN.ITEM_PEDIDO I, TORKA_VEN.PRODUTO PR
 WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND I.SEQUENCIAL_PEDIDO = :PEDIDO
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)SQL";

// One field of the work list; `tamanho` is the length of a String field and 0 for a Float.
struct Coluna {
    const char* nome;
    db::FieldType tipo;
    int tamanho;
};

// b_CarregaPedidoClick copies query columns into these fields by name, so each column of kSqlItens
// needs an entry here under the same name. QUANTIDADE_CAIXAS, TOTAL_DESCONTO and TOTAL_GERAL have
// no column in that query and are filled by code.
const Coluna kColunas[] = {
    {"SEQUENCIAL_PRODUTO", db::FieldType::Float, 0},
    {"CODIGO_PRODUTO", db::FieldType::String, 20},
    {"DESCRICAO", db::FieldType::String, 100},
    {"TIPO_UNIDADE_MEDIDA", db::FieldType::String, 1},
    {"QUANTIDADE", db::FieldType::Float, 0},
    {"VALOR_UNITARIO", db::FieldType::Float, 0},
    {"VALOR_UNITARIO_TABELA", db::FieldType::Float, 0},
    {"UNIDADE_MEDIDA_FATURAMENTO", db::FieldType::String, 6},
    {"QUANTIDADE_FATURAMENTO", db::FieldType::Float, 0},
    {"VALOR_UNITARIO_FATURAMENTO", db::FieldType::Float, 0},
    {"DESCONTO", db::FieldType::Float, 0},
    {"QUANTIDADE_CAIXAS", db::FieldType::Float, 0},
    {"TOTAL_DESCONTO", db::FieldType::Float, 0},
    {"TOTAL_GERAL", db::FieldType::Float, 0},
    // The order's own quantities, the bounds of what is typed.
    {"PESO_LIQUIDO", db::FieldType::Float, 0},
    {"QUANTIDADE_PEDIDO", db::FieldType::Float, 0},
    {"QUANTIDADE_FATURAMENTO_PEDIDO", db::FieldType::Float, 0},
};

} // namespace

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(QWidget* owner) : ui::Form(owner)
{
    // The order matters: the fields are added before the dataset opens, and the data source has
    // its dataset before the binder connects it by name to the controls.
    Ui_TF_DevolucaoMercadoria tela;
    tela.setupUi(this);
    for (const Coluna& c : kColunas)
        Q_WorkItemPedido.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    Q_WorkItemPedido.FieldByName(QStringLiteral("VALOR_UNITARIO")).SetDisplayFormat(QStringLiteral(",0.00"));
    Q_WorkItemPedido.FieldByName(QStringLiteral("DESCONTO")).SetDisplayFormat(QStringLiteral(",0.00"));
    Q_WorkItemPedido.FieldByName(QStringLiteral("QUANTIDADE")).SetDisplayFormat(QStringLiteral(",0.###"));
    Q_WorkItemPedido.Open();
    DS_WorkItemPedido.SetDataSet(&Q_WorkItemPedido);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_WorkItemPedido"), &DS_WorkItemPedido).Apply();
    CloseOnEscape = true;
    edtPedido = tela.edtPedido;
    DBLookupComboBox1 = tela.DBLookupComboBox1;
    AdrockRadioGroup1 = tela.AdrockRadioGroup1;
    AdrockRadioGroup2 = tela.AdrockRadioGroup2;
    CheckBox1 = tela.CheckBox1;
    grdItens = tela.grdItens;
    lbCliente = tela.lbCliente;
    lbNota = tela.lbNota;
    lbTotal = tela.lbTotal;
    lbSituacao = tela.lbSituacao;
    b_CarregaPedido = tela.b_CarregaPedido;
    BotaoRetiraItem = tela.BotaoRetiraItem;
    b_Assistente = tela.b_Assistente;
    b_Fechar = tela.b_Fechar;
    AdrockRadioGroup1->SetItemIndex(0);
    AdrockRadioGroup2->SetItemIndex(0);
    // Only the returned quantity is typed.
    const auto coluna = [](const char* campo, const QString& titulo, int largura, bool digitada) {
        ui::GridColumn c;
        c.FieldName = QString::fromLatin1(campo);
        c.Caption = titulo;
        c.Width = largura;
        c.ReadOnly = !digitada;
        return c;
    };
    grdItens->SetColumns({
        coluna("CODIGO_PRODUTO", QStringLiteral("Produto"), 80, false),
        coluna("DESCRICAO", QStringLiteral("Descrição"), 300, false),
        coluna("TIPO_UNIDADE_MEDIDA", QStringLiteral("Un."), 40, false),
        coluna("QUANTIDADE", QStringLiteral("Quantidade"), 90, true),
        coluna("VALOR_UNITARIO", QStringLiteral("Valor Unitário"), 100, false),
        coluna("DESCONTO", QStringLiteral("Valor Devolvido"), 110, false),
    });
    // An exception from the check stops the post, so a refused quantity doesn't enter the list.
    // The value it calculates is set on the row while that row is still being posted.
    Q_WorkItemPedido.BeforePost = [this](db::Dataset&) {
        if (!totalizando_)
            confereQuantidade();
    };
    // Without the flag this would recurse without end, because totaliza posts each row and each
    // post would call it again.
    Q_WorkItemPedido.AfterPost = [this](db::Dataset&) {
        if (!totalizando_)
            totaliza();
    };

    db::Query empresas(kHostAlias);
    empresas.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    empresas.Open();
    // The company code is kept as a double beside the text; b_CarregaPedidoClick searches for it
    // with the same type and Empresa() reads it back.
    for (; !empresas.Eof(); empresas.Next())
        DBLookupComboBox1->addItem(empresas.Fields(0).AsString() + QStringLiteral(" - ") + empresas.Fields(1).AsString(),
                                   empresas.Fields(0).AsFloat());

    b_CarregaPedido->OnClick = [this](QObject*) { b_CarregaPedidoClick(); };
    BotaoRetiraItem->OnClick = [this](QObject*) { BotaoRetiraItemClick(); };
    b_Assistente->OnClick = [this](QObject*) { b_AssistenteClick(); };
    b_Fechar->OnClick = [this](QObject*) { Close(); };
    // Run once on the empty list to show a zero total and disable the remove and assistant
    // buttons.
    totaliza();
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() = default;

void TF_DevolucaoMercadoria::b_CarregaPedidoClick()
{
    bool numero = false;
    const double pedido = edtPedido->text().trimmed().toDouble(&numero);
    db::Query cabecalho(kHostAlias);
    cabecalho.SQL().SetText(QString::fromUtf8(kSqlPedido));
    // Text that isn't a number binds 0 so that the query can still open; the test of `numero`
    // below refuses it whatever the query finds.
    cabecalho.ParamByName(QStringLiteral("PEDIDO")).SetValue(numero ? pedido : 0.0);
    cabecalho.Open();
    // Nothing of the screen has been changed up to here, so a mistyped number leaves the order
    // loaded before, with its items, in place.
    if (!numero || cabecalho.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Pedido não encontrado!"), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    pedido_ = pedido;
    cliente_ = cabecalho.Fields(1).AsFloat();
    nota_ = cabecalho.Fields(3).AsFloat();
    composicao_ = cabecalho.Fields(4).AsString();
    // findData gives -1 for a company missing from the list; that clears the selection, and
    // Empresa() then returns 0.
    const int empresa = DBLookupComboBox1->findData(cabecalho.Fields(0).AsFloat());
    DBLookupComboBox1->setCurrentIndex(empresa);
    lbCliente->setText(cabecalho.Fields(1).AsString() + QStringLiteral(" - ") + cabecalho.Fields(2).AsString());
    lbNota->setText(cabecalho.Fields(3).AsString());
    // The result of an earlier assistant run belongs to the order being replaced.
    IdDevolucaoPedido = 0;
    DevolucaoConcluida = false;
    lbSituacao->setText(QString());

    totalizando_ = true;  // the order's rows are taken as they are
    // Lowers the flag on every way out. If a query or a post raised and the flag stayed up, the
    // clerk's later edits would skip both the check and the totals.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{totalizando_};
    Q_WorkItemPedido.EmptyDataSet();
    db::Query itens(kHostAlias);
    itens.SQL().SetText(QString::fromUtf8(kSqlItens));
    itens.ParamByName(QStringLiteral("PEDIDO")).SetValue(pedido);
    itens.Open();
    for (; !itens.Eof(); itens.Next()) {
        Q_WorkItemPedido.Append();
        // Copying by field name keeps this independent of the order of the columns in the query.
        for (int i = 0; i < itens.FieldCount(); ++i)
            Q_WorkItemPedido.SetFieldValues(itens.Fields(i).FieldName(), itens.Fields(i).Value());
        // Items sold in units start with as many boxes as units, the same rule confereQuantidade
        // applies after an edit.
        if (itens.FieldValues(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString() == QLatin1String("U"))
            Q_WorkItemPedido.SetFieldValues(QStringLiteral("QUANTIDADE_CAIXAS"), itens.FieldValues(QStringLiteral("QUANTIDADE")));
        Q_WorkItemPedido.Post();
    }
    // Lowered by hand before the totals; totaliza raises the flag for its own posts and lowers it
    // again.
    totalizando_ = false;
    Q_WorkItemPedido.First();
    totaliza();
}

void TF_DevolucaoMercadoria::BotaoRetiraItemClick()
{
    if (Q_WorkItemPedido.IsEmpty())
        return;
    // Deleting a row does not go through the post hooks, so the totals have to be recalculated
    // here.
    Q_WorkItemPedido.Delete();
    totaliza();
}

// Takes out the first row whatever the current one is, so a caller can repeat it until
// ItensDevolvidos() is 0 to empty the list.
void TF_DevolucaoMercadoria::RetiraItem()
{
    if (Q_WorkItemPedido.IsEmpty())
        return;
    Q_WorkItemPedido.First();
    BotaoRetiraItemClick();
}

void TF_DevolucaoMercadoria::confereQuantidade()
{
    const db::Dataset& d = Q_WorkItemPedido;
    const Variant digitada = d.FieldValues(QStringLiteral("QUANTIDADE"));
    const double pedida = d.FieldValues(QStringLiteral("QUANTIDADE_PEDIDO")).AsFloat();
    // A cleared cell counts as zero and is refused just below.
    const double quantidade = digitada.isNull() ? 0 : digitada.AsFloat();
    if (quantidade <= 0)
        throw Exception(QStringLiteral("A quantidade devolvida deve ser maior que zero!"));
    // The small margin lets the full quantity through when binary fractions leave it a hair above
    // the order's.
    if (quantidade > pedida + 1e-9)
        throw Exception(QStringLiteral("A quantidade devolvida não pode ser maior que a do pedido (%1)!")
                            .arg(FormatFloat(QStringLiteral(",0.###"), pedida)));
    // The value, boxes and quantity to invoice follow the quantity returned.
    const bool unidades = d.FieldValues(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString() == QLatin1String("U");
    // This repeats the DECODE and ROUND of kSqlItens, so edited and untouched rows are valued
    // alike. For 3 units at 10.50 with a net weight of 2.5 the value is 3 x 10.50 x 2.5 = 78.75;
    // for any other unit type the factor is 1 and it is 31.50.
    const double peso = unidades ? d.FieldValues(QStringLiteral("PESO_LIQUIDO")).AsFloat() : 1;
    const double valor = std::round(quantidade * d.FieldValues(QStringLiteral("VALOR_UNITARIO")).AsFloat() * peso * 100) / 100;
    Q_WorkItemPedido.SetFieldValues(QStringLiteral("DESCONTO"), Variant(valor));
    if (unidades)
        Q_WorkItemPedido.SetFieldValues(QStringLiteral("QUANTIDADE_CAIXAS"), Variant(quantidade));
    // Scaled from the order's own quantities, so repeated edits don't build on each other. For an
    // order of 10 with 25 to invoice, returning 4 gives 25 x 4 / 10 = 10; changing it to 5 gives
    // 12.5, still worked out from 25. A null quantity to invoice leaves the field as it is, and
    // the test on `pedida` guards the division.
    const Variant faturamento = d.FieldValues(QStringLiteral("QUANTIDADE_FATURAMENTO_PEDIDO"));
    if (!faturamento.isNull() && pedida > 0)
        Q_WorkItemPedido.SetFieldValues(QStringLiteral("QUANTIDADE_FATURAMENTO"), Variant(faturamento.AsFloat() * quantidade / pedida));
}

void TF_DevolucaoMercadoria::totaliza()
{
    totalizando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{totalizando_};
    double total = 0;
    // Both loops move the current row, so its number is kept to put the clerk back where they
    // were.
    const int atual = Q_WorkItemPedido.RecNo();
    for (Q_WorkItemPedido.First(); !Q_WorkItemPedido.Eof(); Q_WorkItemPedido.Next())
        total += Q_WorkItemPedido.FieldValues(QStringLiteral("DESCONTO")).AsFloat();
    // Rounding to cents removes what binary addition leaves behind: 0.1 + 0.2 adds up to slightly
    // more than 0.3.
    total = std::round(total * 100) / 100;
    // Every row carries the totals, as the assistant reads them from any row.
    for (Q_WorkItemPedido.First(); !Q_WorkItemPedido.Eof(); Q_WorkItemPedido.Next()) {
        Q_WorkItemPedido.Edit();
        Q_WorkItemPedido.SetFieldValues(QStringLiteral("TOTAL_DESCONTO"), Variant(total));
        Q_WorkItemPedido.SetFieldValues(QStringLiteral("TOTAL_GERAL"), Variant(total));
        Q_WorkItemPedido.Post();
    }
    // The remembered number can be out of range, for instance 0 when there was no current row; the
    // first row is taken then.
    if (atual > 0 && atual <= Q_WorkItemPedido.RecordCount())
        Q_WorkItemPedido.SetRecNo(atual);
    else
        Q_WorkItemPedido.First();
    lbTotal->setText(FormatFloat(QStringLiteral(",0.00"), total));
    BotaoRetiraItem->setEnabled(!Q_WorkItemPedido.IsEmpty());
    // Depends on a loaded order and not on the rows, since b_AssistenteClick accepts one kind of
    // return with an empty list.
    b_Assistente->setEnabled(pedido_ > 0);
}

void TF_DevolucaoMercadoria::b_AssistenteClick()
{
    // The kind "Instruções" gives instructions only and needs no returned item.
    if (Q_WorkItemPedido.IsEmpty() && TipoDevolucao() != 2) {
        ui::MessageDlg(QStringLiteral("Não há itens a devolver!"), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    if (!RunExport)
        throw Exception(QStringLiteral("A biblioteca não foi carregada: o assistente de devolução não pode ser aberto."));
    // Cleared before the call so that a flag left by an earlier run isn't read as this run's
    // answer.
    DevolucaoConcluida = false;
    RunExport(this);
    // The id is a double; the cast prints it as a whole number, where 1234567 would otherwise
    // appear as 1.23457e+06.
    if (DevolucaoConcluida)
        lbSituacao->setText(IdDevolucaoPedido > 0
                                ? QStringLiteral("Devolução %1 concluída.").arg(static_cast<long long>(IdDevolucaoPedido))
                                : QStringLiteral("Devolução concluída."));
    else
        lbSituacao->setText(QStringLiteral("Devolução cancelada."));
    // The assistant may have moved the current row through ItemDevolvido or deleted rows through
    // RetiraItem, so the sum and the buttons are brought up to date.
    totaliza();
}

int TF_DevolucaoMercadoria::TipoDevolucao() const
{
    return AdrockRadioGroup1->ItemIndex();
}

int TF_DevolucaoMercadoria::ExtensaoDevolucao() const
{
    return AdrockRadioGroup2->ItemIndex();
}

bool TF_DevolucaoMercadoria::QuebraPeso() const
{
    return CheckBox1->Checked();
}

double TF_DevolucaoMercadoria::Empresa() const
{
    return DBLookupComboBox1->currentData().toDouble();
}

double TF_DevolucaoMercadoria::ValorDevolucao() const
{
    // Any row will do, because totaliza stamps the same total on all of them; an empty list has no
    // row to read and gives 0.
    return Q_WorkItemPedido.IsEmpty() ? 0 : Q_WorkItemPedido.FieldValues(QStringLiteral("TOTAL_GERAL")).AsFloat();
}

int TF_DevolucaoMercadoria::ItensDevolvidos() const
{
    return Q_WorkItemPedido.RecordCount();
}

Variant TF_DevolucaoMercadoria::ItemDevolvido(int linha, const QString& coluna) const
{
    // Rows count from 0 here and from 1 in the dataset, so `linha` 0 is record 1. A row out of
    // range or an unknown column gives an empty Variant instead of an error. The current row stays
    // on the record read.
    if (linha < 0 || linha >= Q_WorkItemPedido.RecordCount())
        return Variant();
    Q_WorkItemPedido.SetRecNo(linha + 1);
    const db::Field* campo = Q_WorkItemPedido.FindField(coluna);
    return campo ? campo->Value() : Variant();
}

} // namespace torka::host

#include "moc_U_DevolucaoMercadoria.cpp"
