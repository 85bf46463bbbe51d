// The instruction text and the boleto fields of a title, driven by rows written here.
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/generation/CamposBoleto.h"
#include "finance/boletos/generation/InstrucoesBoleto.h"

#include <gtest/gtest.h>

namespace torka::boletos::geracao {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

LinhaTitulo linha(std::initializer_list<std::pair<const char*, Variant>> valores)
{
    LinhaTitulo l;
    for (const auto& [c, v] : valores)
        l.Define(QString::fromLatin1(c), v);
    return l;
}

} // namespace

TEST(InstrucoesBoleto, PlaceholdersAndTheStoredLines)
{
    struct Caso {
        const char* observacao;
        int frases;
        double diasProtesto;
        std::array<const char*, 3> linhas;  // the rest are empty
        bool marcouDias;
    };
    const Caso casos[] = {
        // Two sentences: the protest days and the daily interest percentage, bare values.
        {"Protestar em <dias protesto> dias. Mora de <percentual mora diaria> ao dia.", 0, 5,
         {"Protestar em 5 dias.", "Mora de 0,33 ao dia.", ""}, true},
        // Bare values, a title not protested: its protest sentence goes, the others stay.
        {"Protestar após <dias protesto> dias do vencimento. Mora de <percentual mora diaria> ao dia.", 0, 0,
         {"Mora de 0,33 ao dia.", "", ""}, true},
        {"Nota 1. Protestar após <dias protesto> dias\r\nMora de <percentual mora diaria> ao dia.", 0, 0,
         {"Nota 1.", "Mora de 0,33 ao dia.", ""}, true},
        // Whole sentences: no protest days, the placeholder goes.
        {"<dias protesto>Pagar até o vencimento.", 1, 0, {"Pagar até o vencimento.", "", ""}, true},
        {"<dias protesto>.", 1, 3, {"Sujeito a Protesto após 3 dias do Vencimento.", "", ""}, true},
        // Without any ".": eight empty lines; after the last ".": not stored.
        {"Não receber após o vencimento", 0, 0, {"", "", ""}, false},
        {"Primeira.\r\nSegunda sem ponto", 0, 0, {"Primeira.", "", ""}, false},
        {"Um. Dois. Três sem ponto", 0, 0, {"Um.", "Dois.", ""}, false},
        // A sentence over 70 characters is cut at 70.
        {"Este boleto deve ser pago em qualquer agência bancária até a data do vencimento indicado.", 0, 0,
         {"Este boleto deve ser pago em qualquer agência bancária até a data do v", "", ""}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.observacao);
        const LinhaTitulo l = linha({{"DIAS_PROTESTO", c.diasProtesto}, {"PERCENTUAL_MORA_DIARIA", 0.33}});
        DadosObservacao dados;
        dados.GerarObsPadraoVariaveis = c.frases;
        const ObservacaoSubstituida s = SubstituirMarcadores(QString::fromUtf8(c.observacao), l, dados);
        EXPECT_EQ(s.DiasProtesto, c.marcouDias);
        const LinhasInstrucao linhas = LinhasArmazenadas(s.Texto, {s.Texto});
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(linhas[i], i < 3 ? QString::fromUtf8(c.linhas[i]) : QString()) << i;
    }
}

TEST(InstrucoesBoleto, EveryPlaceholderInItsOrder)
{
    const LinhaTitulo l = linha({{"DESCONTO_ABATIMENTO", 1234.5}, {"VALOR_MULTA", 12.5}, {"MULTA", 2.0},
                                 {"MORA_DIARIA", 0.55}, {"PERCENTUAL_MORA_DIARIA", 0.033}, {"VALOR_DESCONTO", 10.0},
                                 {"DESCONTO", 1.5}, {"DATA_DESCONTO", DateTime::fromDate(2027, 1, 10)},
                                 {"DATA_PROTESTO", "20/01/2027"}, {"DIAS_PROTESTO", 5.0}});
    DadosObservacao d;
    d.NumeroNota = "45001";
    d.NumeroPedido = "8801";
    d.CodigoCliente = "7";
    d.CodigoAgente = "41";
    const ObservacaoSubstituida s = SubstituirMarcadores(
        "<numero nota>|<numero pedido>|<codigo cliente>|<codigo agente>|<valor abatimento>|<valor_multa>|"
        "<dias protesto>|<valor multa>|<multa>|<percentual multa>|<valor mora diaria>|<percentual mora diaria>|"
        "<valor desconto>|<percentual desconto>|<data desconto>|<data protesto>|<NUMERO NOTA>",
        l, d);
    EXPECT_EQ(s.Texto, "45001|8801|7|41|1.234,50|12,50|5|12,50|2,00|2,00|0,55|0,03|10,00|1,50|10/01/2027|20/01/2027|<NUMERO NOTA>");
    EXPECT_TRUE(s.ValorAbatimento);
    d.GerarObsPadraoVariaveis = 1;
    EXPECT_EQ(SubstituirMarcadores("<valor abatimento>", l, d).Texto,
              " Conceder Abatimento de R$1.234,50 sobre o Valor do Título");
    d.OpcaoValor = 1;
    EXPECT_EQ(SubstituirMarcadores("<valor abatimento>", l, d).Texto, "");
}

