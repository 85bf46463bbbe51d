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
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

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
    // (Its company guards keep the table from being dropped: it is renamed away.)
    session->exec("ALTER TABLE torka_fin__item_pagamento_transferencia RENAME TO teste_sem_transferencias");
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

namespace {

// What a look-up answers: the item, none, or the message it raises.
struct LookupAnswer {
    std::optional<PaymentItem> item;
    QString error;
};

LookupAnswer answerOf(ItemLookup& lookup, std::int64_t key)
{
    try {
        return {lookup.paymentItem(key), {}};
    } catch (const Exception& e) {
        return {std::nullopt, e.Message()};
    } catch (const std::exception& e) {
        return {std::nullopt, QString::fromUtf8(e.what())};
    }
}

} // namespace

// While a file is read the payment items are read a range of keys at a time: whatever
// the order of the file's keys, each look-up answers what it answers alone, outside a read
// (gaps, items already returned or returned otherwise, RETORNO stored as other texts than
// "O" or as the byte O, a null title, a title and modality stored as fractions, texts or
// bytes, keys stored as a fraction, beyond the whole numbers, as a text or bytes, keys at
// the ends of the range of numbers).
TEST(ReturnDbLookupsOnDisk, ItemsReadByRangesAnswerAsEachLookUpAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("torka.db"));
    const auto session = db::createDatabase(path, schemaDir());
    session->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, "
                  "sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) "
                  "SELECT i, CASE WHEN i = 1234 THEN NULL ELSE i * 10 END, i * 100, "
                  "CASE WHEN i % 7 = 0 THEN 'O' WHEN i % 11 = 0 THEN 'N' WHEN i % 13 = 0 THEN 'o' "
                  "WHEN i % 17 = 0 THEN X'4F' WHEN i % 19 = 0 THEN ' ' WHEN i % 23 = 0 THEN 'Ó' END "
                  "FROM n WHERE i % 5 <> 0");
    session->exec("INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, "
                  "sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) VALUES "
                  "(999999999999999, 1, 2, NULL), (0, 3, 4, NULL), (-8, 5, 6, NULL), (1500, 2.5, 1500.75, NULL), "
                  "(1600, 'x12', 7, NULL), (1605, 8, X'01', NULL), (1610, '12,5', 9, 'O'), (1615, 1e300, 9, NULL), "
                  "(4999, 1, 1, NULL), (5000.5, 2, 2, NULL), (5001, 3, 3, NULL), ('abc', 4, 4, NULL), (X'00', 5, 5, NULL), "
                  "(1e19, 6, 6, NULL)");
    session->exec("WITH RECURSIVE n(i) AS (SELECT 6001 UNION ALL SELECT i + 1 FROM n WHERE i < 7000) "
                  "INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, "
                  "sequencial_titulo_pagar, id_titulo_pagar_modalidade) SELECT i, i, i FROM n");
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    std::vector<std::vector<std::int64_t>> orders(9);
    for (std::int64_t k = 1; k <= 3100; ++k)
        orders[0].push_back(k);                   // every key in order, past the last item
    for (std::int64_t k = 3; k <= 3000; k += 37)
        orders[1].push_back(k);                   // sparse
    for (std::int64_t k = 2999; k >= 1; k -= 3)
        orders[2].push_back(k);                   // falling
    std::uint32_t random = 12345;
    for (int i = 0; i < 2000; ++i) {
        random = random * 1103515245u + 12345u;
        orders[3].push_back(std::int64_t(random % 3200));  // any order, with repeats
    }
    for (std::int64_t k = 1; k <= 600; ++k)
        orders[4].push_back(k % 3 == 0 ? 1000 + k : k);  // two runs of keys in turns
    orders[5] = {-9, -8, 0, 1, 1234, 1235, 999999999999998, 999999999999999, 1000000000000000,
                 top - 1, top, top, 1, top - 3, std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t k = 4990; k <= 5010; ++k)
        orders[6].push_back(k);                   // across the key stored as a fraction
    for (std::int64_t k = 5001; k <= 5010; ++k)
        orders[7].push_back(k);                   // from just beyond it
    for (std::int64_t k = 6001; k <= 7000; ++k)
        orders[8].push_back(k);                   // every key of a range without gaps
    DbItemLookup alone(session), byRanges(session);
    for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(o);
        const ReadingScope reading(byRanges);
        for (std::int64_t key : orders[o]) {
            const LookupAnswer expected = answerOf(alone, key);
            const LookupAnswer got = answerOf(byRanges, key);
            ASSERT_EQ(got.item.has_value(), expected.item.has_value()) << key;
            EXPECT_EQ(got.error, expected.error) << key;
            if (got.item) {
                EXPECT_EQ(got.item->sequencialTituloPagar, expected.item->sequencialTituloPagar) << key;
                EXPECT_EQ(got.item->idTituloPagarModalidade, expected.item->idTituloPagarModalidade) << key;
            }
        }
    }
    // The texts and bytes among the titles and modalities raise as they do alone.
    EXPECT_FALSE(answerOf(alone, 1600).error.isEmpty());
    EXPECT_FALSE(answerOf(alone, 1605).error.isEmpty());
    EXPECT_FALSE(session->inTransaction());

    // An item another connection returns, or adds, ahead of the keys read so far, between
    // two of the run's reads (the first ends after as many look-ups as a read holds), is
    // seen as it is then.
    const auto other = db::EngineSession::open(path, {});
    const ReadingScope reading(byRanges);
    ASSERT_FALSE(byRanges.paymentItem(5));
    for (int i = 1; i < 512; ++i)
        ASSERT_TRUE(byRanges.paymentItem(2));
    other->exec("UPDATE torka_fin__item_pagamento_eletronico SET retorno = 'O' WHERE sequencial_item_pagamento = 2");
    other->exec("INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, "
                "sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) VALUES (5, 50, 500, NULL)");
    EXPECT_FALSE(byRanges.paymentItem(2));
    ASSERT_TRUE(byRanges.paymentItem(5));
    EXPECT_EQ(byRanges.paymentItem(5)->sequencialTituloPagar, 50);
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
