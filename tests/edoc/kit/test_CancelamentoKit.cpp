// The cancellation by event through the kit-mode manager, against the loopback HTTPS stand-in
// of the authority on the test database: the NF-e accepted (the consult's outcome, or the event's
// own when the consult fails), refused (rolled back), the refusals before anything is written,
// the claim that lets one of two runs through; the CT-e accepted, refused, issued outside the
// system; and the "Cancela" button.
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/frame/auxiliares/U_eDocNFeCancelamento.h"
#include "platform/ui/DataControls.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/values/Exceptions.h"
#include "tests/platform/edoc_kit/KitTeste.h"
#include "ui_U_eDoc_Nativo.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextEdit>

#include <csignal>
#include <unistd.h>

namespace torka::edoc {
namespace {

// Both keys contain the CNPJ 12345678000195 that Tela gives to the components. The NF-e key is
// also written out in full inside the two replies below, so a change here has to be repeated
// there.
constexpr char kChaveNFe[] = "35241212345678000195550010000012341123456781";
constexpr char kChaveCTe[] = "35241212345678000195570010000000771000000770";

// The authority's reply in its SOAP 1.2 envelope, inside the service's result element.
QByteArray Envelope(const char* projeto, const char* servico, const char* resultado, const QByteArray& retorno)
{
    // retorno is pasted in unchanged and lands in the middle of the document, so it must be a
    // well-formed element with no XML declaration of its own. The result name serves as both
    // opening and closing tag. With "nfe" and "NFeRecepcaoEvento4" the namespace ends in
    // nfe/wsdl/NFeRecepcaoEvento4.
    return QByteArray("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><") + resultado +
           " xmlns=\"http://www.portalfiscal.inf.br/" + projeto + "/wsdl/" + servico + "\">" + retorno + "</" + resultado +
           "></soap:Body></soap:Envelope>";
}

// The trim drops the file's final line break, so the reply sits directly between the result
// element's tags.
QByteArray Arquivo(const char* nome) { return test::DadoKit(QStringLiteral("retornos/") + QLatin1String(nome)).trimmed(); }

// The path has to be the one Tela registers for the same service. The same holds for the consult
// and for the CT-e event below.
QJsonObject EventoNFe(const QByteArray& retorno)
{
    return test::Resposta("POST", "/evento", 200, Envelope("nfe", "NFeRecepcaoEvento4", "nfeResultMsg", retorno));
}
QJsonObject ConsultaNFe(const QByteArray& retorno)
{
    return test::Resposta("POST", "/consulta", 200, Envelope("nfe", "NFeConsultaProtocolo4", "nfeResultMsg", retorno));
}
QJsonObject EventoCTe(const QByteArray& retorno)
{
    return test::Resposta("POST", "/cte-evento", 200,
                          Envelope("cte", "CTeRecepcaoEventoV4", "cteRecepcaoEventoResult", retorno));
}
// The fault names no project or service, so one body does for whichever path is asked to fail.
// HTTP 500 together with a SOAP fault means the service answered but gave no outcome for the
// document.
QJsonObject Falha(const char* caminho)
{
    return test::Resposta("POST", caminho, 500,
                          "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                          "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text "
                          "xml:lang=\"pt\">Servico paralisado</soap:Text></soap:Reason></soap:Fault></soap:Body>"
                          "</soap:Envelope>");
}

// A refusal of the cancellation event, and the consult that still shows the note authorised.
const QByteArray kEventoRecusado =
    "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
    "<cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"
    "<cStat>501</cStat><xMotivo>Rejeicao: Prazo de cancelamento superior ao previsto na Legislacao</xMotivo>"
    "<chNFe>35241212345678000195550010000012341123456781</chNFe><tpEvento>110111</tpEvento></infEvento></retEvento>"
    "</retEnvEvento>";
// Status 100 with the same key: after a refused event, the consult finds the note still
// authorised, so nothing in this reply could count as a cancellation.
const QByteArray kConsultaAutorizada =
    "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cStat>100</cStat>"
    "<xMotivo>Autorizado o uso da NF-e</xMotivo><chNFe>35241212345678000195550010000012341123456781</chNFe></retConsSitNFe>";

// The screens built by Tela hold callbacks that write into this fixture's counters, so a screen
// must not outlive the test body. The counters add up over all screens of one test: a second Tela
// does not reset them.
class CancelamentoKitTest : public testing::EdocTest {
protected:
    void SetUp() override
    {
        // The base setup has to come first. The statements below update note 7008 and CT-e 61,
        // which this class does not insert, and an UPDATE that matches no row would pass silently.
        EdocTest::SetUp();
        // The folder is set through a free function, not on a screen, so it would stay in force
        // for later tests if TearDown did not set it again.
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        QDir().mkpath(dir.filePath(QStringLiteral("xml")));
        // Note 7008 authorised with the stand-in's key; its order 8 invoiced.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1', "
                                       "NUMERO_PROTOCOLO = '135240000000001' WHERE ID_NOTA_FISCAL = 7008")
                            .arg(QLatin1String(kChaveNFe)));
        // 'F' is the starting point for the last field of Nota(): a recorded cancellation turns it
        // into 'A', while a refused or rolled-back one must leave 'F'.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO) VALUES (8, 'F')"));
        // CT-e 61 authorised with the stand-in's key.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A', CHAVE_ACESSO = '%1', "
                                       "NUMERO_PROTOCOLO = '135240000000077' WHERE ID_CTE = 61")
                            .arg(QLatin1String(kChaveCTe)));
    }
    void TearDown() override
    {
        DefinePastaConfiguracaoKit(QString());
        EdocTest::TearDown();
    }
    // A screen whose components talk to the stand-in, the database clock fixed, the user's
    // cancellation confirmed; it counts the database side's calls and the CT-e's record.
    std::unique_ptr<TF_eDoc_Nativo> Tela(const test::ServidorHttpTeste& autoridade)
    {
        // The queue list is replaced by an empty one, so building the screen does not depend on
        // the printers of the machine running the tests.
        SpoolerFormularios semFilas;
        semFilas.filas = [] { return QStringList(); };
        auto t = std::make_unique<TF_eDoc_Nativo>(nullptr, net::Transport{}, semFilas);
        // The casts give both pointers one type, without which the braced list could not be
        // deduced. A component added to the screen later is not covered by this loop and must be
        // set up by hand, as the coupon test does.
        for (edoc_kit::ComponenteKit* c : {static_cast<edoc_kit::ComponenteKit*>(&t->spdNFe),
                                           static_cast<edoc_kit::ComponenteKit*>(&t->spdCTe)}) {
            c->UF = QStringLiteral("SP");
            c->CNPJ = QStringLiteral("12345678000195");
            // The test server presents a certificate from the test PKI, so the client needs that
            // PKI's root to accept the TLS connection.
            c->Raizes = test::Pki().path("ca.pem");
            test::ComCertificado(*c);
        }
        t->spdNFe.DiretorioXmlDestinatario = dir.filePath(QStringLiteral("xml"));
        // Each key selects a service and each path must equal the one in the matching reply
        // helper: "/evento", "/consulta", "/cte-evento". The NF-e keys carry no version suffix,
        // whereas the CT-e key ends in V4.
        t->spdNFe.Enderecos.insert(QStringLiteral("NFeRecepcaoEvento"), autoridade.url(QStringLiteral("/evento")));
        t->spdNFe.Enderecos.insert(QStringLiteral("NFeConsultaProtocolo"), autoridade.url(QStringLiteral("/consulta")));
        t->spdCTe.Enderecos.insert(QStringLiteral("CTeRecepcaoEventoV4"), autoridade.url(QStringLiteral("/cte-evento")));
        // Half a minute before the 11:00:00 that the tests expect from the authority. The gap
        // shows where a recorded time came from: 10:59:30 is this clock, 11:00:00 is the reply.
        t->dataServidor = [] { return QDateTime(QDate(2024, 12, 5), QTime(10, 59, 30)); };
        // The last argument is the user's confirmation; passing false makes cancelarNFe leave the
        // note untouched. The first is the justification later found in the event, the note and
        // the CT-e.
        t->dadosCancelamento(QStringLiteral("Cliente desistiu da compra"), QStringLiteral("D"), 0, 0, 0, true);
        // The step is copied before it is replaced, and the wrapper calls the copy. Calling
        // through the field instead would re-enter the wrapper without end. The real database work
        // still runs, so Nota() shows its effect.
        auto banco = t->passosCancelamento.cancelarNFeBanco;
        t->passosCancelamento.cancelarNFeBanco = [this, banco](int id, const Variant& data) {
            ++registrosNFe;
            banco(id, data);
        };
        // Unlike the step above, these two are replaced outright: they record their arguments and
        // run nothing else.
        t->passosCancelamento.cancelarFaturamentoSupplier = [this](double id) { supplier << id; };
        // One call appends five strings, so a size of 5 means one recorded CT-e. The XML is
        // reduced to "xml" or "-", depending on whether it holds the event's return element, which
        // keeps the expected lists short.
        t->passosCancelamento.setarSituacaoCTeCancelado = [this](double id, const QString& chave, const QString& tipo,
                                                                 const QString& xml, const QString& data) {
            cteCancelado << QString::number(id) << chave << tipo << (xml.contains(QLatin1String("<retEventoCTe")) ? "xml" : "-")
                         << data;
        };
        return t;
    }
    // Reads through another connection, so it shows what is committed and not what the screen's
    // own transaction still holds. Seven fields joined by '|': status, protocol, date,
    // justification, registration, XML, order. A note not yet cancelled reads "A|-|-|-|sem
    // registro|sem xml|F". The last field is order 8 whatever the id, so for another note just the
    // earlier fields are meaningful.
    QString Nota(int id = 7008)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT SITUACAO || '|' || NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-') || '|' || "
                           "NVL(TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'), '-') || '|' || "
                           "NVL(JUSTIFICATIVA_CANCELAMENTO, '-') || '|' || "
                           "CASE WHEN DATA_REGISTRO_CANCELAMENTO IS NULL THEN 'sem registro' ELSE 'registrada' END || '|' || "
                           "CASE WHEN XML_CANCELAMENTO LIKE '%<procEventoNFe%' THEN 'xml' ELSE 'sem xml' END || '|' || "
                           "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8) "
                           "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                .arg(id));
    }
    // Same idea for CT-e 61, with six fields: status, protocol, justification, user, date,
    // registration. NVL turns a null into '-', so an empty column stays visible in the comparison.
    QString CTe()
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT SITUACAO || '|' || NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-') || '|' || "
                           "NVL(JUSTIFICATIVA_CANCELAMENTO, '-') || '|' || NVL(USUARIO_CANCELAMENTO, '-') || '|' || "
                           "NVL(TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'), '-') || '|' || "
                           "CASE WHEN DATA_REGISTRO_CANCELAMENTO IS NULL THEN 'sem registro' ELSE 'registrado' END "
                           "FROM TORKA_FIS.CTE WHERE ID_CTE = 61"));
    }
    // Plain text drops the colours of the progress box, so the tests check the wording and not the
    // red highlight.
    static QString Log(const TF_eDoc_Nativo& t) { return t.tela->RichProgresso->toPlainText(); }

    int registrosNFe = 0;
    QList<double> supplier;
    QStringList cteCancelado;
};

