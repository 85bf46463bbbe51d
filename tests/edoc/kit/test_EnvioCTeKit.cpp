// The kit-mode CT-e send, resolve and state writers against a component whose authority answers
// per key: the grid's display order, a CT-e failing its checks or hidden by the grid left out,
// 100, 110 and 204, FS-DA left "P" with its contingency date and reason, the claim (a run cut
// off after it, two runs at once), the resolve in mode Normal only, the consult's fallback by
// tags, a cancellation learned from the authority, and the selection checks.
#include "CTeKitTeste.h"

#include "edoc/kit/cte/EstadosCTeKit.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/values/Exceptions.h"
#include "tests/platform/edoc_kit/KitTeste.h"

namespace torka::edoc {
namespace {

using testing::CTeKitTest;
using testing::kChave701;
using testing::kChave702;
using testing::kChave704;

// Drives EnvioCTeKit through sending, resolving and consulting, and checks the CTE row, the log
// and what reached the authority. Some tests use the fixture's component, which answers by key
// from respostas and lists the keys in enviados; others put the real TspdCTe in front of a local
// HTTPS server and examine the request itself. The state in the row links the steps: a send takes
// a CT-e from "D" to "P" before calling the authority, and the reply then decides where it goes. A
// CT-e left in "P" is taken up by Resolve, not by another send.
class EnvioCTeKitTest : public CTeKitTest {
protected:
    // The default mode is an empty TFormaEmissao, which the tests use for Normal. The lambda holds
    // its own copy of modo, because the object returned outlives this call.
    std::unique_ptr<kit::EnvioCTeKit> Envio(TFormaEmissao modo = {})
    {
        auto e = std::make_unique<kit::EnvioCTeKit>(Componente(), Log());
        e->formaEmissao = [modo] { return modo; };
        e->csrt = {};
        return e;
    }
    // The column name goes straight into the SQL text, so it has to be a literal of the test. The
    // tests read a NULL column as an empty string.
    QString Coluna(int id, const char* coluna)
    {
        return Valor(QStringLiteral("SELECT %1 FROM TORKA_FIS.CTE WHERE ID_CTE = %2").arg(QLatin1String(coluna)).arg(id)).AsString();
    }
    // The kit's CT-e component of the company in uf, its services at the loopback authority's
    // addresses (service name, address), its signing certificate the tests' own.
    void NaAutoridade(edoc_kit::TspdCTe& cte, const QString& uf, std::initializer_list<std::pair<const char*, QString>> servicos)
    {
        cte.UF = uf;
        cte.CNPJ = QStringLiteral("12345678000195");
        // The local servers present a certificate of the tests' own authority, and this root lets
        // the component accept it.
        cte.Raizes = test::Pki().path("ca.pem");
        for (const auto& [servico, endereco] : servicos)
            cte.Enderecos.insert(QString::fromLatin1(servico), endereco);
        cte.DiretorioXmlTomadorServico = dir.path();
        test::ComCertificado(cte);
    }
    // The reply has the two names the service defines: the result element, and the service as the
    // last part of its namespace. The body goes in unescaped and may be malformed on purpose.
    static QByteArray Soap(const char* resultado, const char* servico, const QByteArray& corpo)
    {
        return QByteArray("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><") + resultado +
               " xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/" + servico + "\">" + corpo + "</" + resultado +
               "></soap:Body></soap:Envelope>";
    }
    // CT-e 701 sent in EPEC through the screen's road (mode 2) to the contingency server's stand-in,
    // which registers the event; the requests it received.
    QList<test::RequisicaoRecebida> EnviaEmEpec(const QString& epec)
    {
        const QByteArray retorno =
            "<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento><tpAmb>2</tpAmb>"
            "<verAplic>RS20261201</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a "
            "CT-e</xMotivo><chCTe>" + epec.toLatin1() + "</chCTe><tpEvento>110113</tpEvento><nSeqEvento>1</nSeqEvento>"
            "<dhRegEvento>2026-12-05T10:40:00-03:00</dhRegEvento><nProt>135260000000090</nProt></infEvento></retEventoCTe>";
        test::ServidorHttpTeste svc(
            QJsonArray{test::Resposta("POST", "/cte-evento", 200, Soap("cteRecepcaoEventoResult", "CTeRecepcaoEventoV4", retorno))},
            test::TlsDe("servidor"));
        edoc_kit::TspdCTe cte;
        // The component's mode and the screen's mode below are set separately and have to agree:
        // this one chooses the service, the other gives the key and the row their values.
        cte.ModoOperacao = edoc_kit::moEPEC;
        NaAutoridade(cte, QStringLiteral("SP"), {{"CTeRecepcaoEventoV4", svc.url(QStringLiteral("/cte-evento"))}});
        kit::EnvioCTeKit envio(kit::ComponenteDoKit(cte), Log());
        envio.csrt = {};
        // The screen's code for EPEC is 2 while the emission type in the key is 4, so the two
        // numbers cannot be used for each other.
        envio.formaEmissao = [] { return TFormaEmissao{2, QStringLiteral("EPEC"), QStringLiteral("Falha de comunicacao com a SEFAZ")}; };
        db::Query sel;
        Selecao(sel, QStringLiteral("71"));
        // The second argument lists the document numbers shown by the grid, in display order; the
        // selection goes by ID_CTE, so 71 and 701 are the same CT-e.
        envio.enviarLoteCTe(sel, {QStringLiteral("701")});
        return svc.requests();
    }
};

// Five CT-es are selected and four are shown, one of which fails its checks, so three are sent.
// CT-e 701 has no entry in respostas and gets the fixture's usual authorisation.
TEST_F(EnvioCTeKitTest, GridOrderSkipsTheFailingAndTheHiddenAndWritesEachReply)
{
    // 706 fails its checks (a capacity of seven digits); 705 is selected but not shown.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567 WHERE PLACA = 'AAA0002'"));
    respostas[kChave704] = {QStringLiteral("110"), QStringLiteral("Uso Denegado")};
    respostas[kChave702] = {QStringLiteral("204"), QStringLiteral("Rejeicao: Duplicidade de CT-e")};
    QFile xml(dir.filePath(kChave701 + QStringLiteral("-cte.xml")));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<cteProc versao=\"4.00\"><CTe/></cteProc>");
    // Closed before the send, so that the whole content is on disk when it is read into
    // ARQUIVO_CTE.
    xml.close();

