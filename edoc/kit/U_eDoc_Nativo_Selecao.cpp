// TF_eDoc_Nativo: the selection the actions work on (the marked rows of the page shown, under
// key 1 of TORKA.CLAUSULA_IN) and the checks with the screen's facts.
#include "edoc/kit/U_eDoc_Nativo.h"

#include "core/U_TORKA.h"
#include "edoc/server/SelecaoEdoc.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Dialogs.h"
#include "ui_U_eDoc_Nativo.h"

namespace torka::edoc {

db::Query* TF_eDoc_Nativo::selecionarNFe()
{
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    if (visivel(tela->TabSheetNFe)) {
        if (Q_NFe.Active() && !Q_NFe.IsEmpty())
            InsereClausulaIn(1, Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
    } else if (visivel(tela->TabSheetNFSe)) {
        if (Q_NFSe.Active() && !Q_NFSe.IsEmpty()) {
            InsereClausulaIn(1, Q_NFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
            InsereClausulaIn(10, Q_NFSe.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value());
        }
    } else if (visivel(tela->TabSheetOrdemCompra)) {
        selecionarOrdemCompra();
    } else if (visivel(tela->TabSheetRomaneio)) {
        selecionarRomaneio();
    }
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    return &Q_NFeSelecionada;
}

void TF_eDoc_Nativo::selecionarRomaneio()
{
    V_QtdeReentradaSelecionado = 0;
    if (Q_Romaneio.Active())
        V_QtdeReentradaSelecionado =
            InsereSelecionados(Q_Romaneio, QStringLiteral("ID_NOTA_FISCAL"), 1, QStringLiteral("REENTREGA"));
}

void TF_eDoc_Nativo::selecionarOrdemCompra()
{
    if (Q_OrdemCompra.Active())
        InsereSelecionados(Q_OrdemCompra, QStringLiteral("ID_NOTA_FISCAL"), 1);
}

db::Query* TF_eDoc_Nativo::selecionarCTe()
{
    db::Query* lista = visivel(tela->TabSheetCTe) ? &Q_Cte : &Q_Viagem;
    if (lista->Active())
        InsereSelecionados(*lista, QStringLiteral("ID_CTE"), 1);
    else
        LimpaClausulaIn(1);
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

bool TF_eDoc_Nativo::abaCTeAtiva() const
{
    return visivel(tela->TabSheetCTe) || (visivel(tela->TabSheetViagem) && paginaAtiva() == tela->TabSheetViagem);
}

bool TF_eDoc_Nativo::abaMDFeAtiva() const { return visivel(tela->TabSheetMDFe) && paginaAtiva() == tela->TabSheetMDFe; }

AvisoSelecao TF_eDoc_Nativo::avisoSelecao() const
{
    return [](const QString& texto, TipoAviso tipo) {
        ui::MessageDlg(texto, tipo == TipoAviso::Informacao ? ui::MsgDlgType::Information : ui::MsgDlgType::Warning, ui::mbOK);
    };
}

bool TF_eDoc_Nativo::verificaSelecaoEnvio(const QString& Operacao)
{
    if (!Q_NFeSelecionada.Active())
        Q_NFeSelecionada.Open();
    return edoc::verificaSelecaoEnvio(Q_NFeSelecionada, Operacao, formaEmissaoNFe().codigo, lerMotivoContingencia(),
                                      avisoSelecao());
}

bool TF_eDoc_Nativo::verificaSelecaoCancelamento(db::Dataset& query)
{
    const FatosCancelamento fatos{formaEmissaoNFe().codigo, V_ValidaSigSifApuracaoFechamentoAbate, V_ExistGuiaRecolhimento};
    return edoc::verificaSelecaoCancelamento(query, fatos, cancelamento.tipoNota, avisoSelecao());
}

bool TF_eDoc_Nativo::verificaSelecaoCancelamentoCTe(db::Dataset& query)
{
    return edoc::verificaSelecaoCancelamentoCTe(query, formaEmissaoNFe().codigo, cancelamento.tipoNota, avisoSelecao());
}

bool TF_eDoc_Nativo::verificaSelecaoFaturamento(db::Dataset& query)
{
    const LadoSelecao lado = abaMDFeAtiva() ? LadoSelecao::MDFe : abaCTeAtiva() ? LadoSelecao::CTe : LadoSelecao::NFe;
    return edoc::verificaSelecaoFaturamento(query, lado, avisoSelecao());
}

} // namespace torka::edoc
