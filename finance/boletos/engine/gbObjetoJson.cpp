#include "finance/boletos/engine/gbObjetoJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <climits>
#include <cmath>

namespace torka::boletos {

int TgbValorJson::toInt() const
{
    if (fTipo != Tipo::Numero || fNumero != std::floor(fNumero) || fNumero < INT_MIN || fNumero > INT_MAX)
        return 0;
    return static_cast<int>(fNumero);
}

namespace {

// The first byte from P on that a string cannot take as it stands: its closing quote, a
// backslash, a control character or a byte of a multi-byte character (and, for a key,
// DEL); eight bytes at a time (a title's text is mostly strings), the last few one by one.
template <bool Chave>
const char* pulaSimples(const char* p, const char* fim)
{
    constexpr std::uint64_t uns = 0x0101010101010101ull, altos = 0x8080808080808080ull;
    while (fim - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const auto zero = [](std::uint64_t x) { return (x - uns) & ~x & altos; };
        // Below 0x20: the borrow marks a byte only at or above the first one that is.
        std::uint64_t marcas = zero(w ^ (uns * '"')) | zero(w ^ (uns * '\\')) | ((w - uns * 0x20) & ~w & altos) | (w & altos);
        if constexpr (Chave)
            marcas |= zero(w ^ (uns * 0x7F));
        if (marcas)
            return p + std::countr_zero(marcas) / 8;
        p += 8;
    }
    for (; p < fim; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c >= (Chave ? 0x7F : 0x80) || c == '"' || c == '\\')
            break;
    }
    return p;
}

} // namespace

class LeitorObjetoJson {
public:
    using Membro = std::function<bool(QByteArrayView, const TgbValorJson&)>;
    LeitorObjetoJson(QByteArrayView texto, const Membro& membro)
        : p(texto.data()), fim(texto.data() + texto.size()), fMembro(membro)
    {
    }

    bool Le() { return objeto(1) && p == fim; }

private:
    static constexpr int ProfundidadeMaxima = 64;
    // A path longer than this is declined: no title's path comes near it.
    static constexpr qsizetype CaminhoMaximo = 256;

