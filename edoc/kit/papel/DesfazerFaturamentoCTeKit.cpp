#include "edoc/kit/papel/DesfazerFaturamentoCTeKit.h"

#include "core/U_TORKA_Negocio.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "edoc/server/ConsultasEdoc.h"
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
    db::Query bloco;
    if (romaneioComCTe()) {
        bloco.SQL().SetText(QStringLiteral("BEGIN torka_fis.pkg_cte.DESFATURAR_CTE_ROMANEIO(0, :p_id_cte); COMMIT; END;"));
    } else {
        bloco.SQL().SetText(QStringLiteral("BEGIN torka_fis.pkg_cte.DESFATURAR_CTE(:p_id_viagem, :p_id_cte); COMMIT; END;"));
        bloco.ParamByName(QStringLiteral("p_id_viagem")).SetAsInteger(IdViagem);
    }
    bloco.ParamByName(QStringLiteral("p_id_cte")).SetAsInteger(IdCTe);
    bloco.ExecSQL();
}

void DesfazerFaturamentoCTeKit::btnDesfazerFaturamentoCTeClick()
{
    VerificaPermissaoFaturarCTe();
    db::Dataset& selecao = *t_.selecionarCTe();
    selecao.First();
    if (!t_.verificaSelecaoFaturamento(selecao))
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::MsgDlgType::Confirmation,
                       ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    t_.servicosTela->habilitarBotoes(false, false);
    // The list the CT-e were ticked in: the CT-e page's, else the trip page's.
    Ui::TF_eDoc_Nativo& u = *t_.tela;
    db::Query* lista = u.PageControl1->isTabVisible(u.PageControl1->indexOf(u.TabSheetCTe)) ? &t_.Q_Cte : &t_.Q_Viagem;
    const int viagem = t_.Q_Viagem.Active() && !t_.Q_Viagem.IsEmpty()
                           ? t_.Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger()
                           : 0;
    try {
        if (lista->Active())
            for (lista->First(); !lista->Eof(); lista->Next())
                if (lista->FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
                    desfazerFaturamentoCTe(viagem, lista->FieldByName(QStringLiteral("ID_CTE")).AsInteger());
    } catch (...) {
        t_.servicosTela->habilitarBotoes(true, false);
        t_.atualizarSelecaoCTe(selecao);
        throw;
    }
    ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::MsgDlgType::Information, ui::mbOK);
    t_.selecionarNFe();
    if (lista->Active()) {
        lista->Close();
        lista->Open();
    }
    t_.servicosTela->habilitarBotoes(true, false);
}

} // namespace torka::edoc
