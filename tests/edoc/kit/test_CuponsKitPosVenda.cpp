// After the sale on the kit-mode manager: cancellation (after a cash closing, refused,
// accepted), printing by the point of sale's mode (E, L, P), voiding with 102 returned, the
// e-mail by the document's kind, the points of sale's emission type with its log rows, and
// the modes the server keeps.
#include "CupomKitFixture.h"

#include "platform/values/Exceptions.h"

#include <QFileInfo>

namespace torka::edoc::testing {
namespace {

using T = TTipoEnvio;

// Runs each test with the fixture's coupons already authorised, so a test starts where the sale
// ended. Requests go to the manager's canned answers, and the kit's messages are read back from
// the lists erros, avisos and informacoes.
class CuponsKitPosVendaTest : public CupomKitTest {
protected:
    void SetUp() override
    {
        CupomKitTest::SetUp();
        // There is no WHERE, so each coupon in the table becomes "A". The cancellation needs that
        // state: a coupon in "D" gets a warning and sends nothing.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'A'"));
    }
    // The cancel request is answered 135 whatever the argument. What varies is the state given by
    // the consult that follows, and that state decides whether the cancellation is kept or rolled
    // back.
    void RespondeCancelamento(const QString& situacaoNaConsulta)
    {
        manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/cancela"), QString(),
                         "135260000099999|135|Evento registrado e vinculado a NFC-e");
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                         Consulta(situacaoNaConsulta, QStringLiteral("135"), QStringLiteral("Evento registrado")));
    }
    // Gives the body of the first matching request, not the latest, and an empty string when none
    // matches. The query is left out of the comparison because only the URL's path is looked at. A
    // test that posts twice to one path must read the body before the second post, or send the
    // same text both times.
    QString CorpoDe(const QString& fimDoCaminho) const
    {
        for (const net::HttpRequest& r : manager.Recebidas())
            if (QUrl(r.url).path().endsWith(fimDoCaminho))
                return QString::fromUtf8(r.body);
        return QString();
    }
};

