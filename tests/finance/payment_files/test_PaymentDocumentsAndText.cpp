// What every payment writer does with the alphanumeric CNPJ, with characters
// outside Windows-1252 and with incomplete items, on the demo's batches: a
// CNPJ with letters is written as it stands where the bank's field is
// alphanumeric and refused, naming the field, where it takes digits only; a
// name outside the code page is written with its plain equivalents or refused
// naming the field; a credit without the payee's account and a zero amount are
// refused; Citibank pays the amount due.
#include "GoldenFields.h"

#include "finance/file_layouts/RecordWriter.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "platform/values/TextCodec.h"

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

// The Receita Federal's published example of the alphanumeric CNPJ.
const QString kCnpjAlfanumerico = QStringLiteral("12.ABC.345/01DE-35");

struct Writer {
    const char* name;
    Generator generator;
    int lote;
};

// The eleven writers (Bradesco's 500 positions in both versions) and their demo batches.
const Writer kWriters[] = {
    {"brasil", GeraPagamentoEletronicoBrasil, 1},          {"citibank", GeraPagamentoEletronicoCitiBank, 2},
    {"bradesco", GeraPagamentoEletronicoBradesco, 3},      {"bradesco v2", GeraPagamentoEletronicoBradescoV2, 3},
    {"hsbc", GeraPagamentoEletronicoHSBC, 4},              {"itau", GeraPagamentoEletronicoItau, 5},
    {"real", GeraPagamentoEletronicoReal, 6},              {"santander", GeraPagamentoEletronicoSantander, 7},
    {"safra", GeraPagamentoEletronicoSafra, 8},            {"unibanco", GeraPagamentoEletronicoUnibanco, 9},
    {"cnab240", GeraPagamentoEletronicoCNAB240, 10},       {"multipag", GeraPagamentoEletronicoBradescoCNAB240, 11},
};

// The batch's credit to a supplier's account (the first item of every batch).
int creditOf(int lote) { return lote == 1 ? 9001 : 9100 + lote; }

class DocumentsAndText : public PaymentLayoutsTest {
protected:
    // The batch's log as one text.
    QString logText(int lote) { return logged(lote).join(u'\n'); }
    void setCredit(int lote, const QString& assignment)
    {
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET %1 WHERE ID_TITULO_PAGAR_MODALIDADE = %2")
                 .arg(assignment)
                 .arg(creditOf(lote)));
    }
    // The run is refused: no file, and the batch's log holds every expected text.
    void expectRefused(const Writer& w, const QStringList& texts)
    {
        EXPECT_FALSE(run(w.generator, w.lote)) << w.name;
        EXPECT_TRUE(files().isEmpty()) << w.name;
        const QString log = logText(w.lote);
        for (const QString& t : texts)
            EXPECT_TRUE(log.contains(t)) << w.name << ": \"" << t.toStdString() << "\" not in\n" << log.toStdString();
    }
    QByteArray writtenBytes()
    {
        QFile f(QDir(folder).filePath(files().value(0)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST(FileText, OneRuleForEveryTextField)
{
    using namespace layouts;
    using enum Kind;
    static constexpr Field kFields[] = {
        value("nome", 1, 30, A, Upper | CutRight), value("texto", 31, 30, A, CutRight),
        value("cnpj_a", 61, 14, A, Document), value("cnpj_n", 75, 14, N, Document),
    };
    static const RecordLayout kRecord{"Registro", 88, kFields};
    struct Caso {
        const char* field;
        QString value;
        QString written;   // empty: refused
    } casos[] = {
        {"nome", QStringLiteral("Łódź"), QStringLiteral("LODZ")},
        {"nome", QStringLiteral("Frigorífico “Ação” – Filial"), QStringLiteral("FRIGORIFICO  ACAO  - FILIAL")},
        {"nome", QStringLiteral("Şişli Müller Ørsted"), QStringLiteral("SISLI MULLER ORSTED")},
        {"nome", QStringLiteral("Ação\tLtda\r\n"), QStringLiteral("ACAO LTDA")},
        {"nome", QStringLiteral("株式会社"), QString()},
        {"nome", QStringLiteral("Preço €"), QString()},
        {"texto", QStringLiteral("Łódź – “Ação”"), QStringLiteral("Lódz - \"Ação\"")},
        {"texto", QStringLiteral("Preço € 10"), QStringLiteral("Preço € 10")},
        {"texto", QStringLiteral("Ελλάδα"), QString()},
        {"cnpj_a", QStringLiteral("12.abc.345/01de-35"), QStringLiteral("12ABC34501DE35")},
        {"cnpj_a", QStringLiteral("11.222.333/0001-81"), QStringLiteral("11222333000181")},
        {"cnpj_n", QStringLiteral("11.222.333/0001-81"), QStringLiteral("11222333000181")},
        {"cnpj_n", QStringLiteral("123.456.789-09"), QStringLiteral("00012345678909")},
        {"cnpj_n", kCnpjAlfanumerico, QString()},
    };
    for (const Caso& c : casos) {
        RecordWriter w(kRecord);
        w.set("nome", QString()).set("texto", QString()).set("cnpj_a", QString()).set("cnpj_n", QString());
        w.set(c.field, c.value);
        const Field& f = *kRecord.find(c.field);
        if (c.written.isEmpty()) {
            try {
                (void)w.line();
                ADD_FAILURE() << "accepted: " << c.value.toStdString();
            } catch (const LayoutError& e) {
                EXPECT_EQ(e.field(), QString::fromUtf8(c.field));
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.field))) << e.Message().toStdString();
            }
            continue;
        }
        const QByteArray line = w.line();
        QByteArray expected = ToWindows1252(c.written);
        expected = f.numeric() ? QByteArray(f.width - expected.size(), '0') + expected
                               : expected + QByteArray(f.width - expected.size(), ' ');
        EXPECT_EQ(line.mid(f.pos - 1, f.width), expected) << c.value.toStdString();
        EXPECT_FALSE(line.contains('?')) << c.value.toStdString();
    }
}

