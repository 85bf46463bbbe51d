// The host's sending screen on the demo database and the loaded libtorka.so:
// each writer's entry lists only its bank's batches with their items and
// totals, a batch of another bank is refused, and a send that fails shows its
// error and leaves the screen usable (its other buttons, Fechar).
#include "HostScreenFixture.h"

#include "host/U_Enviar_Pagamento_Banco.h"
#include "host/U_Enviar_Pagamento_Banco_Senha.h"
#include "library/Exports.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace torka;
using namespace torka::host;

namespace {

class EnviarPagamentoScreen : public torka::host::testing::HostScreenTest {
protected:
    TF_Enviar_Pagamento_Banco* Open(const QString& writer)
    {
        auto* screen = ui::NewForm<TF_Enviar_Pagamento_Banco>();
        screen->ExportName = writer.isEmpty() ? QString() : QStringLiteral("ex_gera_pagamento_eletronico_") + writer;
        screen->RunExport = [this](const char* name, payments::SendingScreen** sending, payments::PasswordScreen* password) {
            ++runs;
            reinterpret_cast<library::PaymentFileExport>(library->symbol(name))(sending, password);
        };
        screen->Refresh();
        return screen;
    }
    static QStringList Column(const TF_Enviar_Pagamento_Banco& screen, int column)
    {
        QStringList cells;
        for (int row = 0; row < screen.DS_Pagamento->rowCount(); ++row)
            cells << screen.DS_Pagamento->index(row, column).data().toString();
        return cells;
    }
    int runs = 0;
};

TEST_F(EnviarPagamentoScreen, EachWriterListsTheBatchesOfItsBankAndLayout)
{
    struct Case {
        const char* writer;
        QStringList batches;
    };
    const Case cases[] = {
        {"brasil", {"1"}},        {"itau", {"5"}},
        {"bradesco", {"3"}},      {"bradesco_v2", {"3"}},
        {"bradescocnab240", {"11"}}, {"cnab240", {"10"}},
        {"santander", {"7"}},
        {"", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        TF_Enviar_Pagamento_Banco* screen = Open(QString::fromLatin1(c.writer));
        EXPECT_EQ(Column(*screen, 0), c.batches);
        screen->Free();
    }
    // Items and total of each batch, with the company's whole name.
    TF_Enviar_Pagamento_Banco* screen = Open(QStringLiteral("brasil"));
    ASSERT_EQ(screen->DS_Pagamento->rowCount(), 1);
    const auto title = [&](int column) { return screen->DS_Pagamento->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); };
    EXPECT_EQ(title(6), QStringLiteral("Itens"));
    EXPECT_EQ(title(7), QStringLiteral("Total (R$)"));
    EXPECT_EQ(Column(*screen, 3), QStringList{QStringLiteral("Frigorífico Demonstração Ltda")});
    EXPECT_EQ(Column(*screen, 2), QStringList{QStringLiteral("18/12/2026")});
    const QString items = session->value(QStringLiteral(
        "SELECT (SELECT COUNT(1) FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1) + "
        "(SELECT COUNT(1) FROM TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 1) FROM DUAL")).AsString();
    EXPECT_EQ(Column(*screen, 6), QStringList{items});
    EXPECT_FALSE(Column(*screen, 7).value(0).isEmpty());
    EXPECT_TRUE(screen->lblArquivo->text().contains(QStringLiteral("Banco do Brasil")));
    // The company column is as wide as the name it shows.
    screen->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    const QFontMetrics metrics(screen->grdPagamento->font());
    EXPECT_GE(screen->grdPagamento->columnWidth(3), metrics.horizontalAdvance(QStringLiteral("Frigorífico Demonstração Ltda")));
}

TEST_F(EnviarPagamentoScreen, ABatchOfAnotherBankOrLayoutIsRefused)
{
    struct Case {
        const char* writer;
        int bank;
        const char* leiaute;
        bool takes;
    };
    const Case cases[] = {
        {"itau", 341, "CNAB 240", true},       {"itau", 1, "CNAB 240", false},
        {"brasil", 341, "CNAB 240", false},    {"bradesco", 237, "CNAB 500", true},
        {"bradesco_v2", 237, "CNAB 500", true}, {"bradesco", 237, "CNAB 240", false},
        {"bradescocnab240", 237, "CNAB 240", true}, {"bradescocnab240", 237, "CNAB 500", false},
        {"cnab240", 756, "CNAB 240", true},    {"cnab240", 756, "CNAB 400", false},
        {"cnab240", 1, "CNAB 240", false},     {"ex_gera_pagamento_eletronico_safra", 422, "CNAB 400", true},
        {"nenhum", 422, "CNAB 400", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriterTakesBatch(QString::fromLatin1(c.writer), c.bank, QString::fromLatin1(c.leiaute)), c.takes)
            << c.writer << " " << c.bank << " " << c.leiaute;

    // The job's road: the batch chosen by number, then the writer's check.
    EnviarPagamentoQueries queries(QStringLiteral("Host_Base"));
    ASSERT_TRUE(queries.SelectBatch(QStringLiteral("A"), 1));
    EXPECT_NO_THROW(queries.CheckBatchWriter(QStringLiteral("brasil")));
    try {
        queries.CheckBatchWriter(QStringLiteral("ex_gera_pagamento_eletronico_itau"));
        ADD_FAILURE() << "the Itaú writer takes a Banco do Brasil batch";
    } catch (const torka::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O lote 1 é do banco 1 - Banco do Brasil (leiaute CNAB 240) e não pode ser "
                                              "enviado pelo arquivo de pagamento Itaú."));
    }
    EXPECT_EQ(session->value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1")).AsString(),
              QStringLiteral("A"));
}

