#include "core/reports/U_GeradorRelatorios.h"

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_GeradorRelatorios.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

namespace torka::reports {

namespace {

using report::BandKind;
using report::StoredBand;
using report::StoredBox;
using report::StoredBoxKind;

// The names the tables show for each value, in the order of the values.
template <class E>
struct Nome {
    E valor;
    const char16_t* texto;
};

constexpr Nome<BandKind> NomesBanda[] = {
    {BandKind::Title, u"Título"},
    {BandKind::PageHeader, u"Cabeçalho de página"},
    {BandKind::ColumnHeader, u"Cabeçalho de colunas"},
    {BandKind::GroupHeader, u"Cabeçalho de grupo"},
    {BandKind::Detail, u"Detalhe"},
    {BandKind::SubDetail, u"Sub-detalhe"},
    {BandKind::GroupFooter, u"Rodapé de grupo"},
    {BandKind::Summary, u"Sumário"},
    {BandKind::PageFooter, u"Rodapé de página"},
};
constexpr Nome<StoredBoxKind> NomesCaixa[] = {
    {StoredBoxKind::Label, u"Texto"},   {StoredBoxKind::Field, u"Campo"}, {StoredBoxKind::Memo, u"Memo"},
    {StoredBoxKind::System, u"Sistema"}, {StoredBoxKind::Line, u"Linha"}, {StoredBoxKind::Frame, u"Moldura"},
    {StoredBoxKind::Picture, u"Imagem"},
};
constexpr Nome<report::Alignment> NomesAlinhamento[] = {
    {report::Alignment::Left, u"Esquerda"}, {report::Alignment::Center, u"Centro"}, {report::Alignment::Right, u"Direita"}};
// What a system box shows, named in its field column.
constexpr Nome<report::SystemData> NomesSistema[] = {
    {report::SystemData::PageNumber, u"Página"}, {report::SystemData::PageCount, u"Páginas"},
    {report::SystemData::Date, u"Data"},         {report::SystemData::Time, u"Hora"},
    {report::SystemData::DateTime, u"Data e hora"}, {report::SystemData::ReportTitle, u"Título"},
};
constexpr Nome<report::PaperSize> NomesPapel[] = {{report::PaperSize::A4, u"A4"},
                                                  {report::PaperSize::Letter, u"Carta"},
                                                  {report::PaperSize::Legal, u"Ofício"},
                                                  {report::PaperSize::Custom, u"Personalizado"}};

template <class E, size_t N>
QString nomeDe(const Nome<E> (&nomes)[N], E valor)
{
    for (const auto& n : nomes)
        if (n.valor == valor)
            return QString::fromUtf16(n.texto);
    return {};
}

template <class E, size_t N>
bool valorDe(const Nome<E> (&nomes)[N], const QString& texto, E& valor)
{
    for (const auto& n : nomes)
        if (texto.trimmed().compare(QString::fromUtf16(n.texto), Qt::CaseInsensitive) == 0) {
            valor = n.valor;
            return true;
        }
    return false;
}

template <class E, size_t N>
QString lista(const Nome<E> (&nomes)[N])
{
    QStringList l;
    for (const auto& n : nomes)
        l << QString::fromUtf16(n.texto);
    return l.join(QStringLiteral(", "));
}

bool numero(const QString& texto, double& valor)
{
    bool ok = false;
    const double v = QString(texto).replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok || v < 0)
        return false;
    valor = v;
    return true;
}

QString texto(double v)
{
    return QString::number(v, 'g', 10);
}

// The data of a pipeline the designer has no rows for: no rows, and every field it is asked
// for exists and is empty, so the boxes that read it preview blank.
class DadosVazios : public report::DataPipeline {
public:
    void First() override {}
    void Next() override {}
    bool Eof() const override { return true; }
    int FieldIndex(const QString&) const override { return 0; }
    Variant Value(int) const override { return {}; }
};

enum ColunaBanda { BNome, BTipo, BAltura, BDados, BGrupo, ColunasBanda };
enum ColunaCaixa { CTipo, CNome, CEsquerda, CTopo, CLargura, CAltura, CTexto, CDados, CCampo, CMascara, CTamanho, CNegrito, CAlinhamento, ColunasCaixa };

void preparaGrade(QTableWidget* grade, const QStringList& titulos)
{
    grade->setColumnCount(static_cast<int>(titulos.size()));
    grade->setHorizontalHeaderLabels(titulos);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setVisible(false);
}

void poe(QTableWidget* grade, int linha, int coluna, const QString& valor)
{
    grade->setItem(linha, coluna, new QTableWidgetItem(valor));
}

} // namespace

