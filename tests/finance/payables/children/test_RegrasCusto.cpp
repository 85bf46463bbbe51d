// The cost distribution's rules on the demo database: the nine checks of a line in the classic
// and in the unified chart, each refusing with its message; the ledger account of an account;
// the rights; the invoice rule; the complete-distribution rule that holds a title.
#include "FilhosFixture.h"

#include "finance/payables/children/RegrasCusto.h"

namespace torka::payables::testing {
namespace {

class RegrasCustoTest : public FilhosTest {
public:
    // A title of company 1 that passes the term checks: DUP 7002/1's data.
    TituloCusto Titulo()
    {
        TituloCusto t;
        t.chave = 20011;
        t.empresa = 1;
        t.empresaLocal = 1;
        t.especie = QStringLiteral("DUP");
        t.valor = 1000;
        t.emissao = QDate(2026, 3, 1);
        t.vencimento = QDate(2026, 4, 30);
        t.numero = QStringLiteral("DUP 7002/1");
        t.fornecedor = 501;
        t.origem = QStringLiteral("D");
        t.situacaoAprovacao = QStringLiteral("N");
        return t;
    }
    static LinhaCusto Linha(int empenho, Variant objeto)
    {
        LinhaCusto l;
        l.empenho = empenho;
        l.objeto = objeto;
        return l;
    }
    std::optional<Recusa> Verifica(LinhaCusto l, bool unificado, bool metodoC = false)
    {
        ConfiguracaoCusto c;
        c.planoUnificado = unificado;
        c.metodoC = metodoC;
        return VerificaLinhaCusto(Titulo(), l, c);
    }
};

TEST_F(RegrasCustoTest, EachCheckOfTheClassicChartRefusesWithItsMessage)
{
    Executa(QStringLiteral("INSERT INTO TORKA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4104, 1, 510)"));
    struct Caso {
        const char* nome;
        int empenho;
        Variant objeto;
        bool metodoC;
        const char* mensagem;  // nullptr: accepted
        ui::MsgDlgType tipo;
    };
    const Caso casos[] = {
        {"energy on Abate", 4101, 510, false, nullptr, {}},
        {"maintenance without object (its 0 row)", 4102, Variant(), false, nullptr, {}},
        {"1: an account unknown in the company", 9999, Variant(), false, "Empenho Inexistente ou não permitido para o usuário!",
         ui::MsgDlgType::Warning},
        {"2: an object of the user not linked to the account", 4102, 520, false,
         "Objeto Custo Inexistente ou não permitido para o usuário!", ui::MsgDlgType::Warning},
        {"3: no row for the account without object", 4101, Variant(), false,
         "Empenho não cadastrado ou não permitido para o objeto de custo!", ui::MsgDlgType::Warning},
        {"3: an inactive account", 4104, 510, false, "Empenho não cadastrado ou não permitido para o objeto de custo!",
         ui::MsgDlgType::Warning},
        {"4: METODO_C skips 1 and 2, 4 still wants the user's object", 4102, 530, true,
         "Objeto Custo não cadastrado ou não permitido para o usuário!", ui::MsgDlgType::Warning},
        {"5: an account outside the expense groups", 4103, 510, false,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", ui::MsgDlgType::Error},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = Verifica(Linha(c.empenho, c.objeto), false, c.metodoC);
        if (!c.mensagem) {
            EXPECT_FALSE(r.has_value()) << r->mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->tipo, c.tipo);
    }
}

TEST_F(RegrasCustoTest, EachCheckOfTheUnifiedChartRefusesWithItsMessage)
{
    // Energy (94101) allows two objects: the user checks apply. Maintenance (94102) allows one:
    // the account decides the object. Machines (94103) has no cost centre.
    struct Caso {
        const char* nome;
        int empenho;
        Variant objeto;
        const char* mensagem;
        Variant objetoFinal;
    };
    const Caso casos[] = {
        {"energy on Desossa", 4101, 520, nullptr, 520},
        {"2: an object the account does not allow", 4101, 530,
         "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no Plano de "
         "Contas Unificado, aba Objeto Custo!",
         {}},
        {"3: no object on an account that allows several", 4101, Variant(),
         "Conta Contábil não cadastrada ou não permitida para o objeto de custo!", {}},
        {"7: the one object of maintenance is filled in", 4102, Variant(), nullptr, 510},
        {"5: machines are not an expense group", 4103, 510,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", {}},
        {"7.4: the parent account has children", 4100, Variant(), nullptr, {}},
    };
    Executa(QStringLiteral("INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                           "TIPO_EMPENHO_FINANCEIRO) VALUES (4100, 'Despesas gerais', 4001, 1, 1)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaCusto l = Linha(c.empenho, c.objeto);
        ConfiguracaoCusto config;
        config.planoUnificado = true;
        const auto r = VerificaLinhaCusto(Titulo(), l, config);
        if (c.empenho == 4100) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->mensagem, QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                                                  "configurá-la no cadastro de Plano de Contas! "));
            EXPECT_EQ(r->tipo, ui::MsgDlgType::Error);
            continue;
        }
        if (!c.mensagem) {
            EXPECT_FALSE(r.has_value()) << r->mensagem.toStdString();
            EXPECT_EQ(l.objeto.isNull(), c.objetoFinal.isNull());
            EXPECT_EQ(l.objeto.AsInteger(), c.objetoFinal.AsInteger());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(RegrasCustoTest, TheUnifiedAccountRuleWantsAnActiveAllowedObject)
{
    // Maintenance allows one object (Abate): the account fills it in, so it must be usable.
    ConfiguracaoCusto c;
    c.planoUnificado = true;
    const QString mensagem = QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    Executa(QStringLiteral("UPDATE TORKA_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 510"));
    LinhaCusto l = Linha(4102, Variant());
    auto r = VerificaLinhaCusto(Titulo(), l, c);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, mensagem);
    EXPECT_EQ(r->tipo, ui::MsgDlgType::Error);
    // Without a cost centre the account clears the object, and one that allows objects then
    // refuses the line; with none allowed the line goes without object.
    Executa(QStringLiteral("UPDATE TORKA_GER.OBJETO_CUSTO SET ATIVO = 1 WHERE CODIGO_OBJETO_CUSTO = 510"));
    Executa(QStringLiteral("UPDATE TORKA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 94102"));
    l = Linha(4102, 510);
    r = VerificaLinhaCusto(Titulo(), l, c);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, mensagem);
    Executa(QStringLiteral("DELETE FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CODIGO_CONTA_CONTABIL = 94102"));
    l = Linha(4102, 510);
    EXPECT_FALSE(VerificaLinhaCusto(Titulo(), l, c).has_value());
    EXPECT_TRUE(l.objeto.isNull());
}

TEST_F(RegrasCustoTest, TheLedgerAccountOfAnAccountDecidesTheObject)
{
    const ContaContabilEmpenho energia = ContaDoEmpenho(4101, 1);
    EXPECT_TRUE(energia.encontrada);
    EXPECT_EQ(energia.possuiObjetoCusto, 2);
    EXPECT_TRUE(energia.objetoUnico.isNull());
    const ContaContabilEmpenho manutencao = ContaDoEmpenho(4102, 1);
    EXPECT_EQ(manutencao.possuiObjetoCusto, 1);
    EXPECT_EQ(manutencao.objetoUnico.AsInteger(), 510);
    EXPECT_EQ(manutencao.descricaoObjetoUnico, QStringLiteral("Abate"));
    // A branch reaches its head company's chart; another company does not.
    Executa(QStringLiteral("INSERT INTO TORKA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 7)"));
    EXPECT_TRUE(ContaDoEmpenho(4101, 7).encontrada);
    EXPECT_FALSE(ContaDoEmpenho(4101, 8).encontrada);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TORKA_FIN.PROCURA_CONTA_EMPENHO(4101, 7, 520) FROM DUAL")).AsInteger(), 4101);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT TORKA_FIN.PROCURA_CONTA_EMPENHO(4102, 1, 520) FROM DUAL")).isNull());
}

