// The purchase-invoice events query's road to the e-document server: its GET with the
// server's cookie, sent by the platform's HTTP client (TLS peers verified), installed into
// the query at the library's start.
#pragma once

#include "platform/net/HttpClient.h"

namespace torka::edoc {

void InstalaConsultaEventosServidor(net::Transport transporte = {});
void RemoveConsultaEventosServidor();

} // namespace torka::edoc
