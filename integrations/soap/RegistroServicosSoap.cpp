#include "integrations/soap/RegistroServicosSoap.h"

#include "integrations/soap/ApisulLogProd.h"
#include "integrations/soap/U_AverbacaoSeguroATM.h"
#include "integrations/soap/U_RoterizacaoVisilogWS.h"
#include "integrations/soap/WSIntegracaoRavex.h"

namespace torka::integrations::soap {

void RegistraServicosSoap()
{
    RegistraWSIntegracaoRavex();
    RegistraApisulLogProd();
    RegistraApisulLog();
    RegistraAverbacaoSeguroATM();
    RegistraRoterizacaoVisilogWS();
}

void RemoveServicosSoap()
{
    RemoveContrato(ContratoRoterizacaoVisilog());
    RemoveContrato(ContratoAverbacaoSeguroATM());
    RemoveContrato(ContratoApisulLog(), 1);
    RemoveContrato(ContratoApisulLog());
    RemoveContrato(ContratoRavex());
}

} // namespace torka::integrations::soap