    db::Query sel;
    Selecao(sel, QStringLiteral("71, 72, 74, 75, 76"));
    const TRetornoManager ultimo = Envio()->enviarLoteCTe(
        sel, {QStringLiteral("704"), QStringLiteral("706"), QStringLiteral("701"), QStringLiteral("702")});
    // The grid's order less 706, and not the order of the ids in the selection.
    EXPECT_EQ(enviados, (QStringList{kChave704, kChave701, kChave702}));
    // The result returned is that of the last CT-e sent, 702.
    EXPECT_EQ(ultimo.id_documento, 72);

    EXPECT_EQ(Situacao(71), QStringLiteral("A"));
    EXPECT_EQ(Coluna(71, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000701"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DATA_AUTORIZACAO FROM TORKA_FIS.CTE WHERE ID_CTE = 71")).isNull());
    // The stored document is the file's text as it was, not one put together from the reply.
    EXPECT_EQ(Coluna(71, "ARQUIVO_CTE"), QStringLiteral("<cteProc versao=\"4.00\"><CTe/></cteProc>"));
    EXPECT_TRUE(Coluna(71, "ARQUIVO_TX2").startsWith(QLatin1String("incluirCTe")));
    // Denied: "G" and the database's cancellation with state "G".
    EXPECT_EQ(Situacao(74), QStringLiteral("G"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DATA_REGISTRO_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 74")).isNull());
    EXPECT_EQ(Situacao(72), QStringLiteral("P")) << "204 stays in processing for Resolve";
    // The check comes before the claim, so a CT-e that fails it can be corrected and sent again.
    EXPECT_EQ(Situacao(76), QStringLiteral("D"));
    EXPECT_EQ(Situacao(75), QStringLiteral("D"));
    EXPECT_TRUE(Coluna(76, "ARQUIVO_TX2").isEmpty()) << "a CT-e failing its checks is not assembled";

    const QString texto = log.join('\n');
    EXPECT_TRUE(log.contains(QStringLiteral("[v] ERRO TAG CTe 35261212345678000195570010000007061000007066.O campo Capacidade "
                                            "(KG) do Veículo AAA0002 ultrapassou 6 caracteres.")))
        << texto.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[g] CTe: 000000701 : Resultado: 100  Autorizado o uso do CT-e"))) << texto.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[v] CTe: 000000704 : Resultado: 110  Uso Denegado")));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] CTe: 000000702 : Resultado: 204  Rejeicao: Duplicidade de CT-e")));
    EXPECT_LT(log.indexOf(QStringLiteral("CTe 704 enviado a SEFAZ.")), log.indexOf(QStringLiteral("CTe 701 enviado a SEFAZ.")));
}

// The road a user takes: the screen's CT-e component converts, signs and sends to the
// authority's HTTPS stand-in, whose authorisation is written.
TEST_F(EnvioCTeKitTest, TheCTeTravelsThroughTheKitToTheAuthorityStandIn)
{
    test::ServidorHttpTeste autoridade(QJsonArray{test::RespostaSoap("/cte-envio", "cte", "CTeRecepcaoSincV4", "cteRecepcaoResult",
                                                                     QStringLiteral("100-cte-autorizado.xml"))},
                                       test::TlsDe("servidor"));
    edoc_kit::TspdCTe cte;
    // Only the reception service has an address, so the send has to get by with that single call.
    NaAutoridade(cte, QStringLiteral("SP"), {{"CTeRecepcaoSincV4", autoridade.url(QStringLiteral("/cte-envio"))}});
    kit::EnvioCTeKit envio(kit::ComponenteDoKit(cte), Log());
    envio.csrt = {};
    db::Query sel;
    Selecao(sel, QStringLiteral("71"));
    // No mode is set on envio, and the key that travels is 701's own, unchanged.
    envio.enviarLoteCTe(sel, {QStringLiteral("701")});
    EXPECT_EQ(Situacao(71), QStringLiteral("A")) << log.join('\n').toStdString();
    EXPECT_EQ(Coluna(71, "NUMERO_PROTOCOLO"), QStringLiteral("135240000000077"));
    const auto pedidos = autoridade.requests();
    ASSERT_EQ(pedidos.size(), 1);
    // Takes the document out from between the two tags of the SOAP message and unpacks it, so the
    // checks below read what was really transmitted.
    const QByteArray documento = test::DocumentoCompactado(
        pedidos[0].body, "<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4\">", "</cteDadosMsg>");
    EXPECT_TRUE(documento.contains("Id=\"CTe" + testing::kChave701.toLatin1() + "\"")) << documento.left(200).constData();
    // An outside tool verifies the signature, so the kit's own signing code does not vouch for
    // itself.
    EXPECT_TRUE(test::VerificaComXmlsec1(test::Pki(), documento, "infCte"));
}