TF_GeradorRelatorios::TF_GeradorRelatorios(report::StoredLayout layout, report::NamedPipelines dados, QWidget* owner)
    : Form(owner), tela(std::make_unique<Ui::TF_GeradorRelatorios>()), layout_(std::move(layout)), dados_(std::move(dados))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_GeradorRelatorios"));
    SetCaption(QStringLiteral("Gerador de Relatórios"));
    gridBandas = tela->gridBandas;
    gridCaixas = tela->gridCaixas;
    lblSituacao = tela->lblSituacao;
    Visualizacao = tela->Visualizacao;
    preparaGrade(gridBandas, {QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Altura"), QStringLiteral("Dados"),
                              QStringLiteral("Grupo")});
    preparaGrade(gridCaixas, {QStringLiteral("Tipo"), QStringLiteral("Nome"), QStringLiteral("Esquerda"), QStringLiteral("Topo"),
                              QStringLiteral("Largura"), QStringLiteral("Altura"), QStringLiteral("Texto"), QStringLiteral("Dados"),
                              QStringLiteral("Campo"), QStringLiteral("Máscara"), QStringLiteral("Tamanho"),
                              QStringLiteral("Negrito"), QStringLiteral("Alinhamento")});
    for (const auto& n : NomesPapel)
        tela->cbxPapel->addItem(QString::fromUtf16(n.texto));
    QStringList nomesDados = dados_.keys();
    nomesDados.sort(Qt::CaseInsensitive);
    tela->cbxDados->addItems(nomesDados);

    ui::ConnectHandler(gridBandas, &QTableWidget::cellChanged, this, [this](int l, int c) { bandaEditada(l, c); });
    ui::ConnectHandler(gridCaixas, &QTableWidget::cellChanged, this, [this](int l, int c) { caixaEditada(l, c); });
    ui::ConnectHandler(gridBandas, &QTableWidget::currentCellChanged, this, [this](int l, int, int, int) { SelecionaBanda(l); });
    ui::ConnectHandler(tela->cbxPapel, &QComboBox::currentIndexChanged, this, [this] { paginaEditada(); });
    ui::ConnectHandler(tela->edtLargura, &QDoubleSpinBox::valueChanged, this, [this] { paginaEditada(); });
    ui::ConnectHandler(tela->edtAltura, &QDoubleSpinBox::valueChanged, this, [this] { paginaEditada(); });
    ui::ConnectHandler(tela->cbxDados, &QComboBox::currentTextChanged, this, [this] { paginaEditada(); });
    ui::ConnectHandler(tela->btnNovaBanda, &QPushButton::clicked, this, [this] { NovaBanda(); });
    ui::ConnectHandler(tela->btnExcluiBanda, &QPushButton::clicked, this, [this] { ExcluiBanda(); });
    ui::ConnectHandler(tela->btnNovaCaixa, &QPushButton::clicked, this, [this] { NovaCaixa(); });
    ui::ConnectHandler(tela->btnExcluiCaixa, &QPushButton::clicked, this, [this] { ExcluiCaixa(); });
    ui::ConnectHandler(tela->btnSalvar, &QPushButton::clicked, this, [this] { Salva(); });
    ui::ConnectHandler(tela->btnFechar, &QPushButton::clicked, this, [this] { Close(); });
    OnCloseQuery = [this](QObject* sender, bool& canClose) { DesignerClose(sender, canClose); };

    mostraPagina();
    mostraBandas();
    SelecionaBanda(layout_.Bands.empty() ? -1 : 0);
    AtualizaVisualizacao();
}

TF_GeradorRelatorios::~TF_GeradorRelatorios()
{
    // The viewer goes with the screen's widgets; it must not paint a report already freed.
    Visualizacao->SetReport(nullptr);
}

void TF_GeradorRelatorios::mostraPagina()
{
    mostrando_ = true;
    const report::PageSetup& p = layout_.Page;
    tela->cbxPapel->setCurrentText(nomeDe(NomesPapel, p.Paper));
    tela->edtLargura->setValue(p.PortraitSize().width());
    tela->edtAltura->setValue(p.PortraitSize().height());
    tela->cbxDados->setCurrentText(layout_.Pipeline);
    mostrando_ = false;
}

void TF_GeradorRelatorios::mostraBandas()
{
    const QSignalBlocker bloqueio(gridBandas);
    gridBandas->setRowCount(static_cast<int>(layout_.Bands.size()));
    for (int l = 0; l < gridBandas->rowCount(); ++l) {
        const StoredBand& b = layout_.Bands[static_cast<size_t>(l)];
        poe(gridBandas, l, BNome, b.Name);
        poe(gridBandas, l, BTipo, nomeDe(NomesBanda, b.Kind));
        poe(gridBandas, l, BAltura, texto(b.Height));
        poe(gridBandas, l, BDados, b.Pipeline);
        poe(gridBandas, l, BGrupo, b.GroupField);
    }
}

