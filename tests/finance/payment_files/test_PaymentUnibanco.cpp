// The Unibanco payment file of the demo's batch 9 (one item of each of the nine
// modalities and a transfer) against its golden file and the positions each
// detail record fixes; the control number against values computed by hand,
// products beyond 19 digits among them; the validation's refusals; the log
// that belongs to the batch's own run.
#include "GoldenFields.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/file_layouts/RecordWriter.h"

#include <map>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class UnibancoFile : public PaymentLayoutsTest {
protected:
    // The batch's log, a line per row.
    std::string logOf(double lote)
    {
        std::string all;
        for (const LogRow& row : logRows(*database, lote))
            all += row.observacao.toStdString() + "\n";
        return all;
    }
};

// The demo batch's records by their line number: no record of this layout
// names its modality, so the golden file's order does.
Classifier unibancoClassifier()
{
    static const std::map<std::string, const RecordLayout*> byLine{
        {"000002", &unibanco::Detalhe01}, {"000003", &unibanco::Detalhe02}, {"000004", &unibanco::Detalhe03},
        {"000005", &unibanco::Detalhe04}, {"000006", &unibanco::Detalhe05}, {"000007", &unibanco::Detalhe06},
        {"000008", &unibanco::Detalhe07}, {"000009", &unibanco::Detalhe30}, {"000010", &unibanco::Detalhe31},
        {"000011", &unibanco::Detalhe01}};
    return [](std::string_view line) -> const RecordLayout* {
        if (line.size() != 320)
            return nullptr;
        if (line[0] == '0')
            return &unibanco::Header;
        if (line[0] == '9')
            return &unibanco::Trailer;
        const auto it = byLine.find(std::string(line.substr(314, 6)));
        return it == byLine.end() ? nullptr : it->second;
    };
}

} // namespace

TEST(UnibancoLayoutTables, EveryRecordCoversItsPositionsOnce)
{
    for (const RecordLayout* layout : unibanco::all())
        EXPECT_EQ(layouts::describeLayoutFaults(*layout), "") << layout->name;
    for (const char* modality : {"01", "02", "03", "04", "05", "06", "07", "30", "31"})
        EXPECT_NE(unibanco::detailOf(modality), nullptr) << modality;
    for (const char* modality : {"1", "10", "001", "3", ""})
        EXPECT_EQ(unibanco::detailOf(modality), nullptr) << modality;
}

