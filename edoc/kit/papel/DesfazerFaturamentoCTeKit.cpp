#include "edoc/kit/papel/DesfazerFaturamentoCTeKit.h"

#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/cte/DesfazerFaturamentoCTe.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QTabWidget>

#include <utility>

namespace torka::edoc {

DesfazerFaturamentoCTeKit::DesfazerFaturamentoCTeKit(TelaDesfazerFaturamentoCTeKit tela) : t_(std::move(tela))
{
    t_.botao->OnClick = [this](QObject*) { btnDesfazerFaturamentoCTeClick(); };
    // Shown on the trip page only.
    ui::ConnectHandler(t_.paginas, &QTabWidget::currentChanged, t_.dono, [this](int) {
        t_.botao->setVisible(t_.paginas->currentWidget() == t_.paginaViagem);
    });
}

bool DesfazerFaturamentoCTeKit::romaneioComCTe()
{
    if (!t_.paginas->isTabVisible(t_.paginas->indexOf(t_.paginaRomaneio)) || !t_.Q_Romaneio->Active() ||
        t_.Q_Romaneio->IsEmpty())
        return false;
    db::Query Q_VerificaFat_NFe_CTe;
    Q_VerificaFat_NFe_CTe.SQL().SetText(QString::fromUtf8(sql::kVerificaFatNFeCTe));
    Q_VerificaFat_NFe_CTe.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .SetValue(t_.Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).Value());
    Q_VerificaFat_NFe_CTe.Open();
    return !Q_VerificaFat_NFe_CTe.IsEmpty();
}

void DesfazerFaturamentoCTeKit::desfazerFaturamentoCTe(int IdViagem, int IdCTe)
{
    desfaturarCTe(romaneioComCTe(), IdViagem, IdCTe);
}

void DesfazerFaturamentoCTeKit::btnDesfazerFaturamentoCTeClick()
{
    DesfazerFaturamentoCTe desfazer;
    desfazer.selecionarCTe = t_.selecionarCTe;
    desfazer.verificaSelecao = t_.verificaSelecaoFaturamento;
    desfazer.habilitarBotoes = t_.habilitarBotoes;
    desfazer.reselecionarCTe = t_.atualizarSelecaoCTe;
    desfazer.reselecionarNFe = t_.selecionarNFe;
    // The list the CT-e were ticked in: the CT-e page's, else the trip page's.
    desfazer.lista = t_.paginas->isTabVisible(t_.paginas->indexOf(t_.paginaCTe)) ? static_cast<db::Dataset*>(t_.Q_Cte)
                                                                                 : t_.Q_Viagem;
    desfazer.Q_Viagem = t_.Q_Viagem;
    desfazer.romaneioComCTe = [this] { return romaneioComCTe(); };
    desfazer.btnDesfazerFaturamentoCTeClick();
}

} // namespace torka::edoc
