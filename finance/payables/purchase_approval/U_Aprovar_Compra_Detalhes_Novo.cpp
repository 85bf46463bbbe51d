/*
 * Lets a user work through a company's purchase orders, signing or refusing an order or one of its
 * items after typing the password again. Control follows the focus: scrolling the order list
 * reopens the items and the supplier, the focused item reopens its requests, and the buttons are
 * then set by rules over that state. AbreOrdens holds the order scroll handler back, so
 * Q_Ordem_CompraAfterScroll must be run once the list is open. Signatures go to the database,
 * while the order list is mostly patched in memory. Row colours come from a cache whose entry must
 * be dropped after a decision.
 */
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhes_Novo.h"

#include "ui_U_Aprovar_Compra_Detalhes_Novo.h"

#include "core/U_TORKA.h"
#include "core/forms/AberturaFornecedor.h"
#include "core/forms/C_EntryGrid2.h"
#include "core/forms/U_Login_Confirmacao.h"
#include "finance/payables/purchase_approval/AssinaturaOrdemCompra.h"
#include "finance/payables/purchase_approval/OrdemCompraSql.h"
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhe_Novo_Item.h"
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhes_Pagamento.h"
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Legenda.h"
#include "finance/payables/purchase_approval/U_Cotacao_Novo.h"
#include "finance/payables/purchase_approval/U_Historico_Consumo_Compras.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QPainter>

namespace torka::payables::compras {

namespace {

// The screen's queries and the signature calls share this name, so a decision is written to the
// database the lists are read from.
const QString kBase = QStringLiteral("Data_Base");
const QString kFormatoValor = QStringLiteral(",0.00");
// Item figures show four decimals against two for the order's money: a unit value of 0.0375 stays
// readable, where two decimals would show 0.04. Only the display is formatted, the field keeps its
// full value.
const QString kFormatoItem = QStringLiteral("##,###,##0.0000");

// Fields are looked up with FindField, so a name that the query's text does not return is skipped
// instead of raising an error.
void formata(db::Dataset& d, std::initializer_list<const char*> campos, const QString& formato)
{
    for (const char* campo : campos)
        if (db::Field* f = d.FindField(QLatin1String(campo)))
            f->SetDisplayFormat(formato);
}

// Turns null into an empty string and strips outer blanks, so "A " from a padded column compares
// equal to "A".
QString Texto(const Variant& v) { return v.isNull() ? QString() : v.AsString().trimmed(); }

// Draws a cell's text in a colour (numbers to the right).
void desenha(ui::DrawCellArgs& a, const QColor& cor)
{
    a.Painter->fillRect(a.Rect, Qt::white);
    a.Painter->setPen(cor);
    // Only Float and Integer fields count as numbers; other types, and a cell without a field, are
    // aligned left.
    const bool numero = a.Field && (a.Field->DataType() == db::FieldType::Float || a.Field->DataType() == db::FieldType::Integer);
    a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft), a.Text);
}

} // namespace

