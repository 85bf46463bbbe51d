// The field maps of the boleto-registration service: which column of a title row
// feeds which JSON field and how the value is encoded. The maps are a wire format:
// names, order and encodings are what the service receives. The text is written by
// Qt's JSON writer, field by field in the map's order, with the library's fixed
// number format (decimal comma, thousands dot) whatever the machine's locale.
#pragma once

#include "finance/boletos/generation/LinhaTitulo.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace torka::boletos::geracao {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

struct TDeDadosParaJSON {
    QString NomeColunaDataSet;  // empty: the field has no column and sends its default
    TJSONTipoCampo TipoDoCampoJSON;
    QString NomeColunaAPI;
};

// The 59 fields of a boleto included at the service, in order.
const std::vector<TDeDadosParaJSON>& MapaBoleto();
// The one field "TipoImpressao" sent with the PDF requests.
const std::vector<TDeDadosParaJSON>& MapaTipoImpressao();

// One title's JSON object by a map, compact, fields in the map's order.
QByteArray TituloParaJSON(const std::vector<TDeDadosParaJSON>& mapa, const LinhaTitulo& linha);

} // namespace torka::boletos::geracao
