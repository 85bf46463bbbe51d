// TF_SAT ("SAT"): the hidden screen of the SAT coupons. It holds the statements TSAT runs
// (the coupon's and the point of sale's settings, the three tag queries) and what sends the
// requests, and offers two text routines: GerarTags, which writes a row of a tag query as TX2
// lines, and ReplaceCaracteres, which takes the accents off a text (the NFC-e operations use
// it too).
//
// The screen is never shown and has no components to lay out, so it is a plain class.
#pragma once

#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"

#include <QString>
#include <QStringList>

namespace torka::edoc::sat {

class TF_SAT {
public:
    // conexaoCupom: the alias of the coupon connection the SAT statements run on.
    TF_SAT(const QString& conexaoCupom, net::Transport transporte);
    TF_SAT(const TF_SAT&) = delete;
    TF_SAT& operator=(const TF_SAT&) = delete;

    // Appends one line "COLUMN=value" per column of the current row, in column order, up to
    // the column FIM (it and the columns after it are left out); a null column is skipped.
    // The value goes through ReplaceCaracteres and TextoEmUmaLinha and is trimmed.
    static void GerarTags(QStringList& arquivo, const db::Dataset& Q_Tags);
    // The text with the accented letters, ç and the ordinal signs replaced by their plain
    // counterparts (º and ª by "."); of the same length.
    static QString ReplaceCaracteres(const QString& Valor);

    // Closes every query of the screen.
    void FechaConsultas();

    const QString caption = QStringLiteral("SAT");
    db::Query Q_PDV_CUPOM, Q_PDV_CUPOM_DBE, Q_TagsSAT, Q_TagsSatItem, Q_TagsRecebCupom, Q_PARAMETRO_PDV;
    net::Transport IdHTTP1;  // all requests
};

} // namespace torka::edoc::sat
