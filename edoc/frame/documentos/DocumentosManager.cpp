/*
 * Prints what belongs to the notes or CT-e selected on a screen: duplicatas, boletos, vouchers,
 * trip papers, delivery receipts and the list of receipt stubs. The flows pass their selection to
 * the statements through numbered keys of TORKA.CLAUSULA_IN, so a key has to be cleared, then
 * filled, and only then read. TelaDocumentos stands for the screen and SaidasDocumentos for where
 * the output goes, which keeps DocumentosDaSelecao independent of TF_eDoc. LigaDocumentos ties the
 * buttons of the form to these flows.
 */
#include "edoc/frame/documentos/DocumentosManager.h"

#include "core/U_TORKA.h"
#include "core/reports/U_Preview.h"
#include "edoc/frame/auxiliares/SelecaoDocumentos.h"
#include "edoc/frame/documentos/ComprovanteEntrega.h"
#include "edoc/frame/documentos/ObservacoesNota.h"
#include "edoc/frame/viagem/RomaneioDocumentos.h"
#include "edoc/frame/documentos/RelatoriosDocumentos.h"
#include "edoc/frame/documentos/RotinasDuplicata.h"
#include "edoc/frame/documentos/U_eDocImpressaoDocumentos.h"
#include "edoc/frame/frete/CartaFrete.h"
#include "edoc/frame/layout/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/nfe/ConsultasPagamentoNFe.h"
#include "edoc/server/nfe/PagamentosNFe.h"
#include "finance/boletos/duplicata/RelatorioDuplicata.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "platform/db/Field.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>

