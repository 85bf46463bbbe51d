#include "edoc/server/faturamento/DesfazerFaturamentoManager.h"

#include "edoc/server/U_eDoc.h"
#include "edoc/server/faturamento/DesfazerFaturamento.h"
#include "platform/ui/Controls.h"

namespace torka::edoc {

void LigaDesfazerFaturamento(TF_eDoc& t)
{
    TF_eDoc* gerenciador = &t;
    auto* botao = t.findChild<ui::SpeedButton*>(QStringLiteral("btnDesfazer"));
    if (!botao)
        return;
    botao->OnClick = [gerenciador](QObject*) {
        faturamento::DesfazerFaturamento desfazer;
        desfazer.Q_Romaneio = &gerenciador->Q_Romaneio;
        desfazer.selecionarNFe = [gerenciador]() -> db::Dataset* { return gerenciador->selecionarNFe(); };
        desfazer.habilitarBotoes = [gerenciador](bool habilitado) { gerenciador->habilitarBotoes(habilitado); };
        desfazer.reselecionarDocumentos = [gerenciador](db::Dataset& s) { gerenciador->reselecionarDocumentos(s); };
        // A failure was rolled back and the buttons given back; the button's guard shows it.
        desfazer.btnDesfazerClick();
    };
}

} // namespace torka::edoc
