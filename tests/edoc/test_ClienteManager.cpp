// The e-document server client: the settings' messages and what a failed configuration
// leaves, the scheme, the clear-text rule and the characters that would split the cookie;
// golden requests against the stand-in server; fetched files; the reply readers.
#include "EdocFixture.h"
#include "ServidorManagerTeste.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/ClienteManager.h"
#include "purchasing/invoices/ConsultaEventosServidor.h"
#include "edoc/server/RespostasManager.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/EventosNFe.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace torka::edoc {
namespace {

using testing::EdocTest;
using testing::ServidorManagerTeste;

const QString kCookie = testing::kCookieManager;
const QString kChave = QStringLiteral("35261012345678000195550010000012341123456780");

class ClienteTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    ParametrosManager Parametros() { return LeParametrosManager(1); }
    // The client configured for the stand-in server.
    ClienteManager Configurado(const ServidorManagerTeste& servidor)
    {
        DefinePorta(servidor.port());
        ClienteManager c;
        EXPECT_EQ(c.configurar(Parametros()), std::nullopt);
        return c;
    }
};

TEST_F(ClienteTest, EachMissingSettingGivesItsMessageInOrder)
{
    const std::pair<Variant ParametrosManager::*, const char*> casos[] = {
        {&ParametrosManager::host, "Atenção! Host não configurado!"},
        {&ParametrosManager::porta, "Atenção! Porta não configurada!"},
        {&ParametrosManager::grupo, "Atenção! Grupo não configurado!"},
        {&ParametrosManager::usuario, "Atenção! Usuario não configurado!"},
        {&ParametrosManager::senha, "Atenção! Senha não configurada!"},
        {&ParametrosManager::delimitador, "Atenção! Delimitador não configurado!"},
    };
    ParametrosManager todos = Parametros();
    ASSERT_TRUE(todos.encontrado);
    // Missing from the last to the first: each time the first missing one is reported.
    for (int i = 5; i >= 0; --i) {
        todos.*casos[i].first = Variant();
        ClienteManager c;
        EXPECT_EQ(c.configurar(todos), QString::fromUtf8(casos[i].second));
        EXPECT_FALSE(c.configurado());
    }
    ClienteManager c;
    EXPECT_EQ(c.configurar(LeParametrosManager(2)), QStringLiteral("Atenção! Host não configurado!"));
    EXPECT_EQ(c.configurar(LeParametrosManager(3)), QStringLiteral("Atenção! Host não configurado!")) << "no row";
}

TEST_F(ClienteTest, AFailedConfigurationSendsNothingToThePreviousServer)
{
    ServidorManagerTeste servidor(kCookie);
    ClienteManager c = Configurado(servidor);
    EXPECT_EQ(c.ServerURL(), servidor.base());
    EXPECT_EQ(c.delimitador(), QLatin1String("|"));
    ParametrosManager outra = Parametros();
    outra.delimitador = Variant();
    EXPECT_EQ(c.configurar(outra), QStringLiteral("Atenção! Delimitador não configurado!"));
    EXPECT_TRUE(c.ServerURL().isEmpty());
    EXPECT_TRUE(c.delimitador().isEmpty());
    try {
        c.Get(MontaCaminho("status", QStringLiteral("nfe")));
        ADD_FAILURE() << "no request without configuration";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Delimitador não configurado!"));
    }
    EXPECT_TRUE(servidor.requests().isEmpty());
}

