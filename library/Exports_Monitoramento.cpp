// The trip-monitoring exports of libtorka.so: the screen of one load, for the host's
// sales menu (the e-document managers drive the same form without showing it), and the
// hidden Ravex buttons pressed for the host's routing-integration screen.
#include "library/Exports.h"

#include "integrations/ravex/RavexRest.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "library/RoteirizacaoForm.h"
#include "platform/ui/Form.h"

#include <QTextEdit>

extern "C" TORKA_EXPORT void torka_monitoramento_viagem(int codigoEmpresa, double sequencialRomaneio)
{
    using torka::integrations::F_IntegracaoMonitoramentoViagens;
    auto* tela = torka::ui::CreateForm(F_IntegracaoMonitoramentoViagens);
    tela->vCodigoEmpresa = codigoEmpresa;
    tela->vSequencialRomaneio = sequencialRomaneio;
    tela->ShowModal();
    tela->Free();
}

extern "C" TORKA_EXPORT void torka_roteirizacao_ravex(torka::library::RoteirizacaoForm* tela)
{
    using namespace torka::integrations;
    if (!tela)
        return;
    auto* form = new TF_IntegracaoMonitoramentoViagens();
    struct Libera {
        TF_IntegracaoMonitoramentoViagens* f;
        ~Libera() { f->Free(); }
    } libera{form};
    form->vCodigoEmpresa = tela->Empresa();
    form->vSequencialRomaneio = tela->Romaneio();
    form->FormShow(nullptr);
    RoteirizacaoHost& valores = form->Ravex().Roteirizacao;
    valores.descricaoTipoCliente = tela->DescricaoTipoCliente();
    if (tela->CodigoVeiculo() != 0)
        valores.codigoVeiculo = tela->CodigoVeiculo();
    valores.fretePadrao = tela->FretePadrao();
    const QString botao = tela->Botao();
    if (botao == u"Envia Carga")
        form->btnEnviaCargaClick();
    else if (botao == u"Envia Pedidos")
        form->btnEnviaPedidosClick();
    else if (botao == u"Processa Retorno")
        form->btnProcessaRetornoClick();
    else if (botao == u"Cancelar Rotas")
        form->btnCancelaRotaClick();
    tela->Retorno(form->memoRetorno->toPlainText());
}
