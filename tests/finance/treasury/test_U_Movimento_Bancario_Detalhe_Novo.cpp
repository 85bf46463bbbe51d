// The movement editor offscreen, opened from the movements list as the user does:
// a new movement's defaults and its save (with the company filled), the history's
// default locks, the cheque's payee, a refused save that leaves nothing, the locks by
// origin, the exchange rate of a dollar account, and the worklist's read-only view.
#include "finance/treasury/MovimentoBancario.h"
#include "finance/treasury/U_Movimento_Bancario_Detalhe_Novo.h"
#include "finance/treasury/U_Movimento_Bancario_Novo.h"

#include "ClassificacaoFixture.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "platform/ui/ScreenTest.h"

#include <QTest>

namespace torka::treasury::testing {
namespace {

// Each test queues its answers in dialogs before the click that opens the form, because the
// handler runs inside that click, while the editor is open. A handler has to end by leaving the
// editor, through a successful save or B_Sair, so that the click can return and the checks after
// it can run.
class EditorMovimento : public ui::testing::ScreenTest {
protected:
    // The base fixture comes first, then the database, then the two seed helpers, because the
    // movements inserted last refer to account 100 and history 10, which this method does not
    // create itself.
    void SetUp() override
    {
        ScreenTest::SetUp();
        db = std::make_unique<test::TestDatabase>();
        SemeiaTesouraria(*db);
        SemeiaClassificacao(*db);
        // Movements 2 and 3 are the debits, 300 + 120 = 420, and both have origin P, while
        // movement 1 is a deposit of origin B. The sequence is recreated to start at 501, so a new
        // movement's key is known in advance and cannot collide with keys 1 to 3. The index value
        // 5.4321 is the rate the dollar account test expects for that same day.
        db->exec(QStringLiteral(
            "INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 5.4321);"
            "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, "
            "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, VALOR, ORIGEM, SITUACAO, TRANSFERENCIA, CODIGO_EMPRESA, DATA_CRIACAO) VALUES "
            "(1, 100, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 10, 'DEP', 'NF 6021', 'Recebimento Atacadão', 1000, 'B', 'L', 0, 1, SYSDATE);"
            "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, "
            "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, VALOR, ORIGEM, SITUACAO, TRANSFERENCIA, CODIGO_EMPRESA, DATA_CRIACAO) VALUES "
            "(2, 100, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 10, 'DEB', 'PG-77', 'Pagamento eletrônico', 300, 'P', 'L', 0, 1, SYSDATE);"
            "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, "
            "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, VALOR, ORIGEM, SITUACAO, TRANSFERENCIA, CODIGO_EMPRESA, DATA_VENCIMENTO, DATA_CRIACAO) VALUES "
            "(3, 100, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 10, 'CHE', 'CH-9', 'Cheque pré', 120, 'P', 'L', 0, 1, TO_DATE('20/12/2026', 'DD/MM/YYYY'), SYSDATE);"
            "DROP SEQUENCE TORKA_FIN.SQ_MOVIMENTO_BANCARIO;"
            "CREATE SEQUENCE TORKA_FIN.SQ_MOVIMENTO_BANCARIO START WITH 501 INCREMENT BY 1"));
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the base is torn down while the database still exists, and
        // only then is the database released.
        ScreenTest::TearDown();
        db.reset();
    }

