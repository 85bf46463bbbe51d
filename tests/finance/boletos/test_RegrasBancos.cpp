#include "BoletoTeste.h"

#include "finance/boletos/engine/gbRegistroClasses.h"
#include "finance/boletos/engine/gbRotinas.h"

#include <QDate>

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

// A title of the bank with the usual pieces of the worked examples.
struct Dados {
    const char* banco;
    const char* agencia = "1234";
    const char* conta = "54321";
    const char* digitoConta = "";
    const char* carteira = "9";
    const char* nossoNumero = "12345678";
    const char* cedente = "";
    const char* digitoCedente = "";
    const char* convenio = "";
};

std::unique_ptr<TgbTitulo> titulo(const Dados& d)
{
    auto t = std::make_unique<TgbTitulo>();
    defineBanco(*t, d.banco);
    TgbContaBancaria& c = t->Cedente.ContaBancaria;
    c.CodigoAgencia = QString::fromLatin1(d.agencia);
    c.NumeroConta = QString::fromLatin1(d.conta);
    c.DigitoConta = QString::fromLatin1(d.digitoConta);
    t->Carteira = QString::fromLatin1(d.carteira);
    t->NossoNumero = QString::fromLatin1(d.nossoNumero);
    t->Cedente.CodigoCedente = QString::fromLatin1(d.cedente);
    t->Cedente.DigitoCodigoCedente = QString::fromLatin1(d.digitoCedente);
    t->Cedente.CodigoConvenio = QString::fromLatin1(d.convenio);
    t->DataVencimento = DateTime::fromDate(2025, 6, 30);
    t->ValorDocumento = Currency::fromCents(10000);
    return t;
}

QString campoLivre(const TgbTitulo& t)
{
    return ClasseDoBanco(t.CodigoBancoCedente())->Instancia->GetCampoLivreCodigoBarra(t);
}

QString anoAtual2()
{
    return QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
}

struct CasoRegra { Dados dados; const char* digito; const char* livre; };