void TF_GeradorRelatorios::mostraCaixas()
{
    const QSignalBlocker bloqueio(gridCaixas);
    if (banda_ < 0) {
        gridCaixas->setRowCount(0);
        return;
    }
    const StoredBand& banda = layout_.Bands[static_cast<size_t>(banda_)];
    gridCaixas->setRowCount(static_cast<int>(banda.Boxes.size()));
    for (int l = 0; l < gridCaixas->rowCount(); ++l) {
        const StoredBox& c = banda.Boxes[static_cast<size_t>(l)];
        poe(gridCaixas, l, CTipo, nomeDe(NomesCaixa, c.Kind));
        poe(gridCaixas, l, CNome, c.Name);
        poe(gridCaixas, l, CEsquerda, texto(c.Left));
        poe(gridCaixas, l, CTopo, texto(c.Top));
        poe(gridCaixas, l, CLargura, texto(c.Width));
        poe(gridCaixas, l, CAltura, texto(c.Height));
        poe(gridCaixas, l, CTexto, c.Text);
        poe(gridCaixas, l, CDados, c.Pipeline);
        poe(gridCaixas, l, CCampo, c.Kind == StoredBoxKind::System ? nomeDe(NomesSistema, c.System) : c.Field);
        poe(gridCaixas, l, CMascara, c.Format);
        poe(gridCaixas, l, CTamanho, texto(c.Font.Size));
        poe(gridCaixas, l, CNegrito, c.Font.Bold ? QStringLiteral("Sim") : QStringLiteral("Não"));
        poe(gridCaixas, l, CAlinhamento, nomeDe(NomesAlinhamento, c.Align));
    }
}

void TF_GeradorRelatorios::SelecionaBanda(int linha)
{
    banda_ = linha >= 0 && linha < static_cast<int>(layout_.Bands.size()) ? linha : -1;
    tela->gbCaixas->setTitle(banda_ < 0 ? QStringLiteral("Caixas da banda")
                                        : QStringLiteral("Caixas da banda ") + layout_.Bands[static_cast<size_t>(banda_)].Name);
    mostraCaixas();
}

void TF_GeradorRelatorios::bandaEditada(int linha, int coluna)
{
    StoredBand& b = layout_.Bands.at(static_cast<size_t>(linha));
    const QString valor = gridBandas->item(linha, coluna)->text();
    QString erro;
    switch (coluna) {
    case BNome: b.Name = valor.trimmed(); break;
    case BTipo:
        if (!valorDe(NomesBanda, valor, b.Kind))
            erro = QStringLiteral("Tipo de banda desconhecido: \"%1\". Use: %2.").arg(valor, lista(NomesBanda));
        break;
    case BAltura:
        if (!numero(valor, b.Height))
            erro = QStringLiteral("Altura inválida: \"%1\".").arg(valor);
        break;
    case BDados: b.Pipeline = valor.trimmed(); break;
    case BGrupo: b.GroupField = valor.trimmed(); break;
    default: break;
    }
    if (!erro.isEmpty()) {
        lblSituacao->setText(erro);
        mostraBandas();
        return;
    }
    alterado();
}

void TF_GeradorRelatorios::caixaEditada(int linha, int coluna)
{
    if (banda_ < 0)
        return;
    StoredBox& c = layout_.Bands[static_cast<size_t>(banda_)].Boxes.at(static_cast<size_t>(linha));
    const QString valor = gridCaixas->item(linha, coluna)->text();
    QString erro;
    const auto medida = [&](double& alvo) {
        if (!numero(valor, alvo))
            erro = QStringLiteral("Medida inválida: \"%1\".").arg(valor);
    };
    switch (coluna) {
    case CTipo:
        if (!valorDe(NomesCaixa, valor, c.Kind))
            erro = QStringLiteral("Tipo de caixa desconhecido: \"%1\". Use: %2.").arg(valor, lista(NomesCaixa));
        break;
    case CNome: c.Name = valor.trimmed(); break;
    case CEsquerda: medida(c.Left); break;
    case CTopo: medida(c.Top); break;
    case CLargura: medida(c.Width); break;
    case CAltura: medida(c.Height); break;
    case CTexto: c.Text = valor; break;
    case CDados: c.Pipeline = valor.trimmed(); break;
    case CCampo:
        if (c.Kind != StoredBoxKind::System)
            c.Field = valor.trimmed();
        else if (!valorDe(NomesSistema, valor, c.System))
            erro = QStringLiteral("Dado de sistema desconhecido: \"%1\". Use: %2.").arg(valor, lista(NomesSistema));
        break;
    case CMascara: c.Format = valor; break;
    case CTamanho:
        medida(c.Font.Size);
        break;
    case CNegrito: c.Font.Bold = valor.trimmed().startsWith(u'S', Qt::CaseInsensitive); break;
    case CAlinhamento:
        if (!valorDe(NomesAlinhamento, valor, c.Align))
            erro = QStringLiteral("Alinhamento desconhecido: \"%1\". Use: %2.").arg(valor, lista(NomesAlinhamento));
        break;
    default: break;
    }
    if (!erro.isEmpty()) {
        lblSituacao->setText(erro);
        mostraCaixas();
        return;
    }
    alterado();
}