TEST_F(UnibancoFile, NineModalitiesAndATransfer)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoUnibanco, 9);
    ASSERT_EQ(lines.size(), 12u);
    for (const std::string& l : lines)
        EXPECT_EQ(l.size(), 320u);
    expectSameFields(lines, QStringLiteral("unibanco_modalidades.REM"), unibancoClassifier());

    // Header: agency, account (five digits filled to six) and digit, the bank's name, today.
    const std::string& h = lines[0];
    EXPECT_EQ(field(h, 1, 36), "01REMESSA08CONTAS A PAGAR" "0606" "066666" "6");
    EXPECT_EQ(field(h, 37, 90), "FRIGORIFICO DEMONSTRACAO LTDA " "409UNIBANCO       " "161226");
    EXPECT_EQ(field(h, 315, 320), "000001");

    // 01 with a two-character account digit: nine digits of the account and the
    // digit's first character at 41-50, its second at 314; the bank's name
    // after "AGENCIA "; the CEP split at 30-32 and 172-176.
    const std::string& d01 = lines[1];
    EXPECT_EQ(field(d01, 1, 12), "2" "0606" "066666" "6");
    EXPECT_EQ(field(d01, 30, 67), "000" "0237" "2372" "0012345671" "4072" "0000000109450");
    EXPECT_EQ(field(d01, 68, 94), "000000000000209" "161226" "181226");
    EXPECT_EQ(field(d01, 95, 124), "CURTUME SAO JOSE LTDA         ");
    EXPECT_EQ(field(d01, 125, 176), "AVENIDA DAS INDUSTRIAS, 200   " "PRESIDENTE PRUD" "SP" "19060");
    EXPECT_EQ(field(d01, 197, 219), "AGENCIA BRADESCO    " "000");
    EXPECT_EQ(field(d01, 263, 296), "166066040087185847" "02" "11444777000161");
    EXPECT_EQ(field(d01, 307, 320), "19060" " " "8" "2" "000002");

    // 02: a DOC (clearing "5") with purpose 3 at 307-311.
    const std::string& d02 = lines[2];
    EXPECT_EQ(field(d02, 33, 67), "0409" "0606" "0007654321" "4053" "0000000250000");
    EXPECT_EQ(field(d02, 263, 282), "204530300039521605" "01");
    EXPECT_EQ(field(d02, 307, 320), "00617" "  " "3" "000003");

    // 03: the purchase order's digits at 220-234, bank 409's code, the original due date.
    const std::string& d03 = lines[3];
    EXPECT_EQ(field(d03, 51, 54), "4070");
    EXPECT_EQ(field(d03, 220, 247), "000000000012345" "14" "77445" "181226");
    EXPECT_EQ(field(d03, 261, 300), "  " "286342420008402338" "00000000000000000902");

    // 04: no account; the favoured data ends in ten zeros.
    const std::string& d04 = lines[4];
    EXPECT_EQ(field(d04, 30, 54), "000" "0409" "0606" "0000000000" "4072");
    EXPECT_EQ(field(d04, 172, 176), "16010");
    EXPECT_EQ(field(d04, 263, 296), "286342420000105000" "01" "00012345678909");

    // 05: 1500.00 of 100000.00 is 1.50 %; the control number's favoured data is
    // eighteen zeros, as for the other tax record without a reference.
    const std::string& d05 = lines[5];
    EXPECT_EQ(field(d05, 33, 82), "0000010000000" "00150" "4072" "0000000150000" "2" "11222333000181");
    EXPECT_EQ(field(d05, 125, 175), "6106" "30112026" "0000000150000" "0000000000000" "0000000000000");
    EXPECT_EQ(field(d05, 235, 280), "14" "1" + std::string(10, ' ') + "00000000904" "01" "  " "000000000001050000");

    // 06: taxpayer kind "1" gives "2"; the reference number and "0" as favoured data.
    const std::string& d06 = lines[6];
    EXPECT_EQ(field(d06, 33, 68), "12345678901234567" " " "4072" "0000000098000" "2");
    EXPECT_EQ(field(d06, 237, 258), "1" "  " "20261218" "00000000905");
    EXPECT_EQ(field(d06, 263, 280), "864197523087105690");

    // 07 paid two days late: gross value, deductions and charges at 135-173,
    // the nominal value at 55-67; favoured data of eighteen zeros.
    const std::string& d07 = lines[7];
    EXPECT_EQ(field(d07, 55, 68), "0000000130920" "0");
    EXPECT_EQ(field(d07, 125, 173), "2100" "112026" "0000000132000" "0000000000000" "0000000001080");
    EXPECT_EQ(field(d07, 237, 237), "2");
    EXPECT_EQ(field(d07, 263, 280), "000000000000916440");

    // 30: the paying account three times, the nosso número, the amounts.
    const std::string& d30 = lines[8];
    EXPECT_EQ(field(d30, 1, 36), "1" "06060666666" "06060666666" "06060666666" "01");
    EXPECT_EQ(field(d30, 44, 89), "0000000000000000000000907" "14" "01" "00012345678" "181226");
    EXPECT_EQ(field(d30, 90, 167), "0000000060000" "0000000000000" "0000000000000" "0000000000000"
                                   "0000000060000" "0000000000000");

    // 31: bank 341 filled at 33-36, as it stands at 125-127; the bar code's parts.
    const std::string& d31 = lines[9];
    EXPECT_EQ(field(d31, 33, 36), "0341");
    EXPECT_EQ(field(d31, 125, 168), "341" "9" "1" "1664" "0000035000" "1090000123456789012345678");
    EXPECT_EQ(field(d31, 197, 216), "00000000000000012345");
    EXPECT_EQ(field(d31, 242, 247), "181226");
    EXPECT_EQ(field(d31, 263, 300), "238700000000245000" "00202" "000000000998877");

    // The transfer to the company's Banco do Brasil account.
    const std::string& t01 = lines[10];
    EXPECT_EQ(field(t01, 33, 54), "0001" "1234" "0000013579" "4072");
    EXPECT_EQ(field(t01, 263, 280), "000786380000375053");

    // Trailer: the items, the total of the nominal values, the line number twice.
    const std::string& t = lines[11];
    EXPECT_EQ(field(t, 1, 26), "9" "000010" "0000000966370" "000012");
    EXPECT_EQ(field(t, 315, 320), "000012");

    EXPECT_DOUBLE_EQ(password.TotalGerado(), 9663.70);
    EXPECT_DOUBLE_EQ(password.TotalPagar(), 9663.70);
    EXPECT_DOUBLE_EQ(password.QtdRegistros(), 10);
    EXPECT_DOUBLE_EQ(password.QtdRegistrosControle(), 2);
    EXPECT_EQ(value("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9"),
              QStringLiteral("E"));
}

