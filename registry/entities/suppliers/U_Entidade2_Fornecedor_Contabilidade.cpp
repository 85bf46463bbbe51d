// The supplier editor's page "Contabilidade": the supplier's own ledger account and posting
// history, its account per company and per entry category (ContasContabeisFornecedor, the
// category's in TF_Entidade2_Fornecedor_Conta_Categoria), each row written at once inside the
// entity's transaction.
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAware.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/ui/Application.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Conta_Categoria.h"

namespace torka::registry {

namespace {

// The description of the first active last-level supplier account whose number is conta; none
// when there is none.
Variant DescricaoContaFornecedor(const QString& conta)
{
    // The lookup goes by the typed account number alone, with no company, so it serves the
    // supplier's own account and not the rows per company.
    db::Query q(QStringLiteral("Data_Base"));
    // An account whose ATIVA is null counts as active, through NVL(C.ATIVA, 1). EXISTS tests the
    // supplier link without repeating the account for each link, and the ORDER BY makes the choice
    // repeatable when several accounts carry the same number: with codes 15 and 40 the description
    // of 15 is returned.
    q.SQL().SetText(QStringLiteral(
        "SELECT C.DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND NVL(C.ATIVA, 1) = 1 AND "
        "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 FROM "
        "TORKA_FIS.CONTA_CONTABIL_FORNECEDOR F WHERE F.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) ORDER BY "
        "C.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsString(conta);
    q.Open();
    // A null Variant stands for "no such account"; dbeContaContabilExit turns it into its refusal.
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

} // namespace

// Finds the page's controls by object name, connects them to their handlers and opens the
// supplier's accounts. Nearly all the lookups are used without a null check, so the widgets must
// already exist under exactly these names when this runs; renaming one in the form means renaming
// it here.
void TF_Entidade2_Fornecedor::ligaContabilidade()
{
    // The dialog pointer is read at each search and not when the page is wired, so the dialog may
    // be created later. Without a dialog the result is null, which the searches of this page take
    // as "nothing chosen".
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    // F3 goes through the button's own click, so a disabled button blocks the key as well and both
    // ways share one path.
    const auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->Click();
        };
    };
    auto* conta = findChild<ui::DBEdit*>(QStringLiteral("dbeContaContabil"));
    auto* historico = findChild<ui::DBEdit*>(QStringLiteral("DBEdit3"));
    auto* pesquisaConta = findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaContaContabil"));
    auto* pesquisaHistorico = findChild<ui::SpeedButton*>(QStringLiteral("PesquisaHistorico"));
    f3(conta, pesquisaConta);
    f3(historico, pesquisaHistorico);
    conta->OnExit = [this](QObject*) { dbeContaContabilExit(); };
    historico->OnExit = [this](QObject*) { DBEdit3Exit(); };
    pesquisaConta->OnClick = [this](QObject* s) { sbPesquisaContaContabilClick(s); };
    pesquisaHistorico->OnClick = [this](QObject* s) { PesquisaHistoricoClick(s); };
    // The two descriptions are never typed: the exits of the account and of the history fill them
    // from the code beside them.
    for (const char* nome : {"dbeDescricaoConta", "dbeDescricaoHistorico"})
        findChild<ui::DBEdit*>(QLatin1String(nome))->setReadOnly(true);

    auto* grade = findChild<ui::DBGrid*>(QStringLiteral("DBGrid3"));
    ui::GridColumn razao = ui::GridColumn::Of("RAZAO_SOCIAL_EMPRESA", "Razão Social", 200);
    razao.ReadOnly = true;
    ui::GridColumn descricao = ui::GridColumn::Of("DESCRICAO_CONTA", "Descrição", 200);
    descricao.ReadOnly = true;
    grade->SetColumns({ui::GridColumn::Of("CODIGO_EMPRESA", "Empresa", 70), razao, ui::GridColumn::Of("CONTA", "Conta", 110),
                       descricao});
    // Leaving a column checks it: the company must have a chart of accounts; the account is
    // checked and the row written.
    grade->OnColExit = [this, grade](QObject*, int coluna) {
        // Only a row being changed or inserted is checked, so moving through the columns of an
        // untouched row writes nothing and shows no message.
        db::Query& q = contasContabeis.Q_ParametroConta;
        if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
            return;
        const QString campo = grade->Column(coluna).FieldName;
        std::optional<registry::Recusa> r;
        if (campo == u"CODIGO_EMPRESA") {
            const QString empresa = q.FieldByName(campo).AsString().trimmed();
            // A row left without a company is given up: Cancel drops what was typed, or the whole
            // row if it was being inserted, and no refusal is shown. This lets the user walk out
            // of a new row begun by mistake.
            if (empresa.isEmpty()) {
                q.Cancel();
                return;
            }
            r = contasContabeis.DefineEmpresa(empresa);
        } else if (campo == u"CONTA" || campo == u"DESCRICAO_CONTA") {
            // Leaving the description counts like leaving the account, so the row is also written
            // when the user tabs on past the last column.
            r = contasContabeis.Grava();
        }
        if (r) {
            // The message comes first because nothing after Abort runs in this handler.
            recusaConta(*r);
            Abort();
        }
    };
    grade->OnKeyDown = [this, grade](QObject*, int& key, Qt::KeyboardModifiers) {
        // The selected index is passed on and DBGrid3F3 turns it into a field name, so the search
        // follows the column's field and not a fixed position.
        if (key == Qt::Key_F3)
            DBGrid3F3(grade->SelectedIndex());
    };
    findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton2"))->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton3"))->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    contasContabeis.Abre(static_cast<int>(codigoFornecedor()));
    auto* categorias = findChild<ui::DBGrid*>(QStringLiteral("dbeContabilidade"));
    // Rows of this list are changed only in their own editor, reached by double click or by the
    // buttons below.
    categorias->SetReadOnly(true);
    categorias->SetColumns({ui::GridColumn::Of("CODIGO_EMPRESA", "Empresa", 60),
                            ui::GridColumn::Of("SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada", 70),
                            ui::GridColumn::Of("DESCRICAO_CATEGORIA_ENTRADA", "Descrição", 150),
                            ui::GridColumn::Of("NUMERO_CONTA", "Conta Contábil", 100),
                            ui::GridColumn::Of("DESCRICAO_CONTA", "Descrição", 150),
                            ui::GridColumn::Of("DESCRICAO_HISTORICO", "Histórico", 120)});
    categorias->OnDblClick = [this](QObject* s) { SpeedButton8Click(s); };
    auto* exclui = findChild<ui::SpeedButton*>(QStringLiteral("sbDelCtaCateg"));
    // The delete button is recomputed at each data change of the list: it needs an editable page,
    // an open query and at least one row. sbDelCtaCategClick relies on this state and does not
    // repeat the tests.
    contasContabeis.dsContaCategoria.OnDataChange = [this, exclui](db::DataSource&, db::Field*) {
        exclui->setEnabled(!somenteLeitura_ && contasContabeis.qryContaCategoria.Active() &&
                           !contasContabeis.qryContaCategoria.IsEmpty());
    };
    findChild<ui::SpeedButton*>(QStringLiteral("sbInsCtaCateg"))->OnClick = [this](QObject* s) { sbInsCtaCategClick(s); };
    findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton8"))->OnClick = [this](QObject* s) { SpeedButton8Click(s); };
    exclui->OnClick = [this](QObject* s) { sbDelCtaCategClick(s); };
    ligaContaAnalitica();
}