void TF_GeradorRelatorios::paginaEditada()
{
    if (mostrando_)
        return;
    report::PageSetup& p = layout_.Page;
    valorDe(NomesPapel, tela->cbxPapel->currentText(), p.Paper);
    if (p.Paper == report::PaperSize::Custom) {
        p.CustomWidth = tela->edtLargura->value();
        p.CustomHeight = tela->edtAltura->value();
    }
    layout_.Pipeline = tela->cbxDados->currentText().trimmed();
    alterado();
}

void TF_GeradorRelatorios::NovaBanda()
{
    StoredBand b;
    b.Name = QStringLiteral("Banda%1").arg(layout_.Bands.size() + 1);
    b.Kind = BandKind::Detail;
    b.Height = layout_.Units == report::Unit::Pixels ? 40 : 10;
    layout_.Bands.push_back(b);
    mostraBandas();
    gridBandas->setCurrentCell(static_cast<int>(layout_.Bands.size()) - 1, BNome);
    SelecionaBanda(static_cast<int>(layout_.Bands.size()) - 1);
    alterado();
}

void TF_GeradorRelatorios::ExcluiBanda()
{
    if (banda_ < 0)
        return;
    layout_.Bands.erase(layout_.Bands.begin() + banda_);
    mostraBandas();
    SelecionaBanda(std::min(banda_, static_cast<int>(layout_.Bands.size()) - 1));
    alterado();
}

void TF_GeradorRelatorios::NovaCaixa()
{
    if (banda_ < 0) {
        lblSituacao->setText(QStringLiteral("Escolha a banda da nova caixa."));
        return;
    }
    auto& caixas = layout_.Bands[static_cast<size_t>(banda_)].Boxes;
    StoredBox c;
    c.Kind = StoredBoxKind::Label;
    c.Name = QStringLiteral("Caixa%1").arg(caixas.size() + 1);
    c.Width = layout_.Units == report::Unit::Pixels ? 100 : 30;
    c.Height = layout_.Units == report::Unit::Pixels ? 17 : 5;
    c.Text = c.Name;
    caixas.push_back(c);
    mostraCaixas();
    alterado();
}

void TF_GeradorRelatorios::ExcluiCaixa()
{
    const int linha = gridCaixas->currentRow();
    if (banda_ < 0 || linha < 0)
        return;
    auto& caixas = layout_.Bands[static_cast<size_t>(banda_)].Boxes;
    caixas.erase(caixas.begin() + linha);
    mostraCaixas();
    alterado();
}

void TF_GeradorRelatorios::alterado()
{
    modificado_ = true;
    AtualizaVisualizacao();
}

void TF_GeradorRelatorios::AtualizaVisualizacao()
{
    Visualizacao->SetReport(nullptr);
    auto relatorio = std::make_unique<report::Report>();
    report::NamedPipelines dados = dados_;
    // Data the caller has none for (a receipt without its parameter) previews as no rows.
    for (const QString& nome : layout_.Pipelines()) {
        bool tem = false;
        for (auto it = dados.cbegin(); it != dados.cend() && !tem; ++it)
            tem = it.key().compare(nome, Qt::CaseInsensitive) == 0;
        if (!tem) {
            vazios_.push_back(std::make_unique<DadosVazios>());
            dados.insert(nome, vazios_.back().get());
        }
    }
    try {
        report::BuildStoredLayout(layout_, *relatorio, dados);
        visualizado_ = std::move(relatorio);
        Visualizacao->SetReport(visualizado_.get());
        Visualizacao->Generate();
        lblSituacao->setText(QStringLiteral("%1 página(s).").arg(Visualizacao->PageCount()));
    } catch (const Exception& e) {
        lblSituacao->setText(e.Message());
    }
}

bool TF_GeradorRelatorios::Salva()
{
    try {
        if (OnSave)
            OnSave(layout_);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Não foi possível salvar o layout: ") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    modificado_ = false;
    lblSituacao->setText(QStringLiteral("Layout salvo."));
    return true;
}

void TF_GeradorRelatorios::DesignerClose(QObject*, bool& canClose)
{
    canClose = true;
    if (!modificado_)
        return;
    switch (ui::MessageDlg(QStringLiteral("Deseja salvar as alterações?"), ui::MsgDlgType::Confirmation, ui::mbYesNoCancel)) {
    case ui::mrYes: canClose = Salva(); break;
    case ui::mrNo: break;
    default: canClose = false; break;
    }
}

} // namespace torka::reports

#include "moc_U_GeradorRelatorios.cpp"
