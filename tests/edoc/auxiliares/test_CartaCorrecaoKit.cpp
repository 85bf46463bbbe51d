// The correction letters through the kit's NF-e component against the loopback HTTPS stand-in
// of the authority (demanding the company's certificate): the note consulted, a 135 recorded
// with the event's protocol and the XML the kit kept, 136 and 573 recording nothing (573 steps
// the next number past the refused one), and the taxpayer registry's kit road.
#include "../EdocFixture.h"

#include "edoc/frame/auxiliares/CadastroSefaz.h"
#include "edoc/frame/auxiliares/CartaCorrecao.h"
#include "edoc/frame/auxiliares/RoteiroKitCCe.h"
#include "platform/edoc_kit/ServidorSmtpTeste.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/net/PkiTeste.h"
#include "platform/net/ServidorHttpTeste.h"

#include <QDir>

namespace torka::edoc::testing {
namespace {

const test::PkiTeste& PkiCce()
{
    static const test::PkiTeste pki;
    return pki;
}

QByteArray RetornoKit(const QString& caminho)
{
    QFile f(test::sourcePath(caminho));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + caminho.toStdString());
    return f.readAll().trimmed();
}

QByteArray EnvelopeCce(const char* servico, const QByteArray& retorno)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
                      "soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/") +
           servico + "\">" + retorno + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

QJsonArray AutoridadeCce()
{
    const QString meus = QStringLiteral("tests/edoc/auxiliares/dados/cce/");
    const QString kit = QStringLiteral("tests/platform/edoc_kit/dados/retornos/");
    return {test::Resposta("POST", "/consulta", 200,
                           EnvelopeCce("NFeConsultaProtocolo4", RetornoKit(meus + QStringLiteral("100-situacao-autorizada.xml")))),
            test::Resposta("POST", "/cce135", 200, EnvelopeCce("NFeRecepcaoEvento4", RetornoKit(kit + QStringLiteral("135-cce.xml")))),
            test::Resposta("POST", "/cce136", 200, EnvelopeCce("NFeRecepcaoEvento4", RetornoKit(meus + QStringLiteral("136-cce.xml")))),
            test::Resposta("POST", "/cce573", 200, EnvelopeCce("NFeRecepcaoEvento4", RetornoKit(meus + QStringLiteral("573-cce.xml")))),
            test::Resposta("POST", "/cadastro", 200,
                           EnvelopeCce("CadConsultaCadastro4", RetornoKit(kit + QStringLiteral("111-cadastro.xml"))))};
}

class CartaCorrecaoKitTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        EsqueceEventosDuplicados();
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                       "CODIGO_EMPRESA, CHAVE_ACESSO, CODIGO_ENTIDADE, TIPO_DOCUMENTO) VALUES (9200, 1234, '1', "
                                       "'A', 1, '35241212345678000195550010000012341123456781', 500, 1)"));
        servidor = std::make_unique<test::ServidorHttpTeste>(
            AutoridadeCce(), test::ServidorHttpTeste::Tls{PkiCce().path("servidor.pem"), PkiCce().path("servidor.key"), PkiCce().path("ca.pem")});
        roteiro = CriaRoteiroKitCCe([this](int) { return componente(); });
    }
    // A component configured as the kit's configuration file and the company's values say.
    std::unique_ptr<edoc_kit::TspdNFe> componente()
    {
        const QString xml = dir.filePath(QStringLiteral("xml"));
        QDir().mkpath(xml);
        QFile ini(dir.filePath(QStringLiteral("nfeConfig.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1\n[Servidores]\nRaizes=%2\n"
                                 "NFeRecepcaoEvento=%3/cce135\nNFeConsultaProtocolo=%3/consulta\nNFeConsultaCadastro=%3/cadastro\n")
                      .arg(xml, PkiCce().path("ca.pem"), servidor->base())
                      .toUtf8());
        ini.close();
        auto nfe = std::make_unique<edoc_kit::TspdNFe>();
        nfe->LoadConfig(ini.fileName());
        nfe->CNPJ = QStringLiteral("12345678000195");
        nfe->UF = QStringLiteral("SP");
        nfe->CaminhoCertificado = PkiCce().path("cliente.p12");
        nfe->SenhaCertificado = [] { return QString::fromLatin1(test::PkiTeste::kSenhaPkcs12); };
        nfe->EmailSettings.Raizes = PkiCce().path("ca.pem");  // the test SMTP server's signer
        nfe_ = nfe.get();
        return nfe;
    }
    double Envia(const QString& texto) { return EnviaCartaCorrecao(*roteiro, LeNotaCCe(9200), texto, estado, log); }
    QString Conta()
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 9200"));
    }

    std::unique_ptr<test::ServidorHttpTeste> servidor;
    std::unique_ptr<RoteiroCCe> roteiro;
    edoc_kit::TspdNFe* nfe_ = nullptr;
    EstadoCCe estado;
    QStringList linhas;
    LogCCe log = [this](const QString& t, const QColor& c) {
        linhas << (c == kLogVermelho ? QStringLiteral("!") : c == kLogVerde ? QStringLiteral("+") : QString()) + t;
    };
};

