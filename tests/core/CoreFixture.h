// A small database for the core's routines: an in-memory engine session with
// the Oracle stand-in, the main connection "Data_Base" attached to it, and the
// few tables the routines read.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"

#include <gtest/gtest.h>

#include <memory>

namespace torka::testing {

inline const char* const kCoreTables[] = {
    "CREATE TABLE TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA NUMBER(1), UTILIZA_ACADEMICO VARCHAR2(1))",
    "CREATE TABLE TORKA.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(200))",
    "CREATE TABLE TORKA.TORKA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(400), N_VALUE NUMBER)",
    "CREATE TABLE TORKA.PARAMETERS (NAME VARCHAR2(60))",
    "CREATE TABLE TORKA.CLIENTE (CODIGO NUMBER(10), NOME VARCHAR2(40), CIDADE VARCHAR2(40), "
    "ATIVO NUMBER(1), LIMITE NUMBER(15,2), CADASTRO DATE)",
    "CREATE SEQUENCE TORKA.SEQ_TESTE START WITH 10 INCREMENT BY 1",
};

// Opens an in-memory database with the core tables; the caller attaches it.
inline std::shared_ptr<db::EngineSession> OpenCoreDatabase(const QString& path = QStringLiteral(":memory:"),
                                                           const QStringList& parameters = {})
{
    auto session = db::EngineSession::open(path, parameters);
    for (const char* ddl : kCoreTables)
        session->execute(QString::fromUtf8(ddl));
    return session;
}

inline db::oracle::OracleSession& OracleState(db::EngineSession& session)
{
    db::oracle::OracleSession* state = db::oracle::OracleDialect::stateOf(session);
    if (!state)
        throw std::runtime_error("the session has no Oracle stand-in");
    return *state;
}

// Runs a statement on the session (parameters by name).
inline void Exec(db::EngineSession& session, const QString& sql, db::ParameterValues params = {})
{
    session.execute(sql, params);
}

// The first column of the first row, Null without a row.
inline Variant Value(const QString& alias, const QString& sql)
{
    db::Query query(alias);
    query.SQL().SetText(sql);
    query.Open();
    return query.IsEmpty() ? Variant() : query.Fields(0).Value();
}

} // namespace torka::testing