TF_Aprovar_Compra_Detalhes_Novo::TF_Aprovar_Compra_Detalhes_Novo(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Aprovar_Compra_Detalhes_Novo"));
    resize(1100, 760);
    // The generated struct lives only as long as the constructor. Its widgets belong to this form
    // after setupUi, so the pointers are copied into members for the handlers to use later. A
    // control used outside the constructor needs its own copy here.
    Ui_TF_Aprovar_Compra_Detalhes_Novo tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Aprovação de Compra"));
    combo_empresas = tela.combo_empresas;
    DBGrid1 = tela.DBGrid1;
    DBGrid2 = tela.DBGrid2;
    DBGrid3 = tela.DBGrid3;
    DBMemo1 = tela.DBMemo1;
    DBText1 = tela.DBText1;
    DBText2 = tela.DBText2;
    DBText4 = tela.DBText4;
    DBText5 = tela.DBText5;
    DBText6 = tela.DBText6;
    DBText12 = tela.DBText12;
    B_AP_ORDEM = tela.B_AP_ORDEM;
    B_NA_ORDEM = tela.B_NA_ORDEM;
    b_cotacao = tela.b_cotacao;
    b1 = tela.b1;
    b_NaoAprovarItens = tela.b_NaoAprovarItens;
    b_AlteraQtde = tela.b_AlteraQtde;
    b_fornecedor = tela.b_fornecedor;
    b_legenda = tela.b_legenda;
    SpeedButton1 = tela.SpeedButton1;
    b_forma_pagamento = tela.b_forma_pagamento;

    // Holds a reference to the member query, not a copy, so the loop below configures the queries
    // of the form itself.
    struct Consulta {
        db::Query& q;
        const char* nome;
        QString sql;
    };
    // Q_Ordem_Compra gets its text with false only as a start: the company's parameter is not
    // known yet, and AbreOrdens sets the text again from utilizaMinimo_ before it opens the list.
    for (const Consulta& c : {Consulta{Q_Empresa, "Q_Empresa", TextoEmpresas()},
                              Consulta{Q_Parametros, "Q_Parametros", TextoParametrosMateriais()},
                              Consulta{Q_Ordem_Compra, "Q_Ordem_Compra", TextoOrdensCompra(false)},
                              Consulta{Q_Item_Compra, "Q_Item_Compra", TextoItensCompra()},
                              Consulta{Q_Solicitacao, "Q_Solicitacao", TextoSolicitacoesItem()},
                              Consulta{Q_Cores, "Q_Cores", TextoCoresOrdem()},
                              Consulta{Q_Consulta_Fornecedor, "Q_Consulta_Fornecedor", TextoConsultaFornecedor()}}) {
        c.q.Name = QLatin1String(c.nome);
        c.q.SetDatabaseName(kBase);
        c.q.SQL().SetText(c.sql);
    }
    Q_Ordem_Compra.AddField(QStringLiteral("DATA_EMISSAO"), db::FieldType::Date);
    // The list's rows are changed in memory only (the names after a signature, the figures
    // after an item change, a fully signed order taken out).
    Q_Ordem_Compra.SetLocalEdits(true);
    Q_Ordem_Compra.AfterOpen = [](db::Dataset& d) {
        formata(d, {"SUBTOTAL", "FRETE", "IPI", "VALOR_DESCONTOS", "VALOR_ACRESCIMOS", "VALOR_TOTAL"}, kFormatoValor);
    };
    // While AbreOrdens runs, abrindo_ keeps this handler quiet; otherwise the dependent queries
    // would be reopened during the opening and once more by the caller afterwards.
    Q_Ordem_Compra.AfterScroll = [this](db::Dataset&) {
        if (!abrindo_)
            Q_Ordem_CompraAfterScroll();
    };
    // With cached updates a posted item change waits in memory until it is applied, and UpdateSQL1
    // supplies the statement that writes it. The object must be attached for the item list to be
    // writable through that text.
    Q_Item_Compra.SetCachedUpdates(true);
    UpdateSQL1.ModifySQL().SetText(TextoAtualizaItemCompra());
    Q_Item_Compra.SetUpdateObject(&UpdateSQL1);
    Q_Item_Compra.AfterOpen = [](db::Dataset& d) {
        formata(d, {"VALOR_UNITARIO", "VALOR_TOTAL", "TOTAL_DESCONTO"}, kFormatoItem);
    };
    Q_Item_Compra.AfterScroll = [this](db::Dataset&) { Q_Item_CompraAfterScroll(); };
    Q_Item_Compra.BeforePost = [this](db::Dataset&) { Q_Item_CompraBeforePost(); };

    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Empresa"), &DS_Empresa)
        .DataSource(QStringLiteral("DS_Ordem_Compra"), &DS_Ordem_Compra)
        .DataSource(QStringLiteral("DS_Item_Compra"), &DS_Item_Compra)
        .DataSource(QStringLiteral("DS_Solicitacao"), &DS_Solicitacao)
        .Apply();
    CriaGrades();

    combo_empresas->OnCloseUp = [this](QObject* s) { combo_empresasCloseUp(s); };
    B_AP_ORDEM->OnClick = [this](QObject* s) { B_AP_ORDEMClick(s); };
    B_NA_ORDEM->OnClick = [this](QObject* s) { B_NA_ORDEMClick(s); };
    b1->OnClick = [this](QObject* s) { b1Click(s); };
    b_NaoAprovarItens->OnClick = [this](QObject* s) { b_NaoAprovarItensClick(s); };
    b_AlteraQtde->OnClick = [this](QObject* s) { b_AlteraQtdeClick(s); };
    b_cotacao->OnClick = [this](QObject* s) { B_COTACAOClick(s); };
    b_fornecedor->OnClick = [this](QObject* s) { b_fornecedorClick(s); };
    b_legenda->OnClick = [this](QObject* s) { b_legendaClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    b_forma_pagamento->OnClick = [this](QObject* s) { b_forma_pagamentoClick(s); };

    // Asks for the password in a modal form. The user name is disabled, so only the password of
    // the user already shown there can be typed, and the field is cleared first so that no earlier
    // entry remains.
    ConfirmaSenha = [this] {
        if (!forms::F_Login_Confirmacao)
            ui::CreateForm(forms::F_Login_Confirmacao, this);
        // Frees the form on the way out, also when ShowModal throws. The result is copied into the
        // return value before this destructor runs, so reading conectou in the return statement is
        // in time.
        struct Libera {
            ~Libera() { ui::FreeAndNil(forms::F_Login_Confirmacao); }
        } libera;
        forms::F_Login_Confirmacao->Usuario->setEnabled(false);
        forms::F_Login_Confirmacao->Senha->SetText(QString());
        forms::F_Login_Confirmacao->ShowModal();
        return forms::F_Login_Confirmacao->conectou;
    };

    // The order of steps matters: the company is needed to read Q_Parametros, and utilizaMinimo_
    // must be set before AbreOrdens, which picks the list's text by it. Without a session company
    // the value is 0 and the orders are not opened here.
    OnCreate = [this](QObject* sender) {
        TF_Single_Form::FormCreate(sender);
        // Creation resets the consultation mode, so a creator that wants it must set the flag
        // after this handler has run and before FormShow, which tests it.
        aprovacao_titulo = false;
        Q_Empresa.Open();
        const double empresa = RetornaEmpresa().isNull() ? 0 : RetornaEmpresa().AsFloat();
        combo_empresas->SetKeyValue(Variant(empresa));
        Q_Parametros.Close();
        Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
        Q_Parametros.Open();
        // A company without a parameter row counts as not using the minimum; only a stored 1 turns
        // it on.
        utilizaMinimo_ = !Q_Parametros.IsEmpty() && Q_Parametros.Fields(0).AsInteger() == 1;
        if (empresa != 0)
            AbreOrdens(empresa);
        // The editor works on this form's own item source, so it edits the focused item directly.
        // The callback brings the order row up to date after the save.
        ItemEditor = new TF_Aprovar_Compra_Detalhe_Novo_Item(this, DS_Item_Compra, [this] { AtualizaValoresOrdem(); });
        ItemEditor->DoCreate();
    };
    OnShow = [this](QObject* sender) { FormShow(sender); };
}

TF_Aprovar_Compra_Detalhes_Novo::~TF_Aprovar_Compra_Detalhes_Novo() = default;

void TF_Aprovar_Compra_Detalhes_Novo::CriaGrades()
{

    DBGrid1->OnDrawColumnCell = [this](QObject*, ui::DrawCellArgs& a) {
        // The selected row of the focused grid is handed back to the grid, so its selection stays
        // visible; the white fill in desenha would hide it.
        if ((a.State & ui::gdSelected) && DBGrid1->hasFocus()) {
            a.Handled = false;
            return;
        }
        const db::Field* ano = Q_Ordem_Compra.FindField(QStringLiteral("ANO_ORDEM_COMPRA"));
        const db::Field* numero = Q_Ordem_Compra.FindField(QStringLiteral("NUMERO_ORDEM_COMPRA"));
        // Row counts from 0, so with 20 fetched rows, row 20 is already outside and RowValue must
        // not be asked for it.
        if (!ano || !numero || a.Row >= Q_Ordem_Compra.FetchedCount()) {
            a.Handled = false;
            return;
        }
        // Values are read by row number and not through the current record: painting row 7 while
        // row 2 is focused needs the key of row 7, and moving the cursor would set off the scroll
        // handler.
        desenha(a, Cor(CorDaLinha(Q_Ordem_Compra.RowValue(a.Row, ano->Index()).AsFloat(),
                                  Q_Ordem_Compra.RowValue(a.Row, numero->Index()).AsFloat())));
    };
    DBGrid2->OnDrawColumnCell = [this](QObject*, ui::DrawCellArgs& a) {
        if ((a.State & ui::gdSelected) && DBGrid2->hasFocus()) {
            a.Handled = false;
            return;
        }
        const db::Field* aprovado = Q_Item_Compra.FindField(QStringLiteral("APROVADO"));
        if (!aprovado || a.Row >= Q_Item_Compra.FetchedCount()) {
            a.Handled = false;
            return;
        }
        // Only a stored 0 marks an item as refused. Null is tested first, so an item without a
        // decision is not painted as refused.
        const Variant v = Q_Item_Compra.RowValue(a.Row, aprovado->Index());
        desenha(a, CorDoItem(!v.isNull() && v.AsInteger() == 0));
    };
    // The title clicks order the grid's data set by the clicked column (while it is open).
    DBGrid1->OnTitleClick = [this](QObject*, int coluna) {
        if (Q_Ordem_Compra.Active())
            forms::OrdenaPorColuna(this, DBGrid1, coluna);
    };
    DBGrid2->OnTitleClick = [this](QObject*, int coluna) {
        if (Q_Item_Compra.Active())
            forms::OrdenaPorColuna(this, DBGrid2, coluna);
    };
    DBGrid3->OnTitleClick = [this](QObject*, int coluna) { forms::OrdenaPorColuna(this, DBGrid3, coluna); };
}

double TF_Aprovar_Compra_Detalhes_Novo::EmpresaEscolhida() const
{
    // With no company chosen the key is null and becomes 0, the same value that stands for a
    // missing session company.
    const Variant v = combo_empresas->KeyValue();
    return v.isNull() ? 0 : v.AsFloat();
}

void TF_Aprovar_Compra_Detalhes_Novo::AbreOrdens(double empresa)
{
    abrindo_ = true;
    // Clears abrindo_ even if Open throws; a flag left at true would stop the items from following
    // the focused order.
    struct Fim {
        bool& abrindo;
        ~Fim() { abrindo = false; }
    } fim{abrindo_};
    Q_Ordem_Compra.Close();
    Q_Ordem_Compra.SQL().SetText(TextoOrdensCompra(utilizaMinimo_));
    Q_Ordem_Compra.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    // The colours belong to the rows read before, so they are dropped with them and queried again
    // as the new rows are painted.
    cores_.clear();
    Q_Ordem_Compra.Open();
}

// Called while the grid paints, so it queries the database only for an order that is not in the
// cache. The key is made of whole numbers: year 2024 and number 153 give {2024, 153}, the pair
// that the decision methods must erase to get a fresh colour.
CorOrdem TF_Aprovar_Compra_Detalhes_Novo::CorDaLinha(double ano, double numero)
{
    const std::pair<long long, long long> chave{static_cast<long long>(ano), static_cast<long long>(numero)};
    if (auto it = cores_.find(chave); it != cores_.end())
        return it->second;
    Q_Cores.Close();
    Q_Cores.ParamByName(QStringLiteral("P_ANO_ORDEM")).SetAsFloat(ano);
    Q_Cores.ParamByName(QStringLiteral("P_NUMERO_ORDEM")).SetAsFloat(numero);
    Q_Cores.Open();
    // An order for which Q_Cores finds no row is coloured from these initial figures, and that
    // result is cached too.
    FigurasCor f;
    if (!Q_Cores.IsEmpty()) {
        f.OrdemDecidida = !Q_Cores.FieldValues(QStringLiteral("ORDEM")).isNull();
        f.ItensAprovados = Q_Cores.FieldByName(QStringLiteral("ITEM_APROVADO")).AsInteger();
        f.ItensNaoAprovados = Q_Cores.FieldByName(QStringLiteral("ITEM_NAO_APROVADO")).AsInteger();
        f.Situacao = Texto(Q_Cores.FieldValues(QStringLiteral("SITUACAO")));
    }
    Q_Cores.Close();
    return cores_[chave] = CorDaOrdem(f);
}

// Reopens the items for the focused order, with 0 for year and number when there is none. It is
// also the way to see a decision just written, since APROVADO and CONTADOR come from the query.
void TF_Aprovar_Compra_Detalhes_Novo::AbreItens()
{
    Q_Item_Compra.Close();
    const bool comOrdem = Q_Ordem_Compra.Active() && !Q_Ordem_Compra.IsEmpty();
    Q_Item_Compra.ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
        .SetAsFloat(comOrdem ? Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA")).AsFloat() : 0);
    Q_Item_Compra.ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
        .SetAsFloat(comOrdem ? Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsFloat() : 0);
    Q_Item_Compra.Open();
    // With no items the handler is called by hand, so that the requests and buttons do not stay as
    // the previous order's item left them.
    if (Q_Item_Compra.IsEmpty())
        Q_Item_CompraAfterScroll();
}

// AplicaBotoes looks at whether this query found a row, so it must be reopened for the new order
// before the buttons are set for good.
void TF_Aprovar_Compra_Detalhes_Novo::AbreFornecedor()
{
    Q_Consulta_Fornecedor.Close();
    const bool comOrdem = Q_Ordem_Compra.Active() && !Q_Ordem_Compra.IsEmpty();
    Q_Consulta_Fornecedor.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .SetAsFloat(comOrdem ? Q_Ordem_Compra.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat() : 0);
    Q_Consulta_Fornecedor.Open();
}

// Gathers the state of the screen, lets RegrasBotoes decide and copies the answer to the controls.
// Active is tested before IsEmpty and the fields, since the method also runs while a list is still
// closed. Run it after a change to the focus or to a decision.
void TF_Aprovar_Compra_Detalhes_Novo::AplicaBotoes()
{
    EstadoTela e;
    e.Consulta = aprovacao_titulo;
    e.ListaVazia = !Q_Ordem_Compra.Active() || Q_Ordem_Compra.IsEmpty();
    if (!e.ListaVazia)
        e.TipoOrdem = Texto(Q_Ordem_Compra.FieldValues(QStringLiteral("TIPO")));
    e.OrdemSemItens = !Q_Item_Compra.Active() || Q_Item_Compra.IsEmpty();
    if (!e.OrdemSemItens) {
        const Variant v = Q_Item_Compra.FieldValues(QStringLiteral("APROVADO"));
        e.ItemFocadoRecusado = !v.isNull() && v.AsInteger() == 0;
    }
    e.FornecedorExiste = Q_Consulta_Fornecedor.Active() && !Q_Consulta_Fornecedor.IsEmpty();
    botoes_ = RegrasBotoes(e);
    B_AP_ORDEM->setEnabled(botoes_.Aprovar);
    B_NA_ORDEM->setEnabled(botoes_.NaoAprovar);
    b_cotacao->setEnabled(botoes_.Cotacao);
    // The names mislead here: b1 is the button that refuses an item and b_NaoAprovarItens the one
    // that approves it, as their click handlers show.
    b1->setVisible(botoes_.ItemNaoAprovarVisivel);
    b1->setEnabled(botoes_.ItemNaoAprovar);
    b_NaoAprovarItens->setVisible(botoes_.ItemAprovarVisivel);
    b_NaoAprovarItens->setEnabled(botoes_.ItemAprovar);
    b_AlteraQtde->setEnabled(botoes_.Modifica);
    b_fornecedor->setEnabled(botoes_.Detalhes);
}

void TF_Aprovar_Compra_Detalhes_Novo::FormShow(QObject* sender)
{
    TF_Single_Form::FormShow(sender);
    aprova_item = false;
    Q_Empresa.Close();
    Q_Empresa.Open();
    const double empresa = RetornaEmpresa().isNull() ? 0 : RetornaEmpresa().AsFloat();
    combo_empresas->SetKeyValue(Variant(empresa));
    // The normal mode reads the list again for the session's company on every show. The
    // consultation keeps the text and parameters its creator gave the list and opens it only if it
    // is still closed, because AbreOrdens would replace that text.
    if (!aprovacao_titulo)
        AbreOrdens(empresa);
    else if (!Q_Ordem_Compra.Active())
        Q_Ordem_Compra.Open();
    Q_Ordem_CompraAfterScroll();
}

// AbreItens can already set the buttons through the item handler, while the supplier query still
// holds the previous order's answer. The last call corrects them once both queries match the
// focused order.
void TF_Aprovar_Compra_Detalhes_Novo::Q_Ordem_CompraAfterScroll()
{
    AbreItens();
    AbreFornecedor();
    AplicaBotoes();
}

// The requests are found by the item's material together with the order's process, so both lists
// must be on the right row. SpeedButton1Click later reads MATERIAL and ANO back from these
// parameters, so they have to stay bound even when no request is found.
void TF_Aprovar_Compra_Detalhes_Novo::Q_Item_CompraAfterScroll()
{
    Q_Solicitacao.Close();
    const bool comItem = Q_Item_Compra.Active() && !Q_Item_Compra.IsEmpty();
    const bool comOrdem = Q_Ordem_Compra.Active() && !Q_Ordem_Compra.IsEmpty();
    Q_Solicitacao.ParamByName(QStringLiteral("MATERIAL"))
        .SetAsFloat(comItem ? Q_Item_Compra.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsFloat() : 0);
    Q_Solicitacao.ParamByName(QStringLiteral("ANO"))
        .SetAsFloat(comOrdem ? Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_PROCESSO")).AsFloat() : 0);
    Q_Solicitacao.ParamByName(QStringLiteral("NUMERO"))
        .SetAsFloat(comOrdem ? Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_PROCESSO")).AsFloat() : 0);
    Q_Solicitacao.Open();
    AplicaBotoes();
}

void TF_Aprovar_Compra_Detalhes_Novo::Q_Item_CompraBeforePost()
{
    // A new quantity gives the item the total of quantity and unit value: its discount shows 0.
    db::Field& quantidade = Q_Item_Compra.FieldByName(QStringLiteral("QUANTIDADE"));
    db::Field& unitario = Q_Item_Compra.FieldByName(QStringLiteral("VALOR_UNITARIO"));
    db::Field& total = Q_Item_Compra.FieldByName(QStringLiteral("VALOR_TOTAL"));
    total.SetAsFloat(quantidade.AsFloat() * unitario.AsFloat());
    Q_Item_Compra.FieldByName(QStringLiteral("TOTAL_DESCONTO")).SetAsFloat(quantidade.AsFloat() * unitario.AsFloat() - total.AsFloat());
}

void TF_Aprovar_Compra_Detalhes_Novo::combo_empresasCloseUp(QObject*)
{
    ui::WaitCursor espera(ui::Cursor::HourGlass);
    const double empresa = EmpresaEscolhida();
    // Choosing the company already listed does not read the orders again, unless aprova_item
    // forces it. A closed or empty list has no row to compare with, so it is always read.
    if (Q_Ordem_Compra.Active() && !Q_Ordem_Compra.IsEmpty()) {
        if (empresa != Q_Ordem_Compra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat() || aprova_item)
            AbreOrdens(empresa);
    } else {
        AbreOrdens(empresa);
    }
    Q_Ordem_CompraAfterScroll();
}

// An empty ConfirmaSenha counts as a failed check, so nothing is signed without an answer from it.
// Callers test it last, which spares the user the password prompt when there is nothing to decide.
bool TF_Aprovar_Compra_Detalhes_Novo::Confirmado()
{
    if (ConfirmaSenha && ConfirmaSenha())
        return true;
    ui::MessageDlg(QStringLiteral("Usuário não permitido a usar este programa"), ui::MsgDlgType::Error, ui::mbOK);
    b_cotacao->setEnabled(false);
    return false;
}

void TF_Aprovar_Compra_Detalhes_Novo::B_AP_ORDEMClick(QObject*)
{
    // The consultation writes nothing, whatever enabled the button.
    if (aprovacao_titulo || !Q_Ordem_Compra.Active() || Q_Ordem_Compra.IsEmpty() || !Confirmado())
        return;
    const double ano = Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA")).AsFloat();
    const double numero = Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsFloat();
    const double empresa = Q_Ordem_Compra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    const QString usuario = RetornaUsuario();
    const QString aprovado = AssinaOrdem(db::Database::ByName(kBase), ano, numero, empresa, Decisao::Aprovar, usuario);
    // The cached colour predates the signature; without this the row would keep it until the list
    // is read again.
    cores_.erase({static_cast<long long>(ano), static_cast<long long>(numero)});
    // "S" means that the order needs no more signatures here, so its row leaves the list.
    // Otherwise the row stays with the user added to NOMES and APROVADO set to "PA". Both changes
    // touch only the list in memory, as AssinaOrdem has already done the writing.
    if (aprovado == QLatin1String("S")) {
        Q_Ordem_Compra.Delete();
    } else {
        const QString nomes = Texto(Q_Ordem_Compra.FieldValues(QStringLiteral("NOMES")));
        Q_Ordem_Compra.Edit();
        Q_Ordem_Compra.FieldByName(QStringLiteral("NOMES")).SetAsString(NomesAposAssinatura(nomes, usuario));
        Q_Ordem_Compra.FieldByName(QStringLiteral("APROVADO")).SetAsString(QStringLiteral("PA"));
        Q_Ordem_Compra.Post();
    }
    Q_Ordem_CompraAfterScroll();
}

// A refused order stays in the list with its fields untouched. Only its colour can change, and as
// no data set event announces that, the grid is repainted by hand.
void TF_Aprovar_Compra_Detalhes_Novo::B_NA_ORDEMClick(QObject*)
{
    if (aprovacao_titulo || !Q_Ordem_Compra.Active() || Q_Ordem_Compra.IsEmpty() || !Confirmado())
        return;
    const double ano = Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA")).AsFloat();
    const double numero = Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsFloat();
    AssinaOrdem(db::Database::ByName(kBase), ano, numero, Q_Ordem_Compra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(),
                Decisao::NaoAprovar, RetornaUsuario());
    cores_.erase({static_cast<long long>(ano), static_cast<long long>(numero)});
    AplicaBotoes();
    DBGrid1->viewport()->update();
}

// A flag of 1 approves the focused item and 0 refuses it. The year and number are copied first
// because AbreItens closes the list they are read from, and the colour of the whole order depends
// on its items' decisions.
void TF_Aprovar_Compra_Detalhes_Novo::AprovaItem(int flag)
{
    if (aprovacao_titulo || !Q_Item_Compra.Active() || Q_Item_Compra.IsEmpty() || !Confirmado())
        return;
    const double ano = Q_Item_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA")).AsFloat();
    const double numero = Q_Item_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsFloat();
    DecideItem(db::Database::ByName(kBase), ano, numero, Q_Item_Compra.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsFloat(),
               flag == 1 ? Decisao::Aprovar : Decisao::NaoAprovar, RetornaUsuario());
    cores_.erase({static_cast<long long>(ano), static_cast<long long>(numero)});
    AbreItens();
    AplicaBotoes();
    // All decided items in one state: the list is read again, keeping the order.
    if (flag == 1 && !Q_Item_Compra.IsEmpty() && Q_Item_Compra.FieldByName(QStringLiteral("CONTADOR")).AsInteger() == 1) {
        // The key is saved before the list is closed and read again, so that Locate can return to
        // the order the user was working on.
        const Variant ordem = Q_Ordem_Compra.FieldValues(QStringLiteral("ANO_NUMERO_ORDEM_COMPRA"));
        // The company has not changed, so combo_empresasCloseUp would skip the reading without
        // this flag. Fim takes it back even if the reading throws.
        aprova_item = true;
        struct Fim {
            bool& flag;
            ~Fim() { flag = false; }
        } fim{aprova_item};
        combo_empresasCloseUp(this);
        if (!Q_Ordem_Compra.IsEmpty())
            Q_Ordem_Compra.Locate(QStringLiteral("ANO_NUMERO_ORDEM_COMPRA"), ordem);
    }
    DBGrid1->viewport()->update();
}

void TF_Aprovar_Compra_Detalhes_Novo::b1Click(QObject*) { AprovaItem(0); }

// Despite its name this handler approves, passing 1, while b1Click passes 0.
void TF_Aprovar_Compra_Detalhes_Novo::b_NaoAprovarItensClick(QObject*) { AprovaItem(1); }

void TF_Aprovar_Compra_Detalhes_Novo::b_AlteraQtdeClick(QObject*)
{
    if (aprovacao_titulo || !Q_Item_Compra.Active() || Q_Item_Compra.IsEmpty())
        return;
    // Saving in the editor ends in AtualizaValoresOrdem through the callback given in OnCreate, so
    // nothing is refreshed here.
    ItemEditor->AlteraRegistro(Q_Item_Compra);
}

void TF_Aprovar_Compra_Detalhes_Novo::AtualizaValoresOrdem()
{
    if (!Q_Ordem_Compra.Active() || Q_Ordem_Compra.IsEmpty())
        return;
    db::Query q(kBase);
    q.SQL().SetText(TextoValoresOrdem());
    q.ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetAsFloat(Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA")).AsFloat());
    q.ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
        .SetAsFloat(Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsFloat());
    q.Open();
    // If the order is not found, the row keeps the figures it had, and Edit is not begun.
    if (q.Eof())
        return;
    Q_Ordem_Compra.Edit();
    // The same names are used on both sides, so a figure added here must be returned by
    // TextoValoresOrdem and by the order list alike.
    for (const char* campo : {"SUBTOTAL", "FRETE", "IPI", "VALOR_ACRESCIMOS", "VALOR_DESCONTOS", "VALOR_TOTAL"})
        Q_Ordem_Compra.FieldByName(QLatin1String(campo)).SetValue(q.FieldValues(QLatin1String(campo)));
    Q_Ordem_Compra.Post();
}

namespace {

// The quotation's process and material: the process of the order and the material of the item
// focused in F_Aprovar_Compra_Detalhes_Novo, zeros without that screen or where its list is
// closed or empty.
OrigemCotacao OrigemDaCotacao()
{
    OrigemCotacao origem;
    // Works through the global form pointer because a plain function has no form of its own; the
    // pointer is null when the approval screen does not exist.
    if (TF_Aprovar_Compra_Detalhes_Novo* a = F_Aprovar_Compra_Detalhes_Novo) {
        if (a->Q_Ordem_Compra.Active() && !a->Q_Ordem_Compra.IsEmpty()) {
            origem.ano = a->Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_PROCESSO")).AsFloat();
            origem.numero = a->Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_PROCESSO")).AsFloat();
        }
        if (a->Q_Item_Compra.Active() && !a->Q_Item_Compra.IsEmpty())
            origem.material = a->Q_Item_Compra.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsFloat();
    }
    return origem;
}

} // namespace

void TF_Aprovar_Compra_Detalhes_Novo::B_COTACAOClick(QObject*)
{
    ui::CreateForm(F_Cotacao_Novo, this);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Cotacao_Novo); }
    } libera;
    // The function itself is handed over, not its result, so the quotation reads the focused order
    // and item at the moment it calls it.
    F_Cotacao_Novo->Origem = OrigemDaCotacao;
    F_Cotacao_Novo->ShowModal();
}

void TF_Aprovar_Compra_Detalhes_Novo::b_legendaClick(QObject*)
{
    ui::CreateForm(F_Aprovar_Compra_Legenda, this);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Aprovar_Compra_Legenda); }
    } libera;
    F_Aprovar_Compra_Legenda->ShowModal();
}