    // Opens the list on 15/12/2026, the day of the seeded movements and of the seeded rate, for
    // the account number given. Number 1001 is the account whose key is 100. The exit handler is
    // called directly after the typing, so the result does not depend on a focus change happening
    // offscreen.
    TF_Movimento_Bancario_Novo* Abre(const char* numero = "1001")
    {
        auto* f = ui::NewForm<TF_Movimento_Bancario_Novo>();
        f->Show();
        f->AdrockDateTimeEdit1->SetDate(DateTime::fromDate(2026, 12, 15));
        f->Edit2->setFocus();
        QTest::keyClicks(f->Edit2, QString::fromLatin1(numero));
        f->Edit2Exit();
        return f;
    }
    // The editor works on the list's own dataset, so a test reads here what the editor's exits
    // filled in and writes here what the user would type.
    static db::Dataset& Movimentos(TF_Movimento_Bancario_Novo* f) { return f->Q_Movimento_Bancario; }
    // Writes straight to the field, past the edit control, so no exit handler runs by itself. A
    // test that needs the defaults or checks of an exit must call that exit afterwards.
    static void Poe(db::Dataset& q, const char* campo, const Variant& v) { q.FieldByName(QString::fromLatin1(campo)).SetValue(v); }
    static Variant Valor(db::Dataset& q, const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).Value(); }
    // Leaves the list's cursor on the movement with this key, which is the one B_Altera then
    // opens. FAIL returns from this helper only, not from the test, so after a miss the caller
    // goes on with the cursor at the end.
    void Vai(TF_Movimento_Bancario_Novo* f, int chave)
    {
        auto& q = f->Q_Movimento_Bancario;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsInteger() == chave)
                return;
        FAIL() << "movimento " << chave << " não listado";
    }
    // Leaves a new movement without saving it.
    void Descarta(TF_Movimento_Bancario_Detalhe_Novo& e)
    {
        // The answer is queued before the click that raises the question. Use this only where
        // there is something unsaved: an editor left unchanged closes without asking, and the
        // tests then click B_Sair directly.
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        e.B_Sair->Click();
    }
    // Counts in the database itself, not in the list's dataset, so it shows what a save really
    // wrote.
    int Conta(const QString& sql) { return db->value(sql).AsInteger(); }

    std::unique_ptr<test::TestDatabase> db;
};

