// The user's road on the demo database on disk: the movements list of the demo's real
// account, a bank fee entered through the editor with the history's locked defaults, and
// the saved movement read back by another process with its company and classification.
#include "finance/treasury/U_Movimento_Bancario_Detalhe_Novo.h"
#include "finance/treasury/U_Movimento_Bancario_Novo.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace torka::treasury::testing {
namespace {

class MovimentoNoDemo : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        {
            auto dono = db::createDatabase(arquivo, torka::test::sourcePath(QStringLiteral("db/schema")));
            db::runSeedScripts(*dono, torka::test::sourcePath(QStringLiteral("db/demo")));
            db::oracle::createUser(*dono, QStringLiteral("ANA"), QStringLiteral("Segredo1"));
            db::oracle::grantRole(*dono, QStringLiteral("ANA"), QStringLiteral("TORKA_USER"));
            db::oracle::grantCompany(*dono, QStringLiteral("ANA"), 1);
        }
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=ANA", "PASSWORD=Segredo1"});
        database->Open();
        db::Query empresa(QStringLiteral("Data_Base"));
        empresa.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
        empresa.ExecSQL();
    }
    void TearDown() override
    {
        database.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        ScreenTest::TearDown();
    }
    QString OutroProcesso(const QString& consulta)
    {
        QProcess p;
        p.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), arquivo, consulta});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return QStringLiteral("falhou: ") + QString::fromUtf8(p.readAllStandardError());
        QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        linhas.removeFirst();
        return linhas.join(QLatin1Char('\n'));
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
};

TEST_F(MovimentoNoDemo, ABankFeeEnteredThroughTheEditorIsReadBackByAnotherProcess)
{
    auto* lista = ui::NewForm<TF_Movimento_Bancario_Novo>();
    lista->Show();
    lista->AdrockDateTimeEdit1->SetDate(DateTime::fromDate(2026, 12, 15));
    QTest::keyClicks(lista->Edit2, QStringLiteral("40001"));
    lista->Edit2Exit();
    ASSERT_DOUBLE_EQ(lista->Conta(), 40001);
    const double debitosAntes = lista->Saldos().ValorDebito;
    dialogs.ExpectModal(QStringLiteral("F_Movimento_Bancario_Detalhe_Novo"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Movimento_Bancario_Detalhe_Novo&>(form);
        db::Dataset& q = lista->Q_Movimento_Bancario;
        q.FieldByName(QStringLiteral("CODIGO_HISTORICO")).SetValue(40007);
        e.DBEdit4Exit();
        EXPECT_TRUE(e.DBEdit3->isReadOnly());
        q.FieldByName(QStringLiteral("DOCUMENTO")).SetValue(QStringLiteral("TAR-DEZ"));
        q.FieldByName(QStringLiteral("VALOR")).SetValue(89.9);
        e.B_Grava->Click();
    });
    lista->B_Novo->Click();
    EXPECT_DOUBLE_EQ(lista->Saldos().ValorDebito, debitosAntes + 89.9);
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT CODIGO_EMPRESA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                                           "ORIGEM, SITUACAO, TC_VALOR FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE DOCUMENTO = 'TAR-DEZ'")),
              QStringLiteral("1\tDEB\t40101\t40001\tB\tL\t1"));
}

} // namespace
} // namespace torka::treasury::testing
