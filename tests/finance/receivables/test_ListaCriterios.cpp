// The receivable title list's statement: each of the 22 field criteria with its operators
// and letter cases selects the fixture rows it should, the state switches choose their
// blocks, the company and the user's own titles restrict the list, a caller's key
// chooses one title whatever the switches say, the grid's ordering reaches the
// statement, and a typed value never becomes SQL.
#include "ReceberFixture.h"

#include "finance/receivables/TituloReceberDados.h"
#include "platform/values/Exceptions.h"

#include <set>

namespace torka::receivables::testing {
namespace {

class ListaCriterios : public ReceberTest {
protected:
    void SetUp() override {
        ReceberTest::SetUp();
        Titulo(1, "CODIGO_EMPRESA, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, NUMERO_TITULO_BANCO, "
                  "CODIGO_REPRESENTANTE, CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                  "SEQUENCIAL_BORDERO, USUARIO_CRIACAO",
               "1, 'NF-100', 1, 100, '000123', 7, 300, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('10/01/2027', 'DD/MM/YYYY'), "
               "TO_DATE('05/01/2027', 'DD/MM/YYYY'), 100, 77, 'MARIA'");
        Titulo(2, "CODIGO_EMPRESA, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, NUMERO_TITULO_BANCO, "
                  "CODIGO_REPRESENTANTE, CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                  "DATA_BAIXA, USUARIO_CRIACAO",
               "1, 'NF-200', 2, 101, '000456', 8, 302, TO_DATE('02/12/2026', 'DD/MM/YYYY'), TO_DATE('20/01/2027', 'DD/MM/YYYY'), "
               "TO_DATE('20/01/2027', 'DD/MM/YYYY'), 250.5, TO_DATE('05/12/2026', 'DD/MM/YYYY'), 'JOAO'");
        Titulo(3, "CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR",
               "2, 'XP-300', 300, TO_DATE('03/12/2026', 'DD/MM/YYYY'), TO_DATE('15/11/2026', 'DD/MM/YYYY'), "
               "TO_DATE('15/11/2026', 'DD/MM/YYYY'), 1000");
        // A company the user may not see.
        Titulo(9, "CODIGO_EMPRESA, NUMERO_TITULO, VALOR", "3, 'NF-999', 5");
        for (const char* linha : {
                 "INSERT INTO TORKA_FIN.BORDERO (SEQUENCIAL_BORDERO) VALUES (77)",
                 "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SEQUENCIAL_PEDIDO) VALUES (60, 1, 9001, '1', 500)",
                 "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (1, 60, 500)",
                 "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, SEQUENCIAL_PEDIDO, NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE) VALUES (40, 500, 4001, 'FRG-1', 'CLI-1')",
                 "INSERT INTO TORKA_VEN.INVOICE (SEQUENCIAL_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) VALUES (41, 40, 'INV-1')",
                 "INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO) VALUES (1, 1, 'b1.pdf')",
                 "INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO) VALUES (2, 2, 'b2.pdf')",
                 "INSERT INTO TORKA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (1, 2, 'CEP do sacado inválido')",
             })
            Executa(QString::fromUtf8(linha));
    }
    // The keys the list shows for a search, with every state.
    std::set<int> Chaves(const FiltroLista& filtro, const QString& a = QStringLiteral("S"),
                         const QString& l = QStringLiteral("S"), const QString& v = QStringLiteral("S"),
                         const Variant& empresa = 0) {
        TituloReceberDados dados;
        dados.Filtro = filtro;
        dados.Abre(empresa, 0, a, l, v);
        std::set<int> r;
        for (dados.Q_Titulo_Receber.First(); !dados.Q_Titulo_Receber.Eof(); dados.Q_Titulo_Receber.Next())
            r.insert(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("CHAVE")).AsInteger());
        return r;
    }
};

FiltroLista Busca(int criterio, const char* operador, const char* texto, CaixaTexto caixa = CaixaTexto::Maiusculas)
{
    FiltroLista f;
    f.criterio = criterio;
    f.operador = QString::fromUtf8(operador);
    f.texto = QString::fromUtf8(texto);
    f.caixa = caixa;
    return f;
}

TEST_F(ListaCriterios, EachCriterionSelectsItsRows)
{
    struct Caso {
        int criterio;
        const char* operador;
        const char* texto;
        std::set<int> esperado;
        CaixaTexto caixa = CaixaTexto::Maiusculas;
    };
    const Caso casos[] = {
        {0, "Iniciado", "nf", {1, 2}},
        {0, "Contendo", "-3", {3}},
        {0, "=", "NF-100", {1}},
        {0, "<>", "NF-100", {2, 3}},
        {1, "=", "2", {2}},
        {1, ">", "1", {2, 3}},
        {2, "=", "np", {2}},
        {3, "Finalizado", "456", {2}},
        {4, "Contendo", "bom", {1}},
        {4, "Contendo", "BOM", {}, CaixaTexto::Minusculas},
        {4, "Contendo", "Bom", {}, CaixaTexto::Identico},
        {5, "=", "FECHADO", {2}},
        {6, "=", "9001", {1}},
        {7, ">=", "02/12/2026", {2, 3}},
        {8, "<", "01/01/2027", {3}},
        {9, "=", "05/01/2027", {1}},
        {10, "=", "05/12/2026", {2}},
        {11, ">", "200", {2, 3}},
        {11, "=", "250,5", {2}},
        {12, "Contendo", "norte", {1}},
        {13, "Contendo", "rateio", {2}},
        {14, "=", "77", {1}},
        {14, "=", "abc", {}},  // not a number: bordero 0
        {15, "=", "101", {2}},
        {16, "=", "INV-1", {1}},
        {17, "=", "4001", {1}},
        {17, "=", "x", {}},
        {18, "Iniciado", "frg", {1}},
        {19, "=", "CLI-1", {1}},
        {20, "=", "sim", {1}},
        {20, "=", "nao", {2, 3}},
        {20, "=", "não", {2, 3}},
        {20, "Contendo", "Sim", {1}},
        {0, "Contendo", "", {1, 2, 3}},  // an empty text: no field criterion
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Chaves(Busca(c.criterio, c.operador, c.texto, c.caixa)), c.esperado)
            << "criterion " << c.criterio << " " << c.operador << " '" << c.texto << "'";
}

TEST_F(ListaCriterios, ThePeriodFiltersEvenWithoutText)
{
    FiltroLista f = Busca(21, "Entre", "");
    f.dataInicial = DateTime::fromDate(2026, 11, 1);
    f.dataFinal = DateTime::fromDate(2026, 12, 31);
    EXPECT_EQ(Chaves(f), (std::set<int>{3}));
    f.dataFinal = DateTime::fromDate(2027, 1, 10);
    EXPECT_EQ(Chaves(f), (std::set<int>{1, 3}));
}

TEST_F(ListaCriterios, OperatorsOfferedPerField)
{
    EXPECT_EQ(OperadoresDoCriterio(0).first(), QStringLiteral("Contendo"));
    EXPECT_EQ(OperadoresDoCriterio(0).size(), 9);
    for (int comparacao : {1, 6, 7, 8, 9, 10, 11, 14, 17})
        EXPECT_EQ(OperadoresDoCriterio(comparacao),
                  (QStringList{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                               QStringLiteral(">="), QStringLiteral("<>")}))
            << comparacao;
    EXPECT_EQ(OperadoresDoCriterio(21), QStringList{QStringLiteral("Entre")});
    ASSERT_EQ(CriteriosLista().size(), 22u);
    EXPECT_STREQ(CriteriosLista()[20].legenda, "Boleto Gerado");
}

TEST_F(ListaCriterios, AnInvalidNumberOrDateRaisesBeforeOpening)
{
    EXPECT_THROW(Chaves(Busca(11, "=", "dez")), EConvertError);
    EXPECT_THROW(Chaves(Busca(7, "=", "31/02/2026")), EConvertError);
}

TEST_F(ListaCriterios, ATypedValueIsBoundNeverPasted)
{
    EXPECT_EQ(Chaves(Busca(0, "=", "NF-100' OR '1'='1")), (std::set<int>{}));
    EXPECT_EQ(Chaves(Busca(4, "Contendo", "%' --")), (std::set<int>{}));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), 4);
}

