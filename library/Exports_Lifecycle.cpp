// DBSync and LibExit: the host hands its database session over, and releases
// the library before unloading it.
#include "library/Exports.h"

#include "core/U_Biblioteca.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "platform/db/EngineSession.h"

extern "C" {

// The second argument is the host's engine session; the first and the third
// are accepted and ignored.
void DBSync(void* /*ignored1*/, torka::db::EngineSession* databaseHandle, void* /*ignored3*/)
{
    torka::DBSync(databaseHandle);
}

void LibExit()
{
    // The e-document manager screens keep queries on the host's session, which the host
    // may close once LibExit has returned.
    torka::edoc::LiberaGerenciadoresEdoc();
    torka::LibExit();
}

} // extern "C"