TEST_F(EditorMovimento, ANewMovementGetsItsDefaultsTheHistorysLocksAndIsSavedWithTheCompany)
{
    auto* lista = Abre();
    // Movements 2 and 3 make 420; the deposit of 1000 stays out of the debits. This is the base
    // for the balance checked after the save.
    EXPECT_DOUBLE_EQ(lista->Saldos().ValorDebito, 300 + 120);
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        db::Dataset& q = Movimentos(lista);
        // The key is taken from the sequence when the movement is started, not when it is saved.
        EXPECT_EQ(Valor(q, "SEQUENCIAL_MOVIMENTO_BANCARIO").AsInteger(), 501);
        EXPECT_EQ(Valor(q, "SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 100);
        EXPECT_EQ(Valor(q, "ORIGEM").AsString(), QStringLiteral("B"));
        EXPECT_EQ(Valor(q, "SITUACAO").AsString(), QStringLiteral("L"));
        EXPECT_EQ(Valor(q, "IMPRIME_RECIBO").AsInteger(), 0);
        // An account in national currency gets the neutral rate 1, where the dollar account gets
        // the day's index.
        EXPECT_DOUBLE_EQ(Valor(q, "TC_VALOR").AsFloat(), 1);
        EXPECT_EQ(Valor(q, "NOME_CONTA").AsString(), QStringLiteral("BB Movimento"));
        EXPECT_FALSE(e.DBEdit9->isVisible());  // national currency: no exchange rate
        EXPECT_FALSE(e.DBDateEdit1->isVisible());
        EXPECT_EQ(e.L_Empenho->text(), QStringLiteral("Empenho"));
        // The bank fee's history fills kind, commitment and cost object and locks them.
        Poe(q, "CODIGO_HISTORICO", 20);
        e.DBEdit4Exit();
        EXPECT_EQ(Valor(q, "DESCRICAO_HISTORICO").AsString(), QStringLiteral("Tarifa bancária"));
        EXPECT_EQ(Valor(q, "CODIGO_ESPECIE_MOVIMENTO").AsString(), QStringLiteral("DEB"));
        EXPECT_EQ(Valor(q, "TIPO").AsString(), QStringLiteral("Débito"));
        EXPECT_EQ(Valor(q, "CODIGO_EMPENHO").AsString(), QStringLiteral("4101"));
        EXPECT_EQ(Valor(q, "DESCRICAO_EMPENHO").AsString(), QStringLiteral("Tarifas bancárias"));
        EXPECT_EQ(Valor(q, "CODIGO_OBJETO_CUSTO").AsInteger(), 1);
        EXPECT_EQ(Valor(q, "DESCRICAO_OBJETO_CUSTO").AsString(), QStringLiteral("Abate"));
        EXPECT_EQ(e.L_ContaContabil->text(), QStringLiteral("4101 - Tarifas bancárias"));
        // The object name is added to the failure text because otherwise a failure inside the loop
        // would not tell which edit it was.
        for (ui::DBEdit* travado : {e.DBEdit1, e.DBEdit3, e.DBEdit6})
            EXPECT_TRUE(travado->isReadOnly()) << travado->objectName().toStdString();
        EXPECT_FALSE(e.b_Especie->isEnabled());
        EXPECT_TRUE(e.DBEdit7->isReadOnly());  // not a cheque: no payee
        // A history that lets every default change unlocks them; the cheque opens the payee.
        Poe(q, "CODIGO_HISTORICO", 21);
        e.DBEdit4Exit();
        for (ui::DBEdit* aberto : {e.DBEdit1, e.DBEdit3, e.DBEdit6, e.DBEdit7})
            EXPECT_FALSE(aberto->isReadOnly()) << aberto->objectName().toStdString();
        EXPECT_EQ(Valor(q, "CODIGO_ESPECIE_MOVIMENTO").AsString(), QStringLiteral("CHE"));
        // Filled while the kind is still CHE, so that the return to history 20 has something to
        // clear; with an empty payee the null check below would prove nothing.
        Poe(q, "NOMINAL", QStringLiteral("Oficina Mecânica Boa Vista"));
        // Back to the fee: a kind other than the cheque empties the payee typed before.
        Poe(q, "CODIGO_HISTORICO", 20);
        e.DBEdit4Exit();
        EXPECT_TRUE(Valor(q, "NOMINAL").isNull());
        Poe(q, "DOCUMENTO", QStringLiteral("TAR-12"));
        Poe(q, "VALOR", 12.5);
        e.B_Grava->Click();
    });
    lista->B_Novo->Click();
    // An expectation still pending would mean the editor never opened and none of the checks
    // inside the handler ran, so the test stops here.
    ASSERT_TRUE(dialogs.Pending().isEmpty());
    // The test never sets the company, the commitment or the cost object: the company is filled in
    // on the way to the database, and the other two come from history 20.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 501 "
                                   "AND CODIGO_EMPRESA = 1 AND ORIGEM = 'B' AND CODIGO_EMPENHO = '4101' AND CODIGO_OBJETO_CUSTO = 1 "
                                   "AND VALOR = 12.5 AND NOMINAL IS NULL")),
              1);
    // The fee's kind is DEB, so its 12.50 joins the debits: 420 becomes 432.50.
    EXPECT_DOUBLE_EQ(lista->Saldos().ValorDebito, 300 + 120 + 12.5);  // the balances were reopened
    // The list stays on the saved movement, so "&Altera" opens that one.
    EXPECT_EQ(Valor(Movimentos(lista), "SEQUENCIAL_MOVIMENTO_BANCARIO").AsInteger(), 501);
}

