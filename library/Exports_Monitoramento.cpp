// The trip-monitoring export of libtorka.so: the screen of one load, for the host's
// sales menu; the e-document managers drive the same form without showing it.
#include "library/Exports.h"

#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/ui/Form.h"

extern "C" TORKA_EXPORT void torka_monitoramento_viagem(int codigoEmpresa, double sequencialRomaneio)
{
    using torka::integrations::F_IntegracaoMonitoramentoViagens;
    auto* tela = torka::ui::CreateForm(F_IntegracaoMonitoramentoViagens);
    tela->vCodigoEmpresa = codigoEmpresa;
    tela->vSequencialRomaneio = sequencialRomaneio;
    tela->ShowModal();
    tela->Free();
}
