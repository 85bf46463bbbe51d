#include "finance/boletos/slips/gbSaidaBoleto.h"

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbConfereTitulo.h"
#include "finance/boletos/slips/gbPreencherBoleto.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ProduceContext.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <mutex>
#include <vector>
#include <string_view>

namespace torka::boletos {

namespace {

using report::Report;

ImpressorasBoleto impressorasDoSistema()
{
    ImpressorasBoleto i;
    i.Instaladas = [] { return QPrinterInfo::availablePrinterNames(); };
    i.Imprimir = [](Report& boleto, const QString& impressora) {
        report::PrintRequest pedido;
        pedido.Device = report::OutputDevice::Printer;
        pedido.ShowPrintDialog = false;
        pedido.PrinterName = impressora;
        boleto.Print(pedido);
    };
    return i;
}

// Characters that may stand in a file name; any other becomes "_".
QString nomeSeguro(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        r.append(c.isLetterOrNumber() && c.unicode() < 128 ? c : u'_');
    return r;
}

// The slip's file (see CriaPdfPrivado).
QString criaArquivoPdf(const TgbTitulo& t)
{
    const QString digitos = FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), DateTime::now());
    return CriaPdfPrivado(QStringLiteral("Tit") + nomeSeguro(t.NossoNumero) + nomeSeguro(t.NumeroDocumento) + digitos + u'-');
}

QString impressoraPdf()
{
    for (const QString& nome : Impressoras().Instaladas())
        if (nome.toUpper().contains(QLatin1String("PDF")))
            return nome;
    return QString();
}

bool nomeDePagador(const QString& caixa)
{
    return caixa.startsWith(QLatin1String("txtSacadoNome")) || caixa.startsWith(QLatin1String("txtSacadoAvalistaNome"));
}

// A box's texts, fonts and widths as they fitted on the last slips of its layout, the newest
// first: a few, for the slips of a run alternate between a few banks and accounts.
struct CaixaQueCabe {
    struct Cabia {
        QString texto;
        report::FontSpec fonte;
        double largura = -1;
    };
    std::array<Cabia, 4> ultimas;

    bool cabia(const QString& texto, const report::FontSpec& fonte, double largura) const
    {
        for (const Cabia& c : ultimas)
            if (c.largura == largura && c.texto == texto && c.fonte == fonte)
                return true;
        return false;
    }
    void cabe(const QString& texto, const report::FontSpec& fonte, double largura)
    {
        std::move_backward(ultimas.begin(), ultimas.end() - 1, ultimas.end());
        ultimas.front() = {texto, fonte, largura};
    }
};

// Every text of one line holds it whole in its box, measured with the metrics of the font
// the page is laid out with (Arial resolves to a metric-compatible face): a text a hair
// wider than its box is set a little smaller (down to 70% of its size) instead of
// wrapping onto a second line that the box below hides. A payer's name still too long
// then ends at its last whole word that fits, on its one line. Most boxes hold the same
// text in the same font on every slip of a layout (its captions): a box as it fitted on
// the last slip fits again and is not measured.
void ajustaTextosAsCaixas(Report& boleto, TLayoutBoleto layout)
{
    // Plain statics under a lock: a thread's objects with destructors would keep the library
    // from being unloaded.
    static std::mutex guarda;
    static std::vector<CaixaQueCabe> cabiam[4];
    const std::lock_guard trava(guarda);
    std::vector<CaixaQueCabe>& cabia = cabiam[static_cast<size_t>(layout) % 4];
    size_t posicao = 0;
    for (const auto& band : boleto.Bands())
        for (const auto& item : band->Items()) {
            auto* label = item->ItemType() == report::Item::Type::Label ? static_cast<report::Label*>(item.get()) : nullptr;
            if (!label)
                continue;
            const size_t aqui = posicao++;
            if (label->Caption.trimmed().isEmpty() || label->Caption.contains(u'\n'))
                continue;
            const double largura = label->Width - 1;
            // Most texts plainly fit: those are not shaped to be measured.
            auto cabe = [&](const QString& texto) {
                return report::SurelyNarrower(label->Font, texto, largura, boleto.Units) ||
                       report::TextWidth(label->Font, texto, boleto.Units) <= largura;
            };
            if (aqui < cabia.size() && cabia[aqui].cabia(label->Caption, label->Font, largura))
                continue;
            if (cabe(label->Caption)) {
                if (cabia.size() <= aqui)
                    cabia.resize(aqui + 1);
                cabia[aqui].cabe(label->Caption, label->Font, largura);
                continue;
            }
            const double tamanho = label->Font.Size;
            const double minimo = tamanho * 0.7;
            while (!cabe(label->Caption) && label->Font.Size - 0.25 >= minimo)
                label->Font.Size -= 0.25;
            if (cabe(label->Caption)) {
                label->WordWrap = false;
                continue;
            }
            if (nomeDePagador(label->Name)) {
                QString nome = label->Caption.simplified();
                while (!cabe(nome) && nome.contains(u' '))
                    nome.truncate(nome.lastIndexOf(u' '));
                if (cabe(nome)) {
                    label->Caption = nome;
                    label->WordWrap = false;
                    continue;
                }
            }
            label->Font.Size = tamanho;  // nothing fits: left as laid out
        }
}

