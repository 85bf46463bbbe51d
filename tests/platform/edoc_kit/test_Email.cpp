// The kit's mail against the loopback SMTP server: the message's headers and
// attachments, the refusals before anything is sent, TLS always verified, a refused
// login, and the retries.
#include "ProcessFiles.h"
#include "platform/edoc_kit/KitTeste.h"
#include "platform/edoc_kit/ServidorSmtpTeste.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/Tx2.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <thread>

using namespace torka;
using namespace torka::edoc_kit;
using torka::test::MensagemRecebida;
using torka::test::PkiTeste;
using torka::test::ServidorSmtpTeste;

namespace {

struct Parte {
    QByteArray cabecalhos;
    QByteArray corpo;  // decoded when base64
};

QByteArray cabecalhosDe(const QByteArray& dados) { return dados.left(dados.indexOf("\r\n\r\n")); }

QByteArray valorCabecalho(const QByteArray& cabecalhos, const QByteArray& nome)
{
    for (const QByteArray& linha : cabecalhos.split('\n'))
        if (linha.toLower().startsWith(nome.toLower() + ":"))
            return linha.mid(nome.size() + 1).trimmed();
    return {};
}

std::vector<Parte> partes(const QByteArray& dados)
{
    const QRegularExpression fronteira(QStringLiteral("boundary=\"?([^\"\r\n;]+)"));
    const auto m = fronteira.match(QString::fromLatin1(cabecalhosDe(dados)));
    if (!m.hasMatch())
        return {};
    const QByteArray separador = "--" + m.captured(1).toLatin1();
    std::vector<Parte> lista;
    QByteArray resto = dados.mid(dados.indexOf(separador) + separador.size());
    while (!resto.startsWith("--")) {
        const qsizetype fim = resto.indexOf(separador);
        const QByteArray bloco = resto.left(fim).trimmed();
        Parte p;
        p.cabecalhos = cabecalhosDe(bloco);
        p.corpo = bloco.mid(p.cabecalhos.size() + 4);
        if (valorCabecalho(p.cabecalhos, "Content-Transfer-Encoding") == "base64")
            p.corpo = QByteArray::fromBase64(p.corpo);
        lista.push_back(p);
        resto = resto.mid(fim + separador.size());
    }
    return lista;
}

// The mail of these tests to the server on that port of the loopback, trusting those roots.
TEmailSettings configuracao(int porta, const QString& raizes, TUseTLS tls = TUseTLS::RequireTLS)
{
    TEmailSettings c;
    c.ServidorSmtp = QStringLiteral("127.0.0.1");
    c.Porta = porta;
    c.EmailRemetente = QStringLiteral("nfe@frigorifico.com.br");
    c.Usuario = QStringLiteral("nfe@frigorifico.com.br");
    c.Senha = [] { return QStringLiteral("s3nha-smtp"); };
    c.EmailDestinatario = QStringLiteral("compras@cliente.com.br");
    c.Assunto = QStringLiteral("Envio de Nota Fiscal Eletrônica");
    c.Mensagem = QStringLiteral("Segue em anexo o XML da nota.");
    c.TimeOut = 20000;
    c.QtdeTentativas = 2;
    c.UseTLS = tls;
    c.Raizes = raizes;
    return c;
}

// One certificate set-up for the whole suite (openssl is slow).
const PkiTeste& pkiCompartilhada()
{
    static const PkiTeste pki;
    return pki;
}

class EmailKit : public ::testing::Test {
protected:
    const PkiTeste& pki = pkiCompartilhada();
    QTemporaryDir pasta;

    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    TEmailSettings config(const ServidorSmtpTeste& servidor, TUseTLS tls = TUseTLS::RequireTLS)
    {
        TEmailSettings c = configuracao(servidor.porta(), pki.path("ca.pem"), tls);
        c.Senha = [this] {
            ++senhasPedidas;
            return QStringLiteral("s3nha-smtp");
        };
        return c;
    }