    bool em(char c) const { return p < fim && *p == c; }
    // Inlined: called around every key and value.
    [[gnu::always_inline]] void espacos()
    {
        while (p < fim && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    // The members of an object, under the path fCaminho already holds.
    bool objeto(int profundidade)
    {
        if (!em('{') || profundidade > ProfundidadeMaxima)
            return false;
        ++p;
        espacos();
        if (em('}')) {
            ++p;
            return true;
        }
        QVarLengthArray<QByteArrayView, 32> chaves;
        // A mark for each key's length and last byte: the keys before are compared with
        // a key only when one of them had its mark.
        std::uint64_t marcas = 0;
        for (;;) {
            espacos();
            QByteArrayView k;
            if (!chave(k))
                return false;
            const std::uint64_t marca = std::uint64_t(1) << ((k.size() * 7 + (k.isEmpty() ? 0 : k.back())) & 63);
            if (marcas & marca) {
                for (QByteArrayView outra : chaves)
                    if (outra.size() == k.size() && std::memcmp(outra.data(), k.data(), static_cast<std::size_t>(k.size())) == 0)
                        return false;
            }
            marcas |= marca;
            chaves.push_back(k);
            espacos();
            if (!em(':'))
                return false;
            ++p;
            espacos();
            const qsizetype antes = fTamanhoCaminho;
            if (antes + k.size() + 1 > CaminhoMaximo)
                return false;
            std::memcpy(fCaminho + antes, k.data(), static_cast<std::size_t>(k.size()));
            fTamanhoCaminho += k.size();
            if (em('{')) {
                fCaminho[fTamanhoCaminho++] = '.';
                if (!objeto(profundidade + 1))
                    return false;
            } else {
                // One value for every member: its text's room is used again.
                fValor.recomeca();
                if (!valor(fValor, true) || !fMembro(QByteArrayView(fCaminho, fTamanhoCaminho), fValor))
                    return false;
            }
            fTamanhoCaminho = antes;
            espacos();
            if (em(',')) {
                ++p;
                continue;
            }
            if (em('}')) {
                ++p;
                return true;
            }
            return false;
        }
    }

    // A key of printable ASCII without escapes.
    bool chave(QByteArrayView& k)
    {
        if (!em('"'))
            return false;
        const char* inicio = ++p;
        p = pulaSimples<true>(p, fim);
        if (!em('"'))
            return false;
        k = QByteArrayView(inicio, p - inicio);
        ++p;
        return true;
    }

    // A value that is not an object; lists only at the member's own level.
    bool valor(TgbValorJson& v, bool listaPermitida)
    {
        if (p >= fim)
            return false;
        switch (*p) {
        case '"':
            // A member's text is made only when asked for; a list's items keep their own.
            v.fTipo = TgbValorJson::Tipo::Texto;
            return texto(v, !listaPermitida);
        case 't':
            v.fTipo = TgbValorJson::Tipo::Logico;
            v.fLogico = true;
            return literal("true");
        case 'f':
            v.fTipo = TgbValorJson::Tipo::Logico;
            return literal("false");
        case 'n':
            return literal("null");
        case '[':
            v.fTipo = TgbValorJson::Tipo::Lista;
            return listaPermitida && lista(v.fItens);
        default:
            v.fTipo = TgbValorJson::Tipo::Numero;
            return numero(v);
        }
    }

    bool lista(std::vector<TgbValorJson>& itens)
    {
        ++p;
        espacos();
        if (em(']')) {
            ++p;
            return true;
        }
        for (;;) {
            espacos();
            if (em('{'))
                return false;
            itens.emplace_back();
            if (!valor(itens.back(), false))
                return false;
            espacos();
            if (em(',')) {
                ++p;
                continue;
            }
            if (em(']')) {
                ++p;
                return true;
            }
            return false;
        }
    }

    bool literal(const char* palavra)
    {
        for (; *palavra; ++palavra, ++p)
            if (p >= fim || *p != *palavra)
                return false;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?, read as QJsonDocument reads it: a whole number as a
    // 64-bit integer then converted, any other as the nearest double.
    bool numero(TgbValorJson& v)
    {
        double& d = v.fNumero;
        const char* inicio = p;
        auto digitos = [this] {
            const char* antes = p;
            while (p < fim && *p >= '0' && *p <= '9')
                ++p;
            return p > antes;
        };
        if (em('-'))
            ++p;
        if (em('0'))
            ++p;
        else if (!(p < fim && *p >= '1' && *p <= '9') || !digitos())
            return false;
        bool fracao = false;
        if (em('.')) {
            ++p;
            if (!digitos())
                return false;
            fracao = true;
        }
        if (em('e') || em('E') || p - inicio > 18)
            return false;
        v.fBruto = QByteArrayView(inicio, p - inicio);
        if (fracao) {
            const auto r = std::from_chars(inicio, p, d);
            return r.ec == std::errc() && r.ptr == p && std::isfinite(d);
        }
        long long n = 0;
        const auto r = std::from_chars(inicio, p, n);
        d = static_cast<double>(n);
        return r.ec == std::errc() && r.ptr == p;
    }

    // Plain ASCII is taken as it stands. Other text is decoded here into one buffer:
    // UTF-8 of characters below U+D800 and the JSON escapes; anything else (invalid or
    // overlong UTF-8, surrogates, characters from U+D800 on, other escapes, control
    // characters) is declined, which is all the UTF-8 decoder and QJsonDocument might
    // treat otherwise.
    bool texto(TgbValorJson& v, bool proprio)
    {
        const char* inicio = ++p;
        p = pulaSimples<false>(p, fim);
        if (em('"')) {
            v.fSimples = true;
            v.fBruto = v.fEscrito = QByteArrayView(inicio, p - inicio);
            ++p;
            return true;
        }
        QVarLengthArray<char16_t, 256>& s = fDecodificado;
        s.clear();
        for (const char* q = inicio; q < p; ++q)
            s.push_back(static_cast<unsigned char>(*q));
        auto continuacao = [this](qsizetype i, unsigned char menor, unsigned char maior) {
            const unsigned char c = static_cast<unsigned char>(p[i]);
            return c >= menor && c <= maior;
        };
        while (p < fim) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                v.fEscrito = QByteArrayView(inicio, p - inicio);
                ++p;
                if (proprio) {
                    v.fTexto = QString(reinterpret_cast<const QChar*>(s.constData()), s.size());
                    v.fFeito = true;
                } else {
                    v.fDecodificado = QStringView(s.constData(), s.size());
                }
                return true;
            }
            if (c < 0x20)
                return false;
            if (c < 0x80 && c != '\\') {
                s.push_back(c);
                ++p;
                continue;
            }
            if (c == '\\') {
                if (fim - p < 2)
                    return false;
                char16_t e = 0;
                switch (p[1]) {
                case '"': e = u'"'; break;
                case '\\': e = u'\\'; break;
                case '/': e = u'/'; break;
                case 'b': e = u'\b'; break;
                case 'f': e = u'\f'; break;
                case 'n': e = u'\n'; break;
                case 'r': e = u'\r'; break;
                case 't': e = u'\t'; break;
                case 'u': {
                    unsigned u = 0;
                    if (fim - p < 6)
                        return false;
                    const auto r = std::from_chars(p + 2, p + 6, u, 16);
                    if (r.ec != std::errc() || r.ptr != p + 6 || u < 0x20 || u >= 0xD800)
                        return false;
                    e = static_cast<char16_t>(u);
                    p += 4;
                    break;
                }
                default: return false;
                }
                s.push_back(e);
                p += 2;
                continue;
            }
            // Two bytes: U+0080 to U+07FF; three: U+0800 to U+D7FF.
            if (c >= 0xC2 && c <= 0xDF) {
                if (fim - p < 2 || !continuacao(1, 0x80, 0xBF))
                    return false;
                s.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F)));
                p += 2;
                continue;
            }
            if (c < 0xE0 || c > 0xED || fim - p < 3)
                return false;
            const bool segundo = c == 0xE0 ? continuacao(1, 0xA0, 0xBF)
                                 : c == 0xED ? continuacao(1, 0x80, 0x9F)
                                             : continuacao(1, 0x80, 0xBF);
            if (!segundo || !continuacao(2, 0x80, 0xBF))
                return false;
            s.push_back(static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
            p += 3;
        }
        return false;
    }

    const char* p;
    const char* const fim;
    const Membro& fMembro;
    char fCaminho[CaminhoMaximo];
    qsizetype fTamanhoCaminho = 0;
    TgbValorJson fValor;
    QVarLengthArray<char16_t, 256> fDecodificado;  // the text of the last string with escapes or UTF-8
};

