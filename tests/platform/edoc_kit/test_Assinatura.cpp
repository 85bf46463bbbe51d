// XML-DSig of a converted note with an A1 certificate, checked by the xmlsec1
// command on its own; the certificate's expiry and a wrong password.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/net/PkiTeste.h"

#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Esquemas.h"

#include <gtest/gtest.h>

using namespace torka::edoc_kit;
using torka::test::PkiTeste;

namespace {

CertificadoA1 Certificado(const PkiTeste& pki, const char* senha = PkiTeste::kSenhaPkcs12)
{
    return {pki.bytes("cliente.p12"), [senha] { return QString::fromLatin1(senha); }};
}

} // namespace

TEST(Assinatura, ASignedNoteVerifiesWithXmlsec1AndOneChangedByteFails)
{
    const PkiTeste& pki = torka::test::Pki();
    auto notas = ConverteLoteNFe(QString::fromUtf8(torka::test::DadoKit(QStringLiteral("nfe-lote.tx2"))),
                                 QStringLiteral("pl_010b"));
    xmlDoc* doc = notas.at(0).documento.doc.get();
    AssinaDocumento(doc, Certificado(pki), "infNFe");
    EXPECT_TRUE(ValidaEsquema(doc, PacoteEsquema::NFe, "nfe_v4.00.xsd").isEmpty());
    const QByteArray xml = TextoXml(doc);
    EXPECT_TRUE(xml.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
    EXPECT_TRUE(xml.contains("<Reference URI=\"#NFe35241212345678000195550010000012341123456781\">"));
    EXPECT_TRUE(xml.contains("Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\""));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(pki, xml, "infNFe"));
    QByteArray mudado = xml;
    mudado.replace("<vNF>1000.00</vNF>", "<vNF>1000.01</vNF>");
    ASSERT_NE(mudado, xml);
    EXPECT_FALSE(torka::test::VerificaComXmlsec1(pki, mudado, "infNFe"));
}

TEST(Assinatura, TheCertificateGivesItsExpiryAndAWrongPasswordSignsNothing)
{
    const PkiTeste& pki = torka::test::Pki();
    EXPECT_EQ(VencimentoCertificado(Certificado(pki)), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC));
    EXPECT_THROW(VencimentoCertificado(Certificado(pki, "errada")), ErroKit);
    auto notas = ConverteLoteNFe(QString::fromUtf8(torka::test::DadoKit(QStringLiteral("nfe-lote.tx2"))),
                                 QStringLiteral("pl_010b"));
    xmlDoc* doc = notas.at(0).documento.doc.get();
    const QByteArray antes = TextoXml(doc);
    EXPECT_THROW(AssinaDocumento(doc, Certificado(pki, "errada"), "infNFe"), ErroKit);
    EXPECT_EQ(TextoXml(doc), antes);
}

TEST(Assinatura, ABatchAsksThePasswordOnceAndSignsEachNoteAsAloneWithTheSameBytes)
{
    const PkiTeste& pki = torka::test::Pki();
    const auto converte = [](const char* arquivo) {
        auto notas = ConverteLoteNFe(QString::fromUtf8(torka::test::DadoKit(QString::fromLatin1(arquivo))),
                                     QStringLiteral("pl_010b"));
        return std::move(notas.at(0).documento.doc);
    };
    XmlDoc primeira = converte("nfe-lote.tx2"), segunda = converte("nfe-partes.tx2");
    int pedidas = 0;
    const CertificadoA1 contado{pki.bytes("cliente.p12"), [&pedidas] {
                                    ++pedidas;
                                    return QString::fromLatin1(PkiTeste::kSenhaPkcs12);
                                }};
    AssinadorLote lote(contado);
    lote.assina(primeira.get(), "infNFe");
    lote.assina(segunda.get(), "infNFe");
    EXPECT_EQ(pedidas, 1);
    for (const auto& [doc, arquivo] : {std::pair{primeira.get(), "nfe-lote.tx2"}, std::pair{segunda.get(), "nfe-partes.tx2"}}) {
        XmlDoc so = converte(arquivo);
        AssinaDocumento(so.get(), Certificado(pki), "infNFe");
        EXPECT_EQ(TextoXml(doc), TextoXml(so.get())) << arquivo;
        EXPECT_TRUE(torka::test::VerificaComXmlsec1(pki, TextoXml(doc), "infNFe")) << arquivo;
    }

    AssinadorLote errado(Certificado(pki, "errada"));
    XmlDoc intacta = converte("nfe-lote.tx2");
    const QByteArray antes = TextoXml(intacta.get());
    EXPECT_THROW(errado.assina(intacta.get(), "infNFe"), ErroKit);
    EXPECT_EQ(TextoXml(intacta.get()), antes);
}