namespace torka::edoc {

namespace {

void AvisoDocumentos(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

// The screen's buttons off while the documents print, and on again however the run ends.
struct BotoesDesligados {
    // Held by reference, so the screen description must outlive this guard. When it has no
    // habilitarBotoes, both ends do nothing.
    const TelaDocumentos& t;
    explicit BotoesDesligados(const TelaDocumentos& g) : t(g)
    {
        if (t.habilitarBotoes)
            t.habilitarBotoes(false);
    }
    ~BotoesDesligados()
    {
        if (t.habilitarBotoes)
            t.habilitarBotoes(true);
    }
};

// The dialog's freight letters and fuelling orders, printed by the trip papers' routines with
// the manager's selection, buttons and outputs.
class ImpressoesViagemServidor : public IImpressoesViagemCTe {
public:
    explicit ImpressoesViagemServidor(frete::CartaFrete& c) : c_(c) {}
    void imprimeCartaFrete(bool imprimir) override { c_.imprimeCartaFrete(imprimir); }
    void previewAbastecimentoViagem(bool imprimir) override { c_.previewAbastecimentoViagem(imprimir); }

private:
    // Borrowed: the letters object must outlive this one and the dialog that uses it.
    frete::CartaFrete& c_;
};

// With no row nothing is shown. The query, the pipeline and the report are locals, so the output
// must be finished with the report when visualiza returns.
void duplicataPadrao(const SaidasDocumentos& saidas)
{
    db::Query q;
    q.Name = QStringLiteral("Q_Duplicata");
    q.SQL().SetText(boletos::duplicata::SqlDuplicata());
    q.Open();
    if (q.IsEmpty())
        return;
    report::DatasetPipeline dados(q);
    std::unique_ptr<report::Report> r = boletos::duplicata::RelatorioDuplicata(dados);
    saidas.visualiza(*r);
}

} // namespace

// Sets the outputs that need no form. It does not set contasBoletoHomologadas, tipoRemessaBoleto
// and incluirBoletosPlugBoleto, which SaidasPadrao adds and DocumentosDaSelecao calls.
SaidasDocumentos SaidasComuns()
{
    SaidasDocumentos s;
    s.visualiza = [](report::Report& r) {
        reports::TF_Preview tela;
        r.DeviceType = report::OutputDevice::Screen;
        tela.Execute(r);
    };
    s.imprime = [](report::Report& r) {
        report::PrintRequest pedido;
        pedido.Device = report::OutputDevice::Printer;
        r.Print(pedido);
    };
    // The preview function is captured as a copy, because s is a local that is gone or moved by
    // the time the dialog runs.
    s.documentosCTe = [visualiza = s.visualiza](const TelaDocumentos& t) {
        // The letters and orders print without the print dialog; their previews as the others.
        frete::TelaCartaFrete papeis = frete::TelaPadrao();
        // Wrapped to turn the screen's query into the dataset expected here; a screen without a
        // CT-e selection gives null.
        papeis.selecionarCTe = [selecionar = t.selecionarCTe]() -> db::Dataset* { return selecionar ? selecionar() : nullptr; };
        papeis.habilitarBotoes = t.habilitarBotoes;
        // The capture copies the standard output before the assignment replaces it. Reading
        // papeis.saida inside the body instead would reach the replacement.
        papeis.saida = [visualiza, impressora = papeis.saida](report::Report& r, bool imprimir) {
            imprimir ? impressora(r, true) : visualiza(r);
        };
        // The dialog holds a pointer to impressoes and impressoes a reference to cartas, so they
        // are declared in this order and destroyed in the opposite one.
        frete::CartaFrete cartas(papeis);
        ImpressoesViagemServidor impressoes(cartas);
        TF_eDocImpressaoDocumentos tela(nullptr, &impressoes);
        tela.ShowModal();
        // Runs once the dialog has closed, whatever result it closed with.
        cartas.geraNotaEntradaCartaFrete();
    };
    s.boletos = [](double empresa, int notaDevolucao) {
        boletos::geracao::TF_eDocImpressaoBoleto tela;
        tela.Empresa = empresa;
        tela.NotaDevolucao = notaDevolucao;
        tela.SetEnviaBoletoApenasSeNaoExistir(0);
        tela.GerenciarGeracaoBoleto(boletos::geracao::TOperacaoBoleto::opVisualizar, true, false);
    };
    return s;
}

// Adds to the common outputs the three boleto operations that write to the form's log. The
// functions keep a pointer to the form, so they must not be called after it is destroyed.
SaidasDocumentos SaidasPadrao(TF_eDoc& t)
{
    TF_eDoc* g = &t;
    SaidasDocumentos s = SaidasComuns();
    // Each call builds a fresh PagamentosNFe, used for one operation and dropped, so no state in
    // that object passes from one operation to the next.
    const auto pagamentos = [g] {
        const EnvioNFe::Log log = [g](const QString& texto, const QColor& cor) { g->exibirLog(texto, cor); };
        return std::make_shared<PagamentosNFe>(log, ServicosPagamentoPadrao(log));
    };
    s.contasBoletoHomologadas = [pagamentos] { return pagamentos()->contasBoletoHomologadas(); };
    s.tipoRemessaBoleto = [pagamentos] { return pagamentos()->tipoRemessaBoleto(); };
    s.incluirBoletosPlugBoleto = [pagamentos] { pagamentos()->incluirBoletosPlugBoleto(); };
    return s;
}

// True when no title without DATA_BAIXA is left for the notes of key 9: three titles with one
// still open count 1 and give false. Notes with no title at all also count 0 and give true. Key 9
// must still be filled when this is called.
bool titulosReceberBaixados()
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND T.DATA_BAIXA IS NULL "
        "AND R.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 9)"));
    q.Open();
    return q.Fields(0).AsInteger() == 0;
}

