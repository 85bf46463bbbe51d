/*
 * Edits one row that ties a supplier and an entry category to a ledger account, with an optional
 * company and history. PreparaDetalhe must come first: it stores the supplier, loads the row and,
 * for a new one, starts the insert. The user types visible numbers or picks them in a search, and
 * leaving an edit looks up the matching description. Before the post, antesGravar turns the typed
 * account and history into the keys that the table stores and refuses the row by raising an abort.
 * After a save the supplier editor's accounting grid is refreshed.
 */
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Conta_Categoria.h"

#include "ui_U_Entidade2_Fornecedor_Conta_Categoria.h"

#include "core/U_TORKA.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include <QLabel>

namespace torka::registry {

namespace {

// The accounts with this number of the company or of its head company (supplier accounts only
// when soFornecedor): key, description, active and whether it has sub-accounts.
void LeConta(db::Query& q, const QString& conta, int empresa, bool soFornecedor)
{
    // With :FORNECEDOR at 0 the OR is already true and the supplier test drops out; at 1 the
    // account must also be in CONTA_CONTABIL_FORNECEDOR. FILIAL leads from a branch to its head
    // company: if company 5 is a branch of 2, accounts of both 5 and 2 are found. A null ATIVA
    // counts as active.
    q.SQL().SetText(QStringLiteral(
        "SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO, NVL(C.ATIVA, 1) ATIVA, "
        "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) FILHOS FROM TORKA_FIS.CONTA_CONTABIL C WHERE "
        "C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
        "TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) AND (:FORNECEDOR = 0 OR EXISTS (SELECT 1 FROM "
        "TORKA_FIS.CONTA_CONTABIL_FORNECEDOR CF WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)) ORDER BY "
        "C.CODIGO_CONTA_CONTABIL"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsString(conta);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(empresa);
    q.ParamByName(QStringLiteral("FORNECEDOR")).SetAsInteger(soFornecedor ? 1 : 0);
    // The query stays open for the caller, which reads its first row. Should the branch and its
    // head both have the number, say with codes 340 and 120, the ordering makes 120 the one used.
    q.Open();
}

} // namespace

// Builds the form, the row's query with its update statements, and the events. No row is loaded
// here, so the handlers that can run early test for an open dataset first.
TF_Entidade2_Fornecedor_Conta_Categoria::TF_Entidade2_Fornecedor_Conta_Categoria(QWidget* owner, CadastroEntidade& entidade)
    : EditorProprioFornecedor(owner, entidade)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Conta_Categoria"));
    SetCaption(QStringLiteral("Conta Categoria"));
    auto* conteudo = new QWidget(this);
    // This object only holds pointers and ends with the constructor; the widgets live on as
    // children of conteudo. That is why later methods find them by name and the two labels are
    // kept as members.
    Ui_TF_Entidade2_Fornecedor_Conta_Categoria tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    Linha.Name = QStringLiteral("qryContaCategoria");
    Linha.SetDatabaseName(entidade.qryEntidade.DatabaseName());
    // Only the CC columns belong to the table being edited. The joined ones, such as NUMERO_CONTA
    // and CODIGO_HISTORICO, are there to be shown and typed into. History and company are left
    // joins because both may be empty; category and account are inner joins, so a row is loaded
    // only if both exist.
    Linha.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4372*/ CC.SEQUENCIAL_CONTA_CATEGORIA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.CODIGO_FORNECEDOR, "
        "CC.CODIGO_CONTA_CONTABIL, CC.ID_HISTORICO, CC.CODIGO_EMPRESA, CAT.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, C.CONTA "
        "NUMERO_CONTA, C.DESCRICAO DESCRICAO_CONTA, H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO, E.RAZAO_SOCIAL "
        "RAZAO_SOCIAL_EMPRESA FROM TORKA_MAT.CONTA_CATEGORIA CC JOIN TORKA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON "
        "CAT.ID_CATEGORIA = CC.SEQUENCIAL_CATEGORIA_ENTRADA JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
        "CC.CODIGO_CONTA_CONTABIL LEFT JOIN TORKA_FIS.HISTORICO H ON H.ID_HISTORICO = CC.ID_HISTORICO LEFT JOIN "
        "TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CC.CODIGO_EMPRESA WHERE CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND "
        "CC.SEQUENCIAL_CONTA_CATEGORIA = :SEQUENCIAL_CONTA_CATEGORIA"));
    // Only the table's own six columns are written. A typed account number or history code has no
    // effect until antesGravar has put its key into CODIGO_CONTA_CONTABIL or ID_HISTORICO.
    updLinha.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_MAT.CONTA_CATEGORIA (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, "
        "CODIGO_CONTA_CONTABIL, ID_HISTORICO, CODIGO_EMPRESA) VALUES (:SEQUENCIAL_CONTA_CATEGORIA, "
        ":SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CONTA_CONTABIL, :ID_HISTORICO, :CODIGO_EMPRESA)"));
    // The OLD_ parameter carries the key as it was loaded, so the statement finds the row by its
    // stored value.
    updLinha.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_MAT.CONTA_CATEGORIA SET SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = "
        ":ID_HISTORICO, CODIGO_EMPRESA = :CODIGO_EMPRESA WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"));
    updLinha.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TORKA_MAT.CONTA_CATEGORIA WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"));
    // The key is drawn from the sequence when the insert starts, not when it is saved, so a
    // cancelled insert leaves a gap in the numbers. The supplier comes from fornecedor_, which
    // PreparaDetalhe has to set before it inserts.
    Linha.OnNewRecord = [this](db::Dataset&) {
        Linha.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_MAT.SQ_CONTA_CATEGORIA")));
        Linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(fornecedor_);
    };
    // An abort raised in antesGravar stops the post, so a refused row is not written and stays
    // open for correction.
    Linha.BeforePost = [this](db::Dataset&) { antesGravar(); };
    ui::UiBinder(*this).DataSource(QStringLiteral("dsLinha"), &dsLinha).Apply();
    lbCtaEntrada = tela.lbCtaEntrada;
    lbCtaContabil = tela.lbCtaContabil;
    // These two are not typed into: DBEdit4Exit and DBEdit3Exit fill them from the code beside
    // them.
    for (ui::DBEdit* e : {tela.dbeRazaoSocialEmpresa, tela.dbeDescricaoHistorico})
        e->setReadOnly(true);
    // Each edit that takes a code is paired with the button that searches for it, and ligaF3 joins
    // the two.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> pares[] = {{tela.DBEdit4, tela.b_pesquisaEmpresa},
                                                              {tela.dbeCategEntrada, tela.sbPesquisaCategoriaEntrada},
                                                              {tela.dbeCtaContabil, tela.sbPesquisaContaContabil},
                                                              {tela.DBEdit3, tela.b_historico}};
    for (const auto& [e, b] : pares)
        ligaF3(e, b);
    tela.DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    tela.dbeCategEntrada->OnExit = [this](QObject*) { dbeCategEntradaExit(); };
    tela.dbeCtaContabil->OnExit = [this](QObject*) { dbeCtaContabilExit(); };
    tela.DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    tela.b_pesquisaEmpresa->OnClick = [this](QObject* s) { b_pesquisaEmpresaClick(s); };
    tela.sbPesquisaCategoriaEntrada->OnClick = [this](QObject* s) { sbPesquisaCategoriaEntradaClick(s); };
    tela.sbPesquisaContaContabil->OnClick = [this](QObject* s) { sbPesquisaContaContabilClick(s); };
    tela.b_historico->OnClick = [this](QObject* s) { b_historicoClick(s); };
    // The event comes with a field when that field changed, and with null when the row as a whole
    // did, for instance after opening or moving. The first case handles a new category, the second
    // refreshes both labels.
    dsLinha.OnDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!Linha.Active())
            return;
        // Another category asks for its account again.
        if (campo && campo->FieldName() == u"SEQUENCIAL_CATEGORIA_ENTRADA" && !mudandoCategoria_) {
            // Clearing the account is itself a change to the row; the flag keeps a nested event
            // from entering this branch again. CODIGO_CONTA_CONTABIL keeps its old value
            // meanwhile, but the row cannot be saved with it, as antesGravar refuses an empty
            // account number.
            mudandoCategoria_ = true;
            Linha.FieldByName(QStringLiteral("NUMERO_CONTA")).Clear();
            mudandoCategoria_ = false;
        }
        if (!campo) {
            dbeCategEntradaExit();
            const QString conta = Linha.FieldByName(QStringLiteral("DESCRICAO_CONTA")).AsString();
            lbCtaContabil->setText(conta);
        }
    };
}

