// The demo database's receivables: every demo file loads on the schema, and the list shows
// the demo titles of both companies by origin and state as the host's user sees them.
#include "finance/receivables/TituloReceberDados.h"
#include "ReceberFixture.h"

#include <QDir>
#include <map>

namespace torka::receivables::testing {
namespace {

class DemoReceber : public ui::testing::ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        arquivo = pasta.filePath(QStringLiteral("demo.db"));
        {
            auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
            const QDir demo(test::sourcePath(QStringLiteral("db/demo")));
            for (const QString& seed : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
                dono->startTransaction();
                db::runScriptFile(*dono, demo.filePath(seed));
                dono->commit();
            }
            // The demo's user with both companies.
            db::oracle::createUser(*dono, "GERENTE", "Demo1234");
            db::oracle::grantCompany(*dono, "GERENTE", 1);
            db::oracle::grantCompany(*dono, "GERENTE", 2);
        }
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, QStringLiteral("USER NAME=GERENTE"),
                                              QStringLiteral("PASSWORD=Demo1234")});
        database->Open();
    }
    void TearDown() override {
        database.reset();
        ScreenTest::TearDown();
    }
    // Origin and state of the demo titles (2001-2999) the list shows for a company.
    std::map<QString, int> Contagem(int empresa, const char* a, const char* l, const char* v) {
        TituloReceberDados dados;
        dados.Abre(empresa, 0, QString::fromUtf8(a), QString::fromUtf8(l), QString::fromUtf8(v));
        std::map<QString, int> r;
        for (db::Query& q = dados.Q_Titulo_Receber; !q.Eof(); q.Next()) {
            const int chave = q.FieldValues(QStringLiteral("CHAVE")).AsInteger();
            if (chave >= 2000 && chave < 3000)
                ++r[q.FieldValues(QStringLiteral("ORIGEM")).AsString()];
        }
        return r;
    }
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
};

TEST_F(DemoReceber, BothCompaniesHaveTitlesOfEveryOriginAndState)
{
    const std::map<QString, int> todos = Contagem(0, "S", "S", "S");
    for (const char* origem : {"D", "P", "F", "T", "A", "O"})
        EXPECT_GT(todos.count(QString::fromUtf8(origem)), 0u) << origem;
    const auto soma = [](const std::map<QString, int>& m) {
        int n = 0;
        for (const auto& [origem, quantos] : m)
            n += quantos;
        return n;
    };
    EXPECT_EQ(soma(todos), 18);
    EXPECT_EQ(soma(Contagem(2, "S", "S", "S")), 6);
    EXPECT_EQ(soma(Contagem(0, "N", "S", "N")), 3);   // settled
    EXPECT_EQ(soma(Contagem(0, "N", "N", "S")), 4);   // open and overdue
    EXPECT_EQ(soma(Contagem(0, "S", "N", "N")), 11);  // open, not yet due
}

TEST_F(DemoReceber, TheDollarTitleAndTheBoletoProblemShow)
{
    TituloReceberDados dados;
    dados.Abre(0, 2012, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("CIFRA")).AsString(), QStringLiteral("US$"));
    EXPECT_NEAR(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("VALOR_CONVERTIDO")).AsFloat(), 42000 * 5.4321, 1e-6);
    dados.Abre(0, 2014, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("QTDE_INCONSISTENCIAS")).AsInteger(), 1);
    EXPECT_EQ(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("GERADO")).AsString(), QStringLiteral("Não"));
}

} // namespace
} // namespace torka::receivables::testing