TEST_F(ClienteTest, SchemeClearTextRuleAndCharactersThatWouldSplitTheCookie)
{
    const ParametrosManager base = Parametros();
    const struct {
        const char* caso;
        std::function<void(ParametrosManager&)> muda;
        const char* comeco;  // of the message; empty: configured
    } casos[] = {
        {"http to the permitted host", [](ParametrosManager&) {}, ""},
        {"http to another host", [](ParametrosManager& p) { p.hostHttpPermitido = Variant(QStringLiteral("outro")); },
         "Atenção! O servidor e-Doc 127.0.0.1 está configurado sem TLS"},
        {"http, nothing permitted", [](ParametrosManager& p) { p.hostHttpPermitido = Variant(); },
         "Atenção! O servidor e-Doc 127.0.0.1 está configurado sem TLS"},
        {"https needs no permission",
         [](ParametrosManager& p) {
             p.protocolo = Variant(QStringLiteral("HTTPS"));
             p.hostHttpPermitido = Variant();
         },
         ""},
        {"another scheme", [](ParametrosManager& p) { p.protocolo = Variant(QStringLiteral("ftp")); },
         "Atenção! Protocolo do servidor e-Doc não suportado"},
        {"a host with a path", [](ParametrosManager& p) { p.host = Variant(QStringLiteral("servidor/x?")); },
         "Atenção! Host do servidor e-Doc inválido"},
        {"a port that is no number", [](ParametrosManager& p) { p.porta = Variant(QStringLiteral("80a")); },
         "Atenção! Porta do servidor e-Doc inválida"},
        {"group with &", [](ParametrosManager& p) { p.grupo = Variant(QStringLiteral("g&senha=x")); },
         "Atenção! Grupo do eDoc contém caractere não permitido"},
        {"user with ;", [](ParametrosManager& p) { p.usuario = Variant(QStringLiteral("u;x")); },
         "Atenção! Usuario do eDoc contém caractere não permitido"},
        {"user with a line break", [](ParametrosManager& p) { p.usuario = Variant(QStringLiteral("u\r\nX-A: 1")); },
         "Atenção! Usuario do eDoc contém caractere não permitido"},
        {"password with &",
         [](ParametrosManager& p) { p.senha = Variant(system::SelaSegredo(QStringLiteral("a&b"), QStringLiteral("EDOC_SENHA"))); },
         "Atenção! Senha do eDoc contém caractere não permitido"},
        {"password in the clear", [](ParametrosManager& p) { p.senha = Variant(QStringLiteral("s3cr3t")); },
         "Atenção! O segredo \"EDOC_SENHA\" não está selado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ParametrosManager p = base;
        c.muda(p);
        ClienteManager cliente;
        const auto falha = cliente.configurar(p);
        if (*c.comeco == 0) {
            EXPECT_EQ(falha, std::nullopt);
        } else {
            ASSERT_TRUE(falha.has_value());
            EXPECT_TRUE(falha->startsWith(QString::fromUtf8(c.comeco))) << falha->toStdString();
            EXPECT_FALSE(cliente.configurado());
        }
    }
    ClienteManager cnpj;
    EXPECT_TRUE(cnpj.configurar(base, Variant(QStringLiteral("1;2"))).has_value()) << "a CNPJ passed in is checked too";
}

TEST_F(ClienteTest, GoldenRequestsCarryTheCookieAndEncodeEveryValue)
{
    ServidorManagerTeste servidor(kCookie);
    ClienteManager c = Configurado(servidor);
    const QString linha = c.Get(MontaCaminho("consultaChave", QStringLiteral("nfe"), {{"chave", "3526&#/../x"}}));
    EXPECT_EQ(CamposDaLinha(LinhasDaResposta(linha).value(0), c.delimitador()).value(2), QLatin1String("100"));
    c.Post(MontaCaminho("envia", QStringLiteral("nfe")), {{"arquivo", "NumLote=41\r\nFormato=tx2\r\nxNome=A & B Ltda"}});

    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 2);
    const auto& get = pedidos[0];
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, QLatin1String("/ManagerAPIWeb/nfe/consulta"));
    EXPECT_EQ(get.rawQuery, QLatin1String("limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
                                          "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=3526%26%23%2F..%2Fx"));
    EXPECT_EQ(get.header("Cookie"), kCookie.toUtf8());
    EXPECT_EQ(get.header("Accept"), "*/*");
    EXPECT_EQ(get.header("Content-Language"), "pt-br");
    EXPECT_EQ(get.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    const auto& post = pedidos[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, QLatin1String("/ManagerAPIWeb/nfe/envia"));
    EXPECT_EQ(post.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post.body, "arquivo=NumLote%3D41%0D%0AFormato%3Dtx2%0D%0AxNome%3DA+%26+B+Ltda");
    EXPECT_EQ(post.header("Cookie"), kCookie.toUtf8());
}