// Whether the name starts with the prefix, character for character: the layout asks it of
// each of its two hundred text boxes, and the library's comparison costs several times more.
constexpr std::u16string_view CodigoBanco = u"txtCodigoBanco";

bool comeca(const QString& nome, std::u16string_view prefixo)
{
    if (static_cast<size_t>(nome.size()) < prefixo.size())
        return false;
    const QChar* c = nome.constData();
    for (size_t k = 0; k < prefixo.size(); ++k)
        if (c[k].unicode() != prefixo[k])
            return false;
    return true;
}

// A slip is drawn only for a title the payer can pay: complete and plausible.
LayoutPreparado layoutPreenchido(TgbTitulo& t, TLayoutBoleto layout)
{
    ConfereTitulo(t, QStringLiteral("Título"), false);
    LayoutPreparado boleto = CriarLayout(layout);
    PreencherLayout(layout, t, *boleto);
    ajustaTextosAsCaixas(*boleto, layout);
    return boleto;
}

} // namespace

TLayoutBoleto EscolherLayout(const TgbTitulo& Titulo)
{
    const QString banco = Titulo.Cedente.ContaBancaria.Banco.Codigo();
    if (banco == QLatin1String("399") && Titulo.CobrancaRegistrada == 0)
        return TLayoutBoleto::TBoletoSemRegistro;
    if (banco == QLatin1String("104"))
        return TLayoutBoleto::TBoleto104;
    if (banco == QLatin1String("021"))
        return TLayoutBoleto::TBoleto021;
    return TLayoutBoleto::TBoleto;
}

namespace {

// Where a layout built from its table has its bank code boxes (framed left and right) and the
// instructions it justifies, band by band. Every slip of a run builds the same layout, whose
// boxes come in the table's order and carry the table's own name strings: the places are found
// once per layout, and a layout whose boxes do not hold those very names at those places is
// looked over again.
struct LugaresLayout {
    struct Caixa {
        size_t indice;
        QString nome;  // the box's own name string
    };
    struct Banda {
        std::vector<Caixa> codigos;
        std::vector<QString> lados;  // the names of each code box's two frame lines
        std::vector<Caixa> instrucoes;
    };
    std::vector<Banda> bandas;
    int instrucoes = 0;

