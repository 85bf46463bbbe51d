// The approval package's procedures: who may sign what, the records they write
// and the situations they move, for every item kind.
#include "AprovacaoFixture.h"

namespace torka::payables::testing {
namespace {

class PkgAprovacao : public AprovacaoFixture {};

// The tests append sufixo to a procedure name and use tabela and colunaChave to read back what the
// procedure changed.
struct Especie {
    const char* sufixo;
    // Kept as a double, so each use formats it with 'f' and zero decimals: 30001 enters the SQL
    // text as "30001", with no fraction or exponent.
    double chave;
    const char* tabela;
    const char* colunaChave;
    bool aprovaSemVisto;
};
// All four kinds use the key 30001 in different tables, so a key alone does not identify an item:
// the key column must go with it, as in the records() call.
const Especie kEspecies[] = {
    {"", 30001, "TORKA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", false},
    {"_MOVIMENTO", 30001, "TORKA_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO", false},
    {"_INSTRUCAO", 30001, "TORKA_FIN.INSTRUCAO_TITULO", "SEQUENCIAL_INSTRUCAO_RECEBER", true},
    {"_OCORRENCIA", 30001, "TORKA_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA", false},
};

// Builds the call text. For example, APROVAR with the movement kind and comUm gives
// "TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR_MOVIMENTO(30001, 1)". Pass comUm for APROVAR only,
// since VISTAR and NAO_APROVAR are called with the key alone.
QString proc(const char* verbo, const Especie& e, bool comUm = false)
{
    return QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.%1%2(%3%4)")
        .arg(QLatin1String(verbo), QLatin1String(e.sufixo), QString::number(e.chave, 'f', 0),
             comUm ? QStringLiteral(", 1") : QString());
}

// Visa by VITOR, approvals by ALICE and BETO (company 1 needs two), refusal by
// BETO, a new round approved by ALICE and BETO again.
TEST_F(PkgAprovacao, ApprovalRoundOfEveryKind)
{
    for (const Especie& e : kEspecies) {
        SCOPED_TRACE(e.tabela);
        // Only the query text is fixed here; each value(situacao) runs it again, so it shows the
        // situation left by the latest call.
        const QString situacao = QStringLiteral("SELECT SITUACAO_APROVACAO FROM %1 WHERE %2 = %3")
                                     .arg(QLatin1String(e.tabela), QLatin1String(e.colunaChave), QString::number(e.chave, 'f', 0));
        as("VITOR");
        // call() gives back the error text, and an empty string when the procedure succeeded.
        // Every expectation on it in these tests relies on that.
        EXPECT_EQ(call(proc("VISTAR", e)), QString());
        EXPECT_EQ(value(situacao), QStringLiteral("V"));
        EXPECT_NE(call(proc("VISTAR", e)), QString()) << "a second visa";
        as("ALICE");
        EXPECT_EQ(call(proc("APROVAR", e, true)), QString());
        EXPECT_EQ(value(situacao), QStringLiteral("V")) << "one of two approvals";
        // A repeat by the same user is an error and does not count towards the two approvals, so
        // one signer cannot complete the round alone.
        EXPECT_TRUE(call(proc("APROVAR", e, true)).contains(QStringLiteral("já foi aprovado por ALICE")));
        as("BETO");
        EXPECT_EQ(call(proc("APROVAR", e, true)), QString());
        EXPECT_EQ(value(situacao), QStringLiteral("A"));
        // An approved item can still be refused, here by one of its own approvers, and moves from
        // A to R.
        EXPECT_EQ(call(proc("NAO_APROVAR", e)), QString());
        EXPECT_EQ(value(situacao), QStringLiteral("R"));
        as("ALICE");
        // No new visa is needed after a refusal. ALICE's approval from the first round neither
        // blocks this one nor counts towards it: the item goes from R back to V, with one of two
        // approvals.
        EXPECT_EQ(call(proc("APROVAR", e, true)), QString()) << "a refused item starts a new round";
        EXPECT_EQ(value(situacao), QStringLiteral("V"));
        as("BETO");
        EXPECT_EQ(call(proc("APROVAR", e, true)), QString());
        EXPECT_EQ(value(situacao), QStringLiteral("A"));
        // Six successful calls leave six records in signing order. The first round's records
        // survive the refusal, and the rejected second visa and repeated approval leave none.
        EXPECT_EQ(records(e.colunaChave, e.chave), QStringLiteral("V:VITOR,A:ALICE,A:BETO,R:BETO,A:ALICE,A:BETO"));
    }
}

TEST_F(PkgAprovacao, RefusesWhatTheUserMayNotSign)
{
    // Puts 30002 in situation V first, so the refusals expected for it below concern the user's
    // permission or the arguments, not a missing visa. It is also the one successful write of this
    // test.
    as("VITOR");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30002)")), QString());
    struct Caso {
        const char* usuario;
        const char* bloco;
        // A fragment looked for inside the error text, so the rest of the message may change
        // freely.
        const char* motivo;
    };
    // The cases share one database and run in order, each expected to fail without changing
    // anything. If one succeeded, it could alter the outcome of later cases as well as the totals
    // checked after the loop.
    const Caso casos[] = {
        {"ANA", "VISTAR(30001)", "sem permissão para vistar"},
        {"CAIO", "APROVAR(30002, 1)", "sem permissão para aprovar"},
        {"VITOR", "APROVAR(30002, 1)", "sem permissão para aprovar"},
        {"ALICE", "VISTAR(30003)", "criado por ele"},
        {"ALICE", "APROVAR(30001, 1)", "não está vistado"},
        {"ALICE", "APROVAR(30004, 1)", "período contábil fechado"},
        {"ALICE", "NAO_APROVAR(30004)", "período contábil fechado"},
        {"ALICE", "NAO_APROVAR(30005)", "não permite não aprovar"},
        {"VITOR", "NAO_APROVAR(30002)", "sem permissão para não aprovar"},
        {"ALICE", "VISTAR(39999)", "não encontrado"},
        {"ALICE", "APROVAR(30002)", "wrong number"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.bloco);
        as(c.usuario);
        const QString erro = call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.") + QLatin1String(c.bloco));
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    }
    // After eleven refused calls the table holds just VITOR's visa, and 30002 is still in V: a
    // refused call writes no record and moves no situation.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO_APROVACAO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 30002")),
              QStringLiteral("V"));
}

