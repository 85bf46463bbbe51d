// A batch of notes converted and signed note by note, the signatures put into the batch's
// own text: the result is the same text, byte for byte, as the batch read whole into one
// tree and every note written again, for the texts the cut takes and for those it leaves to
// the whole reading; a failing batch gives the whole reading's error; each signature still
// verifies with xmlsec1.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/net/PkiTeste.h"

#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Esquemas.h"
#include "platform/edoc_kit/MensagensNFe.h"
#include "platform/edoc_kit/TspdNFe.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace torka::edoc_kit;
using torka::test::PkiTeste;

namespace {

QString Fixture() { return QString::fromUtf8(torka::test::DadoKit(QStringLiteral("nfe-lote.tx2"))); }

// The fixture with its item written `itens` times.
QString NotaTx2(int itens)
{
    const QString nota = Fixture();
    const qsizetype inicio = nota.indexOf(QLatin1StringView("INCLUIRITEM\n"));
    const qsizetype fim = nota.indexOf(QLatin1StringView("SALVARITEM\n")) + 11;
    QString repetidos;
    for (int i = 1; i <= itens; ++i)
        repetidos += nota.mid(inicio, fim - inicio).replace(QLatin1StringView("nItem_H02=1\n"),
                                                             QStringLiteral("nItem_H02=%1\n").arg(i));
    return nota.left(inicio) + repetidos + nota.mid(fim);
}

// Three notes of 1, 3 and 2 items, the second sent outside the mode.
QString LoteTx2() { return NotaTx2(1) + NotaTx2(3) + QStringLiteral("ignorarmodo=true\n") + NotaTx2(2); }

CertificadoA1 Certificado() { return {torka::test::Pki().bytes("cliente.p12"), [] { return QString::fromLatin1(PkiTeste::kSenhaPkcs12); }}; }

// The batch read whole into one tree, each note validated, signed and written again.
QString AssinadoInteiro(const QString& xml)
{
    QByteArray saida;
    for (XmlDoc& nota : NotasDoTexto(xml.toUtf8())) {
        ExigeEsquema(nota.get(), PacoteEsquema::NFe, "nfe_v4.00.xsd", nullptr, true);
        AssinaDocumento(nota.get(), Certificado(), "infNFe");
        saida += TextoXml(nota.get());
    }
    return QString::fromUtf8(saida);
}

template <typename F>
QString Erro(F&& f)
{
    try {
        f();
    } catch (const ErroKit& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

struct Componente {
    TspdNFe nfe;
    int senhas = 0;
    Componente()
    {
        torka::test::ComCertificado(nfe);
        nfe.SenhaCertificado = [this] {
            ++senhas;
            return QString::fromLatin1(PkiTeste::kSenhaPkcs12);
        };
    }
};

} // namespace

TEST(LoteAssinado, TheConvertedBatchIsTheWholeConversionsTextAndItsModeFlags)
{
    Componente c;
    const QString xml = c.nfe.ConverterLoteParaXml(LoteTx2(), 0, QStringLiteral("pl_009o"), false);
    EXPECT_EQ(xml, QString::fromUtf8(TextoLote(ConverteLoteNFe(LoteTx2(), QStringLiteral("pl_009o")))));
    EXPECT_EQ(xml.count(QLatin1StringView("<NFe ")), 3);
}

TEST(LoteAssinado, EachTextSignsAsTheWholeReadingWouldAndEverySignatureVerifies)
{
    Componente c;
    const QString xml = c.nfe.ConverterLoteParaXml(LoteTx2(), 0, QStringLiteral("pl_009o"), false);
    const qsizetype segunda = xml.indexOf(QLatin1StringView("<NFe "), 1);
    const qsizetype terceira = xml.indexOf(QLatin1StringView("<NFe "), segunda + 1);
    QString espacado = xml;
    espacado.insert(terceira, QStringLiteral("\n \t\r\n")).insert(segunda, QStringLiteral("\n\n  ")).prepend(u' ').append(u'\n');
    QString declarado = xml;
    declarado.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QString comentado = xml;
    comentado.insert(xml.indexOf(QLatin1StringView("<ide>"), segunda), QStringLiteral("<!-- nota dois -->"));
    QString quebrado = xml;
    quebrado.replace(segunda, 4, QStringLiteral("<NFe\n"));
    QString referencia = xml;
    referencia.insert(xml.indexOf(QLatin1StringView("<xProd>"), terceira) + 7, QStringLiteral("A&#65;B "));
    const struct {
        const char* caso;
        QString texto;
    } casos[] = {
        {"as converted", xml},
        {"blanks between the notes", espacado},
        {"an XML declaration", declarado},
        {"a comment in a note", comentado},
        {"a line break in a tag", quebrado},
        {"a character reference", referencia},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QString esperado = AssinadoInteiro(caso.texto);
        const int antes = c.senhas;
        EXPECT_EQ(c.nfe.AssinarNota(QString(caso.texto)), esperado);
        EXPECT_EQ(c.senhas, antes + 1);  // the password asked once a batch
        const QString copia = caso.texto;
        EXPECT_EQ(c.nfe.AssinarNota(copia), esperado);
        EXPECT_EQ(copia, caso.texto);  // the caller's own text is left as it was
    }
    const QString assinado = c.nfe.AssinarNota(QString(espacado));
    const std::vector<XmlDoc> notas = NotasDoTexto(assinado.toUtf8());
    ASSERT_EQ(notas.size(), 3u);
    for (const XmlDoc& nota : notas)
        EXPECT_TRUE(torka::test::VerificaComXmlsec1(torka::test::Pki(), TextoXml(nota.get()), "infNFe"));
}

TEST(LoteAssinado, AFailingBatchGivesTheWholeReadingsError)
{
    Componente c;
    const QString xml = c.nfe.ConverterLoteParaXml(LoteTx2(), 0, QStringLiteral("pl_009o"), false);
    const qsizetype segunda = xml.indexOf(QLatin1StringView("<NFe "), 1);
    const qsizetype terceira = xml.indexOf(QLatin1StringView("<NFe "), segunda + 1);
    const QRegularExpression natOp(QStringLiteral("<natOp>[^<]*</natOp>"));
    const QString semNatOp = xml.left(segunda) + xml.mid(segunda).replace(natOp, QString());  // notes 2 and 3 invalid
    const qsizetype terceiraSem = semNatOp.indexOf(QLatin1StringView("<NFe "), semNatOp.indexOf(QLatin1StringView("<NFe "), 1) + 1);
    const QString invalidaEMalFormada = semNatOp.left(terceiraSem) + semNatOp.mid(terceiraSem).replace(QLatin1StringView("</NFe>"), QString());
    const QString invalida = semNatOp;
    QString outraRaiz = xml;
    outraRaiz.replace(terceira, 4, QStringLiteral("<NFX"));
    outraRaiz.replace(outraRaiz.lastIndexOf(QLatin1StringView("</NFe>")), 6, QStringLiteral("</NFX>"));
    for (const QString& texto : {invalidaEMalFormada, invalida, outraRaiz}) {
        const QString esperado = Erro([&] { AssinadoInteiro(texto); });
        EXPECT_NE(esperado, QStringLiteral("(no error)"));
        EXPECT_EQ(Erro([&] { c.nfe.AssinarNota(QString(texto)); }), esperado);
    }
    // The TX2 read whole names the first fault of its lines before a note's own: an unknown
    // field in the first note, a block never closed in the third.
    const QString tx2 = NotaTx2(1).replace(QLatin1StringView("natOp_B04="), QLatin1StringView("naoExiste_B999=")) + NotaTx2(1) +
                        NotaTx2(1).replace(QLatin1StringView("SALVAR\n"), QString());
    const QString esperado = Erro([&] { ConverteLoteNFe(tx2, QStringLiteral("pl_009o")); });
    EXPECT_TRUE(esperado.contains(QStringLiteral("não foi fechado"))) << esperado.toStdString();
    EXPECT_EQ(Erro([&] { c.nfe.ConverterLoteParaXml(tx2, 0, QStringLiteral("pl_009o"), false); }), esperado);
}
