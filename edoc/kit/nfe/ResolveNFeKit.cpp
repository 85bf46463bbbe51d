// Resolve of the NF-e left in processing: the whole batch by its receipt when the user agrees,
// otherwise each note by its key; then the steps after invoicing.
#include "edoc/kit/nfe/EnvioNFeKit.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

const QColor kCorLinha(Qt::black), kCorErro(Qt::red);

// What Resolve reads of a selected note, from the note itself (the selection does not carry
// the receipt and the XML).
struct NotaResolve {
    // The defaults also stand for a note that was not found: no receipt, no situation, no XML.
    QString recibo, situacao, chave;
    bool temXml = false;
};

NotaResolve LeNota(double id)
{
    db::Query q;
    // The CASE brings back just 1 or 0, so the stored XML is not fetched merely to learn whether
    // it is there. The columns are read by position below; keep their order.
    q.SQL().SetText(QStringLiteral("SELECT NUMERO_RECIBO, SITUACAO, CHAVE_ACESSO, "
                                   "CASE WHEN ARQUIVO_NFE IS NULL THEN 0 ELSE 1 END FROM TORKA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL = :id_nota"));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(id);
    q.Open();
    if (q.Eof())
        return {};
    return {q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
            q.Fields(3).AsInteger() == 1};
}

} // namespace

// Tries the receipt of the first selected note, then, if the batch was not taken, each selected
// note by its key. Both roads end in resolverRetornoNFe and in the steps after invoicing.
void EnvioNFeKit::resolverNFeFacade(db::Dataset& Q_Notas)
{
    if (limparLog)
        limparLog();
    reenviadas_.clear();
    // Modes 1 and 3 pass; with another the user is warned before a note is read or changed.
    if (modo.codigo != 1 && modo.codigo != 3) {
        aviso_(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    // Checks the note again at the time of the call, because the state change just made may have
    // stored the XML; one already there is kept.
    const auto guardaXml = [this](qint64 id, const QString& chave) {
        if (!LeNota(static_cast<double>(id)).temXml)
            gravarXmlNFe(id, xmlDestinatario(chave));
    };

    // The batch attempt: never reports an error; a failing batch falls through to the notes.
    bool resolvidoPorLote = false;
    try {
        Q_Notas.First();
        const NotaResolve atual =
            Q_Notas.Eof() ? NotaResolve{} : LeNota(Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
        // Only the first selected note decides whether the batch is tried: it needs a receipt and
        // must still be in "P".
        if (!atual.recibo.isEmpty() && atual.situacao == u"P") {
            db::Query lote;
            // The count is repeated on each row: three notes with the same receipt give three
            // rows, each with QTDE_NFE 3, so the first row is enough to know the total. The query
            // takes the receipt's notes even when the user did not select them.
            lote.SQL().SetText(QStringLiteral(
                "SELECT COUNT(1) OVER () QTDE_NFE, NUMERO_RECIBO, CHAVE_ACESSO, ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO "
                "FROM TORKA_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO"));
            lote.ParamByName(QStringLiteral("P_RECIBO")).SetAsString(atual.recibo);
            lote.Open();
            const int quantidade = lote.Eof() ? 0 : lote.FieldByName(QStringLiteral("QTDE_NFE")).AsInteger();
            // A receipt with a single note gains nothing from the batch and is settled by key
            // below.
            if (quantidade > 1) {
                edoc_kit::TRetornoRecibo resultado;
                edoc_kit::LeRetornoEnvioNFe(nfe_.ConsultarRecibo(lote.FieldByName(QStringLiteral("NUMERO_RECIBO")).AsString()),
                                            quantidade, resultado);
                // The question is asked only once the authority reports the batch processed;
                // without the hook the answer counts as yes. A no leads to the selected notes
                // alone.
                if (resultado.cStat == u"104" &&
                    (!confirmar ||
                     confirmar(QStringLiteral("Deseja resolver todos os documentos em \"Processamento\" deste mesmo "
                                              "Lote/Recibo?")))) {
                    resolvidoPorLote = true;
                    for (const RetornoKit& entrada : resultado.protNFe) {
                        const QString chave = entrada.chaveAcesso.trimmed();
                        if (chave.isEmpty())
                            continue;
                        bool achou = false;
                        // The break leaves the query on the matching row, and the situation and id
                        // below are read from it.
                        for (lote.First(); !lote.Eof(); lote.Next())
                            if (lote.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed() == chave) {
                                achou = true;
                                break;
                            }
                        // A note of the batch that had already left "P" when the query was opened
                        // is not written again.
                        if (!achou || lote.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != u"P")
                            continue;
                        const auto id = static_cast<qint64>(lote.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
                        resolverRetornoNFe(id, chave, interpretarRetornoNFe(id, entrada, modo.descricao));
                        guardaXml(id, chave);
                    }
                }
            }
        }
    } catch (const Exception&) {
        // The note-by-note road below settles what the batch could not.
    }

    if (!resolvidoPorLote) {
        try {
            // A refused selection leaves the whole method, so the steps after invoicing do not run
            // either.
            if (verificaSelecaoEnvio && !verificaSelecaoEnvio(QStringLiteral("R")))
                return;
            for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
                const auto id = static_cast<qint64>(Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat());
                const QString chave = Q_Notas.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed();
                // Without a key the authority cannot be asked about the note, so it simply goes
                // back to typing.
                if (!chave.isEmpty()) {
                    log_(QStringLiteral("Consultando NFe ..."), kCorLinha);
                    resolverRetornoNFe(id, chave, consultarNFeChave(chave, id));
                    guardaXml(id, chave);
                } else {
                    log_(QStringLiteral("Resolvendo NFe..."), kCorLinha);
                    setarNFeDigitacao(static_cast<double>(id));
                    log_(QStringLiteral("NFe Resolvida!!"), kCorLinha);
                }
                log_(QString(), kCorLinha);
            }
        } catch (const Exception& e) {
            if (reselecionarNotas)
                reselecionarNotas(Q_Notas);
            log_(e.Message(), kCorErro);
        }
    }

    // Runs after either road, with its own handler so that a failing payment step becomes a red
    // line and does not undo what was resolved. The lists are read again first, so the payment
    // steps get a refreshed selection.
    try {
        if (reselecionarNotas)
            reselecionarNotas(Q_Notas);
        if (pagamentos) {
            pagamentos->depoisDoEnvio(Q_Notas);
            pagamentos->boletosAposFaturamento(Q_Notas);
            pagamentos->cancelamentoSupplierPay(Q_Notas);
        } else {
            naoConectado(QStringLiteral("Supplier Pay, boletos e vendas em cartão"));
        }
    } catch (const Exception& e) {
        log_(e.Message(), kCorErro);
    }
}

} // namespace torka::edoc