// Both replies report success, and the closing log line tells which one supplied the outcome:
// "Cancelamento de NF-e homologado" here, from the consult, against "Evento registrado e vinculado
// a NF-e" when the consult fails.
TEST_F(CancelamentoKitTest, AnAcceptedEventCancelsTheNoteWithTheConsultsProtocolAndItsDatabaseSideOnce)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml")),
                                                  ConsultaNFe(Arquivo("101-situacao-cancelada.xml"))},
                                       test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    t->cancelarNFe(7008);
    // Protocol and 11:00:00 come from the authority, since the clock gave 10:59:30. The
    // justification is the one confirmed on the screen, and the final 'A' shows order 8 reopened
    // from 'F'.
    EXPECT_EQ(Nota(), QStringLiteral("C|135240000000009|05/12/2024 11:00:00|Cliente desistiu da compra|registrada|xml|A"));
    EXPECT_EQ(registrosNFe, 1) << "the road reaches the database side once, after the authority's answer";
    EXPECT_EQ(supplier, QList<double>{7008});
    EXPECT_TRUE(Log(*t).endsWith(QStringLiteral("Recebendo Retorno...\n\nCancelamento de NF-e homologado"))) << Log(*t).toStdString();
    const auto pedidos = autoridade.requests();
    ASSERT_EQ(pedidos.size(), 2);
    // The event carries the database clock with its offset, and the next check looks for the
    // authorisation protocol ending in 001, not the cancellation protocol ending in 009, which
    // exists once the authority has answered.
    EXPECT_TRUE(pedidos[0].body.contains("<dhEvento>2024-12-05T10:59:30-03:00</dhEvento>")) << pedidos[0].body.constData();
    EXPECT_TRUE(pedidos[0].body.contains("<nProt>135240000000001</nProt><xJust>Cliente desistiu da compra</xJust>"));
    EXPECT_TRUE(pedidos[1].body.contains(QByteArray("<chNFe>") + kChaveNFe + "</chNFe>"));

    // The sale is undone once: an order invoiced again is not reopened by a later record.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8"));
    // Recording the same cancellation again with an empty XML replaces the stored one, hence "sem
    // xml" below, but keeps the justification. The order keeps its 'F' because the note was
    // already cancelled.
    t->setarSituacaoNFeCancelada(7008, QStringLiteral("135240000000009"), QStringLiteral("05/12/2024 11:00:00"), QString());
    EXPECT_EQ(Nota(), QStringLiteral("C|135240000000009|05/12/2024 11:00:00|Cliente desistiu da compra|registrada|sem xml|F"));

    // A cancelled note is refused before anything is written or sent.
    dialogs.ExpectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"));
    t->cancelarNFe(7008);
    // Still the two requests of the first run, so the refused call contacted nobody.
    EXPECT_EQ(autoridade.requests().size(), 2);
}

