// The read-only history of a receivable title (tab "Histórico Recebimento") and its
// collection follow-up comments (tab "Comentários"), without a screen.
//
// The receipt history is one statement over every receipt of the title: its bank
// receipts (with the movement's document and account), its cheque receipts (with their
// first cheque), its single-title receipts (cash, payroll deduction, cancellation, the
// origin of a conversion) and, while it has none of these, the title's own write-off
// (kind "BAI": a settled title, its value and what was received). Each receipt is one
// line, however many cheques it took. The received totals are summed per currency of
// the line: national, the configuration's first and second foreign currency, and the
// dollar column, which repeats the national one.
//
// Comments: a user changes only his own; he deletes his own when the company's sales
// parameters allow it (BO_PERMITE_USUARIO_EXCLUIR 1), and anybody's when they allow it
// (BO_PERMITE_OUTROS_EXCLUIR 1) and he is one of the company's collection users.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/values/Currency.h"

#include <QString>

namespace torka::receivables {

class HistoricoRecebimento {
public:
    HistoricoRecebimento();
    db::Query Q_Baixa{QStringLiteral("Data_Base")};
    db::DataSource DSQ_Baixa{&Q_Baixa};
    void Abre(double titulo);
    // Whether the title has receipt history (a row).
    bool PossuiHistorico() const;
};

struct ResumoRecebido {
    Currency nacional, estrangeira1, estrangeira2, dolar;
    // The first and second currency other than the national one that the title's bank
    // receipts came in (in movement order; 0: none).
    double moedaInternacional1 = 0, moedaInternacional2 = 0;
    // The symbols that caption each total; an empty foreign one hides its row.
    QString cifraNacional, cifraEstrangeira1, cifraEstrangeira2;
};
// The totals of the history's lines by their currency (CODIGO_INDICE of each line). With
// CONTA_MOEDA_INTERNACIONAL 0 a foreign total is the configuration's foreign currency's,
// or, when that is nothing, the matching received currency's; otherwise always the latter.
ResumoRecebido SomaRecebido(double titulo);

class ComentariosTituloReceber {
public:
    ComentariosTituloReceber();
    db::Query Q_Comentario{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_Comentario;
    db::DataSource Ds_Comentario{&Q_Comentario};

    void Abre(double titulo);
    // Saves the pending comment in a transaction of its own.
    void Grava();
    // The current comment may be changed by the current user.
    bool PodeAlterar() const;
    // The current comment may be deleted by the current user (the company's parameters).
    bool PodeExcluir(double empresa) const;
    // Deletes the current comment in a transaction of its own.
    void Exclui();

    static QString MensagemAlteracaoRecusada();
    static QString MensagemExclusaoRecusada();

private:
    double titulo_ = 0;
};

} // namespace torka::receivables
