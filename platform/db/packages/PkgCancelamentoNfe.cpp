// TORKA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE: the registration of an NF-e's cancellation by the
// database (justification, reason, reprint, the physical receipt and the destination order
// chosen) and the undoing of its sale: the note's exit invoices cancelled and their orders
// back from invoiced ("F") to approved ("A"). A note already registered is left alone, so a
// run that registers the cancellation again after the authority confirmed it does not undo
// the sale twice. The state letter is not touched: that comes from the server's answer.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgCancelamentoNfe(PackageRegistry& r)
{
    r.define("TORKA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE", [](OracleSession& s, std::vector<SqlValue>& a) {
        requireArgs(a, 7, "CANCELAR_NFE");
        const double nota = a[0].number();
        EngineStatement q = cachedStatement(
            s, "SELECT codigo_empresa, data_registro_cancelamento FROM torka_nfe__nota_fiscal WHERE id_nota_fiscal = ?1");
        q.bind(1, nota);
        if (!q.step())
            throw OracleError(20001, "NF-e " + numberValue(nota).toText() + " não encontrada.");
        const double empresa = q.real(0);
        const bool registrada = !q.isNull(1);
        q = EngineStatement();
        if (s.checked && !companyRow(s, empresa, nullptr))
            throw OracleError(20001, "A NF-e " + numberValue(nota).toText() + " é da empresa " +
                                         numberValue(empresa).toText() + ", não liberada para o usuário " + s.user + ".");
        if (registrada)
            return SqlValue::null();
        auto texto = [](const SqlValue& v) { return v.isNull() ? std::string() : v.toText(); };
        EngineStatement u = cachedStatement(
            s, "UPDATE torka_nfe__nota_fiscal SET reimprime_nota = ?2, justificativa_cancelamento = ?3, "
               "data_cancelamento = COALESCE(?4, datetime('now', 'localtime')), motivo_cancelamento = ?5, "
               "id_recepcao_fisica = ?6, sequencial_pedido_destino = ?7, usuario_cancelamento = ?8, "
               "data_registro_cancelamento = datetime('now', 'localtime') WHERE id_nota_fiscal = ?1");
        u.bind(1, nota).bind(2, a[1].number()).bind(3, texto(a[2]));
        if (a[3].isNull())
            u.bind(4, nullptr);
        else
            u.bind(4, a[3].toText());
        u.bind(5, texto(a[4]));
        for (int i : {5, 6})
            if (a[i].isNull() || a[i].number() < 1)
                u.bind(i + 1, nullptr);
            else
                u.bind(i + 1, a[i].number());
        u.bind(8, s.user);
        u.run();
        u = EngineStatement();
        cachedStatement(s, "UPDATE torka_ven__pedido SET situacao = 'A' WHERE situacao = 'F' AND sequencial_pedido IN "
                           "(SELECT sequencial_pedido FROM torka_mat__nota_saida WHERE id_nota_fiscal = ?1)")
            .bind(1, nota)
            .run();
        cachedStatement(s, "UPDATE torka_mat__nota_saida SET situacao = 'C' WHERE id_nota_fiscal = ?1").bind(1, nota).run();
        return SqlValue::null();
    }, "an NF-e's cancellation registered and its sale undone (note, reprint, justification, date, reason, "
       "physical receipt, destination order); a note already registered is left alone");
}

} // namespace torka::db::oracle
