// The postal-code lookup against the loopback service with recorded replies: what each answer
// leaves in the local tables (read by a second process), the golden requests, and the codes of
// the failures.
#include "CepFixture.h"

#include "platform/net/XmlCanonico.h"
#include "registry/postal/ServicoCep.h"
#include "registry/postal/U_CEP.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QCryptographicHash>

namespace torka::registry::testing {
namespace {

using postal::ServicoCep;

// Joins the whole city table into one string, rows separated by commas and columns by colons. The
// inner ORDER BY fixes the row order, so one comparison catches a missing, extra or changed row.
QString Cidades(const CepTest& t)
{
    return t.Probe(QStringLiteral("SELECT WM_CONCAT(L) FROM (SELECT ID_CIDADE || ':' || CODIGO || ':' || DESCRICAO || ':' || "
                                  "UF || ':' || CODIGO_MUNICIPIO_IBGE L FROM TORKA_FIN.CIDADE ORDER BY ID_CIDADE)"));
}

// The same single-string view of the CEP table, ordered by CEP: 01001-000 comes before the initial
// 01310-100, and so does 13010-000 come after it in the expected texts.
QString Ceps(const CepTest& t)
{
    return t.Probe(QStringLiteral("SELECT WM_CONCAT(L) FROM (SELECT CEP || ':' || LOGRADOURO || ':' || BAIRRO || ':' || "
                                  "CODIGO_CIDADE L FROM TORKA_FIN.CEP ORDER BY CEP)"));
}

// The last colon has nothing after it because the initial city has no CODIGO_MUNICIPIO_IBGE. Its
// key is 7 while its CODIGO is 3550308, so the two columns can't be mistaken for each other here.
const QString kCidadeInicial = QStringLiteral("7:3550308:SAO PAULO:SP:");
const QString kCepInicial = QStringLiteral("01310-100:AVENIDA PAULISTA:BELA VISTA:7");

TEST_F(CepTest, UmCepNovoTrazOEnderecoEGravaCidadeECepComOPedidoGravado)
{
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    ServicoCep servico;
    ASSERT_EQ(servico.Consulta(QStringLiteral("13010-000")), postal::CepEncontrado);

    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"urn:U_PLH-IPLHCep#ConsultaCep\"");
    // Both bodies go through XmlCanonico, so the comparison is of XML content and not of raw
    // bytes. The token parts set by Servidor and the CNPJ set in SetUp must stay as they are for
    // the request to match the recorded one.
    EXPECT_EQ(test::XmlCanonico(pedidos[0].body), test::XmlCanonico(GravadoCep(QStringLiteral("consulta_cep_pedido.xml"))));
    EXPECT_EQ(servico.Dados.CEP, QStringLiteral("13010-000"));
    EXPECT_EQ(servico.Dados.Endereco, QStringLiteral("RUA BARÃO DE JAGUARA"));
    EXPECT_EQ(servico.Dados.Bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(servico.Dados.Municipio, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(servico.Dados.UF, QStringLiteral("SP"));
    EXPECT_EQ(servico.Dados.CodigoMunicipio, QStringLiteral("3509502"));
    // A new city takes its key from SQ_CIDADE as key and code.
    EXPECT_EQ(servico.Dados.IDCidade, 1000);
    // The new city follows city 7 because ID_CIDADE sorts as a number; as text, 1000 would come
    // first. The CEP row below points at the same key, 1000.
    EXPECT_EQ(Cidades(*this), kCidadeInicial + QStringLiteral(",1000:1000:CAMPINAS:SP:3509502"));
    EXPECT_EQ(Ceps(*this), kCepInicial + QStringLiteral(",13010-000:RUA BARÃO DE JAGUARA:CENTRO:1000"));
}

TEST_F(CepTest, OPrimeiroDeVariosVenceEACidadeExistenteServeSemDiferencaDeAcentoOuCaixa)
{
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_varios.xml")))});
    ServicoCep servico;
    ASSERT_EQ(servico.Consulta(QStringLiteral("01001-000")), postal::CepEncontrado);
    EXPECT_EQ(servico.Dados.CEP, QStringLiteral("01001-000"));
    // Dados keeps the service's spelling, São Paulo, although the stored city is SAO PAULO. The
    // match is seen in IDCidade 7 and in a city table with no second row.
    EXPECT_EQ(servico.Dados.Municipio, QStringLiteral("São Paulo"));
    EXPECT_EQ(servico.Dados.IDCidade, 7);
    EXPECT_EQ(Cidades(*this), kCidadeInicial);
    EXPECT_EQ(Ceps(*this), QStringLiteral("01001-000:PRAÇA DA SÉ:SÉ:7,") + kCepInicial);
}

TEST_F(CepTest, UmCepJaGravadoNaoEAlterado)
{
    // The stored row differs from the reply in street, district and city, so an overwrite of any
    // of the three would show in the last check.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('13010-000', "
                                   "'RUA ANTIGA', 'VELHO', 7)"));
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    ServicoCep servico;
    ASSERT_EQ(servico.Consulta(QStringLiteral("13010-000")), postal::CepEncontrado);
    // The caller gets the service's address even though the table keeps the older one: the result
    // comes from the answer, not from the stored row.
    EXPECT_EQ(servico.Dados.Endereco, QStringLiteral("RUA BARÃO DE JAGUARA"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT LOGRADOURO || ':' || BAIRRO || ':' || CODIGO_CIDADE FROM TORKA_FIN.CEP WHERE CEP = "
                                   "'13010-000'")),
              QStringLiteral("RUA ANTIGA:VELHO:7"));
}

