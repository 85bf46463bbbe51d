// The kit-mode CT-e send from two processes of this program on the same on-disk database: two
// sends at once send each CT-e once, and a send killed after its claim leaves the CT-e "P",
// sent by nobody, for Resolve. The authority's stand-in of each child writes the keys it was
// sent to one file.
#include "CTeKitTeste.h"

#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace torka::edoc {
namespace {

using testing::CTeKitTest;

class EnvioCTeKitProcessosTest : public CTeKitTest {
protected:
    QString enviadosArquivo() const { return dir.filePath(QStringLiteral("enviados.txt")); }
    std::unique_ptr<QProcess> Filho(const QString& pausa = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_CTE_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_CTE_ENVIADOS"), enviadosArquivo());
        env.insert(QStringLiteral("TORKA_TESTE_CTE_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=EnvioCTeKitFilho.EnviaOsCTeDoAmbiente")});
        return p;
    }
    QStringList Enviados() const
    {
        QFile f(enviadosArquivo());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList chaves = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        chaves.sort();
        return chaves;
    }
};

TEST_F(EnvioCTeKitProcessosTest, TwoSendsAtOnceSendEachCTeOnce)
{
    auto a = Filho(), b = Filho();
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(Enviados(), (QStringList{testing::kChave701, testing::kChave702, testing::kChave704}));
    for (int id : {71, 72, 74})
        EXPECT_EQ(Situacao(id), QStringLiteral("A")) << id;
}

TEST_F(EnvioCTeKitProcessosTest, ASendKilledAfterItsClaimLeavesTheCTeForResolve)
{
    auto p = Filho(QStringLiteral("cte-reservado"));
    QByteArray saida;
    while (!saida.contains("PAUSA cte-reservado")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << saida.toStdString();
        saida += p->readAll();
    }
    p->kill();
    p->waitForFinished();
    EXPECT_TRUE(Enviados().isEmpty());
    EXPECT_EQ(Situacao(71), QStringLiteral("P"));
    // A send afterwards leaves the claimed CT-e alone and sends the others.
    auto depois = Filho();
    ASSERT_TRUE(depois->waitForFinished(120000));
    EXPECT_EQ(Enviados(), (QStringList{testing::kChave702, testing::kChave704}));
    EXPECT_EQ(Situacao(71), QStringLiteral("P"));
}

// A child: sends CT-e 71, 72 and 74 of the database named by the environment in the grid order
// 701, 702, 704; its authority appends each key it is sent to the named file.
TEST(EnvioCTeKitFilho, EnviaOsCTeDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_CTE_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the CT-e send tests";
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    const QByteArray enviados = qEnvironmentVariable("TORKA_TESTE_CTE_ENVIADOS").toLocal8Bit();
    kit::ComponenteCTe c;
    c.GerarXMLporTX2 = [](const QString& tx2) { return tx2; };
    c.AssinarCT = [](QString& xml) { return xml; };
    c.EnviarCTSincrono = [&](const QString& xml) {
        const QString chave = QRegularExpression(QStringLiteral("ID_3=CTe(\\d{44})"), QRegularExpression::CaseInsensitiveOption)
                                  .match(xml)
                                  .captured(1);
        const QByteArray linha = chave.toLatin1() + '\n';
        const int fd = ::open(enviados.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, linha.constData(), static_cast<size_t>(linha.size())), linha.size());
        ::close(fd);
        return testing::RespostaCTe(chave, QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e"),
                                    QStringLiteral("1352600000") + chave.mid(29, 5));
    };
    c.ConsultarCT = [](const QString&) { return QString(); };
    c.DiretorioXmlTomadorServico = [] { return QString(); };
    kit::EnvioCTeKit envio(c, [](const QString& texto, const QColor&) { std::fprintf(stderr, "%s\n", qPrintable(texto)); });
    envio.csrt = {};
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_CTE_PAUSA");
    envio.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    db::Query sel;
    sel.SQL().SetText(QStringLiteral("SELECT ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO FROM TORKA_FIS.CTE WHERE ID_CTE IN (71, 72, 74)"));
    sel.Open();
    envio.enviarLoteCTe(sel, {QStringLiteral("701"), QStringLiteral("702"), QStringLiteral("704")});
}

} // namespace
} // namespace torka::edoc
