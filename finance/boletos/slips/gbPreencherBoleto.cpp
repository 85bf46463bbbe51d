#include "finance/boletos/slips/gbPreencherBoleto.h"

#include "core/U_Rotinas.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbRotinas.h"
#include "finance/boletos/slips/gbLogosBanco.h"
#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>

namespace torka::boletos {

namespace {

using report::Item;
using report::Label;

// One row of the bars at one bit a pixel, with the colour table and the index of black that
// the conversion of the drawing to one bit gives (learnt once from a black and a white pixel
// converted); a null image for a code with a non-digit (the word "Erro", whose rows differ).
QImage linhaUmBit(const TgbCobCodBar& codigo)
{
    struct Conversao {
        QList<QRgb> cores;
        int indicePreto;
    };
    static const Conversao conversao = [] {
        QImage amostra(2, 1, QImage::Format_RGB32);
        amostra.setPixel(0, 0, qRgb(0, 0, 0));
        amostra.setPixel(1, 0, qRgb(255, 255, 255));
        const QImage mono = amostra.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
        return Conversao{mono.colorTable(), mono.pixelIndex(0, 0)};
    }();
    QImage linha = codigo.LinhaUmBit();  // a set bit is black
    if (linha.isNull())
        return linha;
    if (conversao.indicePreto != 1) {
        uchar* bits = linha.scanLine(0);
        for (qsizetype k = 0; k < linha.bytesPerLine(); ++k)
            bits[k] = static_cast<uchar>(~bits[k]);
    }
    linha.setColorTable(conversao.cores);
    return linha;
}

// The bars at one bit a pixel, black or white. The rows of a bar code are all alike and the
// threshold is taken pixel by pixel, so one row is made and copied down: the picture the whole
// conversion gives, for a fiftieth of the work. A code with a non-digit is drawn and
// converted whole.
QImage barrasUmBit(const TgbCobCodBar& codigo)
{
    const QImage linha = linhaUmBit(codigo);
    if (linha.isNull())
        return codigo.Imagem().convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    QImage mono(linha.width(), TgbCobCodBar::AlturaImagem, QImage::Format_Mono);
    mono.setColorTable(linha.colorTable());
    mono.setDotsPerMeterX(linha.dotsPerMeterX());
    mono.setDotsPerMeterY(linha.dotsPerMeterY());
    mono.setOffset(linha.offset());
    const size_t linhaBytes = static_cast<size_t>(linha.bytesPerLine());
    const uchar* primeira = linha.constScanLine(0);
    const qsizetype passo = mono.bytesPerLine();
    uchar* destino = mono.bits();
    for (int y = 0; y < TgbCobCodBar::AlturaImagem; ++y, destino += passo)
        std::memcpy(destino, primeira, linhaBytes);
    return mono;
}

} // namespace

QImage BarrasUmBit(const TgbCobCodBar& codigo) { return barrasUmBit(codigo); }

namespace {

using report::Memo;

// The four bands and the suffix their box names carry.
enum class Banda { Entrega, Recibo, Ficha, Compensacao };
constexpr std::array<Banda, 4> Bandas{Banda::Entrega, Banda::Recibo, Banda::Ficha, Banda::Compensacao};
constexpr std::array<Banda, 3> BandasPrincipais{Banda::Recibo, Banda::Ficha, Banda::Compensacao};

const QString& nomeBanda(Banda b)
{
    static const QString nomes[] = {QString::fromUtf16(BandaComprovanteEntrega), QString::fromUtf16(BandaReciboPagador),
                                    QString::fromUtf16(BandaFichaRegistro), QString::fromUtf16(BandaFichaCompensacao)};
    return nomes[static_cast<size_t>(b)];
}

// A box's name in a band: the base's text, given as the template's argument, and the band's
// suffix. The fillers ask for the same seventy names on every slip: each base's four names are
// written out once, the first time it is asked for, and shared (held by the process, not by
// each thread: a thread's store would keep the library from unloading). Each name also keeps
// where its box was found in the last layout index that looked it up, so the next slip of a
// run finds the box without the name's hash (see Caixas::item).
struct NomeCaixa {
    QString texto;
    mutable std::atomic<quint64> ultima{0};  // the index's number << 32 | the place + 1; 0: none
};

template <size_t N>
struct Base {
    char texto[N];
    constexpr Base(const char (&s)[N]) { std::copy_n(s, N, texto); }
};

QString comSufixo(const char* base, Banda b)
{
    static const char* const sufixos[] = {"Entrega", "", "2", "3"};
    return QString::fromLatin1(base) + QLatin1String(sufixos[static_cast<int>(b)]);
}

template <Base B>
const NomeCaixa& n(Banda b)
{
    static const NomeCaixa nomes[4] = {{comSufixo(B.texto, Banda::Entrega)}, {comSufixo(B.texto, Banda::Recibo)},
                                       {comSufixo(B.texto, Banda::Ficha)}, {comSufixo(B.texto, Banda::Compensacao)}};
    return nomes[static_cast<size_t>(b)];
}

// The marks of the banks that show a logo, and the logo box of each band (empty: none).
struct LogoBanco_ {
    const char* codigo;
    const char* marca;
    bool acima;        // the logo is drawn over the name box
    bool acimaEntrega; // ... in the delivery receipt only
    bool mantemNome;
    std::array<const char*, 4> caixas;
};

constexpr LogoBanco_ Logos[] = {
    {"033", "Santander", false, false, false, {"", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}},
    {"246", "ABC Brasil", false, false, false, {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}},
    {"212", "Original", false, true, false, {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}},
    {"399", "HSBC", false, false, true, {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}},
    {"356", "Real", false, false, true, {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
    {"748", "Sicredi", true, true, false, {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}},
    {"341", "Itaú", false, false, false, {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}},
    {"653", "Voiter", false, false, false, {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}},
    {"756", "Sicoob", true, true, false, {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}},
    {"707", "Daycoval", true, true, false, {"", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}},
    {"224", "Fibra", true, true, false, {"", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}},
    {"643", "Pine", true, true, false, {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}},
    {"329", "QI Tech", true, true, false, {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    {"604", "Industrial", true, true, false, {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}},
    {"457", "UY3", true, true, false, {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}},
    {"094", "Finaxis", true, true, false, {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}},
    {"274", "BMP", true, true, false, {"imgNomeBancoEntregaBMP", "imgNomeBancoBMP", "imgNomeBancoBMP2", "imgNomeBancoBMP3"}},
};

const LogoBanco_* logoDo(const QString& codigo)
{
    for (const LogoBanco_& l : Logos)
        if (codigo == QLatin1String(l.codigo))
            return &l;
    return nullptr;
}

enum class Variante { Padrao, Asbace, Caixa, SemRegistro };

// The text in capitals. Names and addresses are mostly plain ASCII, turned here letter by
// letter: Qt's road looks every character up in the Unicode tables, several times the cost,
// and is left for a text with any other character.
QString maiusculas(const QString& texto)
{
    const QChar* c = texto.constData();
    const qsizetype n = texto.size();
    qsizetype primeira = -1;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t u = c[k].unicode();
        if (u >= 0x80)
            return texto.toUpper();
        if (primeira < 0 && u >= u'a' && u <= u'z')
            primeira = k;
    }
    if (primeira < 0)
        return texto;
    QString r = texto;
    QChar* d = r.data();
    for (qsizetype k = primeira; k < n; ++k)
        if (d[k].unicode() >= u'a' && d[k].unicode() <= u'z')
            d[k] = QChar(d[k].unicode() - (u'a' - u'A'));
    return r;
}

// A date box of an unset date (0) stays blank instead of showing the zero day.
QString data(DateTime d)
{
    return d == DateTime() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

QString valor(Currency v)
{
    return FormatCurr(QStringLiteral("#,##0.00"), v);
}

QString valorRS(Currency v)
{
    return FormatCurr(QStringLiteral("R$ #,##0.00"), v);
}

QString valorSePositivo(Currency v)
{
    return v > Currency() ? valor(v) : QString();
}

// The masks take the digits alone, so a number stored with its punctuation prints the same.
QString cpf(const QString& numero)
{
    return QStringLiteral("CPF: ") + FormatarMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), SomenteNumeros(numero));
}

// The pieces in one string, its room made once: a chain of + makes a string for every piece.
QString junta(std::initializer_list<QStringView> partes)
{
    qsizetype tamanho = 0;
    for (const QStringView p : partes)
        tamanho += p.size();
    QString r;
    r.reserve(tamanho);
    for (const QStringView p : partes)
        r.append(p);
    return r;
}

// A CNPJ of fourteen characters, letters included (the alphanumeric CNPJ), under
// "AA.AAA.AAA/AAAA-DD"; any other number through the digits' mask as before.
QString cnpj(const QString& numero)
{
    if (DocumentoSemMascara(numero).size() == 14)
        return junta({u"CNPJ: ", FormataCnpj(numero)});
    return QStringLiteral("CNPJ: ") + FormatarMascara(QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; "), SomenteNumeros(numero));
}

// A number of eleven digits is a CPF and one of fourteen characters a CNPJ, whatever kind of
// registration the person carries: a kind never set reads as tiPessoaFisica, and a company's
// number under the CPF mask prints nonsense.
bool ehCpf(const QString& numero, TTipoInscricao tipo)
{
    const qsizetype digitos = DocumentoAlfanumerico(numero) ? DocumentoSemMascara(numero).size() : SomenteNumeros(numero).size();
    if (digitos == 11 || digitos == 14)
        return digitos == 11;
    return tipo == TTipoInscricao::tiPessoaFisica;
}

// The caption of the beneficiary's document, printed as stored after it.
QString rotuloDocumentoCedente(const QString& numero)
{
    return ehCpf(numero, TTipoInscricao::tiPessoaJuridica) ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ");
}

// Whether the name starts with the prefix in any letter case. The layouts' names are ASCII,
// compared here letter by letter: Qt's case-insensitive comparison folds each character through
// the Unicode tables, many times the cost, and is left for a name with any other character.
bool comecaSemCaixa(const QString& nome, QLatin1String prefixo)
{
    if (nome.size() < prefixo.size())
        return false;
    for (qsizetype k = 0; k < prefixo.size(); ++k) {
        const char16_t c = nome[k].unicode();
        if (c >= 0x80)
            return nome.startsWith(prefixo, Qt::CaseInsensitive);
        const auto minuscula = [](char16_t l) { return l >= u'A' && l <= u'Z' ? char16_t(l + (u'a' - u'A')) : l; };
        if (minuscula(c) != minuscula(prefixo[k].unicode()))
            return false;
    }
    return true;
}

// Where each box of a layout stands among its boxes (frame lines left out), by name, and
// which are the logo boxes. Every slip of a run builds the same layout, whose boxes carry the
// layout table's own name strings: a report whose boxes hold the very same strings, in the same
// order, is indexed by the same table, made once instead of once per slip.
struct IndiceCaixas {
    quint32 numero = 0;          // tells this index from every other one made (from 1)
    std::vector<QString> nomes;  // held, so their storage is not taken by other strings
    QHash<QString, qsizetype> porNome;
    std::vector<qsizetype> logos;  // the boxes named imgNomeBanco...

    bool serve(const std::vector<Item*>& itens) const
    {
        if (itens.size() != nomes.size())
            return false;
        for (size_t k = 0; k < itens.size(); ++k)
            if (itens[k]->Name.constData() != nomes[k].constData() || itens[k]->Name.size() != nomes[k].size())
                return false;
        return true;
    }
};

std::shared_ptr<const IndiceCaixas> indiceDe(const std::vector<Item*>& itens)
{
    constexpr size_t Guardados = 8;
    static std::mutex guarda;
    static std::vector<std::shared_ptr<const IndiceCaixas>> guardados;
    const std::lock_guard trava(guarda);
    for (const auto& indice : guardados)
        if (indice->serve(itens))
            return indice;
    if (guardados.size() >= Guardados)
        guardados.clear();
    static quint32 feitos = 0;
    auto indice = std::make_shared<IndiceCaixas>();
    indice->numero = ++feitos;
    indice->nomes.reserve(itens.size());
    indice->porNome.reserve(static_cast<qsizetype>(itens.size()));
    for (size_t k = 0; k < itens.size(); ++k) {
        const Item& i = *itens[k];
        indice->nomes.push_back(i.Name);
        indice->porNome.insert(i.Name, static_cast<qsizetype>(k));  // a repeated name: the last box
        if (i.ItemType() == Item::Type::Image && comecaSemCaixa(i.Name, QLatin1String("imgNomeBanco")))
            indice->logos.push_back(static_cast<qsizetype>(k));
    }
    guardados.push_back(indice);
    return indice;
}

// A box of a band as the finish of a slip reads it: its edges, and whether it is a text box
// (whose background is decided) or a picture or memo (which only covers); or the start of a band.
struct CaixaAcabamento {
    enum : quint64 { InicioBanda, Caixa, Rotulo };
    double esquerda = 0, direita = 0, topo = 0, base = 0;
    quint64 tipo = InicioBanda;

    static CaixaAcabamento de(const Item& i, bool rotulo)
    {
        return {std::min(i.Left, i.Left + i.Width), std::max(i.Left, i.Left + i.Width), std::min(i.Top, i.Top + i.Height),
                std::max(i.Top, i.Top + i.Height), rotulo ? quint64{Rotulo} : quint64{Caixa}};
    }
    // A box of no width or height overlaps nothing.
    bool temArea() const { return esquerda != direita && topo != base; }
};
static_assert(sizeof(CaixaAcabamento) == 5 * 8, "compared byte for byte: no padding");

// Whether each text box of the list paints its background: only where it covers an earlier
// box of its band (QRectF::intersects on each pair). Every slip of a run lays the same boxes
// out at the same places: the answer of the slip before serves again when the list is the
// same, byte for byte, instead of comparing every pair of boxes of every slip.
std::vector<char> transparencias(const std::vector<CaixaAcabamento>& caixas)
{
    static std::mutex guarda;
    static std::vector<CaixaAcabamento> ultimas;
    static std::vector<char> ultimasTransparencias;
    {
        const std::lock_guard trava(guarda);
        if (ultimas.size() == caixas.size() &&
            std::memcmp(ultimas.data(), caixas.data(), caixas.size() * sizeof(CaixaAcabamento)) == 0)
            return ultimasTransparencias;
    }
    std::vector<char> transparentes;
    std::vector<const CaixaAcabamento*> anteriores;
    for (const CaixaAcabamento& caixa : caixas) {
        if (caixa.tipo == CaixaAcabamento::InicioBanda) {
            anteriores.clear();
            continue;
        }
        const bool temArea = caixa.temArea();
        if (caixa.tipo == CaixaAcabamento::Rotulo)
            // Heights first: the boxes come about top to bottom, so most earlier ones end
            // above this one, and the first comparison turns them away.
            transparentes.push_back(!temArea || std::none_of(anteriores.begin(), anteriores.end(), [&](const CaixaAcabamento* a) {
                return caixa.topo < a->base && a->topo < caixa.base && caixa.esquerda < a->direita && a->esquerda < caixa.direita;
            }));
        if (temArea)
            anteriores.push_back(&caixa);
    }
    const std::lock_guard trava(guarda);
    ultimas = caixas;
    ultimasTransparencias = transparentes;
    return transparentes;
}

// The boxes of one layout, by name; a name the layout lacks raises, so a filler never writes
// into nothing. The frame lines are left out of the index: no filler writes into a line, and
// they are a fifth of the boxes of every slip.
class Caixas {
public:
    explicit Caixas(report::Report& r) : r_(r)
    {
        qsizetype quantas = 0;
        for (const auto& band : r.Bands())
            quantas += static_cast<qsizetype>(band->Items().size());
        itens_.reserve(static_cast<size_t>(quantas));
        for (const auto& band : r.Bands())
            for (const auto& i : band->Items())
                if (i->ItemType() != Item::Type::Shape)
                    itens_.push_back(i.get());
        indice_ = indiceDe(itens_);
    }

    // A box's name as the fillers give it: any text, or one of the kept names, which remember
    // where they were found.
    struct Chave {
        const QString& texto;
        std::atomic<quint64>* ultima = nullptr;
        Chave(const QString& t) : texto(t) {}
        Chave(const NomeCaixa& nome) : texto(nome.texto), ultima(&nome.ultima) {}
    };

    Item& item(Chave nome) const
    {
        // A kept name found before by this same index is at the place it was found: the index
        // never changes, and the boxes are in its order.
        const quint64 numero = indice_->numero;
        if (nome.ultima) {
            const quint64 ultima = nome.ultima->load(std::memory_order_relaxed);
            if (ultima >> 32 == numero && (ultima & 0xFFFFFFFFu) != 0)
                return *itens_[static_cast<size_t>((ultima & 0xFFFFFFFFu) - 1)];
        }
        const qsizetype k = indice_->porNome.value(nome.texto, -1);
        if (k < 0)
            throw Exception(QStringLiteral("O leiaute do boleto não tem a caixa %1.").arg(nome.texto));
        if (nome.ultima)
            nome.ultima->store(numero << 32 | static_cast<quint64>(k + 1), std::memory_order_relaxed);
        return *itens_[static_cast<size_t>(k)];
    }
    void texto(Chave nome, const QString& valor) const
    {
        Item& i = item(nome);
        if (i.ItemType() == Item::Type::Label)
            static_cast<Label&>(i).Caption = valor;
        else if (i.ItemType() == Item::Type::Memo)
            static_cast<Memo&>(i).Lines = valor;
        else
            throw Exception(QStringLiteral("A caixa %1 do boleto não é de texto.").arg(nome.texto));
    }
    QString textoDe(Chave nome) const
    {
        Item& i = item(nome);
        if (i.ItemType() == Item::Type::Label)
            return static_cast<Label&>(i).Caption;
        if (i.ItemType() == Item::Type::Memo)
            return static_cast<Memo&>(i).Lines;
        return QString();
    }
    void visivel(Chave nome, bool v) const { item(nome).Enabled = v; }
    void fonte(Chave nome, double pt) const { item(nome).Font.Size = pt; }
    void topo(Chave nome, double top) const { item(nome).Top = top; }
    void esquerda(Chave nome, double left) const { item(nome).Left = left; }
    void frente(Chave nome) const
    {
        Item& i = item(nome);
        i.Parent().BringToFront(&i);
    }
    void logo(Chave nome, const QString& marca) const
    {
        Item& i = item(nome);
        if (i.ItemType() != Item::Type::Image)
            throw Exception(QStringLiteral("A caixa %1 do boleto não é de figura.").arg(nome.texto));
        auto* img = static_cast<report::Image*>(&i);
        img->SetPicture(LogoBanco(marca, static_cast<int>(img->Width), static_cast<int>(img->Height)));
    }
    // Every logo box of the layout emptied.
    void limpaLogos() const
    {
        for (const qsizetype k : indice_->logos)
            static_cast<report::Image*>(itens_[static_cast<size_t>(k)])->ClearPicture();
    }
    // An empty text box paints nothing, so what lies under it shows (the logo under an
    // emptied name box); it is left out of the page. A text box paints its white background
    // only where it covers an earlier box of its band (frame lines are drawn over the boxes),
    // which is all the opaque background of the layout changes on paper.
    void acabamento() const
    {
        std::vector<CaixaAcabamento> caixas;
        caixas.reserve(itens_.size() + r_.Bands().size());
        std::vector<Label*> rotulos;  // the text boxes that take a background, in order
        rotulos.reserve(itens_.size());
        for (const auto& band : r_.Bands()) {
            caixas.push_back({});  // a band starts: the boxes before it overlap nothing of it
            for (const auto& i : band->Items()) {
                auto* l = i->ItemType() == Item::Type::Label ? static_cast<Label*>(i.get()) : nullptr;
                if (l && l->Caption.isEmpty()) {
                    l->Transparent = true;
                    l->Enabled = false;
                    continue;
                }
                if (!i->Enabled || i->ItemType() == Item::Type::Shape)
                    continue;
                if (i->ItemType() == Item::Type::Image && !static_cast<report::Image*>(i.get())->HasPicture())
                    continue;
                caixas.push_back(CaixaAcabamento::de(*i, l != nullptr));
                if (l)
                    rotulos.push_back(l);
            }
        }
        const std::vector<char> transparentes = transparencias(caixas);
        for (size_t k = 0; k < rotulos.size(); ++k)
            rotulos[k]->Transparent = transparentes[k];
    }

private:
    report::Report& r_;
    std::vector<Item*> itens_;  // the boxes, frame lines left out, in the order of the index
    std::shared_ptr<const IndiceCaixas> indice_;
};

struct Valores {
    QString agenciaCodigo, nossoNumero, carteira, especieDocumento, usoBanco, cip;
    QStringList instrucoes;
    QString linhasInstrucoes;  // the lines one under the other, as every band shows them
};

class Preenchedor {
public:
    Preenchedor(TgbTitulo& t, report::Report& r, Variante v)
        : t_(t), r_(r), c_(r), v_(v), banco_(t.Cedente.ContaBancaria.Banco.Codigo()),
          correspondente_(t.Cedente.ContaBancaria.BancoCorrespondente)
    {
    }

    void preencher();

private:
    void valores();
    void instrucoes();
    void bancoBox();
    void codigoBanco();
    void localPagamento();
    void cedente();
    // The title's texts that every band shows the same (the payer, dates and values): made
    // once per slip instead of once per band.
    struct Textos {
        QString nome, documento, rua, cep;
        QString cedente;  // the beneficiary's name in capitals, shown by every band
        QString vencimento, emissao;
        QString valorDocumento, desconto, cobrado, outrosCreditos;
    };
    Textos textosDoTitulo() const;
    void sacado(Banda b);
    void avalista(Banda b);
    void documento(Banda b);
    void valoresBoxes(Banda b);
    void reciboPagador();
    void compensacao();
    void asbace();
    QString nomeCedente(Banda b) const;

    TgbTitulo& t_;
    report::Report& r_;
    Caixas c_;
    Variante v_;
    QString banco_;
    QString correspondente_;
    Valores s_;
    QString linha_;
    TgbCobCodBar codigo_;
    QString hoje_;  // the processing date, one for every band
    Textos textos_;
};

void Preenchedor::valores()
{
    const TgbContaBancaria& conta = t_.Cedente.ContaBancaria;
    const bool soCedente = v_ == Variante::SemRegistro || (v_ == Variante::Padrao && banco_ == QLatin1String("399"));
    s_.agenciaCodigo = soCedente ? t_.Cedente.CodigoCedente : conta.CodigoAgencia + u'/' + t_.Cedente.CodigoCedente;
    if (t_.NossoNumero.trimmed().isEmpty() || StrToFloat(t_.NossoNumero) == 0)
        throw Exception(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(t_.NossoNumero));
    s_.nossoNumero = v_ != Variante::SemRegistro && conta.ImprimirDigitoBoleto == 1
                         ? t_.NossoNumero + u'-' + t_.CalcularDigitoNossoNumero()
                         : t_.NossoNumero;
    s_.carteira = t_.Carteira;
    s_.cip = conta.CIP;
    t_.FormatarBoleto(s_.agenciaCodigo, s_.nossoNumero, s_.carteira, s_.especieDocumento, s_.usoBanco);
}

void Preenchedor::instrucoes()
{
    QStringList& l = s_.instrucoes;
    const bool padrao = v_ == Variante::Padrao;
    if (padrao && banco_ == QLatin1String("329"))
        l << t_.Instrucoes;
    if (t_.GeraObsevacaoPadraoVariaveis == 1) {
        if (t_.DataProtesto != DateTime())
            l << QStringLiteral("Protestar em ") + data(t_.DataProtesto);
        if (t_.ValorAbatimento != Currency())
            l << QStringLiteral("Conceder abatimento de ") + valorRS(t_.ValorAbatimento) + QStringLiteral(" para pagamento até ") +
                     data(t_.DataAbatimento != DateTime() ? t_.DataAbatimento : t_.DataVencimento);
        if (t_.ValorDesconto != Currency()) {
            QString linha = QStringLiteral("Conceder desconto de ") + valorRS(t_.ValorDesconto);
            if (t_.DataDesconto != DateTime())
                linha += QStringLiteral(" para pagamento até ") + data(t_.DataDesconto);
            l << linha;
        }
        if (t_.ValorMoraJuros != Currency()) {
            QString linha = QStringLiteral("Cobrar juros de ") + valorRS(t_.ValorMoraJuros);
            if (t_.DataMoraJuros != DateTime())
                linha += QStringLiteral(" por dia de atraso para pagamento a partir de ") + data(t_.DataMoraJuros);
            else
                linha += QStringLiteral(" por dia de atraso");
            l << linha;
        }
    }
    if (!padrao || banco_ != QLatin1String("329"))
        l << t_.Instrucoes;
    if (correspondente_ == QLatin1String("320") && v_ != Variante::Asbace) {
        const TgbEndereco& e = t_.Cedente.Endereco;
        if (v_ != Variante::SemRegistro)
            l << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + t_.Cedente.RazaoSocial;
        l << t_.Cedente.RazaoSocial + u' ' + rotuloDocumentoCedente(t_.Cedente.NumeroCPFCGC) + t_.Cedente.NumeroCPFCGC;
        l << e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP + u' ' + e.Bairro + u' ' + e.Cidade + u' ' + e.Estado;
    }
}

void Preenchedor::bancoBox()
{
    const QString nome = t_.Cedente.ContaBancaria.Banco.Nome();
    c_.limpaLogos();
    if (v_ == Variante::Asbace) {
        const char* caixas[] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"};
        for (const char* caixa : caixas)
            c_.logo(QString::fromLatin1(caixa), QStringLiteral("Banestes"));
        return;
    }
    if (v_ == Variante::Caixa || v_ == Variante::SemRegistro) {
        const bool caixa = v_ == Variante::Caixa;
        const char* logos104[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
        const char* logos399[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
        for (Banda b : Bandas) {
            const QString logo = QString::fromLatin1((caixa ? logos104 : logos399)[static_cast<int>(b)]);
            c_.logo(logo, caixa ? QStringLiteral("CAIXA") : QStringLiteral("HSBC"));
            c_.frente(logo);
            c_.texto(n<"txtNomeBanco">(b), caixa ? QString() : nome);
        }
        return;
    }
    const LogoBanco_* logo = logoDo(banco_);
    for (Banda b : Bandas) {
        const NomeCaixa& caixaNome = n<"txtNomeBanco">(b);
        c_.texto(caixaNome, nome);
        if (banco_ == QLatin1String("594")) {
            static const int topos[] = {5, 4, 1, 5};
            c_.texto(caixaNome, QStringLiteral("ASA"));
            c_.fonte(caixaNome, 19);
            c_.topo(caixaNome, topos[static_cast<int>(b)]);
            c_.frente(caixaNome);
            continue;
        }
        if (!logo) {
            c_.fonte(caixaNome, banco_ == QLatin1String("004") ? 8 : 10);
            continue;
        }
        const QString caixaLogo = QString::fromLatin1(logo->caixas[static_cast<size_t>(b)]);
        if (caixaLogo.isEmpty()) {
            // No logo box in this band: the name stays (Santander's delivery receipt at 15 point).
            c_.fonte(caixaNome, banco_ == QLatin1String("033") ? 15 : 10);
            continue;
        }
        c_.logo(caixaLogo, QString::fromUtf8(logo->marca));
        if (!logo->mantemNome)
            c_.texto(caixaNome, QString());
        if (logo->acima || (logo->acimaEntrega && b == Banda::Entrega))
            c_.frente(caixaLogo);
    }
}

void Preenchedor::codigoBanco()
{
    // The same code in every band.
    const TgbBanco& banco = t_.Cedente.ContaBancaria.Banco;
    QString texto = banco.Codigo() + u'-' + banco.Digito();
    if (v_ == Variante::Padrao) {
        if (banco_ == QLatin1String("237") && correspondente_ == QLatin1String("229"))
            texto = QStringLiteral("237-2");
        else if (banco_ == QLatin1String("094"))
            texto = QStringLiteral("094-1");
        else if (banco_ == QLatin1String("237") && correspondente_ == QLatin1String("707"))
            texto = QStringLiteral("237-4");
        else if (banco_ == QLatin1String("748"))
            texto = QStringLiteral("748-X");
        else if (banco_ == QLatin1String("329"))
            texto = QStringLiteral("329-8");
    }
    for (Banda b : Bandas)
        c_.texto(n<"txtCodigoBanco">(b), texto);
}

void Preenchedor::localPagamento()
{
    const QString local = v_ == Variante::Padrao && banco_ == QLatin1String("409") ? t_.LocalPagamento : maiusculas(t_.LocalPagamento);
    for (Banda b : Bandas) {
        const NomeCaixa& caption = n<"lblLocalPagamento">(b);
        switch (v_) {
        case Variante::Asbace: break;  // the layout's own captions
        case Variante::Caixa: c_.texto(caption, QStringLiteral("Local de Pagamento")); break;
        case Variante::SemRegistro:
            c_.texto(caption, QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
            break;
        case Variante::Padrao:
            if (banco_ == QLatin1String("341"))
                c_.texto(caption, QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"));
            else if (banco_ == QLatin1String("399"))
                c_.texto(caption, QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
            else if (banco_ == QLatin1String("409"))
                c_.texto(caption, QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco."));
            else if (banco_ == QLatin1String("001") || banco_ == QLatin1String("329") ||
                     (banco_ == QLatin1String("237") && (correspondente_ == QLatin1String("229") || correspondente_ == QLatin1String("707"))))
                c_.texto(caption, QStringLiteral("Local de Pagamento"));
            else
                c_.texto(caption, QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") +
                                      c_.textoDe(n<"txtNomeBanco">(b)) + u')');
            break;
        }
        const NomeCaixa& texto = n<"txtLocalPagamento">(b);
        c_.texto(texto, local);
        if (b != Banda::Entrega && (v_ == Variante::Padrao || v_ == Variante::Asbace))
            c_.fonte(texto, v_ == Variante::Padrao && banco_ == QLatin1String("001") ? 7 : 8);
    }
}

QString Preenchedor::nomeCedente(Banda b) const
{
    const QString& nome = textos_.cedente;
    const bool regra7 = v_ == Variante::Padrao || v_ == Variante::Caixa || (v_ == Variante::Asbace && b == Banda::Ficha) ||
                        (v_ == Variante::SemRegistro && b == Banda::Entrega);
    if (v_ == Variante::SemRegistro && b != Banda::Entrega) {
        if (correspondente_ == QLatin1String("707"))
            return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
        if (!t_.Cedente.NumeroCPFCGC.isEmpty())
            return nome + QStringLiteral("      ") + rotuloDocumentoCedente(t_.Cedente.NumeroCPFCGC) + t_.Cedente.NumeroCPFCGC;
        return nome;
    }
    if (!regra7)
        return nome;
    if (correspondente_ == QLatin1String("707"))
        return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    if (correspondente_ == QLatin1String("637") && b != Banda::Entrega && !t_.Cedente.NumeroCPFCGC.isEmpty())
        return nome + QStringLiteral("      ") + rotuloDocumentoCedente(t_.Cedente.NumeroCPFCGC) + t_.Cedente.NumeroCPFCGC;
    return nome;
}

void Preenchedor::cedente()
{
    for (Banda b : Bandas)
        c_.texto(n<"txtNomeCedente">(b), nomeCedente(b));
    if (v_ == Variante::SemRegistro) {
        c_.texto(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), t_.Cedente.Endereco.Rua);
        c_.texto(QStringLiteral("txtCedenteCEPEstado"), t_.Cedente.Endereco.Complemento);
        return;
    }
    // Tops of name, address and caption with an address, and of name and caption without.
    struct Topos { int nome, endereco, rotulo, nomeSem, rotuloSem; };
    const Topos topos[] = {{61, 74, 63, 71, 61}, {59, 72, 61, 68, 59}, {63, 76, 65, 72, 61}};
    int i = 0;
    for (Banda b : BandasPrincipais) {
        const Topos& tp = topos[i++];
        const NomeCaixa& endereco = n<"txtEnderecoCedente">(b);
        const NomeCaixa& nome = n<"txtNomeCedente">(b);
        const NomeCaixa& rotulo = n<"lblNomeCedente">(b);
        const bool comEndereco = !t_.Cedente.EnderecoCedente.isEmpty() && !(v_ == Variante::Asbace && b == Banda::Compensacao);
        c_.texto(endereco, comEndereco ? t_.Cedente.EnderecoCedente : QString());
        c_.visivel(endereco, comEndereco);
        c_.esquerda(nome, comEndereco ? 48 : 8);
        c_.topo(nome, comEndereco ? tp.nome : tp.nomeSem);
        c_.topo(rotulo, comEndereco ? tp.rotulo : tp.rotuloSem);
        if (comEndereco)
            c_.topo(endereco, tp.endereco);
    }
}

Preenchedor::Textos Preenchedor::textosDoTitulo() const
{
    const TgbPessoa& s = t_.Sacado;
    Textos textos;
    textos.nome = maiusculas(s.Nome);
    textos.cedente = maiusculas(t_.Cedente.Nome);
    textos.documento = s.NumeroCPFCGC;
    if (s.TipoInscricao != TTipoInscricao::tiOutro)
        textos.documento = ehCpf(s.NumeroCPFCGC, s.TipoInscricao) ? cpf(s.NumeroCPFCGC) : cnpj(s.NumeroCPFCGC);
    const TgbEndereco& e = s.Endereco;
    textos.rua = maiusculas(junta({e.Rua, u", ", e.Numero, u"   ", e.Complemento}));
    const QString cep = FormatarMascara(QStringLiteral("00000-000;0; "), e.CEP);
    textos.cep = maiusculas(junta({cep, u"    ", e.Bairro, u"    ", e.Cidade, u"    ", e.Estado}));
    textos.vencimento = data(t_.DataVencimento);
    textos.emissao = data(t_.DataDocumento);
    textos.valorDocumento = valor(t_.ValorDocumento);
    textos.desconto = valorSePositivo(t_.DescontoAbatimento);
    textos.cobrado = valorSePositivo(t_.ValorCobrado);
    textos.outrosCreditos = valorSePositivo(t_.ValorOutrosCreditos);
    return textos;
}

void Preenchedor::sacado(Banda b)
{
    c_.texto(n<"txtSacadoNome">(b), textos_.nome);
    if (b == Banda::Entrega)
        return;
    c_.texto(n<"txtSacadoCPFCGC">(b), textos_.documento);
    c_.texto(n<"txtSacadoRuaNumeroComplemento">(b), textos_.rua);
    c_.texto(n<"txtSacadoCEPBairroCidadeEstado">(b), textos_.cep);
}

void Preenchedor::avalista(Banda b)
{
    const TgbPessoa& a = t_.SacadoAvalista;
    if (a.Nome.isEmpty()) {
        c_.texto(n<"lblSacadoAvalista">(b), QString());
        c_.texto(n<"txtSacadoAvalistaNome">(b), QString());
        c_.texto(n<"txtSacadoAvalistaCPFCGC">(b), QString());
        return;
    }
    c_.texto(n<"txtSacadoAvalistaNome">(b), maiusculas(a.Nome));
    // CPF or CNPJ by the number's length; a guarantor's kind of registration is not looked at.
    c_.texto(n<"txtSacadoAvalistaCPFCGC">(b),
             ehCpf(a.NumeroCPFCGC, TTipoInscricao::tiPessoaJuridica) ? cpf(a.NumeroCPFCGC) : cnpj(a.NumeroCPFCGC));
}

void Preenchedor::documento(Banda b)
{
    c_.texto(n<"txtDataVencimento">(b), textos_.vencimento);
    c_.texto(n<"txtNumeroDocumento">(b), t_.NumeroDocumento);
    c_.texto(n<"txtNossoNumero">(b), s_.nossoNumero);
    c_.texto(n<"txtAgenciaCodigoCedente">(b), s_.agenciaCodigo);
    const bool semRegistro = v_ == Variante::SemRegistro;
    const QString& hoje = hoje_;
    if (b == Banda::Entrega) {
        c_.texto(n<"txtDataProcessamento">(b), hoje);
        return;
    }
    c_.texto(n<"txtDataProcessamento">(b), semRegistro ? QString() : hoje);
    c_.texto(n<"txtDataDocumento">(b), textos_.emissao);
    QString especie = s_.especieDocumento;
    if (semRegistro)
        especie.clear();
    else if (v_ == Variante::Padrao && banco_ == QLatin1String("399"))
        especie = QStringLiteral("PD");
    c_.texto(n<"txtEspecieDocumento">(b), especie);
    c_.texto(n<"txtAceite">(b), semRegistro ? QString() : t_.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("S") : QStringLiteral("N"));
    c_.texto(n<"txtUsoBanco">(b), s_.usoBanco);
    if (v_ == Variante::Padrao || v_ == Variante::Asbace) {
        static const char* const cips[] = {"", "txtCIP", "txtCip2", "txtCIP3"};
        c_.texto(QString::fromLatin1(cips[static_cast<int>(b)]), s_.cip);
    }
    if (semRegistro)
        c_.texto(n<"txtParcela">(b), t_.Parcela);
}

void Preenchedor::valoresBoxes(Banda b)
{
    const bool real = v_ == Variante::SemRegistro || (v_ == Variante::Padrao && banco_ == QLatin1String("399"));
    c_.texto(n<"txtEspecieMoeda">(b), real ? QStringLiteral("REAL") : QStringLiteral("R$"));
    c_.texto(n<"txtValorDocumento">(b), textos_.valorDocumento);
    if (b == Banda::Entrega)
        return;
    c_.texto(n<"txtQuantidadeMoeda">(b), QString());
    c_.texto(n<"txtValorMoeda">(b), QString());
    const bool itauSemRegistro = v_ == Variante::Padrao && banco_ == QLatin1String("341") && t_.CobrancaRegistrada == 0;
    if (itauSemRegistro) {
        c_.texto(n<"txtCarteira">(b), QString());
        c_.texto(n<"txtValorDescontoAbatimento">(b), QString());
        c_.texto(n<"txtValorCobrado">(b), QString());
        c_.texto(n<"txtValorMoraMultaB">(b), QString());
        c_.texto(n<"lblOutrasDeducoes">(b), QString());
        c_.texto(n<"lblOutrosAcrescimos">(b), QString());
    } else {
        const bool rcr = v_ == Variante::Padrao && banco_ == QLatin1String("033") && s_.carteira == QLatin1String("101");
        c_.texto(n<"txtCarteira">(b), rcr ? QStringLiteral("RCR") : s_.carteira);
        c_.texto(n<"txtValorDescontoAbatimento">(b), textos_.desconto);
        c_.texto(n<"txtValorCobrado">(b), textos_.cobrado);
        c_.texto(n<"txtValorMoraMultaB">(b), textos_.outrosCreditos);
    }
    c_.texto(n<"txtValorDescontoAbatimentoB">(b), QString());
    c_.texto(n<"txtValorMoraMulta">(b), QString());
    // Write-off code.
    QString baixa = s_.nossoNumero;
    if (v_ == Variante::SemRegistro || (v_ == Variante::Padrao && banco_ == QLatin1String("399") && t_.CobrancaRegistrada == 0))
        baixa.clear();
    c_.texto(n<"txtCodigoBaixa">(b), baixa);
    // Instruction caption and lines.
    const bool avalista = t_.Cedente.ContaBancaria.BoletoResponsabilidade == QLatin1String("S");
    QString caption;
    if (v_ == Variante::Caixa)
        caption = avalista ? (b == Banda::Ficha ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                                : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"))
                           : QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
    else
        caption = avalista ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)")
                           : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    c_.texto(n<"lblInstrucoes">(b), caption);
    c_.texto(n<"txtInstrucoes">(b), s_.linhasInstrucoes);
}

void Preenchedor::reciboPagador()
{
    if (v_ == Variante::SemRegistro)
        return;  // fixed heading "Recibo do Sacado", no digitable line
    if (v_ == Variante::Caixa) {
        c_.texto(QStringLiteral("txtLinhaDigitavel4"), linha_);
        return;
    }
    const QString linha = QStringLiteral("txtLinhaDigitavel");
    const QString titulo = QStringLiteral("lblReciboSacado");
    const QString pequeno = QStringLiteral("lblReciboPagador");
    if (t_.Cedente.LinhaDigitavelRecibPagador == QLatin1String("1")) {
        c_.texto(linha, linha_);
        c_.visivel(linha, true);
        c_.frente(linha);
        c_.visivel(titulo, false);
        c_.visivel(pequeno, true);
        c_.texto(pequeno, QStringLiteral("Recibo Pagador"));
    } else {
        c_.texto(linha, QString());
        c_.visivel(linha, false);
        c_.visivel(titulo, true);
        c_.frente(titulo);
        c_.visivel(pequeno, false);
        c_.texto(pequeno, QString());
    }
}

void Preenchedor::compensacao()
{
    c_.texto(QStringLiteral("txtLinhaDigitavel3"), linha_);
    Item& caixaBarras = c_.item(QStringLiteral("imgCodigoBarras3"));
    auto* barras = caixaBarras.ItemType() == Item::Type::BarCode ? static_cast<report::BarCode*>(&caixaBarras) : nullptr;
    if (!barras)
        throw Exception(QStringLiteral("A caixa imgCodigoBarras3 do boleto não é de código de barras."));
    barras->Code = codigo_.Codigo;
    barras->Picture = [](const QString& codigo) {
        TgbCobCodBar cb;
        cb.Codigo = codigo;
        // Bars are black or white: one bit a pixel keeps the page small.
        return barrasUmBit(cb);
    };
}

void Preenchedor::asbace()
{
    const QString texto = QStringLiteral("CHAVE ASBACE: ") + t_.ChaveASBACE;
    c_.texto(QStringLiteral("txtChaveASBACE1"), texto);
    c_.texto(QStringLiteral("txtChaveASBACE2"), texto);
    c_.texto(QStringLiteral("txtChaveASBACE3"), texto);
}

void Preenchedor::preencher()
{
    valores();
    instrucoes();
    s_.linhasInstrucoes = s_.instrucoes.join(u'\n');
    const QString nomeBanco = t_.Cedente.ContaBancaria.Banco.Nome();
    if (v_ == Variante::SemRegistro)
        r_.Title = QStringLiteral("Cobrança - ") + t_.NumeroDocumento + QStringLiteral(" - ") + nomeBanco + QStringLiteral(" - Sacado: ") + t_.Sacado.Nome;
    else
        r_.Title = QStringLiteral(" Cobrança - ") + t_.NumeroDocumento + QStringLiteral("  ") + nomeBanco + QStringLiteral(" - Sacado: ") + t_.Sacado.Nome;
    // The bar code (and with it the ASBACE key) of this title, before any box is written.
    codigo_ = t_.CodigoBarra();
    linha_ = codigo_.LinhaDigitavel();
    hoje_ = data(DateTime::now());
    textos_ = textosDoTitulo();

    r_.FindBand(nomeBanda(Banda::Entrega))->Enabled = t_.ImprimeComprovanteEntrega == TImprimeComprovanteEntrega::aSim;
    report::Band* ficha = r_.FindBand(nomeBanda(Banda::Ficha));
    ficha->Enabled = t_.ImprimeFichaRegistro == TImprimeFichaRegistro::tSim;
    // With both optional bands on, the four bands do not fit one page: the registration copy
    // then prints after the compensation slip, on the next page, so the compensation slip
    // stays on the first page with the receipts.
    if (ficha->Enabled && r_.FindBand(nomeBanda(Banda::Entrega))->Enabled) {
        ficha->Kind = report::BandKind::Summary;
        r_.MoveBandToEnd(ficha);
    }
    bancoBox();
    codigoBanco();
    localPagamento();
    cedente();
    for (Banda b : Bandas) {
        sacado(b);
        documento(b);
        valoresBoxes(b);
    }
    avalista(Banda::Recibo);
    avalista(Banda::Compensacao);
    reciboPagador();
    compensacao();
    if (v_ == Variante::Asbace)
        asbace();
    c_.acabamento();
}

} // namespace

void PreencherBoleto(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::Padrao).preencher();
}

void PreencherBoleto021(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::Asbace).preencher();
}

void PreencherBoleto104(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::Caixa).preencher();
}

void PreencherBoletoSemRegistro(TgbTitulo& Titulo, report::Report& Boleto)
{
    Preenchedor(Titulo, Boleto, Variante::SemRegistro).preencher();
}

void PreencherLayout(TLayoutBoleto Layout, TgbTitulo& Titulo, report::Report& Boleto)
{
    switch (Layout) {
    case TLayoutBoleto::TBoleto: PreencherBoleto(Titulo, Boleto); break;
    case TLayoutBoleto::TBoleto021: PreencherBoleto021(Titulo, Boleto); break;
    case TLayoutBoleto::TBoleto104: PreencherBoleto104(Titulo, Boleto); break;
    case TLayoutBoleto::TBoletoSemRegistro: PreencherBoletoSemRegistro(Titulo, Boleto); break;
    }
}

} // namespace torka::boletos
