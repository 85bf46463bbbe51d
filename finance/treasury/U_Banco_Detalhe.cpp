/*
 * Edits one bank together with its bar-code types, statement histories and linked products, using
 * the bank list's own query and data source. FormShow decides whether number and name are locked,
 * then AbreFilhos opens the three child queries for the current bank. Handlers that add or change
 * a child row first call GravaBancoParaFilhos, which saves a pending bank, finds it again and puts
 * it back into editing, and then open the child's editor or search. Histories and types go through
 * cached updates and their own editors, while products are linked and unlinked by direct calls
 * followed by a reopen.
 */
#include "finance/treasury/U_Banco_Detalhe.h"

#include "ui_U_Banco_Detalhe.h"

#include "core/forms/C_EntryGrid2.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "finance/treasury/BancoRegistro.h"
#include "finance/treasury/TipoCodBar.h"
#include "finance/treasury/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/treasury/U_Copia_Config_Boleto.h"
#include "finance/treasury/U_Detalhe_Banco_Cheque.h"
#include "finance/treasury/U_TipoCodBar.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QPainter>

namespace torka::treasury {

namespace {

const QColor kCorBancoEditavel(Qt::white);       // clWindow
const QColor kCorBancoHomologado(0xF0, 0xF0, 0xF0);  // clMenu: number and name of a homologated bank

// BANCO is bound by AbreFilhos each time the editor is shown.
const char* const kSqlTipos = "SELECT T.* FROM TORKA_FIN.TIPO_CODBAR T WHERE T.CODIGO_BANCO = :BANCO "
                              "ORDER BY T.ID_TIPO_CODBAR";

// True while the row has a change or an insert pending; Browse and a closed dataset both give
// false.
bool editando(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Takes the next number of an Oracle sequence. The sequence name is put into the text because an
// identifier cannot be a bound parameter, so callers must pass a fixed name and not user input. A
// number once drawn is not given back, so a cancelled insert leaves a gap in the keys.
Variant proximo(const char* sequencia)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QLatin1String(sequencia)));
    q.Open();
    return q.Fields(0).Value();
}

} // namespace

