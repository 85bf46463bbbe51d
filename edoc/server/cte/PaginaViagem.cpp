#include "edoc/server/cte/PaginaViagem.h"

#include "edoc/frame/viagem/MonitoramentoKit.h"
#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/GerenciadorEdoc.h"
#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/Dialogs.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace torka::edoc {

bool verificarMDFeViagem(GerenciadorEdoc& t, int SequencialRomaneio, int IdCteViagem)
{
    // Q_VerificaFatVia_MDFe: without a manifest the MDF-e list is left as it was.
    db::Query verifica;
    verifica.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.MDFE M WHERE ") + QString::fromUtf8(EDOC_MDFE_DA_VIAGEM));
    verifica.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(SequencialRomaneio);
    verifica.ParamByName(QStringLiteral("ID_CTE_VIAGEM")).SetAsInteger(IdCteViagem);
    verifica.Open();
    if (verifica.Fields(0).AsInteger() == 0)
        return false;
    db::Query& mdfe = t.Q_MDFe;
    mdfe.Close();
    mdfe.SQL().SetText(QString::fromUtf8(sql::kMDFeRomaneioViagem));
    mdfe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsInteger(SequencialRomaneio);
    mdfe.ParamByName(QStringLiteral("ID_CTE_VIAGEM")).SetAsInteger(IdCteViagem);
    mdfe.Open();
    if (mdfe.IsEmpty())
        return false;
    auto* paginas = t.janela().findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pagina = t.janela().findChild<QWidget*>(QStringLiteral("TabSheetMDFe"));
    if (paginas && pagina) {
        // Shown beside the trip page; the user's own change of page runs its handler.
        const QSignalBlocker semMudanca(paginas);
        paginas->setTabVisible(paginas->indexOf(pagina), true);
    }
    return true;
}

BotoesSelecaoCTe botoesDaSelecaoCTe(db::Dataset& selecionados)
{
    BotoesSelecaoCTe b;
    if (!selecionados.Active() || selecionados.IsEmpty())
        return b;
    selecionados.Last();
    const QString especie = selecionados.FieldByName(QStringLiteral("ESPECIE")).AsString();
    if (especie == QLatin1String("CTe"))
        b.operacoes = BotoesSelecaoCTe::Operacoes::Todas;
    else if (especie == QLatin1String("CT"))
        b.operacoes = BotoesSelecaoCTe::Operacoes::SoImpressao;
    b.cancela = documentoEmitidoForaSistema(selecionados.FieldByName(QStringLiteral("ID_CTE")).AsFloat()) == 1;
    return b;
}

void botoesPelaSelecaoCTe(GerenciadorEdoc& t, db::Dataset& lista)
{
    InsereMarcadosSemMover(lista, QStringLiteral("ID_CTE"), 1);
    t.Q_CTeSelecionado.Close();
    t.Q_CTeSelecionado.Open();
    const BotoesSelecaoCTe b = botoesDaSelecaoCTe(t.Q_CTeSelecionado);
    const auto liga = [&t](std::initializer_list<const char*> nomes, bool ligado) {
        for (const char* nome : nomes)
            if (auto* botao = t.janela().findChild<QWidget*>(QString::fromLatin1(nome)))
                botao->setEnabled(ligado);
    };
    switch (b.operacoes) {
    case BotoesSelecaoCTe::Operacoes::Todas:
        t.habilitarBotoes(true, true);
        break;
    case BotoesSelecaoCTe::Operacoes::SoImpressao:
        liga({"btnImprime", "btnPreview"}, true);
        liga({"btnEnvia", "btnResolve", "btnCancela", "btnEncerra", "btnReenvia", "btnExporta", "btnInutiliza", "btnDocumentos",
              "BtnCertificados"},
             false);
        if (auto* termo = t.janela().findChild<QWidget*>(QStringLiteral("btnTermoCompromisso")))
            termo->setVisible(false);
        break;
    case BotoesSelecaoCTe::Operacoes::Nenhuma:
        t.habilitarBotoes(false);
        break;
    }
    if (b.cancela)
        liga({"btnCancela"}, true);
}

void cxGridDBTViagemSelPropertiesEditValueChanged(GerenciadorEdoc& t)
{
    botoesPelaSelecaoCTe(t, t.Q_Viagem);
}

void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(GerenciadorEdoc& t)
{
    botoesPelaSelecaoCTe(t, t.Q_Cte);
}

