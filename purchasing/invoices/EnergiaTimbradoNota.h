// Two header rules of the purchase-invoice editor for particular documents: the connection type
// and voltage group of an electricity invoice (models 06, 28 and 29), taken from the company's
// materials parameters when the invoice has none and zeroed for any other model; and the stamp
// (timbrado) number of a Paraguayan supplier's invoice, which names the supplier's stamp row
// and its validity.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::purchasing {

// Sets CODIGO_TIPO_LIGACAO and CODIGO_GRUPO_TENSAO of the row being edited: for an electricity
// model an empty (or 0) value takes the company's positive default, for another model both
// become 0 (a null stays null: both mean none). A column changes only when its value does.
void AplicaRegraEnergiaEletrica(db::Dataset& nota, bool energiaEletrica);

// The stamp number left: empty clears ID_CONTROLE_TIMBRADO and DATA_VALIDADE; else the
// supplier's stamp with that number gives both, or the refusal's message.
std::optional<QString> AplicaNumeroTimbrado(db::Dataset& nota);

// The rows of TORKA_FIS.V_TIPO_LIGACAO or V_GRUPO_TENSAO by code: "code - description" and the
// code.
struct OpcoesCodigo {
    QStringList legendas, codigos;
};
OpcoesCodigo LeOpcoesEnergia(bool grupoTensao);

} // namespace torka::purchasing
