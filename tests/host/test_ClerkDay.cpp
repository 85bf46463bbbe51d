// A finance clerk's day on the demo database, through the host's main window and the
// loaded libtorka.so: approving with the demo user's password while another workstation
// keeps writing, reading a payment return and settling what the bank paid, the details of
// another user's title, and leaving the payable editor without saving.
// TORKA_SCREENSHOTS names a folder for pictures of the screens.
#include "MainWindowFixture.h"

#include "host/ReturnListModel.h"
#include "host/U_Processar_Retorno.h"
#include "platform/db/EngineSession.h"
#include "tools/DemoUsers.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace torka;
using namespace torka::host;

namespace {

class ClerkDay : public torka::host::testing::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        demo::createDemoUsers(*db::EngineSession::open(path));
    }
    QString Value(const QString& sql) { return session->value(sql).AsString(); }
    // The screen's loop runs what is pending and comes to wait for its user: the point where
    // the event dispatcher tells it is about to block.
    static void WaitForTheUser()
    {
        QCoreApplication::processEvents();
        emit QAbstractEventDispatcher::instance()->aboutToBlock();
    }
    // Another workstation writes on the file while the screen waits for its user: a lock the
    // screen held would keep it waiting and then refuse it (ORA-00054).
    void AnotherWorkstationWrites()
    {
        WaitForTheUser();
        EXPECT_FALSE(session->handle()->inTransaction()) << "the screen holds a transaction open";
        const std::shared_ptr<db::EngineSession> other = db::EngineSession::open(path);
        EXPECT_NO_THROW({
            other->startTransaction();
            other->execute(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = DIAS_MINIMO_VENCIMENTO"));
            other->commit();
        });
    }
    static void SelectRow(QTableView& grid, int row)
    {
        grid.clearSelection();
        grid.setCurrentIndex(grid.model()->index(row, 0));
        grid.selectionModel()->select(grid.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// TORKA approves a visaed title: the password is asked again, a wrong one refused, the demo
// password taken; meanwhile another workstation writes.
TEST_F(ClerkDay, AnApprovalTakesTheDemoUsersPasswordWhileOthersWrite)
{
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagar"), [&](ui::Form& worklist) {
        worklist.resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&worklist));
        QCoreApplication::processEvents();
        AnotherWorkstationWrites();
        auto& grid = Child<QTableView>(worklist, "cxGridDBTableView1");
        const int row = RowWith(grid, QStringLiteral("30003"));
        ASSERT_GE(row, 0);
        SelectRow(grid, row);
        dialogs.ExpectModal(QStringLiteral("F_Login_Confirmacao"), [&](ui::Form& login) {
            auto& senha = Child<QLineEdit>(login, "Senha");
            auto& ok = Child<QAbstractButton>(login, "B_OK");
            senha.setText(QStringLiteral("errada"));
            dialogs.ExpectMessage(QStringLiteral("Senha e usuário não combinam !"));
            ok.click();
            senha.setText(QString::fromLatin1(demo::kDemoUsers[0].password));
            Screenshot(login, QStringLiteral("aprovacao-senha"));
            ok.click();
        });
        Child<QAbstractButton>(worklist, "b_Aprovar").click();
        QCoreApplication::processEvents();
        AnotherWorkstationWrites();
        Screenshot(worklist, QStringLiteral("aprovacao-aprovado"));
        worklist.Close();
    });
    Trigger(QStringLiteral("Telas/Aprovação Financeiro..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 30003 AND USUARIO = 'TORKA' AND TIPO = 'A'")),
              QStringLiteral("1"));
}