TF_Banco_Detalhe::TF_Banco_Detalhe(db::Query& bancos, db::DataSource& fonteBancos, QWidget* owner)
    : forms::TF_DetailGrid2(owner), bancos_(bancos), fonteBancos_(fonteBancos)
{
    setObjectName(QStringLiteral("F_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Banco"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Banco_Detalhe tela;
    tela.setupUi(conteudo);
    // setupUi has just given conteudo its designed size, so this must come after it. The form gets
    // 40 pixels more in height: a content 500 high makes a form 540 high.
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Banco"), &fonteBancos)
        .DataSource(QStringLiteral("DS_TipoCodBar"), &DS_TipoCodBar)
        .DataSource(QStringLiteral("DS_Extrato"), &DS_Extrato)
        .DataSource(QStringLiteral("DS_Produto"), &DS_Produto)
        .Apply();
    DBEdit1 = tela.DBEdit1; DBEdit2 = tela.DBEdit2; DBEdit3 = tela.DBEdit3; DBCheckBox1 = tela.DBCheckBox1;
    DBCheckBox1->ValueChecked = QStringLiteral("1");
    DBCheckBox1->ValueUnchecked = QStringLiteral("0");
    DBComboBox_Leiaute = tela.DBComboBox_Leiaute;
    DBComboBox_Leiaute->SetItems({QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
                                  QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600")});
    DBEdit_ISPB = tela.DBEdit_ISPB;
    DBEdit_ISPB->SetNumbersOnly(true);
    DBEdit_ISPB->SetMaxLength(8);
    tela.DBEdit_Versao->SetMaxLength(3);
    tela.DBEdit_Densidade->SetMaxLength(5);
    tela.DBEdit_RemessaInicial->SetMaxLength(5);
    PageControl1 = tela.PageControl1;
    DBGrid1 = tela.DBGrid1; DBGridExtrato = tela.DBGridExtrato; DBGridProduto = tela.DBGridProduto;
    bt_AdicionaTpCodBar = tela.bt_AdicionaTpCodBar; bt_ModificaTpCodBar = tela.bt_ModificaTpCodBar;
    bt_ExcluirTpCodBar = tela.bt_ExcluirTpCodBar; b_copiaTpCodBar = tela.b_copiaTpCodBar;
    bt_AdicionaExtrato = tela.bt_AdicionaExtrato; bt_ModificaExtrato = tela.bt_ModificaExtrato;
    bt_ExcluiExtrato = tela.bt_ExcluiExtrato;
    bt_AdicionaProduto = tela.bt_AdicionaProduto; bt_ExcluiProduto = tela.bt_ExcluiProduto;
    b_valor = tela.b_valor; b_extenso1 = tela.b_extenso1; b_extenso2 = tela.b_extenso2; b_nominal = tela.b_nominal;
    b_cidade = tela.b_cidade; b_ano = tela.b_ano; btVencimento = tela.btVencimento;
    FirstTabField = DBEdit1;

    Q_TipoCodBar.SQL().SetText(QString::fromUtf8(kSqlTipos));
    Q_TipoCodBar.SetCachedUpdates(true);
    Up_TipoCodBar.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
        "VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)"));
    // CODIGO_BANCO is left out of the SET list, so changing a type cannot move it to another bank.
    // The row is found by the OLD_ value of its key.
    Up_TipoCodBar.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.TIPO_CODBAR SET DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO "
        "WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    Up_TipoCodBar.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR"));
    Q_TipoCodBar.SetUpdateObject(&Up_TipoCodBar);
    // A new type gets its key, its bank and a 0 in the default flag as soon as the row is
    // inserted. The bank number comes from the list's current row, so that row must already be the
    // right one when NovoRegistro is called.
    Q_TipoCodBar.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).SetValue(proximo("TORKA_FIN.SQ_TIPO_CODBAR"));
        d.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(Banco());
        d.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).SetValue(0);
    };
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({{QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("Código"), true, 70},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), true, 380}});
    // The bank's default type is written in blue; a selected row as the grid draws it.
    DBGrid1->OnDrawColumnCell = [this](QObject*, ui::DrawCellArgs& a) {
        // Handled stays false so that the grid still draws the cell itself; the handler only
        // changes the pen it draws with.
        a.Handled = false;
        if (a.State & ui::gdSelected)
            return;
        const db::Field* padrao = Q_TipoCodBar.FindField(QStringLiteral("CODIGO_BARRA_PADRAO"));
        // The flag is read by row number, which leaves the query's cursor where it is while the
        // grid paints. The FetchedCount test comes first so that RowValue is not asked for a row
        // that has not been fetched.
        if (padrao && a.Row < Q_TipoCodBar.FetchedCount() && Q_TipoCodBar.RowValue(a.Row, padrao->Index()).AsString() == QLatin1String("1"))
            a.Painter->setPen(Qt::blue);
    };

    Q_Extrato.SQL().SetText(QString::fromUtf8(kSqlHistoricoExtrato));
    Q_Extrato.SetCachedUpdates(true);
    Up_Extrato.InsertSQL().SetText(QString::fromUtf8(kSqlInsereHistoricoExtrato));
    Up_Extrato.ModifySQL().SetText(QString::fromUtf8(kSqlAlteraHistoricoExtrato));
    Up_Extrato.DeleteSQL().SetText(QString::fromUtf8(kSqlExcluiHistoricoExtrato));
    Q_Extrato.SetUpdateObject(&Up_Extrato);
    DBGridExtrato->SetReadOnly(true);
    DBGridExtrato->SetColumns({{QStringLiteral("HISTORICO_CORRESPONDENTE"), QStringLiteral("Histórico Correspondente"), true, 220},
                               {QStringLiteral("DESC_HIST_CRE"), QStringLiteral("Histórico Crédito"), true, 150},
                               {QStringLiteral("DESC_HIST_DEB"), QStringLiteral("Histórico Débito"), true, 150}});
    // This query gets no update object: links are written by VinculaProduto and DesvinculaProduto,
    // and the query is reopened afterwards.
    Q_Produto.SQL().SetText(QString::fromUtf8(kSqlProdutosBanco));
    DBGridProduto->SetReadOnly(true);
    DBGridProduto->SetColumns({{QStringLiteral("ID_PRODUTO_FINANCEIRO"), QStringLiteral("Código"), true, 70},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), true, 380}});

    // The statement editor's constructor installs AfterInsert and BeforePost on Q_Extrato.
    // Assigning either hook again after this line would replace the editor's key numbering or its
    // check for an empty text.
    Extrato = new TF_Banco_Detalhe_Extrato_Bancario(Q_Extrato, DS_Extrato, bancos_, this);
    F_TipoCodBar = new TF_TipoCodBar(Q_TipoCodBar, DS_TipoCodBar, this);

    OnShow = [this](QObject* s) { FormShow(s); };
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    bt_AdicionaExtrato->OnClick = [this](QObject*) { bt_AdicionaExtratoClick(); };
    bt_ModificaExtrato->OnClick = [this](QObject*) { bt_ModificaExtratoClick(); };
    bt_ExcluiExtrato->OnClick = [this](QObject*) { bt_ExcluiExtratoClick(); };
    DBGridExtrato->OnDblClick = [this](QObject*) { bt_ModificaExtratoClick(); };
    DBGridExtrato->OnTitleClick = [this](QObject*, int coluna) { forms::OrdenaPorColuna(this, DBGridExtrato, coluna); };
    bt_AdicionaProduto->OnClick = [this](QObject*) { bt_AdicionaProdutoClick(); };
    bt_ExcluiProduto->OnClick = [this](QObject*) { bt_ExcluiProdutoClick(); };
    bt_AdicionaTpCodBar->OnClick = [this](QObject*) { bt_AdicionaTpCodBarClick(); };
    bt_ModificaTpCodBar->OnClick = [this](QObject*) { bt_ModificaTpCodBarClick(); };
    bt_ExcluirTpCodBar->OnClick = [this](QObject*) { bt_ExcluirTpCodBarClick(); };
    b_copiaTpCodBar->OnClick = [this](QObject*) { b_copiaTpCodBarClick(); };
    DBGrid1->OnDblClick = [this](QObject*) { bt_ModificaTpCodBarClick(); };
    DBGrid1->OnTitleClick = [this](QObject*, int coluna) { forms::OrdenaPorColuna(this, DBGrid1, coluna); };
    // The grids' pop-up menus repeat their tab's buttons, each acting only while its button is enabled.
    auto* menuTipos = Add<ui::PopupMenu>(QStringLiteral("PopupMenuTipos"), nullptr, this);
    // One row per menu item: object name, caption, shortcut and the button it stands for. An empty
    // QKeySequence leaves the copy item without a shortcut.
    const struct {
        const char* nome;
        const char* legenda;
        QKeySequence atalho;
        ui::SpeedButton* botao;
    } itensTipos[] = {{"AdicionaTipo1", "Adiciona", QKeySequence(Qt::Key_Insert), bt_AdicionaTpCodBar},
                      {"ModificaTipo1", "Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), bt_ModificaTpCodBar},
                      {"ExcluiTipo1", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), bt_ExcluirTpCodBar},
                      {"CopiaTipo1", "Cópia", QKeySequence(), b_copiaTpCodBar}};
    for (const auto& item : itensTipos) {
        // The handler keeps its own copy of the button pointer, because itensTipos is local and is
        // gone once the constructor returns.
        ui::SpeedButton* botao = item.botao;
        menuTipos->Add(QLatin1String(item.nome), QString::fromUtf8(item.legenda), item.atalho)->OnClick = [botao](QObject*) {
            if (botao->isEnabled())
                botao->Click();
        };
    }
    menuTipos->AttachTo(DBGrid1);
    // Here the menu and its items already exist and only receive handlers, unlike the types menu,
    // which is built above.
    const std::pair<ui::MenuItem*, ui::SpeedButton*> itensExtrato[] = {
        {Adiciona1, bt_AdicionaExtrato}, {Modifica1, bt_ModificaExtrato}, {Exclui1, bt_ExcluiExtrato}};
    for (const auto& [item, botao] : itensExtrato) {
        ui::SpeedButton* b = botao;
        item->OnClick = [b](QObject*) {
            if (b->isEnabled())
                b->Click();
        };
    }
    PopupMenu2->AttachTo(DBGridExtrato);

    // Each number is cast to CampoCheque in AbreCheque, so it must match that enumeration's
    // values: btVencimento, for instance, passes 6. Reordering the enumeration would open the
    // wrong dialogs without a compile error.
    const std::pair<ui::SpeedButton*, int> cheques[] = {{b_valor, 0}, {b_extenso1, 1}, {b_extenso2, 2}, {b_nominal, 3},
                                                        {b_cidade, 4}, {b_ano, 5}, {btVencimento, 6}};
    for (const auto& [botao, campo] : cheques) {
        // A plain copy is captured because a structured binding cannot be captured by a lambda
        // before C++20.
        const int c = campo;
        botao->OnClick = [this, c](QObject*) { AbreCheque(c); };
    }
}

