// Page 0 of the return assistant on the on-disk database, each run in a process of its own:
// two workstations recording the same return at once (one records it, the other is
// refused, nothing doubled), and a process killed between the return's items (a second
// process finds nothing of the return, and it is then recorded whole).
#include "DevolucaoFixture.h"

#include "finance/receivables/returns/AssistenteDevolucao.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

const char* const kArquivoFilho = "TORKA_DEVOLUCAO_FILHO";
const char* const kModoFilho = "TORKA_DEVOLUCAO_MODO";

void avisa(const char* texto)
{
    std::fprintf(stderr, "%s\n", texto);
    std::fflush(stderr);
}

QString probe(const QString& arquivo, const QString& sql) { return LidoPorOutroProcesso(arquivo, sql); }

// What the database holds of returns: the returns by order, then their items.
QString retrato(const QString& arquivo)
{
    return probe(arquivo, QStringLiteral("SELECT (SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO) || ' ' || "
                                         "(SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM) || ' ' || "
                                         "(SELECT NVL(SUM(QUANTIDADE_DEVOLVIDA), 0) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM) FROM DUAL"));
}

class DevolucaoFilho : public ui::testing::ScreenTest {};

// The child: the return of order 900 recorded on page 0. Modes: "espera:<file>" holds its
// transaction after the return until the file exists; "para" stops after the first item
// until killed; otherwise it runs through. It ends printing "RESULTADO <id>|<last message>".
TEST_F(DevolucaoFilho, GravaADevolucao)
{
    const QByteArray arquivo = qgetenv(kArquivoFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho dos testes de concorrência";
    const QString modo = QString::fromUtf8(qgetenv(kModoFilho));
    db::Database database(QStringLiteral("Data_Base"));
    database.Params().Assign(QStringList{"PATH=" + QString::fromUtf8(arquivo), "SERVER NAME=" + QString::fromUtf8(arquivo),
                                         QStringLiteral("USER NAME=JOAO"), QStringLiteral("PASSWORD=Segredo1")});
    database.Open();
    DevolucaoMercadoria dev = DevolucaoDoPedido900();
    TelasSemEfeito telas;
    AssistenteDevolucao a(dev, telas);
    a.Mostra();
    a.MotivoSaida(101);
    a.AvancarMotivo();
    a.passoDeTeste = [&modo](const char* passo) {
        const QByteArray p(passo);
        if (modo.startsWith(QLatin1String("espera:")) && p == "devolucao") {
            avisa("DEVOLUCAO ESPERANDO");
            while (!QFile::exists(modo.mid(7)))
                QThread::msleep(20);
        } else if (modo == QLatin1String("para") && p == "item") {
            avisa("DEVOLUCAO PARADA");
            for (;;)
                QThread::msleep(50);
        }
    };
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(std::nullopt);
    avisa("DEVOLUCAO TENTANDO");
    a.AtualizaPedidoDevolvido();
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    std::fprintf(stderr, "RESULTADO %lld|%s\n", static_cast<long long>(dev.idDevolucaoPedido),
                 dialogs.Calls()[1].text.toUtf8().constData());
    std::fflush(stderr);
}

class DevolucaoConcorrenteTest : public DevolucaoTest {
public:
    ~DevolucaoConcorrenteTest() override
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
        env.insert(QString::fromLatin1(kArquivoFilho), arquivo);
        env.insert(QString::fromLatin1(kModoFilho), modo);
        env.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("DevolucaoFilho.*"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        filho->setProcessEnvironment(env);
        filho->setProcessChannelMode(QProcess::MergedChannels);
        filho->start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
        filhos.push_back(std::move(filho));
        saidas.emplace_back();
        return *filhos.back();
    }
    // Reads the child's output until it shows the text; false when it ends or times out first.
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
    // The first line of the child's "RESULTADO" after it ended.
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

TEST_F(DevolucaoConcorrenteTest, DuasEstacoesAoMesmoTempoGravamADevolucaoUmaVez)
{
    ASSERT_EQ(retrato(arquivo), QStringLiteral("0 0 0"));
    const QString sinal = pasta.filePath(QStringLiteral("pode-gravar"));
    // The first holds its transaction with the return written; the second tries meanwhile
    // and waits for the lock.
    inicia(QStringLiteral("espera:") + sinal);
    ASSERT_TRUE(aguarda(0, "DEVOLUCAO ESPERANDO")) << saidas[0].toStdString();
    inicia(QString());
    ASSERT_TRUE(aguarda(1, "DEVOLUCAO TENTANDO")) << saidas[1].toStdString();
    QThread::msleep(300);
    EXPECT_EQ(retrato(arquivo), QStringLiteral("0 0 0"));  // nothing of the first is seen yet
    QFile(sinal).open(QIODevice::WriteOnly);
    const QString primeiro = resultado(0);
    const QString segundo = resultado(1);
    EXPECT_EQ(primeiro, QStringLiteral("1|Processamento Concluído!"));
    EXPECT_TRUE(segundo.startsWith(QStringLiteral("0|O pedido devolvido não foi atualizado e nada da devolução foi gravado:")))
        << segundo.toStdString();
    EXPECT_TRUE(QString::fromUtf8(saidas[1]).contains(QStringLiteral("O pedido 900 já tem a devolução 1 registrada.")))
        << saidas[1].toStdString();
    EXPECT_EQ(retrato(arquivo), QStringLiteral("1 2 12,5"));
    EXPECT_EQ(probe(arquivo, QStringLiteral("SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE_DEVOLVIDA FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM "
                                            "WHERE ID_DEVOLUCAO_PEDIDO = 1 ORDER BY 1")),
              QStringLiteral("50:2\n51:10,5"));
}

TEST_F(DevolucaoConcorrenteTest, UmProcessoMortoNoMeioNaoDeixaMeiaDevolucao)
{
    ASSERT_EQ(retrato(arquivo), QStringLiteral("0 0 0"));
    QProcess& filho = inicia(QStringLiteral("para"));
    ASSERT_TRUE(aguarda(0, "DEVOLUCAO PARADA")) << saidas[0].toStdString();
    filho.kill();  // SIGKILL inside the transaction: neither committed nor rolled back by the child
    filho.waitForFinished();
    EXPECT_EQ(retrato(arquivo), QStringLiteral("0 0 0"));
    // This process, reconnected, records the same return whole.
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    TelasSemEfeito telas;
    AssistenteDevolucao a(dev, telas);
    a.Mostra();
    a.MotivoSaida(101);
    a.AvancarMotivo();
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    a.AtualizaPedidoDevolvido();
    EXPECT_TRUE(a.atualiza_item);
    EXPECT_EQ(retrato(arquivo), QStringLiteral("1 2 12,5"));
}

} // namespace
} // namespace torka::receivables::returns::testing
