#include "finance/boletos/engine/gbRotinas.h"
#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::boletos;

namespace {

struct CasoFator { int ano, mes, dia; double hora; const char* fator; };

TEST(FatorVencimento, FebrabanRuleAroundTheReset)
{
    const CasoFator casos[] = {
        {1997, 10, 7, 0, "0"},
        {2000, 7, 3, 0, "1000"},
        {2025, 2, 21, 0, "9999"},
        {2025, 2, 22, 0, "1000"},
        {2025, 2, 23, 0, "1001"},
        {2025, 2, 22, 0.75, "1000"},  // a time of day counts as its midnight
        {2019, 3, 29, 0, "7843"},     // published BB boleto below
        {2025, 9, 10, 0, "1200"},
    };
    for (const auto& c : casos) {
        const DateTime d = DateTime::fromDate(c.ano, c.mes, c.dia) + c.hora;
        EXPECT_EQ(FatorVencimento(d), QString::fromLatin1(c.fator)) << c.ano << '-' << c.mes << '-' << c.dia;
    }
}

struct CasoCampo { const char16_t* texto; int tamanho; bool esquerda; char16_t fill; const char16_t* esperado; };

TEST(FormatarCampo, CutsFillsAndFolds)
{
    const CasoCampo casos[] = {
        {u"ação", 6, true, u'0', u"ACAO00"},
        {u"ação", 6, false, u'0', u"00ACAO"},
        {u"1234", 3, false, u'0', u"234"},
        {u"1234", 3, true, u'0', u"123"},
        {u"12", 4, false, u'*', u"  12"},      // a fill that is no letter or digit is a blank
        {u"12", 4, true, u'x', u"12XX"},       // the result is upper-cased, fill included
        {u"  7 ", 3, false, u'0', u"007"},
        {u"a?b", 3, true, u' ', u"A B"},       // the question mark is not an allowed sign
        {u"R$-1,5", 6, true, u' ', u"R$-1,5"},
        {u"Å", 1, true, u' ', u" "},
        {u"Straße", 6, true, u' ', u"STRA E"},  // ß has no capital of one letter: a blank
        {u"ß", 2, false, u'0', u"0 "},
        {u"", 3, false, u'0', u"000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarCampo(QString::fromUtf16(c.texto), c.tamanho, c.esquerda, QChar(c.fill)),
                  QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.texto).toStdString();
}

TEST(FormatarMascara, LaysTextIntoMask)
{
    EXPECT_EQ(FormatarMascara(QStringLiteral("#####\\-##;0; "), QStringLiteral("01310100")), QStringLiteral("01310-100"));
    EXPECT_EQ(FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), QStringLiteral("12345678000195")),
              QStringLiteral("12.345.678/0001-95"));
    // Eleven digits filled from the right leave the first three places blank.
    EXPECT_EQ(FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), QStringLiteral("12345678901")),
              QStringLiteral("  . 12.345/6789-01"));
    EXPECT_EQ(FormatarMascara(QStringLiteral("#####\\-##;0; "), QStringLiteral("0131")), QStringLiteral("0131 -  "));
    EXPECT_EQ(FormatarMascara(QStringLiteral("##\\-#;0; "), QStringLiteral("12345")), QStringLiteral("12-345"));
}

TEST(RemoverZerosEsquerda, FromFirstSignificantCharacter)
{
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("000")), QString());
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("00120")), QStringLiteral("120"));
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("AB-5")), QStringLiteral("-5"));
}

TEST(DigitosVerificadores, TableOfCases)
{
    EXPECT_EQ(DigitoModulo11(u"237", 9, false), QStringLiteral("2"));
    EXPECT_EQ(DigitoModulo11(u"237", 9, true), QStringLiteral("9"));
    EXPECT_EQ(DigitoModulo11(u"341", 9, false), QStringLiteral("7"));
    EXPECT_EQ(DigitoModulo11(u"001", 9, false), QStringLiteral("9"));
    EXPECT_EQ(DigitoModulo11(u"104", 9, false), QStringLiteral("0"));
    // Bradesco's manual: wallet 19, nosso número 00000000002 has remainder 3 (digit 8).
    EXPECT_EQ(DigitoModulo11(u"1900000000002", 7, true), QStringLiteral("3"));
    EXPECT_EQ(DigitoModulo11Base9(u"104"), QStringLiteral("0"));
    EXPECT_EQ(DigitoModulo10(u"0"), QStringLiteral("0"));
    EXPECT_EQ(DigitoModulo10(u"001905009"), QStringLiteral("5"));  // FEBRABAN field 1 example
    EXPECT_EQ(DigitoModulo10Pesos(u"1"), QStringLiteral("0"));
    EXPECT_EQ(DigitoModulo10Pesos(u"01"), QStringLiteral("1"));
    // Alternative rule: remainder 0 gives 1, remainder 1 gives 0.
    EXPECT_EQ(DigitoModulo11Alternativo(u"0", 9, false), QStringLiteral("1"));
    EXPECT_EQ(DigitoModulo11Alternativo(u"6", 9, false), QStringLiteral("0"));  // 12 mod 11 = 1
    EXPECT_EQ(DigitoModulo11Alternativo(u"6", 9, true), QStringLiteral("1"));
}

TEST(DigitosVerificadores, NumbersOverViewsAgreeWithTheTexts)
{
    const char16_t* const valores[] = {u"0", u"1", u"237", u"001905009", u"1900000000002",
                                       u"00000003000000543214021", u"98765432109876543210"};
    for (const char16_t* v : valores) {
        const QString texto = QString::fromUtf16(v);
        const QStringView vista(texto);
        EXPECT_EQ(QString::number(ValorModulo10(vista)), DigitoModulo10(texto));
        for (int base : {7, 9})
            for (bool resto : {false, true}) {
                EXPECT_EQ(QString::number(ValorModulo11(vista, base, resto)), DigitoModulo11(texto, base, resto));
                EXPECT_EQ(QString::number(ValorModulo11Alternativo(vista, base, resto)),
                          DigitoModulo11Alternativo(texto, base, resto));
                EXPECT_EQ(RestoModulo11(vista, base), Modulo11(texto, base, true).toInt());
            }
        EXPECT_EQ(QString::number(ValorModulo10Pesos(vista)), DigitoModulo10Pesos(vista));
        EXPECT_EQ(CalculaModulo(vista, 10), CalculaModulo(texto, 10));
        EXPECT_EQ(CalculaModulo(vista, 11), CalculaModulo(texto, 11));
    }
    const QString codigo = QStringLiteral("00193373700000001000500940144816060680935031");
    EXPECT_EQ(DigitoGeralCodigoBarras(QStringView(codigo)), DigitoGeralCodigoBarras(codigo));
    EXPECT_THROW(DigitoGeralCodigoBarras(QStringView(codigo).left(43)), EConvertError);
    EXPECT_THROW(ValorModulo10(u"12 3"), EConvertError);
    EXPECT_THROW(ValorModulo11(u"12A", 9, false), EConvertError);
    EXPECT_THROW(RestoModulo11(u"1x", 9), EConvertError);
    EXPECT_EQ(FatorVencimentoNumero(DateTime::fromDate(2025, 2, 22) + 0.75), 1000);
}

TEST(DigitosVerificadores, NonDigitIsAConversionError)
{
    EXPECT_THROW(DigitoModulo10(u"12 3"), EConvertError);
    EXPECT_THROW(DigitoModulo11(u"12A", 9, false), EConvertError);
    EXPECT_THROW(DigitoModulo10Pesos(u"x"), EConvertError);
}

} // namespace