// EPEC on the user's road: the screen's mode 2 gives the key and tpEmis the emission type 4,
// with the contingency's moment and reason; the kit's component registers the event at the
// contingency server's stand-in and the CT-e stays in processing with its signed XML stored.
TEST_F(EnvioCTeKitTest, EpecGivesTheKeyTypeFourAndTheCTeIsRegisteredAtTheContingencyServer)
{
    // Changing digit 35 changes the check digit as well: with type 4 the weighted sum of the first
    // 43 digits is 558, 558 mod 11 is 8 and 11 - 8 = 3, so this key ends in 3.
    const QString epec = edoc_kit::ChaveNaForma(testing::kChave701, 4);
    ASSERT_EQ(epec.mid(34, 1), QStringLiteral("4"));
    const auto pedidos = EnviaEmEpec(epec);
    EXPECT_EQ(Coluna(71, "CHAVE_ACESSO"), epec) << log.join('\n').toStdString();
    // The row keeps the screen's code 2, while the key and the TX2 have type 4.
    EXPECT_EQ(Coluna(71, "FORMA_EMISSAO"), QStringLiteral("2"));
    EXPECT_EQ(Situacao(71), QStringLiteral("P")) << log.join('\n').toStdString();
    const QString tx2 = Coluna(71, "ARQUIVO_TX2");
    // The line breaks on both sides make the match cover a whole field, so a value such as 40
    // would not pass for 4.
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nTPEMIS_15=4\r\n"))) << tx2.toStdString();
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nID_3=CTe") + epec + QStringLiteral("\r\n")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nCDV_16=") + epec.right(1) + QStringLiteral("\r\n")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nXJUST_603=Falha de comunicacao com a SEFAZ\r\n")));
    EXPECT_TRUE(tx2.contains(QRegularExpression(QStringLiteral("\\r\\nDHCONT_602=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-03:00\\r\\n"))));
    // Resolve later transmits this stored document as it is, so it must already have the signature
    // and type 4.
    const QString arquivo = Coluna(71, "ARQUIVO_CTE");
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<tpEmis>4</tpEmis>")) && arquivo.contains(QStringLiteral("<Signature")))
        << arquivo.left(300).toStdString();
    // One request, and it is the event: the CT-e itself does not go to the authorisation service
    // at this point.
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].body.contains("<tpEvento>110113</tpEvento>"));
    EXPECT_TRUE(pedidos[0].body.contains("<chCTe>" + epec.toLatin1() + "</chCTe>"));
}