// The event and the consult reach the authority with no transaction open on this connection,
// under a claim another workstation already reads, while that workstation writes; the claim
// is gone afterwards. A note another workstation holds is left alone, told, and nothing sent.
TEST_F(CancelamentoKitTest, TheAuthorityIsAskedOutsideAnyTransactionUnderTheNotesClaim)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml")),
                                                  ConsultaNFe(Arquivo("101-situacao-cancelada.xml"))},
                                       test::TlsDe("servidor"));
    // The claim is planted before the run, as if another station were at work. The note itself
    // still reads 'A', so the refusal below comes from the claim and not from the status.
    ReservaDeOutraEstacao("NFE", 7008);
    auto t = Tela(autoridade);
    dialogs.ExpectMessage(QStringLiteral("A NF-e 8 já está sendo processada por outra estação (estação caixa-02, processo 4321, "
                                         "usuário BETO, desde 19/12/2026 10:00:00). Aguarde o fim dessa operação e selecione "
                                         "a nota de novo."));
    t->cancelarNFe(7008);
    EXPECT_TRUE(autoridade.requests().isEmpty());
    // A refusal by claim leaves 'A', while a run that gets past this point and then fails leaves
    // 'P'. The same note can therefore be tried again as soon as the other claim is gone.
    EXPECT_EQ(Nota(), QStringLiteral("A|-|-|-|sem registro|sem xml|F"));
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_NFE.RESERVA_DOCUMENTO"));

    QStringList durante;
    // The working transport is kept and called by the wrapper, so the requests still reach the
    // server while the database is inspected from inside each one.
    const net::Transport envia = t->spdNFe.Transporte;
    t->spdNFe.Transporte = [&](const net::HttpRequest& r) {
        durante << DuranteAChamada("NFE", 7008);
        return envia(r);
    };
    t->cancelarNFe(7008);
    // Two entries, one for the event and one for the consult: no open transaction here, a write by
    // the other station that goes through, and one claim in place. A transaction held across the
    // network call would make other stations wait on the authority.
    EXPECT_EQ(durante, QStringList(2, QStringLiteral("transacao=0 escrita=ok reservas=1")));
    EXPECT_EQ(Nota(), QStringLiteral("C|135240000000009|05/12/2024 11:00:00|Cliente desistiu da compra|registrada|xml|A"));
    // The claim must be released at the end of a finished run, or the next station would be told
    // the note is still being processed.
    EXPECT_EQ(Reservas(), QStringLiteral("0"));
}

