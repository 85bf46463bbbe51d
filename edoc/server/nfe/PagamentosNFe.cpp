/*
 * Runs the payment work around an NF-e send: checks before the batch, money steps after it, and
 * the Supplier Pay cancellation. The checks may be repeated freely, while each money step first
 * takes a row for its note and step name, then makes the call, then marks the row done or gives it
 * back. passoPorNota applies that sequence to all the rows of a query, and
 * cancelarFaturamentoSupplier applies it to one note with a transaction around the call. The row
 * in the database, not anything in memory, is what keeps two workstations or two runs from
 * charging twice.
 */
#include "edoc/server/nfe/PagamentosNFe.h"

#include "core/U_TORKA.h"
#include "edoc/server/nfe/ConsultasPagamentoNFe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <utility>

namespace torka::edoc {

namespace cp = consultas_pagamento;

namespace {

const QColor kCorOk(Qt::darkGreen), kCorErro(Qt::red), kCorTexto(Qt::black);

QString TextoDe(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }
double NumeroDe(db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsFloat(); }

// A statement on a note's step row; the rows it changed.
long long ExecutaPasso(const QString& sql, double nota, const char* passo)
{
    db::Query q;
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.ParamByName(QStringLiteral("passo")).SetAsString(QString::fromLatin1(passo));
    q.ExecSQL();
    // ReservaPasso relies on this count: exactly 1 means that this call took the step.
    return q.RowsAffected();
}

QString Traduzida(const Exception& e) { return TraduzMensagemErro(e.Message()); }

// Only Tomada lets the call go ahead. Feita is passed over silently; EmCurso and Recusada are
// logged and the note is left alone.
enum class Reserva { Tomada, Feita, EmCurso, Recusada };

// The step's row of the note: taken by this call, done before, taken by a call whose answer is
// not known (another workstation now, or a run that was cut off), or not written at all (the
// database refused the row, another writer holding it): then the step is left for a later run
// and the second value is the refusal's message.
std::pair<Reserva, QString> ReservaPasso(double nota, const char* passo)
{
    QString recusa;
    try {
        // Writing first and reading afterwards is deliberate: a read before the write would let
        // two workstations both find the step free. Any outcome other than one changed row goes on
        // to the read below.
        if (ExecutaPasso(cp::ReservaPasso(), nota, passo) == 1)
            return {Reserva::Tomada, QString()};
    } catch (const Exception& e) {
        // Another workstation's row came first (the key refused this one), or the database
        // could not take the row now.
        recusa = Traduzida(e);
    }
    // Reached when the row was not taken; what is stored now tells a finished step from one under
    // way.
    db::Query q;
    q.SQL().SetText(cp::SituacaoPasso());
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.ParamByName(QStringLiteral("passo")).SetAsString(QString::fromLatin1(passo));
    q.Open();
    // No row exists, so nobody holds the step and a later run can try again. The message ends with
    // the database's refusal, or with nothing if the statement changed no row without raising.
    if (q.Eof())
        return {Reserva::Recusada, QStringLiteral("Não foi possível registrar a etapa ") + QString::fromLatin1(passo) +
                                       QStringLiteral(" da nota; fica para a próxima execução. ") + recusa};
    // Only "O" counts as done; any other state is treated as under way, the cautious reading when
    // money is involved. The second value is then the user shown in the log.
    return {q.Fields(0).AsString() == QLatin1String("O") ? Reserva::Feita : Reserva::EmCurso, q.Fields(1).AsString()};
}


} // namespace

PagamentosNFe::PagamentosNFe(EnvioNFe::Log log, ServicosPagamentoNFe servicos)
    : log_(std::move(log)), servicos_(std::move(servicos))
{
}

// The argument is unused, as both steps open their own queries. A failed revalidation raises and
// the card check does not run; card failures are handled note by note inside the check.
void PagamentosNFe::antesDoEnvio(db::Dataset&)
{
    revalidarPreAutorizacoesSupplier();
    consultarPagamentosCartao();
}

// Invoicing comes before the boleto request. A refused call is caught inside passoPorNota, so it
// does not stop the steps that follow.
void PagamentosNFe::depoisDoEnvio(db::Dataset&)
{
    enviarFaturamentoSupplier();
    solicitarBoletosSupplier();
    capturarVendasCartao();
}

void PagamentosNFe::boletosAposFaturamento(db::Dataset& selecao)
{
    gerarBoletosAposEnvio(selecao);
}

// Acts on the selection's current row only, so the caller must have placed it on the note.
void PagamentosNFe::cancelamentoSupplierPay(db::Dataset& selecao)
{
    cancelarFaturamentoSupplier(NumeroDe(selecao, "ID_NOTA_FISCAL"));
}

void PagamentosNFe::revalidarPreAutorizacoesSupplier()
{
    db::Query q;
    q.SQL().SetText(cp::SupplierPayClientes());
    // 0 here and 1 in the steps after the send: the same query serves the notes still being sent
    // and then the authorised ones.
    q.ParamByName(QStringLiteral("filtrarAutorizada")).SetAsInteger(0);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        log_(QStringLiteral("Supplier Pay - Validando Pré-Autorizações...") + TextoDe(q, "DOCUMENTO"), kCorTexto);
        try {
            db::Query chamada;
            chamada.SQL().SetText(cp::ChamadaSupplierPay("revalidarpreautorizacao"));
            chamada.ParamByName(QStringLiteral("p_id_nota_fiscal")).SetAsFloat(NumeroDe(q, "ID_NOTA_FISCAL"));
            chamada.ExecSQL();
        } catch (const Exception& e) {
            // Raising ends the loop, so one refused revalidation leaves the remaining notes
            // unvisited and passes the translated message to the caller. No step row is taken
            // here, so the next run revalidates from the start.
            throw Exception(Traduzida(e));
        }
        log_(QString(), kCorOk);
        log_(QStringLiteral("Supplier Pay - Pré-Autorizações - Ok"), kCorOk);
    }
}

