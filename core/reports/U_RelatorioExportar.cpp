#include "core/reports/U_RelatorioExportar.h"
#include "ui_U_RelatorioExportar.h"

#include "core/forms/ToolBarFrame.h"
#include "core/reports/C_Print_Form5.h"

#include "platform/ui/UiBinder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace torka::reports {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

QString CaminhoPdf(const QString& caminho)
{
    return caminho + QStringLiteral(".pdf");
}

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner), ui_(std::make_unique<Ui::TF_RelatorioExportar>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    ui::UiBinder(*this).Apply();
    // The fields fill the client area under the tool bar.
    forms::AlinhaCliente(ui_->cliente);
    Label1 = ui_->Label1;
    cxComboFormaExportar = ui_->cxComboFormaExportar;
    Label11 = ui_->Label11;
    caminho = ui_->caminho;
    b_arquivo = ui_->b_arquivo;
    SaveDialog1 = Add<ui::SaveDialog>(QStringLiteral("SaveDialog1"), nullptr);
    SaveDialog1->DefaultExt = QStringLiteral("xlsx");
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    ToolBar1->Arrange();
    b_arquivo->OnClick = [this](QObject* s) { b_arquivoClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    OnCreate = [this](QObject*) { FormCreate(); };
    OnDestroy = [this](QObject*) { FormDestroy(); };
    OnShow = [this](QObject*) { FormShow(); };
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::Retranslate()
{
    TF_Consult_Form5::Retranslate();
    ui_->retranslateUi(this);
    auto tr = [](const char* text) { return QCoreApplication::translate("TF_RelatorioExportar", text); };
    B_Localiza->SetCaption(tr("&Salvar"));
    B_Localiza->SetHint(tr("Salvar"));
}

void TF_RelatorioExportar::FormCreate()
{
    // The export engine lives as long as this dialog.
    ui::CreateForm(F_Print_Form5, nullptr);
}

void TF_RelatorioExportar::FormDestroy()
{
    ui::FreeAndNil(F_Print_Form5);
}

void TF_RelatorioExportar::FormShow()
{
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    if (SaveDialog1->Execute())
        caminho->setText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const QString arquivo = caminho->text();
    if (arquivo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
        if (ppRelatorio)
            F_Print_Form5->exportar_pdf(*ppRelatorio, CaminhoPdf(arquivo));
    } else if (Q_Registro) {
        F_Print_Form5->exportar_excel2(*Q_Registro, arquivo);
    }
}

void MostraExportacaoRelatorio(QWidget* dono, db::Dataset* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas)
{
    ui::CreateForm(F_RelatorioExportar, dono);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_RelatorioExportar); }
    } libera;
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}

} // namespace torka::reports

#include "moc_U_RelatorioExportar.cpp"
