#include "registry/entities/workers/PkgDireitosFuncionario.h"

#include "registry/entities/workers/DireitosFuncionario.h"

#include "platform/db/packages/PackageSupport.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace torka::registry {

namespace {

using db::oracle::OracleSession;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

constexpr const char* kRotina = "TORKA_RH.PKG_FUNCIONARIO.DIREITOS_PADRAO";
constexpr const char* kRotinaDemitido = "TORKA_RH.PKG_FUNCIONARIO.RETIRA_USUARIO_DEMITIDO";

std::string MinusculasRotina(const char* texto)
{
    std::string s = texto;
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ValorPadrao(const Direito& d)
{
    if (!d.padraoTexto)
        return std::to_string(d.padrao);
    std::string s = "'";
    for (const char* c = d.padraoTexto; *c; ++c)
        s += *c == '\'' ? std::string("''") : std::string(1, *c);
    return s + "'";
}

// One UPDATE of the row: every right its default, the outside worker's exceptions 0, only
// while the row has no user and no right.
const std::string& Comando()
{
    static const std::string texto = [] {
        const auto negados = DireitosNegadosTerceiro();
        std::string atribuicoes, vazios = "username IS NULL";
        for (const Direito& d : Direitos()) {
            const std::string coluna = MinusculasRotina(d.coluna);
            const bool negado = std::any_of(negados.begin(), negados.end(),
                                            [&](const char* n) { return MinusculasRotina(n) == coluna; });
            if (!atribuicoes.empty())
                atribuicoes += ", ";
            atribuicoes += coluna + " = " +
                           (negado ? "CASE WHEN tipo = 'TR' THEN 0 ELSE " + ValorPadrao(d) + " END" : ValorPadrao(d));
            vazios += " AND " + coluna + " IS NULL";
        }
        return "UPDATE torka_rh__funcionario SET " + atribuicoes + " WHERE codigo_funcionario = ?1 AND " + vazios;
    }();
    return texto;
}

SqlValue DireitosPadrao(OracleSession& s, std::vector<SqlValue>& a)
{
    db::oracle::requireArgs(a, 1, "DIREITOS_PADRAO");
    db::oracle::cachedStatement(s, Comando()).bindAll(a[0].number()).run();
    return SqlValue::null();
}

// The login of a dismissed worker goes with the dismissal: the user name of the row emptied only
// while the row is a dismissed worker (not an outside worker), so it takes a right away and
// never gives one.
SqlValue RetiraUsuarioDemitido(OracleSession& s, std::vector<SqlValue>& a)
{
    db::oracle::requireArgs(a, 1, "RETIRA_USUARIO_DEMITIDO");
    db::oracle::cachedStatement(s, "UPDATE torka_rh__funcionario SET username = NULL WHERE codigo_funcionario = ?1 AND "
                                   "situacao = 'D' AND (tipo IS NULL OR tipo <> 'TR') AND username IS NOT NULL")
        .bindAll(a[0].number())
        .run();
    return SqlValue::null();
}

} // namespace

void DefinePkgDireitosFuncionario()
{
    PackageRegistry::instance().define(kRotina, DireitosPadrao,
                                       "gives a new worker row without user and rights the rights' defaults");
    PackageRegistry::instance().define(kRotinaDemitido, RetiraUsuarioDemitido,
                                       "empties the user name of a dismissed worker row");
}

void RemovePkgDireitosFuncionario()
{
    PackageRegistry::instance().undefine(kRotina);
    PackageRegistry::instance().undefine(kRotinaDemitido);
}

} // namespace torka::registry
