// The register of units of measure (TORKA_MAT.UNIDADE_MEDIDA) without screen: every unit with
// the description of the CT-e unit it stands for, in a cached-update query. A new unit counts
// in decimals ("D"); a unit's code is kept in capitals; a CT-e unit stands for one unit only,
// and a CT-e code the CT-e's table does not know is cleared with a warning.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>

namespace torka::registry {

class CadastroUnidadeMedida {
public:
    CadastroUnidadeMedida();

    void Abre();
    // Leaving the CT-e unit: its description, or the code cleared (with the warning when it
    // was not found).
    void UnidadeCteSaida();
    // The CT-e units' search: code and description, by description.
    static QString SqlPesquisaUnidadeCte();

    // Shows a warning (MessageDlg by default).
    std::function<void(const QString&)> aviso;

    db::Query Query1{QStringLiteral("Data_Base")};
    db::UpdateSQL UpdateSQL1;
    db::DataSource DataSource1{&Query1};

private:
    void antesGravar();
};

} // namespace torka::registry