TEST_F(EnviarPagamentoScreen, AFailedSendShowsItsErrorAndTheScreenStaysUsable)
{
    // The account's folder of the files cannot be made: a file stands where its parent would be.
    QFile blocking(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    const QString missing = dir.filePath(QStringLiteral("arquivo/nao-existe")) + QLatin1Char('/');
    Execute(QStringLiteral("UPDATE TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '%1'").arg(missing));
    TF_Enviar_Pagamento_Banco* screen = Open(QStringLiteral("brasil"));
    screen->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        QTest::mouseClick(screen->b_enviar, Qt::LeftButton);
        const QStringList errors = TakeHandlerErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Não foi possível criar a pasta %1").arg(missing))) << errors[0].toStdString();
        EXPECT_EQ(screen->DS_Pagamento->rowCount(), 1);  // read again, the batch still approved
    }
    EXPECT_EQ(runs, 0);
    Screenshot(*screen, QStringLiteral("envio-apos-falha"));
    // The other controls answer: the state list, then Fechar.
    screen->edtSituacao->setCurrentIndex(1);
    EXPECT_EQ(screen->DS_Pagamento->rowCount(), 0);
    EXPECT_FALSE(screen->b_enviar->isEnabled());
    screen->edtSituacao->setCurrentIndex(0);
    EXPECT_EQ(screen->DS_Pagamento->rowCount(), 1);
    QTest::mouseClick(screen->b_fechar, Qt::LeftButton);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(session->value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1")).AsString(),
              QStringLiteral("A"));
}

// The first payment file of a fresh installation: the account's folder does not exist yet;
// the screen makes it, the file is written there and the batch is marked sent.
TEST_F(EnviarPagamentoScreen, TheFirstFileMakesTheAccountsFolder)
{
    const QString folder = dir.filePath(QStringLiteral("torka/remessa")) + QLatin1Char('/');
    Execute(QStringLiteral("UPDATE TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '%1'").arg(folder));
    TF_Enviar_Pagamento_Banco* screen = Open(QStringLiteral("brasil"));
    screen->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    dialogs.ExpectMessage(std::nullopt);  // "Arquivo ... gerado !"
    QTest::mouseClick(screen->b_enviar, Qt::LeftButton);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(runs, 1);
    const QStringList written = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1) << written.join(u' ').toStdString();
    EXPECT_GT(QFileInfo(QDir(folder).filePath(written[0])).size(), 0);
    EXPECT_EQ(session->value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1")).AsString(),
              QStringLiteral("E"));
}

TEST_F(EnviarPagamentoScreen, EscapeClosesTheScreen)
{
    TF_Enviar_Pagamento_Banco* screen = Open(QStringLiteral("itau"));
    screen->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    QTest::keyClick(screen->grdPagamento, Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(EnviarPagamentoScreen, AnotherNameForAnExistingFileIsTakenFromASaveDialog)
{
    TF_Enviar_Pagamento_Banco_Senha senha;
    const QString proposed = dir.filePath(QStringLiteral("PG181200.REM"));
    // A new name, typed bare, with no extension: a file of the proposed folder with its extension.
    dialogs.ExpectSaveFile(QStringLiteral("OUTRO"));
    EXPECT_EQ(senha.ChooseFile(proposed), std::optional<QString>(dir.filePath(QStringLiteral("OUTRO.REM"))));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const ui::DialogCall& call = dialogs.Calls().front();
    EXPECT_EQ(call.kind, ui::DialogKind::SaveFile);
    EXPECT_FALSE(call.overwritePrompt);  // the run itself never overwrites and warns again
    EXPECT_EQ(call.initialDir, dir.path());
    EXPECT_EQ(call.value, QStringLiteral("PG181200.REM"));
    // A full path is taken as it stands; Cancelar ends the choice.
    dialogs.ExpectSaveFile(dir.filePath(QStringLiteral("sub/novo.txt")));
    EXPECT_EQ(senha.ChooseFile(proposed), std::optional<QString>(dir.filePath(QStringLiteral("sub/novo.txt"))));
    dialogs.ExpectSaveFile(QString());
    EXPECT_EQ(senha.ChooseFile(proposed), std::nullopt);
    // Without a user (the job), nothing is asked.
    senha.Interactive = false;
    EXPECT_EQ(senha.ChooseFile(proposed), std::nullopt);
    EXPECT_EQ(dialogs.Calls().size(), 3u);
}

} // namespace
