// The payroll side of a worker: the experience contract from the admission, the readmission
// of a dismissed worker as a new employee row, the history of earlier contracts, and the copy
// of another worker's data (asked first; the rights only for the administration role).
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

} // namespace
} // namespace torka::registry::testing
