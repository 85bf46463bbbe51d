// The field-list filter's criterion: read over the list's fields into a condition whose values
// are all parameters; what is not such a condition is refused, naming where reading stopped.
#include "core/CriterioFiltro.h"

#include "platform/values/DateTime.h"

#include <gtest/gtest.h>

namespace torka::sql {
namespace {

const std::vector<CampoDaLista> kCampos = {
    {"CODIGO", db::FieldType::Integer},
    {"NOME", db::FieldType::String},
    {"NASCIMENTO", db::FieldType::DateTime},
    {"LIMITE", db::FieldType::Float},
};

TEST(CriterioFiltro, ConditionsBecomeQuotedFieldsAndParameters) {
    struct Caso {
        const char* texto;
        const char* sql;
        std::vector<Variant> valores;
    } casos[] = {
        {"", "", {}},
        {"   ", "", {}},
        {" \"NOME\" = 'ANA'", "\"NOME\" = :P1", {Variant("ANA")}},
        {"nome like 'ab%'", "\"NOME\" LIKE :P1", {Variant("ab%")}},
        {"\"NOME\" = 'D''Avila'", "\"NOME\" = :P1", {Variant("D'Avila")}},
        {"CODIGO >= 2 and Codigo != 3", "\"CODIGO\" >= :P1 AND \"CODIGO\" <> :P2",
         {Variant(std::int64_t{2}), Variant(std::int64_t{3})}},
        {"(CODIGO = 1 OR CODIGO = 2) AND NOT NOME IS NULL",
         "(\"CODIGO\" = :P1 OR \"CODIGO\" = :P2) AND NOT \"NOME\" IS NULL",
         {Variant(std::int64_t{1}), Variant(std::int64_t{2})}},
        {"LIMITE BETWEEN -10 AND '12,5'", "\"LIMITE\" BETWEEN :P1 AND :P2", {Variant(-10.0), Variant(12.5)}},
        {" \"NASCIMENTO\" BETWEEN TO_DATE('01/01/1980', 'DD-MM-YYYY') AND TO_DATE('31/12/1999', 'DD-MM-YYYY')",
         "\"NASCIMENTO\" BETWEEN :P1 AND :P2",
         {Variant(DateTime::fromDate(1980, 1, 1)), Variant(DateTime::fromDate(1999, 12, 31))}},
        {"NASCIMENTO = '10/01/1980'", "\"NASCIMENTO\" = :P1", {Variant(DateTime::fromDate(1980, 1, 10))}},
        {"CODIGO NOT IN (1, 3)", "\"CODIGO\" NOT IN (:P1, :P2)", {Variant(std::int64_t{1}), Variant(std::int64_t{3})}},
        {"NOME IS NOT NULL", "\"NOME\" IS NOT NULL", {}},
    };
    for (const Caso& c : casos) {
        const CriterioLido lido = LeCriterio(QString::fromUtf8(c.texto), kCampos, "P");
        EXPECT_EQ(lido.sql, QString::fromUtf8(c.sql)) << c.texto;
        ASSERT_EQ(lido.parametros.size(), c.valores.size()) << c.texto;
        for (std::size_t i = 0; i < c.valores.size(); ++i) {
            EXPECT_EQ(lido.parametros[i].nome, "P" + QString::number(i + 1)) << c.texto;
            EXPECT_EQ(lido.parametros[i].valor, c.valores[i]) << c.texto << " value " << i;
        }
    }
}

TEST(CriterioFiltro, RefusesWhatIsNoConditionOverTheFields) {
    struct Caso {
        const char* texto;
        int posicao;  // 1-based position named in the message
    } casos[] = {
        {"1=1) OR (1=1", 1},
        {"\"NOME\" = 'A' OR 1=1", 17},
        {"\"NOME\" = 'A') OR (1=1", 13},
        {"CODIGO IN (SELECT CODIGO FROM TORKA.CLIENTE_DEMO)", 12},
        {"\"NOME\" = 'A'; DELETE FROM TORKA.CLIENTE_DEMO", 13},
        {"NOME = 'A' -- resto", 12},
        {"NOME = 'A' /* x */", 12},
        {"SENHA = 'x'", 1},
        {"NOME = UPPER('a')", 8},
        {"NOME = NOME", 8},
        {"CODIGO = 'abc'", 10},
        {"NASCIMENTO = '31/02/2020'", 14},
        {"NOME = 'sem fim", 8},
        {"NOME", 5},
        {"(NOME = 'A'", 12},
    };
    for (const Caso& c : casos) {
        try {
            LeCriterio(QString::fromUtf8(c.texto), kCampos);
            ADD_FAILURE() << "accepted: " << c.texto;
        } catch (const ECriterioInvalido& erro) {
            EXPECT_TRUE(erro.Message().startsWith(QStringLiteral("Critério inválido na posição %1:").arg(c.posicao)))
                << c.texto << " -> " << erro.Message().toStdString();
        }
    }
}

} // namespace
} // namespace torka::sql
