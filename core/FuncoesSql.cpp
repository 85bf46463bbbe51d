#include "core/FuncoesSql.h"

#include "core/U_Rotinas.h"
#include "platform/db/dialect/Packages.h"

#include <QString>
#include <cstdio>

namespace torka {

namespace {

using db::oracle::OracleError;
using db::oracle::OracleSession;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

// The document's text: a number written with its digits, zero-filled to the width.
QString TextoDoDocumento(const SqlValue& valor, int largura)
{
    if (valor.type == SqlValue::Integer)
        return QStringLiteral("%1").arg(valor.integer, largura, 10, QLatin1Char('0'));
    if (valor.type == SqlValue::Real) {
        char digitos[64];
        std::snprintf(digitos, sizeof digitos, "%.0f", valor.real);
        return QString::fromLatin1(digitos).rightJustified(largura, u'0');
    }
    return QString::fromStdString(valor.text);
}

db::oracle::PackageRoutine Formatacao(QString (*formata)(const QString&), int largura, const char* nome)
{
    return [formata, largura, nome](OracleSession&, std::vector<SqlValue>& args) {
        if (args.size() != 1)
            throw OracleError(6550, std::string("PLS-00306: wrong number or types of arguments in call to '") + nome + "'");
        if (args[0].isNull())
            return SqlValue::null();
        return SqlValue::of(formata(TextoDoDocumento(args[0], largura)).toStdString());
    };
}

// "S" for a valid CNPJ (numeric or alphanumeric, mask allowed), "N" otherwise; Null gives "N".
SqlValue CnpjValido(OracleSession&, std::vector<SqlValue>& args)
{
    if (args.size() != 1)
        throw OracleError(6550, "PLS-00306: wrong number or types of arguments in call to 'CNPJ'");
    const bool valido = !args[0].isNull() && ValidaCnpj(TextoDoDocumento(args[0], 14));
    return SqlValue::of(std::string(valido ? "S" : "N"));
}

const char* const kCnpj = "TORKA.FORMATA_CNPJ";
const char* const kCnpjValido = "TORKA_MAT.CNPJ";
const char* const kCpf = "TORKA.FORMATA_CPF";

} // namespace

void RegistraFuncoesSql()
{
    PackageRegistry& registro = PackageRegistry::instance();
    registro.define(kCnpj, Formatacao(FormataCnpj, 14, "FORMATA_CNPJ"),
                    "the CNPJ under its mask 99.999.999/9999-99 (letters kept in the alphanumeric CNPJ)");
    registro.define(kCpf, Formatacao(FormataCpf, 11, "FORMATA_CPF"), "the CPF under its mask 999.999.999-99");
    registro.define(kCnpjValido, CnpjValido, "S for a valid CNPJ (the alphanumeric form included), N otherwise");
}

void RemoveFuncoesSql()
{
    PackageRegistry& registro = PackageRegistry::instance();
    registro.undefine(kCnpj);
    registro.undefine(kCpf);
    registro.undefine(kCnpjValido);
}

} // namespace torka
