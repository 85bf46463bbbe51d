// What the documents carry for the consumer and for contingency: the NFC-e QR
// code (version 2, on-line and off-line), the CT-e and MDF-e QR codes with the
// key signed in contingency, and NF-e in EPEC contingency registered at the
// national environment through the loopback stand-in.
#include "platform/edoc_kit/KitTeste.h"

#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/QrCode.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/Tx2.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

using namespace torka::edoc_kit;
using torka::test::ComCertificado;
using torka::test::DadoKit;
using torka::test::Pki;
using torka::test::PkiTeste;
using torka::test::RespostaSoap;
using torka::test::ServidorHttpTeste;

namespace {

constexpr char kCsc[] = "CSC-DE-TESTE-0123456789";

// The fixture's access key with another model and emission type, its check digit made again.
QString ChaveCom(const QString& chave, const char* modelo, char tpEmis)
{
    const QString k43 = chave.left(20) + QLatin1StringView(modelo) + chave.mid(22, 12) + QLatin1Char(tpEmis) + chave.mid(35, 8);
    return k43 + QString::number(DigitoChaveAcesso(k43));
}

// The NF-e fixture as a note of another model and emission type, sent in its mode.
QString NotaTx2(const char* modelo, char tpEmis)
{
    const QString antiga = QString::fromLatin1(torka::test::kChaveFixture);
    const QString chave = ChaveCom(antiga, modelo, tpEmis);
    QString tx2 = QString::fromUtf8(DadoKit(QStringLiteral("nfe-lote.tx2")));
    tx2.replace(antiga, chave)
        .replace(QStringLiteral("mod_B06=55"), QStringLiteral("mod_B06=") + QLatin1StringView(modelo))
        .replace(QStringLiteral("tpEmis_B22=1"), QStringLiteral("tpEmis_B22=") + QLatin1Char(tpEmis))
        .replace(QStringLiteral("cDV_B23=1"), QStringLiteral("cDV_B23=") + chave.right(1))
        .remove(QStringLiteral("ignorarmodo=true\n"));
    return tx2;
}

QString Entre(const QString& texto, const QString& abre, const QString& fecha)
{
    const qsizetype inicio = texto.indexOf(abre);
    const qsizetype fim = texto.indexOf(fecha, inicio + abre.size());
    return inicio < 0 || fim < 0 ? QString() : texto.mid(inicio + abre.size(), fim - inicio - abre.size());
}

} // namespace

// No worked example of version 2 turned up among the published technical notes, so the hashes
// below were computed outside the kit (SHA-1 of the fields joined by "|" followed by the CSC).
TEST(QrCodeNFCe, TheVersion2TextOnLineAndOffLine)
{
    const QString pagina = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode");
    DadosQrNFCe online{QStringLiteral("35241212345678000195650010000012341123456784"), QStringLiteral("2"),
                       QStringLiteral("000001"), {}, {}, {}};
    EXPECT_EQ(QrCodeNFCe(pagina, online, QString::fromLatin1(kCsc)),
              pagina + QStringLiteral("?p=35241212345678000195650010000012341123456784|2|2|1|"
                                      "B062CF5763A4A1F29ACE96AC50707FD25C6B87C4"));
    DadosQrNFCe offline{QStringLiteral("35241212345678000195650010000012349123456780"), QStringLiteral("2"),
                        QStringLiteral("000001"), QStringLiteral("05"), QStringLiteral("1000.00"),
                        QStringLiteral("kZ8vT3mXQyq0cS1fD6u0y0G3b0A=")};
    EXPECT_EQ(QrCodeNFCe(pagina, offline, QString::fromLatin1(kCsc)),
              pagina + QStringLiteral("?p=35241212345678000195650010000012349123456780|2|2|05|1000.00|"
                                      "6b5a387654336d58517971306353316644367530793047336230413d|1|"
                                      "0BE17B2D86BCB483D58C9122DA8F5C24E416187D"));
    // A bad id is named; the CSC never is.
    online.idCSC = QStringLiteral("id-x");
    try {
        QrCodeNFCe(pagina, online, QString::fromLatin1(kCsc));
        ADD_FAILURE() << "a CSC id that is not a number was taken";
    } catch (const ErroKit& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1StringView("id-x")));
        EXPECT_FALSE(e.Message().contains(QLatin1StringView(kCsc)));
    }
}

