#include "finance/boletos/engine/gbObjetoJson.h"

#include <QVarLengthArray>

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
// backslash, a control character or a byte of a multi-byte character; eight bytes at a
// time (a title's text is mostly strings).
const char* pulaSimples(const char* p, const char* fim)
{
    constexpr std::uint64_t uns = 0x0101010101010101ull, altos = 0x8080808080808080ull;
    while (fim - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const auto zero = [](std::uint64_t x) { return (x - uns) & ~x & altos; };
        // Below 0x20: the borrow marks a byte only at or above the first one that is.
        const std::uint64_t marcas = zero(w ^ (uns * '"')) | zero(w ^ (uns * '\\')) | ((w - uns * 0x20) & ~w & altos) | (w & altos);
        if (marcas)
            return p + std::countr_zero(marcas) / 8;
        p += 8;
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

    bool Le()
    {
        QByteArray caminho;
        caminho.reserve(128);
        return objeto(caminho, 1) && p == fim;
    }

private:
    static constexpr int ProfundidadeMaxima = 64;

    bool em(char c) const { return p < fim && *p == c; }
    void espacos()
    {
        while (p < fim && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    // The members of an object, under the path Caminho already holds.
    bool objeto(QByteArray& caminho, int profundidade)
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
        for (;;) {
            espacos();
            QByteArrayView k;
            if (!chave(k))
                return false;
            for (QByteArrayView outra : chaves)
                if (outra == k)
                    return false;
            chaves.push_back(k);
            espacos();
            if (!em(':'))
                return false;
            ++p;
            espacos();
            const qsizetype antes = caminho.size();
            caminho.append(k);
            if (em('{')) {
                caminho.append('.');
                if (!objeto(caminho, profundidade + 1))
                    return false;
            } else {
                TgbValorJson v;
                if (!valor(v, true) || !fMembro(caminho, v))
                    return false;
            }
            caminho.truncate(antes);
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
        for (; p < fim && *p != '"'; ++p)
            if (*p < 0x20 || *p > 0x7e || *p == '\\')
                return false;
        if (p >= fim)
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
            v.fTipo = TgbValorJson::Tipo::Texto;
            return texto(v);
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
            return numero(v.fNumero);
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
    bool numero(double& d)
    {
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
        if (fracao) {
            const auto r = std::from_chars(inicio, p, d);
            return r.ec == std::errc() && r.ptr == p && std::isfinite(d);
        }
        long long n = 0;
        const auto r = std::from_chars(inicio, p, n);
        d = static_cast<double>(n);
        return r.ec == std::errc() && r.ptr == p;
    }

    // Plain ASCII is taken as it stands; other text goes through the UTF-8 decoder and
    // the escapes, and is declined for anything the decoder or QJsonDocument might treat
    // otherwise.
    bool texto(TgbValorJson& v)
    {
        const char* inicio = ++p;
        bool simples = true;
        for (p = pulaSimples(p, fim); p < fim && *p != '"'; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x20)
                return false;
            if (c == '\\') {
                simples = false;
                if (++p >= fim)
                    return false;
            } else if (c >= 0x80) {
                simples = false;
            }
        }
        if (p >= fim)
            return false;
        const char* final = p++;
        if (simples) {
            v.fSimples = true;
            v.fBruto = QByteArrayView(inicio, final - inicio);
            return true;
        }
        QString& s = v.fTexto;
        for (const char* q = inicio; q < final;) {
            const char* trecho = q;
            while (q < final && *q != '\\')
                ++q;
            s.append(QString::fromUtf8(trecho, q - trecho));
            if (q >= final)
                break;
            ++q;  // the backslash
            char16_t c = 0;
            switch (*q++) {
            case '"': c = u'"'; break;
            case '\\': c = u'\\'; break;
            case '/': c = u'/'; break;
            case 'b': c = u'\b'; break;
            case 'f': c = u'\f'; break;
            case 'n': c = u'\n'; break;
            case 'r': c = u'\r'; break;
            case 't': c = u'\t'; break;
            case 'u': {
                unsigned u = 0;
                if (final - q < 4)
                    return false;
                const auto r = std::from_chars(q, q + 4, u, 16);
                if (r.ec != std::errc() || r.ptr != q + 4 || u < 0x20)
                    return false;
                q += 4;
                c = static_cast<char16_t>(u);
                break;
            }
            default: return false;
            }
            s.append(QChar(c));
        }
        for (QChar c : std::as_const(s))
            if (c.unicode() >= 0xD800)
                return false;
        return true;
    }

    const char* p;
    const char* const fim;
    const Membro& fMembro;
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

} // namespace torka::boletos
