// After the sale: cancellation with the cash-closing rule and the server's word, voiding,
// printing by the point of sale's mode, preview by the key's model, e-mail, the XML saved
// privately, status and the points of sale's emission modes.
#include "CupomFixture.h"

#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QFileInfo>

namespace torka::edoc::testing {
namespace {

using T = TTipoEnvio;

class PosVendaNFCeTest : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'A'"));
    }
    void RespondeCancelamento(const QString& situacaoNaConsulta)
    {
        manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/cancela"), QString(),
                         "135260000099999|135|Evento registrado e vinculado a NFC-e");
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                         Consulta(situacaoNaConsulta, QStringLiteral("135"), QStringLiteral("Evento registrado")));
    }
    QString CorpoDe(const QString& fimDoCaminho) const
    {
        for (const net::HttpRequest& r : manager.Recebidas())
            if (QUrl(r.url).path().endsWith(fimDoCaminho))
                return QString::fromUtf8(r.body);
        return QString();
    }
};

TEST_F(PosVendaNFCeTest, CancellationAcceptedByTheServer)
{
    RespondeCancelamento(QStringLiteral("CANCELADA"));
    Cupons().CancelarNFCe(100, kChaveCupom, QStringLiteral("Cliente desistiu da compra"), fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("C"));
    EXPECT_EQ(CampoCupom("CANCELAMENTO_PROTOCOLO"), QStringLiteral("135260000099999"));
    EXPECT_EQ(CampoCupom("CANCELAMENTO_MOTIVO"), QStringLiteral("Cliente desistiu da compra"));
    EXPECT_EQ(CampoCupom("SITUACAO_WS_OFFLINE"), QStringLiteral("P"));
    EXPECT_EQ(CorpoDe(QStringLiteral("/nfce/cancela")),
              QStringLiteral("ChaveNota=") + kChaveCupom +
                  QStringLiteral("&Justificativa=Cliente+desistiu+da+compra&CNPJ=12345678000195&Grupo=grupo1"));
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("Evento Registrado e Vinculado a NFCe!")));
    EXPECT_FALSE(baseCupom->InTransaction());
}

// The cancel post and the consult reach the server with no transaction open on the coupon's
// connection; the accepted cancellation is recorded afterwards.
TEST_F(PosVendaNFCeTest, TheServerIsAskedWithNoTransactionOpen)
{
    RespondeCancelamento(QStringLiteral("CANCELADA"));
    QStringList durante;
    observa = [this, &durante](const net::HttpRequest& r) {
        durante << QUrl(r.url).path().section(QLatin1Char('/'), -1) + (baseCupom->InTransaction() ? QStringLiteral(" em transação")
                                                                                                  : QString());
    };
    Cupons().CancelarNFCe(100, kChaveCupom, QStringLiteral("Cliente desistiu da compra"), fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_TRUE(durante.contains(QStringLiteral("cancela"))) << durante.join(u',').toStdString();
    EXPECT_TRUE(durante.filter(QStringLiteral("em transação")).isEmpty()) << durante.join(u',').toStdString();
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("C"));
}

TEST_F(PosVendaNFCeTest, CancellationRefusedKeepsTheCouponAuthorised)
{
    RespondeCancelamento(QStringLiteral("AUTORIZADA"));
    Cupons().CancelarNFCe(100, kChaveCupom, QStringLiteral("Cliente desistiu da compra"), fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(CampoCupom("CANCELAMENTO_MOTIVO"), QString());
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("   Evento registrado e vinculado a NFC-e")));
    EXPECT_FALSE(baseCupom->InTransaction());

    // A server exception: the error dialog, the coupon untouched.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/cancela"), QString(),
                     "EXCEPTION|EspdManNFCeException|Prazo de cancelamento superior");
    Cupons().CancelarNFCe(100, kChaveCupom, QStringLiteral("Cliente desistiu da compra"), fita, QStringLiteral("ANA"), T::teNFCE);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().startsWith(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ")));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
}

TEST_F(PosVendaNFCeTest, CancellationAfterTheCashClosingIsRefusedWithoutARequest)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) "
                                   "VALUES (1, 1, DATE '2026-12-01')"));
    RespondeCancelamento(QStringLiteral("CANCELADA"));
    Cupons().CancelarNFCe(100, kChaveCupom, QStringLiteral("Cliente desistiu da compra"), fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_EQ(erros, QStringList{QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.")});
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/cancela")), 0);
    // A closing of another point of sale does not count.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.FECHAMENTO SET SEQUENCIAL_PDV = 2"));
    Cupons().CancelarNFCe(100, kChaveCupom, QStringLiteral("Cliente desistiu da compra"), fita, QStringLiteral("ANA"), T::teNFCE);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("C"));

    // Only an authorised coupon is cancelled.
    Cupons().CancelarNFCe(100, kChaveCupom, QStringLiteral("Cliente desistiu da compra"), fita, QStringLiteral("ANA"), T::teNFCE);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().endsWith(QStringLiteral("na situação \"Autorizada\"!")));
}