// Gives a null Variant when the list's query is closed. Bound as BANCO, null makes the comparison
// in kSqlTipos match no row, so the types grid is then empty.
Variant TF_Banco_Detalhe::Banco() const
{
    return bancos_.Active() ? bancos_.FieldValues(QStringLiteral("CODIGO_BANCO")) : Variant();
}

void TF_Banco_Detalhe::FormShow(QObject* sender)
{
    FirstTabField = DBEdit1;
    EditorDeRegistro::FormShow(sender);
    const bool novo = bancos_.State() == db::DataSetState::Insert;
    // A bank being inserted is never looked up and so stays unlocked. The flag is worked out at
    // every show because the same editor serves one bank after another.
    homologado_ = !novo && BancoHomologado(Banco());
    // Both states are set explicitly, so opening an ordinary bank after a homologated one makes
    // number and name editable and white again.
    for (ui::DBEdit* e : {DBEdit1, DBEdit2}) {
        e->SetReadOnly(homologado_);
        e->SetColor(homologado_ ? kCorBancoHomologado : kCorBancoEditavel);
    }
    DBCheckBox1->setEnabled(!homologado_);
    AbreFilhos();
}

// Reopens the children for the current bank. Each query is closed before its parameter changes,
// since an open result would still hold the previous bank's rows.
void TF_Banco_Detalhe::AbreFilhos()
{
    for (db::Query* q : {&Q_TipoCodBar, &Q_Produto, &Q_Extrato}) {
        q->Close();
        q->ParamByName(QStringLiteral("BANCO")).SetValue(Banco());
        q->Open();
    }
}

