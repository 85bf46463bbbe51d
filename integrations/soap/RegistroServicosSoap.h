// The registration of the service clients' contracts, made once when the
// library loads, before any routine of it runs.
#pragma once

namespace torka::integrations::soap {

// Ravex, ApisulLog (and its second module, after it), the insurer's
// registration service and the route-planning interface, in that order.
void RegistraServicosSoap();
// Takes them back, in the reverse order, when the library unloads: the
// registry lives in the platform library, which stays loaded.
void RemoveServicosSoap();

} // namespace torka::integrations::soap