TEST(RegrasBancos, WorkedValues)
{
    const CasoRegra casos[] = {
        {{"237"}, "8", "1234090001234567800543210"},
        {{"341"}, "6", "0091234567861234543211000"},
        // The Caixa worked example with the six-position assignor code it prints.
        {{"104", "1234", "54321", "", "9", "12345678", "654321", "3"}, "", "6543213000000000123456780"},
        // Banestes: the key base 00000003000000543214021 has the digits 58.
        {{"021", "1234", "5432", "1", "9", "3"}, "", "0000000300000054321402158"},
    };
    for (const auto& c : casos) {
        auto t = titulo(c.dados);
        if (*c.digito)
            EXPECT_EQ(t->CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.dados.banco;
        EXPECT_EQ(campoLivre(*t), QString::fromLatin1(c.livre)) << c.dados.banco;
    }
}

TEST(RegrasBancos, RemainderRuleOfBradesco)
{
    const std::pair<const char*, const char*> casos[] = {{"2", "P"}, {"7", "0"}, {"1", "1"}};
    for (const char* banco : {"237", "329", "457", "274"})
        for (auto [nn, digito] : casos) {
            auto t = titulo({banco, "1234", "54321", "", "09", nn});
            EXPECT_EQ(t->CalcularDigitoNossoNumero(), QString::fromLatin1(digito)) << banco << ' ' << nn;
        }
    // Bradesco's manual: wallet 19, nosso número 00000000002 has the digit 8.
    EXPECT_EQ(titulo({"237", "1234", "1", "", "19", "00000000002"})->CalcularDigitoNossoNumero(), QStringLiteral("8"));
}

TEST(RegrasBancos, BradescoThroughCorrespondents)
{
    auto t = titulo({"237", "1234", "54321", "", "9", "12345678", "7654321"});
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("707");
    EXPECT_EQ(campoLivre(*t).mid(17, 7), QStringLiteral("7654321"));
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("229");
    EXPECT_EQ(campoLivre(*t).mid(17, 7), QStringLiteral("7654321"));
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
    EXPECT_EQ(campoLivre(*t), QStringLiteral("1234090001234567800543210"));

    // Through 422 the current year enters the digit and positions 7-8.
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
    const QString livre = campoLivre(*t);
    EXPECT_EQ(livre.mid(6, 2), anoAtual2());
    EXPECT_EQ(livre.mid(8, 8), QStringLiteral("12345678"));
    EXPECT_EQ(livre.mid(16, 1), DigitoModulo11Alternativo(u"12345678", 9, false));
    const QString base = QStringLiteral("09") + anoAtual2() + QStringLiteral("12345678") + livre.mid(16, 1);
    const int r = DigitoModulo11(base, 7, true).toInt();
    EXPECT_EQ(t->CalcularDigitoNossoNumero(),
              r == 1 ? QStringLiteral("P") : r == 0 ? QStringLiteral("0") : QString::number(11 - r));
}

TEST(RegrasBancos, SwitchesOfSingleBanks)
{
    // Banco do Brasil: a seven-character agreement takes the 17-digit nosso número.
    auto bb = titulo({"001", "1234", "54321", "", "18", "1234567000000001", "12345678", "", "1234567"});
    EXPECT_EQ(campoLivre(*bb), QStringLiteral("0000000123456700000000118"));
    EXPECT_EQ(bb->CalcularDigitoNossoNumero(), DigitoModulo11(u"01234567000000001", 9, false));
    bb->Cedente.CodigoConvenio = QStringLiteral("123456");
    EXPECT_THROW(campoLivre(*bb), Exception);  // 16 significant digits do not fit in 11
    bb->NossoNumero = QStringLiteral("12345678901");
    EXPECT_EQ(campoLivre(*bb), QStringLiteral("1234567890112341234567818"));

    // Santander: up to seven characters the short layout, eight take twelve positions.
    auto st = titulo({"033", "1234", "1", "", "101", "1234567", "7654321"});
    EXPECT_EQ(campoLivre(*st).mid(8, 5), QStringLiteral("00000"));
    st->NossoNumero = QStringLiteral("12345678");
    EXPECT_EQ(campoLivre(*st).mid(8, 12), QStringLiteral("000012345678"));

    // HSBC: CobrancaRegistrada 2 counts as registered.
    auto hs = titulo({"399", "1234", "54321", "5", "9", "12345"});
    hs->CobrancaRegistrada = 2;
    EXPECT_EQ(hs->CalcularDigitoNossoNumero(), DigitoModulo11(u"0000012345", 7, false));
    EXPECT_EQ(campoLivre(*hs).mid(15, 7), QStringLiteral("5432105"));
    hs->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637");
    EXPECT_EQ(campoLivre(*hs).mid(15, 7), QStringLiteral("0543215"));
    EXPECT_EQ(campoLivre(*hs).right(3), QStringLiteral("001"));
    // Unregistered: the nosso número without its last three characters, the Julian date.
    hs->CobrancaRegistrada = 0;
    hs->Cedente.CodigoCedente = QStringLiteral("7654321");
    hs->DataJuliana = QStringLiteral("0545");
    EXPECT_EQ(campoLivre(*hs), QStringLiteral("7654321000000000001205452"));
    hs->NossoNumero = QStringLiteral("1234");
    EXPECT_EQ(campoLivre(*hs).mid(7, 13), QStringLiteral("0000000000001"));

    // Rural: weighted sum ending in 0 gives 0, ending in 3 gives 7.
    auto ru = titulo({"453", "0000", "1", "", "9", "0"});
    EXPECT_EQ(ru->CalcularDigitoNossoNumero(), QStringLiteral("0"));
    ru->NossoNumero = QStringLiteral("1");
    EXPECT_EQ(ru->CalcularDigitoNossoNumero(), QStringLiteral("7"));

    // Sicredi: an assignor code of zeros gives way to the account number.
    auto si = titulo({"748", "1234", "54321", "", "1", "25200001", "0"});
    si->Cedente.ContaBancaria.PostoAgencia = QStringLiteral("62");
    EXPECT_EQ(campoLivre(*si).mid(17, 5), QStringLiteral("54321"));
    EXPECT_EQ(si->CalcularDigitoNossoNumero(), DigitoModulo11(u"12346254321" u"25200001", 9, false));

    // Sicoob: instalment "1" fills positions 23-25 with "100".
    auto sc = titulo({"756", "4321", "1", "", "1", "1", "123456", "7"});
    sc->Parcela = QStringLiteral("1");
    EXPECT_EQ(campoLivre(*sc).right(3), QStringLiteral("100"));

    // Caixa with a seven-position assignor code: no assignor digit.
    auto cx = titulo({"104", "1234", "1", "", "1", "12345678", "7654321", "3"});
    cx->Cedente.Cedente7posicoes = true;
    EXPECT_EQ(campoLivre(*cx).left(8), QStringLiteral("76543210"));
}

TEST(RegrasBancos, EveryBankGivesTwentyFiveCharacters)
{
    for (const QString& nome : ClassesRegistradas()) {
        const QByteArray codigo = nome.mid(8).toLatin1();
        auto t = titulo({codigo.constData(), "0123", "54321", "5", "1", "123", "12345", "6", "1234567"});
        t->Cedente.ContaBancaria.PostoAgencia = QStringLiteral("02");
        t->Cedente.CodigoEmpresaBanco = QStringLiteral("321");
        t->DataJuliana = QStringLiteral("0545");
        t->Parcela = QStringLiteral("001");
        t->Cedente.ContaBancaria.TipoContrato = QStringLiteral("1");
        t->Cedente.ContaBancaria.NumeroContrato = QStringLiteral("2");
        t->Cedente.ContaBancaria.DigitoContrato = QStringLiteral("3");
        const QString livre = campoLivre(*t);
        EXPECT_EQ(livre.size(), 25) << codigo.constData();
        const QString codigoBarra = t->CodigoBarra().Codigo;
        EXPECT_EQ(codigoBarra.size(), 44) << codigo.constData();
        EXPECT_EQ(codigoBarra.mid(19), livre);
        EXPECT_FALSE(t->CalcularDigitoNossoNumero().isEmpty()) << codigo.constData();
    }
}

TEST(RegrasBancos, PiecesLongerThanTheirFieldAreRefused)
{
    // Leading zeros may go; a significant character may not.
    auto t = titulo({"237", "1234", "54321", "", "9", "00000000012345678"});
    EXPECT_EQ(campoLivre(*t), QStringLiteral("1234090001234567800543210"));
    t->NossoNumero = QStringLiteral("912345678901");
    const QString m = mensagemDe([&] { campoLivre(*t); });
    EXPECT_TRUE(m.contains(QStringLiteral("Nosso número"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("912345678901"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("11"))) << m.toStdString();
    // The Caixa worked example's seven-digit code does not fit in six positions.
    auto cx = titulo({"104", "1234", "54321", "", "9", "12345678", "7654321", "3"});
    EXPECT_THROW(campoLivre(*cx), Exception);
    // Sicoob's instalment is laid from the left: nothing may be cut.
    auto sc = titulo({"756", "4321", "1", "", "1", "1", "123456", "7"});
    sc->Parcela = QStringLiteral("1000");
    EXPECT_THROW(campoLivre(*sc), Exception);
}

TEST(RegrasBancos, UnregisteredHsbcRefusesWhatTheTitleDoesNotBring)
{
    // Zeros in the place of a missing number or date would make another title's bar code.
    struct Caso { const char* nossoNumero; const char* juliana; const char* mensagemComeca; };
    const Caso casos[] = {
        {"123", "0545", "O nosso número \"123\" não traz o número"},
        {"", "0545", "O nosso número \"\" não traz o número"},
        {"   123", "0545", "O nosso número \"123\" não traz o número"},
        {"12345", "", "O título não traz a data juliana"},
        {"12345", "   ", "O título não traz a data juliana"},
    };
    for (const auto& c : casos) {
        auto t = titulo({"399", "1234", "54321", "5", "9", c.nossoNumero, "7654321"});
        t->CobrancaRegistrada = 0;
        t->DataJuliana = QString::fromLatin1(c.juliana);
        const QString m = mensagemDe([&] { campoLivre(*t); });
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensagemComeca))) << m.toStdString();
        EXPECT_EQ(mensagemDe([&] { t->CodigoBarra(); }), m);
    }
}