// The event alone is enough to cancel: protocol, date and XML match the run with a working
// consult, so a failure after acceptance must not undo what the authority has registered.
TEST_F(CancelamentoKitTest, With135AndAFailingConsultTheOutcomeComesFromTheEventReply)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml")), Falha("/consulta")},
                                       test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    t->cancelarNFe(7008);
    EXPECT_EQ(Nota(), QStringLiteral("C|135240000000009|05/12/2024 11:00:00|Cliente desistiu da compra|registrada|xml|A"));
    EXPECT_TRUE(Log(*t).endsWith(QStringLiteral("\n\nEvento registrado e vinculado a NF-e"))) << Log(*t).toStdString();
}

// The batch is reported as processed, 128, but the event inside it is rejected, 501. The inner
// status decides, so reading just the outer one would take this refusal for a success.
TEST_F(CancelamentoKitTest, ARefusedEventRollsTheDatabaseSideBackAndLeavesTheNoteInProcessing)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(kEventoRecusado), ConsultaNFe(kConsultaAutorizada)},
                                       test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    t->cancelarNFe(7008);
    // 'P' survives the rollback because that change is committed before the registration starts.
    // The registration fields and the order are back to their earlier values.
    EXPECT_EQ(Nota(), QStringLiteral("P|-|-|-|sem registro|sem xml|F"));
    EXPECT_TRUE(Log(*t).endsWith(QStringLiteral("\n\nRejeicao: Prazo de cancelamento superior ao previsto na Legislacao. "
                                               "Cancelamento")) ||
                Log(*t).contains(QStringLiteral("Rejeicao: Prazo de cancelamento")))
        << Log(*t).toStdString();
    EXPECT_FALSE(db::Database::Find(QStringLiteral("Data_Base"))->InTransaction());

    // The authority unreachable: the error box, the rollback, the error raised to the loop.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7008"));
    // The note was put back to 'A' first, since the previous run left it in 'P' and the status
    // check would have stopped this one.
    test::ServidorHttpTeste fora(QJsonArray{Falha("/evento")}, test::TlsDe("servidor"));
    auto semAutoridade = Tela(fora);
    dialogs.ExpectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                                         "vermelho no campo \"Progresso\" !"));
    // A refusal is an answer and returns normally, as above. A fault gives no answer, so the call
    // shows the error box and raises.
    EXPECT_THROW(semAutoridade->cancelarNFe(7008), Exception);
    EXPECT_EQ(Nota(), QStringLiteral("P|-|-|-|sem registro|sem xml|F"));
    EXPECT_FALSE(db::Database::Find(QStringLiteral("Data_Base"))->InTransaction());
}