TEST(QrCodeNFCe, TheSignedNFCeCarriesItsGroupBetweenTheNoteAndItsSignature)
{
    QTemporaryDir dir;
    TspdNFCe nfce;
    nfce.LoadConfig(torka::test::IniDoKit(dir.path(), "nfceConfig.ini", QStringLiteral("[Geral]\nAmbiente=2\n[NFCe]\nIdCSC=000001\n")));
    EXPECT_EQ(nfce.IdCSC, QStringLiteral("000001"));
    ComCertificado(nfce);
    nfce.UF = QStringLiteral("SP");
    int pedidosDoCsc = 0;
    nfce.CSC = [&] {
        ++pedidosDoCsc;
        return QString::fromLatin1(kCsc);
    };

    const QString assinado = nfce.AssinarNota(nfce.ConverterLoteParaXml(NotaTx2("65", '1'), 0, QStringLiteral("pl_010b"), false));
    EXPECT_TRUE(assinado.contains(QStringLiteral(
        "</infNFe><infNFeSupl><qrCode>https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
        "35241212345678000195650010000012341123456784|2|2|1|B062CF5763A4A1F29ACE96AC50707FD25C6B87C4</qrCode>"
        "<urlChave>https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica</urlChave></infNFeSupl><Signature")))
        << assinado.toStdString();
    EXPECT_EQ(pedidosDoCsc, 1);
    EXPECT_FALSE(assinado.contains(QLatin1StringView(kCsc)));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), assinado.toUtf8(), "infNFe"));

    // Off-line contingency: the day, the total and the signature's digest in hex join the fields.
    const QString offline =
        nfce.AssinarNota(nfce.ConverterLoteParaXml(NotaTx2("65", '9'), 0, QStringLiteral("pl_010b"), false));
    const QString digest = Entre(offline, QStringLiteral("<DigestValue>"), QStringLiteral("</DigestValue>"));
    ASSERT_EQ(digest.size(), 28);
    EXPECT_TRUE(offline.contains(QStringLiteral("?p=35241212345678000195650010000012349123456780|2|2|05|1000.00|")
                                 + QString::fromLatin1(digest.toLatin1().toHex()) + QStringLiteral("|1|")))
        << offline.toStdString();
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), offline.toUtf8(), "infNFe"));

    // Without the CSC or its id nothing is signed; an NFC-e is not the NF-e component's.
    const QString xml = nfce.ConverterLoteParaXml(NotaTx2("65", '1'), 0, QStringLiteral("pl_010b"), false);
    nfce.CSC = nullptr;
    EXPECT_THROW(nfce.AssinarNota(xml), ErroKit);
    nfce.CSC = [] { return QString::fromLatin1(kCsc); };
    nfce.IdCSC.clear();
    EXPECT_THROW(nfce.AssinarNota(xml), ErroKit);
    TspdNFe nfe;
    ComCertificado(nfe);
    EXPECT_THROW(nfe.AssinarNota(xml), ErroKit);
}

TEST(QrCodeTransporte, CTeAndMDFeNameTheirConsultPageAndSignTheKeyInContingency)
{
    TspdCTe cte;
    ComCertificado(cte);
    QString xmlCte = cte.GerarXMLporTX2(QString::fromUtf8(DadoKit(QStringLiteral("cte.tx2"))));
    cte.AssinarCT(xmlCte);
    EXPECT_TRUE(xmlCte.contains(QStringLiteral(
        "</infCte><infCTeSupl><qrCodCTe>https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?"
        "chCTe=35241212345678000195570010000000771000000770&amp;tpAmb=2</qrCodCTe></infCTeSupl><Signature")))
        << xmlCte.toStdString();
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), xmlCte.toUtf8(), "infCte"));

    TspdMDFe mdfe;
    ComCertificado(mdfe);
    const QString tx2 = QString::fromUtf8(DadoKit(QStringLiteral("mdfe.tx2")));
    const QString normal = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2));
    EXPECT_TRUE(normal.contains(QStringLiteral(
        "</infMDFe><infMDFeSupl><qrCodMDFe>https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?"
        "chMDFe=35241212345678000195580010000000051000000058&amp;tpAmb=2</qrCodMDFe></infMDFeSupl><Signature")))
        << normal.toStdString();

    // In contingency the QR code carries the key signed by the issuer's certificate; openssl checks it.
    const QString antiga = QStringLiteral("35241212345678000195580010000000051000000058");
    const QString chave = ChaveCom(antiga, "58", '2');
    QString contingencia = tx2;
    contingencia.replace(antiga, chave)
        .replace(QStringLiteral("tpEmis_15=1"), QStringLiteral("tpEmis_15=2"))
        .replace(QStringLiteral("cDV_12=8"), QStringLiteral("cDV_12=") + chave.right(1));
    const QString assinado = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(contingencia));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), assinado.toUtf8(), "infMDFe"));
    const QString sign = Entre(assinado, QStringLiteral("&amp;sign="), QStringLiteral("</qrCodMDFe>"));
    ASSERT_FALSE(sign.isEmpty()) << assinado.toStdString();
    QTemporaryDir dir;
    auto grava = [&](const char* nome, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString dados = grava("chave.txt", chave.toLatin1());
    const QString assinatura = grava("sign.bin", QByteArray::fromBase64(sign.toLatin1()));
    const auto [codigoChave, publica] = torka::test::Executa(
        QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-in"), Pki().path("cliente.pem"),
                                    QStringLiteral("-pubkey"), QStringLiteral("-noout")});
    ASSERT_EQ(codigoChave, 0);
    const QString chavePublica = grava("publica.pem", publica);
    const auto [codigo, saida] = torka::test::Executa(
        QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"), chavePublica,
                                    QStringLiteral("-signature"), assinatura, dados});
    EXPECT_EQ(codigo, 0) << saida.constData();
}