// Runs whenever the focus leaves the number, and does nothing unless the bank is being edited or
// inserted.
void TF_Banco_Detalhe::DBEdit1Exit()
{
    auto& q = bancos_;
    if (!editando(q))
        return;
    // The number's stored name and page replace what is there; a number not yet
    // registered empties them.
    const BancoCadastrado cadastrado = LeBancoCadastrado(q.FieldValues(QStringLiteral("CODIGO_BANCO")));
    for (const auto& [campo, valor] : {std::pair{"NOME", cadastrado.Nome}, std::pair{"HOME_PAGE", cadastrado.HomePage}}) {
        db::Field& f = q.FieldByName(QString::fromLatin1(campo));
        // Writes only on a real difference. With a null stored value, a filled field is cleared
        // and an empty one is left alone; with a stored "ABC", an empty field or one holding "XYZ"
        // is overwritten, while "ABC" is not touched.
        if (valor.isNull() ? !f.IsNull() : f.IsNull() || f.AsString() != valor.AsString())
            f.SetValue(valor);
    }
}

// Must run before a child row is added or changed, so that the child has a stored bank to refer
// to.
void TF_Banco_Detalhe::GravaBancoParaFilhos()
{
    auto& q = bancos_;
    if (editando(q)) {
        // The number is read before Grava, because afterwards the cursor may stand on another row.
        const Variant banco = q.FieldValues(QStringLiteral("CODIGO_BANCO"));
        Grava();
        // The saved bank stays the current row whatever the list's grid did with its cursor.
        q.Locate(QStringLiteral("CODIGO_BANCO"), banco);
    }
    // Tests the state again instead of assuming the save ended in Browse. It also covers a bank
    // that was only being browsed when the child button was pressed.
    if (q.State() == db::DataSetState::Browse)
        q.Edit();
}

// --- statement histories -------------------------------------------------------------------

void TF_Banco_Detalhe::bt_AdicionaExtratoClick()
{
    if (!bt_AdicionaExtrato->isEnabled())
        return;
    // The order matters: the new history takes CODIGO_BANCO from the list's current row, so the
    // bank must be saved and located before NovoRegistro inserts.
    GravaBancoParaFilhos();
    Extrato->NovoRegistro(Q_Extrato);
}

void TF_Banco_Detalhe::bt_ModificaExtratoClick()
{
    if (!bt_ModificaExtrato->isEnabled() || !Q_Extrato.Active() || Q_Extrato.IsEmpty())
        return;
    GravaBancoParaFilhos();
    Extrato->AlteraRegistro(Q_Extrato);
}

void TF_Banco_Detalhe::bt_ExcluiExtratoClick()
{
    if (!bt_ExcluiExtrato->isEnabled() || !Q_Extrato.Active() || Q_Extrato.IsEmpty())
        return;
    Extrato->ExcluiRegistro(Q_Extrato);
}

// --- financial products ----------------------------------------------------------------------

