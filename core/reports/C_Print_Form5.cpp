#include "core/reports/C_Print_Form5.h"

#include "core/U_TORKA_Arquivos.h"
#include "core/reports/ComponentesDaTela.h"
#include "core/reports/PlanilhaXlsx.h"
#include "core/reports/U_Preview.h"
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/EnterKey.h"

#include "ui_C_Print_Form5.h"

#include <QFileInfo>

namespace torka::reports {

TF_Print_Form5* F_Print_Form5 = nullptr;

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : ui::Form(owner), ui_(std::make_unique<Ui::TF_Print_Form5>())
{
    ui_->setupUi(this);
    RegistraComponentes(*this);
    Panel_ToolBar = ui_->Panel_ToolBar;
    Panel_TopToolBar = ui_->Panel_TopToolBar;
    Bevel_Panel = ui_->Bevel_Panel;
    Bevel_Panel->Shape = ui::BevelShape::BottomLine;
    ToolBar1 = ui_->ToolBar1;
    B_Visualiza = ui_->B_Visualiza;
    B_Imprime = ui_->B_Imprime;
    B_Exportar = ui_->B_Exportar;
    B_Envia = ui_->B_Envia;
    ToolButton1 = ui_->ToolButton1;
    B_Sair = ui_->B_Sair;
    PrintDialog1 = Add<ui::PrintDialog>(QStringLiteral("PrintDialog1"), nullptr);

    B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    KeyPreview = true;
    OnCreate = [this](QObject*) { FormCreate(); };
    OnShow = [this](QObject*) { FormShow(); };
    OnKeyPress = [this](QObject*, QChar& key) { FormKeyPress(key); };
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::Retranslate()
{
    ui::Form::Retranslate();
    ui_->retranslateUi(this);
}

void TF_Print_Form5::FormCreate()
{
    ui::Application::Instance().ProcessMessages();
    guarda_.Assume(*this, *B_Visualiza, *B_Imprime);
}

void TF_Print_Form5::FormKeyPress(QChar& Key)
{
    if (Key == QChar(13) && ui::HandleEnterKey(*this, ui::MemoKeepsEnter))
        Key = QChar(0);
}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    PrintDialog1->Execute();
}

void TF_Print_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report)
{
    ui::CreateForm(F_Preview, this);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_Preview); }
    } libera;
    F_Preview->Execute(Report);
}

bool TF_Print_Form5::PodeSobrescrever(const QString& arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return true;
    return ui::MessageDlg(QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?"),
                          ui::MsgDlgType::Warning, ui::mbYesNo) == ui::mrYes;
}

void TF_Print_Form5::exportar_excel(db::Dataset& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (NomeDePlanilhaXls(caminho)) {
        ui::MessageDlg(MensagemPlanilhaXls(), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    if (!PodeSobrescrever(caminho))
        return;
    {
        ui::WaitCursor espera(ui::Cursor::SQLWait);
        OpcoesPlanilha opcoes;
        opcoes.Colunas = NumeroTotalColunas;
        opcoes.NomeAba = QStringLiteral("Plan1");
        opcoes.TextoComoValor = true;
        GravaPlanilhaXlsx(Q_Registro, caminho, opcoes);
    }
    ui::MessageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Print_Form5::exportar_excel2(db::Dataset& Q_Registro, const QString& caminho)
{
    if (NomeDePlanilhaXls(caminho)) {
        ui::MessageDlg(MensagemPlanilhaXls(), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    try {
        OpcoesPlanilha opcoes;
        opcoes.AbaVaziaNoFim = true;
        GravaPlanilhaXlsx(Q_Registro, caminho, opcoes);
    } catch (const std::exception&) {
        // One message for every failure of the export, as the screen has always given.
        ui::MessageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    if (ui::MessageBox(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                       QStringLiteral(".:: Processo Concluído ::."), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
        AbrePlanilha(caminho);
}

void TF_Print_Form5::AbrePlanilha(const QString& arquivo)
{
    // The desktop opens the file with the user's spreadsheet program.
    if (!AbreArquivo(arquivo))
        ui::MessageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão instalado!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    if (!PodeSobrescrever(caminho))
        return;
    // These stay on the caller's report, as its later prints rely on.
    ppRelatorio.DeviceType = report::OutputDevice::PdfFile;
    ppRelatorio.TextFileName = caminho;
    ppRelatorio.ShowPrintDialog = false;
    ppRelatorio.Print();
    ui::MessageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Print_Form5::exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas)
{
    MostraExportacaoRelatorio(this, Q_Registro, ppRelatorio, NumeroTotalColunas);
}

} // namespace torka::reports

#include "moc_C_Print_Form5.cpp"
