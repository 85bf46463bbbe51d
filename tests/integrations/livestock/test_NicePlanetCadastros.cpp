// The NicePlanet registrations and look-ups: an empty document or id, a rancher the
// service does not know, an insert the service already knows, and a file sent only when
// the user chose it in the file dialog.
#include "NicePlanetFixture.h"

#include <QFile>

namespace torka::integrations::testing {
namespace {

TEST_F(NicePlanetTest, RegistrosSemDocumentoOuSemIdNaoEnviamNada)
{
    Servico({Autenticado()});
    tNicePlanetAPI api(*database);
    QString retorno;
    TPecuarista p = api.inserirPecuarista(QStringLiteral("15"), QString(), retorno);
    EXPECT_EQ(p.status, QStringLiteral("JSON de Envio está vazio."));
    EXPECT_EQ(retorno, QStringLiteral(R"({"Erro":"JSON de Envio está vazio."})"));
    EXPECT_EQ(servidor->requests().size(), 0);
    p = api.inserirPecuarista(QString(), QStringLiteral(R"({"nome":"JOSE"})"), retorno);
    EXPECT_EQ(p.idPecuarista, QString());
    EXPECT_EQ(p.status, QString());
    ASSERT_EQ(servidor->requests().size(), 1);  // the authentication only
    EXPECT_TRUE(Log().endsWith(QStringLiteral("601|PEC |Pecuarista - |Executada|Operação realizada com sucesso!")))
        << Log().toStdString();
}

TEST_F(NicePlanetTest, UmInsertJaConhecidoTomaOIdDosDadosEUmPecuaristaDesconhecidoNaoTemId)
{
    Servico({Autenticado(),
             test::Resposta(QStringLiteral("POST"), QStringLiteral("/pecuarista/novo"), 200,
                            R"({"error":true,"message":"já cadastrado","dados":[{"id":"8801","status":"ativo"}]})"),
             test::Resposta(QStringLiteral("POST"), QStringLiteral("/pecuarista"), 200, "False")});
    tNicePlanetAPI api(*database);
    QString retorno;
    const TPecuarista p = api.inserirPecuarista(QStringLiteral("15"), QStringLiteral(R"({"cpf":"123"})"), retorno);
    EXPECT_EQ(p.idPecuarista, QStringLiteral("8801"));
    EXPECT_EQ(p.status, QStringLiteral("ativo"));
    EXPECT_TRUE(Log().endsWith(QStringLiteral("606|PEC 15|Pecuarista - 15|Executada|Operação realizada com sucesso!")));
    const TPecuarista desconhecido = api.listarPecuarista(QStringLiteral("123.456.789-09"), QStringLiteral("4"));
    EXPECT_EQ(desconhecido.idPecuarista, QString());
    EXPECT_EQ(desconhecido.status, QString());
    EXPECT_TRUE(Log().endsWith(QStringLiteral("605|OC 4|Ordem Compra Gado - 4|Falha na Execução|Pecuarista não localizado!")));
    EXPECT_EQ(api.listarPecuarista(QString(), QStringLiteral("4")).status, QStringLiteral("CPF não Informado"));
}

TEST_F(NicePlanetTest, UmArquivoLocalSoEEnviadoQuandoOUsuarioOEscolheu)
{
    Servico({Autenticado(), test::Resposta(QStringLiteral("POST"), QStringLiteral("/propriedade/arquivos"), 200,
                                           R"({"error":false,"dados":{"insert_id":"31","url":"https:\\/\\/f.np\\/31"}})")});
    const QString caminho = pasta.filePath(QStringLiteral("car.pdf"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 conteudo do car");
    f.close();
    const QString documento = QStringLiteral(R"({"propriedade":"9901","tipo":"3","file":"%1"})").arg(caminho);

    tNicePlanetAPI api(*database);
    QString retorno;
    TArquivo a = api.inserirArquivoPropriedade(QStringLiteral("70"), documento, retorno);
    EXPECT_EQ(a.idArquivo, QStringLiteral("31"));
    EXPECT_EQ(a.url, QStringLiteral("https://f.np/31"));
    auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_TRUE(pedidos[1].body.contains("name=\"propriedade\""));
    EXPECT_FALSE(pedidos[1].body.contains("conteudo do car"));  // not chosen by the user

    dialogs.ExpectOpenFile(caminho);
    EXPECT_EQ(api.EscolheArquivoParaEnvio(QStringLiteral("Arquivos pdf (*.pdf)|*.pdf")), caminho);
    api.inserirArquivoPropriedade(QStringLiteral("70"), documento, retorno);
    pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 4);
    EXPECT_TRUE(pedidos[3].body.contains("conteudo do car"));
    EXPECT_TRUE(pedidos[3].body.contains("filename=\"car.pdf\""));
    EXPECT_TRUE(pedidos[3].header("Content-Type").startsWith("multipart/form-data"));
}

} // namespace
} // namespace torka::integrations::testing