bool verificaSelecaoObservacoesCTe(db::Dataset& Selecao)
{
    int linhas = 0, foraDigitacao = 0;
    for (Selecao.First(); !Selecao.Eof(); Selecao.Next()) {
        ++linhas;
        if (Selecao.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != QLatin1String("D"))
            ++foraDigitacao;
    }
    Selecao.First();
    if (linhas == 0) {
        ui::MessageDlg(QStringLiteral("Selecione um conhecimento para prosseguir!"), ui::MsgDlgType::Warning, ui::mbOK);
        return false;
    }
    if (foraDigitacao > 0) {
        ui::MessageDlg(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        return false;
    }
    return true;
}

void abrirObservacoesCTe(db::Query& Q_Observacoes, double IdCTe)
{
    Q_Observacoes.Close();
    Q_Observacoes.SQL().SetText(QStringLiteral("SELECT 'ct' TIPO, C.OBSERVACOES_GERAIS OBSERVACOES, C.ID_CTE FROM TORKA_FIS.CTE C "
                                               "WHERE C.ID_CTE = :ID_CTE"));
    Q_Observacoes.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(IdCTe);
    Q_Observacoes.Open();
}

void btnObservacoesViagemClick(GerenciadorEdoc& t)
{
    db::Query* selecao = t.selecionarCTe();
    if (!selecao || !verificaSelecaoObservacoesCTe(*selecao))
        return;
    db::Query Q_Observacoes;
    abrirObservacoesCTe(Q_Observacoes, selecao->FieldByName(QStringLiteral("ID_CTE")).AsFloat());
    if (t.Operacoes.editarObservacoes)
        t.Operacoes.editarObservacoes(t, Q_Observacoes, selecao->FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed());
}

void monitoramentoDaTela(GerenciadorEdoc& t, expedicao::MonitoramentoKit& monitoramento)
{
    GerenciadorEdoc* tela = &t;
    monitoramento.exibirLog = [tela](const QString& texto, const QColor& cor) { tela->exibirLog(texto, cor); };
    monitoramento.codigoEmpresa = [tela] {
        db::Query* atual = tela->documentoAtual();
        return atual ? atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat() : 0.0;
    };
    monitoramento.confirma = [](const QString& pergunta) {
        return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    };
    monitoramento.avisa = [](const QString& aviso) { ui::MessageDlg(aviso, ui::MsgDlgType::Warning, ui::mbOK); };
}

void LigaPaginaViagem(GerenciadorEdoc& t, std::shared_ptr<expedicao::MonitoramentoKit> monitoramento)
{
    GerenciadorEdoc* tela = &t;
    if (auto* marca = t.janela().findChild<ui::CxGridColumn*>(QStringLiteral("cxGridDBTViagemSel")))
        marca->OnEditValueChanged = [tela](QObject*) { cxGridDBTViagemSelPropertiesEditValueChanged(*tela); };
    if (auto* marca = t.janela().findChild<ui::CxGridColumn*>(QStringLiteral("cxGridDBTCTeAvulsoSel")))
        marca->OnEditValueChanged = [tela](QObject*) { cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(*tela); };
    if (auto* observacoes = t.janela().findChild<ui::SpeedButton*>(QStringLiteral("btnObservacoesViagem")))
        observacoes->OnClick = [tela](QObject*) { btnObservacoesViagemClick(*tela); };
    t.Q_Viagem.AfterScroll = [tela](db::Dataset& viagens) {
        if (tela->abaRomaneioVisivel() || viagens.IsEmpty())
            return;
        const db::Field* campo = viagens.FindField(QStringLiteral("ID_CTE_VIAGEM"));
        if (!campo || campo->AsInteger() == tela->v_sequencial_viagem_selecionada)
            return;
        tela->v_sequencial_viagem_selecionada = campo->AsInteger();
        verificarMDFeViagem(*tela, 0, tela->v_sequencial_viagem_selecionada);
    };
    if (!monitoramento)
        monitoramento = std::make_shared<expedicao::MonitoramentoKit>();
    monitoramentoDaTela(t, *monitoramento);
    auto* botao = t.janela().findChild<ui::SpeedButton*>(QStringLiteral("BtnMonitoramento"));
    if (!botao)
        return;
    botao->OnClick = [monitoramento, botao](QObject*) { monitoramento->BtnMonitoramentoClick(botao->isEnabled()); };
}

} // namespace torka::edoc
