// The dataset features the screens build on: filters, master-detail queries,
// lookup fields, edit masks and formats with OnGetText/OnSetText, the refresh of
// the current row from the database, local edits that are never written, the
// update statements swapped while the screen runs, and the scratch dataset of
// an empty update object.
#include "platform/db/TestDatabase.h"

#include "platform/db/DataSource.h"
#include "platform/db/EditMask.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

class DatasetFeatures : public ::testing::Test {
public:
    DatasetFeatures() : db(QStringLiteral("Recursos"), false)
    {
        db.exec(QStringLiteral(
            "CREATE TABLE BANCO (CODIGO NUMBER(3) NOT NULL PRIMARY KEY, NOME VARCHAR2(30));"
            "INSERT INTO BANCO VALUES (1, 'BANCO DO BRASIL');"
            "INSERT INTO BANCO VALUES (237, 'BRADESCO');"
            "INSERT INTO BANCO VALUES (341, 'ITAU');"
            "CREATE TABLE CONTA (ID NUMBER(5) NOT NULL PRIMARY KEY, BANCO NUMBER(3), IMPRIME NUMBER(1), "
            "NOME VARCHAR2(30), EMISSAO DATE, CEP VARCHAR2(8));"
            "INSERT INTO CONTA VALUES (10, 1, 1, 'SILVA', DATE '2026-02-01', '01310100');"
            "INSERT INTO CONTA VALUES (11, 237, 0, 'SOUZA', DATE '2026-03-01', NULL);"
            "INSERT INTO CONTA VALUES (12, 237, 1, 'SILVEIRA', DATE '2026-04-01', '20040002');"
            "INSERT INTO CONTA VALUES (13, 341, 1, 'COSTA', NULL, NULL)"));
    }

    QStringList ids(Dataset& q, const char* field = "ID")
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QString::fromLatin1(field)).AsString();
        return out;
    }

    // The accounts, in the order of their keys.
    static void contas(Query& q)
    {
        q.Name = QStringLiteral("Q_Conta");
        q.SQL().SetText(QStringLiteral("SELECT * FROM CONTA ORDER BY ID"));
    }

    test::TestDatabase db;
};

TEST_F(DatasetFeatures, FilterTextShowsOnlyTheRowsThatPass)
{
    Query q(QStringLiteral("Recursos"));
    q.SQL().SetText(QStringLiteral("SELECT * FROM CONTA ORDER BY ID"));
    q.Open();
    const struct {
        const char* filter;
        unsigned options;
        const char* rows;
    } cases[] = {
        {"(imprime = 1) and (banco = 237)", 0, "12"},
        {"IMPRIME = 1", 0, "10,12,13"},
        {"NOME = 'SIL*'", 0, "10,12"},
        {"NOME = 'sil*'", foCaseInsensitive, "10,12"},
        {"NOME = 'SIL*'", foNoPartialCompare, ""},
        {"[EMISSAO] >= '01/03/2026'", 0, "11,12"},
        {"EMISSAO IS NULL or CEP IS NULL", 0, "11,13"},
        {"NOT (BANCO = 237) AND CEP IS NOT NULL", 0, "10"},
        {"BANCO <> 237", 0, "10,13"},
        {"ID > BANCO", 0, "10"},
    };
    for (const auto& c : cases) {
        q.SetFilterOptions(c.options);
        q.SetFilter(QString::fromUtf8(c.filter));
        q.SetFiltered(true);
        EXPECT_EQ(ids(q).join(u','), QString::fromLatin1(c.rows)) << c.filter;
        EXPECT_EQ(q.RecordCount(), ids(q).size()) << c.filter;
        q.SetFiltered(false);
    }
    EXPECT_EQ(ids(q).join(u','), "10,11,12,13");
    // A filter naming a field the dataset lacks is refused and the last one stays.
    q.SetFilter(QStringLiteral("BANCO = 1"));
    q.SetFiltered(true);
    EXPECT_THROW(q.SetFilter(QStringLiteral("AGENCIA = 1")), DatabaseError);
    EXPECT_EQ(ids(q).join(u','), "10");
    EXPECT_THROW(q.SetFilter(QStringLiteral("BANCO = ")), DatabaseError);
}