TEST_F(CartaCorrecaoKitTest, ARegisteredLetterIsRecordedWithItsProtocolAndTheKitsXml)
{
    const double chave = Envia(QStringLiteral("Corrige o endereço"));
    EXPECT_EQ(estado.cStat, u"135");
    EXPECT_TRUE(linhas.contains(QStringLiteral("+Evento registrado e vinculado a NF-e")));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE "
                                                 "ID_NOTA_FISCAL_CCE = %1").arg(chave)),
              u"135240000000010");
    EXPECT_TRUE(ValorEmOutraConexao(QStringLiteral("SELECT XML FROM TORKA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL_CCE = %1")
                                        .arg(chave))
                    .contains(QLatin1String("procEventoNFe")));
    // The request carried the cleaned text and the event number 1.
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_TRUE(pedidos[1].body.contains("<xCorrecao>Corrige o endereco</xCorrecao>")) << pedidos[1].body.toStdString();
    EXPECT_TRUE(pedidos[1].body.contains("<nSeqEvento>1</nSeqEvento>"));
}

// The letter mailed by the kit's mailer with the company's settings; the password is stored
// sealed and opened only for the login.
TEST_F(CartaCorrecaoKitTest, TheLetterIsMailedWithTheSealedPassword)
{
    test::ServidorSmtpTeste smtp(PkiCce().path("servidor.pem"), PkiCce().path("servidor.key"), QStringLiteral("starttls"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %1, "
                                   "EMAIL_REMETENTE = 'nfe@frigorifico.com.br', USUARIO_AUT_SMTP = 'nfe@frigorifico.com.br', "
                                   "SENHA_EMAIL = '%2' WHERE CODIGO_EMPRESA = 1")
                        .arg(smtp.porta())
                        .arg(system::SelaSegredo(QStringLiteral("s3nha-smtp"), QStringLiteral("SENHA_EMAIL"))));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                                   "VALUES (1, 500, 'compras@cliente.com.br', 'FA')"));
    const double chave = Envia(QStringLiteral("Corrige o endereco do destinatario"));
    EXPECT_EQ(EnviaEmailCCe(*roteiro, LeNotaCCe(9200), chave, false, estado, log), u"compras@cliente.com.br");
    EXPECT_TRUE(estado.emailEnviado);
    const QList<test::MensagemRecebida> recebidas = smtp.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_TRUE(recebidas[0].tls);
    EXPECT_EQ(recebidas[0].autenticacao, (QStringList{"nfe@frigorifico.com.br", "s3nha-smtp"}));
    EXPECT_EQ(recebidas[0].para, QStringList{QStringLiteral("<compras@cliente.com.br>")});
    EXPECT_TRUE(recebidas[0].dados.contains("application/pdf"));
    EXPECT_TRUE(recebidas[0].dados.contains("35241212345678000195550010000012341123456781.xml"));
    // A password written in the clear is sealed by the database as it is written: the next mail
    // goes with it.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET SENHA_EMAIL = 'n0va-smtp' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_NO_THROW(EnviaEmailCCe(*roteiro, LeNotaCCe(9200), chave, true, estado, log));
    ASSERT_EQ(smtp.mensagens().size(), 2);
    EXPECT_EQ(smtp.mensagens()[1].autenticacao, (QStringList{"nfe@frigorifico.com.br", "n0va-smtp"}));
}

TEST_F(CartaCorrecaoKitTest, RefusalsRecordNothing)
{
    Envia(QStringLiteral("Primeira carta de correcao"));  // creates the component; the next ones go to the refusals
    ASSERT_NE(nfe_, nullptr);
    nfe_->Enderecos.insert(QStringLiteral("NFeRecepcaoEvento"), servidor->url(QStringLiteral("/cce136")));
    try {
        Envia(QStringLiteral("Segunda carta de correcao"));
        ADD_FAILURE() << "136 was recorded";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("    > 136"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(linhas.contains(QStringLiteral("!Evento registrado, mas nao vinculado a NF-e")));
    nfe_->Enderecos.insert(QStringLiteral("NFeRecepcaoEvento"), servidor->url(QStringLiteral("/cce573")));
    try {
        Envia(QStringLiteral("Terceira carta de correcao"));
        ADD_FAILURE() << "573 was recorded";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("    > 573"))) << e.Message().toStdString();
    }
    EXPECT_EQ(Conta(), u"1");
    EXPECT_EQ(ProximoEventoCCe(9200), 3);
}

// A consultation whose authority code is no number: the manager's problem text, the
// conversion's on the next line.
TEST(RetornoConsultaKit, ACodeThatIsNoNumberIsTheManagersProblem)
{
    edoc_kit::TRetornoManager lido;
    lido.situacao = QStringLiteral("1O0");
    try {
        cce::formatarRetornoConsulta(lido);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! "
                                                          "Verifique! \r'1O0'")))
            << e.Message().toStdString();
    }
    lido.situacao = QStringLiteral("100");
    lido.descricaoSituacao = QStringLiteral("Autorizado o uso da NF-e");
    const edoc_kit::TRetornoManager r = cce::formatarRetornoConsulta(lido);
    EXPECT_EQ(r.situacao, u"A");
    EXPECT_EQ(r.descricaoRetorno, u"Autorizado o uso da NF-e");
}

TEST_F(CartaCorrecaoKitTest, TheRegistryQueryThroughTheKit)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1"));
    RoteiroCadastro r;
    r.kit = [this](const QString& cnpj, const QString& uf) {
        return componente()->ConsultarCadastro(cnpj, QStringLiteral("CNPJ"), uf);
    };
    TXMLCadastroSefaz x;
    EXPECT_EQ(AnalisaCadastro(consultarCadastroSefaz(QStringLiteral("98765432000198"), QStringLiteral("SP"), r), {}, x), 0);
    EXPECT_EQ(x.Nome, u"CLIENTE TESTE LTDA");
    EXPECT_EQ(x.IE, u"111111111119");
}

} // namespace
} // namespace torka::edoc::testing