TEST(HostCnpjCheck, TakesTheAlphanumericCnpjByItsCheckDigits)
{
    struct Caso {
        const char* numero;
        bool cnpj;
        bool cpf;
    } casos[] = {
        {"12.ABC.345/01DE-35", true, false},  // the Receita Federal's example
        {"12abc34501de35", true, false},
        {"12.ABC.345/01DE-53", false, false},
        {"11.444.777/0001-61", true, false},
        {"11.444.777/0001-62", false, false},
        {"ZZZZZZZZZZZZZZ", false, false},
        {"12.ABC.345/01DE-3E", false, false},
        {"123.456.789-09", false, true},
        {"123.456.789-0A", false, false},
        {"A23.456.789-09", false, false},  // a CPF has no letters
        {"", false, false},
        {"11.444.777/0001-619", false, false},  // a value too many
        {"11.444.777/0001-6", false, false},
        {"123.456.789-091", false, false},
        {"11.444.777/0001-61#", false, false},  // a character that is no punctuation
        {"123.456.789-09*", false, false},
        {"12 abc 345 01de 35", true, false},    // blanks are punctuation
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(host::CnpjValido(QString::fromLatin1(c.numero)), c.cnpj) << c.numero;
        EXPECT_EQ(host::CpfValido(QString::fromLatin1(c.numero)), c.cpf) << c.numero;
    }
}

TEST_F(DocumentsAndText, AnAlphanumericCompanyCnpjIsRefusedWhereTheHeaderTakesDigitsOnly)
{
    // Every layout that carries the company's registration declares it numeric; Citibank's
    // and Unibanco's files do not carry it.
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET CNPJ = '%1'").arg(kCnpjAlfanumerico));
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        if (w.lote == 2 || w.lote == 9) {
            EXPECT_TRUE(run(w.generator, w.lote)) << logText(w.lote).toStdString();
            EXPECT_EQ(files().size(), 1);
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            continue;
        }
        expectRefused(w, {QStringLiteral("cnpj_empresa"),
                          QStringLiteral("o CNPJ \"12.ABC.345/01DE-35\" é alfanumérico e o leiaute do banco aceita só "
                                         "números neste campo")});
        EXPECT_FALSE(logText(w.lote).contains(QStringLiteral("00000123450135")));
    }
}

TEST_F(DocumentsAndText, AnAlphanumericPayeeCnpjIsRefusedNamingTheNumericField)
{
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CNPJ_FAVORECIDO = '%1' WHERE CNPJ_FAVORECIDO IS NOT NULL")
             .arg(kCnpjAlfanumerico));
    exec(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET CGC = '%1' WHERE TIPO_PESSOA = 'J'").arg(kCnpjAlfanumerico));
    // The supplier's check accepts the valid alphanumeric number.
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        const QString field = w.lote == 3 ? QStringLiteral("cnpj_cpf")
                              : w.lote == 8 ? QStringLiteral("cpf_favorecido")
                                            : QStringLiteral("cnpj_favorecido");
        expectRefused(w, {field, QStringLiteral("é alfanumérico")});
        EXPECT_FALSE(logText(w.lote).contains(QStringLiteral("está inválido"))) << logText(w.lote).toStdString();
    }
}

TEST_F(DocumentsAndText, AnAlphanumericTaxpayerIsWrittenInPlaceWhereTheFieldIsAlphanumeric)
{
    // Segment W of an FGTS bill takes the taxpayer's registration as text (187-200).
    for (const Writer& w : {kWriters[6], kWriters[10]}) {
        SCOPED_TRACE(w.name);
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET ID_CONTRIBUINTE = '12.abc.345/01de-35' "
                            " WHERE PAGAMENTO_FGTS = 1"));
        const std::vector<std::string> lines = write(w.generator, w.lote);
        int segmentsW = 0;
        for (const std::string& l : lines) {
            if (l.size() == 240 && l[7] == '3' && l[13] == 'W') {
                ++segmentsW;
                EXPECT_EQ(field(l, 187, 200), "12ABC34501DE35");
            }
        }
        EXPECT_EQ(segmentsW, 1);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