TEST_F(DatasetFeatures, OnFilterRecordHidesRowsAndTheFilterHoldsAcrossOpen)
{
    Query q(QStringLiteral("Recursos"));
    contas(q);
    q.OnFilterRecord = [](Dataset& d, bool& accept) {
        EXPECT_EQ(d.State(), DataSetState::Filter);
        accept = d.FieldByName(QStringLiteral("NOME")).AsString().contains(u'O');
    };
    q.SetFiltered(true);
    q.Open();
    EXPECT_EQ(ids(q).join(u','), "11,13");
    EXPECT_TRUE(q.Locate(QStringLiteral("ID"), Variant(13)));
    EXPECT_FALSE(q.Locate(QStringLiteral("ID"), Variant(10)));  // hidden rows are not found
    q.SetFilter(QStringLiteral("BANCO = 341"));  // both apply
    EXPECT_EQ(ids(q).join(u','), "13");
}

TEST_F(DatasetFeatures, CachedChangesOfHiddenRowsAreAppliedAndCancelledWithTheRest)
{
    UpdateSQL update;
    update.ModifySQL().SetText(QStringLiteral("UPDATE CONTA SET IMPRIME = :IMPRIME WHERE ID = :OLD_ID"));
    Query q(QStringLiteral("Recursos"));
    contas(q);
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&update);
    q.Open();
    q.SetFilter(QStringLiteral("IMPRIME = 1"));
    q.SetFiltered(true);
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), Variant(12)));
    q.Edit();
    q.FieldByName(QStringLiteral("IMPRIME")).SetAsInteger(0);
    q.Post();
    EXPECT_EQ(ids(q).join(u','), "10,12,13");  // not checked again until the filter changes
    q.Refilter();
    EXPECT_EQ(ids(q).join(u','), "10,13");
    EXPECT_TRUE(q.UpdatesPending());
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(db.value(QStringLiteral("SELECT IMPRIME FROM CONTA WHERE ID = 12")).AsInteger(), 0);
    q.SetFiltered(false);
    EXPECT_EQ(ids(q).join(u','), "10,11,12,13");  // in their first order
}

TEST_F(DatasetFeatures, ADetailQueryFollowsItsMastersCurrentRow)
{
    Query bancos(QStringLiteral("Recursos"));
    bancos.SQL().SetText(QStringLiteral("SELECT * FROM BANCO ORDER BY CODIGO"));
    DataSource dsBancos(&bancos);
    Query detalhe(QStringLiteral("Recursos"));
    detalhe.SQL().SetText(QStringLiteral("SELECT * FROM CONTA WHERE BANCO = :CODIGO AND IMPRIME >= :MINIMO ORDER BY ID"));
    detalhe.ParamByName(QStringLiteral("MINIMO")).SetAsInteger(0);  // the caller's own stays
    detalhe.SetMasterSource(&dsBancos);
    bancos.Open();
    detalhe.Open();
    EXPECT_EQ(ids(detalhe).join(u','), "10");
    bancos.Next();
    EXPECT_EQ(ids(detalhe).join(u','), "11,12");
    EXPECT_TRUE(bancos.Locate(QStringLiteral("CODIGO"), Variant(341)));
    EXPECT_EQ(ids(detalhe).join(u','), "13");
    EXPECT_EQ(detalhe.ParamByName(QStringLiteral("MINIMO")).AsInteger(), 0);
    // A new master row without its key shows no detail; the master closing closes it.
    bancos.SetLocalEdits(true);
    bancos.Append();
    bancos.Post();
    EXPECT_TRUE(detalhe.IsEmpty());
    bancos.Close();
    EXPECT_FALSE(detalhe.Active());
}

TEST_F(DatasetFeatures, ALookupFieldShowsTheOtherDatasetsColumnByKey)
{
    Query bancos(QStringLiteral("Recursos"));
    bancos.SQL().SetText(QStringLiteral("SELECT * FROM BANCO"));
    bancos.Open();
    Query q(QStringLiteral("Recursos"));
    contas(q);
    Field& nome = q.AddField(QStringLiteral("NOME_BANCO"), FieldType::String, 30, FieldKind::Lookup);
    nome.KeyFields = QStringLiteral("BANCO");
    nome.LookupDataSet = &bancos;
    nome.LookupKeyFields = QStringLiteral("CODIGO");
    nome.LookupResultField = QStringLiteral("NOME");
    q.SetLocalEdits(true);
    q.Open();
    EXPECT_EQ(ids(q, "NOME_BANCO").join(u','), "BANCO DO BRASIL,BRADESCO,BRADESCO,ITAU");
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("BANCO")).SetAsInteger(341);
    EXPECT_EQ(nome.AsString(), "ITAU");  // read again as the key changes
    nome.SetAsString(QStringLiteral("BRADESCO"));  // choosing by the shown column sets the key
    EXPECT_EQ(q.FieldByName(QStringLiteral("BANCO")).AsInteger(), 237);
    EXPECT_THROW(nome.SetAsString(QStringLiteral("CAIXA")), DatabaseError);
    q.FieldByName(QStringLiteral("BANCO")).Clear();
    EXPECT_TRUE(nome.IsNull());
    q.Cancel();
    EXPECT_EQ(nome.AsString(), "BANCO DO BRASIL");
}