TEST(InstrucoesBoleto, WithoutObservationTheListIsStoredUpToEightItems)
{
    QStringList itens;
    for (int i = 1; i <= 10; ++i)
        itens << QStringLiteral("Item %1").arg(i);
    const LinhasInstrucao linhas = LinhasArmazenadas(QString(), itens);
    EXPECT_EQ(linhas[0], "Item 1");
    EXPECT_EQ(linhas[7], "Item 8");
}

TEST(InstrucoesBoleto, FixedLinesOfTheBillingMethods)
{
    struct Caso { const char* metodo; int banco; int opcao; std::vector<const char*> linhas; bool fatura; };
    const Caso casos[] = {
        {"METODO_E", 1, 0, {}, true},
        {"METODO_E", 341, 0, {"Apos o vencimento cobrar 2%", "***Ordem de pagamento nao quita o boleto***",
                              "Sujeito a protesto apos 03 dias do vencimento"}, true},
        {"METODO_E", 453, 2, {"Sujeito a protesto apos 05 dias do vencimento",
                              "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
                              "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."}, true},
        {"METODO_A", 237, 0, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + std::to_string(c.banco));
        TgbTitulo t;
        ContextoInstrucoesFixas ctx;
        ctx.MetodoFaturamento = QString::fromLatin1(c.metodo);
        ctx.CodigoBanco = c.banco;
        ctx.OpcaoValor = c.opcao;
        AdicionarInstrucoesFixas(t, linha({{"MULTA", 2.0}, {"VALOR", 100.0}}), ctx);
        QStringList esperadas;
        for (const char* l : c.linhas)
            esperadas << QString::fromUtf8(l);
        EXPECT_EQ(t.Instrucoes, esperadas);
        EXPECT_EQ(t.EspecieDocumento == TEspecieDocumento::edFatura, c.fatura);
    }
}

