// The readers' look-ups on the embedded database, with a few payment items in
// the tables of TORKA_FIN.
#include "SampleFiles.h"

#include "finance/return_files/ReturnLookups.h"
#include "finance/return_files/ReturnReaders.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "finance/return_files/ReturnJob.h"
#include "finance/return_files/ReturnDataset.h"
#include "platform/db/MemoryDataset.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::returns;
using namespace torka::returns::testing;

namespace {

QString schemaDir()
{
    // The schema files of the source tree (a compiler cache may make __FILE__ relative).
    return torka::test::sourcePath(QStringLiteral("db/schema"));
}

class ReturnDbLookups : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = torka::test::seedModel().openInMemory();
        db::runScript(*session, QString::fromUtf8(
            "insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (1, 101, 901, null);"
            "insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (2, 102, 902, 'O');"
            "insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (3, 103, 903, 'N');"
            "insert into torka_fin.item_pagamento_transferencia (id_item_pagamento_transf, retorno) values (5, null);"
            "insert into torka_fin.item_pagamento_transferencia (id_item_pagamento_transf, retorno) values (6, 'O');"
            "insert into torka_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, codigo_rastreamento) values (903, 'RASTREIO-1');"
            "insert into torka_fin.ocorrencia_retorno values (1, '00', 'Crédito ou débito efetivado');"
            "insert into torka_fin.ocorrencia_retorno values (1, 'AG', 'Agência ou conta inválida');"));
    }
    std::shared_ptr<db::EngineSession> session;
};

} // namespace

TEST_F(ReturnDbLookups, ItemsNotYetReturnedAreFound)
{
    DbItemLookup lookup(session);
    ASSERT_TRUE(lookup.paymentItem(1));
    EXPECT_EQ(lookup.paymentItem(1)->sequencialTituloPagar, 101);
    EXPECT_EQ(lookup.paymentItem(1)->idTituloPagarModalidade, 901);
    EXPECT_FALSE(lookup.paymentItem(2));  // already returned
    EXPECT_TRUE(lookup.paymentItem(3));
    EXPECT_FALSE(lookup.paymentItem(4));
    EXPECT_TRUE(lookup.transferItem(5));
    EXPECT_FALSE(lookup.transferItem(6));
    EXPECT_EQ(lookup.modalityByTrackingCode(QStringLiteral("RASTREIO-1")), 903);
    EXPECT_FALSE(lookup.modalityByTrackingCode(QStringLiteral("OUTRO")));
    EXPECT_EQ(lookup.paymentItemOfModality(903), 3);
    const auto texts = lookup.occurrences(1, {QStringLiteral("AG"), QStringLiteral("ZZ")});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].description, QStringLiteral("Agência ou conta inválida"));
}

TEST_F(ReturnDbLookups, TheBanksOccurrenceTableIsReadOncePerRun)
{
    DbItemLookup lookup(session);
    lookup.startReading();
    EXPECT_EQ(lookup.occurrenceKnown(1, QStringLiteral("AG")), std::optional<bool>(true));
    EXPECT_EQ(lookup.occurrenceKnown(1, QStringLiteral("ZZ")), std::optional<bool>(false));
    EXPECT_EQ(lookup.occurrenceKnown(341, QStringLiteral("AG")), std::nullopt);  // no table: not checked
    // A code added meanwhile counts from the next run on.
    session->execute(QStringLiteral("insert into torka_fin.ocorrencia_retorno values (1, 'ZZ', 'Outra')"));
    EXPECT_EQ(lookup.occurrenceKnown(1, QStringLiteral("ZZ")), std::optional<bool>(false));
    lookup.stopReading();
    lookup.startReading();
    EXPECT_EQ(lookup.occurrenceKnown(1, QStringLiteral("ZZ")), std::optional<bool>(true));
    lookup.stopReading();
}

