// What the kit-road NF-e tests share: the demo notes 7003-7005 as plain sales ready to send,
// the NF-e component on the authority stand-in, the authority's replies written for their keys,
// and the send with its log, warnings and waits recorded.
#pragma once

#include "../EdocFixture.h"
#include "../EnvioNFeTeste.h"

#include "edoc/kit/nfe/EnvioNFeKit.h"
#include "platform/db/Query.h"
#include "tests/platform/edoc_kit/KitTeste.h"

#include <QDir>
#include <QJsonArray>

#include <memory>
#include <optional>

namespace torka::edoc::testing {

// Prepares three sendable notes and a local HTTP server that plays the authority, then runs the
// NF-e send against it. The free functions write the authority's replies as XML, and Regra wraps
// one in its SOAP envelope as a server rule for a path. A test passes such rules to Autoridade,
// which starts the server, writes the ini that points the component at it, and creates the send.
// Seleciona then opens the notes to send, and the helpers at the end read the outcome from the
// database, the server's requests and the log. This receipt number is shared by the batch reply
// and the receipt result, so the two match.
inline constexpr char kRecibo[] = "351000000000077";

// The reply in the SOAP 1.2 envelope the authority answers with.
inline QByteArray EnvelopeNFe(const char* servico, const QString& corpo)
{
    // The service name completes the namespace of nfeResultMsg, and the body goes in as it is, so
    // it must already be well-formed XML.
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                      "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                      "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/") +
           servico + "\">" + corpo.toUtf8() + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

// One protocol of a batch result or a consult.
inline QString Protocolo(const QString& chave, const char* cStat, const char* motivo, const char* nProt = nullptr)
{
    // Without a protocol number the nProt element is left out altogether rather than written
    // empty, as for a note that was refused.
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%1"
                          "</chNFe><dhRecbto>2026-10-05T09:10:04-03:00</dhRecbto>%2<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>"
                          "<cStat>%3</cStat><xMotivo>%4</xMotivo></infProt></protNFe>")
        .arg(chave, nProt ? QStringLiteral("<nProt>%1</nProt>").arg(QString::fromLatin1(nProt)) : QString(),
             QString::fromLatin1(cStat), QString::fromUtf8(motivo));
}

inline QString RetornoRecibo(const char* cStat, const char* motivo, const QString& protocolos = {})
{
    // With no protocols given, the reply carries only the status of the batch, which suits a batch
    // still being processed.
    return QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP_NFE_PL009_V4</verAplic><nRec>%1</nRec><cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35"
                          "</cUF><dhRecbto>2026-10-05T09:10:05-03:00</dhRecbto>%4</retConsReciNFe>")
        .arg(QString::fromLatin1(kRecibo), QString::fromLatin1(cStat), QString::fromUtf8(motivo), protocolos);
}

inline QString RetornoEnvio(const char* cStat = "103", const char* motivo = "Lote recebido com sucesso")
{
    // Only status 103 brings a receipt; with any other status the infRec block is missing and the
    // reply holds no number to ask about.
    return QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>"
                          "SP_NFE_PL009_V4</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>35</cUF><dhRecbto>"
                          "2026-10-05T09:10:00-03:00</dhRecbto>%3</retEnviNFe>")
        .arg(QString::fromLatin1(cStat), QString::fromUtf8(motivo),
             QString::fromLatin1(cStat) == u"103"
                 ? QStringLiteral("<infRec><nRec>%1</nRec><tMed>1</tMed></infRec>").arg(QString::fromLatin1(kRecibo))
                 : QString());
}

inline QString RetornoConsulta(const QString& chave, const char* cStat, const char* motivo, const QString& protocolo = {})
{
    return QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>35</cUF><dhRecbto>"
                          "2026-10-06T08:00:00-03:00</dhRecbto><chNFe>%3</chNFe>%4</retConsSitNFe>")
        .arg(QString::fromLatin1(cStat), QString::fromUtf8(motivo), chave, protocolo);
}

// A stand-in rule answering `vezes` requests (0: every one).
inline QJsonObject Regra(const char* caminho, const char* servico, const QString& corpo, int vezes = 0)
{
    QJsonObject r = test::Resposta(QStringLiteral("POST"), QString::fromLatin1(caminho), 200, EnvelopeNFe(servico, corpo));
    // The limit lets rules for the same path follow one another, such as a first answer given once
    // and another for the later requests.
    if (vezes > 0)
        r.insert(QStringLiteral("times"), vezes);
    return r;
}

struct LinhaLog {
    QString texto;
    QColor cor;
};