TEST_F(CuponsKitPosVendaTest, CancellationAfterTheCashClosingRefusedAndAccepted)
{
    // The "&" is there on purpose: sent raw in a form body it would end the justification field
    // and start another one.
    const QString motivo = QStringLiteral("Cliente desistiu & voltou");
    // After the point of sale's cash closing: refused before any request.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) "
                                   "VALUES (1, 1, DATE '2026-12-01')"));
    // The server is ready to accept, so the count of zero below can only come from the kit's own
    // check of the cash closing.
    RespondeCancelamento(QStringLiteral("CANCELADA"));
    EXPECT_TRUE(kit::CuponsKit::verificarFechamentoCaixa(100));
    Kit().CancelarNFCe(100, kChaveCupom, motivo, fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_EQ(erros, QStringList{QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.")});
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/cancela")), 0);
    // The closing has to go, or the next cancellations would be refused for the same reason and
    // never reach the consult.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_PDV.FECHAMENTO"));

    // The server's consult still says authorised: the cancelled state written in the
    // cancellation's transaction is rolled back, the coupon stays "A".
    erros.clear();
    RespondeCancelamento(QStringLiteral("AUTORIZADA"));
    Kit().CancelarNFCe(100, kChaveCupom, motivo, fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
    // The reason is written together with the state, so an empty reason shows that the rollback
    // took back the whole update and not just SITUACAO.
    EXPECT_EQ(CampoCupom("CANCELAMENTO_MOTIVO"), QString());
    // The rollback must also end the transaction, since the next cancellation runs on the same
    // connection.
    EXPECT_FALSE(baseCupom->InTransaction());

    // Only the consult's state changes from the run before, which makes it the one cause of the
    // different result.
    RespondeCancelamento(QStringLiteral("CANCELADA"));
    Kit().CancelarNFCe(100, kChaveCupom, motivo, fita, QStringLiteral("ANA"), T::teNFCE);
    // The list was last cleared before the run that was rolled back, so this also shows that the
    // rolled-back run put nothing in erros.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("C"));
    // The protocol is the first field of the cancel answer "135260000099999|135|...".
    EXPECT_EQ(CampoCupom("CANCELAMENTO_PROTOCOLO"), QStringLiteral("135260000099999"));
    EXPECT_EQ(CampoCupom("CANCELAMENTO_MOTIVO"), motivo);
    // The justification's "&" stays inside its field.
    EXPECT_TRUE(CorpoDe(QStringLiteral("/nfce/cancela")).contains(QStringLiteral("&Justificativa=Cliente+desistiu+%26+voltou&")));
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("Evento Registrado e Vinculado a NFCe!")));

    // A coupon not authorised: the warning, nothing sent.
    const int antes = Contagem(QStringLiteral("/ManagerAPIWeb/nfce/cancela"));
    // The number of requests was taken just before, so the check is that it does not grow,
    // whatever the earlier runs have sent.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'D'"));
    Kit().CancelarNFCe(100, kChaveCupom, motivo, fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/cancela")), antes);
}

TEST_F(CuponsKitPosVendaTest, PrintingFollowsThePointOfSalesMode)
{
    // "E": the server prints; a reprint names the point of sale's printer.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PDV SET NFCE_IMPRESSORA = 'CAIXA 1' WHERE SEQUENCIAL_PDV = 1"));
    // One path serves both ways of printing. The query text tells the answers apart: "Url=0" when
    // the server prints, "url=1" when it gives back the address of a PDF.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/imprime"), QStringLiteral("Url=0"), "Impresso");
    kit::CuponsKit& c = Kit();
    // The print calls work on loaded parameters, so this comes after the printer's name is written
    // to the point of sale. Loading makes no request either, as the empty list below shows.
    c.carregarParametrosCupom(100);
    // "I" gives back an empty text without asking the server, while "R", the reprint, sends the
    // request.
    EXPECT_EQ(c.ImprimirNFe_NFCeManagerEdoc(QString(), kChaveCupom, T::teNFCE, QStringLiteral("I")), QString());
    EXPECT_TRUE(manager.Recebidas().isEmpty());
    EXPECT_EQ(c.ImprimirNFe_NFCeManagerEdoc(QString(), kChaveCupom, T::teNFCE, QStringLiteral("R")), QStringLiteral("Impresso"));
    // The whole address is compared, so the order of the parameters counts, and so do both ways of
    // writing a space: "+" in the printer's name, "%20" in the free text.
    EXPECT_EQ(manager.Caminhos().last(), QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + kChaveCupom +
                                             QStringLiteral("&Url=0&ModoImpressao=impressora&Impressora=CAIXA+1&quantidade=1"
                                                            "&TextoLivre=SEGUNDA%20VIA"));

    // "L": the PDF fetched from the server's own host, saved privately and printed here.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/imprime"), QStringLiteral("url=1"),
                     "http://127.0.0.1:1/ManagerAPIWeb/arquivos/cupom.pdf");
    // The address given back by the print answer leads to a second request, for the file itself,
    // on the path registered here.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/arquivos/cupom.pdf"), QString(),
                     LeDadoManager(QStringLiteral("danfe.pdf")));
    QStringList abertos;
    // Stands in for opening the file on the desktop and keeps "verb file" as one text. The hook
    // refers to a list local to this test, so it must not be called after the test ends.
    c.abreArquivo = [&](const QString& arquivo, const QString& verbo) { abertos << verbo + QLatin1Char(' ') + arquivo; };
    // The third argument picks the mode without touching the database: 2 is "L" here and 3 is "P"
    // further down.
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 2, TOrigemEnvio_Log::oeGerenciadoreDOC);
    c.ImprimirNFCe(kChaveCupom, fita);
    // An assertion that stops the test, because first() must not be called on an empty list.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().startsWith(QStringLiteral("print ")));
    // Skips the six characters of "print " and leaves the file's path.
    const QFileInfo pdf(abertos.first().mid(6));
    EXPECT_EQ(pdf.fileName(), kChaveCupom + QStringLiteral(".pdf"));
    // Keeps just the read bits of group and others and expects none of them set, so only the owner
    // may read the saved coupon.
    EXPECT_EQ(pdf.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // The same print answer now points to another host. The kit must throw instead of fetching
    // from it, and the list of opened files stays at one.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/imprime"), QStringLiteral("url=1"),
                     "http://outro.exemplo:1/cupom.pdf");
    EXPECT_THROW(c.ImprimirNFCe(kChaveCupom, fita), Exception);
    EXPECT_EQ(abertos.size(), 1);

    // "P": the server's print manager.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/printmanager"), QString(), "Enviado");
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 3, TOrigemEnvio_Log::oeGerenciadoreDOC);
    c.ImprimirNFCe(kChaveCupom, fita);
    // The full body is compared, so a field added, renamed or moved breaks this check.
    EXPECT_EQ(CorpoDe(QStringLiteral("/printmanager")), QStringLiteral("chave=") + kChaveCupom +
                                                            QStringLiteral("&Visao=TspdNFCe&sincronizadopm=0&cnpj=12345678000195&grupo=grupo1"));
}