TEST_F(ReturnDbLookups, GenericReaderOnTheDatabase)
{
    const Cnab240 f{1};
    auto segA = [&f](const char* number) {
        return f.detail('A').num(21, 3, 1).num(24, 5, 1).num(30, 12, 1).alpha(44, 30, "X").alpha(74, 20, number)
            .at(94, "01012025").num(120, 15, 1).at(155, "02012025").num(163, 15, 1).alpha(231, 10, "00");
    };
    const ReturnFile file = fileOf({f.header(), f.batch(1), segA("D1"), segA("D2"), segA("T5"), segA("T6"),
                                    f.batchTrailer(), f.fileTrailer()});
    DbItemLookup lookup(session);
    const ReturnResult r = readRetornoCNAB240(file, lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].numeroTitulo, "101");
    EXPECT_EQ(r.rows[1].tipo, "T");
    EXPECT_EQ(r.rows[1].id, 3);

    // A look-up that fails is a notice naming the line, not a silent gap.
    session->execute(QStringLiteral("drop table torka_fin.item_pagamento_transferencia"));
    const ReturnResult broken = readRetornoCNAB240(file, lookup, 0);
    EXPECT_EQ(broken.rows.size(), 1u);
    // Line 4 (item D2, not in the system) is told as well.
    ASSERT_EQ(broken.warnings.size(), 3u);
    EXPECT_EQ(broken.warnings[0].line, 4);
    EXPECT_EQ(broken.warnings[1].line, 5);
}

// While a file is read the look-ups share a read of their own, given up every few
// hundred look-ups and at the end: another connection's write goes through meanwhile
// (it would otherwise wait for the whole run), and a session's own transaction is
// left alone.
TEST(ReturnDbLookupsOnDisk, AReadingRunLetsOtherConnectionsWriteAndLeavesNoTransaction)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("torka.db"));
    const auto session = db::createDatabase(path, schemaDir());
    session->execute(QStringLiteral("insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                                    "sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (1, 101, 901, null)"));
    const auto other = db::EngineSession::open(path, {});
    DbItemLookup lookup(session);
    {
        const ReadingScope reading(lookup);
        for (int i = 0; i < 1024; ++i)
            ASSERT_TRUE(lookup.paymentItem(1));
        other->execute(QStringLiteral("update torka_fin.item_pagamento_eletronico set retorno = 'O' "
                                      "where sequencial_item_pagamento = 1"));
        EXPECT_FALSE(lookup.paymentItem(1)) << "a later read sees the other connection's change";
    }
    EXPECT_FALSE(session->inTransaction());

    session->startTransaction();
    session->execute(QStringLiteral("insert into torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, "
                                    "sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) values (7, 107, 907, null)"));
    {
        const ReadingScope reading(lookup);
        for (int i = 0; i < 600; ++i)
            ASSERT_TRUE(lookup.paymentItem(7));
    }
    EXPECT_TRUE(session->inTransaction()) << "the session's own transaction is neither ended nor committed";
    session->rollback();
    EXPECT_FALSE(lookup.paymentItem(7));
}

TEST(ReturnDataset, RowsBecomeRecordsOfTheInMemoryList)
{
    db::MemoryDataset Q_Retorno;
    declareReturnFields(Q_Retorno);
    ReturnRow row;
    row.id = 3;
    row.situacao = QStringLiteral("OK");
    row.banco = 341;
    row.valorPagamento = Currency::fromCents(12345);
    row.dataPagamento = QDate(2024, 3, 15);
    row.ir[0] = QStringLiteral("00");
    fillReturnDataset(Q_Retorno, {row, row});
    EXPECT_EQ(Q_Retorno.RecordCount(), 2);
    EXPECT_EQ(Q_Retorno.FieldValues(QStringLiteral("ID")).AsInt64(), 3);
    EXPECT_EQ(Q_Retorno.FieldValues(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("OK"));
    EXPECT_EQ(Q_Retorno.FieldValues(QStringLiteral("VALOR_PAGAMENTO")).AsCurrency(), Currency::fromCents(12345));
    EXPECT_EQ(Q_Retorno.FieldValues(QStringLiteral("DATA_PAGAMENTO")).AsDateTime(), DateTime::fromDate(2024, 3, 15));
    EXPECT_TRUE(Q_Retorno.FieldValues(QStringLiteral("AGENDAMENTO")).isNull());
    fillReturnDataset(Q_Retorno, {});
    EXPECT_TRUE(Q_Retorno.IsEmpty());
}