TEST(EditMaskText, MasksFormatAndReadTypedText)
{
    const struct {
        const char* mask;
        const char* typed;
        const char* value;  // nullptr: refused
    } cases[] = {
        {"!99/99/0000;1;_", "01/02/2026", "01/02/2026"},
        {"!99/99/0000;0;", "01/02/2026", "01022026"},
        {"!99/99/0000;0;", "01022026", "01022026"},
        {"!99/99/0000;1;_", "01/02/____", nullptr},
        {"!99/99/0000;1;_", "__/__/____", ""},
        {"00000-000;0;_", "01310-100", "01310100"},
        {"00000-000;0;_", "0131A-100", nullptr},
        {">LL;0;_", "sp", "SP"},
        {"99.999.999/9999-99;0;_", "12.345.678/0001-95", "12345678000195"},
    };
    for (const auto& c : cases) {
        const EditMask mask(QString::fromLatin1(c.mask));
        if (!c.value) {
            EXPECT_THROW(mask.value(QString::fromLatin1(c.typed)), DatabaseError) << c.mask << " " << c.typed;
            continue;
        }
        EXPECT_EQ(mask.value(QString::fromLatin1(c.typed)), QString::fromLatin1(c.value)) << c.mask << " " << c.typed;
    }
    EXPECT_EQ(EditMask(QStringLiteral("00000-000;0;_")).format(QStringLiteral("01310100")), "01310-100");
    EXPECT_EQ(EditMask(QStringLiteral("00000-000;0;_")).format(QString()), "_____-___");
}

TEST_F(DatasetFeatures, FieldTextsGoThroughTheMaskTheFormatsAndTheHandlers)
{
    MemoryDataset m;
    m.AddField(QStringLiteral("CEP"), FieldType::String, 8).SetEditMask(QStringLiteral("00000-000;0;_"));
    Field& data = m.AddField(QStringLiteral("DATA"), FieldType::Date);
    data.SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    Field& valor = m.AddField(QStringLiteral("VALOR"), FieldType::Float);
    valor.SetDisplayFormat(QStringLiteral("#,##0.00"));
    valor.SetEditFormat(QStringLiteral("0.00"));
    Field& situacao = m.AddField(QStringLiteral("SITUACAO"), FieldType::String, 1);
    situacao.OnGetText = [](Field& f, QString& text, bool display) {
        if (display)
            text = f.AsString() == QLatin1String("A") ? QStringLiteral("Aberto") : QStringLiteral("Baixado");
    };
    situacao.OnSetText = [](Field& f, const QString& text) { f.SetAsString(text.left(1).toUpper()); };
    m.Open();
    m.Append();
    m.FieldByName(QStringLiteral("CEP")).SetText(QStringLiteral("01310-100"));
    data.SetText(QStringLiteral("15/03/2026"));
    valor.SetAsFloat(1234.5);
    situacao.SetText(QStringLiteral("aberto"));
    m.Post();
    EXPECT_EQ(m.FieldByName(QStringLiteral("CEP")).AsString(), "01310100");
    EXPECT_EQ(m.FieldByName(QStringLiteral("CEP")).Text(), "01310-100");
    EXPECT_EQ(data.AsString(), "15/03/2026");
    EXPECT_EQ(valor.DisplayText(), "1.234,50");
    EXPECT_EQ(valor.Text(), "1234,50");
    EXPECT_EQ(situacao.AsString(), "A");
    EXPECT_EQ(situacao.DisplayText(), "Aberto");
    EXPECT_EQ(situacao.Text(), "A");
    m.Edit();
    EXPECT_THROW(m.FieldByName(QStringLiteral("CEP")).SetText(QStringLiteral("0131")), DatabaseError);
    data.SetText(QStringLiteral("__/__/____"));
    EXPECT_TRUE(data.IsNull());
    m.Cancel();
}

