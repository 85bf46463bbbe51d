#include "integrations/soap/U_RoterizacaoVisilogWS.h"

#include "core/soap/CamposSoap.h"
#include "core/soap/ComponenteSoap.h"
#include "platform/net/soap/SoapRegistry.h"

namespace torka::integrations::soap {

using namespace net::soap;

namespace tabelas_visilog {

constexpr FieldInfo P(std::string_view name) { return Opcional(name, Kind::String); }

constexpr FieldInfo kGetRotas[] = {P("SeacAut"), P("Lote"), P("status"), P("codRota"), P("date")};
constexpr FieldInfo kDeletePedidosLote[] = {P("SeacAut"), P("Lote"), P("Justificativa")};
constexpr FieldInfo kGetRotasPer[] = {P("SeacAut"), P("Lote"), P("status"), P("codRota"), P("dateI"), P("dateF")};

constexpr OperationInfo kOperations[] = {
    {"getRotas", kGetRotas, P("getRotasResult")},
    {"deletePedidosLote", kDeletePedidosLote, P("deletePedidosLoteResult")},
    {"getRotasPer", kGetRotasPer, P("getRotasPerResult")},
};
constexpr InterfaceInfo kInterfaces[] = {
    {"VisiLog_Rotas_PRO_WSSoap", kVisilogNs, "http://tempuri.org/%operationName%", Style::Document, kOperations},
};
constexpr Contract kContrato{{}, {}, kInterfaces};
static_assert(CheckContract(kContrato).ok, "route-planning contract");

} // namespace

const Contract& ContratoRoterizacaoVisilog() { return tabelas_visilog::kContrato; }

void RegistraRoterizacaoVisilogWS()
{ RegistraContrato(tabelas_visilog::kContrato); }

} // namespace torka::integrations::soap