void TF_Aprovar_Compra_Detalhes_Novo::b_forma_pagamentoClick(QObject*)
{
    if (!Q_Ordem_Compra.Active() || Q_Ordem_Compra.IsEmpty())
        return;
    ui::CreateForm(F_Aprovar_Compra_Detalhes_Pagamento, this);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Aprovar_Compra_Detalhes_Pagamento); }
    } libera;
    // The payment form's query is bound and opened before the form is shown, so it appears with
    // the focused order's rows.
    db::Query& q = F_Aprovar_Compra_Detalhes_Pagamento->Q_Pagamento;
    q.Close();
    q.ParamByName(QStringLiteral("ANO_ORDEM")).SetAsFloat(Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA")).AsFloat());
    q.ParamByName(QStringLiteral("NUMERO_ORDEM")).SetAsFloat(Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsFloat());
    q.Open();
    F_Aprovar_Compra_Detalhes_Pagamento->ShowModal();
}

void TF_Aprovar_Compra_Detalhes_Novo::SpeedButton1Click(QObject*)
{
    if (!Q_Ordem_Compra.Active() || Q_Ordem_Compra.IsEmpty())
        return;
    ui::CreateForm(F_Historico_Consumo_Compras, this);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Historico_Consumo_Compras); }
    } libera;
    TF_Historico_Consumo_Compras& h = *F_Historico_Consumo_Compras;
    const DateTime emissao = Q_Ordem_Compra.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime();
    // The period is the six months up to the order's issue: an order of 15 August gives 15
    // February to 15 August. The request number is 0 when the focused item has no request.
    h.PreencheFiltros(Q_Solicitacao.ParamByName(QStringLiteral("MATERIAL")).AsFloat(),
                      Q_Ordem_Compra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat(), IncMonth(emissao, -6), emissao,
                      Q_Solicitacao.ParamByName(QStringLiteral("ANO")).AsFloat(),
                      Q_Solicitacao.IsEmpty() ? 0 : Q_Solicitacao.FieldByName(QStringLiteral("NUMERO_SOLICITACAO")).AsFloat());
    // The filters must be filled before these handlers run, as they are called in place of the
    // user's clicks. The report is called only when the form's own Q_Solicitacao has rows.
    h.SpeedButton2Click(&h);
    h.Button1Click(&h);
    if (!h.Q_Solicitacao.IsEmpty())
        h.Imprime_Relatorio(false);
}

void TF_Aprovar_Compra_Detalhes_Novo::b_fornecedorClick(QObject*)
{
    if (!Q_Ordem_Compra.Active() || Q_Ordem_Compra.IsEmpty())
        return;
    // The forms:: prefix is needed, because the member AbreFornecedor would hide the function of
    // that name. That function returns the opener, which is tested first, so the button does
    // nothing where none is set.
    if (forms::AbreFornecedor())
        forms::AbreFornecedor()(this, Texto(Q_Ordem_Compra.FieldValues(QStringLiteral("ID_ENTIDADE"))));
}

} // namespace torka::payables::compras

#include "moc_U_Aprovar_Compra_Detalhes_Novo.cpp"