TEST_F(RegrasCustoTest, TheMinimumDueTermAndItsRelease)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 90, ID_PARAMETRO = 1 WHERE CODIGO_EMPRESA = 1"));
    TituloCusto t = Titulo();  // 60 days
    EXPECT_EQ(PrazoMinimoNaoAtendido(t, 4101), std::optional<int>(90));
    t.baixa = QDate(2026, 4, 1);  // a settled title is held only to the account's own term
    EXPECT_EQ(PrazoMinimoNaoAtendido(t, 4101), std::nullopt);
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 4101, 75)"));
    EXPECT_EQ(PrazoMinimoNaoAtendido(t, 4101), std::optional<int>(75));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                           "USUARIO_LIBERADO) VALUES (1, 501, 'DUP 7002/1', 'JOAO')"));
    EXPECT_EQ(PrazoMinimoNaoAtendido(t, 4101), std::nullopt);

    // The check's message, as the line's sixth check gives it.
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.LIBERACAO_VENCIMENTO_PAGAR"));
    const auto r = Verifica(Linha(4101, 510), false);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, QStringLiteral("O prazo de vencimento deve ser maior que 75 dias!"));
    EXPECT_EQ(r->tipo, ui::MsgDlgType::Information);
}

TEST_F(RegrasCustoTest, TheTermCountsTheTitlesDaysEvenWithoutPlaceParameters)
{
    // Company 1's parameter set holds the account's 30 days; the collection place 2 has no row.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET ID_PARAMETRO = 1 WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 4101, 30)"));
    TituloCusto t = Titulo();
    t.empresaLocal = 2;
    EXPECT_EQ(PrazoMinimoNaoAtendido(t, 4101), std::nullopt);  // 60 days are more than 30
    t.vencimento = t.emissao.addDays(10);
    EXPECT_EQ(PrazoMinimoNaoAtendido(t, 4101), std::optional<int>(30));
}

