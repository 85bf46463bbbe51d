// The e-document kit's two hot roads: a 500-item NF-e from TX2 to signed,
// schema-valid XML (conversion, validation, XML-DSig with an A1 certificate
// made at start), and a 100-protocol batch receipt read into its records.
#include "SourceDir.h"

#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/RetornosSefaz.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace torka::edoc_kit;

namespace {

// Times the kit's conversion of a 500-item note with and without the signature, and the reading of
// a batch receipt. Nota500 multiplies the item of the text that Fixture reads, and Pkcs12 makes a
// throwaway certificate. These inputs, like the receipt's text, are ready before the loops start,
// so only the work on them is timed.
QString Fixture()
{
    QFile file(torka::test::sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/nfe-lote.tx2")));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The fixture with its one item written 500 times.
QString Nota500()
{
    const QString nota = Fixture();
    const qsizetype inicio = nota.indexOf(QLatin1StringView("INCLUIRITEM\n"));
    // The 11 is the length of "SALVARITEM" with its line feed, so the item is cut out with both of
    // its marks.
    const qsizetype fim = nota.indexOf(QLatin1StringView("SALVARITEM\n")) + 11;
    const QString item = nota.mid(inicio, fim - inicio);
    QString itens;
    // Each round works on a copy, because replace changes the string in place and the next round
    // has to find number 1 again. The line feed in the pattern keeps it to the whole value.
    for (int i = 1; i <= 500; ++i)
        itens += QString(item).replace(QLatin1StringView("nItem_H02=1\n"), QStringLiteral("nItem_H02=%1\n").arg(i));
    return nota.left(inicio) + itens + nota.mid(fim);
}

QByteArray Pkcs12(const QTemporaryDir& dir)
{
    // Waits up to a minute for each command, as the second one reads the files the first leaves in
    // the same folder.
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("openssl"), args);
        p.waitForFinished(60000);
    };
    // With -nodes the private key is written unencrypted, so the export needs no passphrase to
    // read it.
    run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-out", "c.pem", "-days", "2", "-subj",
         "/CN=BENCH"});
    run({"pkcs12", "-export", "-in", "c.pem", "-inkey", "k.pem", "-out", "a1.p12", "-passout", "pass:bench"});
    QFile file(dir.filePath(QStringLiteral("a1.p12")));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void NFe500ItensAssinada(benchmark::State& state)
{
    const QString tx2 = Nota500();
    QTemporaryDir dir;
    // The callback's password has to match the one Pkcs12 gives to -passout.
    const CertificadoA1 certificado{Pkcs12(dir), [] { return QStringLiteral("bench"); }};
    size_t bytes = 0;
    for (auto _ : state) {
        // Converted anew in each pass, so the signature goes onto a fresh document and not onto
        // one already signed.
        auto notas = ConverteLoteNFe(tx2, QStringLiteral("pl_010b"));
        AssinaDocumento(notas[0].documento.doc.get(), certificado, "infNFe");
        bytes = TextoXml(notas[0].documento.doc.get()).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["xml_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(NFe500ItensAssinada)->Unit(benchmark::kMillisecond);

// The conversion and schema validation alone, to tell them from the signature.
void NFe500ItensConvertida(benchmark::State& state)
{
    // The difference from the signed benchmark covers the writing of the XML text as well as the
    // signature.
    const QString tx2 = Nota500();
    for (auto _ : state)
        benchmark::DoNotOptimize(ConverteLoteNFe(tx2, QStringLiteral("pl_010b")).size());
}
BENCHMARK(NFe500ItensConvertida)->Unit(benchmark::kMillisecond);

void Recibo100Protocolos(benchmark::State& state)
{
    QString xml = QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                                 "<verAplic>SP</verAplic><nRec>351000012345678</nRec><cStat>104</cStat><xMotivo>Lote processado"
                                 "</xMotivo><cUF>35</cUF><dhRecbto>2024-12-05T10:31:05-03:00</dhRecbto>");
    // The padding gives each protocol its own key and number of constant length: 26 fixed digits
    // plus 18 make 44, and 7 plus 8 make 15.
    for (int i = 0; i < 100; ++i)
        xml += QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>3524121234567800"
                              "0195550010%1</chNFe><dhRecbto>2024-12-05T10:31:04-03:00</dhRecbto><nProt>1352400%2</nProt>"
                              "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
                   .arg(i, 18, 10, QLatin1Char('0'))
                   .arg(i, 8, 10, QLatin1Char('0'));
    xml += QStringLiteral("</retConsReciNFe>");
    for (auto _ : state) {
        // Declared inside the loop, so each pass fills an empty record.
        TRetornoRecibo recibo;
        LeRetornoEnvioNFe(xml, 100, recibo);
        benchmark::DoNotOptimize(recibo.protNFe.data());
    }
}
BENCHMARK(Recibo100Protocolos)->Unit(benchmark::kMicrosecond);

} // namespace