// The flag belongs to the category of the note's order. A note without an order or category yields
// no row because of the joins, and counts as 0, as does a null flag.
int geraDocSemValidadeFiscal(double idNotaFiscal)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) FROM TORKA_MAT.NOTA_SAIDA NS, TORKA_VEN.PEDIDO P, TORKA_VEN.CATEGORIA_PEDIDO C "
        "WHERE NS.ID_NOTA_FISCAL = :ID AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
        "AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"));
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(idNotaFiscal);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Describes the form through functions that keep a pointer to it, so the description must not
// outlive the form.
TelaDocumentos TelaDocumentosDe(TF_eDoc& t)
{
    TF_eDoc* g = &t;
    TelaDocumentos tela;
    tela.tela = g;
    tela.habilitarBotoes = [g](bool habilitar) { g->habilitarBotoes(habilitar); };
    tela.paginaTransporte = [g] { return g->abaCTeAtiva() || g->abaMDFeAtiva(); };
    tela.selecionarNFe = [g] { return g->selecionarNFe(); };
    tela.selecionarCTe = [g] { return g->selecionarCTe(); };
    // Turns the EAbort of the check into false, letting the caller leave by a plain return; other
    // exceptions pass through.
    tela.selecaoAutorizada = [](db::Dataset& selecao) {
        try {
            verificaSelecaoAutorizada(selecao, AvisoDocumentos);
            return true;
        } catch (const EAbort&) {
            return false;
        }
    };
    // With this on, a return note ("DE") enters the run only when devolucaoEntradaBoleto accepts
    // its company.
    tela.devolucoesPorEmpresa = true;
    return tela;
}

void btnDocumentosClick(TF_eDoc& t, const SaidasDocumentos& saidas) { DocumentosDaSelecao(TelaDocumentosDe(t), saidas); }

