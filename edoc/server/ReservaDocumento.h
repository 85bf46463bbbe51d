// The claim a run holds on an electronic document while it talks to the authority about it
// (send, resolve, cancellation, a manifest's events), a row of TORKA_NFE.RESERVA_DOCUMENTO
// with the owner as the file runs record theirs (station, process and its start, a token).
//
// toma() is one short transaction taken before the call: it refuses a document held by a
// live run (another station's always counts as live), takes over a claim whose process is
// gone, and commits the row, so a second station reads it at once. The network call runs
// outside any transaction; the reply is recorded afterwards in a transaction of its own
// that first checks, with confirmaPosse(), that the claim is still this run's. The
// destructor releases the claim.
#pragma once

#include "core/run_claims/RunOwner.h"

#include <QString>
#include <optional>

namespace torka::edoc {

class ReservaDocumento {
public:
    // tipo: "NFE", "MDFE", "CTE", "CUPOM"; descricao names the document in the refusal
    // ("NF-e 1234"); conexao: the connection of the document's database.
    ReservaDocumento(QString tipo, double id, QString descricao, QString conexao = QStringLiteral("Data_Base"));
    ~ReservaDocumento();
    ReservaDocumento(const ReservaDocumento&) = delete;
    ReservaDocumento& operator=(const ReservaDocumento&) = delete;

    // Claims the document: nothing when taken, else the message that says who holds it.
    // Never inside the caller's transaction: the row must be seen before the call.
    std::optional<QString> toma();
    bool tomada() const { return tomada_; }
    // In the caller's transaction, before the reply is recorded: raises when the row is no
    // longer this run's (taken over as stale, or deleted).
    void confirmaPosse();
    // Deletes the row. Never raises: a row it cannot delete is stale once the run ended.
    void libera() noexcept;

private:
    QString tipo_;
    double id_;
    QString descricao_;
    QString conexao_;
    layouts::RunOwner dono_;
    bool tomada_ = false;
};

// Claims the document, then asks pronto() whether, under the claim, the document is still
// in the state the operation needs (pronto may read it again: another station may have acted
// meanwhile): false, with the reason told through aviso, when another run holds it or pronto
// refuses (recusa).
template <class Pronto, class Aviso>
bool TomaDocumento(ReservaDocumento& reserva, Pronto&& pronto, const QString& recusa, Aviso&& aviso)
{
    if (const std::optional<QString> ocupada = reserva.toma()) {
        aviso(*ocupada);
        return false;
    }
    if (!pronto()) {
        aviso(recusa);
        return false;
    }
    return true;
}

// "NF-e " and the note's number, as a claim names an NF-e.
QString DescricaoReservaNFe(double idNotaFiscal);

} // namespace torka::edoc