// The global pointer is cleared only if it refers to this form, so destroying one instance does
// not drop the pointer to another.
TF_Entidade2_Fornecedor_Conta_Categoria::~TF_Entidade2_Fornecedor_Conta_Categoria()
{
    if (F_Entidade2_Fornecedor_Conta_Categoria == this)
        F_Entidade2_Fornecedor_Conta_Categoria = nullptr;
}

// Loads the row with this supplier and sequence number, and starts a new one when Insere is true.
// The query is closed first so that it opens with the new parameters.
void TF_Entidade2_Fornecedor_Conta_Categoria::PreparaDetalhe(int CFornec, int CSequencial, bool Insere)
{
    // Set before Insert, because OnNewRecord copies it into the new row.
    fornecedor_ = CFornec;
    Linha.Close();
    Linha.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(CFornec);
    Linha.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CATEGORIA")).SetAsInteger(CSequencial);
    Linha.Open();
    if (Insere)
        Linha.Insert();
}

// The company whose accounts apply: the row's own if filled in, otherwise the session's. With 7 in
// the row it gives 7; with the field empty and a session in company 3 it gives 3. The exit check,
// the search and the save all use it, so they look at the same chart of accounts.
int TF_Entidade2_Fornecedor_Conta_Categoria::empresa() const
{
    const db::Field& f = Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    return f.AsString().isEmpty() ? RetornaEmpresa().AsInteger() : f.AsInteger();
}