TEST_F(UnibancoFile, ControlNumberAgainstHandComputedValues)
{
    struct Case {
        const char* favorecido;
        const char* valor;
        const char* operacao;
        const char* expected;
    };
    const Case cases[] = {
        // (23723720012345671 + 109450) x 7 = 166066040087185847
        {"023723720012345671", "0000000109450", "7", "166066040087185847"},
        // fewer than 18 digits: leading zeros
        {"000000000000000017", "0000000000100", "1", "000000000000000117"},
        {"000000000000000000", "0000000150000", "7", "000000000001050000"},
        // 9000089999999999982 has 19 digits: its last 18
        {"999999999999999999", "9999999999999", "9", "000089999999999982"},
        // beyond a 64-bit integer: 9000000000089999999999982 and 86419752308641975997011
        {"999999999999999999999999", "9999999999999", "9", "000089999999999982"},
        {"12345678901234567890123", "0000000109450", "7", "752308641975997011"},
        // operation type 0, an empty favoured data
        {"040906060007654321", "0000000250000", "0", "000000000000000000"},
        {"", "0000000250000", "7", "000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unibanco::numeroControle(*database, QString::fromLatin1(c.favorecido), QString::fromLatin1(c.valor),
                                           QString::fromLatin1(c.operacao)),
                  QString::fromLatin1(c.expected))
            << c.favorecido << " " << c.valor << " " << c.operacao;
    // A part the database could not read as a number is the item's fault.
    EXPECT_THROW(unibanco::numeroControle(*database, QStringLiteral("0237A"), QStringLiteral("1"), QStringLiteral("7")),
                 layouts::LayoutError);
}

namespace {

struct Refusal {
    const char* update;
    const char* message;
};

class UnibancoRefusal : public UnibancoFile, public ::testing::WithParamInterface<Refusal> {};

} // namespace

TEST_P(UnibancoRefusal, ValidationLogsTheProblemAndWritesNoFile)
{
    exec(QString::fromUtf8(GetParam().update));
    EXPECT_FALSE(run(GeraPagamentoEletronicoUnibanco, 9));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(logOf(9), std::string(GetParam().message) + "\n");
    EXPECT_EQ(value("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9"),
              QStringLiteral("A"));
}

INSTANTIATE_TEST_SUITE_P(UnibancoFile, UnibancoRefusal, ::testing::ValuesIn(std::vector<Refusal>{
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_FORNECEDOR = '237' WHERE ID_TITULO_PAGAR_MODALIDADE = 9701",
         "Para esta modalidade DOC/TED Unibanco o banco do favorecido deve ser 409-Unibanco!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_COMPENSACAO = '3' WHERE ID_TITULO_PAGAR_MODALIDADE = 9701",
         "Para esta modalidade DOC/TED Unibanco deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = ' . ' WHERE SEQUENCIAL_TITULO_PAGAR = 1702",
         "É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_FORNECEDOR = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9703",
         "Para esta modalidade Favorecido sem Conta o banco do favorecido deve ser 409-Unibanco!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CAMPO_LIVRE = '5372090000123456789012345' WHERE ID_TITULO_PAGAR_MODALIDADE = 9707",
         "Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CAMPO_LIVRE = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9707",
         "É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET NOSSO_NUMERO = '.' WHERE ID_TITULO_PAGAR_MODALIDADE = 9708",
         "É necessário informar o \"Nosso Número\" na modalidade de pagamento!"},
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET FATOR_VENCIMENTO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9708",
         "É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!"},
        // The percentage of a zero gross revenue cannot be computed.
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 9704",
         "É necessário informar a \"Receita Bruta Acumulada\" na modalidade de pagamento: sem ela o percentual não pode "
         "ser calculado!"},
        // A modality the layout has no record for.
        {"UPDATE TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET MODALIDADE_PAGAMENTO = '10' WHERE ID_ITEM_PAGAMENTO_TRANSF = 304",
         "Modalidade de pagamento 10 não é aceita no arquivo do Unibanco!"},
        // A value that does not fit its field is refused, never written.
        {"UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET FATOR_VENCIMENTO = '16A4' WHERE ID_TITULO_PAGAR_MODALIDADE = 9708",
         "Detalhe 31 (boleto pelo código de barras), campo fator_vencimento (posições 130-133): o valor \"16A4\" não é "
         "numérico"},
}));

