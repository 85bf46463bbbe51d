// The two bodies of the boleto-registration service built from the datasets:
// the list of boletos to register and the PDF request. Every value is written
// in one fixed form, whatever the machine's locale: dates "dd/mm/yyyy" (with
// " hh:nn:ss" when they carry a time), numbers with a decimal comma, money as
// "1.234,50".
#pragma once

#include "platform/values/JsonOrdenado.h"
#include "finance/boletos/registration/UDeDadosParaJSON.h"

#include <QStringList>

#include <optional>

#include <vector>

namespace torka::db {
class Dataset;
class Field;
}

namespace torka::plugboleto {

using json::ObjetoJson;
using json::TextoLista;
using json::ValorJson;

// The boleto object of the current row of titulos, with the boleto messages of
// dados (reopened for the row; see below) when given.
ObjetoJson MontaBoleto(db::Dataset& titulos, const ListaCampos& lista, db::Dataset* dados);
// One object per row of titulos, from its first row to its end.
std::vector<ObjetoJson> MontaBoletos(db::Dataset& titulos, const ListaCampos& lista, db::Dataset* dados);
// The list's text; empty without titulos.
QString MontaJSONBoletos(db::Dataset* titulos, const ListaCampos& lista, db::Dataset* dados);
// The PDF request of the current row of dados for the ids (in their order); an
// id that reads as a number is sent as a number. Empty without dados.
QString MontaJSONImpressao(db::Dataset* dados, const ListaCampos& lista, const QStringList& ids);

// The member a mapping entry writes for the row, or nothing (a tpNumeric or
// tpMoney entry over a column of another kind).
std::optional<QJsonValue> ValorDoCampo(const db::Dataset& linha, const TDeDadosParaJSON& entrada);

// The boleto messages of an observation text after its placeholders: up to
// eight sentences, each ending in its ".", trimmed, cut to 70 characters, in
// ASCII (text after the last "." is not sent).
QStringList MensagensDaObservacao(QString observacao);

// The fixed texts of values.
QString TextoFixoDoCampo(const db::Field& campo);
QString ValorMonetarioFixo(double valor);  // 1234.5 -> "1.234,50"

} // namespace torka::plugboleto