    static LugaresLayout de(const Report& boleto, bool justificadas)
    {
        LugaresLayout l;
        for (const auto& band : boleto.Bands()) {
            Banda b;
            const auto& itens = band->Items();
            for (size_t k = 0; k < itens.size(); ++k) {
                const report::Item& item = *itens[k];
                if (item.ItemType() == report::Item::Type::Label && comeca(item.Name, CodigoBanco)) {
                    b.codigos.push_back({k, item.Name});
                    b.lados.push_back(item.Name + QStringLiteral("_lado"));
                } else if (justificadas && item.ItemType() == report::Item::Type::Memo &&
                           (item.Name == QLatin1String("txtInstrucoes") || item.Name == QLatin1String("txtInstrucoes3"))) {
                    b.instrucoes.push_back({k, item.Name});
                    ++l.instrucoes;
                }
            }
            l.bandas.push_back(std::move(b));
        }
        return l;
    }

    bool serve(const Report& boleto) const
    {
        const auto& bands = boleto.Bands();
        if (bands.size() != bandas.size())
            return false;
        auto mesma = [](const auto& itens, const Caixa& c) {
            return c.indice < itens.size() && itens[c.indice]->Name.constData() == c.nome.constData() &&
                   itens[c.indice]->Name.size() == c.nome.size();
        };
        for (size_t b = 0; b < bands.size(); ++b) {
            const auto& itens = bands[b]->Items();
            for (const Caixa& c : bandas[b].codigos)
                if (!mesma(itens, c) || itens[c.indice]->ItemType() != report::Item::Type::Label)
                    return false;
            for (const Caixa& c : bandas[b].instrucoes)
                if (!mesma(itens, c) || itens[c.indice]->ItemType() != report::Item::Type::Memo)
                    return false;
        }
        return true;
    }
};

std::shared_ptr<const LugaresLayout> lugaresDe(TLayoutBoleto layout, const Report& boleto, bool justificadas)
{
    static std::mutex guarda;
    static std::shared_ptr<const LugaresLayout> guardados[4];
    const std::lock_guard trava(guarda);
    std::shared_ptr<const LugaresLayout>& guardado = guardados[static_cast<size_t>(layout)];
    if (!guardado || !guardado->serve(boleto))
        guardado = std::make_shared<const LugaresLayout>(LugaresLayout::de(boleto, justificadas));
    return guardado;
}

} // namespace

namespace {

std::unique_ptr<Report> construirLayout(TLayoutBoleto Layout)
{
    auto boleto = std::make_unique<Report>();
    boleto->Name = NomeLayout(Layout);
    boleto->Units = report::Unit::Pixels;
    boleto->Page.Paper = report::PaperSize::A4;
    boleto->Page.PageOrientation = report::Orientation::Portrait;
    boleto->Page.TopMargin = 5;
    boleto->Page.LeftMargin = 10;
    boleto->Page.RightMargin = 10;
    boleto->Page.BottomMargin = 0;
    boleto->PrintIfEmpty = true;
    report::BuildReport(LayoutBoleto(Layout), *boleto);
    // The instructions of the payer's receipt and the compensation slip are justified on the
    // standard slip and the ASBACE slip.
    const bool justificadas = Layout == TLayoutBoleto::TBoleto || Layout == TLayoutBoleto::TBoleto021;
    const std::shared_ptr<const LugaresLayout> lugares = lugaresDe(Layout, *boleto, justificadas);
    for (size_t b = 0; b < lugares->bandas.size(); ++b) {
        report::Band& band = *boleto->Bands()[b];
        const LugaresLayout::Banda& l = lugares->bandas[b];
        for (const LugaresLayout::Caixa& c : l.instrucoes)
            static_cast<report::Memo*>(band.Items()[c.indice].get())->Justify = true;
        // The bank code boxes are framed left and right.
        band.Reserve(band.Items().size() + 2 * l.codigos.size());
        for (size_t k = 0; k < l.codigos.size(); ++k) {
            const report::Item& codigo = *band.Items()[l.codigos[k].indice];
            const double top = codigo.Top, height = codigo.Height;
            for (double x : {codigo.Left, codigo.Right()})
                band.Add<report::Shape>(l.lados[k], x, top, 0, height)->Kind = report::ShapeKind::VerticalLine;
        }
    }
    if (justificadas && lugares->instrucoes != 2)
        throw Exception(QStringLiteral("O leiaute do boleto não tem as caixas de instruções."));
    return boleto;
}

// Each layout as built from its table, never filled nor run, and the layouts given back made
// it again, a few for each.
struct Modelos {
    std::mutex guarda;
    std::array<std::unique_ptr<const Report>, 4> construidos;
    std::array<std::vector<std::unique_ptr<Report>>, 4> livres;
};
constexpr size_t LivresPorLayout = 2;

Modelos& modelos()
{
    static Modelos m;
    return m;
}

} // namespace

