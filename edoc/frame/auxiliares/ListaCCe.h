// What the letter editor and the print dialog ask of the list of correction letters that opens
// them: the send of the typed letter and how it ended, the settings and user preferences the
// print proposes its printer from, and the note with the road that prints its letter.
#pragma once

#include "edoc/frame/auxiliares/CartaCorrecao.h"

#include <QString>

namespace torka::db {
class Query;
}

namespace torka::edoc {

class ListaCCe {
public:
    virtual ~ListaCCe() = default;

    // Sends the letter typed in Sender, the editor, and logs into it.
    virtual void enviarCCE(void* Sender) = 0;
    // The last send's status ("135": registered) and whether its e-mail went.
    virtual QString getcStat() = 0;
    virtual bool getcStatusEmail() = 0;

    virtual db::Query& ParametrosCCe() = 0;
    virtual db::Query& PreferenciasCCe() = 0;
    virtual const NotaCCe& NotaDaLista() = 0;
    virtual RoteiroCCe& RoteiroDaLista() = 0;
};

} // namespace torka::edoc
