// The engine's messages in Oracle's words.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace torka::db::oracle {

// Oracle's text for an engine error message ("no such table: x" is
// "ORA-00942: table or view does not exist"); texts that already carry an ORA-
// number stay as they are.
QString oracleErrorText(const QString& engineMessage, bool deleting = false);

// A database error with Oracle's number and text ("ORA-20001: ...").
class OracleError : public std::runtime_error {
public:
    OracleError(int code, const std::string& text);
    // Splits "ORA-nnnnn: text"; other texts get code 0 (an error without a number).
    static OracleError fromMessage(const std::string& message);
    int code() const { return code_; }  // 1403, 20001... (positive)
    const std::string& text() const { return text_; }

private:
    int code_;
    std::string text_;
};

} // namespace torka::db::oracle