TEST_F(CepTest, UmTextoQueNaoEUmCepNaoChamaOServico)
{
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    ServicoCep servico;
    // Only five digits, a hyphen and three digits pass. These fail in turn for no hyphen, a digit
    // short, a digit too many, no text at all, and a hyphen one place late.
    for (const char* texto : {"13010000", "3010-000", "13010-0000", "", "130100-00"})
        EXPECT_EQ(servico.Consulta(QString::fromLatin1(texto)), postal::CepNaoEncontrado) << texto;
    // The scripted reply would have given CepEncontrado, so the empty request list confirms that
    // the text is turned down before the network is used.
    EXPECT_TRUE(Pedidos().isEmpty());
}

// Each failing answer: its code, nothing written, the result empty.
TEST_F(CepTest, CadaRespostaSemCepDaSeuCodigoENadaGrava)
{
    struct Caso {
        const char* nome;
        QJsonObject regra;
        int codigo;
    };
    // Both network failures are made from ordinary rules by adding a flag for the loopback server:
    // one cuts a good reply short, the other drops the connection without an answer.
    QJsonObject cortada = RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")));
    cortada.insert(QStringLiteral("partial"), true);
    QJsonObject derrubada = RespostaCep({});
    derrubada.insert(QStringLiteral("drop"), true);
    const Caso casos[] = {
        {"vazia", RespostaCep(GravadoCep(QStringLiteral("cep_vazio.xml"))), postal::CepNaoEncontrado},
        {"falha", RespostaCep(GravadoCep(QStringLiteral("tests/platform/net/soap/falha.xml")), 500), postal::CepFalhaComunicacao},
        {"cortada", cortada, postal::CepFalhaComunicacao},
        {"sem resposta", derrubada, postal::CepFalhaComunicacao},
        {"uf de tres letras", RespostaCep(GravadoCep(QStringLiteral("cep_uf_tres_letras.xml"))), postal::CepRespostaInvalida},
    };
    for (const Caso& c : casos) {
        // Each case replaces the server, so the count of one request below belongs to that case
        // alone and also shows that a failure isn't retried. The database is shared by the cases,
        // so anything written by one would still be seen by the next.
        Servidor({c.regra});
        ServicoCep servico;
        EXPECT_EQ(servico.Consulta(QStringLiteral("13010-000")), c.codigo) << c.nome;
        EXPECT_EQ(Pedidos().size(), 1) << c.nome;
        EXPECT_TRUE(servico.Dados.CEP.isEmpty()) << c.nome;
        EXPECT_EQ(servico.Dados.IDCidade, 0) << c.nome;
        EXPECT_EQ(Cidades(*this), kCidadeInicial) << c.nome;
        EXPECT_EQ(Ceps(*this), kCepInicial) << c.nome;
    }
}

