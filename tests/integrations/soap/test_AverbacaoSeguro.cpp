// The cargo-insurance registration: every recorded reply of the insurer's
// service parsed into the outcome, and AverbaCTe on a database with the CT-e
// and insurer rows, calling the loopback service.
#include "ServicosSoapFixture.h"

#include "integrations/soap/U_AverbacaoSeguro.h"
#include "platform/db/TestDatabase.h"
#include "platform/net/ServidorHttpTeste.h"

#include <QRegularExpression>

using namespace torka;
using namespace torka::integrations::soap;
using namespace torka::test::soap;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace {

QString Fixture(const char* name) { return QString::fromUtf8(Gravado(QStringLiteral("averbacao/") + QString::fromUtf8(name))); }

} // namespace

TEST(LeRetornoAverbacao, EveryReplyGivesItsKindAndFields)
{
    struct Caso {
        const char* arquivo;
        TTipoRetorno tipo;
        QString numDoc, serie, filial, cnpj, data, hora, protocolo, codigo, enviado, esperado, limite, descricao;
    };
    const QString cnpj = QStringLiteral("11222333000181");
    const Caso casos[] = {
        // A tag in mixed letters, under an ISO-8859-1 declaration.
        {"averbado.xml", TTipoRetorno::trAverbado, "1234", "1", "0001", cnpj, "2026-12-17", "14:05:09", "0600300112233445566"},
        {"averbado_minusculas.xml", TTipoRetorno::trAverbado, "77", "2", "", "", "2026-12-18", "08:00:00", "999"},
        {"teste.xml", TTipoRetorno::trTeste, "55", "3", "0002", cnpj, "2026-12-16", "10:11:12", "TESTE-1"},
        {"erro.xml", TTipoRetorno::trErroAverbacao, "1234", "1", "0001", cnpj, "", "", "", "905", "1500000.00", "1000000.00",
         "1000000.00", QStringLiteral("Valor da mercadoria acima do limite da apólice & sem autorização")},
        // Already registered: a registration, with the protocol of the detail and the error texts kept.
        {"erro_001.xml", TTipoRetorno::trAverbado, "1234", "1", "0001", cnpj, "2026-12-10", "09:00:01", "0600300100000000001",
         "001", "", "", "", QStringLiteral("Documento já averbado")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString xml = Fixture(c.arquivo);
        const TXMLAverbacao r = LeRetornoAverbacao(xml);
        EXPECT_EQ(r.XML, xml);
        EXPECT_EQ(r.tipoRetorno, c.tipo);
        EXPECT_EQ(r.NumDoc, c.numDoc);
        EXPECT_EQ(r.SerieDoc, c.serie);
        EXPECT_EQ(r.FilialDoc, c.filial);
        EXPECT_EQ(r.CNPJEmissor, c.cnpj);
        EXPECT_EQ(r.DataAverbacao, c.data);
        EXPECT_EQ(r.HoraAverbacao, c.hora);
        EXPECT_EQ(r.ProtocoloAverbacao, c.protocolo);
        EXPECT_EQ(r.CodigoErro, c.codigo);
        EXPECT_EQ(r.ValorEnviado, c.enviado);
        EXPECT_EQ(r.ValorEsperado, c.esperado);
        EXPECT_EQ(r.Limite, c.limite);
        EXPECT_EQ(r.DescCompletaErro, c.descricao);
    }
}

TEST(LeRetornoAverbacao, AKindElementOutOfPlaceFillsNothingAndAnUnreadableReplyRaises)
{
    // The kind's element is the root itself: taken; deeper than the root's children: not.
    EXPECT_EQ(LeRetornoAverbacao(QStringLiteral("<AVERBADO><NUMDOC>9</NUMDOC></AVERBADO>")).NumDoc, QStringLiteral("9"));
    const TXMLAverbacao fundo =
        LeRetornoAverbacao(QStringLiteral("<R><X><AVERBADO><NUMDOC>9</NUMDOC></AVERBADO></X></R>"));
    EXPECT_EQ(fundo.tipoRetorno, TTipoRetorno::trAverbado);
    EXPECT_TRUE(fundo.NumDoc.isEmpty());
    // Neither a registration nor a test: an error, even with nothing to read.
    EXPECT_EQ(LeRetornoAverbacao(QStringLiteral("<R/>")).tipoRetorno, TTipoRetorno::trErroAverbacao);
    for (const char* ruim : {"servico indisponivel", "<R><ERRO></R>",
                             "<!DOCTYPE R [<!ENTITY e 'x'>]><R><ERRO><NUMDOC>&e;</NUMDOC></ERRO></R>"})
        EXPECT_THROW(LeRetornoAverbacao(QString::fromUtf8(ruim)), Exception) << ruim;
}

namespace {

// The CT-es and their insurers.
const char* const kTabelasCte[] = {
    "INSERT INTO torka_fis.seguradora (id_seguradora, utiliza_web_service, codigo_atm, usuario_web_service, senha_web_service)"
    " VALUES (1, 1, 'ATM77', 'transp', 'segredo-atm')",
    "INSERT INTO torka_fis.seguradora (id_seguradora, utiliza_web_service, codigo_atm, usuario_web_service, senha_web_service)"
    " VALUES (2, 0, 'ATM78', 'outro', 'x')",
    // 10: registered through the service; 11: its insurer has no service; 12: its registration was
    // cancelled; 13: the shipper answers for the insurance; 14: a complementary CT-e.
    "INSERT INTO torka_fis.cte (id_cte, tipo_cte, arquivo_cte, xml_cancelamento) VALUES (10, 0, '<cteProc>10</cteProc>', '<procEventoCTe>10</procEventoCTe>')",
    "INSERT INTO torka_fis.cte (id_cte, tipo_cte, arquivo_cte, xml_cancelamento) VALUES (11, 0, '<cteProc>11</cteProc>', NULL)",
    "INSERT INTO torka_fis.cte (id_cte, tipo_cte, arquivo_cte, xml_cancelamento) VALUES (12, 0, '<cteProc>12</cteProc>', NULL)",
    "INSERT INTO torka_fis.cte (id_cte, tipo_cte, arquivo_cte, xml_cancelamento) VALUES (13, 0, '<cteProc>13</cteProc>', NULL)",
    "INSERT INTO torka_fis.cte (id_cte, tipo_cte, arquivo_cte, xml_cancelamento) VALUES (14, 1, '<cteProc>14</cteProc>', NULL)",
    "INSERT INTO torka_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro, situacao_averbacao) VALUES (10, 1, 4, NULL)",
    "INSERT INTO torka_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro, situacao_averbacao) VALUES (11, 2, 4, 'P')",
    "INSERT INTO torka_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro, situacao_averbacao) VALUES (12, 1, 4, 'C')",
    "INSERT INTO torka_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro, situacao_averbacao) VALUES (13, 1, 0, NULL)",
    "INSERT INTO torka_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro, situacao_averbacao) VALUES (14, 1, 4, NULL)",
};

// The service's RPC answer carrying `xml` as its text result.
QByteArray RespostaAtm(const QString& xml)
{
    return EnvelopeResposta("<ns1:averbaCTe20Response xmlns:ns1='urn:ATMWebSvr'><return xsi:type='xsd:string'>"
                            + xml.toHtmlEscaped().toUtf8() + "</return></ns1:averbaCTe20Response>");
}

class AverbaCTeTeste : public ServicosSoapTeste {
protected:
    void SetUp() override
    {
        ServicosSoapTeste::SetUp();
        for (const char* sql : kTabelasCte)
            banco.exec(QString::fromUtf8(sql));
    }
    void Aponta(const ServidorHttpTeste& server)
    {
        Configura({{QStringLiteral("EnderecoAverbacao"), server.url(QStringLiteral("/20/index.soap"))}});
        PermiteHttp();
    }

    torka::test::TestDatabase banco{QStringLiteral("Data_Base")};
};

// The text of the request's xmlCTe parameter.
QString XmlEnviado(const QByteArray& body)
{
    const auto m = QRegularExpression(QStringLiteral("<xmlCTe[^>]*>([^<]*)</xmlCTe>")).match(QString::fromUtf8(body));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
}

} // namespace

TEST_F(AverbaCTeTeste, TheCteAndItsCancellationGoWithAverbaCTe20AndTheReplyIsParsed)
{
    const QString averbado = Fixture("averbado.xml"), erro = Fixture("erro.xml");
    QJsonObject primeira = Resposta(QStringLiteral("POST"), QStringLiteral("/20/index.soap"), 200, RespostaAtm(averbado));
    primeira.insert(QStringLiteral("times"), 1);
    ServidorHttpTeste server({primeira, Resposta(QStringLiteral("POST"), QStringLiteral("/20/index.soap"), 200, RespostaAtm(erro))});
    Aponta(server);

    TXMLAverbacao r;
    AverbaCTe(0, r, 10);
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trAverbado);
    EXPECT_EQ(r.ProtocoloAverbacao, QStringLiteral("0600300112233445566"));
    EXPECT_EQ(r.XML, averbado);
    AverbaCTe(1, r, 10);
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trErroAverbacao);
    EXPECT_EQ(r.CodigoErro, QStringLiteral("905"));

    const auto pedidos = server.requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].header("SOAPAction"), "\"urn:ATMWebSvr#averbaCTe20\"");
    EXPECT_EQ(XmlEnviado(pedidos[0].body), QStringLiteral("&lt;cteProc&gt;10&lt;/cteProc&gt;"));
    EXPECT_EQ(XmlEnviado(pedidos[1].body), QStringLiteral("&lt;procEventoCTe&gt;10&lt;/procEventoCTe&gt;"));
    for (const char* valor : {"<usuario", ">transp<", ">segredo-atm<", ">ATM77<"})
        EXPECT_TRUE(pedidos[0].body.contains(valor)) << valor;
}