TEST_F(CancelamentoKitTest, RefusalsBeforeTheAuthorityWriteNothingAndAnUnconfirmedRunLeavesTheNoteAuthorised)
{
    // A reply is ready on purpose: if one of these runs did send its event, it would be answered
    // and counted, and the check for no requests would fail.
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml"))}, test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    // A note in typing.
    dialogs.ExpectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"));
    // Note 7004 is in 'P', so the status check stops it.
    t->cancelarNFe(7004);
    // A note on a manifest still open.
    t->passosCancelamento.documentoVinculadoMDFe = [](double, double nota) {
        // The text returned is quoted in the message as the manifest's situation; an empty
        // optional means no manifest holds the note.
        return nota == 7008 ? std::optional<QString>(QStringLiteral("Autorizado")) : std::nullopt;
    };
    dialogs.ExpectMessage(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
                                         "com a situação \"Autorizado\"!"));
    t->cancelarNFe(7008);
    t->passosCancelamento.documentoVinculadoMDFe = [](double, double) { return std::optional<QString>(); };
    // The user did not confirm.
    t->dadosCancelamento(QString(), QString(), 0, 0, 0, false);
    // No message is expected here: an unconfirmed run ends silently, and before the change to 'P',
    // which is why the note still reads 'A'.
    t->cancelarNFe(7008);
    EXPECT_EQ(Nota(), QStringLiteral("A|-|-|-|sem registro|sem xml|F"));
    EXPECT_EQ(Nota(7004).left(1), QStringLiteral("P"));
    EXPECT_TRUE(autoridade.requests().isEmpty());
    EXPECT_EQ(registrosNFe, 0);

    // A cancellation learned elsewhere (a consult) recorded without a justification: the note's
    // database side takes the system's default one.
    t->setarSituacaoNFeCancelada(7008, QStringLiteral("135240000000009"), QStringLiteral("05/12/2024 11:00:00"), QString());
    // The unconfirmed call above left the justification empty, so the default text is stored. The
    // order is reopened just as in a cancellation made from this screen.
    EXPECT_EQ(Nota(), QStringLiteral("C|135240000000009|05/12/2024 11:00:00|Erro na Digitação da Nota Fiscal|registrada|"
                                     "sem xml|A"));
}

// The second run is nested in the first one's test point, so both overlap in one thread and the
// order is the same each time, with no timing involved.
TEST_F(CancelamentoKitTest, OfTwoRunsAtOnceOnlyTheOneThatClaimedTheNoteGoesOnAndACutRunLeavesNothingRegistered)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml")),
                                                  ConsultaNFe(Arquivo("101-situacao-cancelada.xml"))},
                                       test::TlsDe("servidor"));
    auto primeira = Tela(autoridade);
    auto segunda = Tela(autoridade);
    bool viuSegunda = false;
    primeira->passosCancelamento.pontoDeTeste = [&](const char* ponto) {
        // ASSERT_STREQ returns from the lambda, not from the test, and compiles because the lambda
        // returns void.
        ASSERT_STREQ(ponto, "kit-cancelamento-evento");
        // Another workstation sees the claim, and nothing of the registration.
        EXPECT_EQ(Nota(), QStringLiteral("P|-|-|-|sem registro|sem xml|F"));
        // By now the note reads 'P', so the second run is turned away by the status check.
        segunda->cancelarNFe(7008);
        viuSegunda = true;
        // The run is cut here.
        throw Exception(QStringLiteral("interrompido"));
    };
    // The second run's refusal, then the cut run's error box.
    dialogs.ExpectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"));
    // The order of the two expectations follows the nesting: the inner refusal appears before the
    // outer run fails.
    dialogs.ExpectMessage(std::nullopt);
    // A try block instead of EXPECT_THROW, so that the message can be compared: it must be the one
    // thrown at the test point, not an error from elsewhere.
    try {
        primeira->cancelarNFe(7008);
        ADD_FAILURE() << "the cut run went on";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("interrompido"));
    }
    EXPECT_TRUE(viuSegunda);
    // The cut run leaves the note in 'P' and does not hand it back to 'A', so it cannot be
    // cancelled again by just repeating the command.
    EXPECT_EQ(Nota(), QStringLiteral("P|-|-|-|sem registro|sem xml|F"));
    EXPECT_TRUE(autoridade.requests().isEmpty()) << "nothing was sent";
    EXPECT_TRUE(supplier.isEmpty());
}

