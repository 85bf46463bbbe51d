#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torka;
using namespace torka::db;

namespace {

// A dataset with two rows whose every event is written to a log.
class StatesTest : public ::testing::Test {
public:
    StatesTest()
    {
        data.Name = QStringLiteral("Q_Teste");
        data.AddField(QStringLiteral("CODIGO"), FieldType::Integer);
        data.AddField(QStringLiteral("NOME"), FieldType::String, 20);
        data.Open();
        for (int i = 1; i <= 2; ++i) {
            data.Append();
            data.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(i);
            data.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("n%1").arg(i));
            data.Post();
        }
        data.First();
        hook(data.BeforeOpen, "BeforeOpen");
        hook(data.AfterOpen, "AfterOpen");
        hook(data.BeforeClose, "BeforeClose");
        hook(data.AfterClose, "AfterClose");
        hook(data.BeforeInsert, "BeforeInsert");
        hook(data.AfterInsert, "AfterInsert");
        hook(data.OnNewRecord, "OnNewRecord");
        hook(data.BeforeEdit, "BeforeEdit");
        hook(data.AfterEdit, "AfterEdit");
        hook(data.BeforePost, "BeforePost");
        hook(data.AfterPost, "AfterPost");
        hook(data.BeforeCancel, "BeforeCancel");
        hook(data.AfterCancel, "AfterCancel");
        hook(data.BeforeDelete, "BeforeDelete");
        hook(data.AfterDelete, "AfterDelete");
        hook(data.BeforeScroll, "BeforeScroll");
        hook(data.AfterScroll, "AfterScroll");
    }

    void hook(Dataset::Event& event, const char* name)
    {
        event = [this, name](Dataset&) { log.push_back(name); };
    }

    void setName(const char* name) { data.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf8(name)); }

    MemoryDataset data;
    std::vector<std::string> log;
};

struct EventCase {
    const char* name;
    std::function<void(StatesTest&)> action;
    std::vector<std::string> events;
    DataSetState finalState;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }


class StateEvents : public StatesTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(StateEvents, RunInTheOriginalsOrder)
{
    const EventCase& c = GetParam();
    c.action(*this);
    EXPECT_EQ(log, c.events) << c.name;
    EXPECT_EQ(data.State(), c.finalState) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateEvents,
    ::testing::Values(
        EventCase{"append", [](StatesTest& t) { t.data.Append(); },
                  {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"},
                  DataSetState::Insert},
        EventCase{"edit", [](StatesTest& t) { t.data.Edit(); }, {"BeforeEdit", "AfterEdit"}, DataSetState::Edit},
        EventCase{"edit twice", [](StatesTest& t) { t.data.Edit(); t.data.Edit(); }, {"BeforeEdit", "AfterEdit"},
                  DataSetState::Edit},
        EventCase{"edit post",
                  [](StatesTest& t) { t.data.Edit(); t.setName("x"); t.data.Post(); },
                  {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}, DataSetState::Browse},
        EventCase{"edit cancel", [](StatesTest& t) { t.data.Edit(); t.data.Cancel(); },
                  {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}, DataSetState::Browse},
        EventCase{"delete", [](StatesTest& t) { t.data.Delete(); },
                  {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}, DataSetState::Browse},
        EventCase{"delete while inserting cancels", [](StatesTest& t) { t.data.Insert(); t.log.clear(); t.data.Delete(); },
                  {"BeforeCancel", "AfterCancel"}, DataSetState::Browse},
        EventCase{"next", [](StatesTest& t) { t.data.Next(); }, {"BeforeScroll", "AfterScroll"}, DataSetState::Browse},
        // A modified edit is posted before moving; an unmodified one is cancelled.
        EventCase{"next posts a modified edit",
                  [](StatesTest& t) { t.data.Edit(); t.setName("x"); t.data.Next(); },
                  {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"},
                  DataSetState::Browse},
        EventCase{"next cancels an unmodified edit", [](StatesTest& t) { t.data.Edit(); t.data.Next(); },
                  {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"},
                  DataSetState::Browse},
        EventCase{"insert over a modified edit posts it first",
                  [](StatesTest& t) { t.data.Edit(); t.setName("x"); t.data.Insert(); },
                  {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeInsert", "BeforeScroll", "OnNewRecord",
                   "AfterInsert", "AfterScroll"},
                  DataSetState::Insert},
        EventCase{"close and open", [](StatesTest& t) { t.data.Close(); t.data.Open(); },
                  {"BeforeClose", "AfterClose", "BeforeOpen", "AfterOpen"}, DataSetState::Browse},
        EventCase{"post in browse does nothing", [](StatesTest& t) { t.data.Post(); }, {}, DataSetState::Browse}));

TEST_F(StatesTest, PostAndCancelKeepOrDropTheEdit)
{
    data.Edit();
    setName("mudou");
    EXPECT_TRUE(data.Modified());
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME")).OldValue().AsString(), QStringLiteral("n1"));
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME")).NewValue().AsString(), QStringLiteral("mudou"));
    data.Cancel();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("n1"));
    data.Edit();
    setName("mudou");
    data.Post();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("mudou"));
    EXPECT_FALSE(data.Modified());
}

TEST_F(StatesTest, InsertGoesBeforeTheCurrentRowAndCancelReturnsToIt)
{
    data.Next();  // n2
    data.Insert();
    EXPECT_EQ(data.RecNo(), 0);
    EXPECT_TRUE(data.FieldByName(QStringLiteral("NOME")).IsNull());
    data.Cancel();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("n2"));
    data.Insert();
    setName("novo");
    data.Post();
    EXPECT_EQ(data.RecNo(), 2);
    std::vector<QString> names;
    for (data.First(); !data.Eof(); data.Next())
        names.push_back(data.FieldByName(QStringLiteral("NOME")).AsString());
    EXPECT_EQ(names, (std::vector<QString>{"n1", "novo", "n2"}));
}