TEST(RegrasBancos, NonDigitsReachTheCallerAsConversionErrors)
{
    auto t = titulo({"341", "12A4"});
    EXPECT_THROW(t->CalcularDigitoNossoNumero(), EConvertError);
}

TEST(RegrasBancos, APieceOfTheBarCodeTakesOnlyTheDigits0To9AndNamesItsField)
{
    // Digits of other scripts are digits to Unicode: written in the agency or the account
    // they gave a bar code of zeros or blanks. Each is refused, naming the field.
    const struct {
        const char* nome;
        Dados dados;
        const char* campo;
        const char16_t* valor;  // replaces the member the case names
    } casos[] = {
        {"agencia_arabe_indica", {"341"}, "Agência", u"\u0661\u0662\u0663\u0664"},
        {"agencia_largura_total", {"237"}, "Agência", u"\uFF11\uFF12\uFF13\uFF14"},
        {"conta_arabe_indica", {"341"}, "Conta", u"\u0665\u0664\u0663\u0662\u0661"},
        {"conta_devanagari", {"237"}, "Conta", u"\u0965\u096A\u096B"},
        {"nosso_numero_com_letra", {"341"}, "Nosso número", u"1234567A"},
        {"nosso_numero_com_hifen", {"237"}, "Nosso número", u"1234567-8"},
        {"carteira_com_branco_no_meio", {"341"}, "Carteira", u"1 9"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = titulo(c.dados);
        const QString valor = QString::fromUtf16(c.valor);
        const QString campo = QString::fromUtf8(c.campo);
        if (campo == u"Agência")
            t->Cedente.ContaBancaria.CodigoAgencia = valor;
        else if (campo == u"Conta")
            t->Cedente.ContaBancaria.NumeroConta = valor;
        else if (campo == u"Nosso número")
            t->NossoNumero = valor;
        else
            t->Carteira = valor;
        const QString esperado =
            QStringLiteral("O campo %1 do título (\"%2\") aceita só os algarismos de 0 a 9.").arg(campo, valor);
        EXPECT_EQ(mensagemDe([&] { t->CodigoBarra(); }), esperado);
        EXPECT_THROW(campoLivre(*t), EConvertError);
    }
    // Blanks at the ends are no part of the number.
    auto t = titulo({"341", " 1234 ", "54321 "});
    EXPECT_EQ(campoLivre(*t), QStringLiteral("0091234567861234543211000"));
}

} // namespace