LayoutPreparado CriarLayout(TLayoutBoleto Layout)
{
    Modelos& m = modelos();
    const auto k = static_cast<size_t>(Layout);
    {
        const std::lock_guard trava(m.guarda);
        if (!m.construidos[k])
            m.construidos[k] = construirLayout(Layout);
        if (!m.livres[k].empty()) {
            std::unique_ptr<Report> livre = std::move(m.livres[k].back());
            m.livres[k].pop_back();
            return LayoutPreparado(livre.release(), DevolveLayout{Layout});
        }
    }
    return LayoutPreparado(construirLayout(Layout).release(), DevolveLayout{Layout});
}

void DevolveLayout::operator()(Report* boleto) const noexcept
{
    std::unique_ptr<Report> devolvido(boleto);
    Modelos& m = modelos();
    const auto k = static_cast<size_t>(Layout);
    const Report* construido = nullptr;
    {
        const std::lock_guard trava(m.guarda);
        if (m.livres[k].size() >= LivresPorLayout)
            return;
        construido = m.construidos[k].get();
    }
    // Every box, band and setting back as built, place by place; a layout that no longer
    // takes them (its bands or boxes changed) is freed.
    try {
        if (!construido || !devolvido->TakeLayout(*construido))
            return;
        const std::lock_guard trava(m.guarda);
        if (m.livres[k].size() < LivresPorLayout)
            m.livres[k].push_back(std::move(devolvido));
    } catch (...) {
        // Freed as any layout was: none is given back half made.
    }
}

ImpressorasBoleto& Impressoras()
{
    static ImpressorasBoleto impressoras = impressorasDoSistema();
    return impressoras;
}

QString PastaPdfBoletos()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        const QString pasta = runtime + QStringLiteral("/torka-boletos");
        if (QDir().mkpath(pasta)) {
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return pasta;
        }
    }
    static QTemporaryDir temporaria(QDir::tempPath() + QStringLiteral("/torka-boletos-XXXXXX"));
    temporaria.setAutoRemove(false);
    if (!temporaria.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta dos boletos."));
    return temporaria.path();
}

QString CriaPdfPrivado(const QString& prefixo)
{
    const QString pasta = PastaPdfBoletos();
    const QString base = pasta + u'/' + prefixo;
    static const char16_t letras[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int quantas = 62;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        QString sufixo(6, u'0');
        for (QChar& c : sufixo)
            c = QChar(letras[QRandomGenerator::global()->bounded(quantas)]);
        QFile arquivo(base + sufixo + QStringLiteral(".pdf"));
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return arquivo.fileName();
        if (!arquivo.exists())
            throw Exception(QStringLiteral("Não foi possível criar o arquivo PDF do boleto em %1: %2")
                                .arg(pasta, FileErrorText(arquivo)));
    }
    throw Exception(QStringLiteral("Não foi possível criar o arquivo PDF do boleto em %1.").arg(pasta));
}

QStringList GravarPdfBoleto(TgbTitulo& Titulo, const QString& Arquivo)
{
    LayoutPreparado boleto = layoutPreenchido(Titulo, EscolherLayout(Titulo));
    report::WritePdf(boleto->Prepare(), Arquivo);
    const QString instrucoes = boleto->FindItem<report::Memo>(QStringLiteral("txtInstrucoes"))->Lines;
    return instrucoes.isEmpty() ? QStringList() : instrucoes.split(u'\n');
}