TEST_F(DocumentsAndText, NamesOutsideTheCodePageAreWrittenPlainOrRefusedNamingTheField)
{
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = 'Łódź – “Ação” Ltda' "
                            " WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(creditOf(w.lote)));
        exec(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'Łódź – “Ação” Ltda'"));
        ASSERT_TRUE(run(w.generator, w.lote)) << logText(w.lote).toStdString();
        const QByteArray bytes = writtenBytes();
        EXPECT_TRUE(bytes.contains("LODZ -  ACAO  LTDA")) << bytes.toStdString();
        for (const char* wrong : {"?OD?", "\x93", "\x94", "\x96"})
            EXPECT_FALSE(bytes.contains(wrong)) << wrong;
        // Back to approved, for the refusal below.
        exec(QStringLiteral("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE SEQUENCIAL_PAGAMENTO = %1").arg(w.lote));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);

        exec(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET RAZAO_SOCIAL = '株式会社 Ltda'"));
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = '株式会社 Ltda' "
                            " WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(creditOf(w.lote)));
        expectRefused(w, {QStringLiteral("o caractere \"株\" (U+682A) de \"株式会社 Ltda\" não tem equivalente "
                                         "em maiúsculas sem acentos"),
                          w.lote == 8 || w.lote == 9 ? QStringLiteral("campo nome_favorecido")
                                                     : QStringLiteral("campo razao_social")});
    }
}

TEST_F(DocumentsAndText, ACreditWithoutTheAccountIsRefusedNamingTheItem)
{
    // The writers that wrote such a credit as zeros.
    struct Caso {
        const char* column;
        const char* missing;
    };
    for (const Writer& w : kWriters) {
        if (w.lote != 1 && w.lote != 2 && (w.lote < 5 || w.lote > 9))
            continue;
        for (const Caso& c : {Caso{"CONTA_CORRENTE", "a conta"}, Caso{"CODIGO_BANCO_FORNECEDOR", "o banco"},
                              Caso{"CODIGO_AGENCIA_FORNECEDOR", "a agência"}}) {
            SCOPED_TRACE(std::string(w.name) + " " + c.column);
            exec(QStringLiteral("DELETE FROM TORKA_FIN.LOG_REMESSA_PAGFOR"));
            const QString before = value(QStringLiteral("SELECT %1 FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                                        " WHERE ID_TITULO_PAGAR_MODALIDADE = %2")
                                             .arg(QString::fromLatin1(c.column))
                                             .arg(creditOf(w.lote)));
            setCredit(w.lote, QStringLiteral("%1 = NULL").arg(QString::fromLatin1(c.column)));
            const QString item = value(QStringLiteral("SELECT SEQUENCIAL_ITEM_PAGAMENTO FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO "
                                                      " WHERE ID_TITULO_PAGAR_MODALIDADE = %1").arg(creditOf(w.lote)));
            expectRefused(w, {QStringLiteral("Pagamento %1: o crédito em conta não tem %2 do favorecido!")
                                  .arg(item, QString::fromUtf8(c.missing))});
            setCredit(w.lote, QStringLiteral("%1 = '%2'").arg(QString::fromLatin1(c.column), before));
        }
    }
}

TEST_F(DocumentsAndText, AZeroAmountIsRefusedByEveryWriter)
{
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        setCredit(w.lote, QStringLiteral("VALOR = 0"));
        expectRefused(w, {QStringLiteral("O valor do pagamento não pode ser zero!")});
    }
}

TEST_F(DocumentsAndText, CitibankPaysTheNominalValueOfALateTitle)
{
    // Title 1102 paid two days late with a fine and interest: the PAY record carries its nominal
    // value (VALOR_BRUTO less the fine and two days of interest), the trailer the amounts due.
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = TO_DATE('16/12/2026', 'DD/MM/YYYY'), "
                        "       DATA_VENCIMENTO_ORIGINAL = TO_DATE('16/12/2026', 'DD/MM/YYYY'), MULTA = 20.42, MORA_DIARIA = 1.5 "
                        " WHERE SEQUENCIAL_TITULO_PAGAR = 1102"));
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoCitiBank, 2);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(field(lines[0], 76, 90), "000000000099758");  // 1 021,00 - 20,42 - 2 x 1,50
    EXPECT_EQ(field(lines[1], 76, 90), "000000000080000");  // the transfer, 800,00
    EXPECT_EQ(field(lines[2], 19, 33), "000000000182100");
}