// The bank-movement screen lists an account's day and holds nothing while it waits.
TEST_F(ClerkDay, TheBankMovementsScreenLetsOthersWrite)
{
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Novo"), [&](ui::Form& lista) {
        auto& numero = Child<QLineEdit>(lista, "Edit2");
        auto& dia = Child<QLineEdit>(lista, "AdrockDateTimeEdit1");
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
        dia.setFocus();
        dia.selectAll();
        QTest::keyClicks(&dia, QStringLiteral("01122026"));
        numero.setFocus();
        QTest::keyClicks(&numero, QStringLiteral("40001"));
        QTest::keyClick(&numero, Qt::Key_Tab);
        EXPECT_GE(Child<QTableView>(lista, "DBGrid1").model()->rowCount(), 2);
        QCoreApplication::processEvents();
        AnotherWorkstationWrites();
        lista.Close();
    });
    Trigger(QStringLiteral("Telas/Movimento de Contas..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

// The details of a title MARCOS created open for TORKA, read only.
TEST_F(ClerkDay, TheDetailsOfAnotherUsersTitleOpen)
{
    bool opened = false;
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagar"), [&](ui::Form& worklist) {
        worklist.resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&worklist));
        Child<QRadioButton>(worklist, "AdrockRadioButton1").click();  // the pending items
        auto& grid = Child<QTableView>(worklist, "cxGridDBTableView1");
        auto& detalhes = Child<QAbstractButton>(worklist, "btnDetalhes");
        // The payable title 30001 of MARCOS (the movement, instruction and occurrence 30001 are
        // other rows with the same key).
        bool found = false;
        for (int r = 0; r < grid.model()->rowCount() && !found; ++r)
            for (int c = 0; c < grid.model()->columnCount() && !found; ++c)
                if (grid.model()->index(r, c).data().toString() == QLatin1String("30001")) {
                    SelectRow(grid, r);
                    found = detalhes.text().remove(u'&') == QStringLiteral("Detalhes Título Pagar");
                }
        ASSERT_TRUE(found);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& editor) {
            opened = true;
            Screenshot(editor, QStringLiteral("aprovacao-detalhes-titulo"));
            editor.Close();
        });
        detalhes.click();
        worklist.Close();
    });
    Trigger(QStringLiteral("Telas/Aprovação Financeiro..."));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

// A payment return read from the screen: "Processa Retorno" settles the title the bank paid,
// once, and leaves the scheduling confirmation for a later return; read again, the file lists
// only the scheduling, and there is nothing left to settle.
TEST_F(ClerkDay, AReturnReadIsAppliedOnce)
{
    const QString before = Value(QStringLiteral(
        "SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"));
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        dialogs.ExpectModal(QStringLiteral("F_Processar_Retorno"), [&](ui::Form& form) {
            auto& screen = static_cast<TF_Processar_Retorno&>(form);
            screen.Edit2->setText(Golden("tests/finance/return_files/golden/brasil_001.ret"));
            QTest::mouseClick(screen.b_executar, Qt::LeftButton);
            EXPECT_FALSE(screen.b_cancelar->isEnabled());  // the bank rejected nothing
            if (pass == 2) {
                EXPECT_EQ(screen.DS_Retorno->rowCount(), 1);
                EXPECT_FALSE(screen.b_processa->isEnabled());
                QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
                return;
            }
            ASSERT_EQ(screen.DS_Retorno->rowCount(), 2);
            ASSERT_TRUE(screen.b_processa->isEnabled());
            dialogs.ExpectMessage(QStringLiteral("Confirma a baixa dos títulos pagos deste retorno?"), ui::mrNo);
            QTest::mouseClick(screen.b_processa, Qt::LeftButton);
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL")), before);
            dialogs.ExpectMessage(QStringLiteral("Confirma a baixa dos títulos pagos deste retorno?"), ui::mrYes);
            dialogs.ExpectMessage(QStringLiteral("Retorno processado: 1 título(s) baixado(s).\n"
                                                 "1 agendamento(s) aguardam a confirmação do pagamento."));
            QTest::mouseClick(screen.b_processa, Qt::LeftButton);
            EXPECT_FALSE(screen.b_processa->isEnabled());
            form.resize(1400, 640);
            Screenshot(form, QStringLiteral("retorno-processado"));
            QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
        });
        Trigger(QStringLiteral("Retorno Bancário/Banco do Brasil..."));
        EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                   "WHERE SEQUENCIAL_ITEM_PAGAMENTO IN (501, 502) AND RETORNO = 'O'")),
              QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                   "WHERE SEQUENCIAL_ITEM_PAGAMENTO IN (501, 502) AND RETORNO IS NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral(
                  "SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR T WHERE T.DATA_BAIXA IS NOT NULL AND T.VALOR_PAGO > 0 "
                  "AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT I.SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                  "WHERE I.SEQUENCIAL_ITEM_PAGAMENTO IN (501, 502) AND I.RETORNO = 'O')")),
              QStringLiteral("1"));
}