// The CT-e path sends one request: the event's reply is the whole outcome, with no consult after
// it.
TEST_F(CancelamentoKitTest, ACTeAcceptedWith135IsRecordedAndARefusedOneIsRolledBack)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoCTe(Arquivo("135-cte-cancelamento.xml"))}, test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    t->cancelarCTe(61);
    EXPECT_EQ(CTe(), QStringLiteral("C|135240000000078|Cliente desistiu da compra|ANA|05/12/2024 11:00:00|registrado"));
    // The date handed to the recorder is the authority's 11:00:00, the same as in the CT-e row,
    // and "xml" confirms that the event's return was passed along.
    EXPECT_EQ(cteCancelado, (QStringList{"61", kChaveCTe, "N", "xml", "05/12/2024 11:00:00"}));
    EXPECT_TRUE(Log(*t).endsWith(QStringLiteral("\n\nEvento registrado e vinculado a CT-e"))) << Log(*t).toStdString();
    const auto pedidos = autoridade.requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].body.contains("<dhEvento>2024-12-05T10:59:30-03:00</dhEvento>")) << pedidos[0].body.constData();
    EXPECT_TRUE(pedidos[0].body.contains("<nProt>135240000000077</nProt>"));

    // The authority refuses: its message in red, the registration rolled back, the CT-e left "P".
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A', NUMERO_PROTOCOLO_CANCELAMENTO = NULL, "
                                   "JUSTIFICATIVA_CANCELAMENTO = NULL, USUARIO_CANCELAMENTO = NULL, DATA_CANCELAMENTO = NULL, "
                                   "DATA_REGISTRO_CANCELAMENTO = NULL WHERE ID_CTE = 61"));
    // The refusal is made by rewriting the accepted reply. If the file's text changes, replace
    // finds nothing, the reply stays an acceptance and the EXPECT_THROW below fails.
    QByteArray recusa = Arquivo("135-cte-cancelamento.xml");
    recusa.replace("<cStat>135</cStat><xMotivo>Evento registrado e vinculado a CT-e</xMotivo>",
                   "<cStat>999</cStat><xMotivo>Rejeicao: Erro nao catalogado</xMotivo>");
    test::ServidorHttpTeste recusou(QJsonArray{EventoCTe(recusa)}, test::TlsDe("servidor"));
    auto outra = Tela(recusou);
    dialogs.ExpectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
                                         "vermelho no campo \"Progresso\" !"));
    // Here a refusal by the authority raises, unlike the NF-e, where a refused event returns
    // normally.
    EXPECT_THROW(outra->cancelarCTe(61), Exception);
    EXPECT_EQ(CTe(), QStringLiteral("P|-|-|-|-|sem registro"));
    EXPECT_TRUE(Log(*outra).endsWith(QStringLiteral("Rejeicao: Erro nao catalogado")));
    // The five strings are those of the first run, since both screens share the list.
    EXPECT_EQ(cteCancelado.size(), 5) << "nothing recorded for the refused one";
}

TEST_F(CancelamentoKitTest, ACTeIssuedOutsideTheSystemHasItsRegistrationCommittedWithoutAnEventAndPaidTitlesRefuse)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoCTe(Arquivo("135-cte-cancelamento.xml"))}, test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    t->passosCancelamento.ctePossuiTitulosRecebidos = [](double) { return true; };
    dialogs.ExpectMessage(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por "
                                         "favor cancele a baixa do Titulo se quiser continuar o Cancelamento!\""));
    // This check comes before the status change, so the CT-e stays 'A' and the same screen can run
    // again below.
    t->cancelarCTe(61);
    EXPECT_EQ(CTe(), QStringLiteral("A|-|-|-|-|sem registro"));

    t->passosCancelamento.ctePossuiTitulosRecebidos = [](double) { return false; };
    t->passosCancelamento.documentoEmitidoForaSistemaCTe = [](double) { return 1; };
    // With the document marked as issued outside, the run ends in a commit and not in a request.
    // The authority's steps are skipped, including the recorder.
    t->cancelarCTe(61);
    EXPECT_EQ(CTe().section(QLatin1Char('|'), 0, 0), QStringLiteral("C"));
    EXPECT_TRUE(CTe().endsWith(QStringLiteral("|registrado")));
    EXPECT_FALSE(db::Database::Find(QStringLiteral("Data_Base"))->InTransaction());
    EXPECT_TRUE(autoridade.requests().isEmpty());
    EXPECT_TRUE(cteCancelado.isEmpty());
}

TEST_F(CancelamentoKitTest, TheCTeAnswerIsAcceptedOnlyFor101And135)
{
    test::ServidorHttpTeste autoridade(QJsonArray{}, test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    try {
        // Called directly, without cancelarCTe around it: an unaccepted status raises with the
        // authority's reason as the message, and the row stays as it was.
        t->validaRetornoCancelamentoCTe(QStringLiteral("1"), QStringLiteral("999"), QStringLiteral("Rejeicao: outra"),
                                        QStringLiteral("j"), 61, QString());
        ADD_FAILURE() << "999 was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Rejeicao: outra"));
    }
    EXPECT_EQ(CTe(), QStringLiteral("A|-|-|-|-|sem registro"));
    EXPECT_EQ(t->validaRetornoCancelamentoCTe(QStringLiteral("135240000000099"), QStringLiteral("101"),
                                              QStringLiteral("Cancelamento homologado"), QStringLiteral("Frete duplicado"), 61,
                                              QStringLiteral("06/12/2024 08:30:00")),
              QStringLiteral("101"));
    // "sem registro" although the status is 'C': this method writes the authority's outcome, while
    // the registration date belongs to an earlier step of cancelarCTe that did not run here.
    EXPECT_EQ(CTe(), QStringLiteral("C|135240000000099|Frete duplicado|ANA|06/12/2024 08:30:00|sem registro"));
}