TEST_F(CuponsKitPosVendaTest, VoidingReturns102AndRaisesARejection)
{
    // The answer has three fields divided by "|": protocol, code and text. They become protocolo
    // and codigoRetorno, with the unsplit answer kept in retorno_completo.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/inutiliza"), QString(),
                     "135260000077777|102|Inutilizacao de numero homologado");
    kit::CuponsKit& c = Kit();
    // Voiding takes a series and a range of numbers instead of a coupon, so the parameters are set
    // directly and not loaded through a coupon.
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oeGerenciadoreDOC);
    const kit::RetornoInutilizacao r =
        c.InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("Salto de numeração"), true, T::teNFCE);
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.protocolo, QStringLiteral("135260000077777"));
    EXPECT_EQ(r.retorno_completo, QStringLiteral("135260000077777|102|Inutilizacao de numero homologado"));
    const QString corpo = CorpoDe(QStringLiteral("/nfce/inutiliza"));
    // The year is two digits of the server's date, so 2026 gives "Ano=26", and not of this
    // machine's clock. The comparison stops at "numera", before the accented letters, and so
    // leaves their encoding open.
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("Ano=") + kit::CuponsKit::ServerDate().toString(QStringLiteral("yy")) +
                                 QStringLiteral("&Serie=1&NFIni=10&NFFin=12&CNPJ=12345678000195&Justificativa=Salto+de+numera")))
        << corpo.toStdString();

    // Protocol "0" with code 241 is a rejection. With the fifth argument true it is raised as an
    // exception; with false the same answer comes back as a result and the caller must look at the
    // code.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/inutiliza"), QString(),
                     "0|241|Rejeição: Um número da faixa já foi utilizado");
    try {
        c.InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("x"), true, T::teNFCE);
        FAIL();
    } catch (const Exception& e) {
        // The message is the third field alone, without the code or any prefix.
        EXPECT_EQ(e.Message(), QStringLiteral("Rejeição: Um número da faixa já foi utilizado"));
    }
    // Not shown when the caller does not ask.
    EXPECT_EQ(c.InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("x"), false, T::teNFCE)
                  .codigoRetorno,
              QStringLiteral("241"));
}

TEST_F(CuponsKitPosVendaTest, EmailXmlAndConsultByTheDocumentsKind)
{
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfe/email"), QString(), "E-mail enfileirado");
    kit::CuponsKit& c = Kit();
    // The document's kind chooses the path: TeNFE goes to /nfe/email although the method is named
    // after the NFC-e.
    c.EnviarEmailNFCe(100, QStringLiteral("a@b.com.br"), kChaveCupom, fita, T::TeNFE);
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfe/email")), 1);
    // Here the separators are encoded too, "=" as %3D and "&" as %26, while "@" stays as it is.
    // The cancellation differs: it encodes the values and leaves the separators between its fields
    // plain.
    EXPECT_EQ(CorpoDe(QStringLiteral("/nfe/email")),
              QStringLiteral("EmailDestinatario%3Da@b.com.br%26ChaveNota%3D") + kChaveCupom);
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("E-mail enviado para: a@b.com.br")));
    // With no address nothing is sent, so the count stays at the one request made before.
    c.EnviarEmailNFCe(100, QString(), kChaveCupom, fita, T::TeNFE);
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfe/email")), 1);

    // The consult by key, "150" authorised out of time.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                     Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("150"), QStringLiteral("Autorizado fora de prazo")));
    // Code 150 still gives "A", and only the description tells that the authorisation came late.
    const TRetornoManager r = c.ConsultarNFCe(100, kChaveCupom, fita, T::teNFCE);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo"));

    // No key: only the log line, no request.
    const qsizetype antes = manager.Recebidas().size();
    // The key is a single space, not an empty text, so a blank key has to count as no key.
    EXPECT_EQ(c.RecuperarXMLNFCe(QStringLiteral(" "), fita, 100, T::teNFCE), QString());
    EXPECT_EQ(manager.Recebidas().size(), antes);

    // The discard of an NF-e on its own path, a server exception with its prefix.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfe/descarta"), QString(),
                     "EXCEPTION|EspdManNFeException|Documento autorizado");
    try {
        c.descartarDocumentoServidor(kChaveCupom, true);
        FAIL();
    } catch (const Exception& e) {
        // The answer "EXCEPTION|class|text" loses its first field, and the other two follow the
        // fixed prefix, joined by spaces.
        EXPECT_EQ(e.Message(), QStringLiteral("Problemas ao descartar no Manager e-Doc! EspdManNFeException Documento autorizado"));
    }
}