TEST_F(UnibancoFile, TheLogIsTheBatchsOwn)
{
    // A row left by an earlier cancelled run of this batch goes; another batch's row stays.
    GravaLogRemessaPagfor(*database, 9, 1701, 502, QStringLiteral("problema antigo"));
    GravaLogRemessaPagfor(*database, 8, 1601, 502, QStringLiteral("problema do Safra"));
    EXPECT_EQ(write(GeraPagamentoEletronicoUnibanco, 9).size(), 12u);
    EXPECT_EQ(logOf(9), "");
    EXPECT_EQ(logOf(8), "problema do Safra\n");
}

TEST_F(UnibancoFile, EmptyTextsKeepTheirFieldsWidth)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = NULL, DIGITO_AGENCIA_FORNECEDOR = NULL "
         "WHERE ID_TITULO_PAGAR_MODALIDADE = 9109");
    exec("UPDATE TORKA_MAT.FORNECEDOR SET ENDERECO = NULL, CIDADE = NULL, UF = NULL WHERE CODIGO_FORNECEDOR = 501");
    exec("UPDATE TORKA_FIN.BANCO SET NOME = NULL WHERE CODIGO_BANCO = 237");
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoUnibanco, 9);
    ASSERT_EQ(lines.size(), 12u);
    const std::string& d01 = lines[1];
    ASSERT_EQ(d01.size(), 320u);
    EXPECT_EQ(field(d01, 95, 171), std::string(77, ' '));
    EXPECT_EQ(field(d01, 197, 216), "AGENCIA             ");
    EXPECT_EQ(field(d01, 313, 313), " ");
}

TEST_F(UnibancoFile, AccountOfModality01ByItsDigit)
{
    struct Case {
        const char* digito;
        const char* conta;       // 41-50
        const char* favorecido;  // the control number's favoured data ends with 41-50
        const char* digit314;
    };
    const Case cases[] = {
        {"12", "0012345671", "023723720012345671", "2"},
        {"5", "0001234567", "023723720001234567", "5"},
        {"", "0001234567", "023723720001234567", " "},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET DIGITO_CONTA_CORRENTE = '%1' "
                            "WHERE ID_TITULO_PAGAR_MODALIDADE = 9109")
                 .arg(QString::fromLatin1(c.digito)));
        exec("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = 9");
        for (const QString& f : files())
            QFile::remove(QDir(folder).filePath(f));
        const std::vector<std::string> lines = write(GeraPagamentoEletronicoUnibanco, 9);
        ASSERT_EQ(lines.size(), 12u) << c.digito;
        EXPECT_EQ(field(lines[1], 41, 50), c.conta) << c.digito;
        EXPECT_EQ(field(lines[1], 314, 314), c.digit314) << c.digito;
        EXPECT_EQ(unibanco::numeroControle(*database, QString::fromLatin1(c.favorecido), QStringLiteral("0000000109450"),
                                           QStringLiteral("7")),
                  QString::fromStdString(field(lines[1], 263, 280)))
            << c.digito;
    }
}

TEST_F(UnibancoFile, HeaderFillsAShortAgencyAndAccount)
{
    exec("UPDATE TORKA_FIN.CONTA_CORRENTE SET CODIGO_AGENCIA = '606', NUMERO_CONTA = '12345', DIGITO_CONTA = '7' "
         "WHERE SEQUENCIAL_CONTA_CORRENTE = 9");
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoUnibanco, 9);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(field(lines[0], 26, 36), "0606" "012345" "7");
    EXPECT_EQ(field(lines[0], 67, 84), "409UNIBANCO       ");
    EXPECT_EQ(field(lines[1], 2, 12), "0606" "012345" "7");
    EXPECT_EQ(field(lines[8], 2, 34), "06060123457" "06060123457" "06060123457");
}

TEST_F(UnibancoFile, AnEmptyBatchEndsWithoutFileOrMessage)
{
    exec("DELETE FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9");
    exec("DELETE FROM TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 9");
    EXPECT_TRUE(run(GeraPagamentoEletronicoUnibanco, 9));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(value("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9"),
              QStringLiteral("A"));
}