// Two refusals at different depths: the first comes from the editor's own check of the commitment,
// the second from the database once that check passes.
TEST_F(EditorMovimento, ARefusedSaveStaysInTheEditorAndWritesNothing)
{
    auto* lista = Abre();
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        db::Dataset& q = Movimentos(lista);
        Poe(q, "CODIGO_HISTORICO", 21);
        e.DBEdit4Exit();
        Poe(q, "CODIGO_OBJETO_CUSTO", Variant());
        Poe(q, "CODIGO_EMPENHO", 4102);  // closed to bank movements
        Poe(q, "VALOR", 80);
        dialogs.ExpectMessage(QStringLiteral("Este empenho não está permitido para lançamentos no movimento bancário! "
                                             "Verifique no cadastro de Empenho."));
        // The user has already been told by the message, so the click ends in EAbort, which only
        // stops the action. The editor stays open and the row is still an unposted insert.
        EXPECT_THROW(e.B_Grava->Click(), EAbort);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(q.State(), db::DataSetState::Insert);
        // A value the database refuses undoes the save too.
        Poe(q, "CODIGO_EMPENHO", 4105);
        // Commitment and cost object are made valid here so that the empty VALOR is the only thing
        // left to refuse.
        Poe(q, "CODIGO_OBJETO_CUSTO", 2);
        Poe(q, "VALOR", Variant());
        // Only the fact of a failure matters here, so the check does not depend on the exception
        // type the database error arrives as.
        EXPECT_ANY_THROW(e.B_Grava->Click());
        // The first refusal left the dataset in Insert, this one leaves it in Edit. Code that
        // recognises a new movement by the Insert state alone would take this row for an existing
        // one on the next try.
        EXPECT_EQ(q.State(), db::DataSetState::Edit);  // back in editing for another try
        Descarta(e);
    });
    lista->B_Novo->Click();
    // Just the three seeded movements: neither refused save left a row behind.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), 3);
}

TEST_F(EditorMovimento, TheExitsRefuseAnInactiveCommitmentAndAnUnlinkedCostObject)
{
    auto* lista = Abre();
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        db::Dataset& q = Movimentos(lista);
        Poe(q, "CODIGO_HISTORICO", 21);
        e.DBEdit4Exit();
        Poe(q, "CODIGO_EMPENHO", 4103);
        dialogs.ExpectMessage(QStringLiteral("Empenho Desativado!!"));
        EXPECT_THROW(e.DBEdit3Exit(), EAbort);
        // A valid commitment has to be in place before the cost object is tried, since that exit
        // checks the object against the commitment in the row.
        Poe(q, "CODIGO_EMPENHO", 4101);
        e.DBEdit3Exit();
        // Cost object 2 does not go with commitment 4101, which takes object 1, so the exit
        // refuses the pair.
        Poe(q, "CODIGO_OBJETO_CUSTO", 2);
        dialogs.ExpectMessage(QStringLiteral("Objeto de Custo não cadastrado ou não pertence ao empenho informado !"));
        EXPECT_THROW(e.DBEdit6Exit(), EAbort);
        Poe(q, "CODIGO_OBJETO_CUSTO", 1);
        Descarta(e);
    });
    lista->B_Novo->Click();
}

// The editor is opened three times in one test, on movement 2, on movement 3 and on a new one, so
// that locks left over from one opening would show in the next.
TEST_F(EditorMovimento, AMovementOfAnotherOriginIsLockedAndOnlyTakesAMissingDueDay)
{
    auto* lista = Abre();
    Vai(lista, 2);  // payment run, no due day
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        for (ui::DBEdit* c : {e.DBEdit4, e.DBEdit1, e.DBEdit2, e.DBEdit3, e.DBEdit6, e.DBEdit5, e.DBEdit7, e.DBEdit8})
            EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
        EXPECT_FALSE(e.b_Historico->isEnabled());
        // The due day is offered because movement 2 has none; movement 3, of the same origin,
        // already has 20/12/2026 and gets neither the field nor the save button.
        EXPECT_TRUE(e.DBDateEdit1->isVisible());
        EXPECT_FALSE(e.DBDateEdit1->isReadOnly());
        EXPECT_TRUE(e.B_Grava->isEnabled());
        Poe(Movimentos(lista), "DATA_VENCIMENTO", Variant(DateTime::fromDate(2026, 12, 22)));
        e.B_Grava->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 2 "
                                   "AND DATA_VENCIMENTO = TO_DATE('22/12/2026', 'DD/MM/YYYY')")),
              1);
    Vai(lista, 3);  // payment run with its due day: nothing changes
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        EXPECT_FALSE(e.DBDateEdit1->isVisible());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        // Nothing was changed, so the editor closes without the question and no message is queued.
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    // A new movement after that one has its fields open again.
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        for (ui::DBEdit* c : {e.DBEdit4, e.DBEdit2, e.DBEdit5, e.DBEdit8})
            EXPECT_FALSE(c->isReadOnly()) << c->objectName().toStdString();
        EXPECT_TRUE(e.B_Grava->isEnabled());
        // Even with nothing typed, a new movement counts as unsaved data, so leaving it raises the
        // question.
        Descarta(e);
    });
    lista->B_Novo->Click();
}

