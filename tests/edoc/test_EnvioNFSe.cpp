// The NFS-e batch, its reply (the RPS the server already holds, the handle resolved after the
// verification key), a batch stopped before its post, the two-try resolve and the discard against the server stand-in
// (data/manager/regras_nfse.json).
#include "EdocFixture.h"
#include "EnvioNFeTeste.h"
#include "ServidorManagerTeste.h"

#include "edoc/server/nfse/EnvioNFSe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QUrl>

namespace torka::edoc {
namespace {

using testing::AbreSelecao;
using testing::EdocTest;
using testing::ServidorManagerTeste;
using testing::Tx2DeTeste;

const QString kRegrasNFSe = QStringLiteral("regras_nfse.json");

int PedidosNFSe(const test::ServidorHttpTeste& servidor, const char* fim)
{
    int n = 0;
    for (const auto& r : servidor.requests())
        n += r.path.endsWith(QLatin1String(fim)) ? 1 : 0;
    return n;
}

class EnvioNFSeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (7003, 7004)"));
    }
    std::unique_ptr<EnvioNFSe> Envio(ClienteManager& cliente)
    {
        auto e = std::make_unique<EnvioNFSe>(
            cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const QString& t) { avisos << t; });
        e->cidade = QStringLiteral("Presidente Prudente");
        e->cnpj = cliente.cnpj();
        e->gerarNFSe = [](double nota, QStringList& lote) {
            lote << QStringLiteral("INCLUIRRPS");
            QStringList bloco;
            Tx2DeTeste(nota, bloco);
            lote << bloco.at(1) << QStringLiteral("SALVARRPS");
        };
        e->informarChaveNFSe = [this](const QString& numero) { chaves << numero; };
        return e;
    }
    QString Situacao(int nota)
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || NUMERO_PROTOCOLO FROM TORKA_NFE.NOTA_FISCAL WHERE "
                                                  "ID_NOTA_FISCAL = %1").arg(nota));
    }

    QStringList log, avisos, chaves;
};

TEST_F(EnvioNFSeTest, LoteComRpsJaExistenteEHandleResolvido)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasNFSe);
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7004"));
    envio->enviarNFSe(q);
    QStringList lote;
    for (const auto& r : servidor.requests())
        if (r.path.endsWith(QLatin1String("/nfse/envia"))) {
            QByteArray corpo = r.body;
            corpo.replace('+', ' ');
            lote = testing::LinhasTX2(QUrl::fromPercentEncoding(corpo.mid(corpo.indexOf('=') + 1)));
        }
    EXPECT_EQ(lote.mid(0, 3), QStringList({"formato=tx2", "padrao=TecnoNFSe", "nomecidade=Presidente Prudente"}));
    EXPECT_EQ(lote.count(QStringLiteral("INCLUIRRPS")), 2);
    // The RPS the server already held: consulted by number 123 and series 1, its note written.
    EXPECT_EQ(Situacao(7004), QStringLiteral("APROT123"));
    // The handle's note is the first of the batch: the key dialog names it, not the batch's last.
    EXPECT_EQ(chaves, QStringList{QStringLiteral("3")});
    EXPECT_EQ(Situacao(7003), QStringLiteral("APROT900"));
    EXPECT_EQ(PedidosNFSe(servidor, "/nfse/resolve"), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("NFS-e: 3 : Autorizado o uso da NFS-e"))) << log.join('\n').toStdString();

    // Sent again from the list as it was read: the claims refuse both notes, nothing is posted.
    envio->enviarNFSe(q);
    EXPECT_EQ(PedidosNFSe(servidor, "/nfse/envia"), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("[v] NFSe 3 não está mais em digitação e fica fora do lote.")));

    // The itemised layout's municipality: no standard line.
    envio->leiauteMunicipal = true;
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7003"));
    AbreSelecao(q, QStringLiteral("7003"));
    envio->transmitirLoteNFSe(q);
    QByteArray ultimo;
    for (const auto& r : servidor.requests())
        if (r.path.endsWith(QLatin1String("/nfse/envia")))
            ultimo = r.body;
    EXPECT_FALSE(QUrl::fromPercentEncoding(ultimo).contains(QLatin1String("padrao=")));
}

TEST_F(EnvioNFSeTest, LoteInterrompidoAntesDoEnvioDevolveAsNotasReservadas)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasNFSe);
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    // The second note's RPS cannot be written: the first, already claimed, goes back to typing.
    envio->gerarNFSe = [](double nota, QStringList& lote) {
        if (nota == 7004)
            throw Exception(QStringLiteral("Atenção! Nota de serviço 4 não encontrada para montar o RPS!"));
        lote << QStringLiteral("INCLUIRRPS") << QStringLiteral("SALVARRPS");
    };
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7004"));
    envio->enviarNFSe(q);
    EXPECT_EQ(PedidosNFSe(servidor, "/nfse/envia"), 0);
    EXPECT_EQ(Situacao(7003), QStringLiteral("D"));
    EXPECT_EQ(Situacao(7004), QStringLiteral("D"));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] Atenção! Nota de serviço 4 não encontrada para montar o RPS!")))
        << log.join('\n').toStdString();
}

TEST_F(EnvioNFSeTest, ResolveEmDuasTentativasEDescarteDoPendente)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasNFSe);
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    AbreSelecao(q, QStringLiteral("7005,7006,7007"));
    envio->resolverNFSe(q);
    // 7005: not found by its id, found by number and series.
    EXPECT_EQ(Situacao(7005), QStringLiteral("APROT5")) << log.join('\n').toStdString() << avisos.join('\n').toStdString();
    // 7006: pending on the server: discarded there, typing here.
    EXPECT_EQ(Situacao(7006).left(1), QStringLiteral("D"));
    EXPECT_EQ(PedidosNFSe(servidor, "/nfse/descarta"), 1);
    // 7007: unknown both ways: typing, to be sent again.
    EXPECT_EQ(Situacao(7007).left(1), QStringLiteral("D"));
    EXPECT_TRUE(log.contains(QStringLiteral("  NFSe não localizada, envie-a novamente...")));
    EXPECT_EQ(PedidosNFSe(servidor, "/nfse/resolve"), 0) << "the resolve only consults";

    // A note the server has no handle for cannot be discarded.
    try {
        envio->descartarNFSe(7005);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! "
                                              "CNPJ 12345678000195Código Integração: 7005"));
    }
}

} // namespace
} // namespace torka::edoc