void TF_Banco_Detalhe::bt_AdicionaProdutoClick()
{
    // The bank is saved before the search opens, so cancelling the search links nothing but leaves
    // the bank saved and in editing.
    GravaBancoParaFilhos();
    Variant produto;
    // A callback, when set, replaces the dialog and receives the same SQL and bank number; its
    // null answer counts as a cancelled search.
    if (EscolheProduto) {
        produto = EscolheProduto(QString::fromUtf8(kSqlProdutosNaoVinculados), Banco());
    } else {
        forms::TF_PesquisaGlobal5 dialogo(this);
        dialogo.Query.SQL().SetText(QString::fromUtf8(kSqlProdutosNaoVinculados));
        dialogo.Query.ParamByName(QStringLiteral("BANCO")).SetValue(Banco());
        forms::PedidoPesquisa pedido;
        pedido.SQL = QString::fromUtf8(kSqlProdutosNaoVinculados);
        pedido.ResultField = 1;
        pedido.DefaultField = 2;
        pedido.DefaultOperator = 3;  // "Contendo"
        produto = dialogo.Open(pedido);
    }
    if (produto.isNull())
        return;
    VinculaProduto(Banco(), produto);
    Q_Produto.Close();
    Q_Produto.Open();
}

void TF_Banco_Detalhe::bt_ExcluiProdutoClick()
{
    if (!Q_Produto.Active() || Q_Produto.IsEmpty())
        return;
    if (bancos_.State() == db::DataSetState::Browse)
        bancos_.Edit();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir o registro ?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The link is removed by its own key, ID_BANCO_PRODUTO_FINANCEIRO, and not by the product
    // number shown in the grid's "Código" column.
    DesvinculaProduto(Q_Produto.FieldValues(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO")));
    Q_Produto.Close();
    Q_Produto.Open();
}

// --- bar-code types ----------------------------------------------------------------------------

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick()
{
    // The popup item tests only whether the button is enabled, so the hidden state is checked here
    // as well.
    if (!bt_AdicionaTpCodBar->isEnabled() || bt_AdicionaTpCodBar->isHidden())
        return;
    GravaBancoParaFilhos();
    F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick()
{
    // A double-click on the grid arrives here without passing through the button, so a disabled or
    // hidden button has to be honoured here, as does an empty grid.
    if (!bt_ModificaTpCodBar->isEnabled() || bt_ModificaTpCodBar->isHidden() || !Q_TipoCodBar.Active()
        || Q_TipoCodBar.IsEmpty())
        return;
    GravaBancoParaFilhos();
    F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick()
{
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    const Variant tipo = Q_TipoCodBar.FieldValues(QStringLiteral("ID_TIPO_CODBAR"));
    // The question appears only when the type has field rows; without them the deletion goes
    // straight on to ExcluiTipo. An answer other than yes returns before anything is deleted.
    if (TemCamposTipoCodBar(tipo)
        && ui::MessageBox(QStringLiteral("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?"),
                          QStringLiteral(".:: Confirmação ::."), ui::MB_YESNO | ui::MB_ICONQUESTION)
               != ui::mrYes)
        return;
    // The type's field rows go in the same transaction as the type (the type editor's commit hook).
    F_TipoCodBar->ExcluiTipo();
    if (bancos_.State() == db::DataSetState::Browse)
        bancos_.Edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick()
{
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        ui::MessageBox(QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Remembered before the dialog opens, because reopening the query below loses the cursor
    // position and Locate needs this key to return to the same type.
    const Variant tipo = Q_TipoCodBar.FieldValues(QStringLiteral("ID_TIPO_CODBAR"));
    {
        // The inner block destroys the dialog before the types are read again.
        TF_Copia_Config_Boleto copia(this);
        copia.BancoOrigem = Banco();
        copia.TipoOrigem = tipo;
        copia.ShowModal();
    }
    Q_TipoCodBar.Close();
    Q_TipoCodBar.Open();
    Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), tipo);
}

// --- cheque positions -----------------------------------------------------------------------------

void TF_Banco_Detalhe::AbreCheque(int campo)
{
    // Each click builds a fresh dialog, and the unique_ptr destroys it after ShowModal instead of
    // leaving it to its owner. It receives the list's data source, so it works on the same current
    // bank row as this editor.
    std::unique_ptr<TF_Detalhe_Banco_Cheque> dialogo(NovoDialogoCheque(static_cast<CampoCheque>(campo), fonteBancos_, this));
    dialogo->ShowModal();
}

} // namespace torka::treasury

#include "moc_U_Banco_Detalhe.cpp"
