// What the SQLite text writer (SqliteWriter.h) asks of the session that uses it: the
// physical names and column types of tables, the package functions and the PL/SQL
// variables in scope.
#pragma once

#include "platform/db/dialect/OracleSql.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace torka::db::oracle {

struct WriterHooks {
    // Physical table or view for a name as written ([schema.]object); raises
    // SqlError("ORA-00942: ...") when it does not exist.
    std::function<std::string(const Name&)> tableName;
    // Declared types of a physical table's columns (upper-case name -> "DATE", "NUMBER(15,2)"),
    // in column order; empty when unknown. The list stays valid while the statement is written.
    std::function<const std::vector<std::pair<std::string, std::string>>&(const std::string& physical)> columns;
    // The canonical name of a package function or procedure ("TORKA.PKG_TORKA.GET_EMPRESA"),
    // empty when the name is not one.
    std::function<std::string(const Name&)> packageFunction;
    // The physical name of an object as written ([schema.]name, the user's schema by
    // default) without checking that it exists: sequences, and the targets of DDL.
    std::function<std::string(const Name&)> objectName;
    // PL/SQL variables in scope (upper case); they are written as ":__v_name" parameters.
    const std::set<std::string>* variables = nullptr;
};

} // namespace torka::db::oracle
