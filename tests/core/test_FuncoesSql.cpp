// The core's formatting functions called from SQL, as the reports call them: the same masks as
// FormataCnpj and FormataCpf (the alphanumeric CNPJ too), numbers keeping their leading zeros,
// Null for Null; and the amount in words of the platform beside them.
#include "core/FuncoesSql.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace torka;

namespace {

class FuncoesSqlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistraFuncoesSql();
        database.SetHandle(db::EngineSession::open(QStringLiteral(":memory:")));
    }
    void TearDown() override { RemoveFuncoesSql(); }

    Variant Valor(const QString& sql)
    {
        db::Query query(QStringLiteral("Funcoes"));
        query.SQL().SetText(sql);
        query.Open();
        return query.Fields(0).Value();
    }

    db::Database database{QStringLiteral("Funcoes")};
};

TEST_F(FuncoesSqlTest, FormataCnpjECpfNoSql)
{
    const struct {
        const char* sql;
        const char* texto;
    } casos[] = {
        {"SELECT TORKA.FORMATA_CNPJ('11222333000181') FROM DUAL", "11.222.333/0001-81"},
        {"SELECT TORKA.FORMATA_CNPJ('12abc34501de35') FROM DUAL", "12.ABC.345/01DE-35"},
        {"SELECT FORMATA_CNPJ(1222333000181) FROM DUAL", "01.222.333/0001-81"},
        {"SELECT TORKA.FORMATA_CNPJ('123') FROM DUAL", "123"},
        {"SELECT TORKA.FORMATA_CPF('12345678909') FROM DUAL", "123.456.789-09"},
        {"SELECT TORKA.FORMATA_CPF(2345678909) FROM DUAL", "023.456.789-09"},
        {"SELECT TORKA_MAT.CNPJ('11.222.333/0001-81') VALIDO FROM DUAL", "S"},
        {"SELECT TORKA_MAT.CNPJ('12.ABC.345/01DE-35') FROM DUAL", "S"},
        {"SELECT TORKA_MAT.CNPJ('11.222.333/0001-82') FROM DUAL", "N"},
        {"SELECT TORKA_MAT.CNPJ('11111111111111') FROM DUAL", "N"},
        {"SELECT TORKA_MAT.CNPJ(NULL) FROM DUAL", "N"},
        {"SELECT TORKA.EXTENSO(1250.75) FROM DUAL", "mil duzentos e cinquenta reais e setenta e cinco centavos"},
        {"SELECT TORKA.EXTENSO(1000000) FROM DUAL", "um milhão de reais"},
        {"SELECT '**' || TORKA.EXTENSO('101,00') || '**' FROM DUAL", "**cento e um reais**"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).AsString(), QString::fromUtf8(c.texto)) << c.sql;
    EXPECT_TRUE(Valor(QStringLiteral("SELECT TORKA.FORMATA_CPF(NULL) FROM DUAL")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("SELECT TORKA.EXTENSO(NULL) FROM DUAL")).isNull());
    EXPECT_THROW(Valor(QStringLiteral("SELECT TORKA.EXTENSO('muito') FROM DUAL")), db::DatabaseError);
}

TEST_F(FuncoesSqlTest, SemOModuloAsFuncoesNaoExistem)
{
    RemoveFuncoesSql();
    EXPECT_THROW(Valor(QStringLiteral("SELECT TORKA.FORMATA_CNPJ('11222333000181') FROM DUAL")), db::DatabaseError);
    RegistraFuncoesSql();
}

} // namespace