TEST_F(ListaCriterios, StateSwitchesChooseTheirBlocks)
{
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER"));
    Titulo(11, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO", "1, 1, TRUNC(SYSDATE) + 10");                                   // open, not due
    Titulo(12, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO", "1, 1, TRUNC(SYSDATE) - 10");                                   // open, overdue
    Titulo(13, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO, DATA_BAIXA", "1, 1, TRUNC(SYSDATE) + 10, TRUNC(SYSDATE) - 1");   // settled, not due
    Titulo(14, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO, DATA_BAIXA", "1, 1, TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) - 11");  // settled, overdue
    Titulo(15, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO", "1, 1, TRUNC(SYSDATE)");                                        // due today: not overdue
    struct Caso {
        const char *a, *l, *v;
        std::set<int> esperado;
    };
    const Caso casos[] = {
        {"S", "N", "N", {11, 15}},
        {"S", "S", "N", {11, 13, 14, 15}},
        {"S", "N", "S", {11, 12, 15}},
        {"N", "S", "N", {13, 14}},
        {"N", "S", "S", {12, 14}},
        {"N", "N", "S", {12}},
        {"S", "S", "S", {11, 12, 13, 14, 15}},
        {"N", "N", "N", {11, 12, 13, 14, 15}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Chaves(FiltroLista{}, QString::fromUtf8(c.a), QString::fromUtf8(c.l), QString::fromUtf8(c.v)), c.esperado)
            << c.a << c.l << c.v;
}

TEST_F(ListaCriterios, CompanyKeyAndOwnTitlesRestrictTheList)
{
    EXPECT_EQ(Chaves(FiltroLista{}, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), 2), (std::set<int>{3}));
    // A caller's key: that title alone, whatever the switches and the search say.
    TituloReceberDados dados;
    dados.Filtro = Busca(0, "=", "XP-300");
    dados.Abre(0, 2, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S"));
    ASSERT_EQ(dados.Q_Titulo_Receber.RecordCount(), 1);
    EXPECT_EQ(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("CHAVE")).AsInteger(), 2);
    EXPECT_EQ(dados.OperadorUsado, QStringLiteral("="));
    dados.Q_Titulo_Receber.Close();
    // MARIA sees only the titles she created.
    Conecta(QStringLiteral("MARIA"), QStringLiteral("Outra2"));
    EXPECT_EQ(Chaves(FiltroLista{}), (std::set<int>{1}));
}

TEST_F(ListaCriterios, RowsCarryTheirNamesAndBoletoState)
{
    TituloReceberDados dados;
    dados.Abre(0, 1, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    db::Query& q = dados.Q_Titulo_Receber;
    EXPECT_EQ(q.FieldValues(QStringLiteral("DESCRICAO_TITULO")).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("CODIGO_ESPECIE")).AsString(), QStringLiteral("DM"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("GERADO")).AsString(), QStringLiteral("Sim"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("QTDE_BOLETOS")).AsInteger(), 1);
    EXPECT_EQ(q.FieldValues(QStringLiteral("NOTA_SAIDA")).AsInteger(), 9001);
    EXPECT_EQ(q.FieldValues(QStringLiteral("NUMERO_INVOICE")).AsString(), QStringLiteral("INV-1"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("CHECK")).AsInteger(), 0);
    EXPECT_EQ(q.FieldValues(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")).AsString(), QStringLiteral("Aprovado"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("CIDADE_CLIENTE")).AsString(), QStringLiteral("SAO PAULO"));
    // A postal code the register knows names the client's city.
    for (const char* linha : {"INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3518800, 'GUARULHOS', 'SP')",
                              "INSERT INTO TORKA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('07010-000', 3518800)",
                              "UPDATE TORKA_FIN.CLIENTE SET CEP = '07010-000' WHERE CODIGO_CLIENTE = 100"})
        Executa(QString::fromUtf8(linha));
    dados.Abre(0, 1, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("CIDADE_CLIENTE")).AsString(), QStringLiteral("GUARULHOS"));
    dados.Abre(0, 2, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("GERADO")).AsString(), QStringLiteral("Não"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("QTDE_INCONSISTENCIAS")).AsInteger(), 1);
    // Without a client the account names the title.
    dados.Abre(0, 3, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("DESCRICAO_TITULO")).AsString(), QStringLiteral("VENDA DE SUBPRODUTOS"));
}

// The outgoing invoice's kind and its latest return, the client's entity, and the open
// and updated amounts of a foreign-currency title in that currency.
TEST_F(ListaCriterios, RowsCarryTheReturnInvoiceAndTheAmountsInTheirCurrency)
{
    for (const char* linha : {
             "UPDATE TORKA_MAT.NOTA_SAIDA SET ESPECIE = 'NFE' WHERE SEQUENCIAL_NOTA_SAIDA = 60",
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE) VALUES (81, 1, 7001, 'NFE', '2')",
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE) VALUES (82, 1, 7002, 'NFE', '3')",
             // A return of another invoice.
             "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE) VALUES (83, 1, 7003, 'NF', '9')",
             "INSERT INTO TORKA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (90, 60)",
             "INSERT INTO TORKA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (91, 61)",
             "INSERT INTO TORKA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (90, 82)",
             "INSERT INTO TORKA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (90, 81)",
             "INSERT INTO TORKA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (91, 83)",
         })
        Executa(QString::fromUtf8(linha));
    // 525 dollars issued at 5.25, not yet due.
    Titulo(4, "CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR",
           "1, 'EX-400', 100, 2, TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('10/01/2099', 'DD/MM/YYYY'), 525");
    TituloReceberDados dados;
    db::Query& q = dados.Q_Titulo_Receber;
    dados.Abre(0, 1, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("ESPECIE_NOTA")).AsString(), QStringLiteral("NFE"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("NOTA_ENTRADA")).AsInteger(), 7002);
    EXPECT_EQ(q.FieldValues(QStringLiteral("ESPECIE")).AsString(), QStringLiteral("NFE"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("SERIE")).AsString(), QStringLiteral("3"));
    EXPECT_EQ(q.FieldValues(QStringLiteral("ID_ENTIDADE")).AsInteger(), 10);
    EXPECT_EQ(q.RecordCount(), 1);
    // A title whose invoice was not returned.
    dados.Abre(0, 2, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_TRUE(q.FieldValues(QStringLiteral("NOTA_ENTRADA")).isNull());
    dados.Abre(0, 4, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(q.FieldValues(QStringLiteral("VALOR_ABERTO")).AsFloat(), 525);
    EXPECT_DOUBLE_EQ(q.FieldValues(QStringLiteral("VALOR_ABERTO_DOLAR")).AsFloat(), 100);
    EXPECT_DOUBLE_EQ(q.FieldValues(QStringLiteral("VALOR_ATUALIZADO_DOLAR")).AsFloat(),
                     q.FieldValues(QStringLiteral("VALOR_ATUALIZADO")).AsFloat() / 5.25);
}

TEST_F(ListaCriterios, TheGridsOrderingReachesTheStatement)
{
    EXPECT_EQ(OrdenacaoDasColunas({{QStringLiteral("VALOR"), true}, {QStringLiteral("CHAVE"), false}}),
              QStringLiteral("VALOR DESC ,CHAVE ASC"));
    TituloReceberDados dados;
    dados.OrdenacaoCxGrid = OrdenacaoDasColunas({{QStringLiteral("VALOR"), true}});
    dados.Abre(0, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    std::vector<int> ordem;
    for (dados.Q_Titulo_Receber.First(); !dados.Q_Titulo_Receber.Eof(); dados.Q_Titulo_Receber.Next())
        ordem.push_back(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("CHAVE")).AsInteger());
    EXPECT_EQ(ordem, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(dados.Q_Titulo_Receber.SQL().Text().contains(QStringLiteral(" ORDER BY VALOR DESC   ")));
}

// Only the grid's columns reach the ORDER BY; a hand-made ordering is refused before the
// statement runs.
TEST_F(ListaCriterios, OnlyWhitelistedColumnsOrderTheList)
{
    EXPECT_EQ(OrdenacaoDasColunas({{QStringLiteral("valor"), false},
                                   {QStringLiteral("VALOR; DELETE FROM TORKA_FIN.TITULO_RECEBER"), false},
                                   {QStringLiteral("CHECK"), true},
                                   {QStringLiteral("SENHA"), true},
                                   {QStringLiteral("DATA_VENCIMENTO"), true}}),
              QStringLiteral("VALOR ASC,DATA_VENCIMENTO DESC "));
    EXPECT_TRUE(OrdenacaoDasColunas({{QStringLiteral("1) X"), false}}).isEmpty());
    const int titulos = Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER"));
    TituloReceberDados dados;
    for (const char* ordenacao : {"VALOR ASC; DELETE FROM TORKA_FIN.TITULO_RECEBER", "(SELECT 1) ASC", "VALOR", "SENHA DESC"}) {
        dados.OrdenacaoCxGrid = QString::fromUtf8(ordenacao);
        EXPECT_THROW(dados.Abre(0, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")), Exception) << ordenacao;
    }
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), titulos);
    EXPECT_GT(titulos, 0);
}

TEST(NormalizaBoleto, SimNaoNao)
{
    EXPECT_EQ(NormalizaBoletoGerado(QStringLiteral("sim")), QStringLiteral("Sim"));
    EXPECT_EQ(NormalizaBoletoGerado(QStringLiteral("SIM")), QStringLiteral("Sim"));
    EXPECT_EQ(NormalizaBoletoGerado(QStringLiteral("nao")), QStringLiteral("Não"));
    EXPECT_EQ(NormalizaBoletoGerado(QStringLiteral("Não")), QStringLiteral("Não"));
    EXPECT_EQ(NormalizaBoletoGerado(QStringLiteral("talvez")), QStringLiteral("talvez"));
}

} // namespace
} // namespace torka::receivables::testing