TEST_F(PosVendaNFCeTest, VoidingReturnsSuccessAndRaisesRejections)
{
    CuponsNFCe& c = Cupons();
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/inutiliza"), QString(),
                     "135260000077777|102|Inutilizacao de numero homologado");
    const TRetornoManager r = c.InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"),
                                               QStringLiteral("Falha na sequencia de numeracao"), true, T::teNFCE);
    EXPECT_EQ(r.protocolo, QStringLiteral("135260000077777"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.retorno_completo, QStringLiteral("135260000077777|102|Inutilizacao de numero homologado"));
    EXPECT_TRUE(CorpoDe(QStringLiteral("/nfce/inutiliza")).contains(QStringLiteral("&Serie=1&NFIni=10&NFFin=12&CNPJ=12345678000195&")));

    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/inutiliza"), QString(),
                     "0|241|REJEIÇÃO: Um número da faixa já foi utilizado");
    try {
        c.InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("motivo longo o bastante"),
                         true, T::teNFCE);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("REJEIÇÃO: Um número da faixa já foi utilizado"));
    }
    EXPECT_EQ(c.InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"),
                               QStringLiteral("motivo longo o bastante"), false, T::teNFCE)
                  .codigoRetorno,
              QStringLiteral("241"));
}

TEST_F(PosVendaNFCeTest, PrintingFollowsThePointOfSalesMode)
{
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/imprime"), QStringLiteral("Url=0"), "OK");
    // "E" without a printer: the reprint goes to the server's default printer.
    Cupons().ImprimirNFCe(kChaveCupom, fita);
    ASSERT_EQ(manager.Caminhos().size(), 1);
    EXPECT_EQ(manager.Caminhos().first(),
              QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + kChaveCupom +
                  QStringLiteral("&Url=0&ModoImpressao=impressora&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PDV SET NFCE_IMPRESSORA = 'CAIXA 1' WHERE SEQUENCIAL_PDV = 1"));
    Cupons().ImprimirNFCe(kChaveCupom, fita);
    EXPECT_TRUE(manager.Caminhos().last().contains(QStringLiteral("&Impressora=CAIXA+1&")));
    // The print that follows an authorisation in mode "E" is the server's own.
    EXPECT_EQ(Cupons().ImprimirNFe_NFCeManagerEdoc(QString(), kChaveCupom, T::teNFCE, QStringLiteral("I")), QString());
    EXPECT_EQ(manager.Caminhos().size(), 2);

    // "P": the print manager.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/printmanager"), QString(), "Enviado");
    EXPECT_EQ(Cupons(TOrigemEnvio_Log::oePDV, 3).ImprimirNFe_NFCeManagerEdoc(QString(), kChaveCupom, T::teNFCE, QStringLiteral("R")),
              QStringLiteral("Enviado"));
    EXPECT_EQ(CorpoDe(QStringLiteral("/printmanager")), QStringLiteral("chave=") + kChaveCupom +
                                                            QStringLiteral("&Visao=TspdNFCe&sincronizadopm=0&cnpj=12345678000195&grupo=grupo1"));
}

TEST_F(PosVendaNFCeTest, LocalPrintAndPreviewDownloadFromTheServerOnly)
{
    const QByteArray pdf = LeDadoManager(QStringLiteral("danfe.pdf"));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/imprime"), QStringLiteral("url=1"),
                     "http://127.0.0.1:1/ManagerAPIWeb/arquivos/cupom.pdf");
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/arquivos/cupom.pdf"), QString(), pdf);
    QStringList abertos;
    CuponsNFCe& c = Cupons(TOrigemEnvio_Log::oePDV, 2);
    c.abreArquivo = [&](const QString& arquivo, const QString& verbo) { abertos << verbo + QLatin1Char(' ') + arquivo; };
    c.ImprimirNFe_NFCeManagerEdoc(QString(), kChaveCupom, T::teNFCE, QStringLiteral("I"));
    ASSERT_EQ(abertos.size(), 1);
    const QString arquivo = abertos.first().mid(6);
    EXPECT_TRUE(abertos.first().startsWith(QStringLiteral("print ")));
    EXPECT_EQ(QFileInfo(arquivo).fileName(), kChaveCupom + QStringLiteral(".pdf"));
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The preview of an NFC-e key takes the NFC-e path (model 65 in the key).
    c.PreviewNFCe(kChaveCupom, fita);
    EXPECT_TRUE(manager.Caminhos().last().startsWith(QStringLiteral("/ManagerAPIWeb/arquivos/")));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfe/imprime")), 0);
    EXPECT_TRUE(abertos.last().startsWith(QStringLiteral("open ")));

    // A file offered on another host is not fetched.
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/imprime"), QStringLiteral("url=1"),
                     "http://outro.exemplo:1/cupom.pdf");
    EXPECT_THROW(c.ImprimirNFe_NFCeManagerEdoc(QString(), kChaveCupom, T::teNFCE, QStringLiteral("I")), Exception);
    EXPECT_EQ(abertos.size(), 2);
}

