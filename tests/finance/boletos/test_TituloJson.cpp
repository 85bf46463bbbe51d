// A title written down as JSON by its property paths and read back.
#include "BoletoTeste.h"

#include "finance/boletos/engine/gbTituloJson.h"

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

TEST(TituloJson, ReadsEveryKindOfProperty)
{
    const auto t = TituloDeJson(R"({
        "NossoNumero": "00003601", "NumeroDocumento": 4512, "Carteira": "109",
        "ValorDocumento": "1.234,56", "ValorDesconto": 2.5, "DataVencimento": "28/11/2025", "DataProtesto": "",
        "AceiteDocumento": "adSim", "ImprimeFichaRegistro": "tSim", "EspecieDocumento": "edDuplicataMercantil",
        "CobrancaRegistrada": 0, "Instrucoes": ["Linha 1", "Linha 2"],
        "Cedente.ContaBancaria.Banco.Codigo": "341", "Cedente.ContaBancaria.CodigoAgencia": "6077",
        "Cedente.ContaBancaria.ImprimirDigitoBoleto": "1", "Cedente.Cedente7posicoes": true,
        "Cedente.LinhaDigitavelRecibPagador": "1",
        "Sacado.Nome": "Açougue São João", "Sacado.TipoInscricao": "tiPessoaJuridica", "Sacado.Endereco.CEP": "86010000",
        "SacadoAvalista.ContaBancaria.Banco.Codigo": "1"
    })");
    EXPECT_EQ(t->NossoNumero, QStringLiteral("00003601"));
    EXPECT_EQ(t->NumeroDocumento, QStringLiteral("4512"));
    EXPECT_EQ(t->ValorDocumento, Currency::fromString(QStringLiteral("1234,56")));
    EXPECT_EQ(t->ValorDesconto, Currency::fromString(QStringLiteral("2,5")));
    EXPECT_EQ(t->DataVencimento, DateTime::fromDate(2025, 11, 28));
    EXPECT_EQ(t->DataProtesto, DateTime());
    EXPECT_EQ(t->AceiteDocumento, TAceiteDocumento::adSim);
    EXPECT_EQ(t->ImprimeFichaRegistro, TImprimeFichaRegistro::tSim);
    EXPECT_EQ(t->EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(t->CobrancaRegistrada, 0);
    EXPECT_EQ(t->Instrucoes, (QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")}));
    EXPECT_EQ(t->Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(t->Cedente.ContaBancaria.ImprimirDigitoBoleto, 1);
    EXPECT_TRUE(t->Cedente.Cedente7posicoes);
    EXPECT_EQ(t->Sacado.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t->Sacado.Endereco.CEP, QStringLiteral("86010000"));
    EXPECT_EQ(t->SacadoAvalista.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
}

TEST(TituloJson, RefusalsNameTheKey)
{
    struct Caso {
        const char* json;
        const char* trecho;
    };
    const Caso casos[] = {
        {R"({"NossoNumero": "1", "Sacado.Apelido": "x"})", "Campo desconhecido no título: Sacado.Apelido"},
        {R"({"nossonumero": "1"})", "Campo desconhecido no título: nossonumero"},
        {R"({"DataVencimento": "2025-11-28"})", "DataVencimento"},
        {R"({"DataVencimento": "31/02/2025"})", "DataVencimento"},
        {R"({"ValorDocumento": "dez reais"})", "ValorDocumento"},
        {R"({"AceiteDocumento": "sim"})", "AceiteDocumento do título: \"sim\" não é um dos valores aceitos"},
        {R"({"CobrancaRegistrada": 1.5})", "CobrancaRegistrada"},
        {R"({"Instrucoes": {"a": 1}})", "Instrucoes"},
        {R"({"NossoNumero": )", "JSON inválido na posição"},
        {R"(["NossoNumero"])", "Título 1: esperado um objeto"},
    };
    for (const Caso& c : casos) {
        const QString m = mensagemDe([&] { TitulosDeJson(QByteArray(c.json)); });
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.trecho))) << c.json << " -> " << m.toStdString();
    }
}

TEST(TituloJson, AListOfTitlesAndThePathsItKnows)
{
    const auto titulos = TitulosDeJson(R"([{"NossoNumero": "1"}, {"NossoNumero": "2", "Carteira": "17"}])");
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_EQ(titulos[1]->Carteira, QStringLiteral("17"));
    QStringList campos = CamposTituloJson();
    for (const char* caminho : {"NossoNumero", "ValorDocumento", "DataVencimento", "Cedente.ContaBancaria.Banco.Codigo",
                                "Cedente.ContaBancaria.CodigoAgencia", "Sacado.Nome", "SacadoAvalista.Endereco.Cidade",
                                "Cedente.CodigoCedente"})
        EXPECT_TRUE(campos.contains(QString::fromLatin1(caminho))) << caminho;
    EXPECT_EQ(campos.removeDuplicates(), 0);
}

} // namespace