void Visualizar(TgbTitulo& Titulo)
{
    LayoutPreparado boleto = layoutPreenchido(Titulo, EscolherLayout(Titulo));
    report::ShowPreview(*boleto);
}

void Imprimir(TgbTitulo& Titulo)
{
    LayoutPreparado boleto = layoutPreenchido(Titulo, EscolherLayout(Titulo));
    Impressoras().Imprimir(*boleto, QString());
}

QString GerarPDF(TgbTitulo& Titulo, const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    std::shared_ptr<const report::PreparedReport> paginas;
    return GerarPDF(Titulo, Operacao, OrigemGeracao, MensagemInstrucao, paginas);
}

QString GerarPDF(TgbTitulo& Titulo, const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao,
                 std::shared_ptr<const report::PreparedReport>& Paginas)
{
    const QString caminho = criaArquivoPdf(Titulo);
    try {
        const TLayoutBoleto layout = EscolherLayout(Titulo);
        LayoutPreparado boleto = layoutPreenchido(Titulo, layout);
        MensagemInstrucao.clear();
        const QString instrucoes = boleto->FindItem<report::Memo>(QStringLiteral("txtInstrucoes"))->Lines;
        if (!instrucoes.isEmpty())
            MensagemInstrucao = instrucoes.split(u'\n');
        // Kept as written: the run's merge writes the same pages again.
        auto preparado = std::make_shared<const report::PreparedReport>(boleto->Prepare());
        report::WritePdfKeeping(*preparado, caminho);
        Paginas = std::move(preparado);
        if (Operacao.startsWith(u'I'))
            Impressoras().Imprimir(*boleto, OrigemGeracao != QLatin1String("A") ? impressoraPdf() : QString());
        else if (Operacao.startsWith(u'V'))
            report::ShowPreview(*boleto);
    } catch (...) {
        QFile::remove(caminho);
        throw;
    }
    return caminho;
}

namespace {

// Page 1 of the standard slip, monochrome, and where its compensation slip starts (pixels).
QImage paginaUm(TgbTitulo& t, int* topoFicha)
{
    LayoutPreparado boleto = layoutPreenchido(t, TLayoutBoleto::TBoleto);
    const report::PreparedReport paginas = boleto->Prepare();
    if (paginas.PageCount() == 0)
        return QImage();
    if (topoFicha) {
        // The bands printed above the compensation slip on the first page.
        double topo = boleto->Page.TopMargin / report::MmPerPixel;
        for (const auto& band : boleto->Bands()) {
            if (band->Name == QString::fromUtf16(BandaFichaCompensacao))
                break;
            if (band->Enabled)
                topo += band->Height;
        }
        *topoFicha = qRound(topo);
    }
    return paginas.PageImage(0, 96.0).convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

} // namespace

QImage ImagemBoleto(TgbTitulo& Titulo)
{
    return paginaUm(Titulo, nullptr);
}

QImage ImagemFichaCompensacao(TgbTitulo& Titulo)
{
    int topo = 0;
    const QImage boleto = paginaUm(Titulo, &topo);
    if (boleto.isNull())
        return QImage();
    // From 5 pixels above the slip's top edge, 35 to 762 across, on a picture as wide as the
    // page. The cut-out keeps its scale (centred): a stretched copy would make the bars uneven
    // and the bar code unreadable.
    const int cima = std::clamp(topo - 5, 0, boleto.height() - 1);
    const QRect fonte(35, cima, 762 - 35, boleto.height() - cima);
    QImage ficha(boleto.width(), boleto.height() - cima, QImage::Format_RGB32);
    ficha.fill(Qt::white);
    {
        QPainter pintor(&ficha);
        pintor.drawImage(QPoint((ficha.width() - fonte.width()) / 2, 0), boleto.convertToFormat(QImage::Format_RGB32), fonte);
    }
    return ficha.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
}

} // namespace torka::boletos