// For notes the path is: selection into key 7, financial documents read and split into keys 8 and
// 9, duplicatas, authorisation check, boletos and voucher, keys cleared, then stubs and pallet
// voucher. A transport page goes to the CT-e dialog instead.
void DocumentosDaSelecao(const TelaDocumentos& t, const SaidasDocumentos& saidas)
{
    // Only "SM" goes on to print. "PM", "PA" and "PG" hand over to incluirBoletosPlugBoleto and
    // end there; any other value ends at once. The buttons are switched off after this point, so
    // these exits do not touch them.
    const QString tipo = saidas.tipoRemessaBoleto();
    if (tipo != QLatin1String("SM")) {
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA") || tipo == QLatin1String("PG"))
            saidas.incluirBoletosPlugBoleto();
        return;
    }
    BotoesDesligados botoes(t);
    if (t.paginaTransporte()) {
        try {
            // An Exception while key 16 is being filled does not stop the run: the dialog opens on
            // whatever the key holds by then.
            LimpaClausulaIn(16);
            db::Query* ctes = t.selecionarCTe();
            for (ctes->First(); !ctes->Eof(); ctes->Next())
                InsereClausulaIn(16, ctes->FieldByName(QStringLiteral("ID_CTE")).Value());
        } catch (const Exception&) {
        }
        saidas.documentosCTe(t);
        return;
    }
    LimpaClausulaIn(7);
    db::Query* selecao = t.selecionarNFe();
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const bool devolucao = selecao->FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("DE");
        // Without devolucoesPorEmpresa every selected note goes in. With it, notes of other
        // origins still all go in, and the company is looked up just for the "DE" ones, as the
        // tests stop at the first that decides.
        if (!t.devolucoesPorEmpresa || !devolucao ||
            PagamentosNFe::devolucaoEntradaBoleto(selecao->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat()))
            InsereClausulaIn(7, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
    }
    // Clears the keys on every way out of the block below, including the early returns and
    // exceptions. Its own errors are swallowed because an exception leaving a destructor would end
    // the program.
    struct Limpeza {
        ~Limpeza()
        {
            try {
                for (int chave : {7, 8, 9})
                    LimpaClausulaIn(chave);
            } catch (const Exception&) {
            }
        }
    };
    // Declared outside the block because the pallet voucher needs it after the keys are cleared; 0
    // means there is no current note.
    double notaAtual = 0;
    {
        // First in the block, hence destroyed last, when the query over the financial documents is
        // already gone.
        Limpeza limpeza;
        db::Query docs;
        docs.Name = QStringLiteral("Q_Documentos_Financeiros");
        docs.SQL().SetText(consultas_pagamento::DocumentosFinanceiros());
        docs.Open();
        LimpaClausulaIn(8);
        LimpaClausulaIn(9);
        bool duplicatas = false, boletos = false;
        for (docs.First(); !docs.Eof(); docs.Next()) {
            // "S" sends the row's note to key 8 and raises duplicatas; anything else sends it to
            // key 9 and raises boletos. Rows "S", "N", "S" put two entries in key 8 and one in key
            // 9, with both flags raised.
            const bool duplicata = docs.FieldByName(QStringLiteral("DUPLICATA")).AsString() == QLatin1String("S");
            InsereClausulaIn(duplicata ? 8 : 9, docs.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).Value());
            (duplicata ? duplicatas : boletos) = true;
        }
        // The loop ended past the last row. The company and the return flag come from the first
        // row alone and serve the whole boleto run.
        docs.First();
        const double empresa = docs.IsEmpty() ? 0 : docs.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
        const int notaDevolucao = t.devolucoesPorEmpresa && !docs.IsEmpty() &&
                                          docs.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("DE") &&
                                          PagamentosNFe::devolucaoEntradaBoleto(empresa)
                                      ? 1
                                      : 0;
        if (duplicatas) {
            const bool segue = ImprimeDuplicatas(
                RetornaConfiguracao(QStringLiteral("imprime_duplicata")).AsString(), t.tela, [&saidas] { duplicataPadrao(saidas); },
                [](const QString& texto, bool erro) { ui::MessageDlg(texto, erro ? ui::MsgDlgType::Error : ui::MsgDlgType::Warning, ui::mbOK); });
            // A false result ends the whole run: no boletos, vouchers or stubs follow, though the
            // keys are still cleared.
            if (!segue)
                return;
        }
        // The selection is fetched again for the authorisation check. The duplicatas come before
        // it, so a refusal here stops the boletos and all that follows but not them.
        db::Query* autorizadas = t.selecionarNFe();
        autorizadas->First();
        if (!t.selecaoAutorizada(*autorizadas))
            return;
        if (boletos) {
            // Notes whose titles are all settled get the warning instead of boletos, and the run
            // goes on to the voucher either way.
            if (titulosReceberBaixados())
                AvisoDocumentos(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no "
                                               "programa de Títulos a Receber."));
            else if (saidas.contasBoletoHomologadas())
                saidas.boletos(empresa, notaDevolucao);
        }
        // The row the print check left current (the kit's walks to the last note).
        if (!autorizadas->IsEmpty())
            notaAtual = autorizadas->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
        if (notaAtual > 0)
            VisualizaVoucher(notaAtual, saidas.visualiza);
    }
    // Keys 7, 8 and 9 are cleared; the pending stubs and the pallet voucher follow, their
    // errors ignored.
    try {
        VisualizaCanhotosPendentes(saidas.visualiza);
    } catch (const Exception&) {
    }
    // Has a try of its own so that an error in the stubs does not keep the pallet voucher from
    // showing.
    try {
        if (notaAtual > 0)
            VisualizaValePallet(notaAtual, saidas.visualiza);
    } catch (const Exception&) {
    }
}

// Prints the receipts of the notes under key 1, which the caller must have filled; linhas is the
// number of item lines on a page. With no page row it ends without a message.
void imprimeComprovante(int linhas, bool visualiza, const SaidasDocumentos& saidas)
{
    db::Query quebra;
    quebra.Name = QStringLiteral("Q_ComprovanteQuebra");
    quebra.SQL().SetText(SqlComprovanteQuebra());
    quebra.ParamByName(QStringLiteral("linhas")).SetAsFloat(linhas);
    quebra.Open();
    if (quebra.IsEmpty())
        return;
    // The report reads its pages from quebra while it prints, so the query has to stay open and
    // alive until the output returns.
    RelatorioComprovante r = MontaRelatorioComprovante(quebra);
    (visualiza ? saidas.visualiza : saidas.imprime)(*r.relatorio);
}