TEST_F(CancelamentoKitTest, TheCancelButtonRunsTheBillingDatePassThenTheFacade)
{
    test::ServidorHttpTeste autoridade(QJsonArray{}, test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    QStringList passos;
    // Both steps are replaced by recorders, so the click proves the order of the calls and nothing
    // about their work.
    t->passosCancelamento.faturamentoRomaneio = [&] { passos << "faturamento"; };
    t->passosCancelamento.cancelarFacade = [&] { passos << "facade"; };
    t->tela->btnCancela->click();
    EXPECT_EQ(passos, (QStringList{"faturamento", "facade"}));
    // As the screen connects it, the facade of the tab shown runs: with nothing selected it
    // says so, and nothing is logged as not connected.
    auto padrao = Tela(autoridade);
    dialogs.ExpectMessage(std::nullopt);
    // The default steps may end in EAbort, which is swallowed; the checks that follow require the
    // expected dialog to have appeared.
    try {
        padrao->btnCancelaClick();
    } catch (const EAbort&) {
    }
    EXPECT_TRUE(dialogs.Pending().isEmpty());
    EXPECT_FALSE(Log(*padrao).contains(QStringLiteral("não conectado"))) << Log(*padrao).toStdString();
}

// "Cancela" on the NF-e tab, the user's road: the note is cancelled on the dialog's OK, though
// the dialog reports "not confirmed" again when it is released, and the cancellation group
// shows; a dialog left with "Sair" cancels nothing and leaves the group hidden.
TEST_F(CancelamentoKitTest, TheNFeTabShowsItsCancellationGroupAfterAConfirmedCancellation)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml")),
                                                  ConsultaNFe(Arquivo("101-situacao-cancelada.xml"))},
                                       test::TlsDe("servidor"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET VISUALIZAR = 1, ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 7008"));
    // The unconfirmed pass must run first: it leaves the note in 'A' with the replies unused,
    // while the confirmed one leaves it in 'C', where it can't be cancelled again.
    for (const bool confirma : {false, true}) {
        auto t = Tela(autoridade);
        t->passosCancelamento.faturamentoRomaneio = [] {};
        // Starts as true so that, in the first pass, a callback that never ran would fail the
        // visibility check.
        bool visivel = true;
        QString log;
        // The inner dialogs are expected inside the callback because they open while the manager's
        // window is still modal.
        dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
            EXPECT_FALSE(t->tela->GroupCancelamento->isVisibleTo(t.get()));
            dialogs.ExpectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
            dialogs.ExpectModal(QStringLiteral("F_eDocNFeCancelamento"), [&](ui::Form& dialogo) {
                // The cast is valid because the expectation names this form.
                auto& d = static_cast<TF_eDocNFeCancelamento&>(dialogo);
                d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
                confirma ? d.btnOKClick() : d.btnSairClick();
            });
            t->tela->btnCancela->click();
            // isVisibleTo looks for explicit hiding between the group and the screen, so the
            // answer does not depend on the screen itself being shown.
            visivel = t->tela->GroupCancelamento->isVisibleTo(t.get());
            log = Log(*t);
            form.Close();
        });
        t->gerenciarNFe(7008);
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << log.toStdString();
        EXPECT_EQ(visivel, confirma) << log.toStdString();
        EXPECT_EQ(Nota().left(1), confirma ? QStringLiteral("C") : QStringLiteral("A")) << log.toStdString();
    }
}

TEST_F(CancelamentoKitTest, ACouponsNoteIsCancelledWithItsCouponAndWithoutAClaim)
{
    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml")),
                                                  ConsultaNFe(Arquivo("101-situacao-cancelada.xml"))},
                                       test::TlsDe("servidor"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO) VALUES "
                                   "(501, 1, 'A', '%1')")
                        .arg(QLatin1String(kChaveNFe)));
    auto t = Tela(autoridade);
    // The flag sends the cancellation through spdNFCe, which the screen owns and which must exist
    // before the run. It is set up by hand because Tela prepares just the other two.
    t->FIs_NFCe = true;
    t->spdNFCe = std::make_unique<edoc_kit::TspdNFCe>();
    edoc_kit::TspdNFCe& nfce = *t->spdNFCe;
    nfce.UF = QStringLiteral("SP");
    nfce.CNPJ = QStringLiteral("12345678000195");
    nfce.Raizes = test::Pki().path("ca.pem");
    test::ComCertificado(nfce);
    nfce.DiretorioXmlDestinatario = dir.filePath(QStringLiteral("xml"));
    // The copy must come before the clear on the next line, or the coupon component would be left
    // without addresses too.
    nfce.Enderecos = t->spdNFe.Enderecos;
    t->spdNFe.Enderecos.clear();  // nothing goes through the NF-e component
    t->cancelarNFe(7008);
    EXPECT_EQ(Nota(), QStringLiteral("C|135240000000009|05/12/2024 11:00:00|Cliente desistiu da compra|registrada|xml|A"));
    // The coupon's date is the database clock, 10:59:30, while its note takes the authority's
    // 11:00:00.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || '|' || CANCELAMENTO_MOTIVO || '|' || CANCELAMENTO_USER || "
                                                 "'|' || TO_CHAR(CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:SS') FROM "
                                                 "TORKA_PDV.CUPOM WHERE ID_CUPOM = 501")),
              QStringLiteral("C|Cliente desistiu da compra|ANA|05/12/2024 10:59:30"));
    EXPECT_EQ(autoridade.requests().size(), 2);

    // Refused: the coupon's cancellation is rolled back with the rest.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'A', CANCELAMENTO_MOTIVO = NULL WHERE ID_CUPOM = 501"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7008"));
    test::ServidorHttpTeste recusa(QJsonArray{EventoNFe(kEventoRecusado), ConsultaNFe(kConsultaAutorizada)},
                                   test::TlsDe("servidor"));
    // Inserting under an existing key replaces the address, so the same screen now talks to the
    // server that refuses.
    nfce.Enderecos.insert(QStringLiteral("NFeRecepcaoEvento"), recusa.url(QStringLiteral("/evento")));
    nfce.Enderecos.insert(QStringLiteral("NFeConsultaProtocolo"), recusa.url(QStringLiteral("/consulta")));
    t->cancelarNFe(7008);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || '|' || NVL(CANCELAMENTO_MOTIVO, '-') FROM TORKA_PDV.CUPOM "
                                                 "WHERE ID_CUPOM = 501")),
              QStringLiteral("A|-"));
    // Without a claim there was no separately committed change to 'P', so the rollback brings the
    // note all the way back to 'A'.
    EXPECT_EQ(Nota().left(1), QStringLiteral("A")) << "a coupon's note is not claimed";
}

