// The readers on sample return files kept in golden/, written from the banks'
// published record layouts (not from the positions the readers take), against
// the rows expected of each, written by hand in the .rows file beside it.
//
// A .rows file holds, one per line (fields separated by tabs):
//   items <keys...>       payment items the look-up knows (item k: title 10k, modality 100k)
//   transfers <keys...>   transfer items the look-up knows
//   mode <n>              the screen's mode before the run (0 when absent)
//   result caption=<text> mode=<n> process=<0|1>   what the run leaves on the screen
//   refusal <text>        the file was refused
//   warning <line> <text> a notice for the clerk
//   row <line> <COLUMN=value>...   a row: its set columns, in the list's order
// Lines starting with # are comments.
#include "SampleFiles.h"

#include "finance/return_files/ReturnReaders.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::returns;
using namespace torka::returns::testing;

namespace {

QString goldenDir()
{
    return torka::test::sourcePath(QStringLiteral("tests/finance/return_files/golden"));
}

QString amountText(const std::optional<Currency>& value)
{
    const long long cents = value->raw() / 100;
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The set columns of a row, as "COLUMN=value".
QStringList columnsOf(const ReturnRow& row)
{
    QStringList out;
    auto text = [&](const char* name, const QString& value) {
        if (!value.isNull())
            out << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    };
    auto number = [&](const char* name, const std::optional<std::int64_t>& value) {
        if (value)
            out << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(*value);
    };
    auto amount = [&](const char* name, const std::optional<Currency>& value) {
        if (value)
            out << QStringLiteral("%1=%2").arg(QLatin1String(name), amountText(value));
    };
    auto date = [&](const char* name, const std::optional<QDate>& value) {
        if (value)
            out << QStringLiteral("%1=%2").arg(QLatin1String(name), value->toString(Qt::ISODate));
    };
    number("ID", row.id);
    text("SITUACAO", row.situacao);
    text("CGC", row.cgc);
    text("FORNECEDOR", row.fornecedor);
    number("BANCO", row.banco);
    text("AGENCIA", row.agencia);
    text("DIGITO_AGENCIA", row.digitoAgencia);
    number("CONTA_CORRENTE", row.contaCorrente);
    text("DIGITO_CONTA_CORRENTE", row.digitoContaCorrente);
    text("CAMPO_TOTAL", row.campoTotal);
    text("NUMERO_PAGAMENTO", row.numeroPagamento);
    amount("VALOR_DOCUMENTO", row.valorDocumento);
    amount("VALOR_PAGAMENTO", row.valorPagamento);
    number("TIPO_DOCUMENTO", row.tipoDocumento);
    number("FORMA_PAGAMENTO", row.formaPagamento);
    date("DATA_VENCIMENTO", row.dataVencimento);
    date("DATA_PAGAMENTO", row.dataPagamento);
    for (int i = 0; i < 5; ++i)
        text(("IR" + std::to_string(i + 1)).c_str(), row.ir[static_cast<std::size_t>(i)]);
    text("NUMERO_TITULO", row.numeroTitulo);
    text("TIPO", row.tipo);
    number("CODIGO_BANCO", row.codigoBanco);
    number("ID_TITULO_PAGAR_MODALIDADE", row.idTituloPagarModalidade);
    number("PROCESSAR", row.processar);
    number("AGENDAMENTO", row.agendamento);
    return out;
}

struct Golden {
    FakeLookup lookup;
    int mode = 0;
    QStringList expected;
};

Golden readGolden(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot open " + path.toStdString());
    Golden g;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t');
        if (parts[0] == u"items") {
            for (const QString& k : parts.mid(1))
                g.lookup.items[k.toLongLong()] = PaymentItem{k.toLongLong() * 10, k.toLongLong() * 100};
        } else if (parts[0] == u"transfers") {
            for (const QString& k : parts.mid(1))
                g.lookup.transfers.insert(k.toLongLong());
        } else if (parts[0] == u"mode") {
            g.mode = parts.value(1).toInt();
        } else {
            g.expected << line;
        }
    }
    return g;
}

QStringList describe(const ReturnResult& r)
{
    QStringList out;
    if (r.refusal)
        out << QStringLiteral("refusal\t%1").arg(*r.refusal);
    out << QStringLiteral("result\tcaption=%1\tmode=%2\tprocess=%3")
               .arg(r.caption.value_or(QString()))
               .arg(r.modoRetorno ? QString::number(*r.modoRetorno) : QString())
               .arg(r.processEnabled ? 1 : 0);
    for (const ReturnWarning& w : r.warnings)
        out << QStringLiteral("warning\t%1\t%2").arg(w.line).arg(w.message);
    for (const ReturnRow& row : r.rows)
        out << (QStringList{QStringLiteral("row"), QString::number(row.line)} + columnsOf(row)).join(u'\t');
    return out;
}

struct Sample {
    const char* reader;
    const char* file;
};

const Sample kSamples[] = {
    {"cnab240", "cnab240_748"},
    {"brasil", "brasil_001"},
    {"bradescocnab240", "bradesco_multipag_237"},
    {"hsbc", "hsbc_399"},
    {"itau", "itau_341"},
    {"real", "real_356"},
    {"santander", "santander_033"},
    {"bradesco", "bradesco_500"},
    {"unibanco", "unibanco_409"},
    {"safra", "safra_422"},
};

} // namespace

TEST(ReturnGoldenFiles, EveryReaderGivesTheExpectedRowsOfItsSample)
{
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.file);
        const QString base = QDir(goldenDir()).filePath(QString::fromLatin1(s.file));
        const ReaderEntry* reader = findReader(QString::fromLatin1(s.reader));
        ASSERT_NE(reader, nullptr);
        Golden golden = readGolden(base + QStringLiteral(".rows"));
        const ReturnFile file = ReturnFile::load(base + QStringLiteral(".ret"));
        const ReturnResult result = reader->read(file, golden.lookup, golden.mode, nullptr);
        const QStringList actual = describe(result);
        EXPECT_EQ(actual.join(u'\n').toStdString(), golden.expected.join(u'\n').toStdString());
    }
}