    ServidorSmtpTeste servidor(const QString& modo, const QStringList& opcoes = {})
    {
        return ServidorSmtpTeste(pki.path("servidor.pem"), pki.path("servidor.key"), modo, opcoes);
    }

    int senhasPedidas = 0;
};

} // namespace

TEST_F(EmailKit, NotaComXmlEPdfPorStartTls)
{
    ServidorSmtpTeste smtp(pki.path("servidor.pem"), pki.path("servidor.key"), QStringLiteral("starttls"));
    const QByteArray xml = "<nfeProc>" + QByteArray(3000, 'x') + "</nfeProc>";
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        pdf.append(static_cast<char>(i));
    TspdNFe nfe;
    nfe.EmailSettings = config(smtp);
    nfe.EmailSettings.EmailDestinatario = QStringLiteral("compras@cliente.com.br; fiscal@cliente.com.br");
    nfe.EmailSettings.CCo = QStringLiteral("arquivo@frigorifico.com.br");
    const QString chave = QString::fromLatin1(torka::test::kChaveFixture);
    nfe.EnviarNotaDestinatarioAnexos(arquivo(chave + ".pdf", pdf), arquivo(chave + "-nfe.xml", xml), {});

    const QList<MensagemRecebida> recebidas = smtp.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    const MensagemRecebida& m = recebidas.first();
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.autenticacao, (QStringList{"nfe@frigorifico.com.br", "s3nha-smtp"}));
    EXPECT_EQ(m.de, "<nfe@frigorifico.com.br>");
    EXPECT_EQ(m.para, (QStringList{"<compras@cliente.com.br>", "<fiscal@cliente.com.br>", "<arquivo@frigorifico.com.br>"}));
    const QByteArray cab = cabecalhosDe(m.dados);
    EXPECT_EQ(valorCabecalho(cab, "From"), "<nfe@frigorifico.com.br>");
    EXPECT_EQ(valorCabecalho(cab, "To"), "compras@cliente.com.br, fiscal@cliente.com.br");
    EXPECT_FALSE(cab.contains("arquivo@")) << "the blind copy is not a header";
    EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(valorCabecalho(cab, "Date")), Qt::RFC2822Date).isValid())
        << valorCabecalho(cab, "Date").toStdString();
    EXPECT_EQ(valorCabecalho(cab, "Subject"), "=?UTF-8?B?" + QStringLiteral("Envio de Nota Fiscal Eletrônica").toUtf8().toBase64() + "?=");

    const std::vector<Parte> p = partes(m.dados);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(valorCabecalho(p[0].cabecalhos, "Content-Type").startsWith("text/plain"));
    EXPECT_TRUE(p[0].corpo.contains("Segue em anexo"));
    EXPECT_TRUE(p[1].cabecalhos.contains(("filename=\"" + chave + "-nfe.xml\"").toLatin1()));
    EXPECT_EQ(p[1].corpo, xml);
    EXPECT_TRUE(valorCabecalho(p[2].cabecalhos, "Content-Type").startsWith("application/pdf"));
    EXPECT_EQ(p[2].corpo, pdf);
    EXPECT_EQ(senhasPedidas, 1);
}

