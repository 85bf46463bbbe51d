// The DANFC-e, the consumer's receipt of an NFC-e, drawn from its XML alone on a roll of
// 80 mm: the issuer, the items, the totals and payments, the query by key, the consumer, the
// note's number and protocol, and the QR code the XML's supplementary group carries.
#pragma once

#include "platform/edoc_kit/danfe/Danfe.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace torka::edoc_kit {

// The texts of one receipt, formatted as printed. `campos` is keyed by the layout's row names
// (a row whose text is empty is left out); `itens` holds one list of column texts a product,
// in the order of `ColunasItensDanfce()`; `formasPagamento` and `valoresPagos` one line a payment.
struct DadosDanfce {
    QString chave;
    QString qrCode;  // the text of infNFeSupl/qrCode, as the XML has it
    QHash<QString, QString> campos;
    std::vector<std::vector<QString>> itens;
    QStringList formasPagamento, valoresPagos;
};

const QStringList& ColunasItensDanfce();

// Reads an NFC-e (an nfeProc with its protocol, or the NFe alone). A text that is not an NF-e
// of model 65, or one without its QR code, raises ErroKit.
DadosDanfce LeDadosDanfce(const QByteArray& xml);

// The receipt laid out and prepared: a roll is one page as long as its content.
DanfeMontado MontaDanfce(const DadosDanfce& dados, const QString& logotipo);

} // namespace torka::edoc_kit
