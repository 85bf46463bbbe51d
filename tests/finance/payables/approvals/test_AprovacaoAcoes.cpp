// The worklist's actions on a selection: each row judged by itself, the rows that
// may not be signed skipped and listed while the others go on; the redirection's
// candidates for every selected row; two workstations approving at once.
#include "AprovacaoFixture.h"

#include "finance/payables/approvals/AprovacaoAcoes.h"

#include <QProcess>

namespace torka::payables::testing {
namespace {

class AcoesAprovacao : public AprovacaoFixture {
protected:
    QString situacao(const char* tabela, const char* coluna, double chave)
    {
        return value(QStringLiteral("SELECT SITUACAO_APROVACAO FROM %1 WHERE %2 = %3")
                         .arg(QLatin1String(tabela), QLatin1String(coluna), QString::number(chave, 'f', 0)));
    }
    QString tituloSituacao(double chave) { return situacao("TORKA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", chave); }
    static QStringList motivos(const ResultadoAprovacao& r)
    {
        QStringList m;
        for (const ItemIgnorado& i : r.Ignorados)
            m << QStringLiteral("%1 %2: %3").arg(i.Item.Tipo, QString::number(i.Item.Chave, 'f', 0), i.Motivo);
        return m;
    }
};

TEST_F(AcoesAprovacao, ProceduresByKindAndAct)
{
    EXPECT_EQ(ProcedimentoAprovacao(QStringLiteral("T"), AcaoAprovacao::Vistar), QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR"));
    EXPECT_EQ(ProcedimentoAprovacao(QStringLiteral("M"), AcaoAprovacao::Aprovar),
              QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR_MOVIMENTO"));
    EXPECT_EQ(ProcedimentoAprovacao(QStringLiteral("I "), AcaoAprovacao::NaoAprovar),
              QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.NAO_APROVAR_INSTRUCAO"));
    EXPECT_EQ(ProcedimentoAprovacao(QStringLiteral("O"), AcaoAprovacao::Vistar),
              QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.VISTAR_OCORRENCIA"));
    EXPECT_EQ(ProcedimentoAprovacao(QStringLiteral("X"), AcaoAprovacao::Vistar), QString());
}

// VITOR visas a selection of every kind, with one of his own rows and a row of a
// closed period among them; ALICE then approves a selection mixing rows she may
// and may not approve.
TEST_F(AcoesAprovacao, MixedSelectionSkipsAndListsTheRowsThatFail)
{
    database->Execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'VITOR' WHERE SEQUENCIAL_TITULO_PAGAR = 30002"));
    as("VITOR");
    const std::vector<ItemAprovacao> vistos = {
        {QStringLiteral("T"), 30001, QStringLiteral("ANA"), {}},
        {QStringLiteral("T"), 30002, QStringLiteral("VITOR "), {}},
        {QStringLiteral("M"), 30001, QStringLiteral("ANA"), {}},
        {QStringLiteral("O"), 30001, QStringLiteral("ANA"), {}},
        {QStringLiteral("T"), 30004, QStringLiteral("ANA"), {}},
    };
    ResultadoAprovacao r = ExecutaAprovacao(*database, AcaoAprovacao::Vistar, vistos, QStringLiteral("VITOR"));
    EXPECT_EQ(r.Feitos, 3);
    EXPECT_EQ(motivos(r), (QStringList{QStringLiteral("T 30002: item criado pelo próprio usuário."),
                                       QStringLiteral("T 30004: Título 30004: período contábil fechado.")}));
    EXPECT_EQ(tituloSituacao(30001), QStringLiteral("V"));
    EXPECT_EQ(tituloSituacao(30002), QStringLiteral("N"));
    EXPECT_EQ(situacao("TORKA_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO", 30001), QStringLiteral("V"));
    EXPECT_EQ(situacao("TORKA_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA", 30001), QStringLiteral("V"));

    as("ALICE");
    const std::vector<ItemAprovacao> aprovados = {
        {QStringLiteral("T"), 30001, QStringLiteral("ANA"), QStringLiteral("VITOR")},
        {QStringLiteral("T"), 30003, QStringLiteral("ALICE"), {}},
        {QStringLiteral("T"), 30005, QStringLiteral("ANA"), {}},
        {QStringLiteral("I"), 30001, QStringLiteral("ANA"), {}},
        {QStringLiteral("M"), 30001, QStringLiteral("ANA"), QStringLiteral("VITOR")},
        {QStringLiteral("T"), 30004, QStringLiteral("ANA"), {}},
    };
    r = ExecutaAprovacao(*database, AcaoAprovacao::Aprovar, aprovados, QStringLiteral("ALICE"));
    EXPECT_EQ(r.Feitos, 3);
    EXPECT_EQ(motivos(r), (QStringList{QStringLiteral("T 30003: item criado pelo próprio usuário."),
                                       QStringLiteral("T 30005: Título 30005 não está vistado."),
                                       QStringLiteral("T 30004: Título 30004: período contábil fechado.")}));
    EXPECT_EQ(records("SEQUENCIAL_TITULO_PAGAR", 30001), QStringLiteral("V:VITOR,A:ALICE"));
    EXPECT_EQ(records("SEQUENCIAL_INSTRUCAO_RECEBER", 30001), QStringLiteral("A:ALICE"));
    EXPECT_EQ(records("SEQUENCIAL_MOVIMENTO_BANCARIO", 30001), QStringLiteral("V:VITOR,A:ALICE"));
    EXPECT_TRUE(r.Resumo().startsWith(QStringLiteral("Itens não processados:\r\nTítulo 30003: ")));
}

// A refusal processes the user's own rows too; a company that offers no refusal
// keeps its rows.
TEST_F(AcoesAprovacao, RefusalTakesOwnRowsAndFollowsTheCompany)
{
    as("ALICE");
    const ResultadoAprovacao r = ExecutaAprovacao(
        *database, AcaoAprovacao::NaoAprovar,
        {{QStringLiteral("T"), 30003, QStringLiteral("ALICE"), {}}, {QStringLiteral("T"), 30005, QStringLiteral("ANA"), {}}},
        QStringLiteral("ALICE"));
    EXPECT_EQ(r.Feitos, 1);
    EXPECT_EQ(tituloSituacao(30003), QStringLiteral("R"));
    EXPECT_EQ(motivos(r), QStringList{QStringLiteral("T 30005: A empresa 2 não permite não aprovar.")});
}

TEST_F(AcoesAprovacao, RedirectionCandidatesByModeAndSituation)
{
    struct Caso {
        const char* modo;
        const char* situacao;
        QStringList modos;
    };
    const Caso casos[] = {
        {"N", "N", {QStringLiteral("V"), QStringLiteral("A")}}, {"V", "N", {QStringLiteral("V"), QStringLiteral("A")}},
        {"V", "V", {QStringLiteral("A")}},                      {"A", "N", {QStringLiteral("V"), QStringLiteral("A")}},
        {"A", "V", {QStringLiteral("A")}},                      {"N", "V", {}},
        {"A", "A", {}},                                         {"A", "R", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ModosCandidatosRedirecionamento(QLatin1String(c.modo), QLatin1String(c.situacao)), c.modos)
            << c.modo << " " << c.situacao;
}

// The candidates hold for every selected row (read again from the database), not
// only the focused one; the update reaches each row of its own kind.
TEST_F(AcoesAprovacao, RedirectionJudgesEverySelectedRow)
{
    database->Execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 30003"));
    as("VITOR");
    const std::vector<ItemAprovacao> itens = {
        {QStringLiteral("T"), 30001, {}, {}},  // N
        {QStringLiteral("T"), 30004, {}, {}},  // V: only approvers may take it
        {QStringLiteral("T"), 30003, {}, {}},  // A: not redirected
        {QStringLiteral("I"), 30001, {}, {}},
    };
    const CandidatosRedirecionamento c = CandidatosParaRedirecionar(*database, QStringLiteral("V"), itens);
    EXPECT_EQ(c.Modos, QStringList{QStringLiteral("A")});
    ASSERT_EQ(c.Itens.size(), 3u);
    ASSERT_EQ(c.Ignorados.size(), 1u);
    EXPECT_EQ(c.Ignorados[0].Item.Chave, 30003);

    db::Query candidatos(QStringLiteral("Data_Base"));
    candidatos.SQL().SetText(c.Sql());
    candidatos.Open();
    QStringList nomes;
    for (; !candidatos.Eof(); candidatos.Next())
        nomes << candidatos.FieldByName(QStringLiteral("USERNAME")).AsString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ALICE"), QStringLiteral("BETO")}));

    EXPECT_EQ(Redireciona(*database, c.Itens, QStringLiteral("VITOR"), c.Modos).Feitos, 0) << "never the user himself";
    EXPECT_EQ(Redireciona(*database, c.Itens, QStringLiteral("CAIO"), c.Modos).Feitos, 0) << "no right to approve";
    const ResultadoAprovacao r = Redireciona(*database, c.Itens, QStringLiteral("BETO"), c.Modos);
    EXPECT_EQ(r.Feitos, 3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.TITULO_PAGAR WHERE USUARIO_REDIRECIONAMENTO = 'BETO' "
                                   "AND DATA_REDIRECIONAMENTO IS NOT NULL")),
              QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT USUARIO_REDIRECIONAMENTO FROM TORKA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 30001")),
              QStringLiteral("BETO"));
}

// Two workstations approve the same forty visaed titles at once, each through
// its own process and connection: ALICE and BETO each sign every title once and
// every title ends approved; two ALICE sessions never sign one title twice.
class AprovacaoConcorrente : public AprovacaoFixture {
protected:
    void SetUp() override
    {
        AprovacaoFixture::SetUp();
        for (const char* user : {"ALICE", "BETO"})
            db::oracle::createUser(*session, QString::fromLatin1(user), QStringLiteral("senha-%1").arg(QLatin1String(user)));
        session->startTransaction();
        for (int i = 0; i < kTitulos * 2; ++i) {
            const int chave = 30100 + i;
            session->execute(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, DATA_EMISSAO, "
                                            "VALOR, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO) "
                                            "VALUES (%1, 1, DATE '2026-11-20', 10, 'D', 'ANA', 'V')")
                                 .arg(chave));
            session->execute(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
                                            "SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (%1, %1, 'V', 'VITOR', SYSDATE)")
                                 .arg(chave));
        }
        session->commit();
    }
    // One block approving the titles from `first`, each in its own nested block with
    // its own commit; a refused title is rolled back and the next one goes on.
    static QString block(int first)
    {
        QString text = QStringLiteral("BEGIN\n");
        for (int i = 0; i < kTitulos; ++i)
            text += QStringLiteral("  BEGIN TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.APROVAR(%1, 1); COMMIT; "
                                   "EXCEPTION WHEN OTHERS THEN ROLLBACK; END;\n")
                        .arg(first + i);
        return text + QStringLiteral("END;");
    }
    std::unique_ptr<QProcess> start(const char* user, int first)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TORKA_SQL_PASSWORD"), QStringLiteral("senha-%1").arg(QLatin1String(user)));
        p->setProcessEnvironment(env);
        p->start(QString::fromUtf8(TORKA_SQL_PATH), {QStringLiteral("--user"), QLatin1String(user), path, block(first)});
        return p;
    }
    static void finish(QProcess& p)
    {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    static constexpr int kTitulos = 40;
};

TEST_F(AprovacaoConcorrente, TwoApproversAtOnceEachSignOnce)
{
    auto alice = start("ALICE", 30100);
    auto beto = start("BETO", 30100);
    finish(*alice);
    finish(*beto);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 30100 AND 30139 "
                                   "AND SITUACAO_APROVACAO = 'A'")),
              QStringLiteral("40"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM (SELECT SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.TITULO_PAGAR_APROVACAO "
                                   "WHERE TIPO = 'A' GROUP BY SEQUENCIAL_TITULO_PAGAR, USUARIO HAVING COUNT(1) = 1)")),
              QStringLiteral("80"));
}

TEST_F(AprovacaoConcorrente, OneApproverInTwoSessionsSignsOnce)
{
    auto first = start("ALICE", 30140);
    auto second = start("ALICE", 30140);
    finish(*first);
    finish(*second);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO WHERE TIPO = 'A' AND USUARIO = 'ALICE'")),
              QStringLiteral("40"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 30140 AND 30179 "
                                   "AND SITUACAO_APROVACAO = 'V'")),
              QStringLiteral("40"));
}

} // namespace
} // namespace torka::payables::testing