TEST_F(EmailKit, ConhecimentoEManifestoPorTlsImplicitoComXmlEImpresso)
{
    ServidorSmtpTeste smtp = servidor(QStringLiteral("implicit"));
    const QString xml = arquivo("cte.xml", "<cteProc/>");
    TspdCTe cte;
    cte.EmailSettings = config(smtp, TUseTLS::ImplicitTLS);
    // The DACTE the caller exports first: when its file is missing the export failed, and the
    // mail is not sent without it.
    EXPECT_THROW(cte.EnviarConhecimentoTomadorAnexos(xml, pasta.filePath("nao-exportado.pdf"), {}), ErroKit);
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    EXPECT_TRUE(cte.EnviarConhecimentoTomadorAnexos(xml, arquivo("cte.pdf", "%PDF-cte"), {}));

    TspdMDFe mdfe;
    mdfe.EmailSettings = config(smtp, TUseTLS::ImplicitTLS);
    mdfe.EnviaEmailXMLMDFe(arquivo("mdfe.xml", "<mdfeProc/>"), arquivo("mdfe.pdf", "%PDF"),
                           QStringLiteral("transporte@cliente.com.br"));

    const QList<MensagemRecebida> recebidas = smtp.mensagens();
    ASSERT_EQ(recebidas.size(), 2);
    EXPECT_TRUE(recebidas[0].tls);
    const std::vector<Parte> pc = partes(recebidas[0].dados);
    ASSERT_EQ(pc.size(), 3u);
    EXPECT_EQ(pc[1].corpo, "<cteProc/>");
    EXPECT_EQ(pc[2].corpo, "%PDF-cte");
    EXPECT_EQ(recebidas[1].para, QStringList{"<transporte@cliente.com.br>"});
    const std::vector<Parte> pm = partes(recebidas[1].dados);
    ASSERT_EQ(pm.size(), 3u);
    EXPECT_EQ(pm[1].corpo, "<mdfeProc/>");
    EXPECT_EQ(pm[2].corpo, "%PDF");
}

TEST_F(EmailKit, RecusasAntesDeConectar)
{
    ServidorSmtpTeste smtp = servidor(QStringLiteral("starttls"));
    const QString xml = arquivo("n.xml", "<x/>");
    struct Caso {
        const char* nome;
        std::function<void(TEmailSettings&)> muda;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"subject with a line break", [](TEmailSettings& c) { c.Assunto = "Nota\r\nBcc: outro@x.com"; }, "Assunto"},
        {"recipient with a line break", [](TEmailSettings& c) { c.EmailDestinatario = "a@x.com\r\nBcc: b@y.com"; },
         "quebra de linha"},
        {"two addresses in one", [](TEmailSettings& c) { c.EmailDestinatario = "a@x.com b@y.com"; }, "inválido"},
        {"angle brackets", [](TEmailSettings& c) { c.CC = "<a@x.com>"; }, "inválido"},
        {"no domain", [](TEmailSettings& c) { c.EmailDestinatario = "compras"; }, "inválido"},
        {"no recipient", [](TEmailSettings& c) { c.EmailDestinatario = " ; "; }, "destinatário"},
        {"two senders", [](TEmailSettings& c) { c.EmailRemetente = "a@x.com;b@x.com"; }, "remetente"},
        {"server with a path", [](TEmailSettings& c) { c.ServidorSmtp = "127.0.0.1/x"; }, "Servidor"},
    };
    for (const Caso& caso : casos) {
        TspdNFe nfe;
        nfe.EmailSettings = config(smtp);
        caso.muda(nfe.EmailSettings);
        try {
            nfe.EnviarNotaDestinatarioAnexos({}, xml, {});
            ADD_FAILURE() << caso.nome << ": sent";
        } catch (const ErroKit& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(caso.mensagem))) << caso.nome << ": " << e.Message().toStdString();
        }
    }
    TspdNFe nfe;
    nfe.EmailSettings = config(smtp);
    EXPECT_THROW(nfe.EnviarNotaDestinatarioAnexos(pasta.filePath("sem.pdf"), xml, {}), ErroKit);
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    EXPECT_EQ(senhasPedidas, 0);
}