TEST_F(ClienteTest, RepliesOfTheStandInServer)
{
    ServidorManagerTeste servidor(kCookie);
    ClienteManager c = Configurado(servidor);
    const QString nenhum = c.Get(MontaCaminho("consultaChave", QStringLiteral("nfe"), {{"chave", QString(44, u'0')}}));
    EXPECT_EQ(LinhasDaResposta(nenhum), QStringList{QStringLiteral("NENHUM")});
    const QString erro = c.Get(MontaCaminho("consultaChave", QStringLiteral("nfe"), {{"chave", QString(44, u'1')}}));
    EXPECT_TRUE(validaExceptionSemRetornarExcecao(erro));
    try {
        validaException(erro, c.delimitador());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("EspdManNFeHandleNotFoundException Nota não encontrada para a chave informada\r\n"));
    }
    EXPECT_EQ(c.numeracaoAutomatica(QStringLiteral("NFE")), QLatin1String("1"));
    const int antes = servidor.requests().size();
    EXPECT_TRUE(c.numeracaoAutomatica(QStringLiteral("NFSE")).isEmpty());
    EXPECT_EQ(servidor.requests().size(), antes) << "another kind asks nothing";

    // Another password: the server refuses the cookie.
    SelaSenha(QStringLiteral("errada"));
    ClienteManager outro;
    ASSERT_EQ(outro.configurar(Parametros()), std::nullopt);
    EXPECT_THROW(outro.Get(MontaCaminho("status", QStringLiteral("nfe"))), Exception);
}