TEST_F(CepTest, UmaFalhaAoGravarOCepNaoDeixaACidade)
{
    // The CEP insert is refused after the new city was written: neither stays.
    db::EngineSession::open(arquivo)->exec("CREATE TRIGGER recusa_cep BEFORE INSERT ON torka_fin__cep BEGIN SELECT "
                                           "RAISE(ABORT, 'CEP recusado'); END");
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    ServicoCep servico;
    // RAISE(ABORT) undoes only the failing insert and leaves earlier statements of the transaction
    // in place. The city therefore disappears only because the lookup rolls back both writes
    // together.
    EXPECT_EQ(servico.Consulta(QStringLiteral("13010-000")), postal::CepTabelasNaoGravadas);
    // The reply itself was good and named a city, yet Dados has to be empty: a lookup that
    // couldn't be stored hands no partial result to the caller.
    EXPECT_TRUE(servico.Dados.Municipio.isEmpty());
    EXPECT_EQ(Cidades(*this), kCidadeInicial);
    EXPECT_EQ(Ceps(*this), kCepInicial);
}

TEST_F(CepTest, OEnderecoEHttpsEHttpSoQuandoPermitido)
{
    // EsquemaCep is left out here, so the address shows the default scheme, https. The host
    // setting may carry its own port, and the argument true swaps the soap part of the path for
    // wsdl.
    Configura({{QStringLiteral("HostCep"), QStringLiteral("cep.example:8443")}});
    EXPECT_EQ(postal::EnderecoPadraoCep(), QStringLiteral("https://cep.example:8443/WS/ConsultaCepWS.dll/soap/IPLHCep"));
    EXPECT_EQ(postal::EnderecoPadraoCep(true), QStringLiteral("https://cep.example:8443/WS/ConsultaCepWS.dll/wsdl/IPLHCep"));
    // Plain HTTP carries the token in clear: without the allowance nothing is sent.
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))},
             {{QStringLiteral("PermiteHttpSemCriptografia"), QStringLiteral("0")}});
    // The allowance is in the list twice, first 1 from Servidor and then 0 from the test.
    // Configura writes the values in order, so the 0 is what remains, while EsquemaCep is still
    // http.
    EXPECT_EQ(ServicoCep().Consulta(QStringLiteral("13010-000")), postal::CepFalhaComunicacao);
    EXPECT_TRUE(Pedidos().isEmpty());
}

TEST_F(CepTest, AsInformacoesDaSessaoSoVaoQuandoAInstalacaoPede)
{
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    // Without EnviaInfoSessaoCep in the settings the text is empty. The second Servidor call
    // writes the settings file anew with the key added.
    EXPECT_TRUE(postal::InfoChamadaCep().isEmpty());
    Servidor({RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))},
             {{QStringLiteral("EnviaInfoSessaoCep"), QStringLiteral("1")}});
    // Only the fixed parts of the text are compared; what follows SR: and U: is left open. UC
    // comes last, which is why the request body can be searched for it right before the closing
    // tag.
    const QString info = postal::InfoChamadaCep();
    EXPECT_TRUE(info.startsWith(QStringLiteral("SR:"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral(" DB:TORKA U:"))) << info.toStdString();
    EXPECT_TRUE(info.endsWith(QStringLiteral(" UC:JOAO"))) << info.toStdString();
    ASSERT_EQ(ServicoCep().Consulta(QStringLiteral("13010-000")), postal::CepEncontrado);
    EXPECT_TRUE(Pedidos().at(0).body.contains("UC:JOAO</pInfo>"));
}

TEST_F(CepTest, OTokenEOMd5DasPartesDaInstalacaoDaBaseEDaEmpresa)
{
    Configura({{QStringLiteral("PrefixoTokenCep"), QStringLiteral("AB")},
               {QStringLiteral("SufixoTokenCep"), QStringLiteral("1234567")},
               {QStringLiteral("ClienteTokenCep"), QStringLiteral("Z")}});
    // The CNPJ 12.345.678/0001-95 loses its punctuation and follows the database name, giving
    // TORKA12345678000195.
    EXPECT_EQ(postal::RetornaIdentificacaoBase(), QStringLiteral("TORKA12345678000195"));
    EXPECT_EQ(postal::TokenCep(), QStringLiteral("CC14F1FA8A72E8298EB336ADA1448351"));
    // MD5 of "AB" + "abc" + "1234567".
    EXPECT_EQ(postal::GeraHashAutenticacao(QStringLiteral("abc")),
              QString::fromLatin1(QCryptographicHash::hash("ABabc1234567", QCryptographicHash::Md5).toHex()).toUpper());
    // With no company row the identification is wholly empty, not the database name alone.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIS.EMPRESA"));
    EXPECT_TRUE(postal::RetornaIdentificacaoBase().isEmpty());
}