// Key 13 changes meaning here: the order numbers left by the receipts give way to the ids of the
// selected notes. The receipts must therefore be finished before this is called.
void imprimeRelacaoCanhotos(TF_eDoc& t, bool visualiza, const SaidasDocumentos& saidas)
{
    db::Query& selecao = t.Q_NFeSelecionada;
    LimpaClausulaIn(13);
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        InsereClausulaIn(13, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value());
    db::Query canhotos;
    canhotos.Name = QStringLiteral("Q_Canhotos");
    canhotos.SQL().SetText(QStringLiteral(
        "SELECT NF.NUMERO_DOCUMENTO, NF.SERIE, NF.RAZAO_SOCIAL, NF.VALOR_TOTAL, NF.CHAVE_ACESSO, NF.CODIGO_EMPRESA "
        "FROM TORKA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 13) "
        "ORDER BY NF.NUMERO_DOCUMENTO"));
    canhotos.Open();
    if (canhotos.IsEmpty())
        return;
    report::DatasetPipeline dados(canhotos);
    report::Report r;
    r.Name = QStringLiteral("ppCanhotos");
    r.Title = QStringLiteral("Relação de Canhotos");
    r.Data = &dados;
    report::Band* cabecalho = r.AddBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"), 10);
    cabecalho->AddFixedLabel(QStringLiteral("Titulo"), 0, 0, 120, 6, QStringLiteral("RELAÇÃO DE CANHOTOS"), 12, true);
    report::Band* linha = r.AddBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 6);
    // The columns span 0 to 20, 22 to 92, 94 to 119 and 121 to 191, two units apart, so widening
    // one means moving those to its right.
    linha->AddFixedField(QStringLiteral("NUMERO_DOCUMENTO"), 0, 0, 20, 5, 8);
    linha->AddFixedField(QStringLiteral("RAZAO_SOCIAL"), 22, 0, 70, 5, 8);
    linha->AddFixedField(QStringLiteral("VALOR_TOTAL"), 94, 0, 25, 5, 8, false, QStringLiteral("#,0.00"));
    linha->AddFixedField(QStringLiteral("CHAVE_ACESSO"), 121, 0, 70, 5, 8);
    (visualiza ? saidas.visualiza : saidas.imprime)(r);
}