TEST_F(ClienteTest, FilesComeOnlyFromTheServerItselfAndArePrivate)
{
    ServidorManagerTeste servidor(kCookie);
    ClienteManager c = Configurado(servidor);
    const QString url = c.Get(MontaCaminho("imprime", QStringLiteral("nfe"), {{"chave", kChave}}));
    EXPECT_TRUE(url.startsWith(servidor.base()));
    const QString arquivo = c.BaixaArquivo(url, QStringLiteral("NFe") + kChave, QStringLiteral(".pdf"));
    EXPECT_EQ(arquivo, ClienteManager::GetNomeDiretorioTemp() + kChave + QStringLiteral(".pdf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const int pedidos = servidor.requests().size();
    const QString outras[] = {
        QStringLiteral("http://127.0.0.2:%1/x.pdf").arg(servidor.port()),
        QStringLiteral("http://127.0.0.1:%1/x.pdf").arg(servidor.port() == 65535 ? 1 : servidor.port() + 1),
        QStringLiteral("https://127.0.0.1:%1/x.pdf").arg(servidor.port()),
        QStringLiteral("file:///etc/passwd"),
    };
    for (const QString& outra : outras)
        EXPECT_THROW(c.BaixaArquivo(outra, kChave, QStringLiteral(".pdf")), Exception) << outra.toStdString();
    EXPECT_THROW(c.BaixaArquivo(url, QStringLiteral("../.."), QStringLiteral(".pdf")), Exception) << "no digits";
    EXPECT_EQ(servidor.requests().size(), pedidos);
}

TEST_F(ClienteTest, TlsPeersAreVerified)
{
    ServidorManagerTeste servidor(kCookie, true);
    DefinePorta(servidor.port());
    ParametrosManager p = Parametros();
    p.protocolo = Variant(QStringLiteral("https"));
    ClienteManager c;
    ASSERT_EQ(c.configurar(p), std::nullopt);
    EXPECT_THROW(c.Get(MontaCaminho("status", QStringLiteral("nfe"))), net::HttpError);
}

TEST_F(ClienteTest, CnpjGivenGoesIntoTheCookie)
{
    ServidorManagerTeste servidor(QString(kCookie).replace(QLatin1String("12345678000195"), QLatin1String("99888777000166")));
    DefinePorta(servidor.port());
    ClienteManager c;
    ASSERT_EQ(c.configurar(Parametros(), Variant(QStringLiteral("99888777000166"))), std::nullopt);
    EXPECT_NO_THROW(c.Get(MontaCaminho("status", QStringLiteral("nfe"))));
}

TEST(ConsultaEventos, ThePurchaseInvoiceEventsQueryReachesTheServerWithItsCookie)
{
    ServidorManagerTeste servidor(kCookie);
    InstalaConsultaEventosServidor();
    auto consulta = purchasing::CriaConsultaServidorEdoc();
    ASSERT_NE(consulta, nullptr);
    const QString resposta = consulta->Get(servidor.url(QStringLiteral("/ManagerAPIWeb/nfe/status")), kCookie);
    EXPECT_TRUE(resposta.startsWith(QLatin1String("AMBIENTE=")));
    EXPECT_THROW(consulta->Get(servidor.url(QStringLiteral("/ManagerAPIWeb/nfe/status")), QStringLiteral("x=1")), Exception)
        << "another cookie is refused by the server";
    ASSERT_EQ(servidor.requests().size(), 2);
    EXPECT_EQ(servidor.requests()[0].header("Cookie"), kCookie.toUtf8());
    RemoveConsultaEventosServidor();
    EXPECT_EQ(purchasing::CriaConsultaServidorEdoc(), nullptr);
}

TEST(RespostasManager, StatusReplyInBothFormsWithAndWithoutScan)
{
    const QString comScan = QString::fromUtf8(testing::LeDadoManager(QStringLiteral("status.txt")));
    const StatusTela tela = validarStatus(comScan);
    EXPECT_EQ(tela.ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(tela.modo, QLatin1String("Normal"));
    EXPECT_EQ(tela.itemModo, 0);
    EXPECT_EQ(tela.scan, QStringLiteral("Serviço Paralisado"));
    EXPECT_EQ(tela.sefaz, QStringLiteral("Serviço em Operação"));
    const TStatusNFCe registro = ValidarStatusNFeParametros(comScan);
    EXPECT_EQ(registro.Ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(registro.Modo, 0);
    EXPECT_EQ(registro.SitScan, QStringLiteral("aralisado")) << "thirteen characters after \"SCAN=\"";
    EXPECT_EQ(registro.SitSefaz, QStringLiteral("m Operação"));

    const StatusTela semScan = validarStatus(QString::fromUtf8(testing::LeDadoManager(QStringLiteral("status_sem_scan.txt"))));
    EXPECT_EQ(semScan.ambiente, QStringLiteral("Produção"));
    EXPECT_TRUE(semScan.modo.isEmpty());
    EXPECT_EQ(semScan.itemModo, -1) << "the selection stays";
    EXPECT_FALSE(ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=x MODOATUAL=EPEC NORMAL=")).Modo.has_value());

    const std::pair<const char*, int> modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"SVCAN", 2},
                                                 {"SVCRS", 2},  {"EPEC", 3}, {"DPEC", -1}};
    for (const auto& [modo, item] : modos)
        EXPECT_EQ(validarStatus(QStringLiteral("AMBIENTE=H|MODOATUAL=%1|SCAN=").arg(QLatin1String(modo))).itemModo, item) << modo;
    const std::pair<const char*, int> codigos[] = {{"DPEC", 2}, {"SCAN", 3}, {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}};
    for (const auto& [modo, codigo] : codigos)
        EXPECT_EQ(ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=H|MODOATUAL=%1|SCAN=").arg(QLatin1String(modo))).Modo,
                  codigo)
            << modo;
}

TEST(RespostasManager, LineFieldsCertificateConfigurationAndFailurePanel)
{
    EXPECT_EQ(CamposDaLinha(QStringLiteral("a|b||c"), QStringLiteral("|")), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(CamposDaLinha(QStringLiteral("a##b"), QStringLiteral("##")), (QStringList{"a", "b"}));
    EXPECT_EQ(CamposDaLinha(QStringLiteral("so"), QStringLiteral("|")), QStringList{"so"});
    EXPECT_FALSE(validaExceptionSemRetornarExcecao(QStringLiteral("Lote recebido")));
    EXPECT_NO_THROW(validaException(QStringLiteral("Lote recebido"), QStringLiteral("|")));
    EXPECT_TRUE(validaExceptionSemRetornarExcecao(QStringLiteral("x|spdexception|y")));

    EXPECT_EQ(CertificadoVencido(QStringLiteral("Erro: O certificado vencido em 01/10/2026 10:00:00 para o CNPJ informado")),
              QStringLiteral("Atenção! certificado vencido em 01/10/2026 10:00:00 ")) << "43 characters";
    EXPECT_EQ(CertificadoVencido(QStringLiteral("AMBIENTE=Produção")), std::nullopt);
    EXPECT_EQ(ValorDaConfiguracao(QString::fromUtf8(testing::LeDadoManager(QStringLiteral("configuracao.txt"))),
                                  QStringLiteral("ModoOperacao")),
              QLatin1String("normal"));

    const TextoFalhaComunicacao curto = FormataFalhaComunicacao(QString(99, u'x'));
    EXPECT_TRUE(curto.centralizado && curto.negrito);
    EXPECT_EQ(curto.tamanho, 12);
    EXPECT_EQ(curto.texto, QStringLiteral("\n\n") + QString(99, u'x'));
    const TextoFalhaComunicacao longo = FormataFalhaComunicacao(QString(100, u'x'));
    EXPECT_FALSE(longo.centralizado || longo.negrito);
    EXPECT_EQ(longo.tamanho, 8);
    EXPECT_EQ(longo.texto, QString(100, u'x'));
}

} // namespace
} // namespace torka::edoc