// The authority back, Resolve in mode Normal regularises a CT-e sent in EPEC: the authority does
// not hold it yet, so the CT-e goes to the authorisation service as it was signed (its key and
// emission type 4 kept, the document the schema and xmlsec1 accept). A refusal, a reply of another
// CT-e or of another operation and a broken reply leave it in processing with its stored XML and
// the reason in red; the authorisation writes its protocol and the authorised file; once the
// authority holds it, Resolve only reads its state.
TEST_F(EnvioCTeKitTest, ResolveTransmitsACTeSentInEpecToTheAuthorityKeepingItsKeyAndTypeFour)
{
    const QString epec = edoc_kit::ChaveNaForma(testing::kChave701, 4);
    EnviaEmEpec(epec);
    ASSERT_EQ(Situacao(71), QStringLiteral("P")) << log.join('\n').toStdString();
    // Kept for comparison: the transmission has to send this document, and a refusal has to leave
    // it in the row.
    const QString assinado = Coluna(71, "ARQUIVO_CTE");
    const QByteArray naoConsta =
        "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic>"
        "<cStat>217</cStat><xMotivo>Rejeicao: CT-e nao consta na base de dados da SEFAZ</xMotivo><cUF>35</cUF></retConsSitCTe>";
    // Builds a retCTe in three shapes: without chave there is no protCTe, as when the whole
    // message is refused; with chave but no nProt the protocol block has only the status; with
    // both it also has the protocol number and the digest.
    const auto retCTe = [](const char* cStat, const char* motivo, const QString& chave, const char* nProt) {
        QByteArray prot;
        if (!chave.isEmpty())
            prot = "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><chCTe>" + chave.toLatin1() +
                   "</chCTe><dhRecbto>2026-12-06T09:00:00-03:00</dhRecbto>" +
                   (nProt ? "<nProt>" + QByteArray(nProt) + "</nProt><digVal>kZ8vT3mXQyq0cS1fD6u0y0G3b0A=</digVal>" : QByteArray()) +
                   "<cStat>" + cStat + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protCTe>";
        return "<retCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
               "<verAplic>SP-CTe</verAplic><cStat>" + QByteArray(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo>" + prot +
               "</retCTe>";
    };
    // A well-formed key in the same emission type but for CT-e 702, so only the comparison of keys
    // can tell the reply is foreign.
    const QString outra = edoc_kit::ChaveNaForma(testing::kChave702, 4);
    struct Caso {
        const char* nome;
        QByteArray resposta;
        const char* motivo;  // the red line's text; null for the authorisation
    };
    // The order matters, since all cases work on the same row: the refusals leave it in "P" for
    // the next one, and the authorisation, which moves it to "A", has to be last.
    const Caso casos[] = {
        {"the event not yet shared with the authority",
         retCTe("641", "Rejeicao: O evento previo deste CT-e nao foi autorizado na SVC ou ainda nao foi sincronizado", epec, nullptr),
         "Resultado: 641  Rejeicao: O evento previo deste CT-e"},
        {"the message refused", retCTe("215", "Rejeicao: Falha no schema XML", QString(), nullptr), "Resultado: 215  Rejeicao: Falha"},
        {"another CT-e's protocol", retCTe("100", "Autorizado o uso do CT-e", outra, "135260000000702"),
         "O retorno da SEFAZ é de outro CTe"},
        {"another operation's reply",
         "<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento><cStat>135</cStat><chCTe>" +
             epec.toLatin1() + "</chCTe></infEvento></retEventoCTe>",
         "não é o da autorização do CTe"},
        {"broken", "<retCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><cStat>100</cStat><protCTe><inf",
         "Resposta da SEFAZ"},
        {"authorised", retCTe("100", "Autorizado o uso do CT-e", epec, "135260000000777"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        log.clear();
        // Each case has a new server, so the requests are counted per case. The consult answers
        // 217 every time, which is what leads Resolve on to the transmission.
        test::ServidorHttpTeste autoridade(
            QJsonArray{test::Resposta("POST", "/cte-consulta", 200, Soap("cteConsultaCTResult", "CTeConsultaV4", naoConsta)),
                       test::Resposta("POST", "/cte-envio", 200, Soap("cteRecepcaoResult", "CTeRecepcaoSincV4", c.resposta))},
            test::TlsDe("servidor"));
        edoc_kit::TspdCTe cte;
        NaAutoridade(cte, QStringLiteral("SP"),
                   {{"CTeConsultaV4", autoridade.url(QStringLiteral("/cte-consulta"))},
                    {"CTeRecepcaoSincV4", autoridade.url(QStringLiteral("/cte-envio"))}});
        kit::EnvioCTeKit envio(kit::ComponenteDoKit(cte), Log());
        db::Query sel;
        Selecao(sel, QStringLiteral("71"));
        // The empty second argument means that no selection notice is listened for here; the
        // results are read from the log and the row.
        envio.resolverLoteCTe(sel, {});
        const QString texto = log.join('\n');
        const auto pedidos = autoridade.requests();
        // First the consult, then the transmission; the line below takes the second by its
        // position, hence the ASSERT.
        ASSERT_EQ(pedidos.size(), 2) << texto.toStdString();
        const QByteArray documento = test::DocumentoCompactado(
            pedidos[1].body, "<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4\">", "</cteDadosMsg>");
        // The stored file may begin with an XML declaration that the transmitted document lacks.
        // It is removed from the stored text alone, and the rest has to be equal.
        static const QRegularExpression kProlog(QStringLiteral("^<\\?xml[^>]*\\?>\\s*"));
        EXPECT_EQ(QString::fromUtf8(documento).trimmed(), QString(assinado).remove(kProlog).trimmed())
            << "the CT-e as it was signed in EPEC";
        EXPECT_EQ(Coluna(71, "CHAVE_ACESSO"), epec);
        // Authorised or not, the row goes on saying that the CT-e was issued in EPEC.
        EXPECT_EQ(Coluna(71, "FORMA_EMISSAO"), QStringLiteral("2"));
        if (c.motivo) {
            EXPECT_EQ(Situacao(71), QStringLiteral("P")) << texto.toStdString();
            // The stored XML stays whole after a refusal; without it the next Resolve would have
            // nothing to transmit.
            EXPECT_EQ(Coluna(71, "ARQUIVO_CTE"), assinado);
            EXPECT_TRUE(Coluna(71, "NUMERO_PROTOCOLO").isEmpty());
            bool vermelha = false;
            // Both conditions have to hold on one line, so a reason logged in another colour does
            // not count. The text is read as UTF-8 because of its accents.
            for (const QString& l : log)
                vermelha = vermelha || (l.startsWith(QLatin1String("[v] ")) && l.contains(QString::fromUtf8(c.motivo)));
            EXPECT_TRUE(vermelha) << texto.toStdString();
            continue;
        }
        EXPECT_EQ(Situacao(71), QStringLiteral("A")) << texto.toStdString();
        EXPECT_EQ(Coluna(71, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000777"));
        // The file now stored joins the signed CT-e to its protocol, and its emission type is
        // still 4.
        const QString autorizado = Coluna(71, "ARQUIVO_CTE");
        EXPECT_TRUE(autorizado.contains(QLatin1String("<cteProc")) && autorizado.contains(QLatin1String("<tpEmis>4</tpEmis>")) &&
                    autorizado.contains(QLatin1String("<nProt>135260000000777</nProt>")))
            << autorizado.left(200).toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("[g] CTe: 000000701 : Resultado: 100  Autorizado o uso do CT-e"))) << texto.toStdString();
        EXPECT_TRUE(test::VerificaComXmlsec1(test::Pki(), documento, "infCte"));
        EXPECT_TRUE(test::ValidoNoEsquema(documento, testing::kEsquemaCTe400));
    }

    // A transmission whose reply was lost: the authority already holds the CT-e, so Resolve writes
    // its authorisation from the consult and sends nothing.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL WHERE ID_CTE = 71"));
    // The helper builds the reply of a send; renaming its outer element turns it into the reply of
    // a consult with the same protocol inside.
    const QString consulta = testing::RespostaCTe(epec, QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e"),
                                                  QStringLiteral("135260000000778"))
                                 .replace(QStringLiteral("retCTe"), QStringLiteral("retConsSitCTe"));
    test::ServidorHttpTeste autoridade(
        QJsonArray{test::Resposta("POST", "/cte-consulta", 200, Soap("cteConsultaCTResult", "CTeConsultaV4", consulta.toUtf8()))},
        test::TlsDe("servidor"));
    edoc_kit::TspdCTe cte;
    // The send address is configured although no reply is prepared for it, so a transmission made
    // by mistake would show up as a second request.
    NaAutoridade(cte, QStringLiteral("SP"),
               {{"CTeConsultaV4", autoridade.url(QStringLiteral("/cte-consulta"))},
                {"CTeRecepcaoSincV4", autoridade.url(QStringLiteral("/cte-envio"))}});
    kit::EnvioCTeKit envio(kit::ComponenteDoKit(cte), Log());
    db::Query sel;
    Selecao(sel, QStringLiteral("71"));
    envio.resolverLoteCTe(sel, {});
    EXPECT_EQ(autoridade.requests().size(), 1);
    EXPECT_EQ(Situacao(71), QStringLiteral("A")) << log.join('\n').toStdString();
    // Ends in 778, unlike the 777 of the earlier authorisation, so the value can only come from
    // this consult.
    EXPECT_EQ(Coluna(71, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000778"));

    // Without its signed CT-e nothing is sent: it stays in processing and the user is told why.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL, ARQUIVO_CTE = NULL "
                                   "WHERE ID_CTE = 71"));
    log.clear();
    // This server would authorise a transmission, so the row staying in "P" shows that none was
    // made rather than that one was refused.
    test::ServidorHttpTeste semArquivo(
        QJsonArray{test::Resposta("POST", "/cte-consulta", 200, Soap("cteConsultaCTResult", "CTeConsultaV4", naoConsta)),
                   test::Resposta("POST", "/cte-envio", 200,
                                  Soap("cteRecepcaoResult", "CTeRecepcaoSincV4",
                                       retCTe("100", "Autorizado o uso do CT-e", epec, "135260000000779")))},
        test::TlsDe("servidor"));
    // The same component is pointed at the new server by replacing both addresses, and a new
    // EnvioCTeKit is made from it.
    cte.Enderecos.insert(QStringLiteral("CTeConsultaV4"), semArquivo.url(QStringLiteral("/cte-consulta")));
    cte.Enderecos.insert(QStringLiteral("CTeRecepcaoSincV4"), semArquivo.url(QStringLiteral("/cte-envio")));
    kit::EnvioCTeKit deNovo(kit::ComponenteDoKit(cte), Log());
    Selecao(sel, QStringLiteral("71"));
    // After a 217 the next step would be the transmission; the missing XML stops it before any
    // second call.
    deNovo.resolverLoteCTe(sel, {});
    EXPECT_EQ(semArquivo.requests().size(), 1) << "the consult only";
    EXPECT_EQ(Situacao(71), QStringLiteral("P"));
    EXPECT_TRUE(log.contains(QStringLiteral("[v] O CTe 71 emitido em EPEC não tem o XML assinado com a chave ") + epec +
                             QStringLiteral(" para transmitir à SEFAZ.")))
        << log.join('\n').toStdString();
}

// SVC on the user's road, through the screen's component: the key and tpEmis take the mode's
// emission type, the CT-e carries the contingency's moment and reason, passes the CT-e 4.00 schema
// and its signature verifies, and the contingency server's authorisation is written.
TEST_F(EnvioCTeKitTest, SvcGivesTheKeyItsTypeAndTheSignedCTeGoesToTheContingencyServer)
{
    static const QRegularExpression kDhCont(QStringLiteral("<dhCont>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-03:00</dhCont>"));
    const struct {
        // codigo is at once the screen's code and the emission type in the key, unlike EPEC, where
        // they are 2 and 4. Each UF is paired with the contingency server that attends it.
        int codigo;
        const char* modo;
        const char* uf;
        edoc_kit::TModoOperacao componente;
    } casos[] = {{7, "SVC-RS", "SP", edoc_kit::moSVCRS}, {8, "SVC-SP", "MG", edoc_kit::moSVCSP}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        log.clear();
        // The previous pass left the row authorised, and a send takes only CT-es in "D". The key
        // is not put back: setting a new type rewrites digit 35 and the check digit, so the result
        // is the same from either key.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL, ARQUIVO_CTE = NULL "
                                       "WHERE ID_CTE = 71"));
        // For CT-e 701 the check digit follows the type: type 7 gives the sum 564, 564 mod 11 = 3
        // and the digit 8; type 8 gives 566, then 5 and the digit 6.
        const QString chave = edoc_kit::ChaveNaForma(testing::kChave701, c.codigo);
        test::ServidorHttpTeste svc(
            QJsonArray{test::Resposta("POST", "/cte-svc", 200,
                                      Soap("cteRecepcaoResult", "CTeRecepcaoSincV4",
                                           testing::RespostaCTe(chave, QStringLiteral("100"),
                                                                QStringLiteral("Autorizado o uso do CT-e"),
                                                                QStringLiteral("135260000000%1").arg(c.codigo))
                                               .toUtf8()))},
            test::TlsDe("servidor"));
        edoc_kit::TspdCTe cte;
        cte.ModoOperacao = c.componente;
        NaAutoridade(cte, QString::fromLatin1(c.uf), {{"CTeRecepcaoSincV4", svc.url(QStringLiteral("/cte-svc"))}});
        kit::EnvioCTeKit envio(kit::ComponenteDoKit(cte), Log());
        envio.csrt = {};
        envio.formaEmissao = [&c] {
            return TFormaEmissao{c.codigo, QString::fromLatin1(c.modo), QStringLiteral("Falha de comunicacao com a SEFAZ")};
        };
        db::Query sel;
        Selecao(sel, QStringLiteral("71"));
        envio.enviarLoteCTe(sel, {QStringLiteral("701")});
        const QString texto = log.join('\n');
        EXPECT_EQ(Coluna(71, "CHAVE_ACESSO"), chave);
        EXPECT_EQ(Situacao(71), QStringLiteral("A")) << texto.toStdString();
        EXPECT_EQ(Coluna(71, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000%1").arg(c.codigo));
        const auto pedidos = svc.requests();
        ASSERT_EQ(pedidos.size(), 1) << texto.toStdString();
        const QByteArray documento = test::DocumentoCompactado(
            pedidos[0].body, "<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4\">", "</cteDadosMsg>");
        const QString xml = QString::fromUtf8(documento);
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"CTe") + chave + QLatin1Char('"')));
        // The two elements are neighbours in the document, so one search shows that the type and
        // the check digit were changed together.
        EXPECT_TRUE(xml.contains(QStringLiteral("<tpEmis>%1</tpEmis><cDV>%2</cDV>").arg(c.codigo).arg(chave.right(1))));
        EXPECT_TRUE(kDhCont.match(xml).hasMatch()) << xml.left(600).toStdString();
        EXPECT_TRUE(xml.contains(QLatin1String("<xJust>Falha de comunicacao com a SEFAZ</xJust>")));
        EXPECT_TRUE(test::VerificaComXmlsec1(test::Pki(), documento, "infCte"));
        EXPECT_TRUE(test::ValidoNoEsquema(documento, testing::kEsquemaCTe400));
    }
}

