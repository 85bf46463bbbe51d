// The payroll side of a worker: the experience contract from the admission, the readmission
// of a dismissed worker as a new employee row, the history of earlier contracts, and the copy
// of another worker's data (asked first; the payroll data through the database's copy, the
// rights only for the administration role).
#include "FuncionarioFixture.h"

#include "registry/entities/workers/FolhaFuncionario.h"

namespace torka::registry::testing {
namespace {

TEST(ContratoExperiencia, PeriodosEProrrogacaoAteNoventaDias)
{
    const QDate admissao(2026, 3, 1);
    const struct {
        int primeiro;
        std::optional<int> prorrogacao;
        QDate final;
        int dias;
        QDate inicioProrrogacao;
        QDate finalProrrogacao;
    } casos[] = {
        // No extension days given: what is left of the 90.
        {30, std::nullopt, QDate(2026, 3, 30), 60, QDate(2026, 3, 31), QDate(2026, 5, 29)},
        // A 90-day first period leaves no extension.
        {90, std::nullopt, QDate(2026, 5, 29), 0, QDate(), QDate()},
        {90, 10, QDate(2026, 5, 29), 0, QDate(), QDate()},
        // Extension days beyond the 90 are cut.
        {45, 70, QDate(2026, 4, 14), 45, QDate(2026, 4, 15), QDate(2026, 5, 29)},
        {45, 30, QDate(2026, 4, 14), 30, QDate(2026, 4, 15), QDate(2026, 5, 14)},
        {60, 0, QDate(2026, 4, 29), 0, QDate(), QDate()},
        {60, -5, QDate(2026, 4, 29), 0, QDate(), QDate()},
    };
    for (const auto& c : casos) {
        const ContratoExperiencia r = CalculaContrato(admissao, c.primeiro, c.prorrogacao);
        const std::string caso = std::to_string(c.primeiro) + "/" + std::to_string(c.prorrogacao.value_or(-99));
        EXPECT_EQ(r.inicio, admissao) << caso;
        EXPECT_EQ(r.final, c.final) << caso;
        EXPECT_EQ(r.diasProrrogacao, c.dias) << caso;
        EXPECT_EQ(r.inicioProrrogacao, c.inicioProrrogacao) << caso;
        EXPECT_EQ(r.finalProrrogacao, c.finalProrrogacao) << caso;
    }
}

TEST_F(FuncionarioTest, OContratoGravadoComOsPadroesDaFolha)
{
    ASSERT_EQ(NovoFuncionario([](CadastroFuncionario& f) {
                  Campo(f, "DATA_ADMISSAO", Variant(DateTime::fromQDate(QDate(2026, 3, 1))));
                  AplicaContrato(f.qryFuncionario);
              }),
              QString());
    EXPECT_EQ(Probe(QStringLiteral("SELECT TO_CHAR(DATA_FINAL_EXPERIENCIA, 'DD/MM') || ' ' || DIAS_PRORROGACAO || ' ' || "
                                   "TO_CHAR(DATA_FINAL_PRORROGACAO, 'DD/MM') || ' ' || TO_CHAR(DATA_ULTIMO_EXAME, 'DD/MM') || ' ' || "
                                   "TIPO_CONTA || PERIODICIDADE_EXAME || RECEBE_HORA_EXTRA || UTILIZA_VALE_TRANSPORTE FROM "
                                   "TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("30/03 60 29/05 01/03 S610"));
}

TEST_F(FuncionarioTest, ReadmitidoGanhaUmaLinhaNovaDeFuncionarioEOHistoricoMostraAAntiga)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_RE_FUNCIONARIO = 'R'"));
    ASSERT_EQ(NovoFuncionario([](CadastroFuncionario& f) {
                  Campo(f, "DATA_ADMISSAO", Variant(DateTime::fromQDate(QDate(2020, 1, 2))));
                  Campo(f, "SEXO", Variant(QStringLiteral("M")));
              }),
              QString());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET DATA_DEMISSAO = DATE '2025-06-30', SITUACAO = 'D' "
                                   "WHERE ID_ENTIDADE = 500"));
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.AbreQuery();
    EXPECT_EQ(f.qryHistorico.RecordCount(), 0) << "the shown row is not its own history";
    ASSERT_TRUE(f.Readmite());
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(CODIGO_FUNCIONARIO) || ' ' || MAX(TIPO) || MAX(SEXO) || ' ' || "
                                   "MAX(CODIGO_RE) FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500 AND DATA_DEMISSAO IS NULL")),
              QStringLiteral("1 1000 PRM 2"));
    // The editor shows the new contract first, and the dismissed one in the history.
    EXPECT_EQ(f.qryFuncionario.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger(), 1000);
    EXPECT_EQ(f.qryFuncionario.RecordCount(), 2);
    ASSERT_EQ(f.qryHistorico.RecordCount(), 1);
    EXPECT_EQ(f.qryHistorico.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsInteger(), 500);
    // A row that is not dismissed is not readmitted.
    EXPECT_FALSE(f.Readmite());
}

