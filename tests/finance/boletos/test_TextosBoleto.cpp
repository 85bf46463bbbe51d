#include "BoletoTeste.h"

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

// The five boxes as the filler hands them over and as the bank's rule leaves them.
struct Caixas {
    QString agencia = QStringLiteral("ag?"), nosso = QStringLiteral("nn?"), carteira = QStringLiteral("ca?"),
            especie = QStringLiteral("es?"), uso = QStringLiteral("us?");
};

Caixas formatar(const TgbTitulo& t)
{
    Caixas c;
    t.FormatarBoleto(c.agencia, c.nosso, c.carteira, c.especie, c.uso);
    return c;
}

std::unique_ptr<TgbTitulo> titulo(const char* banco)
{
    auto t = std::make_unique<TgbTitulo>();
    defineBanco(*t, banco);
    t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t->Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("54321");
    t->Cedente.CodigoCedente = QStringLiteral("12345");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t->Carteira = QStringLiteral("9");
    t->NossoNumero = QStringLiteral("12345678");
    return t;
}

TEST(TextosBoleto, Bradesco)
{
    auto t = titulo("237");
    t->Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
    t->NossoNumero = QStringLiteral("12345678901");
    Caixas c = formatar(*t);
    EXPECT_EQ(c.nosso, QStringLiteral("009/1234/5678901-") + t->CalcularDigitoNossoNumero());
    EXPECT_EQ(c.nosso, QStringLiteral("009/1234/5678901-0"));
    EXPECT_EQ(c.carteira, QStringLiteral("009"));
    EXPECT_EQ(c.especie, QStringLiteral("DM"));
    EXPECT_EQ(c.uso, QStringLiteral("us?"));
    EXPECT_EQ(c.agencia, QStringLiteral("1234-5/0012345-6"));  // five digits zero-filled to seven
    t->Cedente.CodigoCedente = QStringLiteral("123456789");
    EXPECT_EQ(formatar(*t).agencia, QStringLiteral("1234-5/123456789-6"));

    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
    t->Cedente.ContaBancaria.UsoBanco = QStringLiteral("  ");
    t->NossoNumero = QStringLiteral("12345678");
    EXPECT_EQ(formatar(*t).uso, QStringLiteral("CIP130"));
    t->NossoNumero = QStringLiteral("12345678901");

    t->Cedente.ContaBancaria.BancoCorrespondente = QString();
    t->Cedente.ContaBancaria.NossoNumeroRegraPadrao = 0;
    t->Cedente.ContaBancaria.UsoBanco = QStringLiteral(" x ");
    c = formatar(*t);
    EXPECT_EQ(c.nosso, QStringLiteral("09/12345678901-0"));
    EXPECT_EQ(c.carteira, QStringLiteral("09"));
    EXPECT_EQ(c.uso, QStringLiteral(" x "));
}

TEST(TextosBoleto, TableOfBanks)
{
    {
        auto t = titulo("001");
        Caixas c = formatar(*t);
        EXPECT_EQ(c.nosso, QStringLiteral("00012345678"));  // no digit unless asked
        t->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
        EXPECT_EQ(formatar(*t).nosso, QStringLiteral("00012345678-") + t->CalcularDigitoNossoNumero());
        EXPECT_EQ(c.agencia, QStringLiteral("1234-5/00012345-6"));
    }
    {
        auto t = titulo("479");
        t->NossoNumero = QStringLiteral("123");
        Caixas c = formatar(*t);
        EXPECT_EQ(c.nosso, QString(11, u' ') + QStringLiteral("123-") + t->CalcularDigitoNossoNumero());
        EXPECT_EQ(c.carteira, QStringLiteral("9  "));
        EXPECT_EQ(c.agencia, QStringLiteral("1234/12345"));
    }
    {
        auto t = titulo("409");
        t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
        EXPECT_TRUE(formatar(*t).agencia.startsWith(QStringLiteral("  12-5/")));
    }
    {
        auto t = titulo("399");
        t->CobrancaRegistrada = 0;
        Caixas c = formatar(*t);
        EXPECT_EQ(c.especie, QString());
        EXPECT_EQ(c.agencia + c.nosso + c.carteira + c.uso, QStringLiteral("ag?nn?ca?us?"));
        t->CobrancaRegistrada = 1;
        t->Cedente.ContaBancaria.DigitoConta = QStringLiteral("5");
        EXPECT_EQ(formatar(*t).agencia, QStringLiteral("1234/54321-05"));
    }
    {
        auto t = titulo("745");
        t->EspecieDocumento = TEspecieDocumento::edRecibo;
        Caixas c = formatar(*t);
        EXPECT_EQ(c.especie, QStringLiteral("es?"));
        EXPECT_EQ(c.carteira, QStringLiteral("ca?"));
        t->EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao;
        EXPECT_EQ(formatar(*t).especie, QStringLiteral("DMI"));
    }
    {
        auto t = titulo("104");
        t->EspecieDocumento = TEspecieDocumento::edWarrant;
        EXPECT_EQ(formatar(*t).especie, QString());
        t->EspecieDocumento = TEspecieDocumento::edNotaPromissoriaRural;
        EXPECT_EQ(formatar(*t).especie, QStringLiteral("NPR"));
        EXPECT_EQ(formatar(*t).agencia, QStringLiteral("1234/012345-6"));
    }
    {
        auto t = titulo("643");
        EXPECT_EQ(formatar(*t).nosso, QStringLiteral("1234/009/0012345678") + t->CalcularDigitoNossoNumero());
    }
    {
        auto t = titulo("347");
        t->EspecieDocumento = TEspecieDocumento::edDuplicataServicoIndicacao;
        EXPECT_EQ(formatar(*t).especie, QStringLiteral("08"));
        t->EspecieDocumento = TEspecieDocumento::edFatura;
        EXPECT_EQ(formatar(*t).especie, QString());
    }
    {
        auto t = titulo("021");
        const QString d = t->CalcularDigitoNossoNumero();
        EXPECT_EQ(d.size(), 2);
        EXPECT_EQ(formatar(*t).nosso, QStringLiteral("12345678-") + d);
    }
    {
        auto t = titulo("748");
        t->Cedente.ContaBancaria.PostoAgencia = QStringLiteral("62");
        t->NossoNumero = QStringLiteral("25200001");
        Caixas c = formatar(*t);
        EXPECT_EQ(c.nosso, QStringLiteral("25/200001-") + t->CalcularDigitoNossoNumero());
        EXPECT_EQ(c.agencia, QStringLiteral("1234.62.12345"));
        EXPECT_EQ(c.uso, QStringLiteral("us?"));
    }
    {
        auto t = titulo("756");
        t->Cedente.CodigoCedente = QStringLiteral("000123");
        EXPECT_EQ(formatar(*t).agencia, QStringLiteral("1234/0001236"));
    }
}

} // namespace
