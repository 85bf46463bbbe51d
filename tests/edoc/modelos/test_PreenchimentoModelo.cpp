// The filling of word-processor templates: markers found whatever their letter case and
// however the word processor split them into runs, values written as text (never as markup),
// DOCX and ODT packages written back so that another zip reader takes them, and the formats
// that cannot be filled refused.
#include "edoc/frame/modelos/PacoteZip.h"
#include "edoc/frame/modelos/PreenchimentoModelo.h"
#include "platform/values/Exceptions.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;
using namespace torka::edoc;

namespace {

// The keys mix upper and lower case on purpose, as the templates below spell their markers
// differently. The value of NOME holds an ampersand and angle brackets, so a value written into
// the XML without escaping would show at once.
const CamposRegistro Campos{{QStringLiteral("NOME"), QStringLiteral("Frigorífico Três Rios & Cia <Ltda>")},
                            {QStringLiteral("valor"), QStringLiteral("1.234,50")},
                            {QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("500")}};

// Each string stands for the text of one run. A marker's value lands whole in the piece where its
// brackets open, and the later pieces lose just the marker's characters: "Romaneio <<SEQUENCIAL_",
// "ROMA", "NEIO>> ok" becomes "Romaneio 500", "", " ok". The number of pieces must not change,
// since each goes back to its own run.
TEST(PreenchimentoModelo, MarkersAreReplacedAcrossPiecesAndCases)
{
    const struct {
        const char* caso;
        std::vector<QString> antes;
        std::vector<QString> depois;
    } casos[] = {
        {"one piece", {"Cliente: <<NOME>>."}, {"Cliente: Frigorífico Três Rios & Cia <Ltda>."}},
        {"lower case", {"<<valor>> e <<Valor>>"}, {"1.234,50 e 1.234,50"}},
        {"split in three", {"Romaneio <<SEQUENCIAL_", "ROMA", "NEIO>> ok"}, {"Romaneio 500", "", " ok"}},
        {"split at the brackets", {"<", "<NOME>", ">"}, {"Frigorífico Três Rios & Cia <Ltda>", "", ""}},
        {"unknown field kept", {"<<OUTRO>> <<NOME>>"}, {"<<OUTRO>> Frigorífico Três Rios & Cia <Ltda>"}},
        {"value holding a marker is not filled again", {"<<NOME>><<VALOR>>"}, {"Frigorífico Três Rios & Cia <Ltda>1.234,50"}},
        {"no closing brackets", {"<<NOME"}, {"<<NOME"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The pieces are filled in place, so each case works on a copy of its constant input.
        std::vector<QString> p = c.antes;
        SubstituiMarcadores(p, Campos);
        EXPECT_EQ(p, c.depois);
    }
}

// The body is pasted in as raw XML, so callers must escape the marker brackets as entities
// themselves. The footer has a lower-case marker of its own.
QByteArray docx(const QByteArray& corpo)
{
    // The length 11 given for the macro part counts its terminating zero, so the part is binary
    // data with a zero byte in it.
    return EscrevePacoteZip({
        {QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("word/document.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + corpo +
             "</w:body></w:document>"},
        {QStringLiteral("word/footer1.xml"),
         "<?xml version=\"1.0\"?><w:ftr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p><w:r><w:t>"
         "Romaneio &lt;&lt;sequencial_romaneio&gt;&gt;</w:t></w:r></w:p></w:ftr>"},
        {QStringLiteral("word/vbaProject.bin"), QByteArray("\xd0\xcf\x11\xe0 macro", 11)},
    });
}

// A name that is not in the package gives an empty array, just as an empty part would. The package
// is read again at each call, so a damaged one throws here.
QByteArray parte(const QByteArray& pacote, const QString& nome)
{
    for (const EntradaZip& e : LePacoteZip(pacote, QStringLiteral("teste")))
        if (e.nome == nome)
            return e.dados;
    return {};
}

TEST(PreenchimentoModelo, ADocxIsFilledInItsBodyAndFooterAndKeepsTheRest)
{
    // The first marker runs over three runs, the middle one bold: "<<NO", "m", "e>> deve ". The
    // first run must receive the whole name, the bold one stay with its properties but no text,
    // and the third keep " deve ".
    const QByteArray modelo = docx(
        "<w:p><w:r><w:t>&lt;&lt;NO</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>m</w:t></w:r><w:r><w:t>e&gt;&gt; deve </w:t></w:r>"
        "<w:r><w:t>&lt;&lt;valor&gt;&gt;</w:t></w:r></w:p>"
        "<w:p><w:r><w:instrText>&lt;&lt;NOME&gt;&gt;</w:instrText></w:r></w:p>");
    EXPECT_EQ(FormatoDoModelo(modelo), QStringLiteral("DOCX"));
    const QByteArray cheio = PreencheModelo(modelo, QStringLiteral("Termo"), Campos);
    const QString corpo = QString::fromUtf8(parte(cheio, QStringLiteral("word/document.xml")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("<w:t>Frigorífico Três Rios &amp; Cia &lt;Ltda&gt;</w:t>"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("<w:rPr><w:b/></w:rPr><w:t></w:t>"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("<w:t> deve </w:t>"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("1.234,50")));
    // Field codes are not text of the document: left alone.
    EXPECT_TRUE(corpo.contains(QStringLiteral("<w:instrText>&lt;&lt;NOME&gt;&gt;</w:instrText>"))) << corpo.toStdString();
    EXPECT_TRUE(QString::fromUtf8(parte(cheio, QStringLiteral("word/footer1.xml"))).contains(QStringLiteral("Romaneio 500")));
    EXPECT_EQ(parte(cheio, QStringLiteral("word/vbaProject.bin")), parte(modelo, QStringLiteral("word/vbaProject.bin")));

    // Another zip reader takes the package whole.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("termo0.docx"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cheio);
    // Closing flushes the buffered bytes, without which the other process could read a shorter
    // file.
    f.close();
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                                                                 "print(z.testzip(), len(z.namelist()))"),
                                             arquivo});
    ASSERT_TRUE(python.waitForFinished(30000));
    // In Python testzip returns None when every entry passes its checksum, and 4 is the number of
    // entries docx() writes.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("None 4"));
}

TEST(PreenchimentoModelo, AnOdtIsFilledAndItsMimetypeStaysFirstAndStored)
{
    const QByteArray modelo = EscrevePacoteZip({
        {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
        {QStringLiteral("content.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
         "<office:body><office:text><text:p>Sr. &lt;&lt;<text:span>Nome</text:span>&gt;&gt;, valor &lt;&lt;VALOR&gt;&gt;</text:p>"
         "</office:text></office:body></office:document-content>"},
    });
    EXPECT_EQ(FormatoDoModelo(modelo), QStringLiteral("ODT"));
    const QByteArray cheio = PreencheModelo(modelo, QStringLiteral("Declaração"), Campos);
    // A zip local header takes 30 bytes before the entry's name. The 8 letters of "mimetype"
    // therefore end at offset 38, and the 39 characters of the type can be read there as plain
    // text only if the entry is first, uncompressed and without an extra field.
    EXPECT_EQ(cheio.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(cheio.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));
    const QString conteudo = QString::fromUtf8(parte(cheio, QStringLiteral("content.xml")));
    // The marker's brackets lie in the paragraph and its name in the span, so the value goes
    // before the span, which stays but empty.
    EXPECT_TRUE(conteudo.contains(QStringLiteral("Sr. Frigorífico Três Rios &amp; Cia &lt;Ltda&gt;<text:span></text:span>, valor 1.234,50")))
        << conteudo.toStdString();
}

TEST(PreenchimentoModelo, FormatsThatCannotBeFilledAreRefusedByName)
{
    const QByteArray doc("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1 Word 97", 17);
    EXPECT_EQ(FormatoDoModelo(doc), QStringLiteral("NENHUM"));
    EXPECT_EQ(FormatoDoModelo(EscrevePacoteZip({{QStringLiteral("outro.txt"), "x"}})), QStringLiteral("NENHUM"));
    try {
        PreencheModelo(doc, QStringLiteral("Contrato antigo"), Campos);
        ADD_FAILURE() << "not refused";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Contrato antigo"))) << e.what();
    }
    QByteArray cortado = docx("<w:p/>");
    // Without an archive comment the closing record of a zip is 22 bytes long, so cutting 30
    // removes it and part of the directory before it.
    cortado.chop(30);
    EXPECT_THROW(LePacoteZip(cortado, QStringLiteral("x")), Exception);
    QByteArray danificado = docx("<w:p/>");
    // The first entry's name has 19 characters, so with no extra field its data begin at 30 + 19 =
    // 49 and byte 60 lies inside them. An exclusive or with a nonzero value is sure to change the
    // byte.
    danificado[60] = char(danificado[60] ^ 0x55);
    EXPECT_THROW(LePacoteZip(danificado, QStringLiteral("x")), Exception);
}

} // namespace
