// The treasury's tables on an in-memory database made from the schema files:
// two companies, a national-currency and a dollar account, the movement kinds
// (cheques clear on reconciliation), the histories and the user's rights.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/db/TestDatabase.h"
#include "platform/ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace torka::treasury::testing {

// The treasury's fixture rows on a database made from the schema files.
inline void SemeiaTesouraria(test::TestDatabase& base)
{
    // The rows hang together by their codes: CONFIG_TORKA names index 1 as the national currency
    // and 2 as the foreign one, which makes account 200, with CODIGO_INDICE 2, the dollar account.
    // COMPENSACAO is 1 only for CHE and CHR, TRANSFERENCIA only for TRD, TRC and history 50. Banks
    // come before their agencies and those before the accounts. No bank movement is inserted, so
    // balances start from nothing and a test adds its own.
    base.exec(QStringLiteral(
        "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Matriz');"
        "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frigorífico Filial');"
        "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Outra Empresa');"
        "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil');"
        "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco');"
        "INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, '1234', 'Centro');"
        "INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (237, '2372', 'Cidade de Deus');"
        "INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, SIGLA) VALUES (1, 'Real', 'R$');"
        "INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, SIGLA) VALUES (2, 'Dólar Comercial', 'US$');"
        "INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, PLANO_CONTAS_UNIFICADO, MOEDA_ESTRANGEIRA1, MOEDA_NACIONAL) VALUES (0, 0, 2, 1);"
        // Accounts: 100 national (company 1), 200 dollar (company 1), 300 national (company 2),
        // 400 national in company 3, which the user may not work in; 500 inactive.
        "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (100, 1, 1, '1234', '1001', 'BB Movimento', 'S', 1);"
        "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (200, 1, 237, '2372', '2002', 'Bradesco Dólar', 'S', 2);"
        "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (300, 2, 1, '1234', '3003', 'BB Filial', 'S', 1);"
        "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (400, 3, 1, '1234', '4004', 'BB Outra', 'S', 1);"
        "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA, CODIGO_INDICE) VALUES (500, 1, 1, '1234', '5005', 'BB Encerrada', 'N', 1);"
        "INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO, TRANSFERENCIA) VALUES ('DEP', 'Depósito', 'C', 0, 0);"
        "INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO, TRANSFERENCIA) VALUES ('DEB', 'Débito em conta', 'D', 0, 0);"
        "INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO, TRANSFERENCIA) VALUES ('CHE', 'Cheque', 'D', 1, 0);"
        "INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO, TRANSFERENCIA) VALUES ('CHR', 'Cheque recebido', 'C', 1, 0);"
        "INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO, TRANSFERENCIA) VALUES ('DEV', 'Demonstrativo', 'D', 0, 0);"
        "INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO, TRANSFERENCIA) VALUES ('TRD', 'Transferência enviada', 'D', 0, 1);"
        "INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO, TRANSFERENCIA) VALUES ('TRC', 'Transferência recebida', 'C', 0, 1);"
        "INSERT INTO TORKA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, TRANSFERENCIA) VALUES (10, 'Depósito em dinheiro', 'DEP', 0);"
        "INSERT INTO TORKA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, TRANSFERENCIA) VALUES (50, 'Transferência entre contas', 'TRD', 1);"
        "INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, FORMA_SALDO_SEM_CHEQUE_PRE) VALUES (1, 'V');"
        "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, ALTERAR_MOVIMENTO_BANCARIO, PERMITE_ALTERAR_CONTA_BANCARIO, ALTERA_COTACAO_TRANSFERENCIA) VALUES ('TORKA', 1, 0, 1);"));
    // The grants are for the same user name as the FUNCIONARIO row. Company 3 is left out on
    // purpose of the account 400 case: granting it here would take away the only account outside
    // the user's companies.
    db::oracle::grantCompany(base.session(), QStringLiteral("TORKA"), 1);
    db::oracle::grantCompany(base.session(), QStringLiteral("TORKA"), 2);
}

// Each test has its own newly seeded database, so movement ids can be reused from one test to the
// next. The helpers are public, so code outside the class that holds a reference to the fixture
// can call them too.
class TreasuryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<test::TestDatabase>();
        // The seeding is a free function that takes any TestDatabase, so a fixture with another
        // base class can have the same rows; a change to them reaches its other callers as well.
        SemeiaTesouraria(*db);
    }
    void TearDown() override
    {
        // Hooks belong to the program-wide registry and not to this database, so dropping the
        // database alone would leave them in force for the next test.
        db::oracle::PackageRegistry::instance().resetTestHooks();
        db.reset();
    }

public:
    // Takes a whole script as well as a single statement, with semicolons between statements as in
    // the seed above.
    void exec(const QString& script) { db->exec(script); }
    Variant value(const QString& sql) { return db->value(sql); }
    // Gives a double, so sums of cents are better compared with a tolerance than for equality.
    double number(const QString& sql) { return value(sql).AsFloat(); }
    // Does not count rows itself: it turns the value of the query into an integer, so the
    // statement has to contain the COUNT.
    int count(const QString& sql) { return value(sql).AsInteger(); }

    // A movement of the account: kind, day (dd/mm/yyyy), value and the rest as
    // extra column list / values.
    void movimento(int id, int conta, const char* especie, const char* dia, double valor,
                   const QString& colunas = {}, const QString& valores = {})
    {
        // ORIGEM 'B' and SITUACAO 'L' are fixed, so neither may be named again in colunas. With
        // "DOCUMENTO" and "'9'" as extras, the lists end in "SITUACAO, DOCUMENTO" and "'L', '9'";
        // the caller writes the quotes, and both extras need the same number of items. The value
        // always gets a decimal point and two places: 1234.5 becomes 1234.50. Placeholders are
        // filled from the lowest number up, so a "%" followed by a digit in colunas would be taken
        // for a later one, while valores goes in last and is left as it is.
        exec(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                            "SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, ORIGEM, SITUACAO%1) "
                            "VALUES (%2, %3, '%4', TO_DATE('%5', 'DD/MM/YYYY'), %6, 'B', 'L'%7)")
                 .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                 .arg(id).arg(conta).arg(QString::fromLatin1(especie), QString::fromLatin1(dia))
                 .arg(valor, 0, 'f', 2)
                 .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }

    // Empty until SetUp has run, so the helpers cannot be used from a derived fixture's
    // constructor.
    std::unique_ptr<test::TestDatabase> db;
};

} // namespace torka::treasury::testing
