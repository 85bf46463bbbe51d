// TORKA.PKG_ERRO: the user's message for a database error text.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>

namespace torka::db::oracle {

namespace {

// The user's message inside an Oracle error text: the application error's own
// text, or a Portuguese sentence for the constraint errors; "" when there is none.
std::string userMessage(const std::string& message)
{
    std::string text = message;
    // Only the first error of a stack ("ORA-20001: ...\nORA-06512: at ...").
    const size_t stack = text.find("\nORA-");
    if (stack != std::string::npos)
        text.resize(stack);
    const OracleError e = OracleError::fromMessage(text);
    const int code = e.code();
    if (code >= 20000 && code <= 20999)
        return e.text();
    switch (code) {
    case 1:
        return "Registro já cadastrado (chave duplicada).";
    case 1400:
        return "Campo obrigatório não informado.";
    case 2291:
        return "Registro relacionado não encontrado.";
    case 2292:
        return "Registro não pode ser excluído: existem registros dependentes.";
    case 1403:
        return "Registro não encontrado.";
    case 1722:
        return "Número inválido.";
    default:
        return {};
    }
}

} // namespace

void registerPkgErro(PackageRegistry& r)
{
    r.define("TORKA.PKG_ERRO.MENSAGEM_PKG", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "MENSAGEM_PKG");
        return SqlValue::of(userMessage(args[0].toText()));
    }, "the user's message for a database error text; Null when it has none");
    r.define("TORKA.PKG_ERRO.MENSAGEM_ERRO", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "MENSAGEM_ERRO");
        const std::string message = userMessage(args[0].toText());
        return SqlValue::of(message.empty() ? args[0].toText() : message);
    }, "the user's message for an error text; the text itself when it has none");
}

} // namespace torka::db::oracle
