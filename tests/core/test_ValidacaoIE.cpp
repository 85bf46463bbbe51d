// The state-registration module through the library's loader. The valid numbers
// are the examples that each state's tax authority publishes with its rule.
#include "core/U_TORKA_Verificacoes.h"
#include "core/ImprimeQString.h"

#include <gtest/gtest.h>

using namespace torka;

namespace {

class ValidacaoIETest : public ::testing::Test {
protected:
    void SetUp() override { DefineModuloInscricaoEstadual(TORKA_MODULO_IE); }
    void TearDown() override { DefineModuloInscricaoEstadual(""); }
};

struct Inscricao {
    const char* uf;
    const char* numero;
};

const Inscricao kValidas[] = {
    {"AC", "01.004.823/001-12"},   {"AL", "24000004-8"},        {"AP", "03.012.345-9"},
    {"AM", "04.155.523-6"},        {"BA", "123456-63"},         {"BA", "612345-57"},
    {"BA", "1000003-06"},          {"CE", "06000001-5"},        {"DF", "07300001001-09"},
    {"ES", "99999999-0"},          {"GO", "10.987.654-7"},      {"MA", "12000038-5"},
    {"MT", "0013000001-9"},        {"MG", "062.307.904/0081"},  {"PA", "15-999999-5"},
    {"PB", "06000001-5"},          {"PR", "123.45678-50"},      {"PE", "0321418-40"},
    {"PE", "18.1.001.0000004-9"},  {"PI", "01234567-9"},        {"RJ", "99.999.99-3"},
    {"RN", "20.040.040-1"},        {"RN", "20.0.040.040-0"},    {"RS", "224/3658792"},
    {"RO", "101.62521-3"},         {"RO", "0000000062521-3"},   {"RR", "24006628-1"},
    {"RR", "24001755-6"},          {"SC", "251.040.852"},       {"SP", "110.042.490.114"},
    {"SP", "P-01100424.3/002"},    {"SE", "27123456-3"},        {"TO", "29 01 022783 6"},
    {"TO", "29.022.783-6"},        {"sp", "110042490114"},
    // The Federal District's 08 series, issued since the 07 numbers ran out: the same
    // two check digits (worked out by the revenue office's rule, as 07300001001-09 is).
    {"DF", "08300001001-72"},      {"DF", "0812345600171"},
};

int Checa(const QString& numero, const QString& uf)
{
    return ChecaInscricaoEstadual(numero, uf);
}

} // namespace

TEST_F(ValidacaoIETest, AceitaInscricoesPublicadasDeCadaEstado)
{
    for (const auto& i : kValidas)
        EXPECT_EQ(Checa(i.numero, i.uf), 0) << i.uf << " " << i.numero;
}

TEST_F(ValidacaoIETest, RejeitaDigitoVerificadorAlterado)
{
    for (const auto& i : kValidas) {
        const QString numero = i.numero;
        // The last digit is a check digit in every state but São Paulo's rural form,
        // whose check digit stands before the three digits of the property.
        qsizetype pos = numero.size() - 1;
        if (numero.startsWith(u'P'))
            pos = numero.indexOf(u'/') - 1;
        for (int delta : {1, 5}) {
            QString alterado = numero;
            alterado[pos] = QChar(u'0' + (numero[pos].digitValue() + delta) % 10);
            EXPECT_EQ(Checa(alterado, i.uf), 1) << i.uf << " " << alterado.toStdString();
        }
    }
}

TEST_F(ValidacaoIETest, RejeitaNumeroAlterado)
{
    // A changed digit of the number itself, where the change moves the remainder.
    const Inscricao alteradas[] = {
        {"SP", "110.042.491.114"}, {"MG", "062.307.904/0181"}, {"PR", "123.45677-50"},
        {"RS", "224/3658782"},     {"BA", "123457-63"},        {"AC", "01.004.824/001-12"},
        {"GO", "10.987.655-7"},    {"RJ", "99.999.98-3"},      {"PE", "0321419-40"},
        {"RR", "24006638-1"},      {"AP", "03.012.346-9"},     {"TO", "29.022.784-6"},
    };
    for (const auto& i : alteradas)
        EXPECT_EQ(Checa(i.numero, i.uf), 1) << i.uf << " " << i.numero;
}

TEST_F(ValidacaoIETest, FormaEEstado)
{
    EXPECT_EQ(Checa("110042490114", "RJ"), 1);      // a valid SP number is not valid elsewhere
    EXPECT_EQ(Checa("110042490114", "XX"), 1);      // unknown state
    EXPECT_EQ(Checa("11004249011", "SP"), 1);       // too short
    EXPECT_EQ(Checa("1100424901145", "SP"), 1);     // too long
    EXPECT_EQ(Checa("11004249A114", "SP"), 1);      // a letter
    EXPECT_EQ(Checa("P-01100424.3/002", "MG"), 1);  // the rural form is São Paulo's only
    EXPECT_EQ(Checa("", "SP"), 1);
    EXPECT_EQ(Checa("ISENTO", "SP"), 0);
    EXPECT_EQ(Checa("25000004-8", "AL"), 1);        // AL begins with 24
    EXPECT_EQ(Checa("24100004-1", "AL"), 1);        // kind of company 1 does not exist
    EXPECT_EQ(Checa("29 04 022783 6", "TO"), 1);    // kind 04 does not exist
    // DF registrations are of the 07 or 08 series only; these carry right check digits.
    const struct {
        const char* numero;
        int esperado;
    } seriesDF[] = {
        {"0730000100109", 0}, {"0830000100172", 0}, {"0630000100129", 1},
        {"0930000100144", 1}, {"0130000100160", 1},
    };
    for (const auto& [numero, esperado] : seriesDF)
        EXPECT_EQ(Checa(numero, "DF"), esperado) << numero;
}

TEST(ValidacaoIEModuloTest, ModuloSemAFuncaoDaZero)
{
    // A module that loads but lacks the entry point gives 0, as the library did.
    DefineModuloInscricaoEstadual(TORKA_MODULO_SEM_IE);
    EXPECT_EQ(ChecaInscricaoEstadual("123", "SP"), 0);
    DefineModuloInscricaoEstadual("");
}
