// The "Impostos" tab's statements and the database's regeneration of the summary on the demo
// invoices: the summary is the sum of the items per tax, CFOP and kind of taxation, keeps the
// observations typed on it and the rows entered by hand, follows the company's country and the
// freight flag; the other taxes list what the summary does not; the close check and the
// customer return's totals.
#include "../NotasDemoFixture.h"

#include "finance/payables/children/ConsultaSql.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/summary/ResumoTributacao.h"

namespace torka::purchasing::testing {
namespace {

using namespace summary;

class ResumoTributacaoTest : public ::testing::Test {
protected:
    // The summary as the tab lists it: one "TIPO kind CFOP base amount" line per row.
    QStringList Resumo(double nota, int frete = 0)
    {
        db::Query q;
        q.SQL().SetText(SqlGridTributacao());
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(nota);
        q.ParamByName(QStringLiteral("FRETE")).SetAsInteger(frete);
        q.Open();
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(q.FieldByName(QStringLiteral("TIPO_IMPOSTO")).AsString(),
                               q.FieldByName(QStringLiteral("TRIBUTACAO")).AsString(),
                               q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).AsString())
                          .arg(q.FieldByName(QStringLiteral("BASE_CALCULO")).AsFloat(), 0, 'f', 2)
                          .arg(q.FieldByName(QStringLiteral("IMPOSTO_CREDITADO")).AsFloat(), 0, 'f', 2);
        linhas.sort();
        return linhas;
    }
    NotasDemo demo;
};

TEST_F(ResumoTributacaoTest, TheSummaryIsTheSumOfTheItemsOfEachKind)
{
    EXPECT_EQ(Resumo(73020), (QStringList{"COFINS Isentas 1101 116000.00 0.00", "ICMS Isentas 1101 31000.00 0.00",
                                          "ICMS Tributado 1101 85000.00 10200.00", "IPI Outras 1101 116000.00 0.00",
                                          "PIS Isentas 1101 116000.00 0.00"}));
    EXPECT_EQ(Resumo(73008), (QStringList{"COFINS Tributado 1101 5120.00 389.12", "ICMS Tributado 1101 5120.00 614.40",
                                          "IPI Isentas 1101 5120.00 0.00", "PIS Tributado 1101 5120.00 84.48"}));
    // The return: 567.00 of ICMS on the chuck, the picanha exempt; PIS and COFINS on both.
    EXPECT_EQ(Resumo(73021), (QStringList{"COFINS Tributado 1201 5625.00 427.50", "ICMS Isentas 1201 900.00 0.00",
                                          "ICMS Tributado 1201 4725.00 567.00", "IPI Outras 1201 5625.00 0.00",
                                          "PIS Tributado 1201 5625.00 92.81"}));
    // Every summary amount equals its items' sum.
    EXPECT_DOUBLE_EQ(demo.Valor(QStringLiteral("SELECT SUM(IMPOSTO_CREDITADO) FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                               "WHERE SEQUENCIAL_NOTA_ENTRADA = 73021 AND CODIGO_TIPO_IMPOSTO = 3")).AsFloat(),
                     demo.Valor(QStringLiteral("SELECT ROUND(SUM(VALOR_PIS_NFE), 2) FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM")).AsFloat());
}

TEST_F(ResumoTributacaoTest, ARegenerationKeepsObservationsAndRowsEnteredByHand)
{
    payables::ExecutaSql(SqlGravaObservacao(),
                         {{"OBSERVACOES", QStringLiteral("Conferido com o livro")},
                          {"OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA",
                           demo.Valor(QStringLiteral("SELECT SEQUENCIAL_TRIBUTACAO_ENTRADA FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = 73020 AND CODIGO_TIPO_IMPOSTO = 1 "
                                                     "AND CODIGO_TIPO_TRIBUTACAO = 1"))}});
    demo.Executa(QStringLiteral("UPDATE TORKA_PEC.ITEM_ESPECIE_NOTA SET VALOR_ICMS_NFE = 10000 WHERE ID_ITEM_ESPECIE_NOTA = 7302001"));
    GeraTributacaoResumida(73020);
    GeraTribGadoAvulsa(73008, 1);
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT OBSERVACOES || ' ' || IMPOSTO_CREDITADO FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                        "WHERE SEQUENCIAL_NOTA_ENTRADA = 73020 AND CODIGO_TIPO_IMPOSTO = 1 "
                                        "AND CODIGO_TIPO_TRIBUTACAO = 1")).AsString(),
              QStringLiteral("Conferido com o livro 10000"));
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73008")).AsInteger(),
              5) << "four generated rows and the INSS withheld";
}

