#include "core/forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "ui_U_ProcessarContabilizacaoInconsistencia.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::forms {

namespace {

using report::Alignment;

// The boxes of the report, in millimetres from their band's top left corner.
enum class Caixa { Rotulo, Campo, Memo, Linha, Data, Pagina };
struct CaixaRelatorio {
    const char16_t* banda;
    Caixa tipo;
    const char16_t* nome;
    double left, top, width, height;
    const char16_t* texto;  // the caption of a label, the field of a data box
    double fonte = 8;
    bool negrito = false;
    Alignment alinhamento = Alignment::Left;
};

constexpr CaixaRelatorio kRelatorio[] = {
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel1", 0, 1, 197, 7, u"Relação Inconsistências Contabilização", 14, true, Alignment::Center},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel2", 0, 11, 18, 5, u"Empresa:", 9, true},
    {u"ppHeaderBand1", Caixa::Rotulo, u"pplbEmpresa", 19, 11, 150, 5, u"", 9},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel3", 0, 16.5, 18, 5, u"Período:", 9, true},
    {u"ppHeaderBand1", Caixa::Rotulo, u"pplbPeriodo", 19, 16.5, 150, 5, u"", 9},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel4", 0, 23, 16, 5, u"Empresa", 8, true},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel5", 17, 23, 20, 5, u"Data", 8, true},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel6", 38, 23, 25, 5, u"Chave", 8, true},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel7", 64, 23, 16, 5, u"Espécie", 8, true},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel8", 81, 23, 25, 5, u"Documento", 8, true},
    {u"ppHeaderBand1", Caixa::Rotulo, u"ppLabel9", 107, 23, 90, 5, u"Descrição", 8, true},
    {u"ppHeaderBand1", Caixa::Linha, u"ppLine1", 0, 28.5, 197, 0.3, u""},
    {u"ppDetailBand1", Caixa::Campo, u"ppDBText1", 0, 0.5, 16, 4, u"CODIGO_EMPRESA"},
    {u"ppDetailBand1", Caixa::Campo, u"ppDBText2", 17, 0.5, 20, 4, u"DATA"},
    {u"ppDetailBand1", Caixa::Campo, u"ppDBText3", 38, 0.5, 25, 4, u"CHAVE"},
    {u"ppDetailBand1", Caixa::Campo, u"ppDBText4", 64, 0.5, 16, 4, u"ESPECIE"},
    {u"ppDetailBand1", Caixa::Campo, u"ppDBText5", 81, 0.5, 25, 4, u"DOCUMENTO"},
    {u"ppDetailBand1", Caixa::Memo, u"ppDBMemo1", 107, 0.5, 90, 4, u"DESCRICAO_ERRO"},
    {u"ppFooterBand1", Caixa::Linha, u"ppLine2", 0, 0.5, 197, 0.3, u""},
    {u"ppFooterBand1", Caixa::Rotulo, u"ppLabel10", 0, 2, 90, 4.5, u"Torka - Sistemas Corporativos - RB"},
    {u"ppFooterBand1", Caixa::Rotulo, u"ppLabel11", 110, 2, 14, 4.5, u"Emissão:"},
    {u"ppFooterBand1", Caixa::Data, u"ppSystemVariable1", 125, 2, 30, 4.5, u""},
    {u"ppFooterBand1", Caixa::Rotulo, u"ppLabel12", 170, 2, 10, 4.5, u"Pag.:"},
    {u"ppFooterBand1", Caixa::Pagina, u"ppSystemVariable2", 181, 2, 16, 4.5, u"", 8, false, Alignment::Right},
};