// Shows the message, moves the focus to the edit at fault and aborts. It does not return to its
// caller: antesGravar calls it without a return and goes on to read rows that the refused case
// does not have.
void TF_Entidade2_Fornecedor_Conta_Categoria::recusa(const QString& texto, const char* edicao)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
    // The edit is looked up by name and gets the focus only if it exists and is enabled.
    if (auto* e = findChild<QWidget*>(QLatin1String(edicao)); e && e->isEnabled())
        e->setFocus();
    Abort();
}

// Shows the description of the row's category. It writes to a label and not to the row, so it
// needs only an open dataset, not one in editing, and OnDataChange can call it for a row just
// loaded.
void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCategEntradaExit()
{
    if (!Linha.Active())
        return;
    const db::Field& categoria = Linha.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    if (categoria.AsString().isEmpty())
        return;
    lbCtaEntrada->setText(RetornaCampo(QStringLiteral("TORKA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("ID_CATEGORIA"), {}, categoria.Value())
                              .AsString());
}

// Checks the typed account on leaving the edit and shows its description. An empty number is let
// through here, so that the user can move about the form; antesGravar is where it is refused.
void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCtaContabilExit()
{
    if (!Linha.Active())
        return;
    const QString conta = Linha.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString().trimmed();
    if (conta.isEmpty()) {
        lbCtaContabil->clear();
        return;
    }
    db::Query q(Linha.DatabaseName());
    // The supplier filter is off at this point, so any account of the company or its head is
    // found. An account outside CONTA_CONTABIL_FORNECEDOR therefore passes here, shows its
    // description, and is refused only on saving.
    LeConta(q, conta, empresa(), false);
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não foi localizado conta contábil para empresa, ou não existe no Valderon!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        lbCtaContabil->clear();
        findChild<QWidget*>(QStringLiteral("dbeCtaContabil"))->setFocus();
        // The abort keeps the label from being filled from an empty result.
        Abort();
    }
    lbCtaContabil->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
}

// Writes the history's description into the row, hence the test for editing. The description is
// for display only; the key ID_HISTORICO is looked up again by antesGravar.
void TF_Entidade2_Fornecedor_Conta_Categoria::DBEdit3Exit()
{
    if (!emEdicao())
        return;
    const db::Field& codigo = Linha.FieldByName(QStringLiteral("CODIGO_HISTORICO"));
    if (!codigo.AsString().trimmed().isEmpty())
        Linha.FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_HISTORICO"), {}, codigo.Value()));
}

// Does for the company what DBEdit3Exit does for the history. CODIGO_EMPRESA is itself the stored
// key, so nothing has to be translated on saving.
void TF_Entidade2_Fornecedor_Conta_Categoria::DBEdit4Exit()
{
    if (!emEdicao())
        return;
    const db::Field& codigo = Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (!codigo.AsString().trimmed().isEmpty())
        Linha.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                   QStringLiteral("CODIGO_EMPRESA"), {}, codigo.Value()));
}

