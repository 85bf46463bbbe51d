#pragma once

#include "finance/boletos/slips/gbLogosBanco.h"
#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The boxes of a slip layout, found by the layout's own names: the bands and their names' suffixes,
// the kept box names, the index of a layout's boxes shared by the slips of a run, and the finish
// that decides which text boxes paint their background.
namespace torka::boletos::caixas {

using report::Item;
using report::Label;
using report::Memo;

// The four bands and the suffix their box names carry.
enum class Banda { Entrega, Recibo, Ficha, Compensacao };
constexpr std::array<Banda, 4> Bandas{Banda::Entrega, Banda::Recibo, Banda::Ficha, Banda::Compensacao};
constexpr std::array<Banda, 3> BandasPrincipais{Banda::Recibo, Banda::Ficha, Banda::Compensacao};

const QString& nomeBanda(Banda b);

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

QString comSufixo(const char* base, Banda b);

template <Base B>
const NomeCaixa& n(Banda b)
{
    static const NomeCaixa nomes[4] = {{comSufixo(B.texto, Banda::Entrega)}, {comSufixo(B.texto, Banda::Recibo)},
                                       {comSufixo(B.texto, Banda::Ficha)}, {comSufixo(B.texto, Banda::Compensacao)}};
    return nomes[static_cast<size_t>(b)];
}

// Where each box of a layout stands among its boxes (frame lines left out), by name, and
// which are the logo boxes. Every slip of a run builds the same layout, whose boxes carry the
// layout table's own name strings: a report whose boxes hold the very same strings, in the same
// order, is indexed by the same table, made once instead of once per slip.
struct IndiceCaixas {
    quint32 numero = 0;          // tells this index from every other one made (from 1)
    std::vector<QString> nomes;  // held, so their storage is not taken by other strings
    std::vector<Item::Type> tipos;  // the kinds of the boxes: layouts made from the same table rows
                                    // share their name strings, and a variant may change a kind
    QHash<QString, qsizetype> porNome;
    std::vector<qsizetype> logos;  // the boxes named imgNomeBanco...

    bool serve(const std::vector<Item*>& itens) const
    {
        if (itens.size() != nomes.size())
            return false;
        for (size_t k = 0; k < itens.size(); ++k)
            if (itens[k]->Name.constData() != nomes[k].constData() || itens[k]->Name.size() != nomes[k].size() ||
                itens[k]->ItemType() != tipos[k])
                return false;
        return true;
    }
};

std::shared_ptr<const IndiceCaixas> indiceDe(const std::vector<Item*>& itens);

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
std::vector<char> transparencias(const std::vector<CaixaAcabamento>& caixas);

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

} // namespace torka::boletos::caixas