TEST_F(AverbaCTeTeste, ACteWithoutAnInsurerOnTheServiceSendsNothing)
{
    ServidorHttpTeste server({});
    Aponta(server);
    struct Caso {
        double cte;
        TTipoRetorno tipo;
    };
    const Caso casos[] = {
        {11, TTipoRetorno::trNaoUtilizaWebService},
        {12, TTipoRetorno::trNaoPossuiSeguradora},  // registration cancelled
        {13, TTipoRetorno::trNaoPossuiSeguradora},  // another party answers for the insurance
        {14, TTipoRetorno::trNaoPossuiSeguradora},  // not a normal CT-e
        {99, TTipoRetorno::trNaoPossuiSeguradora},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cte);
        for (int operacao : {0, 1}) {
            TXMLAverbacao r;
            r.NumDoc = QStringLiteral("antes");
            AverbaCTe(operacao, r, c.cte);
            EXPECT_EQ(r.tipoRetorno, c.tipo);
            EXPECT_TRUE(r.NumDoc.isEmpty() && r.XML.isEmpty());
        }
    }
    // An operation other than 0 and 1 sends nothing either.
    TXMLAverbacao r;
    AverbaCTe(2, r, 10);
    EXPECT_TRUE(r.XML.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());

    const TEnvioAverbacao dados = CarregaDadosAverbacao(11);
    EXPECT_EQ(dados.retorno, 0);
    EXPECT_EQ(dados.codAtm, QStringLiteral("ATM78"));
    EXPECT_EQ(CarregaDadosAverbacao(12).retorno, -1);
}

