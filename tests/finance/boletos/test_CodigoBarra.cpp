#include "BoletoTeste.h"

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

// Bank 237 with every piece empty: a free field of 25 zeros.
std::unique_ptr<TgbTitulo> novoTitulo(const DateTime& vencimento, Currency valor)
{
    auto t = std::make_unique<TgbTitulo>();
    defineBanco(*t, "237");
    t->DataVencimento = vencimento;
    t->ValorDocumento = valor;
    return t;
}

TEST(CodigoBarra, WorkedExample)
{
    auto titulo = novoTitulo(DateTime::fromDate(2025, 2, 23), Currency::fromCents(12345));
    TgbTitulo& t = *titulo;
    const TgbCobCodBar cb = t.CodigoBarra();
    EXPECT_EQ(cb.Codigo, QStringLiteral("23798100100000123450000000000000000000000000"));
    EXPECT_EQ(cb.LinhaDigitavel(), QStringLiteral("23790.00009 00000.000000 00000.000000 8 10010000012345"));
}

TEST(CodigoBarra, FactorAndValueFields)
{
    struct Caso { DateTime venc; Currency valor; const char* fator; const char* valorTexto; };
    const Caso casos[] = {
        {DateTime::fromDate(2025, 2, 21), Currency::fromCents(0), "9999", "0000000000"},
        {DateTime::fromDate(2025, 2, 22), Currency::fromCents(12345), "1000", "0000012345"},
        {DateTime::fromDate(1997, 10, 7), Currency::fromCents(1), "0000", "0000000001"},
        {DateTime::fromDate(2025, 2, 22) + 0.5, Currency::fromString(QStringLiteral("99999999,99")), "1000", "9999999999"},
        {DateTime::fromDate(2030, 1, 1), Currency::fromString(QStringLiteral("10,005")), "2774", "0000001001"},
    };
    for (const auto& c : casos) {
        auto titulo = novoTitulo(c.venc, c.valor);
        TgbTitulo& t = *titulo;
        const QString codigo = t.CodigoBarra().Codigo;
        ASSERT_EQ(codigo.size(), 44);
        EXPECT_EQ(codigo.mid(5, 4), QString::fromLatin1(c.fator));
        EXPECT_EQ(codigo.mid(9, 10), QString::fromLatin1(c.valorTexto));
        EXPECT_NE(codigo.at(4), QChar(u'0'));
    }
}

TEST(CodigoBarra, RefusesWhatDoesNotFitInFortyFourDigits)
{
    auto titulo = novoTitulo(DateTime::fromDate(2025, 3, 1), Currency::fromInt(100'000'000));
    TgbTitulo& t = *titulo;
    EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }),
              QStringLiteral("O valor do documento 100.000.000,00 não cabe no código de barras: "
                             "o valor deve estar entre 0,00 e 99.999.999,99."));
    t.ValorDocumento = Currency::fromCents(-1);
    EXPECT_NE(mensagemDe([&] { t.CodigoBarra(); }), QString());

    // An unset due date or one past the last four-digit factor.
    t.ValorDocumento = Currency::fromCents(100);
    t.DataVencimento = DateTime();
    EXPECT_TRUE(mensagemDe([&] { t.CodigoBarra(); }).startsWith(QStringLiteral("A data de vencimento")));
    t.DataVencimento = DateTime::fromDate(2025, 2, 22) + 8999.0;
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(5, 4), QStringLiteral("9999"));
    t.DataVencimento = DateTime::fromDate(2025, 2, 22) + 9000.0;
    EXPECT_TRUE(mensagemDe([&] { t.CodigoBarra(); }).startsWith(QStringLiteral("A data de vencimento")));
}

TEST(CodigoBarra, UnknownBanksNameTheCodeAskedFor)
{
    for (const char* codigo : {"229", "999"}) {
        auto titulo = novoTitulo(DateTime::fromDate(2025, 3, 1), Currency::fromCents(100));
        TgbTitulo& t = *titulo;
        defineBanco(t, codigo);
        t.ChaveASBACE = QStringLiteral("antes");
        const QString esperado = QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(QString::fromLatin1(codigo));
        EXPECT_EQ(mensagemDe([&] { t.CodigoBarra(); }), esperado);
        EXPECT_EQ(mensagemDe([&] { (void)t.CalcularDigitoNossoNumero(); }), esperado);
        EXPECT_EQ(t.ChaveASBACE, QStringLiteral("antes"));
        // The slip texts stay as the filler passed them.
        QString a = QStringLiteral("a"), n = QStringLiteral("n"), c = QStringLiteral("c"), e = QStringLiteral("e"), u = QStringLiteral("u");
        t.FormatarBoleto(a, n, c, e, u);
        EXPECT_EQ(a + n + c + e + u, QStringLiteral("anceu"));
    }
}

TEST(CodigoBarra, ChaveAsbaceOnlyForBank021)
{
    auto titulo = novoTitulo(DateTime::fromDate(2025, 3, 1), Currency::fromCents(100));
    TgbTitulo& t = *titulo;
    defineBanco(t, "021");
    t.NossoNumero = QStringLiteral("3");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("54321");
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(t.ChaveASBACE, codigo.mid(19));
    EXPECT_EQ(t.ChaveASBACE.size(), 25);
    defineBanco(t, "237");
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, QString());
}

TEST(LinhaDigitavel, CutsByPositions)
{
    TgbCobCodBar cb;
    cb.Codigo = QStringLiteral("00193373700000001000500940144816060680935031");
    // FEBRABAN's example line.
    EXPECT_EQ(cb.LinhaDigitavel(), QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
}

TEST(LinhaDigitavel, RefusesWhatIsNotFortyFourDigits)
{
    const char* const codigos[] = {
        "",
        "0019337370000000100050094014481606068093503",    // 43
        "001933737000000010005009401448160606809350311",  // 45
        "00193373700000001000500940144816060680935O31",   // a letter O
        "0019337370000000100 500940144816060680935031",   // a blank in the value
    };
    for (const char* codigo : codigos) {
        TgbCobCodBar cb;
        cb.Codigo = QString::fromLatin1(codigo);
        EXPECT_EQ(mensagemDe([&] { (void)cb.LinhaDigitavel(); }),
                  QStringLiteral("O código de barras \"%1\" não tem 44 dígitos: a linha digitável não "
                                 "pode ser formada.").arg(cb.Codigo))
            << codigo;
    }
}

} // namespace