TEST_F(EmailKit, TlsSempreVerificadoELoginRecusado)
{
    const QString xml = arquivo("n.xml", "<x/>");
    struct Caso {
        const char* nome;
        QString certificado, modo;
        QStringList opcoes;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"untrusted certificate", pki.path("servidor-estranho.pem"), "starttls", {}, "não pôde ser enviado"},
        {"expired certificate", pki.path("servidor-vencido.pem"), "implicit", {}, "não pôde ser enviado"},
        {"no STARTTLS offered", pki.path("servidor.pem"), "plain", {}, "não pôde ser enviado"},
        {"login refused", pki.path("servidor.pem"), "starttls", {"refuse-auth"}, "recusou o usuário ou a senha"},
    };
    for (const Caso& caso : casos) {
        QString chave = caso.certificado;
        chave.replace(QStringLiteral(".pem"), QStringLiteral(".key"));
        ServidorSmtpTeste smtp(caso.certificado, chave, caso.modo, caso.opcoes);
        TspdNFe nfe;
        nfe.EmailSettings = config(smtp, caso.modo == "implicit" ? TUseTLS::ImplicitTLS : TUseTLS::RequireTLS);
        senhasPedidas = 0;
        try {
            nfe.EnviarNotaDestinatarioAnexos({}, xml, {});
            ADD_FAILURE() << caso.nome << ": sent";
        } catch (const ErroKit& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(caso.mensagem))) << caso.nome << ": " << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains("s3nha")) << caso.nome;
        }
        EXPECT_TRUE(smtp.mensagens().isEmpty()) << caso.nome;
        EXPECT_LE(senhasPedidas, 1) << caso.nome << ": a refusal is not retried";
    }
}

TEST_F(EmailKit, TentativasPorQtdeTentativas)
{
    const QString xml = arquivo("n.xml", "<x/>");
    {
        ServidorSmtpTeste smtp = servidor(QStringLiteral("starttls"), {"drop=1"});
        TspdNFe nfe;
        nfe.EmailSettings = config(smtp);
        nfe.EmailSettings.QtdeTentativas = 3;
        nfe.EnviarNotaDestinatarioAnexos({}, xml, {});
        EXPECT_EQ(smtp.mensagens().size(), 1) << "sent once after one dropped connection";
        EXPECT_EQ(senhasPedidas, 2);
    }
    {
        ServidorSmtpTeste smtp = servidor(QStringLiteral("starttls"), {"drop=2"});
        TspdNFe nfe;
        nfe.EmailSettings = config(smtp);
        senhasPedidas = 0;
        EXPECT_THROW(nfe.EnviarNotaDestinatarioAnexos({}, xml, {}), ErroKit);
        EXPECT_TRUE(smtp.mensagens().isEmpty());
        EXPECT_EQ(senhasPedidas, 2);
    }
}

TEST_F(EmailKit, ConexaoCortadaNoMeioDaMensagemNaoEntregaPedacoEDepoisEntregaUmaVez)
{
    const QString xml = arquivo("n.xml", "<nfeProc>" + QByteArray(200000, 'x') + "</nfeProc>");
    {
        ServidorSmtpTeste smtp = servidor(QStringLiteral("starttls"), {"cut=1"});
        TspdNFe nfe;
        nfe.EmailSettings = config(smtp);
        nfe.EmailSettings.QtdeTentativas = 1;
        EXPECT_THROW(nfe.EnviarNotaDestinatarioAnexos({}, xml, {}), ErroKit);
        EXPECT_TRUE(smtp.mensagens().isEmpty());
    }
    {
        ServidorSmtpTeste smtp = servidor(QStringLiteral("starttls"), {"cut=1"});
        TspdNFe nfe;
        nfe.EmailSettings = config(smtp);
        nfe.EnviarNotaDestinatarioAnexos({}, xml, {});
        const QList<MensagemRecebida> recebidas = smtp.mensagens();
        ASSERT_EQ(recebidas.size(), 1);
        const std::vector<Parte> p = partes(recebidas.first().dados);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[1].corpo.size(), 200000 + 19);
    }
}

TEST_F(EmailKit, DoisEnviosAoMesmoTempo)
{
    ServidorSmtpTeste smtp = servidor(QStringLiteral("starttls"));
    const QString xml = arquivo("n.xml", "<x/>");
    std::atomic<int> falhas{0};
    const auto envia = [&](const QString& para) {
        TspdNFe nfe;
        nfe.EmailSettings = config(smtp);
        nfe.EmailSettings.Senha = [] { return QStringLiteral("s3nha-smtp"); };
        nfe.EmailSettings.EmailDestinatario = para;
        try {
            nfe.EnviarNotaDestinatarioAnexos({}, xml, {});
        } catch (const ErroKit&) {
            ++falhas;
        }
    };
    std::thread a(envia, QStringLiteral("a@cliente.com.br")), b(envia, QStringLiteral("b@cliente.com.br"));
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    QStringList para;
    for (const MensagemRecebida& m : smtp.mensagens())
        para << m.para;
    para.sort();
    EXPECT_EQ(para, (QStringList{"<a@cliente.com.br>", "<b@cliente.com.br>"}));
}

