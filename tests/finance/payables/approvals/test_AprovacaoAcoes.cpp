// The worklist's actions on a selection: each row judged by itself, the rows that
// may not be signed skipped and listed while the others go on; the redirection's
// candidates for every selected row; two workstations approving at once; a
// selection is signed whole or not at all, also when its process is killed.
#include "AprovacaoFixture.h"

#include "finance/payables/approvals/AprovacaoAcoes.h"

#include <QProcess>
#include <QThread>
#include <cstdio>
#include <filesystem>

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
        for (const char* user : {"ALICE", "BETO"}) {
            db::oracle::createUser(*session, QString::fromLatin1(user), QStringLiteral("senha-%1").arg(QLatin1String(user)));
            db::oracle::grantRole(*session, QString::fromLatin1(user), QStringLiteral("TORKA_USER"));
            db::oracle::grantCompany(*session, QString::fromLatin1(user), 1);
        }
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

// The worklist's approval in a process of its own, as a workstation runs it: ALICE
// signs the titles from TORKA_APROVACAO_PRIMEIRO on, forty of them, on the database
// file TORKA_APROVACAO_FILHO; with TORKA_APROVACAO_PARA it stops after that many rows,
// inside its transaction, until it is killed. It prints what it did.
TEST(AprovacaoFilho, AprovaSelecao)
{
    const QByteArray arquivo = qgetenv("TORKA_APROVACAO_FILHO");
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho dos testes de aprovação";
    const int primeiro = qEnvironmentVariableIntValue("TORKA_APROVACAO_PRIMEIRO");
    const int para = qEnvironmentVariableIntValue("TORKA_APROVACAO_PARA");
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(db::EngineSession::open(QString::fromUtf8(arquivo),
                                               {QStringLiteral("USER NAME=ALICE"), QStringLiteral("PASSWORD=senha-ALICE")}));
    std::vector<ItemAprovacao> itens;
    for (int i = 0; i < 40; ++i)
        itens.push_back({QStringLiteral("T"), double(primeiro + i), QStringLiteral("ANA"), QStringLiteral("VITOR")});
    int passados = 0;
    const ResultadoAprovacao r = ExecutaAprovacao(database, AcaoAprovacao::Aprovar, itens, QStringLiteral("ALICE"), [&](const ItemAprovacao&) {
        if (++passados != para)
            return;
        std::fprintf(stderr, "APROVACAO PARADA\n");
        std::fflush(stderr);
        for (;;)
            QThread::msleep(50);
    });
    std::printf("RESULTADO feitos=%d ignorados=%d\n", r.Feitos, int(r.Ignorados.size()));
}

class AprovacaoEmProcessos : public AprovacaoConcorrente {
protected:
    std::unique_ptr<QProcess> filho(int primeiro, int para = 0)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TORKA_APROVACAO_FILHO"), path);
        env.insert(QStringLiteral("TORKA_APROVACAO_PRIMEIRO"), QString::number(primeiro));
        env.insert(QStringLiteral("TORKA_APROVACAO_PARA"), QString::number(para));
        env.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("AprovacaoFilho.*"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        p->setProcessEnvironment(env);
        p->start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
        return p;
    }
    // The child's line of what it did ("feitos=N ignorados=M"), among gtest's own.
    static QByteArray resultado(QProcess& p)
    {
        for (const QByteArray& linha : p.readAllStandardOutput().split('\n'))
            if (linha.startsWith("RESULTADO "))
                return linha.mid(10).trimmed();
        return "<sem resultado> " + p.readAllStandardError();
    }
    // What another connection to the file finds: ALICE's approval records of the
    // forty titles from `primeiro`, and how many of them are still only visaed.
    QString retrato(int primeiro)
    {
        auto outra = db::EngineSession::open(path, {});
        const std::string faixa = "BETWEEN " + std::to_string(primeiro) + " AND " + std::to_string(primeiro + 39);
        db::EngineStatement registros(outra->handle(), "SELECT COUNT(1) FROM torka_fin__titulo_pagar_aprovacao WHERE tipo = 'A' "
                                                       "AND usuario = 'ALICE' AND sequencial_titulo_pagar " + faixa);
        db::EngineStatement vistados(outra->handle(), "SELECT COUNT(1) FROM torka_fin__titulo_pagar WHERE situacao_aprovacao = 'V' "
                                                      "AND sequencial_titulo_pagar " + faixa);
        if (!registros.step() || !vistados.step())
            return QStringLiteral("<sem resposta>");
        return QStringLiteral("%1 %2").arg(registros.integer(0)).arg(vistados.integer(0));
    }
};

