// The supplier's automatic analytic account (page "Contabilidade"): whether the company's group
// asks for it, whether the supplier already has an account, and its creation under a synthetic
// account by TORKA_FIS.PKG_PARAMETRO_FORNECEDOR, inside the entity editor's transaction.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

namespace torka::registry {

class CadastroEntidade;
class CadastroFornecedor;

class ContaAnaliticaFornecedor {
public:
    ContaAnaliticaFornecedor(CadastroEntidade& entidade, CadastroFornecedor& fornecedor);

    // Some accounting parameters of the company's group ask for it (both switches at 1).
    bool UsaContaAnaliticaAutomatica(const Variant& empresa) const;
    // The package's answers ("S" is yes): an account of the supplier in the company; any
    // account linked to the supplier row.
    bool ExisteContaContabilFornecedor(const Variant& empresa, const Variant& fornecedor) const;
    bool ExisteContaVinculada(const Variant& empresa, const Variant& fornecedor) const;
    // Creates and links the account (one savepoint of the entity's transaction); a failure is
    // raised again as "Ocorreu erro ao incluir Conta Contábil Automaticamente " and its message.
    void InsereContaAnalitica(const QString& contaSintetica, const Variant& empresa, const Variant& fornecedor);
    // The supplier row takes the account the package linked (number and description), so that
    // its next save keeps it; false when the supplier has none.
    bool RecarregaContaFornecedor(const Variant& fornecedor);

private:
    bool pergunta(const char* funcao, const Variant& empresa, const Variant& fornecedor) const;

    CadastroEntidade& entidade_;
    CadastroFornecedor& fornecedor_;
};

} // namespace torka::registry