// The argument is not used; whatever is passed, the category list is read again through
// contasContabeis.
void TF_Entidade2_Fornecedor::AtualizaGridContabilidade(int) { contasContabeis.AbreCategorias(); }

void TF_Entidade2_Fornecedor::sbInsCtaCategClick(QObject*)
{
    // A category row hangs on its supplier, so GravaAntesDoFilho must succeed first; if it returns
    // false, no editor opens.
    if (!findChild<ui::SpeedButton*>(QStringLiteral("sbInsCtaCateg"))->isEnabled() || !GravaAntesDoFilho())
        return;
    // The supplier code is read after GravaAntesDoFilho and not before, so a code assigned there
    // is the one used here and for the new row.
    contasContabeis.Abre(static_cast<int>(codigoFornecedor()));
    ui::CreateForm(F_Entidade2_Fornecedor_Conta_Categoria, this, entidade_.cadastro);
    // Frees the editor on every way out, an exception in PreparaDetalhe or ShowModal included, and
    // leaves the global pointer null. It must stay below CreateForm, since it frees what that call
    // made.
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Entidade2_Fornecedor_Conta_Categoria); }
    } libera;
    // Key 0 goes with the insert flag; an existing row is opened with its own sequence and false,
    // as SpeedButton8Click does.
    F_Entidade2_Fornecedor_Conta_Categoria->PreparaDetalhe(static_cast<int>(codigoFornecedor()), 0, true);
    F_Entidade2_Fornecedor_Conta_Categoria->ShowModal();
}