// Killed after twenty of its forty rows, inside its transaction: another connection
// finds none of them signed; the selection approved again is signed whole.
TEST_F(AprovacaoEmProcessos, AnApprovalKilledHalfWaySignsNoneOfTheSelection)
{
    ASSERT_EQ(retrato(30100), QStringLiteral("0 40"));
    auto p = filho(30100, 20);
    p->setReadChannel(QProcess::StandardError);
    QByteArray saida;
    while (!saida.contains("APROVACAO PARADA")) {
        if (!p->waitForReadyRead(60000)) {
            p->kill();
            p->waitForFinished();
            FAIL() << "o filho não parou na aprovação:\n" << (saida + p->readAllStandardError() + p->readAllStandardOutput()).toStdString();
        }
        saida += p->readAllStandardError();
    }
    EXPECT_EQ(retrato(30100), QStringLiteral("0 40")) << "nothing is seen before the commit";
    p->kill();  // SIGKILL: neither committed nor rolled back by the child
    p->waitForFinished();
    EXPECT_EQ(retrato(30100), QStringLiteral("0 40"));

    auto again = filho(30100);
    ASSERT_TRUE(again->waitForFinished(120000));
    EXPECT_EQ(resultado(*again), QByteArray("feitos=40 ignorados=0"));
    // Company 1 asks for two approvals: each title has ALICE's and is still visaed.
    EXPECT_EQ(retrato(30100), QStringLiteral("40 40"));
}

// Two workstations of ALICE approve the same selection at once: the second run waits
// for the first's commit and then finds every title signed by her, so each title
// has one approval of hers and one run did all forty.
TEST_F(AprovacaoEmProcessos, TwoRunsOfOneSelectionSignEachRowOnce)
{
    auto a = filho(30140);
    auto b = filho(30140);
    QList<QByteArray> saidas;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        saidas << resultado(*p);
    }
    std::sort(saidas.begin(), saidas.end());
    EXPECT_EQ(saidas, (QList<QByteArray>{"feitos=0 ignorados=40", "feitos=40 ignorados=0"}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM (SELECT SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.TITULO_PAGAR_APROVACAO "
                                   "WHERE TIPO = 'A' AND USUARIO = 'ALICE' AND SEQUENCIAL_TITULO_PAGAR BETWEEN 30140 AND 30179 "
                                   "GROUP BY SEQUENCIAL_TITULO_PAGAR HAVING COUNT(1) = 1)")),
              QStringLiteral("40"));
}

// Inside a transaction the caller holds open, the run's rows are the caller's to
// commit or undo; a row refused in the middle is undone alone.
TEST_F(AcoesAprovacao, InTheCallersTransactionTheCallerCommits)
{
    as("VITOR");
    const std::vector<ItemAprovacao> itens = {
        {QStringLiteral("T"), 30001, QStringLiteral("ANA"), {}},
        {QStringLiteral("T"), 30004, QStringLiteral("ANA"), {}},
        {QStringLiteral("T"), 30002, QStringLiteral("ANA"), {}},
    };
    database->StartTransaction();
    const ResultadoAprovacao r = ExecutaAprovacao(*database, AcaoAprovacao::Vistar, itens, QStringLiteral("VITOR"));
    EXPECT_EQ(r.Feitos, 2);
    ASSERT_TRUE(database->InTransaction());
    EXPECT_EQ(tituloSituacao(30002), QStringLiteral("V"));
    database->Rollback();
    EXPECT_EQ(tituloSituacao(30001), QStringLiteral("N"));
    EXPECT_EQ(tituloSituacao(30002), QStringLiteral("N"));
    EXPECT_EQ(records("SEQUENCIAL_TITULO_PAGAR", 30001), QString());
    // On its own, the run commits the rows it did and leaves no transaction open.
    const ResultadoAprovacao s = ExecutaAprovacao(*database, AcaoAprovacao::Vistar, itens, QStringLiteral("VITOR"));
    EXPECT_EQ(s.Feitos, 2);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(records("SEQUENCIAL_TITULO_PAGAR", 30002), QStringLiteral("V:VITOR"));
    EXPECT_EQ(records("SEQUENCIAL_TITULO_PAGAR", 30004), QString());
}

} // namespace
} // namespace torka::payables::testing