// A run in another process of this program, cut at the event: the claim stays, nothing of the
// registration, nothing sent, and a second run does not take the note again.
TEST_F(CancelamentoKitTest, ARunKilledBeforeTheEventLeavesTheNoteClaimedWithNothingRegisteredAndIsNotRepeated)
{
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the sharding variables inherited, the child could find its single test assigned to
    // another shard and exit without running it.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    // The child opens the same database file, so what it commits is visible here. The variable
    // also tells its test that it was started as a child.
    env.insert(QStringLiteral("TORKA_TESTE_KIT_CANCELA_BASE"), path);
    filho.setProcessEnvironment(env);
    // The child writes its marker to stderr, and readAll reads standard output, so the channels
    // are merged.
    filho.setProcessChannelMode(QProcess::MergedChannels);
    // The link is resolved to the path of the running binary, so the child is this same program
    // limited to one test.
    filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_filter=CancelamentoKitFilho.CancelaANota7008")});
    QByteArray saida;
    // The output is collected because the marker may arrive split over two reads. The loop also
    // ends if the child exits or stays silent for 60 seconds, and the assertion after it then
    // shows what was printed.
    while (!saida.contains("PAUSA kit-cancelamento-evento") && filho.waitForReadyRead(60000))
        saida += filho.readAll();
    ASSERT_TRUE(saida.contains("PAUSA kit-cancelamento-evento")) << saida.toStdString();
    EXPECT_EQ(Nota(), QStringLiteral("P|-|-|-|sem registro|sem xml|F")) << "the registration is not yet committed";
    ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
    // After SIGKILL no destructor or rollback code of the child runs, so the pending registration
    // must be discarded by the database itself. Waiting makes sure the process is gone before the
    // note is read again.
    filho.waitForFinished(30000);
    EXPECT_EQ(Nota(), QStringLiteral("P|-|-|-|sem registro|sem xml|F"));

    test::ServidorHttpTeste autoridade(QJsonArray{EventoNFe(Arquivo("135-cancelamento.xml"))}, test::TlsDe("servidor"));
    auto t = Tela(autoridade);
    dialogs.ExpectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"));
    t->cancelarNFe(7008);
    EXPECT_TRUE(autoridade.requests().isEmpty());
    // The wrapped database step was not reached: the 'P' left by the dead child stops the run at
    // the status check.
    EXPECT_EQ(registrosNFe, 0);
}

// The child of the test above: the test's database file, the run stopped at the event.
class CancelamentoKitFilho : public testing::EdocTest {
protected:
    // With the variable set, the parent's file is opened as it stands, with note 7008 already
    // authorised. Without it the base's database is used and the test then skips itself. The user
    // is set by hand because the session is opened directly here.
    void AbreBase() override
    {
        if (qEnvironmentVariable("TORKA_TESTE_KIT_CANCELA_BASE").isEmpty())
            return EdocTest::AbreBase();
        path = qEnvironmentVariable("TORKA_TESTE_KIT_CANCELA_BASE");
        session = db::EngineSession::open(path);
        db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    }
};

TEST_F(CancelamentoKitFilho, CancelaANota7008)
{
    // A normal run of the whole suite also finds this test, and without a parent there is no
    // prepared database to work on.
    if (qEnvironmentVariable("TORKA_TESTE_KIT_CANCELA_BASE").isEmpty())
        GTEST_SKIP() << "only as a child of the cancellation tests";
    SpoolerFormularios semFilas;
    semFilas.filas = [] { return QStringList(); };
    TF_eDoc_Nativo t(nullptr, net::Transport{}, semFilas);
    t.dadosCancelamento(QStringLiteral("Cliente desistiu da compra"), QStringLiteral("D"), 0, 0, 0, true);
    // Prints the marker the parent searches for and flushes it at once, then holds the run at the
    // event. The pause is 600 times 100 ms, about 60 seconds, so a child whose parent died does
    // not stay for ever.
    t.passosCancelamento.pontoDeTeste = [](const char* ponto) {
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    t.cancelarNFe(7008);
}

} // namespace
} // namespace torka::edoc