// The road of a sending process the test below kills (started by it, never on its own).
TEST(EmailKitProcessoFilho, EnviaANota)
{
    const QByteArray porta = qgetenv("TORKA_TESTE_SMTP_PORTA");
    if (porta.isEmpty())
        GTEST_SKIP() << "run by EmailKit.ProcessoMortoNoMeioDoEnvio";
    TspdNFe nfe;
    nfe.EmailSettings = configuracao(porta.toInt(), QString::fromUtf8(qgetenv("TORKA_TESTE_SMTP_RAIZES")));
    nfe.EmailSettings.QtdeTentativas = 1;
    nfe.EnviarNotaDestinatarioAnexos({}, QString::fromUtf8(qgetenv("TORKA_TESTE_SMTP_ANEXO")), {});
}

// The sending process killed half-way, then the mail sent again as a user does after the
// crash. Killed before the server took the message's end, the message is not delivered and
// the rerun delivers it once: nothing is lost. Killed after the server took it (its "250"
// after the final dot is sent or about to be, and the message is the server's to deliver)
// but before the client read that reply, the sender cannot know it went: the rerun delivers
// it a second time. SMTP allows this duplicate and cannot avoid it (the reply after the dot
// is its only acknowledgement; RFC 5321 section 4.1.1.4, RFC 1047); a recipient tells the
// copies apart by the same XML and key. Losing a message is the fault; a second copy is not.
TEST_F(EmailKit, ProcessoMortoNoMeioDoEnvio)
{
    const QByteArray xml = "<nfeProc>" + QByteArray(1 << 20, 'x') + "</nfeProc>";
    const QString anexo = arquivo(QStringLiteral("n.xml"), xml);
    const struct Caso {
        const char* parada;
        int entreguesAntes;  // what the server holds when the sender dies
    } casos[] = {{"stall-data", 0}, {"stall-reply", 1}};
    for (const Caso& caso : casos) {
        const QString parada = QString::fromLatin1(caso.parada);
        ServidorSmtpTeste smtp = servidor(QStringLiteral("starttls"), {parada + QStringLiteral("=1")});
        QProcess filho;
        torka::test::startTestChild(filho, QStringLiteral("EmailKitProcessoFilho.EnviaANota"),
                                    {{QStringLiteral("TORKA_TESTE_SMTP_PORTA"), QString::number(smtp.porta())},
                                     {QStringLiteral("TORKA_TESTE_SMTP_RAIZES"), pki.path("ca.pem")},
                                     {QStringLiteral("TORKA_TESTE_SMTP_ANEXO"), anexo}});
        ASSERT_TRUE(filho.waitForStarted(10000)) << caso.parada;
        ASSERT_TRUE(smtp.espera(caso.parada)) << caso.parada;
        filho.kill();
        filho.waitForFinished(10000);
        EXPECT_EQ(smtp.mensagens().size(), caso.entreguesAntes) << caso.parada;

        TspdNFe nfe;
        nfe.EmailSettings = config(smtp);
        nfe.EnviarNotaDestinatarioAnexos({}, anexo, {});
        const QList<MensagemRecebida> recebidas = smtp.mensagens();
        ASSERT_EQ(recebidas.size(), caso.entreguesAntes + 1) << caso.parada;
        for (const MensagemRecebida& m : recebidas) {
            const std::vector<Parte> p = partes(m.dados);
            ASSERT_EQ(p.size(), 2u) << caso.parada;
            EXPECT_EQ(p[1].corpo, xml) << caso.parada << ": each copy whole";
        }
    }
}