// The check covers the notes being sent (typed now, authorised once the batch is back), not
// only notes already authorised: a card whose pre-authorisation expired or falls short keeps
// its note out of the batch (in "P" it is not claimed for it).
void PagamentosNFe::consultarPagamentosCartao()
{
    db::Query q;
    q.SQL().SetText(cp::VendasCartao());
    q.ParamByName(QStringLiteral("todas")).SetAsInteger(1);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const double nota = NumeroDe(q, "ID_NOTA_FISCAL");
        // Format 'f' with 0 decimals keeps the order number whole. The default format would turn
        // 1234567 into "1.23457e+06", which is no order number.
        const QString pedido = QString::number(NumeroDe(q, "SEQUENCIAL_PEDIDO"), 'f', 0);
        try {
            log_(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...") + TextoDe(q, "DOCUMENTO"), kCorTexto);
            // A service that was not supplied yields a text other than "OK", so the note is held
            // back instead of passing unchecked.
            const QString r = servicos_.consultarPagamentoCartao ? servicos_.consultarPagamentoCartao(pedido)
                                                                 : QStringLiteral("Consulta de cartão indisponível.");
            if (r != QLatin1String("OK"))
                throw Exception(r);
            db::Query h;
            h.SQL().SetText(cp::HistoricoTransacaoCartao());
            h.ParamByName(QStringLiteral("pedido")).SetAsString(pedido);
            h.Open();
            // Without a history row the validity stays null and the status 0, so the note fails
            // the status test below with an empty description.
            const Variant vigencia = h.Eof() ? Variant() : h.FieldByName(QStringLiteral("VIGENCIA_AUTORIZACAO")).Value();
            const int status = h.Eof() ? 0 : h.FieldByName(QStringLiteral("STATUS")).AsInteger();
            const double autorizado = h.Eof() ? 0 : NumeroDe(h, "VALOR");
            const double total = NumeroDe(q, "VALOR_TOTAL");
            QString erro;
            // The tests run from expiry to status to amount, and only the first failure is
            // reported. A null validity does not count as expired. An invoice of 1,050.00 against
            // 1,000.00 authorised is refused, while an equal amount passes.
            if (!vigencia.isNull() && vigencia.AsDateTime() < DataServidor())
                erro = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido + QStringLiteral(" expirou!");
            else if (status != 2 && status != 7)
                erro = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido +
                       QStringLiteral(" está com status (") + (h.Eof() ? QString() : TextoDe(h, "DESCRICAO_STATUS")) +
                       QStringLiteral(")");
            else if (total > autorizado)
                erro = QStringLiteral("O Valor da Nota Fiscal (") + FormatFloat(QStringLiteral("#,##0.00"), total) +
                       QStringLiteral(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (") +
                       FormatFloat(QStringLiteral("#,##0.00"), autorizado) + QStringLiteral(")");
            if (!erro.isEmpty()) {
                setarNFeProcessamento(nota);
                log_(erro, kCorErro);
            }
        } catch (const Exception& e) {
            // A refused consultation or a database error on this note puts it in processing like a
            // failed check, and the loop goes on to the next one.
            setarNFeProcessamento(nota);
            log_(Traduzida(e), kCorErro);
        }
    }
}

// Walks the query from its current row to the end, so the caller hands it over freshly opened.
// Each note is settled separately: reserve, call, then conclude or release. A refusal is logged
// and does not stop the rest.
void PagamentosNFe::passoPorNota(db::Dataset& notas, const char* passo, const QString& inicio,
                                 const std::function<void(db::Dataset&)>& chamada, const QString& sucesso,
                                 bool processamentoNaFalha)
{
    for (; !notas.Eof(); notas.Next()) {
        const double nota = NumeroDe(notas, "ID_NOTA_FISCAL");
        const QString documento = TextoDe(notas, "DOCUMENTO");
        const auto [reserva, usuario] = ReservaPasso(nota, passo);
        // Tested before the start line is logged, so a repeated run stays quiet about notes
        // already done.
        if (reserva == Reserva::Feita)
            continue;
        log_(inicio + documento, kCorTexto);
        // In this case usuario holds the refusal message, not a user; in the next one it is the
        // user who took the step.
        if (reserva == Reserva::Recusada) {
            log_(documento + QStringLiteral(": ") + usuario, kCorErro);
            continue;
        }
        // The earlier call may have moved money without its answer being recorded, so the row is
        // neither released nor the call repeated; someone has to check first.
        if (reserva == Reserva::EmCurso) {
            log_(documento + QStringLiteral(": etapa iniciada por ") + usuario +
                     QStringLiteral(" sem retorno registrado (em andamento ou interrompida). Verifique antes de repetir."),
                 kCorErro);
            continue;
        }
        if (pontoDeTeste)
            pontoDeTeste("passo-reservado");
        // Only the outside call is inside the try, because the handler takes an exception to mean
        // that nothing was done.
        try {
            chamada(notas);
        } catch (const Exception& e) {
            // The call answered with a refusal: nothing was done, the step may run again.
            ExecutaPasso(cp::LiberaPasso(), nota, passo);
            // Comes after the release, so that when the note is resolved the step is free to be
            // taken again.
            if (processamentoNaFalha)
                setarNFeProcessamento(nota);
            log_(Traduzida(e), kCorErro);
            continue;
        }
        // Kept outside the try: were this statement to fail inside it, the handler would release
        // the row of a call that succeeded, and the next run would repeat it.
        ExecutaPasso(cp::ConcluiPasso(), nota, passo);
        log_(sucesso, kCorOk);
    }
}

namespace {

// Builds the call for one routine, reading the note from the row it is given. The lambda keeps the
// pointer and not a copy of the text, so rotina must outlive it, as the literals passed here do.
std::function<void(db::Dataset&)> ChamadaSupplier(const char* rotina)
{
    return [rotina](db::Dataset& notas) {
        db::Query chamada;
        chamada.SQL().SetText(cp::ChamadaSupplierPay(rotina));
        chamada.ParamByName(QStringLiteral("p_id_nota_fiscal")).SetAsFloat(NumeroDe(notas, "ID_NOTA_FISCAL"));
        chamada.ExecSQL();
    };
}

} // namespace

void PagamentosNFe::enviarFaturamentoSupplier()
{
    db::Query q;
    q.SQL().SetText(cp::SupplierPayClientes());
    q.ParamByName(QStringLiteral("filtrarAutorizada")).SetAsInteger(1);
    q.Open();
    // The last argument is true: a refused invoicing sends the note back to processing.
    passoPorNota(q, kPassoFaturamentoSupplier, QStringLiteral("Supplier Pay - Enviando Faturamento ..."),
                 ChamadaSupplier("enviarfaturamento"), QStringLiteral("Supplier Pay - Faturamento OK"), true);
}

void PagamentosNFe::solicitarBoletosSupplier()
{
    db::Query q;
    q.SQL().SetText(cp::SupplierPayClientes());
    q.ParamByName(QStringLiteral("filtrarAutorizada")).SetAsInteger(1);
    q.Open();
    // The last argument is false: a refused boleto request is logged and its row released, but the
    // note keeps its situation.
    passoPorNota(q, kPassoBoletosSupplier, QStringLiteral("Supplier Pay - Solicitando Boletos ..."),
                 ChamadaSupplier("solicitarboletos"), QStringLiteral("Supplier Pay - Boletos Ok"), false);
}

void PagamentosNFe::capturarVendasCartao()
{
    db::Query q;
    q.SQL().SetText(cp::VendasCartao());
    // 0 here and 1 in the check before the send: capture takes only the authorised notes.
    q.ParamByName(QStringLiteral("todas")).SetAsInteger(0);
    q.Open();
    passoPorNota(
        q, kPassoCaptura, QStringLiteral("Integração Vendas Cartão - Atualizando valor da transação ..."),
        [this](db::Dataset& notas) {
            const QString pedido = QString::number(NumeroDe(notas, "SEQUENCIAL_PEDIDO"), 'f', 0);
            const QString r = servicos_.capturarTransacaoCartao ? servicos_.capturarTransacaoCartao(pedido)
                                                                : QStringLiteral("Captura de cartão indisponível.");
            // The service reports refusals as text; raising turns them into the exception that
            // makes passoPorNota release the row.
            if (r != QLatin1String("OK"))
                throw Exception(r);
        },
        QStringLiteral("Integração Vendas Cartão - Transação OK"), true);
}

void PagamentosNFe::cancelarFaturamentoSupplier(double nota)
{
    db::Query q;
    q.SQL().SetText(cp::SupplierNotaCancelamento());
    q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(nota);
    q.Open();
    // No row means the note has nothing to cancel at Supplier Pay, so no step is reserved and
    // nothing is logged.
    if (q.Eof())
        return;
    // Taken before the transaction below begins, so rolling that back does not undo the
    // reservation.
    const auto [reserva, usuario] = ReservaPasso(nota, kPassoCancelamentoSupplier);
    if (reserva == Reserva::Feita)
        return;
    log_(QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."), kCorTexto);
    if (reserva == Reserva::Recusada) {
        log_(TextoDe(q, "DOCUMENTO") + QStringLiteral(": ") + usuario, kCorErro);
        return;
    }
    if (reserva == Reserva::EmCurso) {
        log_(TextoDe(q, "DOCUMENTO") + QStringLiteral(": cancelamento iniciado por ") + usuario +
                 QStringLiteral(" sem retorno registrado (em andamento ou interrompido). Verifique antes de repetir."),
             kCorErro);
        return;
    }
    db::Database* banco = db::Database::Find(QStringLiteral("Data_Base"));
    // A transaction is opened only if none is running. Inside a caller's transaction the commit
    // and rollback stay with the caller.
    const bool propria = banco && !banco->InTransaction();
    try {
        if (propria)
            banco->StartTransaction();
        ChamadaSupplier("cancelarfaturamento")(q);
        if (propria)
            banco->Commit();
    } catch (const Exception& e) {
        // The state is asked again because the failure may have come before the transaction
        // started or after it ended.
        if (propria && banco->InTransaction())
            banco->Rollback();
        // After the rollback, which would otherwise undo the release and leave the step looking as
        // if it were under way.
        ExecutaPasso(cp::LiberaPasso(), nota, kPassoCancelamentoSupplier);
        setarNFeProcessamento(nota);
        // Unlike passoPorNota, the failure is raised and not just logged, so the caller learns
        // that the cancellation was refused.
        throw Exception(Traduzida(e));
    }
    // Outside the try for the same reason as in passoPorNota: a failure here must not release a
    // cancellation that went through.
    ExecutaPasso(cp::ConcluiPasso(), nota, kPassoCancelamentoSupplier);
    q.Close();
    log_(QStringLiteral("Supplier Pay - Cancelamento Ok"), kCorOk);
}

} // namespace torka::edoc