TEST_F(AverbaCTeTeste, AFaultOfTheServiceReachesTheCaller)
{
    const QByteArray fault = EnvelopeResposta("<soap:Fault><faultcode>soap:Server</faultcode>"
                                              "<faultstring>Usuario ou senha invalidos</faultstring></soap:Fault>");
    ServidorHttpTeste server({Resposta(QStringLiteral("POST"), QStringLiteral("/20/index.soap"), 500, fault)});
    Aponta(server);
    TXMLAverbacao r;
    try {
        AverbaCTe(0, r, 10);
        ADD_FAILURE() << "no fault";
    } catch (const net::soap::SoapFault& f) {
        EXPECT_EQ(f.text(), QStringLiteral("Usuario ou senha invalidos"));
    }
}

// The insurer reads and writes ISO-8859-1: the request says so and carries a name with
// accents in that encoding (a character beyond it as a reference), and the reply in that
// encoding is read with its accents.
TEST_F(AverbaCTeTeste, TheInsurerSpeaksIso88591)
{
    banco.exec(QStringLiteral("UPDATE torka_fis.cte SET arquivo_cte = '<cteProc><xNome>JOSÉ CONCEIÇÃO €</xNome></cteProc>' "
                              "WHERE id_cte = 10"));
    const QByteArray resposta = "<?xml version='1.0' encoding='ISO-8859-1'?>" + QString::fromUtf8(RespostaAtm(Fixture("erro.xml"))).toLatin1();
    QJsonObject regra = Resposta(QStringLiteral("POST"), QStringLiteral("/20/index.soap"), 200, resposta);
    regra.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/xml; charset=ISO-8859-1")}});
    ServidorHttpTeste server({regra});
    Aponta(server);
    TXMLAverbacao r;
    AverbaCTe(0, r, 10);
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trErroAverbacao);
    EXPECT_EQ(r.DescCompletaErro, QStringLiteral("Valor da mercadoria acima do limite da apólice & sem autorização"));

    const auto pedidos = server.requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].header("Content-Type"), "text/xml; charset=ISO-8859-1");
    EXPECT_TRUE(pedidos[0].body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(pedidos[0].body.contains("JOS\xC9 CONCEI\xC7\xC3O &#8364;")) << pedidos[0].body.toStdString();
    EXPECT_FALSE(pedidos[0].body.contains("\xC3\x89"));  // no UTF-8 left
}
