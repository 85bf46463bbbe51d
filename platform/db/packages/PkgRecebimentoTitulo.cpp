// TORKA_FIN.PKG_RECEBIMENTO_TITULO: what the database's receipt triggers do to a
// receivable title when a receipt row of it is written or removed. ATUALIZA_BAIXA
// derives the title's settlement from the receipts it has now, so a receipt and its
// cancellation leave the title exactly as it was before.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace torka::db::oracle {

namespace {

long long cents(double v) { return std::llround(v * 100.0); }

// The receipts of a title, of every kind: single-title and conversion receipts,
// bank receipts and cheque receipts.
const char* const kReceipts =
    "SELECT valor_bruto, valor_liquido, data, codigo_tipo_baixa, COALESCE(desconto1, 0) + COALESCE(desconto2, 0) "
    "FROM torka_fin__recebimento_fatura WHERE sequencial_titulo_receber = ?1 "
    "UNION ALL SELECT valor_bruto, valor_liquido, data, codigo_tipo_baixa, COALESCE(desconto1, 0) + COALESCE(desconto2, 0) "
    "FROM torka_fin__recebimento_titulo WHERE sequencial_titulo_receber = ?1 "
    "UNION ALL SELECT valor_bruto, valor_liquido, data, codigo_tipo_baixa, COALESCE(desconto1, 0) + COALESCE(desconto2, 0) "
    "FROM torka_fin__recebimento_titulo_cheque "
    "WHERE sequencial_titulo_receber = ?1 "
    "ORDER BY 3";

// Re-reads the title's receipts: VALOR_PAGO the gross and VALOR_RECEBIDO the net
// received; once the gross with the rebate not yet granted covers the value (or a
// cancellation-kind receipt was written) the title is settled on the latest receipt's day, type and user. Without
// receipts every settlement column is empty again.
void atualizaBaixa(OracleSession& s, const SqlValue& titulo)
{
    EngineStatement t(s.db, "SELECT valor, COALESCE(abatimento, 0) FROM torka_fin__titulo_receber "
                            "WHERE sequencial_titulo_receber = ?1");
    t.bind(1, titulo.number());
    if (!t.step())
        throw OracleError(20001, "ORA-20001: Título a receber " + titulo.toText() + " não encontrado.");
    const long long valor = cents(t.real(0));
    const long long abatimento = cents(t.real(1));

    EngineStatement r(s.db, kReceipts);
    r.bind(1, titulo.number());
    long long bruto = 0, liquido = 0, descontos = 0;
    int quantidade = 0;
    bool cancelamento = false;
    std::string ultimaData;
    long long ultimoTipo = 0;
    while (r.step()) {
        ++quantidade;
        bruto += cents(r.real(0));
        liquido += cents(r.real(1));
        descontos += cents(r.real(4));
        ultimaData = r.text(2);
        ultimoTipo = r.integer(3);
        EngineStatement k(s.db, "SELECT tipo FROM torka_fin__tipo_baixa WHERE codigo_tipo_baixa = ?1");
        k.bind(1, ultimoTipo);
        if (k.step() && k.text(0) == "N")
            cancelamento = true;
    }
    if (quantidade == 0) {
        EngineStatement(s.db, "UPDATE torka_fin__titulo_receber SET valor_pago = NULL, valor_recebido = NULL, "
                              "data_baixa = NULL, codigo_tipo_baixa = NULL, usuario_baixa = NULL "
                              "WHERE sequencial_titulo_receber = ?1")
            .bindAll(titulo.number()).run();
        return;
    }
    // The rebate is the customer's whatever slot it went through: what the discounts did
    // not grant of it is owed no more, so a title received to its value less the rebate
    // is settled.
    const long long abatimentoRestante = std::max(0LL, abatimento - descontos);
    const bool liquidado = cancelamento || bruto + abatimentoRestante >= valor;
    EngineStatement u(s.db, "UPDATE torka_fin__titulo_receber SET valor_pago = ?1, valor_recebido = ?2, "
                            "data_baixa = ?3, codigo_tipo_baixa = ?4, usuario_baixa = ?5 "
                            "WHERE sequencial_titulo_receber = ?6");
    u.bind(1, static_cast<double>(bruto) / 100.0).bind(2, static_cast<double>(liquido) / 100.0);
    if (liquidado)
        u.bind(3, ultimaData.substr(0, 10) + " 00:00:00").bind(4, ultimoTipo).bind(5, s.user);
    else
        u.bind(3, nullptr).bind(4, nullptr).bind(5, nullptr);
    u.bind(6, titulo.number());
    u.run();
}

} // namespace

void registerPkgRecebimentoTitulo(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_RECEBIMENTO_TITULO.ATUALIZA_BAIXA",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "ATUALIZA_BAIXA");
                 atualizaBaixa(s, args[0]);
                 return SqlValue::null();
             },
             "settles or reopens a receivable title from the receipts it has (the receipt triggers)");
}

} // namespace torka::db::oracle