TEST_F(RegrasCustoTest, TheHistoryIdFollowsTheCode)
{
    LinhaCusto l = Linha(4101, 510);
    l.codigoHistorico = 102;
    ConfiguracaoCusto c;
    ASSERT_FALSE(VerificaLinhaCusto(Titulo(), l, c).has_value());
    EXPECT_EQ(l.idHistorico.AsInteger(), 2);
    l.codigoHistorico = 999;
    ASSERT_FALSE(VerificaLinhaCusto(Titulo(), l, c).has_value());
    EXPECT_TRUE(l.idHistorico.isNull());
}

TEST_F(RegrasCustoTest, TheInvoiceRuleKeepsTheInvoicesAccounts)
{
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL) "
                           "VALUES (7001, 1, 'M', DATE '2026-02-10', 1000)"));
    TituloCusto t = Titulo();
    t.origem = QStringLiteral("M");
    t.notaEntrada = 7001;
    ConfiguracaoCusto c;
    c.inicioCustoNota = QDate(2026, 1, 1);
    EXPECT_TRUE(CustoGuiadoPelaNota(t, c));
    c.inicioCustoNota = QDate(2026, 3, 1);  // the invoice came before invoice costs drove titles
    EXPECT_FALSE(CustoGuiadoPelaNota(t, c));
    c.inicioCustoNota = QDate(2026, 1, 1);
    t.origem = QStringLiteral("D");
    EXPECT_FALSE(CustoGuiadoPelaNota(t, c));
    t.origem = QStringLiteral("M");

    LinhaCusto nova = Linha(4101, 510);
    auto r = VerificaLinhaCusto(t, nova, c);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, RecusaNotaEntrada().mensagem);
    EXPECT_EQ(r->tipo, ui::MsgDlgType::Error);
    LinhaCusto valorSo = Linha(4101, 510);
    valorSo.nova = false;
    EXPECT_FALSE(VerificaLinhaCusto(t, valorSo, c).has_value());
    valorSo.contaAlterada = true;
    EXPECT_TRUE(VerificaLinhaCusto(t, valorSo, c).has_value());
}

TEST_F(RegrasCustoTest, TheRightsToChangeTheDistribution)
{
    ConfiguracaoCusto c;
    c.aprovacaoPagamento = true;
    TituloCusto t = Titulo();
    EXPECT_FALSE(PermiteAlterarDistribuicao(t, OperacaoCusto::Adicionar, c).has_value());
    t.situacaoAprovacao = QStringLiteral("A");
    EXPECT_FALSE(PermiteAlterarDistribuicao(t, OperacaoCusto::Alterar, c).has_value());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = 'JOAO'"));
    auto r = PermiteAlterarDistribuicao(t, OperacaoCusto::Excluir, c);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos "
                                          "Aprovados ou Vistados !"));
    EXPECT_EQ(r->tipo, ui::MsgDlgType::Information);
    t.origem = QStringLiteral("P");  // a forecast may always be redistributed
    EXPECT_FALSE(PermiteAlterarDistribuicao(t, OperacaoCusto::Excluir, c).has_value());
    c.aprovacaoPagamento = false;
    t.origem = QStringLiteral("D");
    EXPECT_FALSE(PermiteAlterarDistribuicao(t, OperacaoCusto::Excluir, c).has_value());

    for (const char* sql : {"UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0 WHERE USERNAME = 'JOAO'",
                            "DELETE FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = 'JOAO'"}) {
        ExecutaComoDono(QString::fromUtf8(sql));
        r = PermiteAlterarDistribuicao(t, OperacaoCusto::Adicionar, c);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensagem, QStringLiteral("Usuário não possui permissão para adicionar a Distribuição Financeira !"));
    }
}

TEST_F(RegrasCustoTest, AnIncompleteMandatoryDistributionHoldsTheTitle)
{
    // DUP 7002/1 (1000.00, species DUP with mandatory distribution) has one line of 600.00.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                           "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (90001, 20011, 4101, 510, 399.99)"));
    TituloCusto t = Titulo();
    const auto r = VerificaRateio(t, true);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringLiteral("O total do rateio custo ( 999,99 ) não confere com o \r\nvalor do título ( 1.000,00 ) !"));
    EXPECT_FALSE(VerificaRateio(t, false).has_value());  // the editor is not in charge
    Executa(QStringLiteral("UPDATE TORKA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 400 WHERE ID_CUSTO_TITULO_PAGAR = 90001"));
    EXPECT_FALSE(VerificaRateio(t, true).has_value());
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20011"));
    t.valor = 0;
    EXPECT_FALSE(VerificaRateio(t, true).has_value());  // a title of value 0
    t.valor = 1000;
    t.especie = QStringLiteral("TIT");  // a species without the rule
    EXPECT_FALSE(VerificaRateio(t, true).has_value());
}

} // namespace
} // namespace torka::payables::testing