// ResultField counts from 1: column 2, ID_CATEGORIA, goes into the row, while the description
// comes first in the list for the user to read. Only active categories are offered, in line with
// the test in antesGravar.
void TF_Entidade2_Fornecedor_Conta_Categoria::sbPesquisaCategoriaEntradaClick(QObject*)
{
    escolhe({.SQL = QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_CATEGORIA \"Categoria Entrada\" FROM "
                                   "TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ATIVA = 1"),
             .ResultField = 2},
            "SEQUENCIAL_CATEGORIA_ENTRADA", findChild<ui::DBEdit*>(QStringLiteral("dbeCategEntrada")));
}

// Offers only accounts that antesGravar would accept for the same company: active, without
// sub-accounts and open to suppliers. The single arg call replaces both %1 marks with the company,
// and ORDER BY 3 sorts by classification.
void TF_Entidade2_Fornecedor_Conta_Categoria::sbPesquisaContaContabilClick(QObject*)
{
    // The company is a number of the row or of the session.
    escolhe({.SQL = QStringLiteral("SELECT C.CONTA \"Conta Contábil\", C.DESCRICAO \"Descrição\", C.CLASSIFICACAO "
                                   "\"Classificação\" FROM TORKA_FIS.CONTA_CONTABIL C WHERE NVL(C.ATIVA, 1) = 1 AND "
                                   "TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 "
                                   "FROM TORKA_FIS.CONTA_CONTABIL_FORNECEDOR CF WHERE CF.CODIGO_CONTA_CONTABIL = "
                                   "C.CODIGO_CONTA_CONTABIL) AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT "
                                   "F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1)) ORDER BY 3")
                        .arg(empresa()),
             .ResultField = 1},
            "NUMERO_CONTA", findChild<ui::DBEdit*>(QStringLiteral("dbeCtaContabil")));
}

// The value taken is the visible code, not the key; antesGravar finds ID_HISTORICO from it.
void TF_Entidade2_Fornecedor_Conta_Categoria::b_historicoClick(QObject*)
{
    escolhe({.SQL = QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM TORKA_FIS.HISTORICO"),
             .ResultField = 2},
            "CODIGO_HISTORICO", findChild<ui::DBEdit*>(QStringLiteral("DBEdit3")));
}

// Lists companies that the user may use and that have at least one account. The same two
// conditions are tested again in antesGravar, since a code can also be typed without the search.
void TF_Entidade2_Fornecedor_Conta_Categoria::b_pesquisaEmpresaClick(QObject*)
{
    escolhe({.SQL = QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA E "
                                   "WHERE TORKA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM "
                                   "TORKA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"),
             .ResultField = 1},
            "CODIGO_EMPRESA", findChild<ui::DBEdit*>(QStringLiteral("DBEdit4")));
}