namespace {

// The NF-e component in EPEC mode against the stand-in of the national environment.
struct KitEpec {
    ServidorHttpTeste servidor{
        QJsonArray{
            RespostaSoap("/epec", "nfe", "NFeRecepcaoEvento4", "nfeResultMsg", QStringLiteral("136-epec.xml")),
            RespostaSoap("/epec-bloqueado", "nfe", "NFeRecepcaoEvento4", "nfeResultMsg",
                         QStringLiteral("142-epec-bloqueado.xml")),
            RespostaSoap("/autorizacao", "nfe", "NFeAutorizacao4", "nfeResultMsg", QStringLiteral("103-lote-recebido.xml")),
        },
        torka::test::TlsDe("servidor")};
    QTemporaryDir dir;
    TspdNFe nfe;

    explicit KitEpec(const QString& pasta = {})
    {
        nfe.LoadConfig(torka::test::IniDoKit(
            dir.path(), "nfeConfig.ini",
            QStringLiteral("[Geral]\nAmbiente=2\n[Diretorios]\nXmlDestinatario=%1\n[Servidores]\nRaizes=%2\n"
                           "NFeRecepcaoEPEC=%3/epec\nNFeAutorizacao=%3/autorizacao\n")
                .arg(pasta.isEmpty() ? dir.path() : pasta, Pki().path("ca.pem"), servidor.base())));
        nfe.UF = QStringLiteral("SP");
        nfe.CNPJ = QStringLiteral("12345678000195");
        ComCertificado(nfe);
        nfe.ModoOperacao = moEPEC;
    }

    QString envia(const QString& tx2)
    {
        return nfe.EnviarNF(QStringLiteral("1"), nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2, 0, QStringLiteral("pl_009o"), false)),
                            false);
    }
};

} // namespace

