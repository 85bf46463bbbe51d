#include "registry/entities/workers/PkgDireitosFuncionario.h"

#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/FolhaFuncionario.h"

#include "platform/db/dialect/OracleSession.h"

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
constexpr const char* kRotinaCopia = "TORKA_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO";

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

// The company of a worker (null for none); raises ORA-20001 when there is no such worker.
SqlValue EmpresaDoFuncionario(OracleSession& s, double codigo)
{
    db::EngineStatement q =
        db::oracle::cachedStatement(s, "SELECT codigo_empresa FROM torka_rh__funcionario WHERE codigo_funcionario = ?1");
    q.bind(1, codigo);
    if (!q.step())
        throw db::oracle::OracleError(20001, "Funcionário " + db::oracle::numberValue(codigo).toText() + " não encontrado.");
    return q.isNull(0) ? SqlValue::null() : SqlValue::of(q.real(0));
}

// One UPDATE of the destination: each payroll column the origin's.
const std::string& ComandoCopia()
{
    static const std::string texto = [] {
        std::string atribuicoes;
        for (const char* c : ColunasFolha()) {
            const std::string coluna = MinusculasRotina(c);
            if (!atribuicoes.empty())
                atribuicoes += ", ";
            atribuicoes += coluna + " = (SELECT o." + coluna + " FROM torka_rh__funcionario o WHERE o.codigo_funcionario = ?1)";
        }
        return "UPDATE torka_rh__funcionario SET " + atribuicoes + " WHERE codigo_funcionario = ?2";
    }();
    return texto;
}

// Runs with the owner's rights: the caller must hold the application role, and the destination's
// company must be one he may change.
SqlValue CopiaDadosFuncionario(OracleSession& s, std::vector<SqlValue>& a)
{
    db::oracle::requireArgs(a, 2, "COPIAR_DADOS_FUNCIONARIO");
    if (a[0].isNull() || a[1].isNull())
        throw db::oracle::OracleError(20001, "Informe o funcionário de origem e o de destino.");
    const double origem = a[0].number();
    const double destino = a[1].number();
    if (s.checked && !s.enabledRoles.count("TORKA_USER"))
        throw db::oracle::OracleError(1031, "insufficient privileges");
    EmpresaDoFuncionario(s, origem);
    const SqlValue empresa = EmpresaDoFuncionario(s, destino);
    if (s.checked && !empresa.isNull()) {
        SqlValue direitos[3];
        if (!db::oracle::companyRow(s, empresa.number(), direitos) || (!direitos[1].isNull() && direitos[1].number() == 1))
            throw db::oracle::OracleError(20001, "O funcionário " + db::oracle::numberValue(destino).toText() +
                                                     " é da empresa " + db::oracle::numberValue(empresa.number()).toText() +
                                                     ", que o usuário " + s.user + " não pode alterar.");
    }
    if (origem != destino)
        db::oracle::cachedStatement(s, ComandoCopia()).bindAll(origem, destino).run();
    return SqlValue::null();
}

} // namespace

void DefinePkgDireitosFuncionario()
{
    PackageRegistry::instance().define(kRotina, DireitosPadrao,
                                       "gives a new worker row without user and rights the rights' defaults");
    PackageRegistry::instance().define(kRotinaDemitido, RetiraUsuarioDemitido,
                                       "empties the user name of a dismissed worker row");
    PackageRegistry::instance().define(kRotinaCopia, CopiaDadosFuncionario,
                                       "one worker's payroll data copied into another's (origin, destination)");
}

void RemovePkgDireitosFuncionario()
{
    PackageRegistry::instance().undefine(kRotina);
    PackageRegistry::instance().undefine(kRotinaDemitido);
    PackageRegistry::instance().undefine(kRotinaCopia);
}

} // namespace torka::registry