void ConstroiRelatorio(report::Report& relatorio) {
    using namespace report;
    relatorio.Name = QStringLiteral("Relatorio");
    relatorio.Units = Unit::Millimeters;
    relatorio.Page.Paper = PaperSize::A4;
    relatorio.Page.PageOrientation = Orientation::Portrait;
    relatorio.Page.LeftMargin = relatorio.Page.RightMargin = relatorio.Page.TopMargin = 6.35;
    relatorio.Page.BottomMargin = 19.05;
    relatorio.AddBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 29);
    relatorio.AddBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 5);
    relatorio.AddBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 8);
    for (const CaixaRelatorio& c : kRelatorio) {
        Band* banda = relatorio.FindBand(QString::fromUtf16(c.banda));
        const QString nome = QString::fromUtf16(c.nome);
        const QString texto = QString::fromUtf16(c.texto);
        Item* item = nullptr;
        switch (c.tipo) {
        case Caixa::Rotulo: item = banda->Add<Label>(nome, c.left, c.top, c.width, c.height); static_cast<Label*>(item)->Caption = texto; break;
        case Caixa::Campo: item = banda->Add<DataText>(nome, c.left, c.top, c.width, c.height); static_cast<DataText*>(item)->FieldName = texto; break;
        case Caixa::Memo: {
            auto* memo = banda->Add<Memo>(nome, c.left, c.top, c.width, c.height);
            memo->FieldName = texto;
            memo->Stretch = true;
            item = memo;
            break;
        }
        case Caixa::Linha: {
            auto* linha = banda->Add<Shape>(nome, c.left, c.top, c.width, c.height);
            linha->Kind = ShapeKind::HorizontalLine;
            linha->PenWidth = c.height;  // in the report's unit: a hairline, not a millimetre
            item = linha;
            break;
        }
        case Caixa::Data: item = banda->Add<SystemDataItem>(nome, c.left, c.top, c.width, c.height); static_cast<SystemDataItem*>(item)->Data = SystemData::Date; break;
        case Caixa::Pagina: item = banda->Add<SystemDataItem>(nome, c.left, c.top, c.width, c.height); static_cast<SystemDataItem*>(item)->Data = SystemData::PageNumber; break;
        }
        item->AutoSize = false;
        item->Font.Size = c.fonte;
        item->Font.Bold = c.negrito;
        item->TextAlignment = c.alinhamento;
    }
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner), ui_(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>()) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    ui_->setupUi(this);
    ui::UiBinder(*this).Apply();
    B_Imprime = ui_->B_Imprime;
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    Q_Inconsistencia.Name = QStringLiteral("Q_Inconsistencia");
    Q_Inconsistencia.SQL().SetText(QStringLiteral(
        "SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO\n"
        "  FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO I\n"
        " ORDER BY I.DATA, I.ESPECIE"));
    cxGrid1 = ui_->cxGrid1;
    cxGrid1DBTableView1 = cxGrid1->CreateTableView(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetDataSource(&DS_Inconsistencia);
    struct Coluna {
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
    };
    static const Coluna kColunas[] = {
        {"cxGrid1DBTableView1CODIGO_EMPRESA", "CODIGO_EMPRESA", "Empresa", 70},
        {"cxGrid1DBTableView1DATA", "DATA", "Data", 80},
        {"cxGrid1DBTableView1CHAVE", "CHAVE", "Chave", 90},
        {"cxGrid1DBTableView1ESPECIE", "ESPECIE", "Espécie", 70},
        {"cxGrid1DBTableView1DOCUMENTO", "DOCUMENTO", "Documento", 90},
        {"cxGrid1DBTableView1DESCRICAO", "DESCRICAO", "Descrição", 330},
    };
    for (const Coluna& coluna : kColunas)
        cxGrid1DBTableView1
            ->CreateColumn(QString::fromLatin1(coluna.nome), QString::fromLatin1(coluna.campo), QString::fromUtf8(coluna.titulo))
            ->SetWidth(coluna.largura);
    cxGrid1DBTableView1->Columns(0)->SetFooterSummary(ui::SummaryKind::Count, QStringLiteral("Total:,0"));
    cxGrid1DBTableView1->SetFooterVisible(true);
    cxGrid1DBTableView1->Model()->ReadOnly = true;
    ConstroiRelatorio(Relatorio);
    Relatorio.Data = &Q_Relatorio;
    pplbEmpresa = Relatorio.FindItem<report::Label>(QStringLiteral("pplbEmpresa"));
    pplbPeriodo = Relatorio.FindItem<report::Label>(QStringLiteral("pplbPeriodo"));
    Relatorio.BeforePrint = [this](report::Report& sender, bool& print) { RelatorioBeforePrint(sender, print); };
    Impressao.Device = report::OutputDevice::Printer;
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::Retranslate() {
    TF_Single_Form5::Retranslate();
    ui_->retranslateUi(this);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresa().AsFloat());
    const QString hoje = DateToStr(DataServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* sender) { TF_Single_Form5::FormShow(sender); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report&, bool&) {
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

// Straight to the printer, no preview; the device stays the printer for later prints.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    Impressao.Device = report::OutputDevice::Printer;
    Relatorio.Print(Impressao);
}

} // namespace torka::forms

#include "moc_U_ProcessarContabilizacaoInconsistencia.cpp"
