// The list's invoice query Q_Nota_Entrada with its update object: the one road through which an
// invoice row is read and saved, whoever shows it (the list, the editor, the approval screens
// that never show the list). Its before-post event runs the invoice checks and refuses the post
// with their message; what the checks need of the editor comes through the hooks.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/values/Variant.h"
#include "purchasing/invoices/ChecagensNotaEntrada.h"

#include <functional>

namespace torka::purchasing {

// The list's filter: company (0 for all), book-date period, invoice key (0 for all) and the
// situation boxes.
struct FiltroNotas {
    int empresa = 0;
    Variant dataInicial, dataFinal;
    double chave = 0;
    bool fechadas = true, canceladas = true, denegadas = true;
};

class NotaEntradaDataset {
public:
    NotaEntradaDataset();
    NotaEntradaDataset(const NotaEntradaDataset&) = delete;
    NotaEntradaDataset& operator=(const NotaEntradaDataset&) = delete;

    db::Query Q_Nota_Entrada;
    db::UpdateSQL Upd_Nota_Entrada;
    db::DataSource DS_Nota_Entrada;

    // Binds the filter to the query and opens it again.
    void Abre(const FiltroNotas& filtro);
    static void Vincula(db::Query& q, const FiltroNotas& filtro);

    // --- what the editor gives the checks
    std::function<bool()> ChaveHabilitada;         // the key rule passed (the key edit is enabled)
    std::function<void(CampoNota)> FocaCampo;      // a refused check's field

private:
    void AntesDeGravar();
};

} // namespace torka::purchasing