TEST_F(ResumoTributacaoTest, TheGridFollowsTheCountryAndTheFreightFlag)
{
    demo.Executa(QStringLiteral("INSERT INTO TORKA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                                "IMPOSTO_CREDITADO, ORIGEM) VALUES (999001, 73008, 11, 1, 1101, 100, 5, 5, 'M')"));
    EXPECT_EQ(Resumo(73008).size(), 5);
    EXPECT_TRUE(Resumo(73008).contains(QStringLiteral("ISS Tributado 1101 100.00 5.00")));
    EXPECT_EQ(Resumo(73008, 1).size(), 4) << "a freight invoice's summary has no ISS";
    demo.Executa(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
    EXPECT_TRUE(Resumo(73008).contains(QStringLiteral("IVA Tributado 1101 5120.00 614.40")));

    // The other taxes: what the summary leaves, on a Brazilian company; an ISS of a freight invoice.
    const auto outras = [](double nota, int pais, int frete) {
        db::Query q;
        q.SQL().SetText(SqlOutraTributacao());
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(nota);
        q.ParamByName(QStringLiteral("CODIGO_PAIS")).SetAsInteger(pais);
        q.ParamByName(QStringLiteral("FRETE")).SetAsInteger(frete);
        q.Open();
        QStringList nomes;
        for (q.First(); !q.Eof(); q.Next())
            nomes << q.FieldByName(QStringLiteral("NOME_IMPOSTO")).AsString();
        return nomes;
    };
    EXPECT_EQ(outras(73008, 55, 0), QStringList{QStringLiteral("INSS retido")});
    EXPECT_EQ(outras(73008, 55, 1), (QStringList{QStringLiteral("INSS retido"), QStringLiteral("ISS")}));
    EXPECT_EQ(outras(73008, 5860, 0).size(), 5) << "abroad every taxed row is listed";
    EXPECT_EQ(CodigoPaisNota(1), 55);
}

TEST_F(ResumoTributacaoTest, TheCloseCheckRefusesNegativeRows)
{
    EXPECT_NO_THROW(ValidaNotaImposto(73008));
    demo.Executa(QStringLiteral("UPDATE TORKA_MAT.TRIBUTACAO_ENTRADA SET IMPOSTO_CREDITADO = -1 WHERE SEQUENCIAL_NOTA_ENTRADA = 73008 "
                                "AND CODIGO_TIPO_IMPOSTO = 6"));
    try {
        ValidaNotaImposto(73008);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("negativo"))) << e.Message().toStdString();
    }
}

TEST_F(ResumoTributacaoTest, AReturnsTotalsComeFromItsItems)
{
    demo.Executa(QStringLiteral("UPDATE TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM SET VALOR_FRETE = 30, VALOR_ICMS_ST = 12.5 "
                                "WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 702111"));
    AtualizaNotaDevolucao(7021, 73021);
    for (const auto& [coluna, valor] : {std::pair{"TOTAL_PRODUTOS", 5625.0}, std::pair{"SUBSTITUICAO_ICMS", 12.5},
                                        std::pair{"VALOR_IPI", 0.0}, std::pair{"VALOR_TOTAL", 5667.5}})
        EXPECT_DOUBLE_EQ(demo.Valor(QStringLiteral("SELECT %1 FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73021")
                                        .arg(QLatin1String(coluna)))
                             .AsFloat(),
                         valor)
            << coluna;
    EXPECT_EQ(SomaIcmsSt(73021), torka::Currency()) << "the header's ICMS-ST sums product items";
}

} // namespace
} // namespace torka::purchasing::testing
