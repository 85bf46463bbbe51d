#include "core/reports/U_RelatorioExportar.h"

#include "core/forms/ToolBarFrame.h"
#include "core/reports/C_Print_Form5.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace torka::reports {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

QString CaminhoPdf(const QString& caminho)
{
    return caminho + QStringLiteral(".pdf");
}

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    resize(489, 168);
    // The fields fill the client area under the tool bar.
    auto* cliente = new QWidget(this);
    forms::AlinhaCliente(cliente);
    auto* campos = new QGridLayout(cliente);
    Label1 = Add<QLabel>(QStringLiteral("Label1"), cliente);
    cxComboFormaExportar = Add<QComboBox>(QStringLiteral("cxComboFormaExportar"), cliente);
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label11 = Add<QLabel>(QStringLiteral("Label11"), cliente);
    caminho = Add<QLineEdit>(QStringLiteral("caminho"), cliente);
    caminho->setMinimumWidth(331);
    b_arquivo = Add<ui::SpeedButton>(QStringLiteral("b_arquivo"), cliente);
    b_arquivo->setText(QStringLiteral("..."));
    b_arquivo->setFixedSize(20, 22);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(cxComboFormaExportar, 0, 1);
    campos->addWidget(Label11, 1, 0);
    campos->addWidget(caminho, 1, 1);
    campos->addWidget(b_arquivo, 1, 2);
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

void TF_RelatorioExportar::Retranslate()
{
    TF_Consult_Form5::Retranslate();
    SetCaption(QStringLiteral("Exportar"));
    B_Localiza->SetCaption(QStringLiteral("&Salvar"));
    B_Localiza->SetHint(QStringLiteral("Salvar"));
    Label1->setText(QStringLiteral("Formato"));
    Label11->setText(QStringLiteral("Caminho"));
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

} // namespace torka::reports

#include "moc_U_RelatorioExportar.cpp"