// The search screen: "&Localizar" fills the grid in the order received; OK looks the chosen
// row up; Cancel gives -2 and leaves Dados alone.
TEST_F(CepTest, APesquisaPorEnderecoMostraAsLinhasEConsultaAEscolhida)
{
    QJsonObject endereco = RespostaCep(GravadoCep(QStringLiteral("tests/platform/net/soap/consulta_endereco_resposta.xml")));
    // Both rules answer a POST at the same path. Limiting the first to one use lets the second
    // request, the lookup after OK, reach the next reply.
    endereco.insert(QStringLiteral("times"), 1);
    Servidor({endereco, RespostaCep(GravadoCep(QStringLiteral("cep_nova_cidade.xml")))});
    auto* tela = ui::NewForm<postal::TF_CEP>(nullptr);
    dialogs.ExpectModal(QStringLiteral("F_CEP"), [&](ui::Form&) {
        tela->edtEndereco->SetText(QStringLiteral("rua das flores"));
        tela->edtMunicipio->SetText(QStringLiteral("SÃO JOSÉ DO RIO PRETO"));
        tela->edtUF->SetText(QStringLiteral("SP"));
        tela->B_Localizar->Click();
        ASSERT_EQ(tela->cdsCep.RecordCount(), 3);
        EXPECT_EQ(tela->cdsCep.FieldByName(QStringLiteral("Cep")).AsString(), QStringLiteral("15015-100"));
        // OK takes the grid's current row, so moving to the last one makes the choice 01001-000.
        // The scripted reply is the one for 13010-000, which is why the choice is checked in the
        // second request and not in Dados.
        tela->cdsCep.Last();
        EXPECT_EQ(tela->cdsCep.FieldByName(QStringLiteral("Endereco")).AsString(), QStringLiteral("PRAÇA DA SÉ"));
        EXPECT_EQ(tela->cdsCep.FieldByName(QStringLiteral("Municipio")).AsString(), QStringLiteral("SÃO PAULO"));
        tela->B_OK->Click();
    });
    // Pesquisa opens the form and runs the handler registered above, then returns the code of the
    // lookup that OK started.
    EXPECT_EQ(tela->Pesquisa(), postal::CepEncontrado);
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(test::XmlCanonico(pedidos[0].body), test::XmlCanonico(GravadoCep(QStringLiteral("consulta_endereco_pedido.xml"))));
    // The lookup takes the CEP with its hyphen but sends the eight digits alone.
    EXPECT_TRUE(pedidos[1].body.contains("<cep xsi:type=\"xsd:string\">01001000</cep>"));

    const QString antes = tela->Dados.CEP;
    dialogs.ExpectModal(QStringLiteral("F_CEP"), [&](ui::Form&) {
        // The grid kept its rows.
        EXPECT_EQ(tela->cdsCep.RecordCount(), 3);
        tela->B_Cancela->Click();
    });
    EXPECT_EQ(tela->Pesquisa(), postal::CepPesquisaCancelada);
    EXPECT_EQ(tela->Dados.CEP, antes);
    delete tela;
}

TEST_F(CepTest, UmaFalhaNaPesquisaChegaAoUsuarioEDeixaAGrade)
{
    Servidor({RespostaCep(GravadoCep(QStringLiteral("tests/platform/net/soap/falha.xml")), 500)});
    auto* tela = ui::NewForm<postal::TF_CEP>(nullptr);
    // The click method is called directly so that the exception arrives in the test.
    EXPECT_THROW(tela->B_LocalizarClick(), std::exception);
    EXPECT_EQ(tela->cdsCep.RecordCount(), 0);
    // OK on an empty grid looks an empty text up.
    dialogs.ExpectModal(QStringLiteral("F_CEP"), [&](ui::Form&) { tela->B_OK->Click(); });
    // The server is scripted to fail, so a request would have given CepFalhaComunicacao.
    // CepNaoEncontrado shows that the empty text never reached it.
    EXPECT_EQ(tela->Pesquisa(), postal::CepNaoEncontrado);
    delete tela;
}

} // namespace
} // namespace torka::registry::testing
