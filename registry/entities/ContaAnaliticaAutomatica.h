// The automatic analytic account of a role (client, supplier): the accounting parameters of the
// current company's group (TORKA_FIS.PARAMETROS of a company that TORKA_FIS.FILIAL names as head
// of the company) that ask for it, and the check of the synthetic account typed for it.
#pragma once

#include "platform/values/Variant.h"
#include "registry/entities/EntidadeRegras.h"

#include <QStringList>

#include <optional>
#include <variant>

namespace torka::registry {

// The role's switch and account-type columns of TORKA_FIS.PARAMETROS and its word in messages.
struct PapelContaAnalitica {
    const char* colunaCriar;  // CRIAR_CONTA_ANALIT_...
    const char* colunaTipo;   // TIPO_CLASSIFICACAO_...
    const char* papel;        // "Cliente", "Fornecedor"
};
inline constexpr PapelContaAnalitica kContaAnaliticaCliente{"CRIAR_CONTA_ANALIT_CLIENTE", "TIPO_CLASSIFICACAO_CLIENTE",
                                                            "Cliente"};
inline constexpr PapelContaAnalitica kContaAnaliticaFornecedor{"CRIAR_CONTA_ANALIT_FORNECEDOR", "TIPO_CLASSIFICACAO_FORNEC",
                                                               "Fornecedor"};

// The distinct account types of the parameters rows of the company's group with both switches
// at 1, in order; empty when none asks for the automatic account.
QStringList TiposContaAnalitica(const QString& base, const Variant& empresa, const PapelContaAnalitica& papel);
// "Despesas", "Receitas", "Custo", "Ativo", "Passivo" for D, R, C, A, P.
QString DescricaoTipoConta(const QString& tipo);
// None configured, or the first configured type equal to the given one; else the warning.
std::optional<Recusa> ValidaTipoContaSintetica(const QString& base, const QString& tipo, const Variant& empresa,
                                               const PapelContaAnalitica& papel);
// The synthetic account typed (its number read from the text, 0 when none): its description, or
// the warning (not registered, inactive, not synthetic, of another type than the configured one).
std::variant<QString, Recusa> ConfereContaSintetica(const QString& base, const QString& texto, const Variant& empresa,
                                                    const PapelContaAnalitica& papel);
// The search of the synthetic accounts of the configured types: description, number and
// classification, ordered by classification.
QString PesquisaContaSintetica(const Variant& empresa, const PapelContaAnalitica& papel);

} // namespace torka::registry