TEST(CamposBoleto, BankRulesOfTheTable)
{
    ContextoCampos ctx;
    ctx.DadosCedente = linha({{"CEDENTE", "Frigorífico"}, {"CGC", "11.222.333/0001-81"}});
    struct Caso {
        int banco;
        const char* cedente;
        const char* codigoMotor;
        const char* codigoCedente;
        const char* carteira;
        const char* local;
    };
    const Caso casos[] = {
        {107, "123", "237", "000000123", "09", "Campinas"},
        {741, "123", "237", "000000123", "19", "Campinas"},
        {341, "123", "341", "000000123", "09", "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"},
        {33, "1234567", "033", "1234567", "09", "Campinas"},
        {33, "12345678", "033", "012345678", "09", "Campinas"},
        {453, "", "453", "000000000", "09", "Campinas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.cedente);
        TgbTitulo t;
        PreencherAntesDaObservacao(t, linha({{"CODIGO_BANCO", c.banco}, {"CODIGO_CEDENTE", c.cedente}, {"CARTEIRA", "09"},
                                             {"CARTEIRA_IMPRESSAO", "09"}, {"CIDADE", "Campinas"}}),
                                   ctx);
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QString::fromLatin1(c.codigoMotor));
        EXPECT_EQ(t.Cedente.CodigoCedente, QString::fromLatin1(c.codigoCedente));
        EXPECT_EQ(t.Carteira, QString::fromLatin1(c.carteira));
        EXPECT_EQ(t.LocalPagamento, QString::fromUtf8(c.local));
    }
    // Rural without a printed wallet; HSBC unregistered.
    TgbTitulo rural;
    PreencherAntesDaObservacao(rural, linha({{"CODIGO_BANCO", 453}, {"CARTEIRA", "09"}}), ctx);
    EXPECT_EQ(rural.Carteira, "CS-46");
    TgbTitulo hsbc;
    PreencherAntesDaObservacao(hsbc, linha({{"CODIGO_BANCO", 399}, {"CARTEIRA", "09"}, {"COBRANCA_REGISTRADA", 0}}), ctx);
    EXPECT_EQ(hsbc.Carteira, "CNR");

    // HSBC with a printed wallet: a wallet of type 0 prints CSB or CNR by registration, any other
    // registration value or wallet type prints the printed wallet.
    struct Hsbc {
        int registrada, tipo;
        const char* carteira;
    };
    const Hsbc hsbcs[] = {{1, 0, "CSB"}, {0, 0, "CNR"}, {2, 0, "P1"}, {1, 1, "P1"}, {0, 2, "P1"}};
    for (const Hsbc& c : hsbcs) {
        SCOPED_TRACE(std::to_string(c.registrada) + " " + std::to_string(c.tipo));
        TgbTitulo t;
        PreencherAntesDaObservacao(t, linha({{"CODIGO_BANCO", 399}, {"CARTEIRA", "09"}, {"CARTEIRA_IMPRESSAO", "P1"},
                                             {"COBRANCA_REGISTRADA", c.registrada}, {"TIPO_COBRANCA_CARTEIRA", c.tipo}}),
                                   ctx);
        EXPECT_EQ(t.Carteira, QString::fromLatin1(c.carteira));
    }
    TgbTitulo semImpressao;
    PreencherAntesDaObservacao(semImpressao, linha({{"CODIGO_BANCO", 399}, {"CARTEIRA", "09"}, {"COBRANCA_REGISTRADA", 2}}),
                               ctx);
    EXPECT_EQ(semImpressao.Carteira, "CNR");
}

TEST(CamposBoleto, ValuesPayerAndGuarantor)
{
    ContextoCampos ctx;
    ctx.DescontoAbatimentoBoleto = 1;
    const LinhaTitulo l = linha({{"CODIGO_BANCO", 237}, {"VALOR", 100.0}, {"VALOR_DESCONTO", 2.0},
                                 {"DATA_DESCONTO", DateTime::fromDate(2027, 1, 10)}, {"MORA_DIARIA", 0.5},
                                 {"TIPO_INSCRICAO", "F"}, {"CNPJ_CLIENTE", "123.456.789-09"},
                                 {"DESCONTO_ABATIMENTO", 7.0}, {"IMPRIME_SACADOR_AVALISTA", 1},
                                 {"SACADOR_AVALISTA", "Avalista"}, {"SACADOR_AVALISTA_CNPJ", "sem"}});
    TgbTitulo t;
    PreencherAntesDaObservacao(t, l, ctx);
    EXPECT_EQ(t.ValorDesconto, Currency::fromInt(2));
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromDouble(0.5));
    PreencherDepoisDasInstrucoes(t, l, ctx, false);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, "123.456.789-09");  // a natural person keeps the text
    EXPECT_EQ(t.SacadoAvalista.NumeroCPFCGC, "000000000000000");
    EXPECT_EQ(t.DescontoAbatimento, Currency::fromInt(7));
    PreencherDepoisDasInstrucoes(t, l, ctx, true);  // the observation stated the rebate
    EXPECT_EQ(t.DescontoAbatimento, Currency());

    // The value updated to the base date: no discount, rebate or interest.
    ctx.OpcaoValor = 2;
    TgbTitulo atualizado;
    PreencherAntesDaObservacao(atualizado, l, ctx);
    EXPECT_EQ(atualizado.ValorDesconto, Currency());
    EXPECT_EQ(atualizado.ValorMoraJuros, Currency());

    // A company's document in 15 digits.
    TgbTitulo empresa;
    PreencherDepoisDasInstrucoes(empresa, linha({{"TIPO_INSCRICAO", "J"}, {"CNPJ_CLIENTE", "11444777000161"}}), ctx, false);
    EXPECT_EQ(empresa.Sacado.NumeroCPFCGC, "011444777000161");
}

} // namespace torka::boletos::geracao
