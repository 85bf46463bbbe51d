// A batch with more detail records than a CNAB 240 batch's record counter takes (five
// positions, 99,999): every CNAB 240 payment file carries it as several batches of the same
// service and modality, each with its own header, trailer and record sequence, an item's
// segments A and B in one batch, and the file trailer counting the batches and the records.
#include "PaymentFixture.h"

#include "finance/payment_files/PaymentGenerators.h"

#include <string>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class PaymentLotsTest : public PaymentFixture {
protected:
    // Batch 900 on the demo's account `account` (1: Banco do Brasil): `credits` credits to
    // accounts of 10,00 + i/100.
    void creditBatch(int credits, int account = 1)
    {
        const std::string n = std::to_string(credits);
        session->exec(
            "INSERT INTO torka_fin__pagamento_eletronico (sequencial_pagamento, numero_pagamento, data_pagamento, "
            "sequencial_conta_corrente, codigo_empresa, situacao, tipo) VALUES (900, 900, '2026-12-18 00:00:00', " +
            std::to_string(account) + ", 1, 'A', 'E');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ") "
            "INSERT INTO torka_fin__titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
            "data_emissao, data_vencimento, data_vencimento_original, tipo_documento, tipo_desconto) "
            "SELECT 100000 + i, 1, 501, i || '-1', '2026-12-01 00:00:00', '2026-12-18 00:00:00', '2026-12-18 00:00:00', '01', 'V' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ") "
            "INSERT INTO torka_fin__titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
            "modalidade_pagamento, finalidade_doc, codigo_banco_modalidade, codigo_banco_fornecedor, codigo_agencia_fornecedor, "
            "digito_agencia_fornecedor, conta_corrente, digito_conta_corrente, tipo_conta, valor) "
            "SELECT 200000 + i, 100000 + i, '01', '20', 1, '001', '4321', '0', 100000 + i, '1', 'CC', 10 + i / 100.0 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + ") "
            "INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, "
            "id_titulo_pagar_modalidade, sequencial_pagamento) SELECT 300000 + i, 100000 + i, 200000 + i, 900 FROM n;");
    }

    std::vector<std::string> file()
    {
        const QStringList names = files();
        return names.size() == 1 ? linesOf(folder + u'/' + names.front()) : std::vector<std::string>{};
    }
};

long long number(const std::string& line, int from, int to)
{
    return std::stoll(line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

// One batch of a written file, as its records say.
struct Lote {
    long long numero = 0;
    std::string servico;       // header positions 9-13: operation, service, modality
    long long registros = 0;   // header, details and trailer seen
    long long detalhes = 0;
    long long centavos = 0;    // segment A's amounts (positions 120-134)
    long long trailerRegistros = -1;
    long long trailerCentavos = -1;
    bool sequencia = true;     // each detail numbered 1, 2, ... in its batch
    bool pares = true;         // every segment A followed by its segment B
};

// How a file numbers its details and where segment A carries its amount.
struct Numbering {
    bool perItem = false;     // every record of an item carries the item's number
    int amountFrom = 120, amountTo = 134;
};

std::vector<Lote> lotesDo(const std::vector<std::string>& lines, const Numbering& numbering = {})
{
    std::vector<Lote> lotes;
    char anterior = 'B';
    for (const std::string& l : lines) {
        if (l.size() != 240)
            return {};
        switch (l[7]) {
        case '1':
            lotes.push_back({number(l, 4, 7), l.substr(8, 5)});
            lotes.back().registros = 1;
            anterior = 'B';
            break;
        case '3': {
            Lote& b = lotes.back();
            ++b.registros;
            ++b.detalhes;
            const long long expected = numbering.perItem ? (b.detalhes + 1) / 2 : b.detalhes;
            b.sequencia = b.sequencia && number(l, 9, 13) == expected && number(l, 4, 7) == b.numero;
            b.pares = b.pares && l[13] != anterior;
            anterior = l[13];
            if (l[13] == 'A')
                b.centavos += number(l, numbering.amountFrom, numbering.amountTo);
            break;
        }
        case '5': {
            Lote& b = lotes.back();
            ++b.registros;
            b.pares = b.pares && anterior == 'B';
            b.trailerRegistros = number(l, 18, 23);
            b.trailerCentavos = number(l, 24, 41);
            b.sequencia = b.sequencia && number(l, 4, 7) == b.numero;
            break;
        }
        default:
            break;
        }
    }
    return lotes;
}

TEST_F(PaymentLotsTest, ABatchPastTheRecordCounterIsWrittenAsSeveralBatchesOfOneFile)
{
    // 50,001 credits: 100,002 segments, a record more than 49,999 whole pairs leave room for.
    creditBatch(50001);
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 900));
    EXPECT_TRUE(reports.empty());
    const std::vector<std::string> lines = file();
    ASSERT_EQ(lines.size(), 100002u + 2 * 2 + 2);
    const std::vector<Lote> lotes = lotesDo(lines);
    ASSERT_EQ(lotes.size(), 2u);
    long long centavos = 0;
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        const Lote& b = lotes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.numero, static_cast<long long>(i + 1));
        EXPECT_EQ(b.servico, "C2001");  // credit, supplier payment, to an account: the batch's own
        EXPECT_TRUE(b.sequencia);
        EXPECT_TRUE(b.pares);
        EXPECT_EQ(b.trailerRegistros, b.registros);
        EXPECT_EQ(b.trailerCentavos, b.centavos);
        centavos += b.centavos;
    }
    // The first batch as full as whole items make it; the rest in the second.
    EXPECT_EQ(lotes[0].detalhes, 99998);
    EXPECT_EQ(lotes[1].detalhes, 4);
    // 10,00 + i/100 for i = 1 .. 50,001, in cents.
    EXPECT_EQ(centavos, 50001LL * 1000 + 50001LL * 50002 / 2);
    const std::string& trailer = lines.back();
    EXPECT_EQ(trailer[7], '9');
    EXPECT_EQ(number(trailer, 18, 23), 2);
    EXPECT_EQ(number(trailer, 24, 29), static_cast<long long>(lines.size()));
    EXPECT_EQ(value("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 900"), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(password.QtdRegistros(), static_cast<double>(lines.size()));
    EXPECT_DOUBLE_EQ(password.QtdRegistrosControle(), 2.0 * 2 + 2);
}