TEST_F(EnvioCTeKitTest, ContingencyKeepsItsDateAndReasonAndFsdaStaysInProcessing)
{
    // The key of FS-DA: emission type 5 at digit 35 and the check digit recomputed (mod 11).
    const QString fsda = QStringLiteral("35261212345678000195570010000007015000007011");
    // The reply is filed under the new key, so it is given only if the component is called with
    // that key and not with the one the row had before.
    respostas[fsda] = {QStringLiteral("999"), QStringLiteral("CT-e REGISTRADA em contingencia 999")};
    db::Query sel;
    Selecao(sel, QStringLiteral("71"));
    Envio(TFormaEmissao{5, QStringLiteral("FS-DA"), QStringLiteral("Falha de comunicacao com a SEFAZ")})
        ->enviarLoteCTe(sel, {QStringLiteral("701")});
    // FS-DA is printed without the authority's authorisation, so the CT-e has to wait in "P" for
    // Resolve.
    EXPECT_EQ(Situacao(71), QStringLiteral("P"));
    EXPECT_EQ(Coluna(71, "FORMA_EMISSAO"), QStringLiteral("5"));
    EXPECT_EQ(Coluna(71, "CHAVE_ACESSO"), fsda);
    EXPECT_EQ(enviados, QStringList{fsda});
    EXPECT_EQ(Coluna(71, "CONTINGENCIA_JUSTIFICATIVA"), QStringLiteral("Falha de comunicacao com a SEFAZ"));
    // The log has the kit's own sentence in place of the status 999 and the text of the reply.
    EXPECT_TRUE(log.contains(QStringLiteral("[g] CTe: 000000701 : Resultado: NFe emitida em Contingência FS-DA")))
        << log.join('\n').toStdString();
    // The TX2 carries the contingency's date and time with the zone, and its reason.
    const QString tx2 = Coluna(71, "ARQUIVO_TX2");
    EXPECT_TRUE(tx2.contains(QRegularExpression(QStringLiteral("\\r\\nDHCONT_602=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d-03:00\\r\\n"))))
        << tx2.toStdString();
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nXJUST_603=Falha de comunicacao com a SEFAZ\r\n")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nID_3=CTe") + fsda + QStringLiteral("\r\n"))) << tx2.toStdString();
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nTPEMIS_15=5\r\n")));
    EXPECT_TRUE(tx2.contains(QStringLiteral("\r\nCDV_16=1\r\n")));

    // Every mode other than Normal writes them (SVC-SP here); Normal clears them.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 72"));
    Selecao(sel, QStringLiteral("72"));
    Envio(TFormaEmissao{8, QStringLiteral("SVC-SP"), QStringLiteral("SEFAZ fora do ar")})->enviarLoteCTe(sel, {QStringLiteral("702")});
    EXPECT_EQ(Coluna(72, "CONTINGENCIA_JUSTIFICATIVA"), QStringLiteral("SEFAZ fora do ar"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT CONTINGENCIA_DATA FROM TORKA_FIS.CTE WHERE ID_CTE = 72")).isNull());
}

TEST_F(EnvioCTeKitTest, OneClaimPerCTeAcrossARunCutOffAndTwoRunsAtOnce)
{
    db::Query sel;
    Selecao(sel, QStringLiteral("71"));
    auto cortado = Envio();
    // Throws at the point named cte-reservado, after the claim is stored and before the authority
    // is called, as if the program had stopped there.
    cortado->pontoDeTeste = [](const char* p) {
        if (QLatin1String(p) == QLatin1String("cte-reservado"))
            throw Exception(QStringLiteral("interrompido"));
    };
    EXPECT_THROW(cortado->enviarLoteCTe(sel, {QStringLiteral("701")}), Exception);
    // The claim survives the exception. If it were undone, a CT-e whose send was cut off later
    // could be sent a second time.
    EXPECT_EQ(Situacao(71), QStringLiteral("P"));
    EXPECT_TRUE(enviados.isEmpty());
    // A later send does not take it again: it waits for Resolve.
    Envio()->enviarLoteCTe(sel, {QStringLiteral("701")});
    EXPECT_TRUE(enviados.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("[v] CTe 701 não foi enviado: não está mais em digitação.")));

    // A second station sends the same selection while the first waits for the authority.
    db::Query sel2, sel3;
    // Each run has a query of its own, because the second one works while the first is still going
    // through its selection; a shared cursor would be moved under it.
    Selecao(sel2, QStringLiteral("72, 74"));
    Selecao(sel3, QStringLiteral("72, 74"));
    auto segunda = Envio();
    bool uma = false;
    aoEnviar = [&](const QString&) {
        // exchange returns the old value: false at the first send, which starts the second run,
        // and true at the sends inside that run, which stops it from starting yet another.
        if (std::exchange(uma, true))
            return;
        // Runs in the middle of the first run's send of 704, which is therefore already claimed.
        // Whichever run claims 702, the other has to pass over it.
        segunda->enviarLoteCTe(sel3, {QStringLiteral("704"), QStringLiteral("702")});
    };
    Envio()->enviarLoteCTe(sel2, {QStringLiteral("704"), QStringLiteral("702")});
    EXPECT_EQ(enviados, (QStringList{kChave704, kChave702})) << "each CT-e sent once";
    EXPECT_EQ(Situacao(72), QStringLiteral("A"));
    EXPECT_EQ(Situacao(74), QStringLiteral("A"));
}