// Owns the server, the component and the send, and records log lines, warnings and waits for the
// checks. Autoridade must run before envio, servidor or ini_ is used.
class EnvioNFeKitTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // Note 7003 comes from the shared script and 7004 and 7005 are copied from it; the update
        // below needs the three of them to exist already.
        CarregaVendaSimples();
        CarregaVenda(4);
        CarregaVenda(5);
        // The issuer's and the recipient's addresses, which the authority's schema asks for.
        ExecutaComoDono({"UPDATE TORKA_FIS.EMPRESA SET ENDERECO = 'RODOVIA RAPOSO TAVARES KM 561', NUMERO = NULL, "
                         "BAIRRO = 'DISTRITO INDUSTRIAL', CEP = '19.026-000', FONE = '(18) 3222-0000' WHERE CODIGO_EMPRESA = 1",
                         "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP) VALUES "
                         "(8300, 'CLIENTE 3', 'AV PAULISTA', '1000', 'BELA VISTA', 'SAO PAULO', '01310-100')",
                         "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1, CODIGO_ENTIDADE = 8300 "
                         "WHERE ID_NOTA_FISCAL IN (7003, 7004, 7005)"});
    }
    void TearDown() override
    {
        // The send is destroyed before the server it talks to.
        envio.reset();
        servidor.reset();
        EdocTest::TearDown();
    }

    // Note 700n as the plain sale of note 7003, with its own key and items.
    void CarregaVenda(int n)
    {
        // The digit is appended to 700, so n must be a single digit.
        const QString id = QStringLiteral("700%1").arg(n);
        // The script of note 7003 is run again with its identifiers rewritten. Its DELETE
        // statements are skipped, so a copy does not clear rows loaded before it.
        for (QString sql : DadoNFe("venda_simples.sql").split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
            sql = sql.trimmed();
            if (sql.isEmpty() || sql.startsWith(QLatin1String("DELETE")))
                continue;
            sql.replace(Chave(3), Chave(n)).replace(QStringLiteral("10000003"), QStringLiteral("1000000%1").arg(n));
            // Item ids must not clash between notes: for n = 4, "(1, 7003," becomes "(401, 7004,"
            // and the second item gets 402; note 7005 gets 501 and 502.
            sql.replace(QStringLiteral("(1, 7003,"), QStringLiteral("(%1, %2,").arg(n * 100 + 1).arg(id));
            sql.replace(QStringLiteral("(2, 7003,"), QStringLiteral("(%1, %2,").arg(n * 100 + 2).arg(id));
            sql.replace(QStringLiteral("ID_NOTA_FISCAL = 7003"), QStringLiteral("ID_NOTA_FISCAL = ") + id);
            ExecutaComoDono(sql);
        }
    }

    // The stand-in with these rules, the NF-e component on it (its recipient folder in the
    // test's folder) and the send over it.
    void Autoridade(QJsonArray regras)
    {
        // The server starts first because its base address goes into the ini below.
        servidor = std::make_unique<test::ServidorHttpTeste>(regras, test::TlsDe("servidor"));
        // The recipient folder is created before the ini names it.
        QDir().mkpath(dir.filePath(QStringLiteral("xml")));
        const QString ini = test::IniDoKit(
            dir.path(), "nfeConfig.ini",
            QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1/\n[Servidores]\nRaizes=%2\n"
                           "NFeAutorizacao=%3/autorizacao\nNFeRetAutorizacao=%3/retorno\nNFeConsultaProtocolo=%3/consulta\n"
                           "NFeStatusServico=%3/status\nNFeRecepcaoEvento=%3/evento\n")
                .arg(dir.filePath(QStringLiteral("xml")), test::Pki().path("ca.pem"), servidor->base()));
        // Must be set before ConfiguraKit, which loads the component from this path.
        ini_ = ini;
        ConfiguraKit(nfe);
        envio = std::make_unique<EnvioNFeKit>(
            nfe, [this](const QString& t, const QColor& c) { log.push_back({t, c}); },
            [this](const QString& t) { avisos << t; });
        // Waits are noted instead of slept, so the tests run at once and can check how long each
        // pause would have been.
        envio->aguardar = [this](int ms) { esperas << ms; };
    }

    // A component (the test's or a screen's) on the stand-in of Autoridade.
    void ConfiguraKit(edoc_kit::TspdNFe& componente) const
    {
        componente.LoadConfig(ini_);
        // Assigned after LoadConfig, so these values stand whatever the ini brought.
        componente.CNPJ = QStringLiteral("12345678000195");
        componente.UF = QStringLiteral("SP");
        test::ComCertificado(componente);
    }
    void Seleciona(const QString& ids) { AbreSelecao(selecao, ids); }
    QString Situacao(int id)
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id));
    }
    QString Coluna(int id, const char* coluna)
    {
        // The column name is spliced into the SQL as text, so pass only fixed names.
        return ValorEmOutraConexao(QStringLiteral("SELECT %1 FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %2")
                                       .arg(QString::fromLatin1(coluna))
                                       .arg(id));
    }
    int Pedidos(const char* caminho) const
    {
        int n = 0;
        // Each comparison adds 1 or 0; the path must match in full, so "/retorno" does not count
        // "/retorno/x".
        for (const auto& r : servidor->requests())
            n += r.path == QLatin1String(caminho);
        return n;
    }
    std::optional<LinhaLog> LinhaCom(const QString& trecho) const
    {
        // The first line containing the text wins, and a copy is returned, so it stays valid when
        // the log grows.
        for (const LinhaLog& l : log)
            if (l.texto.contains(trecho))
                return l;
        return std::nullopt;
    }
    QString Log() const
    {
        QStringList t;
        for (const LinhaLog& l : log)
            t << l.texto;
        return t.join(QLatin1Char('\n'));
    }

    std::unique_ptr<test::ServidorHttpTeste> servidor;
    edoc_kit::TspdNFe nfe;
    // Declared after nfe, which it is built on, so it is also destroyed before it.
    std::unique_ptr<EnvioNFeKit> envio;
    db::Query selecao;
    std::vector<LinhaLog> log;
    QStringList avisos;
    QList<int> esperas;
    QString ini_;
};

} // namespace torka::edoc::testing