TEST_F(PosVendaNFCeTest, XmlIsSavedPrivatelyUnderTheKeysDigits)
{
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QStringLiteral("xmldestinatario"),
                     "<![CDATA[<nfeProc versao=\"4.00\"/>]]>");
    CuponsNFCe& c = Cupons();
    const QString caminho = c.RecuperarXMLNFCe(QStringLiteral("../") + kChaveCupom, fita, 100, T::teNFCE);
    EXPECT_EQ(QFileInfo(caminho).fileName(), kChaveCupom + QStringLiteral(".xml"));
    EXPECT_EQ(QFileInfo(caminho).absolutePath() + QLatin1Char('/'), ClienteManager::GetNomeDiretorioTemp());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<nfeProc versao=\"4.00\"/>"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_TRUE(manager.Caminhos().last().contains(QStringLiteral("+and+situacao=AUTORIZADA&Limite=100")));

    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QStringLiteral("xmldestinatario"), " ");
    EXPECT_EQ(c.RecuperarXMLNFCe(kChaveCupom, fita, 100, T::teNFCE), QString());
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("Não foi possível recuperar o xml.")));
}

TEST_F(PosVendaNFCeTest, EmailStatusAndConsult)
{
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/email"), QString(), "E-mail enfileirado");
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/status"), QString(),
                     "AMBIENTE=Produção|MODOATUAL=DPEC|NORMAL=1|");
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                     Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("150"), QStringLiteral("Autorizado fora de prazo")));
    CuponsNFCe& c = Cupons();
    c.EnviarEmailNFCe(100, QString(), kChaveCupom, fita, T::teNFCE);
    EXPECT_TRUE(manager.Recebidas().isEmpty());
    c.EnviarEmailNFCe(100, QStringLiteral("a@b.com.br"), kChaveCupom, fita, T::teNFCE);
    EXPECT_EQ(CorpoDe(QStringLiteral("/nfce/email")), QStringLiteral("EmailDestinatario%3Da@b.com.br%26ChaveNota%3D") + kChaveCupom);
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("E-mail enviado para: a@b.com.br")));
    EXPECT_EQ(c.ConsultarStatusNFCe(fita).Modo, 2);
    EXPECT_EQ(c.ConsultarNFCe(100, kChaveCupom, fita, T::teNFCE).descricaoRetorno,
              QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo"));
    EXPECT_FALSE(c.verificarManagerAtivoNFCe());  // no answer on "modo"
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QString(), "Modo=Normal");
    EXPECT_TRUE(c.verificarManagerAtivoNFCe());
}

TEST_F(PosVendaNFCeTest, EmissionModesOfThePointsOfSale)
{
    CuponsNFCe& c = Cupons();
    QComboBox combo;
    combo.addItem(QStringLiteral("Já existente"));
    c.CarregarMotivosContingenciaNFCe(&combo);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Servidor SEFAZ fora"));
    EXPECT_EQ(combo.currentIndex(), -1);

    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/modo"), QString(), "OK");
    c.SetarModoManagerNFCe(QStringLiteral("9"));
    c.SetarModoManagerNFCe(QStringLiteral("2"));
    EXPECT_EQ(manager.Caminhos(), QStringList({QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=10"),
                                               QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=")}));

    c.AtualizarTipoEmissaoPDVs(QStringLiteral("9"), TTipoConexao::tcDBE, 1, QStringLiteral("Falha na internet"),
                               QDateTime(QDate(2026, 12, 1), QTime(11, 0)));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.PDV WHERE TIPO_EMISSAO = 9")), QStringLiteral("3"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI') FROM TORKA_PDV.PDV "
                                                 "WHERE SEQUENCIAL_PDV = 2")),
              QStringLiteral("01/12/2026 11:00"));
    c.InserirLogTipoEmissao(3, QStringLiteral("9"), 1, 1, QStringLiteral("Falha na internet"), QStringLiteral("ANA"),
                            QStringLiteral("OFFLINE"), TTipoConexao::tcDBE);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT MOTIVO FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 3")),
              QStringLiteral("Falha na internet"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT MOTIVO FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 1")),
              QStringLiteral("Tipo Emissão Alterado pelo PDV:  3 Motivo: Falha na internet"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO")), QStringLiteral("3"));

    // Back to normal without a date: the date is cleared and the log takes the current time.
    c.AtualizarTipoEmissaoPDVs(QStringLiteral("1"), TTipoConexao::tcBDE, 1, QString(), QDateTime());
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.PDV WHERE CONTINGENCIA_DATA IS NULL")),
              QStringLiteral("4"));
    c.InserirLogTipoEmissao(3, QStringLiteral("1"), 1, 1, QString(), QStringLiteral("ANA"), QString(), TTipoConexao::tcBDE);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_PDV.PDV_LOG_TIPO_EMISSAO WHERE DATA IS NOT NULL")),
              QStringLiteral("6"));
}

} // namespace
} // namespace torka::edoc::testing
