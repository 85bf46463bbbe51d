// The user's print preferences on the kit screen (TORKA.USUARIO_PREFERENCIAS): read for the
// user's entity when the screen is shown, and saved at once when changed, a new row taking its
// key from TORKA.SQ_USUARIO_PREFERENCIAS. The rules are the server manager's (SelecaoEdoc).
#pragma once

#include "edoc/server/SelecaoEdoc.h"

namespace torka::edoc {

class PreferenciasKit {
public:
    // carregarPreferenciasUsuario: the entity of the database user and its row (none: empty).
    void carregarPreferenciasUsuario();
    // The row posted: written and committed at once. A user who is no worker keeps nothing.
    void gravar(bool utilizaImpressaoEdoc, const QString& impressora);

    Variant entidade;
    PreferenciaImpressao preferencia;
};

} // namespace torka::edoc
