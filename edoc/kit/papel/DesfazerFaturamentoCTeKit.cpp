#include "edoc/kit/papel/DesfazerFaturamentoCTeKit.h"

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/cte/DesfazerFaturamentoCTe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

namespace torka::edoc {

DesfazerFaturamentoCTeKit::DesfazerFaturamentoCTeKit(TF_eDoc_Nativo& tela) : t_(tela)
{
    Ui::TF_eDoc_Nativo& u = *t_.tela;
    u.btnDesfazerFaturamentoCTe->OnClick = [this](QObject*) { btnDesfazerFaturamentoCTeClick(); };
    // Shown on the trip page only.
    ui::ConnectHandler(u.PageControl1, &QTabWidget::currentChanged, &t_, [&u](int) {
        u.btnDesfazerFaturamentoCTe->setVisible(u.PageControl1->currentWidget() == u.TabSheetViagem);
    });
}

bool DesfazerFaturamentoCTeKit::romaneioComCTe()
{
    Ui::TF_eDoc_Nativo& u = *t_.tela;
    if (!u.PageControl1->isTabVisible(u.PageControl1->indexOf(u.TabSheetRomaneio)) || !t_.Q_Romaneio.Active() ||
        t_.Q_Romaneio.IsEmpty())
        return false;
    db::Query Q_VerificaFat_NFe_CTe;
    Q_VerificaFat_NFe_CTe.SQL().SetText(QString::fromUtf8(sql::kVerificaFatNFeCTe));
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .SetValue(t_.Q_Romaneio.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).Value());
    Q_VerificaFat_NFe_CTe.Open();
    return !Q_VerificaFat_NFe_CTe.IsEmpty();
}

void DesfazerFaturamentoCTeKit::desfazerFaturamentoCTe(int IdViagem, int IdCTe)
{
    desfaturarCTe(romaneioComCTe(), IdViagem, IdCTe);
}

void DesfazerFaturamentoCTeKit::btnDesfazerFaturamentoCTeClick()
{
    Ui::TF_eDoc_Nativo& u = *t_.tela;
    DesfazerFaturamentoCTe desfazer;
    desfazer.selecionarCTe = [this]() -> db::Dataset* { return t_.selecionarCTe(); };
    desfazer.verificaSelecao = [this](db::Dataset& selecao) { return t_.verificaSelecaoFaturamento(selecao); };
    desfazer.habilitarBotoes = [this](bool habilitado) { t_.servicosTela->habilitarBotoes(habilitado, false); };
    desfazer.reselecionarCTe = [this](db::Dataset& selecao) { t_.atualizarSelecaoCTe(selecao); };
    desfazer.reselecionarNFe = [this] { t_.selecionarNFe(); };
    // The list the CT-e were ticked in: the CT-e page's, else the trip page's.
    desfazer.lista = u.PageControl1->isTabVisible(u.PageControl1->indexOf(u.TabSheetCTe)) ? static_cast<db::Dataset*>(&t_.Q_Cte)
                                                                                          : &t_.Q_Viagem;
    desfazer.Q_Viagem = &t_.Q_Viagem;
    desfazer.romaneioComCTe = [this] { return romaneioComCTe(); };
    desfazer.btnDesfazerFaturamentoCTeClick();
}

} // namespace torka::edoc
