#include "edoc/server/cte/PaginaViagem.h"

#include "edoc/frame/viagem/MonitoramentoKit.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace torka::edoc {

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
    if (!monitoramento)
        monitoramento = std::make_shared<expedicao::MonitoramentoKit>();
    monitoramentoDaTela(t, *monitoramento);
    auto* botao = t.findChild<ui::SpeedButton*>(QStringLiteral("BtnMonitoramento"));
    if (!botao)
        return;
    botao->OnClick = [monitoramento, botao](QObject*) { monitoramento->BtnMonitoramentoClick(botao->isEnabled()); };
}

} // namespace torka::edoc
