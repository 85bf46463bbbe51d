// The label transfer from two workstations at once, each a process of its own on the same
// two files: the second waits for the first and finds the boxes gone (none moved twice), and
// a process killed half-way through its move leaves both databases as they were.
#include "EtiquetasFixture.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <filesystem>

namespace torka::integrations::testing {
namespace {

const char* const kLocalFilho = "TORKA_ETIQUETAS_LOCAL";
const char* const kMasterFilho = "TORKA_ETIQUETAS_MASTER";
const char* const kModoFilho = "TORKA_ETIQUETAS_MODO";

void avisa(const char* texto)
{
    std::fprintf(stderr, "%s\n", texto);
    std::fflush(stderr);
}

// The child: every box of order 100 to order 200 of the master. "espera:<file>" holds its
// transaction after the first box until the file exists; "para" stops there until killed.
// It ends printing "RESULTADO <moved> <already moved>".
TEST(EtiquetasFilho, TransfereAsCaixas)
{
    const QString local = QString::fromUtf8(qgetenv(kLocalFilho));
    if (local.isEmpty())
        GTEST_SKIP() << "só corre como processo filho dos testes de concorrência";
    const QString modo = QString::fromUtf8(qgetenv(kModoFilho));
    db::SetDatabaseLink(QStringLiteral("MASTER"), QString::fromUtf8(qgetenv(kMasterFilho)));
    db::Database database(QStringLiteral("Data_Base"));
    database.Params().Assign(QStringList{"PATH=" + local, "SERVER NAME=" + local, QStringLiteral("USER NAME=JOAO"),
                                         QStringLiteral("PASSWORD=Segredo1")});
    database.Open();
    Transferencia t = EtiquetasTest::Mover(100, BasePedido::Local, 200, BasePedido::Remota,
                                           CaixasDoPedido(100, 0, BasePedido::Local));
    t.depoisDeCadaCaixa = [&modo](int movidas) {
        if (movidas != 1)
            return;
        if (modo.startsWith(QLatin1String("espera:"))) {
            avisa("TRANSFERENCIA ESPERANDO");
            while (!QFile::exists(modo.mid(7)))
                QThread::msleep(20);
        } else if (modo == QLatin1String("para")) {
            avisa("TRANSFERENCIA PARADA");
            for (;;)
                QThread::msleep(50);
        }
    };
    avisa("TRANSFERENCIA TENTANDO");
    const ResultadoTransferencia r = TransferirCaixas(t);
    std::fprintf(stderr, "RESULTADO %d %d\n", r.movidas, r.jaMovidas);
    std::fflush(stderr);
}

class TransferenciaConcorrenteTest : public EtiquetasTest {
public:
    ~TransferenciaConcorrenteTest() override
    {
        for (auto& filho : filhos) {
            filho->kill();
            filho->waitForFinished();
        }
    }
    QProcess& inicia(const QString& modo)
    {
        auto filho = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kLocalFilho), arquivo);
        env.insert(QString::fromLatin1(kMasterFilho), master);
        env.insert(QString::fromLatin1(kModoFilho), modo);
        env.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("EtiquetasFilho.*"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        filho->setProcessEnvironment(env);
        filho->setProcessChannelMode(QProcess::MergedChannels);
        filho->start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
        filhos.push_back(std::move(filho));
        saidas.emplace_back();
        return *filhos.back();
    }
    bool aguarda(size_t filho, const char* texto)
    {
        QProcess& p = *filhos[filho];
        while (!saidas[filho].contains(texto)) {
            if (!p.waitForReadyRead(60000))
                return saidas[filho].contains(texto);
            saidas[filho] += p.readAll();
        }
        return true;
    }
    QString resultado(size_t filho)
    {
        QProcess& p = *filhos[filho];
        p.waitForFinished(60000);
        saidas[filho] += p.readAll();
        const QString texto = QString::fromUtf8(saidas[filho]);
        const qsizetype i = texto.indexOf(QLatin1String("RESULTADO "));
        return i < 0 ? texto : texto.mid(i + 10).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

    std::vector<std::unique_ptr<QProcess>> filhos;
    std::vector<QByteArray> saidas;
};

const QString kDepois = QStringLiteral("CX5:102:1020 | CX1:200:2000;CX2:200:2000;CX3:200:2001;CX4:200:2002;CX50:200:2000");

TEST_F(TransferenciaConcorrenteTest, DuasEstacoesAoMesmoTempoMovemCadaCaixaUmaVez)
{
    database.reset();
    const QString antes = Retrato();
    const QString sinal = pasta.filePath(QStringLiteral("pode-gravar"));
    inicia(QStringLiteral("espera:") + sinal);
    ASSERT_TRUE(aguarda(0, "TRANSFERENCIA ESPERANDO")) << saidas[0].toStdString();
    inicia(QString());
    ASSERT_TRUE(aguarda(1, "TRANSFERENCIA TENTANDO")) << saidas[1].toStdString();
    EXPECT_EQ(Retrato(), antes);  // nothing of the first is seen before it commits
    QFile(sinal).open(QIODevice::WriteOnly);
    EXPECT_EQ(resultado(0), QStringLiteral("4 0"));
    EXPECT_EQ(resultado(1), QStringLiteral("0 4"));
    EXPECT_EQ(Retrato(), kDepois);
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT COUNT(*) FROM torka_ven.controle_etiqueta")), QStringLiteral("4"));
}

TEST_F(TransferenciaConcorrenteTest, UmProcessoMortoNoMeioNaoDeixaCaixaPerdidaNemDobrada)
{
    database.reset();
    const QString antes = Retrato();
    QProcess& filho = inicia(QStringLiteral("para"));
    ASSERT_TRUE(aguarda(0, "TRANSFERENCIA PARADA")) << saidas[0].toStdString();
    filho.kill();  // SIGKILL with one box written to both files
    filho.waitForFinished();
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(Controle(), QString());
    // This process, connected again, makes the same move whole.
    Conecta(QStringLiteral("JOAO"));
    EXPECT_EQ(TransferirCaixas(Mover(100, BasePedido::Local, 200, BasePedido::Remota, CaixasDoPedido(100, 0, BasePedido::Local)))
                  .movidas,
              4);
    EXPECT_EQ(Retrato(), kDepois);
}

} // namespace
} // namespace torka::integrations::testing