bool LerObjetoJson(QByteArrayView objeto, const std::function<bool(const QString&, const TgbValorJson&)>& membro)
{
    return LeitorObjetoJson(objeto, [&membro](QByteArrayView caminho, const TgbValorJson& v) {
               return membro(QString::fromLatin1(caminho), v);
           }).Le();
}

bool LerObjetoJsonPorCaminho(QByteArrayView objeto,
                             const std::function<bool(QByteArrayView, const TgbValorJson&)>& membro)
{
    return LeitorObjetoJson(objeto, membro).Le();
}

namespace {

// The keys of each object of a valid JSON text, looked at in the text's order.
class BuscaChaveRepetida {
public:
    explicit BuscaChaveRepetida(QByteArrayView texto) : p(texto.data()), fim(texto.data() + texto.size()) {}

    std::optional<TgbChaveRepetida> Busca()
    {
        espacos();
        if (!em('['))
            return repetida(-1, valor(QString()));
        ++p;
        for (int item = 0;; ++item) {
            espacos();
            if (p >= fim || em(']'))
                return std::nullopt;
            if (auto caminho = valor(QString()))
                return repetida(item, caminho);
            espacos();
            if (!em(','))
                return std::nullopt;
            ++p;
        }
    }

private:
    static std::optional<TgbChaveRepetida> repetida(int item, const std::optional<QString>& caminho)
    {
        if (!caminho)
            return std::nullopt;
        return TgbChaveRepetida{item, *caminho};
    }

    bool em(char c) const { return p < fim && *p == c; }
    void espacos()
    {
        while (p < fim && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    // A string from its opening quote: its bytes between the quotes, escapes as written.
    QByteArrayView texto()
    {
        const char* inicio = ++p;
        while (p < fim && *p != '"')
            p += *p == '\\' ? 2 : 1;
        const QByteArrayView bytes(inicio, std::min(p, fim) - inicio);
        if (p < fim)
            ++p;
        return bytes;
    }

    // A key's text: its UTF-8 as it stands, or, with escapes, as JSON reads them.
    static QString chave(QByteArrayView bytes)
    {
        if (!bytes.contains('\\'))
            return QString::fromUtf8(bytes);
        const QByteArray lista = "[\"" + bytes.toByteArray() + "\"]";
        return QJsonDocument::fromJson(lista).array().at(0).toString();
    }

    // The path of the first repeated key within the value at P, under Prefixo.
    std::optional<QString> valor(const QString& prefixo)
    {
        espacos();
        if (em('{'))
            return objeto(prefixo);
        if (em('[')) {
            ++p;
            for (;;) {
                espacos();
                if (p >= fim || em(']')) {
                    p = std::min(p + 1, fim);
                    return std::nullopt;
                }
                if (auto caminho = valor(prefixo))
                    return caminho;
                espacos();
                if (!em(',') && !em(']'))
                    return std::nullopt;
                if (em(','))
                    ++p;
            }
        }
        if (em('"')) {
            texto();
            return std::nullopt;
        }
        // A number, true, false or null.
        while (p < fim && *p != ',' && *p != '}' && *p != ']' && *p != ' ' && *p != '\t' && *p != '\n'
               && *p != '\r')
            ++p;
        return std::nullopt;
    }

    std::optional<QString> objeto(const QString& prefixo)
    {
        ++p;
        QVarLengthArray<QString, 48> chaves;
        for (;;) {
            espacos();
            if (p >= fim || em('}')) {
                p = std::min(p + 1, fim);
                return std::nullopt;
            }
            if (!em('"'))
                return std::nullopt;
            const QString c = chave(texto());
            espacos();
            if (!em(':'))
                return std::nullopt;
            ++p;
            if (std::find(chaves.begin(), chaves.end(), c) != chaves.end())
                return prefixo + c;
            chaves.push_back(c);
            if (auto caminho = valor(prefixo + c + u'.'))
                return caminho;
            espacos();
            if (em(','))
                ++p;
            else if (!em('}'))
                return std::nullopt;
        }
    }

    const char* p;
    const char* fim;
};

} // namespace

std::optional<TgbChaveRepetida> ChaveRepetidaJson(QByteArrayView json)
{
    return BuscaChaveRepetida(json).Busca();
}

} // namespace torka::boletos