void TF_Entidade2_Fornecedor::SpeedButton8Click(QObject*)
{
    db::Query& lista = contasContabeis.qryContaCategoria;
    if (!lista.Active() || lista.IsEmpty())
        return;
    // The key is copied now because the list is read again when the editor closes, and the current
    // row is lost with it.
    const Variant atual = lista.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA")).Value();
    ui::CreateForm(F_Entidade2_Fornecedor_Conta_Categoria, this, entidade_.cadastro);
    // The list comes back on the row it had.
    struct Volta {
        ContasContabeisFornecedor& contas;
        Variant atual;
        ~Volta()
        {
            // The order matters: the editor goes first, then the list is read again, and only then
            // can Locate search the fresh rows. If row 12 was opened, the list stands on 12 again
            // afterwards, even when the editor was left by an exception.
            ui::FreeAndNil(F_Entidade2_Fornecedor_Conta_Categoria);
            contas.AbreCategorias();
            contas.qryContaCategoria.Locate(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"), atual);
        }
    } volta{contasContabeis, atual};
    // Both parts of the key come from the list's row, so the editor opens exactly the row the user
    // sees selected.
    F_Entidade2_Fornecedor_Conta_Categoria->PreparaDetalhe(lista.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger(),
                                                            atual.AsInteger(), false);
    modifica = true;
    F_Entidade2_Fornecedor_Conta_Categoria->ShowModal();
}

void TF_Entidade2_Fornecedor::sbDelCtaCategClick(QObject*)
{
    // A disabled button covers the read-only page and the empty list, through the OnDataChange
    // handler set in ligaContabilidade.
    if (!findChild<ui::SpeedButton*>(QStringLiteral("sbDelCtaCateg"))->isEnabled())
        return;
    if (ui::MessageBox(QStringLiteral("Deseja excluir esta linha?"), QStringLiteral("Mensagem"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        contasContabeis.ExcluiCategoria();
}

// Shows the refusal and puts the focus back in the company grid. It does not stop the caller: each
// caller follows it with Abort, and a new one must do so too if the column is not to be left.
void TF_Entidade2_Fornecedor::recusaConta(const registry::Recusa& r)
{
    ui::MessageDlg(r.mensagem, TipoDialogo(r.tipo), ui::mbOK);
    if (auto* grade = findChild<ui::DBGrid*>(QStringLiteral("DBGrid3")))
        grade->setFocus();
}

// This only informs; the search that follows opens all the same. The grid passes the company of
// its row, and the supplier's own account, which has no company, passes 0.
void TF_Entidade2_Fornecedor::VerificaContasFornecedor(int empresa)
{
    if (!ContasContabeisFornecedor::HaContasFornecedor(empresa))
        ui::MessageDlg(QStringLiteral("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba "
                                      "\"Contas de Entidades\"."),
                       ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Entidade2_Fornecedor::DBGrid3F3(int coluna)
{
    db::Query& q = contasContabeis.Q_ParametroConta;
    auto* grade = findChild<ui::DBGrid*>(QStringLiteral("DBGrid3"));
    // The column index is tested here, before it is used to read the column, because it is
    // negative when no column is selected.
    if ((q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert) || coluna < 0)
        return;
    const QString campo = grade->Column(coluna).FieldName;
    if (campo == u"CODIGO_EMPRESA") {
        const Variant escolhido = pesquisa({.SQL = ContasContabeisFornecedor::PesquisaEmpresas(), .ResultField = 1, .DefaultField = 2});
        if (escolhido.isNull())
            return;
        // The chosen company passes the same check as a typed one on leaving the column.
        if (auto r = contasContabeis.DefineEmpresa(escolhido.AsString())) {
            recusaConta(*r);
            Abort();
        }
    } else if (campo == u"CONTA") {
        VerificaContasFornecedor(contasContabeis.EmpresaDaLinha());
        const Variant escolhido = pesquisa({.SQL = contasContabeis.PesquisaContas(), .ResultField = 1, .DefaultField = 3});
        if (escolhido.isNull())
            return;
        // The account is put into the row before Grava, which checks and writes the row as it
        // stands. Choosing an account here therefore saves at once, without waiting for the column
        // to be left.
        q.FieldByName(QStringLiteral("CONTA")).SetValue(escolhido);
        if (auto r = contasContabeis.Grava()) {
            recusaConta(*r);
            Abort();
        }
    }
}

void TF_Entidade2_Fornecedor::sbPesquisaContaContabilClick(QObject*)
{
    VerificaContasFornecedor(0);
    auto* conta = findChild<ui::DBEdit*>(QStringLiteral("dbeContaContabil"));
    conta->setFocus();
    // ORDER BY 3 sorts by the classification, the third column. DISTINCT folds accounts equal in
    // number, description and classification into one line, since only the number is taken from
    // the choice.
    const Variant escolhido = pesquisa(
        {.SQL = QStringLiteral("SELECT DISTINCT C.CONTA \"Conta\", C.DESCRICAO \"Descrição\", C.CLASSIFICACAO \"Classificação\" "
                               "FROM TORKA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVA, 1) = 1 AND "
                               "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 "
                               "FROM TORKA_FIS.CONTA_CONTABIL_FORNECEDOR F WHERE F.CODIGO_CONTA_CONTABIL = "
                               "C.CODIGO_CONTA_CONTABIL) ORDER BY 3"),
         .ResultField = 1,
         .DefaultField = 2});
    if (escolhido.isNull())
        return;
    // The supplier must be in edit before the field is written, and dbeContaContabilExit does
    // nothing while no change is pending.
    if (!fornecedor.Pendente())
        qryFornecedor.Edit();
    qryFornecedor.FieldByName(QStringLiteral("CONTA")).SetValue(escolhido);
    // Run by hand because a value set by code does not leave the edit; this is what brings the
    // description up to date.
    dbeContaContabilExit();
}

void TF_Entidade2_Fornecedor::dbeContaContabilExit()
{
    // With nothing pending the account cannot have changed, so merely passing through the edit
    // neither queries nor alters the record.
    if (!fornecedor.Pendente())
        return;
    const QString conta = qryFornecedor.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
    db::Field& descricao = qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_CONTA"));
    if (conta.isEmpty()) {
        // An empty account is allowed; its description is cleared so that the former one does not
        // stay beside it.
        descricao.Clear();
        return;
    }
    const Variant achada = DescricaoContaFornecedor(conta);
    if (achada.isNull()) {
        ui::MessageDlg(QStringLiteral("Conta não parametrizada, ou não existe no Valderon"), ui::MsgDlgType::Warning, ui::mbOK);
        // Focus returns to the account before Abort, which also keeps the assignment below from
        // running with a null description.
        findChild<QWidget*>(QStringLiteral("dbeContaContabil"))->setFocus();
        Abort();
    }
    descricao.SetValue(achada);
}

void TF_Entidade2_Fornecedor::PesquisaHistoricoClick(QObject*)
{
    findChild<QWidget*>(QStringLiteral("DBEdit3"))->setFocus();
    // ResultField counts from 1: here 2 picks "Código", the second column, which is what
    // CODIGO_HISTORICO takes, although the description is listed first.
    const Variant escolhido = pesquisa({.SQL = QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM "
                                                              "TORKA_FIS.HISTORICO"),
                                        .ResultField = 2});
    if (escolhido.isNull())
        return;
    if (!fornecedor.Pendente())
        qryFornecedor.Edit();
    qryFornecedor.FieldByName(QStringLiteral("CODIGO_HISTORICO")).SetValue(escolhido);
    DBEdit3Exit();
}

void TF_Entidade2_Fornecedor::DBEdit3Exit()
{
    if (!fornecedor.Pendente())
        return;
    db::Field& descricao = qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_HISTORICO"));
    // Cleared before the lookup, so an emptied code leaves no old text. Unlike the account's exit,
    // this one refuses nothing.
    descricao.Clear();
    const db::Field& codigo = qryFornecedor.FieldByName(QStringLiteral("CODIGO_HISTORICO"));
    if (!codigo.AsString().trimmed().isEmpty())
        descricao.SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("CODIGO_HISTORICO"), {}, codigo.Value()));
}

void TF_Entidade2_Fornecedor::SpeedButton2Click(QObject*)
{
    // An account per company only for a supplier without its own account.
    if (!qryFornecedor.FieldByName(QStringLiteral("CONTA")).AsString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter "
                                      "informação."),
                       ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    if (!findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton2"))->isEnabled() || !GravaAntesDoFilho())
        return;
    // The rows are opened for the current supplier code before Novo adds one, as the code may have
    // been settled by GravaAntesDoFilho just above.
    contasContabeis.Abre(static_cast<int>(codigoFornecedor()));
    contasContabeis.Novo();
    if (auto* grade = findChild<ui::DBGrid*>(QStringLiteral("DBGrid3"))) {
        grade->setFocus();
        // Column 0 is the company. Entry starts there because leaving it empty cancels the row and
        // the account search uses the row's company.
        grade->SetSelectedIndex(0);
    }
}

void TF_Entidade2_Fornecedor::SpeedButton3Click(QObject*)
{
    db::Query& q = contasContabeis.Q_ParametroConta;
    // Without an open query holding a row there is nothing to delete, so the question is not even
    // asked.
    if (!findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton3"))->isEnabled() || !q.Active() || q.IsEmpty())
        return;
    if (ui::MessageBox(QStringLiteral("Deseja excluir o registro ?"), QStringLiteral("Mensagem"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        contasContabeis.Exclui();
}

} // namespace torka::registry
