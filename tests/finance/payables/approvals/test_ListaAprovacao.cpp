// Which rows the worklist's union selects for a user: the three sources of every
// kind, the situations, the company and supplier filters, the items that never
// show, and the columns around the union.
#include "AprovacaoFixture.h"

#include "finance/payables/approvals/ListaAprovacao.h"

namespace torka::payables::testing {
namespace {

class ListaAprovacaoTeste : public AprovacaoFixture {
protected:
    // "T30001 M30001 ..." of the list as the user sees it, in list order.
    QString lista(const char* usuario, ListaSituacao situacao, double empresa = 0, double fornecedor = 0)
    {
        as(usuario);
        db::Query q(QStringLiteral("Data_Base"));
        FiltroLista filtro;
        filtro.Lista = situacao;
        filtro.Empresa = empresa;
        filtro.Fornecedor = fornecedor;
        filtro.Inicio = DateTime::fromParts({2026, 12, 1, 0, 0, 0});
        filtro.Fim = DateTime::fromParts({2026, 12, 31, 0, 0, 0});
        PreparaListaAprovacao(q, filtro);
        q.Open();
        QStringList linhas;
        for (; !q.Eof(); q.Next())
            linhas << q.FieldByName(QStringLiteral("TIPO")).AsString() + q.FieldByName(QStringLiteral("CHAVE")).AsString();
        q.Close();
        return linhas.join(QLatin1Char(' '));
    }
    void exec(const char* sql) { database->Execute(QString::fromUtf8(sql)); }
};

// ALICE is ANA's superior: ANA's items come through the subordinates' source,
// ALICE's own title through her own.
TEST_F(ListaAprovacaoTeste, SourcesAndSituations)
{
    struct Caso {
        const char* usuario;
        ListaSituacao situacao;
        double empresa;
        const char* linhas;
    };
    const Caso casos[] = {
        {"ALICE", ListaSituacao::Pendentes, 0, "M30001 I30001 O30001 T30001 T30002 T30003 T30005"},
        {"ALICE", ListaSituacao::Pendentes, 2, "T30005"},
        {"ALICE", ListaSituacao::Vistados, 0, "T30004"},
        {"ALICE", ListaSituacao::Aprovados, 0, ""},
        {"ANA", ListaSituacao::Pendentes, 1, "M30001 I30001 O30001 T30001 T30002"},
        {"VITOR", ListaSituacao::Pendentes, 0, ""},
        {"BETO", ListaSituacao::Pendentes, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + LetraSituacao(c.situacao).toStdString() + " " + std::to_string(c.empresa));
        EXPECT_EQ(lista(c.usuario, c.situacao, c.empresa), QString::fromUtf8(c.linhas));
    }
}

// A redirected item shows once, for its new user; a subordinate's movement,
// instruction or occurrence redirected elsewhere leaves the superior's list, a
// subordinate's title stays in it.
TEST_F(ListaAprovacaoTeste, RedirectedItems)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET USUARIO_REDIRECIONAMENTO = 'VITOR' WHERE SEQUENCIAL_TITULO_PAGAR = 30002");
    exec("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET USUARIO_REDIRECIONAMENTO = 'VITOR'");
    exec("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET USUARIO_REDIRECIONAMENTO = 'ALICE'");
    EXPECT_EQ(lista("VITOR", ListaSituacao::Pendentes), QStringLiteral("M30001 T30002"));
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes), QStringLiteral("I30001 O30001 T30001 T30002 T30003 T30005"));
}

// The supplier keeps only titles and occurrences of that supplier; movements and
// instructions stay whatever the supplier.
TEST_F(ListaAprovacaoTeste, SupplierFilter)
{
    exec("INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (30010, 'Curtume Sul')");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 30010 WHERE SEQUENCIAL_TITULO_PAGAR IN (30001, 30002)");
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes, 0, 30010), QStringLiteral("M30001 I30001 O30001 T30001 T30002"));
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes, 0, 30011), QStringLiteral("M30001 I30001"));
}

TEST_F(ListaAprovacaoTeste, ItemsThatNeverShow)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'P' WHERE SEQUENCIAL_TITULO_PAGAR = 30001");
    exec("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 30003");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = DATE '2026-12-01' WHERE SEQUENCIAL_TITULO_PAGAR = 30005");
    exec("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO) VALUES (30001, 1, 'A')");
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 30001 WHERE SEQUENCIAL_TITULO_PAGAR = 30002");
    exec("UPDATE TORKA_FIN.HISTORICO_BANCARIO SET SOLICITA_APROVACAO = 0");
    exec("UPDATE TORKA_FIN.INSTRUCAO_COBRANCA SET NECESSITA_APROVACAO = 0");
    // The occurrence follows its title's origin and invoice.
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes), QString());
    exec("UPDATE TORKA_MAT.NOTA_ENTRADA SET SITUACAO = 'F'");
    EXPECT_EQ(lista("ALICE", ListaSituacao::Pendentes), QStringLiteral("O30001 T30002"));
}

// An approver of an item that needs more approvals no longer sees it pending or
// visaed, but does among the approved items of the period.
TEST_F(ListaAprovacaoTeste, AnApproverSeesTheItemOnlyAmongTheApproved)
{
    as("VITOR");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30001)")), QString());
    db::oracle::OracleDialect::stateOf(*session)->fixedClock = "2026-12-10 10:00:00";
    as("ALICE");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR(30001, 1)")), QString());
    EXPECT_EQ(lista("ALICE", ListaSituacao::Vistados), QStringLiteral("T30004"));
    EXPECT_EQ(lista("BETO", ListaSituacao::Vistados), QString());
    exec("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO) VALUES (4, 1, 1)");
    EXPECT_EQ(lista("BETO", ListaSituacao::Vistados), QStringLiteral("T30001 T30004"));
    as("BETO");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR(30001, 1)")), QString());
    EXPECT_EQ(lista("ALICE", ListaSituacao::Aprovados), QStringLiteral("T30001"));
}

TEST_F(ListaAprovacaoTeste, ColumnsAroundTheUnion)
{
    as("VITOR");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30001)")), QString());
    as("ALICE");
    db::Query q(QStringLiteral("Data_Base"));
    PreparaListaAprovacao(q, FiltroLista{ListaSituacao::Vistados, 0, 0, {}, {}});
    q.Open();
    ASSERT_FALSE(q.Eof());
    struct Coluna {
        const char* campo;
        const char* valor;
    };
    // T30004 (closed January) comes after T30001 by due date.
    const Coluna t30001[] = {
        {"CHAVE", "30001"}, {"DESCRICAO_TIPO", "TIT"}, {"ESPECIE", "DUP - NF-1"}, {"USUARIO_VISTO", "VITOR"},
        {"CRIACAO", "ANA"}, {"SITUACAO_FECHAMENTO", "N"}, {"TOTAL_DE_ITENS", "2"}, {"VALOR_TOTAL", "1900,5"},
        {"VALOR_ATUALIZADO", "1500,5"}, {"OBSERVACAO", " (Empenho:Matéria-prima) "}, {"TITULO_CONVERTIDO", "0"},
        {"APROVACAO_MODO", "N"},
    };
    for (const Coluna& c : t30001)
        EXPECT_EQ(q.FieldByName(QLatin1String(c.campo)).AsString(), QString::fromUtf8(c.valor)) << c.campo;
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("CHAVE")).AsString(), QStringLiteral("30004"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO_FECHAMENTO")).AsString(), QStringLiteral("S"));
}

} // namespace
} // namespace torka::payables::testing
