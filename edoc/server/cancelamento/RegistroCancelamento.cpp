/*
 * Reads a note's row and registers its cancellation through the database package.
 * RegistraCancelamentoDoServidor ties the steps together: it reads the note, joins or opens a
 * transaction on the main connection, calls the package through ExecutaCancelarNfe and then lets
 * the caller write the new state. Both writes stand or fall together, and a failure is raised
 * again to the caller. ExecutaComReplicacao stands apart and guards blocks that change the
 * replication mode.
 */
#include "edoc/server/cancelamento/RegistroCancelamento.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

// A note without a cancellation date gets the database's SYSDATE, so dataCancelamento is filled
// for each note found.
NotaEmCancelamento LeNotaEmCancelamento(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT chave_acesso, id_nota_fiscal, numero_documento, serie, situacao, justificativa_cancelamento, data_emissao, "
        "NVL(data_cancelamento, SYSDATE) AS data_cancelamento_nfe FROM torka_nfe.nota_fiscal "
        "WHERE id_nota_fiscal = :id_nota_fiscal"));
    q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id);
    q.Open();
    NotaEmCancelamento n;
    if (q.IsEmpty())
        return n;
    n.encontrada = true;
    n.chave = q.FieldByName(QStringLiteral("chave_acesso")).AsString().trimmed();
    n.situacao = q.FieldByName(QStringLiteral("situacao")).AsString();
    n.justificativa = q.FieldByName(QStringLiteral("justificativa_cancelamento")).AsString();
    n.serie = q.FieldByName(QStringLiteral("serie")).AsString();
    n.numero = q.FieldByName(QStringLiteral("numero_documento")).AsFloat();
    n.dataCancelamento = q.FieldByName(QStringLiteral("data_cancelamento_nfe")).AsVariant();
    return n;
}

db::Database& ConexaoCancelamento()
{
    // The function returns a reference, so a missing connection has to raise here.
    db::Database* base = db::Database::Find(QStringLiteral("Data_Base"));
    if (!base)
        throw Exception(QStringLiteral("Conexão Data_Base não encontrada."));
    return *base;
}

void ExecutaComReplicacao(db::Query& bloco)
{
    try {
        bloco.ExecSQL();
    } catch (...) {
        // A failure of the switch-off is swallowed so that the throw below still raises the
        // block's own error. When the block succeeds nothing is switched off here, so the block
        // must end the mode itself.
        db::Query d;
        d.SQL().SetText(QStringLiteral("BEGIN torka.pkg_rpl.disable_replication_mode; END;"));
        try {
            d.ExecSQL();
        } catch (...) {
        }
        throw;
    }
}

void ExecutaCancelarNfe(double id_nota_fiscal, int reimprime, const QString& justificativa, const Variant& data,
                        const QString& motivo, const Variant& recepcao, const Variant& destino)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  torka_nfe.pkg_nota_fiscal.cancelar_nfe(:id_nota_fiscal, :reimprime_nota, :justificativa, :data_cancelamento,\n"
        "    :motivo_cancelamento, :id_recepcao_fisica, :sequencia_pedido_destino);\n"
        "END;"));
    q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id_nota_fiscal);
    q.ParamByName(QStringLiteral("reimprime_nota")).SetAsFloat(reimprime);
    q.ParamByName(QStringLiteral("justificativa")).SetAsString(justificativa);
    q.ParamByName(QStringLiteral("data_cancelamento")).SetValue(data);
    q.ParamByName(QStringLiteral("motivo_cancelamento")).SetAsString(motivo);
    q.ParamByName(QStringLiteral("id_recepcao_fisica")).SetValue(recepcao);
    q.ParamByName(QStringLiteral("sequencia_pedido_destino")).SetValue(destino);
    // Only the message is translated; an error of a type other than Exception passes through
    // unchanged.
    try {
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(TraduzMensagemErro(e.Message()));
    }
}

void RegistraCancelamentoDoServidor(double id_nota_fiscal, const std::function<void()>& gravaSituacao)
{
    const NotaEmCancelamento nota = LeNotaEmCancelamento(id_nota_fiscal);
    db::Database& base = ConexaoCancelamento();
    // With a transaction already open, this function neither commits nor rolls back; the caller
    // must do so.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        // The reason is unknown here: the plain undo of the sale, no reprint.
        ExecutaCancelarNfe(id_nota_fiscal, 0,
                           nota.justificativa.trimmed().isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal")
                                                                  : nota.justificativa,
                           nota.dataCancelamento, QStringLiteral("D"), Variant(), Variant());
        // Runs before the commit, so if the state cannot be written the package's registration is
        // undone too.
        gravaSituacao();
        if (propria)
            base.Commit();
    } catch (...) {
        // The failed step may already have ended the transaction, hence the second check.
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
}

} // namespace torka::edoc