TEST_F(StatesTest, ValuesSetInOnNewRecordAreDefaultsNotChanges)
{
    data.OnNewRecord = [](Dataset& d) { d.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("padrão")); };
    data.Append();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("padrão"));
    EXPECT_FALSE(data.Modified());
    // Moving away drops an insert nobody changed.
    data.First();
    EXPECT_EQ(data.RecordCount(), 2);
}

TEST_F(StatesTest, RequiredFieldsAndFailingEventsStopThePost)
{
    data.FieldByName(QStringLiteral("CODIGO")).SetRequired(true);
    data.FieldByName(QStringLiteral("CODIGO")).SetDisplayLabel(QStringLiteral("Código"));
    data.Append();
    setName("sem código");
    try {
        data.Post();
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Campo 'Código' deve ter um valor"));
    }
    EXPECT_EQ(data.State(), DataSetState::Insert);
    data.BeforePost = [](Dataset&) { torka::Abort(); };
    data.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(9);
    EXPECT_THROW(data.Post(), EAbort);
    EXPECT_EQ(data.State(), DataSetState::Insert);
    data.BeforePost = nullptr;
    data.Post();
    EXPECT_EQ(data.RecordCount(), 3);
}

TEST_F(StatesTest, FieldEventsValidateAndChange)
{
    Field& nome = data.FieldByName(QStringLiteral("NOME"));
    std::vector<QString> seen;
    nome.OnValidate = [&](Field& f) {
        seen.push_back(QStringLiteral("validate ") + f.AsString());
        if (f.AsString() == QLatin1String("proibido"))
            throw DatabaseError(QStringLiteral("valor proibido"));
    };
    nome.OnChange = [&](Field& f) { seen.push_back(QStringLiteral("change ") + f.AsString()); };
    data.Edit();
    nome.SetAsString(QStringLiteral("ok"));
    EXPECT_THROW(nome.SetAsString(QStringLiteral("proibido")), DatabaseError);
    EXPECT_EQ(nome.AsString(), QStringLiteral("ok"));
    EXPECT_EQ(seen, (std::vector<QString>{"validate ok", "change ok", "validate proibido"}));
}

TEST_F(StatesTest, FieldsRefuseWritesOutsideEditAndReadOnlyFields)
{
    EXPECT_THROW(data.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("x")), DatabaseError);
    data.FieldByName(QStringLiteral("CODIGO")).SetReadOnly(true);
    data.Edit();
    EXPECT_THROW(data.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(5), DatabaseError);
}

TEST_F(StatesTest, BlobModifiedFlagAndStreamWrite)
{
    MemoryDataset memo;
    Field& texto = memo.AddField(QStringLiteral("TEXTO"), FieldType::Memo);
    memo.Open();
    memo.Append();
    EXPECT_FALSE(texto.Modified());
    {
        auto stream = texto.CreateBlobStream(QIODevice::WriteOnly | QIODevice::Truncate);
        stream->write("linha 1\nlinha 2");
    }
    EXPECT_TRUE(texto.Modified());
    EXPECT_EQ(texto.AsString(), QStringLiteral("linha 1\nlinha 2"));
    memo.Post();
    EXPECT_FALSE(texto.Modified());
    EXPECT_EQ(texto.AsString(), QStringLiteral("linha 1\nlinha 2"));
}

class RecordingLink : public DataLink {
public:
    std::vector<std::string> events;
    void activeChanged() override { events.push_back("active"); }
    void dataSetChanged() override { events.push_back("dataset"); }
    void dataSetScrolled() override { events.push_back("scroll"); }
    void recordChanged(Field* field) override
    {
        events.push_back("field " + (field ? field->FieldName().toStdString() : std::string("-")));
    }
    void editingChanged() override { events.push_back("state"); }
    void updateData() override { events.push_back("update"); }
};

TEST_F(StatesTest, DataSourceTellsItsControlsOfMovesChangesAndStates)
{
    DataSource source(&data);
    RecordingLink link;
    source.addLink(&link);
    int dataChanges = 0;
    source.OnDataChange = [&](DataSource&, Field*) { ++dataChanges; };
    link.events.clear();

    data.Next();
    source.Edit();  // AutoEdit
    EXPECT_EQ(source.State(), DataSetState::Edit);
    setName("x");
    data.Post();
    EXPECT_EQ(link.events, (std::vector<std::string>{"scroll", "state", "field NOME", "update", "state", "dataset"}));
    EXPECT_EQ(dataChanges, 3);

    link.events.clear();
    data.DisableControls();
    data.First();
    data.Next();
    EXPECT_TRUE(link.events.empty());
    data.EnableControls();
    EXPECT_EQ(link.events, (std::vector<std::string>{"dataset"}));
}

} // namespace