// Sorts the selection into accepted notes, which go under key 1, and refused ones, whose numbers
// are kept for the final message. Only with at least one accepted note does the options dialog
// open.
void btnComprovanteClick(TF_eDoc& t, const SaidasDocumentos& saidas)
{
    db::Query* selecao = t.selecionarNFe();
    if (selecao->IsEmpty()) {
        AvisoDocumentos(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"));
        return;
    }
    // The refused notes are left out of the receipt; the others print, and the message names
    // the refused ones.
    QStringList recusadas;
    LimpaClausulaIn(1);
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString situacao = selecao->FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed();
        const double id = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
        // A note is refused only when all the conditions hold: status neither "A" nor "C",
        // emission form 1, and an order category that does not issue documents without fiscal
        // validity. Status "R" with form 1 and flag 0 is refused, while the same note with form 2
        // goes in. The category query comes last, so it runs just for notes the other tests have
        // not already accepted.
        if (situacao != QLatin1String("A") && situacao != QLatin1String("C") &&
            selecao->FieldByName(QStringLiteral("FORMA_EMISSAO")).AsInteger() == 1 && geraDocSemValidadeFiscal(id) == 0)
            recusadas << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
        else
            InsereClausulaIn(1, Variant(id));
    }
    // With five notes selected and two refused, 2 < 5 lets the receipts go on; with all five
    // refused, 5 < 5 does not.
    const bool algumaAceita = recusadas.size() < selecao->RecordCount();
    // The manager's selection now holds the accepted notes only.
    t.Q_NFeSelecionada.Close();
    t.Q_NFeSelecionada.Open();
    try {
        if (algumaAceita) {
            // Emptied before the receipts add their orders, so that orders of an earlier run do
            // not reach the traceability page.
            LimpaClausulaIn(13);
            TF_eDoc_Impressao_Comprovantes opcoes;
            if (opcoes.ShowModal() == ui::mrOk) {
                // The receipts go before the list of stubs because both use key 13, and the list
                // overwrites it.
                if (opcoes.cbxComprovanteEntrega->isChecked())
                    imprimeComprovante(13, opcoes.vVisualiza, saidas);
                if (opcoes.cbxRelacaoCanhotos->isChecked())
                    imprimeRelacaoCanhotos(t, opcoes.vVisualiza, saidas);
            }
        }
    } catch (const Exception& e) {
        // Errors are shown here rather than passed on, so the message about the refused notes
        // still appears afterwards.
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
    if (!recusadas.isEmpty())
        AvisoDocumentos(QStringLiteral("Os Documentos ") + recusadas.join(QStringLiteral(", ")) +
              QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!") +
              (algumaAceita ? QStringLiteral("\rOS outros Documentos Selecionados foram impressos!") : QString()));
}

// The handlers keep a pointer to the form, whose own buttons they are attached to. A button that
// is not found is skipped, so a form lacking some of them can still be wired.
void LigaDocumentos(TF_eDoc& t)
{
    TF_eDoc* g = &t;
    // The outputs are built anew at each click. An EAbort means a quiet stop and is caught so that
    // it does not leave the button's handler.
    const auto documentos = [g](QObject*) {
        try {
            btnDocumentosClick(*g, SaidasPadrao(*g));
        } catch (const EAbort&) {
        }
    };
    const auto comprovante = [g](QObject*) { btnComprovanteClick(*g, SaidasPadrao(*g)); };
    for (const char* nome : {"btnDocumentos", "btnDocumentosPy"})
        if (auto* b = t.findChild<ui::SpeedButton*>(QString::fromLatin1(nome)))
            b->OnClick = documentos;
    for (const char* nome : {"btnComprovante", "btnComprovantePy"})
        if (auto* b = t.findChild<ui::SpeedButton*>(QString::fromLatin1(nome)))
            b->OnClick = comprovante;
    // The load page: the commitment term of the marked notes' loads, the list to a spreadsheet,
    // and the observations of the first selected note (also on the purchase-order page).
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("btnTermoCompromisso")))
        b->OnClick = [g](QObject*) {
            btnTermoCompromissoClick(
                g->Q_Romaneio, g->Q_ParametrosVendas,
                [g] {
                    // Sets the company whose sales parameters the commitment term uses: that of
                    // the current document, or 0 when there is no open document or it has no
                    // CODIGO_EMPRESA field.
                    db::Query* atual = g->documentoAtual();
                    const db::Field* empresa = atual && atual->Active() ? atual->FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
                    g->Q_ParametrosVendas.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa ? empresa->AsInteger() : 0);
                    g->Q_ParametrosVendas.Open();
                },
                AvisoDocumentos, ImprimeModeloSemTela);
        };
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("btnExportaRomaneioExcel")))
        b->OnClick = [g](QObject*) { btnExportaRomaneioExcelClick(g->Q_Romaneio, g->findChild<ui::DBGrid*>(QStringLiteral("DBTVRomaneio"))); };
    const auto observacoes = [g](QObject*) {
        db::Query* selecao = g->selecionarNFe();
        // Comes before the observations are opened, so an exception from the check leaves them
        // unopened; an EAbort ends quietly in the button's handler below.
        verificaSelecaoObservacoes(*selecao, AvisoDocumentos);
        db::Query q;
        q.Name = QStringLiteral("Q_Observacoes");
        ObservacoesDaNota(g, g, *selecao, q);
    };
    // After an NF-e send, the pallet voucher of the first selected note.
    t.Operacoes.valePallet = [g](double nota) { VisualizaValePallet(nota, SaidasPadrao(*g).visualiza); };
    for (const char* nome : {"btnObservacoesRomaneio", "btnObservacoesCompraGado"})
        if (auto* b = t.findChild<ui::SpeedButton*>(QString::fromLatin1(nome)))
            b->OnClick = [observacoes](QObject* sender) {
                // The shared function lets EAbort out, so it is caught here, once for both
                // buttons.
                try {
                    observacoes(sender);
                } catch (const EAbort&) {
                }
            };
}

} // namespace torka::edoc