// A Safra return holding a transfer and a payment that share a number (payment items and
// transfers are numbered by sequences of their own): each row reaches its own table, the
// transfer is marked returned, and only the payment's title is settled. That title is paid
// through two items of the return: it takes the amount of both.
TEST_F(ClerkDay, ASafraTransferAndAPaymentOfOneNumberReachTheirOwnTables)
{
    // Payment item 303 of CONTA LUZ, the number of the demo's transfer 303.
    Execute(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, "
                           "ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_PAGAMENTO) VALUES (303, 1004, 9004, 1)"));
    const QList<QByteArray> amostra = Contents(Golden("tests/finance/return_files/golden/safra_422.ret")).split('\n');
    ASSERT_GE(amostra.size(), 4);
    auto linha = [&](char letra, const QByteArray& numero, const QByteArray& valor) {
        QByteArray l = amostra[1];
        l[37] = letra;
        l.replace(38, 24, numero.rightJustified(24, '0'));
        l.replace(120, 15, numero.rightJustified(15, '0'));
        l.replace(217, 13, valor.rightJustified(13, '0'));   // the amount paid
        return l;
    };
    const QString arquivo = dir.filePath(QStringLiteral("safra.ret"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(amostra[0] + '\n' + linha('T', "303", "120000") + '\n' + linha('D', "303", "45000") + '\n' +
                linha('D', "104", "10000") + '\n' + amostra[3] + '\n');
    }
    dialogs.ExpectModal(QStringLiteral("F_Processar_Retorno"), [&](ui::Form& form) {
        auto& screen = static_cast<TF_Processar_Retorno&>(form);
        screen.Edit2->setText(arquivo);
        QTest::mouseClick(screen.b_executar, Qt::LeftButton);
        ASSERT_EQ(screen.DS_Retorno->rowCount(), 3);
        dialogs.ExpectMessage(QStringLiteral("Confirma a baixa dos títulos pagos deste retorno?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Retorno processado: 1 título(s) baixado(s)."));
        QTest::mouseClick(screen.b_processa, Qt::LeftButton);
        QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
    });
    Trigger(QStringLiteral("Retorno Bancário/Safra..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT RETORNO FROM TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE ID_ITEM_PAGAMENTO_TRANSF = 303")),
              QStringLiteral("O"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO "
                                   "IN (303, 104) AND RETORNO = 'O'")),
              QStringLiteral("2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT VALOR_PAGO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1004")),
              QStringLiteral("550"));
}

// The demo's DUP 7002/1 is distributed whole. Distributed only in part, its value changed and
// not saved, the editor still lets the user leave after the question, the title as it was.
TEST_F(ClerkDay, ThePayableEditorAlwaysLetsTheUserLeave)
{
    EXPECT_EQ(Value(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20011")),
              QStringLiteral("1000"));
    Execute(QStringLiteral("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = 20004"));
    try {
        Execute(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO WHERE 1 = 0"));
    } catch (const torka::Exception&) {
        Execute(QStringLiteral("CREATE TABLE TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO NUMBER, "
                               "SEQUENCIAL_TITULO_PAGAR NUMBER, TIPO VARCHAR2(1), USUARIO VARCHAR2(30), DATA DATE)"));
    }
    bool closed = false;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar"), [&](ui::Form& lista) {
        auto& grid = Child<QTableView>(lista, "DBGrid1");
        const int row = RowWith(grid, QStringLiteral("DUP 7002/1"));
        ASSERT_GE(row, 0);
        grid.setCurrentIndex(grid.model()->index(row, 0));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& editor) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
            auto& valor = Child<QLineEdit>(editor, "DBEdit7");
            valor.setFocus();
            valor.selectAll();
            QTest::keyClicks(&valor, QStringLiteral("1200"));
            QTest::keyClick(&valor, Qt::Key_Tab);
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            Child<QAbstractButton>(editor, "B_Sair").click();
            // The editor closes once the script returns (the fixture fails a screen left open).
            closed = true;
        });
        QTest::mouseClick(&Child<QAbstractButton>(lista, "B_Altera"), Qt::LeftButton);
        lista.Close();
    });
    Trigger(QStringLiteral("Telas/Títulos a Pagar..."));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20011")),
              QStringLiteral("1000"));
}

} // namespace