TEST_F(PaymentLotsTest, ABatchThatFillsTheCounterExactlyStaysOneBatch)
{
    // 49,999 credits: 99,998 segments, within the counter.
    creditBatch(49999);
    ASSERT_TRUE(run(GeraPagamentoEletronicoBrasil, 900));
    const std::vector<std::string> lines = file();
    const std::vector<Lote> lotes = lotesDo(lines);
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].detalhes, 99998);
    EXPECT_EQ(lotes[0].trailerRegistros, 100000);
    EXPECT_EQ(number(lines.back(), 18, 23), 1);
}

// The other CNAB 240 writers, each on its demo account, with the same batch of credits
// (segments A and B). A file numbering its records takes 49,999 whole pairs a batch; one
// numbering its items (HSBC) takes 99,999 items.
struct BankCase {
    const char* name;
    Generator generator;
    int account;
    const char* bank;   // positions 1-3 of every record
    Numbering numbering;
};

const BankCase kBanks[] = {
    {"santander", GeraPagamentoEletronicoSantander, 7, "033", {}},
    {"hsbc", GeraPagamentoEletronicoHSBC, 4, "399", {true, 122, 134}},
    {"itau", GeraPagamentoEletronicoItau, 5, "341", {}},
    {"real", GeraPagamentoEletronicoReal, 6, "356", {}},
    {"febraban", GeraPagamentoEletronicoCNAB240, 10, "756", {}},
    {"multipag", GeraPagamentoEletronicoBradescoCNAB240, 11, "237", {}},
};

class PaymentLotsOfEveryBank : public PaymentLotsTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(PaymentLotsOfEveryBank, HundredThousandCreditsAreWrittenAsSeveralBatchesOfOneFile)
{
    const BankCase& bank = GetParam();
    constexpr long long credits = 100000;
    creditBatch(static_cast<int>(credits), bank.account);
    const bool written = run(bank.generator, 900);
    ASSERT_TRUE(written) << (reports.empty() ? std::string() : reports.front().left(2000).toStdString())
                         << (dialogs.messages.empty() ? std::string() : dialogs.messages.front().toStdString());
    EXPECT_TRUE(reports.empty());
    const std::vector<std::string> lines = file();
    const std::vector<Lote> lotes = lotesDo(lines, bank.numbering);
    const long long perBatch = bank.numbering.perItem ? 99999 : 49999;  // items
    const std::size_t expected = static_cast<std::size_t>((credits + perBatch - 1) / perBatch);
    ASSERT_EQ(lotes.size(), expected);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * credits) + 2 * expected + 2);
    long long centavos = 0;
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        const Lote& b = lotes[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.numero, static_cast<long long>(i + 1));
        EXPECT_EQ(b.servico, lotes[0].servico);  // the same service and modality
        EXPECT_TRUE(b.sequencia);
        EXPECT_TRUE(b.pares);
        EXPECT_EQ(b.trailerRegistros, b.registros);
        EXPECT_EQ(b.trailerCentavos, b.centavos);
        // Every batch but the last as full as whole items make it.
        const long long items = i + 1 < lotes.size() ? perBatch : credits - perBatch * static_cast<long long>(i);
        EXPECT_EQ(b.detalhes, 2 * items);
        centavos += b.centavos;
    }
    EXPECT_EQ(centavos, credits * 1000 + credits * (credits + 1) / 2);
    for (const std::string& l : lines)
        if (l.compare(0, 3, bank.bank) != 0) {
            ADD_FAILURE() << "a record of another bank: " << l.substr(0, 20);
            break;
        }
    const std::string& trailer = lines.back();
    EXPECT_EQ(trailer[7], '9');
    EXPECT_EQ(number(trailer, 18, 23), static_cast<long long>(expected));
    EXPECT_EQ(number(trailer, 24, 29), static_cast<long long>(lines.size()));
    EXPECT_EQ(value("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 900"), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(password.QtdRegistros(), static_cast<double>(lines.size()));
    EXPECT_DOUBLE_EQ(password.QtdRegistrosControle(), 2.0 * static_cast<double>(expected) + 2);
}

INSTANTIATE_TEST_SUITE_P(Banks, PaymentLotsOfEveryBank, ::testing::ValuesIn(kBanks),
                         [](const ::testing::TestParamInfo<BankCase>& info) { return std::string(info.param.name); });

} // namespace
