// The register of return reasons (TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA) without a screen: the
// list of the active or inactive reasons with the "Sim"/"Não" texts of their two flags, in a
// cached-update query; a new reason's defaults (active, confirmed at reception, no weight
// break); the texts refreshed before each post; the lock of the weight-break box once a
// reason was saved with it; saving and deleting in one transaction each.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

namespace torka::receivables::returns {

class MotivosDevolucao {
public:
    MotivosDevolucao();

    db::Query Q_MotivoDevolucao{QStringLiteral("Data_Base")};
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_MainTable{&Q_MotivoDevolucao};
    db::Query qrySetorOcorrenciaDevolucao{QStringLiteral("Data_Base")};

    // The reasons whose ATIVO is ativo (1 or 0), by code.
    void Abre(int ativo);
    int Ativo() const { return ativo_; }
    // Starts a new reason (its defaults come from the after-insert handler).
    void Novo();
    // Posts, applies and commits the current reason; the list is read again.
    void Grava();
    // Deletes the current reason in one transaction.
    void Exclui();
    // The editor's "Quebra de Peso" box is read-only: a saved reason with QUEBRA_PESO 1.
    bool QuebraPesoTravado() const;

private:
    int ativo_ = 1;
};

} // namespace torka::receivables::returns
