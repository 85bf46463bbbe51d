// Every payment writer's file of its demo batch (several batches of several
// payment kinds: credits, transfers, boletos, bills and taxes) compared byte
// for byte with the file kept under golden/bytes, on the fixture's fixed clock:
// once with the company's and the suppliers' addresses as the demo has them and
// once with every address column empty. A change in how a writer finds its
// columns, renders or numbers its records must leave every byte as it was.
// TORKA_WRITE_GOLDEN=1 writes the golden files from the run.
#include "PaymentFixture.h"

#include "finance/payment_files/PaymentGenerators.h"

#include <QFileInfo>
#include <string>
#include <vector>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {
namespace bytes {

struct WriterCase {
    const char* name;
    Generator generator;
    int lote;
};

const WriterCase kEveryWriter[] = {
    {"brasil", GeraPagamentoEletronicoBrasil, 1},
    {"citibank", GeraPagamentoEletronicoCitiBank, 2},
    {"bradesco", GeraPagamentoEletronicoBradesco, 3},
    {"bradesco_v2", GeraPagamentoEletronicoBradescoV2, 3},
    {"hsbc", GeraPagamentoEletronicoHSBC, 4},
    {"itau", GeraPagamentoEletronicoItau, 5},
    {"real", GeraPagamentoEletronicoReal, 6},
    {"santander", GeraPagamentoEletronicoSantander, 7},
    {"safra", GeraPagamentoEletronicoSafra, 8},
    {"unibanco", GeraPagamentoEletronicoUnibanco, 9},
    {"febraban", GeraPagamentoEletronicoCNAB240, 10},
    {"multipag", GeraPagamentoEletronicoBradescoCNAB240, 11},
};

struct BytesCase {
    WriterCase writer;
    bool addresses;
};

std::vector<BytesCase> everyCase()
{
    std::vector<BytesCase> cases;
    for (const WriterCase& w : kEveryWriter)
        for (bool addresses : {true, false})
            cases.push_back({w, addresses});
    return cases;
}

class PaymentFileBytes : public PaymentFixture, public ::testing::WithParamInterface<BytesCase> {
protected:
    // The written file's bytes, or the messages and the log report of a run that wrote none.
    QByteArray outcome(bool written)
    {
        const QStringList names = files();
        if (written && names.size() == 1) {
            QFile f(QDir(folder).filePath(names.front()));
            if (f.open(QIODevice::ReadOnly))
                return names.front().toUtf8() + "\n" + f.readAll();
        }
        QByteArray text = "sem arquivo\n";
        for (const QString& m : dialogs.messages)
            text += m.toUtf8() + "\n";
        for (const QString& r : reports)
            text += r.toUtf8() + "\n";
        return text;
    }
};

} // namespace bytes

using bytes::PaymentFileBytes;

TEST_P(PaymentFileBytes, TheFileKeepsEveryByte)
{
    const bytes::BytesCase& c = GetParam();
    if (!c.addresses) {
        exec(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET ENDERECO = NULL, NUMERO = NULL, BAIRRO = NULL, CIDADE = NULL, CEP = NULL, "
                            "UF = NULL"));
        exec(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET ENDERECO = NULL, NUMERO = NULL, BAIRRO = NULL, CIDADE = NULL, "
                            "CEP = NULL, UF = NULL"));
    }
    const bool written = run(c.writer.generator, c.writer.lote);
    const QByteArray bytes = outcome(written);
    const QString goldenPath = sourcePath("tests/finance/payment_files/golden/bytes/") + QString::fromLatin1(c.writer.name) +
                               (c.addresses ? QStringLiteral("_enderecos") : QStringLiteral("_sem_enderecos")) +
                               QStringLiteral(".bin");
    if (qEnvironmentVariableIsSet("TORKA_WRITE_GOLDEN")) {
        QDir().mkpath(QFileInfo(goldenPath).absolutePath());
        QFile f(goldenPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QFile f(goldenPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    const QByteArray golden = f.readAll();
    ASSERT_EQ(bytes.size(), golden.size());
    for (qsizetype i = 0; i < golden.size(); ++i)
        if (bytes[i] != golden[i]) {
            const qsizetype line = golden.left(i).count('\n') + 1;
            FAIL() << "primeiro byte diferente no " << i << " (linha " << line << "): "
                   << bytes.mid(golden.lastIndexOf('\n', i) + 1, 60).toStdString() << " em vez de "
                   << golden.mid(golden.lastIndexOf('\n', i) + 1, 60).toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Writers, PaymentFileBytes, ::testing::ValuesIn(bytes::everyCase()),
                         [](const ::testing::TestParamInfo<bytes::BytesCase>& info) {
                             return std::string(info.param.writer.name) + (info.param.addresses ? "_enderecos" : "_sem_enderecos");
                         });

} // namespace
