#include "edoc/server/faturamento/DesfazerFaturamentoManager.h"

#include "edoc/server/U_eDoc.h"
#include "edoc/server/cte/DesfazerFaturamentoCTe.h"
#include "edoc/server/cte/OperacoesCTe.h"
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
    if (auto* cte = t.findChild<ui::SpeedButton*>(QStringLiteral("btnDesfazerFaturamentoCTe")))
        cte->OnClick = [gerenciador](QObject*) {
            DesfazerFaturamentoCTe desfazer;
            desfazer.selecionarCTe = [gerenciador]() -> db::Dataset* { return gerenciador->selecionarCTe(); };
            desfazer.verificaSelecao = [](db::Dataset& selecao) {
                return faturamento::verificaSelecaoFaturamento(selecao, faturamento::PaginaDesfazer::CTe);
            };
            desfazer.habilitarBotoes = [gerenciador](bool habilitado) { gerenciador->habilitarBotoes(habilitado); };
            desfazer.reselecionarCTe = [gerenciador](db::Dataset& selecao) { reselecionarCTe(*gerenciador, selecao); };
            desfazer.reselecionarNFe = [gerenciador] {
                if (db::Query* notas = gerenciador->selecionarNFe())
                    gerenciador->reselecionarDocumentos(*notas);
            };
            desfazer.lista = gerenciador->documentoAtual();
            desfazer.Q_Viagem = &gerenciador->Q_Viagem;
            desfazer.romaneioComCTe = [gerenciador] {
                return gerenciador->Q_VerificaFat_NFe_CTe.Active() && !gerenciador->Q_VerificaFat_NFe_CTe.IsEmpty();
            };
            desfazer.btnDesfazerFaturamentoCTeClick();
        };
}

} // namespace torka::edoc