TEST_F(DatasetFeatures, RefreshRecordReadsTheCurrentRowFromTheDatabase)
{
    Query q(QStringLiteral("Recursos"));
    contas(q);
    q.Open();
    q.FieldByName(QStringLiteral("ID")).SetProviderFlags(pfInUpdate | pfInWhere | pfInKey);
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), Variant(12)));
    // Another workstation changes the row.
    db.exec(QStringLiteral("UPDATE CONTA SET NOME = 'SILVEIRA NETO' WHERE ID = 12"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), "SILVEIRA");
    int changes = 0;
    DataSource source(&q);
    source.OnDataChange = [&](DataSource&, Field*) { ++changes; };
    q.RefreshRecord();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), "SILVEIRA NETO");
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_GE(changes, 1);
    // A row that is gone is told.
    db.exec(QStringLiteral("DELETE FROM CONTA WHERE ID = 12"));
    EXPECT_THROW(q.RefreshRecord(), DatabaseError);
    // Without a key field, the row is found by every value it was read with.
    Query semChave(QStringLiteral("Recursos"));
    contas(semChave);
    semChave.Open();
    ASSERT_TRUE(semChave.Locate(QStringLiteral("ID"), Variant(13)));
    db.exec(QStringLiteral("UPDATE CONTA SET EMISSAO = DATE '2026-05-01' WHERE ID = 13"));
    EXPECT_THROW(semChave.RefreshRecord(), DatabaseError);  // no longer the same row
}

TEST_F(DatasetFeatures, LocalEditsStayInTheRowsAndAreNeverWritten)
{
    Query q(QStringLiteral("Recursos"));
    contas(q);
    q.SetLocalEdits(true);
    q.Open();
    ASSERT_TRUE(q.CanModify());
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), Variant(11)));
    q.Edit();
    q.FieldByName(QStringLiteral("IMPRIME")).SetAsInteger(1);
    q.Post();
    q.Append();
    q.FieldByName(QStringLiteral("ID")).SetAsInteger(99);
    q.Post();
    q.First();
    q.Delete();
    EXPECT_EQ(ids(q).join(u','), "11,12,13,99");
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(db.value(QStringLiteral("SELECT IMPRIME FROM CONTA WHERE ID = 11")).AsInteger(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM CONTA")).AsInteger(), 4);
    // A query without local edits, cache or update object stays read-only.
    Query leitura(QStringLiteral("Recursos"));
    contas(leitura);
    leitura.Open();
    EXPECT_THROW(leitura.Edit(), DatabaseError);
}

TEST_F(DatasetFeatures, TheUpdateStatementsCanBeSwappedWhileTheScreenRuns)
{
    UpdateSQL update;
    update.ModifySQL().SetText(QStringLiteral("UPDATE CONTA SET NOME = :NOME WHERE ID = :OLD_ID"));
    Query q(QStringLiteral("Recursos"));
    contas(q);
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&update);
    q.Open();
    auto edit = [&](int id, const char* nome) {
        ASSERT_TRUE(q.Locate(QStringLiteral("ID"), Variant(id)));
        q.Edit();
        q.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromLatin1(nome));
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    };
    edit(10, "PRIMEIRO");
    // The screen keeps the statement, writes through another one and puts it back.
    const QString kept = update.ModifySQL().Text();
    update.ModifySQL().SetText(QStringLiteral("UPDATE CONTA SET NOME = :NOME || '*' WHERE ID = :OLD_ID"));
    edit(11, "SEGUNDO");
    update.ModifySQL().SetText(kept);
    edit(12, "TERCEIRO");
    // Another update object altogether, with changes already pending.
    UpdateSQL outro;
    outro.ModifySQL().SetText(QStringLiteral("UPDATE CONTA SET NOME = LOWER(:NOME) WHERE ID = :OLD_ID"));
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), Variant(13)));
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("QUARTO"));
    q.Post();
    q.SetUpdateObject(&outro);
    q.ApplyUpdates();
    q.CommitUpdates();
    Query read(QStringLiteral("Recursos"));
    read.SQL().SetText(QStringLiteral("SELECT NOME FROM CONTA ORDER BY ID"));
    read.Open();
    EXPECT_EQ(ids(read, "NOME").join(u','), "PRIMEIRO,SEGUNDO*,TERCEIRO,quarto");
}

TEST_F(DatasetFeatures, AnEmptyUpdateObjectMakesAScratchDatasetThatWritesNothing)
{
    UpdateSQL vazio;
    Query q(QStringLiteral("Recursos"));
    contas(q);
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&vazio);
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("RASCUNHO"));
    q.Post();
    q.Last();
    q.Delete();
    EXPECT_TRUE(q.UpdatesPending());
    q.ApplyUpdates();  // every statement empty: applied as written, nothing reaches the table
    q.CommitUpdates();
    EXPECT_EQ(ids(q, "NOME").join(u','), "RASCUNHO,SOUZA,SILVEIRA");
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOME FROM CONTA WHERE ID = 10")).AsString(), "SILVA");
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM CONTA")).AsInteger(), 4);
}

} // namespace
