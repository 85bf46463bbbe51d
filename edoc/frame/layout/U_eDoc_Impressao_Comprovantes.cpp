#include "edoc/frame/layout/U_eDoc_Impressao_Comprovantes.h"

#include "ui_U_eDoc_Impressao_Comprovantes.h"

#include "platform/ui/Dialogs.h"

#include <QCheckBox>

namespace torka::edoc {

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget* owner)
    : TF_Print_Form5(owner), tela(std::make_unique<Ui::TF_eDoc_Impressao_Comprovantes>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDoc_Impressao_Comprovantes"));
    SetCaption(QStringLiteral("Impressão Comprovantes"));
    cbxComprovanteEntrega = tela->cbxComprovanteEntrega;
    cbxRelacaoCanhotos = tela->cbxRelacaoCanhotos;
    B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    OnShow = [this](QObject*) {
        FormShow();
        vVisualiza = false;
    };
}

TF_eDoc_Impressao_Comprovantes::~TF_eDoc_Impressao_Comprovantes() = default;

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(QObject* Sender)
{
    if (!cbxComprovanteEntrega->isChecked() && !cbxRelacaoCanhotos->isChecked()) {
        ui::MessageDlg(QStringLiteral("Não foi selecionado uma opção para impressão!"), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    vVisualiza = Sender == B_Visualiza;
    SetModalResult(ui::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_SairClick(QObject*)
{
    SetModalResult(ui::mrCancel);
}

} // namespace torka::edoc

#include "moc_U_eDoc_Impressao_Comprovantes.cpp"