TEST_F(EnvioCTeKitTest, ResolveInNormalOnlyReadsTheAuthoritysState)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE IN (71, 72, 74)"));
    // 702 is refused and 704 cancelled; 71 has no entry and gets the usual authorisation, so one
    // Resolve covers three outcomes.
    respostas[kChave702] = {QStringLiteral("539"), QStringLiteral("Rejeicao: Duplicidade com diferenca na chave")};
    respostas[kChave704] = {QStringLiteral("101"), QStringLiteral("Cancelamento de CT-e homologado")};
    db::Query sel;
    Selecao(sel, QStringLiteral("71, 72, 74"));
    QStringList avisos;
    const AvisoSelecao aviso = [&](const QString& t, TipoAviso) { avisos << t; };
    // In another mode the whole call is refused with one notice, before any CT-e is consulted, so
    // the states are still "P" for the Resolve below.
    Envio(TFormaEmissao{5, QStringLiteral("FS-DA"), QStringLiteral("x")})->resolverLoteCTe(sel, aviso);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!")});
    EXPECT_EQ(Situacao(71), QStringLiteral("P"));

    Envio()->resolverLoteCTe(sel, aviso);
    EXPECT_EQ(Situacao(71), QStringLiteral("A"));
    EXPECT_EQ(Situacao(72), QStringLiteral("D")) << "rejected: back to typing";
    // The emission form goes back to 1 together with the state, so a contingency's form does not
    // stay on a CT-e that will be sent again.
    EXPECT_EQ(Coluna(72, "FORMA_EMISSAO"), QStringLiteral("1"));
    // Cancelled at the authority: "C" and registered by the database.
    EXPECT_EQ(Situacao(74), QStringLiteral("C"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DATA_REGISTRO_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 74")).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("[g] CTe: 000000704 : Resultado: Cancelamento de CT-e homologado")))
        << log.join('\n').toStdString();
}

TEST_F(EnvioCTeKitTest, CancelledWriterKeepsTheStoredXmlAndRegistersOnlyWhatTheAuthorityReported)
{
    // Both rows start with an older XML, so that keeping it and replacing it can be told apart.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A', XML_CANCELAMENTO = '<antigo/>' WHERE ID_CTE IN (71, 72)"));
    // Made from this screen ("N"): the row only, the stored XML kept.
    kit::setarSituacaoCTeCancelado(71, kChave701, QStringLiteral("N"), QString(), QStringLiteral("06/12/2026 09:15:00"));
    EXPECT_EQ(Situacao(71), QStringLiteral("C"));
    EXPECT_EQ(Coluna(71, "XML_CANCELAMENTO"), QStringLiteral("<antigo/>"));
    // The moment is given as text, day first; reading it back in the same format shows that day
    // and month were not exchanged and the seconds were kept.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM TORKA_FIS.CTE "
                                   "WHERE ID_CTE = 71"))
                  .AsString(),
              QStringLiteral("06/12/2026 09:15:00"));
    // A cancellation made from this screen leaves the registration empty; it is filled only by the
    // "R" road below.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT DATA_REGISTRO_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 71")).isNull());
    // Learned from the authority ("R"): its XML and the database's registration.
    kit::setarSituacaoCTeCancelado(72, kChave702, QStringLiteral("R"), QStringLiteral("<procEventoCTe/>"), QString());
    EXPECT_EQ(Situacao(72), QStringLiteral("C"));
    EXPECT_EQ(Coluna(72, "XML_CANCELAMENTO"), QStringLiteral("<procEventoCTe/>"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT DATA_REGISTRO_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 72")).isNull());
}

TEST_F(EnvioCTeKitTest, ConsultReadsTheCTeKeyByTagsWhenTheReplyIsNotWellFormed)
{
    kit::ComponenteCTe c = Componente();
    // The reply ends after a cStat, with infProt, protCTe and the root still open, so an XML
    // parser would reject it and only the search by tags can answer.
    c.ConsultarCT = [](const QString&) {
        return QStringLiteral("<retConsSitCTe><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo><protCTe><infProt>"
                              "<chCTe>%1</chCTe><nProt>135260000009999</nProt><cStat>100</cStat>")
            .arg(kChave702);
    };
    kit::EnvioCTeKit envio(c, Log());
    const TRetornoManager r = envio.consultarCTe(QStringLiteral("00000000000000000000000000000000000000000000"), 72);
    EXPECT_EQ(r.chaveAcesso, kChave702);
    EXPECT_EQ(r.protocolo, QStringLiteral("135260000009999"));
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    // The reply has no element for the number; the result gives it with nine digits, zeros
    // included, as the key and the log lines do.
    EXPECT_EQ(r.numero_documento, QStringLiteral("000000702"));
}

TEST_F(EnvioCTeKitTest, SelectionChecksBeforeSendAndResolve)
{
    // Three kinds of CT-e for the table below: 71 closed and in typing, 72 in processing, 74 in
    // typing but not closed.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 72"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 74"));
    const QString soDigitacao = QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão "
                                               "resolver caso tenha CTe em Processamento.");
    const QString soProcessamento = QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão "
                                                   "enviar caso tenha CTe em Digitação.");
    const QString motivo = QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ");
    // The reason is two spaces, which has to count as no reason at all.
    const TFormaEmissao fsda{5, QStringLiteral("FS-DA"), QStringLiteral("  ")};
    const struct {
        const char* ids;
        const char* operacao;
        TFormaEmissao modo;
        QStringList avisos;
    } casos[] = {
        {"0", "E", {}, {QStringLiteral("Atenção! Selecione um CTe para prosseguir! ")}},
        {"71", "E", {}, {}},
        {"71, 72", "E", {}, {soDigitacao}},
        {"74", "E", {}, {soDigitacao}},
        {"72", "R", fsda, {}},
        {"71", "R", {}, {soProcessamento}},
        {"71", "E", fsda, {motivo}},
    };
    for (const auto& c : casos) {
        db::Query sel;
        Selecao(sel, QString::fromLatin1(c.ids));
        // Declared inside the loop, so each case sees its own notices; the function returns true
        // exactly when there are none.
        QStringList avisos;
        const bool ok = kit::verificaSelecaoEnvioCTe(sel, QString::fromLatin1(c.operacao), c.modo, false,
                                                     [&](const QString& t, TipoAviso) { avisos << t; });
        EXPECT_EQ(avisos, c.avisos) << c.ids << " " << c.operacao;
        EXPECT_EQ(ok, c.avisos.isEmpty()) << c.ids;
    }
    // The name is matched without regard to case, and an unknown one gives nullopt rather than
    // some default mode, so the caller has to deal with it.
    EXPECT_EQ(kit::ModoOperacaoCTe(QStringLiteral("svc-sp")), edoc_kit::moSVCSP);
    EXPECT_EQ(kit::ModoOperacaoCTe(QStringLiteral("SCAN")), std::nullopt);
}

} // namespace
} // namespace torka::edoc