TEST_F(EditorMovimento, WithAUnifiedChartTheLedgerAccountDecidesTheCostObject)
{
    // Set before any form is opened, so that the list and the editor both run with the unified
    // chart.
    db->exec(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1"));
    auto* lista = Abre();
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        db::Dataset& q = Movimentos(lista);
        EXPECT_EQ(e.L_Empenho->text(), QStringLiteral("Conta Contábil"));
        Poe(q, "CODIGO_HISTORICO", 21);
        e.DBEdit4Exit();
        // One allowed cost object: taken and locked.
        Poe(q, "CODIGO_EMPENHO", 4101);
        e.DBEdit3Exit();
        // The test gives no cost object after changing the account: the exit itself takes object
        // 1, the only one 4101 allows.
        EXPECT_EQ(Valor(q, "CODIGO_OBJETO_CUSTO").AsInteger(), 1);
        EXPECT_TRUE(e.DBEdit6->isReadOnly());
        EXPECT_FALSE(e.b_Objeto_Custo->isEnabled());
        // Several allowed: open.
        Poe(q, "CODIGO_EMPENHO", 4105);
        e.DBEdit3Exit();
        EXPECT_FALSE(e.DBEdit6->isReadOnly());
        // No cost centres: cleared; the save keeps it cleared.
        Poe(q, "CODIGO_EMPENHO", 4106);
        // The account's exit is not run for 4106, and object 2 is put in after the account. The
        // save therefore has to drop the 2 on its own, which the IS NULL in the query below
        // confirms.
        Poe(q, "CODIGO_OBJETO_CUSTO", 2);
        Poe(q, "VALOR", 6.38);
        e.B_Grava->Click();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE CODIGO_EMPENHO = '4106' "
                                   "AND CODIGO_OBJETO_CUSTO IS NULL AND CODIGO_EMPRESA = 1")),
              1);
}

TEST_F(EditorMovimento, TheHistorySearchOffersNoTransferHistoryAndRunsTheExit)
{
    auto* lista = Abre();
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        // Declared outside the inner handler because it is filled while the search form is open
        // and compared after that form has closed.
        QStringList oferecidos;
        // Queued from inside the editor's handler, because the search opens on top of the editor
        // when b_Historico is clicked below.
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal&>(f);
            p.B_Pesquisa->Click();
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                oferecidos << p.Query.FieldByName(QStringLiteral("Código")).AsString();
            // The loop above leaves the cursor past the last row, so it has to be put on history
            // 20 before B_OK takes the current row.
            ASSERT_TRUE(p.Query.Locate(QStringLiteral("Código"), Variant(20)));
            p.B_OK->Click();
        });
        e.b_Historico->Click();
        // Sorted as text so that the comparison does not depend on the order the search returns
        // its rows in.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("21")}));  // not 50
        // The test does not call DBEdit4Exit here: the kind DEB and its lock show that choosing a
        // history in the search runs the same defaults as typing its code.
        EXPECT_EQ(Valor(Movimentos(lista), "CODIGO_ESPECIE_MOVIMENTO").AsString(), QStringLiteral("DEB"));
        EXPECT_TRUE(e.DBEdit1->isReadOnly());
        Descarta(e);
    });
    lista->B_Novo->Click();
}

TEST_F(EditorMovimento, ADollarAccountsNewMovementTakesTheDaysRate)
{
    auto* lista = Abre("2002");
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        // The rate comes from the index row dated 15/12/2026, the day Abre sets in the list.
        EXPECT_DOUBLE_EQ(Valor(Movimentos(lista), "TC_VALOR").AsFloat(), 5.4321);
        EXPECT_TRUE(e.DBEdit9->isVisible());
        Descarta(e);
    });
    lista->B_Novo->Click();
}