// The visa giver never approves the item, even in another mode later.
TEST_F(PkgAprovacao, TheVisaGiverDoesNotApprove)
{
    // ALICE may give a visa as well as approve. Having signed the visa, she is refused for that
    // reason and not because the item lacks one.
    as("ALICE");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30001)")), QString());
    EXPECT_TRUE(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR(30001, 1)")).contains(QStringLiteral("vistado por ele")));
}

// Company 2 needs one approval (a null parameter counts as one); the worklist's
// instructions are approved without a visa.
TEST_F(PkgAprovacao, OneApprovalWhenTheCompanyAsksNone)
{
    as("VITOR");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30005)")), QString());
    as("ALICE");
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR(30005, 1)")), QString());
    // A single approval takes 30005 from V to A, where the first approval of 30001 in the round
    // test leaves it in V.
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO_APROVACAO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 30005")),
              QStringLiteral("A"));
}

// The signer is the session's user: the record carries it and the clock's date.
TEST_F(PkgAprovacao, TheRecordCarriesTheSessionUserAndDate)
{
    as("VITOR");
    // Must be set before VISTAR runs, because the record takes its date from this clock.
    db::oracle::OracleDialect::stateOf(*session)->fixedClock = "2026-12-16 09:30:00";
    ASSERT_EQ(call(QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR(30001)")), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT USUARIO || ' ' || TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM TORKA_FIN.TITULO_PAGAR_APROVACAO")),
              QStringLiteral("VITOR 16/12/2026 09:30"));
}

TEST_F(PkgAprovacao, ClosingAnswersByCompanyAndDate)
{
    struct Caso {
        const char* empresa;
        const char* data;
        const char* resposta;
    };
    // The last closed day is included: for company 1, 31 January answers S and 1 February N.
    // Company 2 answers N for 15 January, a day closed for company 1, so closings are kept by
    // company.
    for (const Caso& c : {Caso{"1", "2026-01-15", "S"}, Caso{"1", "2026-01-31", "S"}, Caso{"1", "2026-02-01", "N"},
                          Caso{"2", "2026-01-15", "N"}}) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.data);
        EXPECT_EQ(value(QStringLiteral("SELECT TORKA_FIS.PKG_FECHAMENTO.CONSULTA_FECHAMENTO(%1, DATE '%2', 'TITULO_PAGAR', 1, 'F') FROM DUAL")
                            .arg(QLatin1String(c.empresa), QLatin1String(c.data))),
                  QLatin1String(c.resposta));
    }
}

// The accounts beside a title's observation: none, one, several in code order, each once,
// the code when the account has no description.
TEST_F(PkgAprovacao, AccountNamesOfATitle)
{
    exec(QStringLiteral("INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES ('3050', NULL)"));
    // Clears the fixture's cost rows of these three titles so that the rows inserted below are
    // their only ones. 30001 keeps its own and serves as the case with one account.
    exec(QStringLiteral("DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (30002, 30003, 30004)"));
    // 30003 gets 3205, 3101 and 3205 again, out of order and with a repeat, to prove both the
    // sorting and the removal of duplicates. 30002 gets no row at all.
    const char* linhas[][2] = {{"30003", "3205"}, {"30003", "3101"}, {"30003", "3205"}, {"30004", "3050"}};
    int id = 90000;
    // The chained arg() calls fill the lowest markers left: the id, 90001 to 90004, takes %1, then
    // the title and the account take %2 and %3.
    for (const auto& l : linhas)
        exec(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                            "CODIGO_EMPENHO, VALOR) VALUES (%1, %2, '%3', 1)")
                 .arg(++id)
                 .arg(QLatin1String(l[0]), QLatin1String(l[1])));
    const char* casos[][2] = {{"30001", "Matéria-prima"}, {"30002", ""},
                              {"30003", "Matéria-prima, Tarifas bancárias"}, {"30004", "3050"}};
    for (const auto& c : casos)
        EXPECT_EQ(value(QStringLiteral("SELECT NVL(TORKA_FIN.PKG_TITULO_PAGAR.NOME_EMPENHO(%1), '') FROM DUAL").arg(QLatin1String(c[0]))),
                  QString::fromUtf8(c[1]))
            << c[0];
}

} // namespace
} // namespace torka::payables::testing
