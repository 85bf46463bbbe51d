/*
 * Connects the form's document, print and export buttons to routines shared with other screens.
 * Those routines know nothing of this form: they receive two sets of functions, one for the screen
 * and one for the outputs, that lead back to it. LigaDocumentosKit must run after the form's
 * widgets exist, since it sets their OnClick.
 */
#include "edoc/kit/DocumentosKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/documentos/RelatoriosDocumentos.h"
#include "edoc/frame/viagem/RomaneioDocumentos.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/VerificacoesSelecao.h"
#include "edoc/kit/papel/ImpressaoLayoutKit.h"
#include "edoc/kit/servicos/FaturamentoKit.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

namespace torka::edoc {

TelaDocumentos TelaDocumentosKit(TF_eDoc_Nativo& t)
{
    // The functions keep this pointer, not a copy of the form, so they must not be called once the
    // form is destroyed.
    TF_eDoc_Nativo* g = &t;
    TelaDocumentos tela;
    tela.tela = g;
    // A company of country 5860 prints on forms: its print controls instead of the buttons.
    tela.habilitarBotoes = [g](bool habilitar) {
        if (RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsString() == QLatin1String("5860"))
            g->impressaoLayout->habilitaControlesImpressao(habilitar, false);
        else
            g->servicosTela->habilitarBotoes(habilitar, false);
    };
    tela.paginaTransporte = [g] { return g->abaCTeAtiva() || g->abaMDFeAtiva(); };
    tela.selecionarNFe = [g] { return g->selecionarNFe(); };
    tela.selecionarCTe = [g] { return g->selecionarCTe(); };
    tela.selecaoAutorizada = [g](db::Dataset& selecao) { return verificaSelecaoAutorizada(selecao, g->avisoSelecao()); };
    return tela;
}

SaidasDocumentos SaidasDocumentosKit(TF_eDoc_Nativo& t)
{
    TF_eDoc_Nativo* g = &t;
    // Starts from the common outputs and replaces only the three boleto ones, which need this
    // form's faturamentoKit.
    SaidasDocumentos s = SaidasComuns();
    s.tipoRemessaBoleto = [g] {
        QString tipo;
        g->faturamentoKit->tipoRemessaContaPadrao(tipo);
        return tipo;
    };
    s.contasBoletoHomologadas = [g] { return g->faturamentoKit->verificaHomologacaoBoletos(); };
    s.incluirBoletosPlugBoleto = [g] { g->faturamentoKit->registrarBoletosPlugBoleto(); };
    return s;
}

void LigaDocumentosKit(TF_eDoc_Nativo& t)
{
    TF_eDoc_Nativo* g = &t;
    // Both sets are built anew at each click, and the two document buttons share this one handler.
    const auto documentos = [g](QObject*) { DocumentosDaSelecao(TelaDocumentosKit(*g), SaidasDocumentosKit(*g)); };
    t.tela->btnDocumentos->OnClick = documentos;
    t.tela->btnDocumentosPy->OnClick = documentos;
    t.tela->btnExportaRomaneioExcel->OnClick = [g](QObject*) { btnExportaRomaneioExcelClick(g->Q_Romaneio, g->tela->DBTVRomaneio); };
}

} // namespace torka::edoc
