// Digitable lines of boletos issued by the banks or read back from their services,
// found in public bug reports and manuals. Every line must pass the FEBRABAN field
// digits and general digit (checked here by an oracle written from the FEBRABAN
// rule, not by the engine), and where the title's data can be read off the line our
// engine must build exactly that line.
#include "BoletoTeste.h"

#include "core/U_Rotinas.h"
#include "finance/boletos/engine/gbRotinas.h"

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

QString soDigitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r.append(c);
    return r;
}

int modulo10(const QString& campo)
{
    int soma = 0, peso = 2;
    for (qsizetype i = campo.size() - 1; i >= 0; --i) {
        const int p = campo.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

int dac(const QString& codigo44)
{
    int soma = 0, peso = 2;
    for (qsizetype i = 43; i >= 0; --i) {
        if (i == 4)
            continue;
        soma += codigo44.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d >= 10 ? 1 : d;
}

// The bar code a 47-digit line stands for.
QString codigoDaLinha(const QString& l)
{
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

void confereFebraban(const QString& linhaImpressa)
{
    const QString l = soDigitos(linhaImpressa);
    ASSERT_EQ(l.size(), 47) << linhaImpressa.toStdString();
    EXPECT_EQ(modulo10(l.mid(0, 9)), l.at(9).digitValue()) << linhaImpressa.toStdString();
    EXPECT_EQ(modulo10(l.mid(10, 10)), l.at(20).digitValue()) << linhaImpressa.toStdString();
    EXPECT_EQ(modulo10(l.mid(21, 10)), l.at(31).digitValue()) << linhaImpressa.toStdString();
    EXPECT_EQ(dac(codigoDaLinha(l)), l.at(32).digitValue()) << linhaImpressa.toStdString();
    // The shared check routines agree.
    EXPECT_TRUE(ValidaLinhaDigitavel(l)) << linhaImpressa.toStdString();
    EXPECT_TRUE(ValidaCodigoBarras(codigoDaLinha(l))) << linhaImpressa.toStdString();
}

const char* const LinhasPublicadas[] = {
    "00190.50095 40144.816069 06809.350314 3 37370000000100",  // Banco do Brasil, FEBRABAN example
    "23793.02108 90189.000004 01005.212103 4 83120000001000",  // Bradesco, from its registration API
    "34191.09008 00360.186076 72198.520008 1 74540000008700",  // Itaú, carteira 109
    "03399.40900 36500.000009 18316.401043 1 89150000093000",  // Santander, printed by the bank
    "03399.89725 94000.000003 00086.601010 6 74080000028998",  // Santander, from its registration service
    "10496.21632 90000.200049 00008.912479 1 68820000015000",  // Caixa, SIGCB issued by the bank
    "10495.28175 84000.100044 00000.024109 9 65050000011000",  // Caixa, SIGCB registered
    "74891.12222 00008.807182 62013.091004 1 89460000100000",  // Sicredi, issued by the bank
};

TEST(BoletosPublicados, PassFebrabanDigits)
{
    for (const char* linha : LinhasPublicadas)
        confereFebraban(QString::fromLatin1(linha));
}

TEST(BoletosPublicados, EngineLineOfABarCodeFromTheBank)
{
    // Santander's service returned both; our line of its bar code must be its line.
    TgbCobCodBar cb;
    cb.Codigo = QStringLiteral("03396740800000289989897294000000000008660101");
    EXPECT_EQ(soDigitos(cb.LinhaDigitavel()), QStringLiteral("03399897259400000000300086601010674080000028998"));
}

struct Publicado {
    const char* linha;
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* carteira;
    const char* nossoNumero;
    const char* cedente;
    const char* digitoCedente;
    const char* posto;
    const char* valor;
};

TEST(BoletosPublicados, EngineBuildsTheSameLine)
{
    const Publicado casos[] = {
        {"23793.02108 90189.000004 01005.212103 4 83120000001000", "237", "3021", "52121", "09", "01890000001", "", "", "", "10,00"},
        {"34191.09008 00360.186076 72198.520008 1 74540000008700", "341", "6077", "21985", "109", "00003601", "", "", "", "87,00"},
        {"03399.40900 36500.000009 18316.401043 1 89150000093000", "033", "", "", "104", "18316", "4090365", "", "", "930,00"},
        {"10496.21632 90000.200049 00008.912479 1 68820000015000", "104", "", "", "", "24000000000089124", "621639", "0", "", "150,00"},
        {"10495.28175 84000.100044 00000.024109 9 65050000011000", "104", "", "", "", "14000000000000241", "528178", "4", "", "110,00"},
        {"74891.12222 00008.807182 62013.091004 1 89460000100000", "748", "0718", "", "1", "22200008", "01309", "", "62", "1000,00"},
    };
    for (const auto& c : casos) {
        const QString linha = QString::fromLatin1(c.linha);
        const QString l = soDigitos(linha);
        TgbTitulo t;
        defineBanco(t, c.banco);
        TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        conta.CodigoAgencia = QString::fromLatin1(c.agencia);
        conta.NumeroConta = QString::fromLatin1(c.conta);
        conta.PostoAgencia = QString::fromLatin1(c.posto);
        t.Carteira = QString::fromLatin1(c.carteira);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        t.Cedente.CodigoCedente = QString::fromLatin1(c.cedente);
        t.Cedente.DigitoCodigoCedente = QString::fromLatin1(c.digitoCedente);
        t.ValorDocumento = Currency::fromString(QString::fromLatin1(c.valor));
        // The due date the printed factor stands for (all of these are before the reset).
        t.DataVencimento = DateTime::fromDate(1997, 10, 7) + l.mid(33, 4).toDouble();
        const TgbCobCodBar cb = t.CodigoBarra();
        EXPECT_EQ(cb.LinhaDigitavel(), linha) << c.banco;
        EXPECT_EQ(cb.Codigo, codigoDaLinha(l)) << c.banco;
    }
}

TEST(BoletosPublicados, DueDatesOfThePrintedFactors)
{
    // 200 days after the reset.
    EXPECT_EQ(FatorVencimento(DateTime::fromDate(2025, 9, 10)), QStringLiteral("1200"));
    // The Banco do Brasil boleto due 29/03/2019 carries 7843.
    EXPECT_EQ(FatorVencimento(DateTime::fromDate(2019, 3, 29)), QStringLiteral("7843"));
}

} // namespace
