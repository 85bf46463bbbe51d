#include "core/U_TORKA_Verificacoes.h"
#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"

#include "core/ImprimeQString.h"

#include <gtest/gtest.h>

using namespace torka;

namespace {

const QString kQuebra = "\r\n";
// Published DANFE: RS (43), 12/2017, CNPJ 07.364.617/0001-35, model 55, series 0, number 12014.
const QString kChaveRS = "43171207364617000135550000000120141000120146";

QString Divergencia(const QString& linhas)
{
    return QString::fromUtf8("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") +
           kQuebra + linhas + QString::fromUtf8("Por Favor Corrija a Informação e Tente Novamente!");
}

} // namespace

TEST(CodigoBarrasTest, CalculaDigitoFormaTolerante)
{
    // Published Bradesco boleto: the general digit is 4.
    EXPECT_EQ(CalculaDigitoCodigoBarras("23794486900008280000278060000212552500392320"), 4);
    // Position 5 is ignored, surrounding blanks are trimmed.
    EXPECT_EQ(CalculaDigitoCodigoBarras("  23790486900008280000278060000212552500392320 "), 4);
    // Beyond 44 characters nothing is read.
    EXPECT_EQ(CalculaDigitoCodigoBarras("23794486900008280000278060000212552500392320999"), 4);
    // A 40-digit text is filled with four zeros on the right before weighting.
    EXPECT_EQ(CalculaDigitoCodigoBarras("2379448690000828000027806000021255250039"),
              CalculaDigitoCodigoBarras("23794486900008280000278060000212552500390000"));
    // Letters count as 0.
    EXPECT_EQ(CalculaDigitoCodigoBarras("237X4486900008280000278060000212552500392320"),
              CalculaDigitoCodigoBarras("23704486900008280000278060000212552500392320"));
    EXPECT_EQ(CalculaDigitoCodigoBarras(""), 1);
}

TEST(ChaveAcessoTest, TamanhoEDigito)
{
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS.left(43), 43, "07364617000135", DateTime::fromDate(2017, 12, 5),
                                55, 0, 12014, ""),
              QString::fromUtf8("Chave de Acesso deve possuir 44 dígitos") + kQuebra);
    QString alterada = kChaveRS;
    alterada[43] = u'7';
    EXPECT_EQ(ValidaChaveAcesso(alterada, 43, "07364617000135", DateTime::fromDate(2017, 12, 5), 55, 0,
                                12014, ""),
              QString::fromUtf8("Chave de Acesso Inválida!") + kQuebra);
    // A good key with an empty tax number is not compared with the typed data.
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 1, "", DateTime::fromDate(2000, 1, 1), 1, 1, 1, ""), "");
}

TEST(ChaveAcessoTest, ConfereComDadosDigitados)
{
    const DateTime emissao = DateTime::fromDate(2017, 12, 20);
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 43, "07364617000135", emissao, 55, 0, 12014, ""), "");
    // A formatted tax number is compared by its digits.
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 43, "07.364.617/0001-35", emissao, 55, 0, 12014, ""), "");
    // Published DANFE of AM (13), NFC-e model 65, series 1, number 30.
    EXPECT_EQ(ValidaChaveAcesso("13181017921427000125650010000000309887251170", 13, "17921427000125",
                                DateTime::fromDate(2018, 10, 1), 65, 1, 30, ""),
              "");
}

TEST(ChaveAcessoTest, CadaDivergenciaEmSuaOrdem)
{
    const QString todas = Divergencia(QString::fromUtf8("   Estado inválido\r\n"
                                                        "   Mês Inválido\r\n"
                                                        "   Ano Inválido\r\n"
                                                        "   CNPJ/CPF inválido\r\n"
                                                        "   Modelo inválido\r\n"
                                                        "   Série inválida\r\n"
                                                        "   Número inválido\r\n"));
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 35, "11222333000181", DateTime::fromDate(2018, 11, 1), 65, 1, 1,
                                "33000167000101"),
              todas);
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 43, "07364617000135", DateTime::fromDate(2017, 11, 1), 55, 0,
                                12014, ""),
              Divergencia(QString::fromUtf8("   Mês Inválido\r\n")));
}

TEST(ChaveAcessoTest, CnpjAlternativoESerieDoFisco)
{
    const DateTime emissao = DateTime::fromDate(2017, 12, 20);
    const QString cnpjErrado = Divergencia(QString::fromUtf8("   CNPJ/CPF inválido\r\n"));
    // The issuer is checked even without an alternative number.
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 43, "11222333000181", emissao, 55, 0, 12014, ""), cnpjErrado);
    // The alternative number (e.g. the head office) is accepted.
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 43, "11222333000181", emissao, 55, 0, 12014, "07364617000135"),
              "");
    EXPECT_EQ(ValidaChaveAcesso(kChaveRS, 43, "11222333000181", emissao, 55, 0, 12014, "33000167000101"),
              cnpjErrado);
}

TEST(ChaveAcessoTest, Serie890DispensaCnpj)
{
    // Series 890-899 are issued on the tax authority's own site under its number.
    const DateTime emissao = DateTime::fromDate(2017, 12, 20);
    for (int serie : {889, 890, 899, 900}) {
        const QString base = QString("4317120736461700013555") + QString::number(serie) +
                             "000012014100012014";
        const QString chave = base + Modulo11(base, 9, false);
        const QString resultado =
            ValidaChaveAcesso(chave, 43, "11222333000181", emissao, 55, serie, 12014, "");
        if (serie >= 890 && serie <= 899)
            EXPECT_EQ(resultado, "") << serie;
        else
            EXPECT_EQ(resultado, Divergencia(QString::fromUtf8("   CNPJ/CPF inválido\r\n"))) << serie;
    }
}

TEST(ChaveAcessoTest, ParteNaoNumericaEhErroDeConversao)
{
    QString base = kChaveRS.left(43);
    base[25] = u'A';  // inside the number
    // The check digit reads digits only, so such a key is rejected by conversion.
    EXPECT_THROW(ValidaChaveAcesso(base + "0", 43, "07364617000135", DateTime::fromDate(2017, 12, 1), 55,
                                   0, 12014, ""),
                 EConvertError);
}

TEST(InscricaoEstadualTest, IsentoNaoUsaModulo)
{
    DefineModuloInscricaoEstadual("/nao/existe/libValidacaoIE.so");
    EXPECT_EQ(ChecaInscricaoEstadual("ISENTO", "SP"), 0);
    EXPECT_THROW(ChecaInscricaoEstadual("isento", "SP"), Exception);
    try {
        ChecaInscricaoEstadual("110.042.490.114", "SP");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("ValidacaoIE.Dll Checagem Inscrição Estadual não carregada"));
    }
    DefineModuloInscricaoEstadual("");
    EXPECT_THROW(DefineModuloInscricaoEstadual("libValidacaoIE.so"), Exception);
    EXPECT_TRUE(ModuloInscricaoEstadual().endsWith("/libValidacaoIE.so"));
}