TEST_F(EditorMovimento, ANumberNoAccountHasIsRefusedBeforeTheEditorOpens)
{
    auto* lista = Abre();
    // The number is replaced without running Edit2Exit, so the list still holds account 1001 while
    // the box says 9999. B_Novo has to check the number again by itself.
    lista->Edit2->setText(QStringLiteral("9999"));
    dialogs.ExpectMessage(QStringLiteral("Número de Conta Corrente Inválido !"));
    EXPECT_THROW(lista->B_Novo->Click(), EAbort);
    // Still browsing: the refusal came before a new row was started, so there is nothing to
    // cancel.
    EXPECT_EQ(Movimentos(lista).State(), db::DataSetState::Browse);
}

// Another workstation reconciles the movement while the editor is open: the save is
// refused with its reason and the reconciliation stays; read again, the change saves.
TEST_F(EditorMovimento, AReconciliationMadeMeanwhileIsNotOverwritten)
{
    auto* lista = Abre();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        // Runs while the editor is open, after it has read the row, so the dataset still holds the
        // situation L when the database already says C.
        db->exec(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', "
                                "DATA_CONCILIACAO = TO_DATE('16/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1"));
        Poe(Movimentos(lista), "COMPLEMENTO", QStringLiteral("Recebimento Atacadão - NF 6021"));
        // Caught by hand rather than with EXPECT_THROW because the message matters: the user must
        // be told that the movement was reconciled elsewhere.
        try {
            e.B_Grava->Click();
            ADD_FAILURE() << "the save went through";
        } catch (const Exception& erro) {
            EXPECT_EQ(erro.Message(), QString::fromUtf8(kMsgMovimentoConciliadoEmOutraEstacao));
        }
        // The refused change is still pending in the editor, so leaving raises the question about
        // unsaved data.
        Descarta(e);
    });
    lista->B_Altera->Click();
    // Situation, date and complement are read as one value, so a single comparison shows that the
    // other station's reconciliation stayed and that this editor's text was not written.
    EXPECT_EQ(db->value(QStringLiteral("SELECT SITUACAO || '|' || TO_CHAR(DATA_CONCILIACAO, 'DD/MM/YYYY') || '|' || COMPLEMENTO "
                                       "FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1")).AsString(),
              QStringLiteral("C|16/12/2026|Recebimento Atacadão"));
    // A new list reads the movement again and so starts from situation C. The same change that was
    // refused now saves, so it is the change since reading that blocks a save, not the
    // reconciliation itself.
    lista = Abre();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        Poe(Movimentos(lista), "COMPLEMENTO", QStringLiteral("Recebimento Atacadão - NF 6021"));
        e.B_Grava->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(db->value(QStringLiteral("SELECT SITUACAO || '|' || COMPLEMENTO FROM TORKA_FIN.MOVIMENTO_BANCARIO "
                                       "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1")).AsString(),
              QStringLiteral("C|Recebimento Atacadão - NF 6021"));
}

TEST_F(EditorMovimento, TheWorklistsViewShowsOneMovementReadOnly)
{
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        // Passes if the edit is either disabled or read-only, since both keep the user from
        // typing; it fails only for an edit that is enabled and writable.
        EXPECT_FALSE(e.DBEdit4->isEnabled() && !e.DBEdit4->isReadOnly());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        // There is no list here whose dataset could be asked, so the movement shown is recognised
        // by the document number in the edit.
        EXPECT_EQ(e.DBEdit2->text(), QStringLiteral("PG-77"));
        e.B_Sair->Click();
    });
    EXPECT_TRUE(ConsultaMovimentoBancario(nullptr, 2));
    // No movement has key 404: the function returns false, and no second editor is queued because
    // none should open.
    EXPECT_FALSE(ConsultaMovimentoBancario(nullptr, 404));
    // Movement 2 would accept a due day when opened from the list, so an empty one here shows that
    // viewing it wrote nothing.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 2 "
                                   "AND DATA_VENCIMENTO IS NULL")),
              1);
}

} // namespace
} // namespace torka::treasury::testing
