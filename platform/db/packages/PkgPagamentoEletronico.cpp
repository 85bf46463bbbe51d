// TORKA_FIN.PKG_PAGAMENTO_ELETRONICO: a payment batch marked sent with its file. The
// batch and the account's file counter are written here only (the users' role reads
// them), so that no direct write can give a sent batch back its file or its state.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgPagamentoEletronico(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_PAGAMENTO_ELETRONICO.MARCA_ENVIADO", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 3, "MARCA_ENVIADO");
        const double lote = args[0].number(), conta = args[1].number();
        EngineStatement batch = cachedStatement(s, "SELECT codigo_empresa FROM torka_fin__pagamento_eletronico "
                                                   "WHERE sequencial_pagamento = ?1");
        batch.bind(1, lote);
        if (!batch.step())
            throw OracleError(20001, "Pagamento eletrônico " + numberValue(lote).toText() + " não encontrado.");
        const double company = batch.real(0);
        batch = EngineStatement();
        if (s.checked && !companyRow(s, company, nullptr))
            throw OracleError(20001, "O pagamento eletrônico " + numberValue(lote).toText() + " é da empresa " +
                                         numberValue(company).toText() + ", não liberada para o usuário " + s.user + ".");
        cachedStatement(s, "UPDATE torka_fin__parametro_pagamento_eletronico "
                           "SET sequencial_paga_eletronico = COALESCE(sequencial_paga_eletronico, 0) + 1 "
                           "WHERE sequencial_conta_corrente = ?1")
            .bind(1, conta)
            .run();
        cachedStatement(s, "UPDATE torka_fin__pagamento_eletronico SET nome_arquivo = ?2, situacao = 'E' "
                           "WHERE sequencial_pagamento = ?1")
            .bindAll(lote, args[2].toText())
            .run();
        return SqlValue::null();
    }, "marks a batch (key, paying account, bare file name) sent: the account's file sequence + 1, the file's "
       "name and the state 'E'");
}

} // namespace torka::db::oracle
