// The trips' fuelling orders: only the open orders of the selected CT-e's trips (not
// cancelled, not invoiced, no hand-made document's), in code order, two a sheet of 210 by
// 148.5 mm, the divider on the first, third... order; a selection without orders warned.
#include "FreteFixture.h"

namespace torka::edoc::testing {
namespace {

// Adds fuelling orders to trips 1 and 3 of the freight rows, with one order for each reason that
// keeps it off the paper.
class AbastecimentoTest : public FreteTest {
protected:
    void SetUp() override
    {
        // Trips 1 and 3 and CT-e 63, used below, come from this call.
        FreteTest::SetUp();
        // Orders 10, 12 and 15 stay open. Order 11 has only a cancellation date and 13 only a
        // cancelling user, so either one alone must exclude; 14 has an invoice and 20 belongs to
        // CT-e 63, put here in the manual category. Order 12 is entered before 10, so the code
        // order cannot come from the order of entry. Order 15 has no supplier, plate or manager
        // and must still be listed.
        ExecutaComoDono({
            "INSERT INTO TORKA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) VALUES (1, 'MANUAL', 1)",
            "UPDATE TORKA_FIS.CTE SET ID_CATEGORIA_CTE = 1 WHERE ID_CTE = 63",
            "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME) VALUES (2, 'CARLOS', 'CARLOS GESTOR')",
            "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CIDADE, UF) VALUES (60, 60, 'POSTO ESTRELA', "
            "'Ourinhos', 'SP')",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
            "ID_ENTIDADE_FORNECEDOR, PLACA, COMPLETAR_TANQUE, DESCRICAO_COMBUSTIVEL, CODIGO_FUNCIONARIO_GESTOR) VALUES "
            "(1, 1, 12, 60, 'ABC1D23', 1, 'DIESEL S10', 2)",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
            "ID_ENTIDADE_FORNECEDOR, PLACA, COMPLETAR_TANQUE, LITROS, DESCRICAO_COMBUSTIVEL, CODIGO_FUNCIONARIO_GESTOR) VALUES "
            "(2, 1, 10, 60, 'ABC1D23', 0, 150, 'DIESEL S10', 2)",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
            "LITROS, DATA_CANCELAMENTO) VALUES (3, 1, 11, 80, DATE '2026-01-05')",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
            "LITROS, USUARIO_CANCELAMENTO) VALUES (4, 1, 13, 80, 'BETO')",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
            "LITROS, SEQUENCIAL_NOTA_ENTRADA) VALUES (5, 1, 14, 80, 5)",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
            "LITROS, DESCRICAO_COMBUSTIVEL) VALUES (6, 1, 15, 40.5, 'ARLA 32')",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, CODIGO_ORDEM_ABASTECIMENTO, "
            "LITROS) VALUES (7, 3, 20, 100)",
        });
    }
};

TEST_F(AbastecimentoTest, TheOpenOrdersOfTheSelectedTripsPrintTwoASheetWithTheDividerOnOddOrders)
{
    // 63 is selected too, so that order 20 is missing because of its category and not for want of
    // selection.
    selecionados = {61, 63};
    frete::CartaFrete papeis(Tela());
    papeis.previewAbastecimentoViagem(false);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(destinos, QStringList{QStringLiteral("tela")});
    EXPECT_EQ(botoes, u"-+");
    QStringList ordens;
    db::Dataset& q = papeis.Q_CTE_Viagem_Abastecimento;
    // The list is still open after the print; First() goes back to its start, wherever the report
    // left it.
    for (q.First(); !q.Eof(); q.Next())
        ordens << q.FieldByName(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO")).AsString() + u':' +
                      q.FieldByName(QStringLiteral("PAG_PAR_IMPAR")).AsString() + u':' + q.FieldByName(QStringLiteral("QUANTIDADE")).AsString();
    // The second value is 1 for the first and third orders and 0 for the second. Order 12 has no
    // litres and prints the fill-up text, while 40.5 is written with a decimal comma.
    EXPECT_EQ(ordens.join(u',').toStdString(), "10:1:150 LITROS,12:0:COMPLETAR O TANQUE,15:1:40,5 LITROS");

    const report::PreparedReport& r = saidas[0];
    // Three orders at two a sheet: 10 and 12 on the first, 15 alone on the second.
    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_NEAR(r.Pages[0].Size.width(), 210, 0.01);
    EXPECT_NEAR(r.Pages[0].Size.height(), 148.5, 0.01);
    // One divider for two orders, as only order 10 carries the 1.
    EXPECT_EQ(r.ItemsNamed(0, QStringLiteral("ppLinhaDivisoria")).size(), 1u);
    EXPECT_EQ(r.ItemsNamed(1, QStringLiteral("ppLinhaDivisoria")).size(), 1u);
    const QStringList primeira = r.PageTexts(0);
    // The litres come from order 10 and the fill-up text from order 12, which proves both are on
    // this sheet; the driver comes from CT-e 61.
    for (const char* texto : {"FRIGORIFICO DEMO LTDA", "CNPJ: 12.345.678/0001-95", "POSTO ESTRELA", "Ourinhos", "Motorista: JOAO DA ESTRADA",
                              "CPF: 12345678909", "150 LITROS", "COMPLETAR O TANQUE", "DIESEL S10", "CARLOS GESTOR"})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(texto))) << texto << "\n" << primeira.join(u'|').toStdString();
    // Loaded once, though the second sheet shows the logo as well.
    EXPECT_EQ(logos, 1);
    ASSERT_FALSE(r.ItemsNamed(1, QStringLiteral("ppLogoEmpresa")).empty());

    // To the printer: no preview, the buttons left as they are.
    saidas.clear();
    // Cleared so that the empty text below speaks for this print alone. `r` pointed into the list
    // just emptied and must not be used from here on.
    botoes.clear();
    papeis.previewAbastecimentoViagem(true);
    EXPECT_EQ(destinos.last(), u"impressora");
    EXPECT_TRUE(botoes.isEmpty());

    // A selection whose trips have no open order.
    saidas.clear();
    // Trip 2, of CT-e 62, has no fuelling order at all.
    selecionados = {62};
    papeis.previewAbastecimentoViagem(false);
    EXPECT_TRUE(saidas.empty());
    // The list was never cleared, so a single entry also shows that the two earlier prints gave no
    // warning.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Não foi Encontrado Dados para a Impressão!")});
}

} // namespace
} // namespace torka::edoc::testing