// Last check before the row is posted, in the order history, account, company, category. Each
// failed check ends in recusa, so only the first problem is reported and nothing after it runs.
void TF_Entidade2_Fornecedor_Conta_Categoria::antesGravar()
{
    const auto texto = [this](const char* c) { return Linha.FieldByName(QLatin1String(c)).AsString().trimmed(); };
    const QString historico = texto("CODIGO_HISTORICO");
    // A blank history code stores null, which also removes a history the row had before.
    Linha.FieldByName(QStringLiteral("ID_HISTORICO"))
        .SetValue(historico.isEmpty() ? Variant()
                                      : RetornaCampo(QStringLiteral("TORKA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                                     QStringLiteral("CODIGO_HISTORICO"), {}, Variant(historico)));
    const QString conta = texto("NUMERO_CONTA");
    if (conta.isEmpty())
        recusa(QStringLiteral("A conta contábil deve ser informada!"), "dbeCtaContabil");
    db::Query q(Linha.DatabaseName());
    // Here the supplier filter is on, which makes this stricter than the check on leaving the
    // edit.
    LeConta(q, conta, empresa(), true);
    if (q.IsEmpty())
        recusa(QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"), "dbeCtaContabil");
    if (q.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0)
        recusa(QStringLiteral("Conta Contábil informada está desativada!!"), "dbeCtaContabil");
    // Only an account at the lowest level is accepted; one with sub-accounts is refused.
    if (q.FieldByName(QStringLiteral("FILHOS")).AsInteger() == 1)
        recusa(QStringLiteral("Conta Contábil informada não é de último nível!!"), "dbeCtaContabil");
    // The typed number becomes the stored key only after all the account tests have passed. If the
    // number exists in both the company and its head, this is the lower of the two codes.
    Linha.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).SetValue(q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value());
    // The company may stay empty. The account was then checked against the session's company, but
    // the row itself is saved without one.
    if (!texto("CODIGO_EMPRESA").isEmpty()) {
        db::Query e(Linha.DatabaseName());
        e.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND "
                                       "TORKA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM "
                                       "TORKA_FIS.CONTA_CONTABIL C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"));
        // The query returns a row only if the user has permission for the company and it has
        // accounts, so an empty result covers both reasons named in the message.
        e.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        e.Open();
        if (e.IsEmpty())
            recusa(QStringLiteral("A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão "
                                  "para usá-la!!"),
                   "DBEdit4");
    }
    db::Query categoria(Linha.DatabaseName());
    categoria.SQL().SetText(QStringLiteral(
        "SELECT NVL(ATIVA, 1) FROM TORKA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ID_CATEGORIA = :CATEGORIA"));
    categoria.ParamByName(QStringLiteral("CATEGORIA"))
        .SetValue(Linha.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).Value());
    categoria.Open();
    // An empty result means the category does not exist or was left blank, as a comparison with
    // null matches no row. That is tested first, so the column is read only when there is a row;
    // it has no alias and is read by position. A null ATIVA counts as active.
    if (categoria.IsEmpty() || categoria.Fields(0).AsInteger() == 0)
        recusa(QStringLiteral("A categoria informada não está ativa!"), "dbeCategEntrada");
}

// Tells a duplicate from other database errors by the message text. Either the constraint name
// appears anywhere in it, or it starts with ORA-00001, Oracle's unique constraint error, and
// mentions conta_categoria in upper or lower case. Renaming the constraint or the table would
// therefore turn the specific message into the general one.
QString TF_Entidade2_Fornecedor_Conta_Categoria::mensagemErro(const db::DatabaseError& e) const
{
    // The database keeps a category and account once per supplier.
    const bool repetida = e.Message().contains(QLatin1String("MAT0135_0001"), Qt::CaseInsensitive) ||
                          (e.Message().startsWith(QLatin1String("ORA-00001")) &&
                           e.Message().contains(QLatin1String("conta_categoria"), Qt::CaseInsensitive));
    return repetida ? QStringLiteral("Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas.")
                    : QStringLiteral("Erro durante a gravação dos dados.");
}

void TF_Entidade2_Fornecedor_Conta_Categoria::depoisDeGravar()
{
    // The supplier editor is reached through its global pointer, which may be null, and then there
    // is no grid to refresh. The supplier code is taken from the row just saved.
    if (F_Entidade2_Fornecedor)
        F_Entidade2_Fornecedor->AtualizaGridContabilidade(Linha.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger());
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor_Conta_Categoria.cpp"