TEST_F(CuponsKitPosVendaTest, EmissionTypeOfThePointsOfSaleAndItsLog)
{
    kit::CuponsKit& c = Kit();
    // Type 9 comes with a date, and all the active points of sale must get both in the one call.
    c.AtualizarTipoEmissaoPDVs(QStringLiteral("9"), TTipoConexao::tcDBE, 1, QStringLiteral("Falha na internet"),
                               QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.PDV WHERE TIPO_EMISSAO = 9 AND "
                                                 "CONTINGENCIA_DATA IS NOT NULL")),
              QStringLiteral("3"));  // the three active points of sale
    // Going back to type 1 with a null date must clear the contingency date, not leave the old one
    // in place.
    c.AtualizarTipoEmissaoPDVs(QStringLiteral("1"), TTipoConexao::tcDBE, 1, QString(), QDateTime());
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.PDV WHERE CONTINGENCIA_DATA IS NOT NULL")),
              QStringLiteral("0"));

    // Point of sale 3 changes it; 2 is the other one on line: two rows.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PDV SET MODO_INTEGRACAO = 'OFFLINE' WHERE SEQUENCIAL_PDV = 1"));
    // The point of sale that makes the change gets a row with the reason as typed. Point 2 gets a
    // row naming point 3 as the origin, and point 1, just set to OFFLINE, gets none.
    c.InserirLogTipoEmissao(3, QStringLiteral("9"), 7, 1, QStringLiteral("Falha na internet"), QStringLiteral("ANA"),
                            QStringLiteral("OFFLINE"), TTipoConexao::tcDBE);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO")), QStringLiteral("2"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT MOTIVO FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 3")),
              QStringLiteral("Falha na internet"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT MOTIVO FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 2")),
              QStringLiteral("Tipo Emissão Alterado pelo PDV:  3 Motivo: Falha na internet"));
    // Grouping by the shared columns gives one row only if both log rows agree on them. The value
    // reads as 2 distinct ids, user ANA, user id 7 and form OFFLINE, so the ids must differ while
    // the rest is equal.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(DISTINCT ID_PDV_LOG_TIPO_EMISSAO) || USUARIO || ID_USUARIO || "
                                                 "CONTINGENCIA_FORMA FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO GROUP BY USUARIO, "
                                                 "ID_USUARIO, CONTINGENCIA_FORMA")),
              QStringLiteral("2ANA7OFFLINE"));
}

TEST_F(CuponsKitPosVendaTest, ModesTheServerKeeps)
{
    kit::CuponsKit& c = Kit();
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oeGerenciadoreDOC);
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QString(), "OK");
    // A type with no server mode is refused; 9 is the server's offline mode 10.
    c.SetarModoManagerNFCe(QStringLiteral("3"));
    // The refusal is a message in erros and not an exception, and it comes before any request.
    EXPECT_EQ(erros.size(), 1);
    EXPECT_TRUE(manager.Recebidas().isEmpty());
    c.SetarModoManagerNFCe(QStringLiteral("9"));
    EXPECT_EQ(manager.Caminhos().last(), QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=10"));

    // The query text "Modo=" limits this answer to changes of mode; the same path is also read
    // with "GetConfig=1" at the end of the test.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("Modo="), "OK");
    c.AlterarModoNFeParametros(QStringLiteral("FS-DA"));
    EXPECT_EQ(manager.Caminhos().last(), QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=FSDA"));
    // The hyphen is dropped in the request, FSDA, and kept in the message. The contingency message
    // ends in a carriage return, which the one for Normal does not have.
    EXPECT_EQ(informacoes, QStringList{QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\r")});
    c.AlterarModoNFeParametros(QStringLiteral("Normal"));
    EXPECT_EQ(informacoes.last(), QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
    // A server exception is no success.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("Modo="),
                     "EXCEPTION|EspdManNFeException|Modo inválido");
    c.AlterarModoNFeParametros(QStringLiteral("SVCAN"));
    // Still the two messages of the changes that worked, so the failed one announced nothing.
    EXPECT_EQ(informacoes.size(), 2);
    EXPECT_EQ(erros.last(), QStringLiteral("Problemas ao alterar Modo!\rEspdManNFeException Modo inválido"));

    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/modo"), QString(),
                     LeDadoManager(QStringLiteral("cte_modo_fsda.txt")));
    QString ambiente;
    // Starts at -1, an index no item can have, so the 1 expected below proves that the hook was
    // called.
    int item = -1;
    c.mostraAmbiente = [&](const QString& a) { ambiente = a; };
    c.selecionaModo = [&](int i) { item = i; };
    EXPECT_EQ(c.retornaModoCTe(), QStringLiteral("CONTINGENCIA"));
    EXPECT_EQ(ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(item, 1);
    // This answer has the mode line alone, with nothing about the environment, and must still be
    // read as NORMAL.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/modo"), QString(), "ModoOperacao=Normal");
    EXPECT_EQ(c.retornaModoCTe(), QStringLiteral("NORMAL"));

    // The configuration comes as "name=value" lines ending in CR LF. The value wanted is on the
    // second line, so the first must be passed over without its line ending getting into the
    // result.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("GetConfig=1"),
                     "Modo=Normal\r\nNumeroAutomatico=1");
    EXPECT_EQ(c.lerNumeroAutomatico(QStringLiteral("NFE")), QStringLiteral("1"));
    EXPECT_TRUE(kit::CuponsKit::fDataServidor().isValid());
}

} // namespace
} // namespace torka::edoc::testing