TEST(EpecNFe, TheNoteIsRegisteredAtTheNationalEnvironmentAndReadsBackAsTheScreenExpects)
{
    KitEpec kit;
    const QString chave = ChaveCom(QString::fromLatin1(torka::test::kChaveFixture), "55", '4');
    // The screen's road: the submission reply gives the receipt, the receipt one protocol a note.
    TRetornoManager envio;
    LeRetornoRecibo(kit.envia(NotaTx2("55", '4')), envio);
    EXPECT_EQ(envio.situacao, QStringLiteral("103"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^91[0-9]{13}$")).match(envio.recibo).hasMatch()) << envio.recibo.toStdString();
    TRetornoRecibo recibo;
    LeRetornoEnvioNFe(kit.nfe.ConsultarRecibo(envio.recibo), 1, recibo);
    EXPECT_EQ(recibo.cStat, QStringLiteral("104"));
    ASSERT_EQ(recibo.protNFe.size(), 1u);
    const TRetornoManager& prot = recibo.protNFe[0];
    EXPECT_EQ(prot.chaveAcesso, chave);
    EXPECT_EQ(prot.situacao, QStringLiteral("124"));
    EXPECT_EQ(prot.protocolo, QStringLiteral("891240000000001"));
    const QString motivo = prot.descricaoSituacao.toUpper();
    EXPECT_TRUE(motivo.contains(QLatin1StringView("EPEC")) && motivo.contains(QLatin1StringView("124"))
                && motivo.contains(QLatin1StringView("RECEBIDO")))
        << motivo.toStdString();

    // One request only (the receipt is the kit's own): the signed EPEC event of the note, to AN.
    const auto pedidos = kit.servidor.requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].path, QStringLiteral("/epec"));
    const QByteArray& corpo = pedidos[0].body;
    EXPECT_TRUE(corpo.contains("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
                               "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID110140"
                               + chave.toLatin1() + "01\"><cOrgao>91</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ>"))
        << corpo.constData();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<dhEvento>20[0-9]{2}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}-03:00</dhEvento>"
                                                  "<tpEvento>110140</tpEvento><nSeqEvento>1</nSeqEvento>"))
                    .match(QString::fromUtf8(corpo))
                    .hasMatch());
    EXPECT_TRUE(corpo.contains("<detEvento versao=\"1.00\"><descEvento>EPEC</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
                               "<tpAutor>1</tpAutor><verAplic>TORKA 1.0</verAplic><dhEmi>2024-12-05T10:30:00-03:00</dhEmi>"
                               "<tpNF>1</tpNF><IE>111111111119</IE><dest><UF>RJ</UF><CNPJ>98765432000198</CNPJ>"
                               "<vNF>1000.00</vNF><vICMS>180.00</vICMS><vST>0.00</vST></dest></detEvento>"));
    const qsizetype inicio = corpo.indexOf("<evento "), fim = corpo.indexOf("</evento>") + 9;
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), corpo.mid(inicio, fim - inicio), "infEvento"));

    // The signed note is left to be sent once the authoriser is back.
    QFile nota(QDir(kit.dir.path()).filePath(chave + QStringLiteral("-nfe.xml")));
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
    const QByteArray texto = nota.readAll();
    EXPECT_TRUE(texto.contains("?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), texto, "infNFe"));
}

TEST(EpecNFe, ARefusedEventTheNotesOutsideTheModeAndTheWrongEmissionType)
{
    KitEpec kit;
    const QString chave = ChaveCom(QString::fromLatin1(torka::test::kChaveFixture), "55", '4');
    kit.nfe.Enderecos.insert(QStringLiteral("NFeRecepcaoEPEC"), kit.servidor.url("/epec-bloqueado"));
    TRetornoManager envio;
    LeRetornoRecibo(kit.envia(NotaTx2("55", '4')), envio);
    TRetornoRecibo recibo;
    LeRetornoEnvioNFe(kit.nfe.ConsultarRecibo(envio.recibo), 1, recibo);
    ASSERT_EQ(recibo.protNFe.size(), 1u);
    EXPECT_EQ(recibo.protNFe[0].situacao, QStringLiteral("142"));
    EXPECT_TRUE(recibo.protNFe[0].descricaoSituacao.contains(QLatin1StringView("bloqueado")));
    EXPECT_EQ(SituacaoPorCStat(142), QStringLiteral("D"));
    EXPECT_FALSE(QFile::exists(QDir(kit.dir.path()).filePath(chave + QStringLiteral("-nfe.xml"))));

    // A note that asks to ignore the mode goes to the authoriser as in normal mode.
    QString individual = NotaTx2("55", '4');
    individual.replace(QStringLiteral("SALVAR\n"), QStringLiteral("SALVAR\nignorarmodo=true\n"));
    EXPECT_TRUE(kit.envia(individual).contains(QLatin1StringView("<cStat>103</cStat>")));
    EXPECT_EQ(kit.servidor.requests().back().path, QStringLiteral("/autorizacao"));

    // A note not issued in EPEC contingency is refused before anything leaves.
    const auto antes = kit.servidor.requests().size();
    EXPECT_THROW(kit.envia(NotaTx2("55", '1')), ErroKit);
    EXPECT_EQ(kit.servidor.requests().size(), antes);
}

TEST(EpecNFe, TwoComponentsRegisteringOneNoteAtOnceLeaveOneWholeFile)
{
    KitEpec primeiro;
    KitEpec segundo(primeiro.dir.path());
    const QString tx2 = NotaTx2("55", '4');
    std::thread a([&] { primeiro.envia(tx2); }), b([&] { segundo.envia(tx2); });
    a.join();
    b.join();
    const QString nome = ChaveCom(QString::fromLatin1(torka::test::kChaveFixture), "55", '4') + QStringLiteral("-nfe.xml");
    EXPECT_EQ(QDir(primeiro.dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{nome, QStringLiteral("nfeConfig.ini")}));
    QFile file(QDir(primeiro.dir.path()).filePath(nome));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(Pki(), file.readAll(), "infNFe"));
}
