// XML-DSig of a converted note with an A1 certificate, checked by the xmlsec1
// command on its own; the certificate's expiry and a wrong password.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/net/PkiTeste.h"

#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/AssinaturaDireta.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Esquemas.h"

#include <libxml/c14n.h>
#include <libxml/xmlsave.h>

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

// The key read last is kept for the next batches of its own file and password only: the same
// file with a wrong password right after the right one, or another file of the same
// password, is read again (nothing signed, or another signer).
TEST(Assinatura, AKeptKeyServesOnlyItsOwnFileAndPassword)
{
    const PkiTeste& pki = torka::test::Pki();
    QTemporaryDir dir;
    const QString outroArquivo = dir.filePath(QStringLiteral("outro.p12"));
    const auto [codigo, saida] = torka::test::Executa(
        QStringLiteral("openssl"), {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"),
                                    pki.path("servidor.pem"), QStringLiteral("-inkey"), pki.path("servidor.key"),
                                    QStringLiteral("-out"), outroArquivo, QStringLiteral("-passout"),
                                    QStringLiteral("pass:") + QString::fromLatin1(PkiTeste::kSenhaPkcs12)});
    ASSERT_EQ(codigo, 0) << saida.constData();
    QFile arquivo(outroArquivo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray outro = arquivo.readAll();
    // The certificate's base64 as the signature carries it: the PEM's lines joined.
    const auto certificadoDe = [&](const char* pem) {
        QByteArray base64;
        for (const QByteArray& linha : pki.bytes(pem).split('\n'))
            if (!linha.startsWith("-----"))
                base64 += linha.trimmed();
        return base64;
    };
    const struct {
        const char* caso;
        QByteArray pkcs12;
        const char* senha;
        const char* pem;  // the signer's certificate; null when nothing may be signed
    } passos[] = {
        {"the client's", pki.bytes("cliente.p12"), PkiTeste::kSenhaPkcs12, "cliente.pem"},
        {"the client's again", pki.bytes("cliente.p12"), PkiTeste::kSenhaPkcs12, "cliente.pem"},
        {"the client's, a wrong password", pki.bytes("cliente.p12"), "errada", nullptr},
        {"another file, the same password", outro, PkiTeste::kSenhaPkcs12, "servidor.pem"},
        {"the client's, the right password", pki.bytes("cliente.p12"), PkiTeste::kSenhaPkcs12, "cliente.pem"},
    };
    const QString tx2 = QString::fromUtf8(torka::test::DadoKit(QStringLiteral("nfe-lote.tx2")));
    for (const auto& p : passos) {
        auto notas = ConverteLoteNFe(tx2, QStringLiteral("pl_010b"));
        xmlDoc* doc = notas.at(0).documento.doc.get();
        const char* senha = p.senha;
        AssinadorLote lote(CertificadoA1{p.pkcs12, [senha] { return QString::fromLatin1(senha); }});
        if (!p.pem) {
            EXPECT_THROW(lote.assina(doc, "infNFe"), ErroKit) << p.caso;
            continue;
        }
        lote.assina(doc, "infNFe");
        const QByteArray xml = TextoXml(doc);
        EXPECT_TRUE(xml.contains("<X509Certificate>" + certificadoDe(p.pem) + "</X509Certificate>")) << p.caso;
        EXPECT_TRUE(torka::test::VerificaComXmlsec1(pki, xml, "infNFe")) << p.caso;
    }
}

namespace {

// Whether the node is `apice` or below it: the subtree's nodes for the library's C14N.
int DentroDe(void* apice, xmlNode* no, xmlNode* pai)
{
    for (xmlNode* n = no->type == XML_NAMESPACE_DECL || no->type == XML_ATTRIBUTE_NODE ? pai : no; n; n = n->parent)
        if (n == apice)
            return 1;
    return 0;
}

std::string C14nDaBiblioteca(xmlDoc* doc, xmlNode* apice)
{
    xmlOutputBufferPtr saida = xmlAllocOutputBuffer(nullptr);
    xmlC14NExecute(doc, DentroDe, apice, XML_C14N_1_0, nullptr, 0, saida);
    const std::string texto(reinterpret_cast<const char*>(xmlOutputBufferGetContent(saida)), xmlOutputBufferGetSize(saida));
    xmlOutputBufferClose(saida);
    return texto;
}

} // namespace

// The kit's own canonical form of the trees it builds is the library's, escapes and attribute
// order included; a tree outside them (a prefix, a comment, a namespaced attribute) is left
// to the library.
TEST(Assinatura, TheKitsCanonicalFormIsTheLibrarysAndItLeavesOtherTreesToIt)
{
    const struct {
        const char* xml;
        const char* apice;
        bool simples;
    } casos[] = {
        {"<r xmlns=\"urn:a\"><a z=\"1\" b=\"x&quot;&#9;&#10;&#13;&lt;&amp;&gt;'\">t &amp; &lt; &gt; &#13; \"'</a><e/>\n</r>",
         "r", true},
        // Escapes at the ends of a value and of a text, side by side, and an empty value.
        {"<r xmlns=\"urn:a\"><a b=\"&amp;x&#13;\" c=\"\" d=\"&lt;&#10;\">&lt;x&gt;&#13;</a><b>&amp;</b><c/></r>", "r", true},
        {"<NFe xmlns=\"urn:a\"><infNFe versao=\"4.00\" Id=\"NFe1\"><det nItem=\"1\"><x>ÇÃO €</x></det></infNFe></NFe>",
         "infNFe", true},
        {"<r xmlns=\"urn:a\" xmlns:p=\"urn:p\"><a>1</a></r>", "a", false},
        {"<r xmlns=\"urn:a\"><a><!-- c -->1</a></r>", "a", false},
        {"<r xmlns=\"urn:a\"><a xml:lang=\"pt\">1</a></r>", "a", false},
        {"<r xmlns=\"urn:a\"><a><b xmlns=\"urn:b\"/></a></r>", "a", false},
        {"<r><a>1</a></r>", "a", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.xml);
        const XmlDoc doc = LeXml(caso.xml, QStringLiteral("teste"));
        xmlNode* apice = Descendente(xmlDocGetRootElement(doc.get()), caso.apice);
        std::string nosso;
        ASSERT_EQ(C14nSimples(apice, nosso), caso.simples);
        if (caso.simples)
            EXPECT_EQ(nosso, C14nDaBiblioteca(doc.get(), apice));
    }
}

// The kit writes the trees it builds itself: byte for byte what the library's writer gives,
// escapes, empty elements and namespace declarations included; a tree outside them (a prefix,
// a comment, CDATA, a namespaced attribute, an accent in an attribute of a tree without a
// declared encoding, which the library writes as a reference) is written by the library.
TEST(Assinatura, TheKitsWriterIsTheLibrarysWhateverTheTree)
{
    const auto daBiblioteca = [](xmlNode* no) {
        xmlBufferPtr buffer = xmlBufferCreate();
        xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
        xmlSaveTree(save, no);
        xmlSaveClose(save);
        const QByteArray texto(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
        xmlBufferFree(buffer);
        return texto;
    };
    const char* lidos[] = {
        "<r xmlns=\"urn:a\"><a z=\"1\" b=\"x&quot;&#9;&#10;&#13;&lt;&amp;&gt;'\">t &amp; &lt; &gt; &#13; \"'\t</a><e/><f></f>\n</r>",
        "<NFe xmlns=\"urn:a\"><infNFe versao=\"4.00\" Id=\"NFe1\"><det nItem=\"1\" x=\"ÇÃO\"><x>ÇÃO € 𝄞</x></det></infNFe>"
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><Transform Algorithm=\"urn:t\"/></Signature></NFe>",
        "<p:r xmlns:p=\"urn:p\"><p:a>1</p:a></p:r>",
        "<r xmlns=\"urn:a\"><a><!-- c -->1<![CDATA[x<y]]></a><?pi z?></r>",
        "<r xmlns=\"urn:a\"><a xml:lang=\"pt\">1</a></r>",
        "<r>sem namespace</r>",
    };
    for (const char* xml : lidos) {
        SCOPED_TRACE(xml);
        const XmlDoc doc = LeXml(xml, QStringLiteral("teste"));
        xmlNode* raiz = xmlDocGetRootElement(doc.get());
        EXPECT_EQ(TextoXml(raiz), daBiblioteca(raiz));
        EXPECT_EQ(TextoXml(PrimeiroFilhoElemento(raiz)), daBiblioteca(PrimeiroFilhoElemento(raiz)));
    }
    // Built as the converter builds (no declared encoding): an accent in a text and in an attribute.
    const XmlDoc feito(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* raiz = xmlNewDocNode(feito.get(), nullptr, BAD_CAST "NFe", nullptr);
    xmlDocSetRootElement(feito.get(), raiz);
    xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST "urn:a", nullptr));
    xmlNode* a = xmlNewChild(raiz, raiz->ns, BAD_CAST "a", BAD_CAST "AÇÚCAR &amp; <\r");
    for (const char* valor : {"simples", "MOÍDO"}) {
        SCOPED_TRACE(valor);
        xmlSetProp(a, BAD_CAST "v", BAD_CAST valor);
        EXPECT_EQ(TextoXml(raiz), daBiblioteca(raiz));
    }
}

// The first note a key signs goes through the library and the kit's signature of it is
// compared; the key's next notes are signed by the kit: the same bytes, and they verify.
TEST(Assinatura, TheKitsSignatureOfAKeyIsTheLibrarysByteForByte)
{
    const PkiTeste& pki = torka::test::Pki();
    const QString tx2 = QString::fromUtf8(torka::test::DadoKit(QStringLiteral("nfe-lote.tx2")));
    QByteArray primeira;
    for (int i = 0; i < 3; ++i) {
        auto notas = ConverteLoteNFe(tx2, QStringLiteral("pl_010b"));
        AssinaDocumento(notas.at(0).documento.doc.get(), Certificado(pki), "infNFe");
        const QByteArray xml = TextoXml(notas.at(0).documento.doc.get());
        if (i == 0)
            primeira = xml;
        EXPECT_EQ(xml, primeira) << i;
        EXPECT_TRUE(torka::test::VerificaComXmlsec1(pki, xml, "infNFe")) << i;
    }
    // A note with a comment in its signed element: the library's signature, which verifies.
    auto notas = ConverteLoteNFe(tx2, QStringLiteral("pl_010b"));
    xmlNode* inf = Descendente(xmlDocGetRootElement(notas.at(0).documento.doc.get()), "infNFe");
    xmlAddChild(Filho(inf, "ide"), xmlNewComment(BAD_CAST " nota "));
    AssinaDocumento(notas.at(0).documento.doc.get(), Certificado(pki), "infNFe");
    const QByteArray comentada = TextoXml(notas.at(0).documento.doc.get());
    EXPECT_TRUE(comentada.contains("<!-- nota -->"));
    EXPECT_TRUE(torka::test::VerificaComXmlsec1(pki, comentada, "infNFe"));
}

// No edit characters in the Signature, on either road: no line break or blank between its
// elements, none inside SignatureValue or X509Certificate; each still verifies.
TEST(Assinatura, TheSignatureCarriesNoLineBreaksOnEitherRoad)
{
    const PkiTeste& pki = torka::test::Pki();
    const QString tx2 = QString::fromUtf8(torka::test::DadoKit(QStringLiteral("nfe-lote.tx2")));
    const struct {
        const char* caso;
        bool comentario;  // a tree only the library signs
    } casos[] = {{"first of the key", false}, {"again", false}, {"library's alone", true}};
    for (const auto& c : casos) {
        auto notas = ConverteLoteNFe(tx2, QStringLiteral("pl_010b"));
        xmlDoc* doc = notas.at(0).documento.doc.get();
        if (c.comentario)
            xmlAddChild(Filho(Descendente(xmlDocGetRootElement(doc), "infNFe"), "ide"), xmlNewComment(BAD_CAST " nota "));
        AssinaDocumento(doc, Certificado(pki), "infNFe");
        const QByteArray xml = TextoXml(doc);
        const qsizetype inicio = xml.indexOf("<Signature");
        const qsizetype fim = xml.indexOf("</Signature>");
        ASSERT_TRUE(inicio > 0 && fim > inicio) << c.caso;
        const QByteArray assinatura = xml.mid(inicio, fim - inicio);
        EXPECT_FALSE(assinatura.contains('\n') || assinatura.contains('\r') || assinatura.contains("> ")
                     || assinatura.contains(" <"))
            << c.caso << ": " << assinatura.constData();
        EXPECT_TRUE(assinatura.contains("<SignatureValue>") && assinatura.contains("<X509Certificate>")) << c.caso;
        EXPECT_TRUE(torka::test::VerificaComXmlsec1(pki, xml, "infNFe")) << c.caso;
    }
}