TEST_F(FuncionarioTest, CopiarDadosPerguntaAntesELevaDireitosSoParaOAdministrador)
{
    ConectaAdministrador();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, TIPO, SALARIO, LIBERAR_VENDA) "
                                   "VALUES (77, 'MODELO', 'PR', 2500, 1)"));
    ASSERT_EQ(NovoFuncionario(), QString());
    const QString retrato = QStringLiteral("SELECT NVL(TO_CHAR(SALARIO), '-') || ' ' || LIBERAR_VENDA FROM "
                                           "TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500");
    const auto copia = [&](bool aceita) {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroFuncionario f(c);
        QString pergunta;
        f.Confirma = [&](const QString& texto) {
            pergunta = texto;
            return aceita;
        };
        f.AbreQuery();
        EXPECT_EQ(f.CopiaDadosDe(77), QString());
        EXPECT_TRUE(pergunta.contains(QStringLiteral("77 - MODELO"))) << pergunta.toStdString();
        EXPECT_TRUE(c.Confirma());
    };
    Conecta();  // JOAO
    copia(false);
    EXPECT_EQ(Probe(retrato), QStringLiteral("- 0"));
    copia(true);
    EXPECT_EQ(Probe(retrato), QStringLiteral("2500 0"));
    ConectaAdministrador();
    copia(true);
    EXPECT_EQ(Probe(retrato), QStringLiteral("2500 1"));
}

// The database's copy of a worker's payroll data, called as the worker editor calls it: it
// carries the payroll columns and leaves the destination's name, login and rights; a database
// user without the application role, a destination of a company the user may not change and
// an unknown origin are refused and change nothing.
TEST_F(FuncionarioTest, CopiaDaFolhaPeloBancoSoOsDadosDaFolhaEParaQuemPode)
{
    ConectaAdministrador();
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, TIPO, SALARIO, CODIGO_BANCO, LIBERAR_VENDA, USERNAME) "
        "VALUES (77, 'MODELO', 'PR', 2500, 341, 1, 'PEDRO')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, TIPO, CODIGO_EMPRESA) "
                                   "VALUES (78, 'OUTRA EMPRESA', 'PR', 2)"));
    ASSERT_EQ(NovoFuncionario(), QString());
    const int destino = Probe(QStringLiteral("SELECT CODIGO_FUNCIONARIO FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")).toInt();
    ASSERT_GT(destino, 0);
    const QString retrato = QStringLiteral(
        "SELECT NVL(TO_CHAR(SALARIO), '-') || ' ' || NVL(TO_CHAR(CODIGO_BANCO), '-') || ' ' || LIBERAR_VENDA || ' ' || "
        "NVL(USERNAME, '-') || ' ' || NOME FROM TORKA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = %1");
    const QString antes = Probe(retrato.arg(destino));
    const QString antes78 = Probe(retrato.arg(78));
    const struct {
        const char* usuario;
        const char* senha;
        int origem;
        int destino;  // 0: the entity's worker
        const char* recusa;  // empty: copied
    } casos[] = {
        {"VISITA", "Visita5", 77, 0, "ORA-01031"},
        {"JOAO", "Segredo1", 77, 78, "não pode alterar"},
        {"JOAO", "Segredo1", 99, 0, "Funcionário 99 não encontrado"},
        {"JOAO", "Segredo1", 77, 0, ""},
    };
    for (const auto& c : casos) {
        ConectaComo(QLatin1String(c.usuario), QLatin1String(c.senha));
        const int para = c.destino ? c.destino : destino;
        QString erro;
        try {
            db::Query copia(QStringLiteral("Data_Base"));
            copia.SQL().SetText(
                QStringLiteral("BEGIN TORKA_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO(:ORIGEM, :DESTINO); END;"));
            copia.ParamByName(QStringLiteral("ORIGEM")).SetAsInteger(c.origem);
            copia.ParamByName(QStringLiteral("DESTINO")).SetAsInteger(para);
            copia.ExecSQL();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        const std::string caso = std::string(c.usuario) + " " + std::to_string(c.origem) + " -> " + std::to_string(para);
        if (*c.recusa) {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.recusa))) << caso << ": " << erro.toStdString();
            EXPECT_EQ(Probe(retrato.arg(para)), para == 78 ? antes78 : antes) << caso;
        } else {
            EXPECT_EQ(erro, QString()) << caso;
        }
    }
    // The payroll data came; the name, the login and the rights stayed the destination's.
    EXPECT_EQ(Probe(retrato.arg(destino)), QStringLiteral("2500 341 0 - ") + antes.section(u' ', 4)) << antes.toStdString();
}

} // namespace
} // namespace torka::registry::testing
