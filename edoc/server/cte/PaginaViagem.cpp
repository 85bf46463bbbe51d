#include "edoc/server/cte/PaginaViagem.h"

#include "edoc/frame/viagem/MonitoramentoKit.h"
#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace torka::edoc {

bool verificarMDFeViagem(TF_eDoc& t, int SequencialRomaneio, int IdCteViagem)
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
    auto* paginas = t.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* pagina = t.findChild<QWidget*>(QStringLiteral("TabSheetMDFe"));
    if (paginas && pagina) {
        // Shown beside the trip page; the user's own change of page runs its handler.
        const QSignalBlocker semMudanca(paginas);
        paginas->setTabVisible(paginas->indexOf(pagina), true);
    }
    return true;
}

void monitoramentoDaTela(TF_eDoc& t, expedicao::MonitoramentoKit& monitoramento)
{
    TF_eDoc* tela = &t;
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

void LigaPaginaViagem(TF_eDoc& t, std::shared_ptr<expedicao::MonitoramentoKit> monitoramento)
{
    TF_eDoc* tela = &t;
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
    auto* botao = t.findChild<ui::SpeedButton*>(QStringLiteral("BtnMonitoramento"));
    if (!botao)
        return;
    botao->OnClick = [monitoramento, botao](QObject*) { monitoramento->BtnMonitoramentoClick(botao->isEnabled()); };
}

} // namespace torka::edoc
