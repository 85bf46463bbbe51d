#include "finance/boletos/engine/gbTituloJson.h"

#include "finance/boletos/engine/gbConfereTitulo.h"
#include "finance/boletos/engine/gbObjetoJson.h"
#include "finance/boletos/engine/gbTituloCampos.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torka::boletos {

namespace {

[[noreturn]] void recusa(const QString& chave, const QString& motivo)
{
    throw Exception(QStringLiteral("Campo %1 do título: %2").arg(chave, motivo));
}

// The conversions take a QJsonValue or a TgbValorJson (gbObjetoJson.h), which answer
// the same questions.
template <class V>
QString textoDe(const QString& chave, const V& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<long long>(d));
        recusa(chave, QStringLiteral("esperado um texto"));
    }
    if (v.isNull())
        return QString();
    recusa(chave, QStringLiteral("esperado um texto"));
}

template <class V>
DateTime dataDe(const QString& chave, const V& v)
{
    if (!v.isString() && !v.isNull())
        recusa(chave, QStringLiteral("esperada uma data dd/mm/aaaa"));
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return DateTime();
    QDate d;
    // The usual form read by hand (Qt's format parser is most of a title's reading);
    // any other text, or a day the calendar has not, goes through the parser.
    auto digito = [&t](int i) { return t[i] >= u'0' && t[i] <= u'9' ? t[i].unicode() - u'0' : -1; };
    bool simples = t.size() == 10 && t[2] == u'/' && t[5] == u'/';
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        simples = simples && digito(i) >= 0;
    if (simples)
        d = QDate(digito(6) * 1000 + digito(7) * 100 + digito(8) * 10 + digito(9), digito(3) * 10 + digito(4),
                  digito(0) * 10 + digito(1));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        recusa(chave, QStringLiteral("\"%1\" não é uma data dd/mm/aaaa").arg(t));
    return DateTime::fromQDate(d);
}

// Whole units and cents of an amount written as digits, an optional decimal
// separator and at most two decimals; false when it does not fit a Currency.
bool centavosDe(QStringView inteiros, QStringView decimais, std::int64_t& centavos)
{
    if (inteiros.isEmpty() || inteiros.size() > 14 || decimais.size() > 2)
        return false;
    std::int64_t n = 0;
    for (QChar c : inteiros) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    std::int64_t frac = 0;
    for (int i = 0; i < 2; ++i) {
        const QChar c = i < decimais.size() ? decimais[i] : QChar(u'0');
        if (c < u'0' || c > u'9')
            return false;
        frac = frac * 10 + (c.unicode() - u'0');
    }
    centavos = n * 100 + frac;
    return true;
}

bool soDigitos(QStringView t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return !t.isEmpty();
}

// An amount as text, in one of two forms: pt-BR ("1.234,56", "1234,5": a comma before
// the decimals, dots only between groups of three digits) or plain ("1234.56": a dot
// before one or two decimals, no grouping). A dot followed by exactly three digits
// may be either a thousands separator or decimals ("1.000", "12.345"): refused, as
// is any amount with more than two decimals, rather than guessed or rounded.
Currency valorDeTexto(const QString& chave, const QString& original)
{
    const QString texto = original.trimmed();
    QStringView t(texto);
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t = t.mid(1);
    auto invalido = [&]() -> Currency { recusa(chave, QStringLiteral("\"%1\" não é um valor").arg(original)); };
    auto decimaisDemais = [&]() -> Currency {
        recusa(chave, QStringLiteral("\"%1\" tem mais de duas casas decimais").arg(original));
    };
    QStringView inteiros = t;
    QStringView decimais;
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0) {
        // pt-BR: the groups before the comma are checked, then the dots dropped.
        inteiros = t.left(virgula);
        decimais = t.mid(virgula + 1);
        if (decimais.isEmpty() || !soDigitos(decimais))
            return invalido();
        if (decimais.size() > 2)
            return decimaisDemais();
        if (inteiros.contains(u'.')) {
            const QList<QStringView> grupos = inteiros.split(u'.');
            bool ok = grupos.first().size() >= 1 && grupos.first().size() <= 3;
            for (qsizetype i = 1; i < grupos.size(); ++i)
                ok = ok && grupos[i].size() == 3;
            if (!ok)
                return invalido();
            const QString semPontos = inteiros.toString().remove(u'.');
            std::int64_t c = 0;
            if (!centavosDe(semPontos, decimais, c))
                return invalido();
            return Currency::fromCents(negativo ? -c : c);
        }
    } else if (t.contains(u'.')) {
        const qsizetype ponto = t.indexOf(u'.');
        inteiros = t.left(ponto);
        decimais = t.mid(ponto + 1);
        if (decimais.contains(u'.') || !soDigitos(inteiros) || !soDigitos(decimais)) {
            if (soDigitos(t.toString().remove(u'.')))
                recusa(chave, QStringLiteral("\"%1\" é ambíguo: escreva o valor como 1234,56 ou 1234.56").arg(original));
            return invalido();
        }
        if (decimais.size() == 3 && inteiros.size() <= 3)
            recusa(chave, QStringLiteral("\"%1\" é ambíguo: o ponto separa milhares ou casas decimais? Escreva "
                                         "%2,00 ou %2.00 para milhares, ou use a vírgula para as casas decimais")
                              .arg(original, inteiros.toString() + decimais.toString()));
        if (decimais.size() > 2)
            return decimaisDemais();
    }
    std::int64_t c = 0;
    if (!centavosDe(inteiros, decimais, c))
        return invalido();
    return Currency::fromCents(negativo ? -c : c);
}

// A JSON number is the amount it writes: its shortest exact decimal form (87.005 for
// 87.005) is read as plain text, so more than two decimals are refused, not rounded.
Currency valorDeNumero(const QString& chave, double d)
{
    if (!std::isfinite(d))
        recusa(chave, QStringLiteral("esperado um valor"));
    char texto[400];
    const auto r = std::to_chars(texto, texto + sizeof texto, d, std::chars_format::fixed);
    if (r.ec != std::errc())
        recusa(chave, QStringLiteral("esperado um valor"));
    const QString numero = QString::fromLatin1(texto, static_cast<qsizetype>(r.ptr - texto));
    QStringView t(numero);
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t = t.mid(1);
    const qsizetype ponto = t.indexOf(u'.');
    const QStringView inteiros = ponto < 0 ? t : t.left(ponto);
    const QStringView decimais = ponto < 0 ? QStringView() : t.mid(ponto + 1);
    if (decimais.size() > 2)
        recusa(chave, QStringLiteral("%1 tem mais de duas casas decimais").arg(numero));
    std::int64_t c = 0;
    if (!centavosDe(inteiros, decimais, c))
        recusa(chave, QStringLiteral("%1 não cabe em um valor").arg(numero));
    return Currency::fromCents(negativo ? -c : c);
}

template <class V>
Currency valorDe(const QString& chave, const V& v)
{
    if (v.isDouble())
        return valorDeNumero(chave, v.toDouble());
    if (v.isString())
        return valorDeTexto(chave, v.toString());
    recusa(chave, QStringLiteral("esperado um valor"));
}

template <class V>
int inteiroDe(const QString& chave, const V& v)
{
    if (v.isDouble() && v.toDouble() == std::floor(v.toDouble()))
        return v.toInt();
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    recusa(chave, QStringLiteral("esperado um número inteiro"));
}

template <class V>
void defineCampo(const TgbReferenciaCampo& campo, const QString& chave, const V& v)
{
    std::visit(
        [&](auto&& ref) {
            using R = std::decay_t<decltype(ref)>;
            if constexpr (std::is_same_v<R, QString*>)
                *ref = textoDe(chave, v);
            else if constexpr (std::is_same_v<R, DateTime*>)
                *ref = dataDe(chave, v);
            else if constexpr (std::is_same_v<R, Currency*>)
                *ref = valorDe(chave, v);
            else if constexpr (std::is_same_v<R, int*>)
                *ref = inteiroDe(chave, v);
            else if constexpr (std::is_same_v<R, bool*>) {
                if (!v.isBool())
                    recusa(chave, QStringLiteral("esperado true ou false"));
                *ref = v.toBool();
            } else if constexpr (std::is_same_v<R, QStringList*>) {
                if (v.isString()) {
                    *ref = v.toString().split(u'\n');
                } else if (v.isArray()) {
                    QStringList linhas;
                    for (const auto& l : v.toArray())
                        linhas << textoDe<V>(chave, l);
                    *ref = linhas;
                } else {
                    recusa(chave, QStringLiteral("esperada uma lista de linhas"));
                }
            } else if constexpr (std::is_same_v<R, TgbBanco*>) {
                ref->setCodigo(textoDe(chave, v));
            } else {
                const QString nome = textoDe(chave, v);
                if (!ref.DefinirPorNome(nome))
                    recusa(chave, QStringLiteral("\"%1\" não é um dos valores aceitos").arg(nome));
            }
        },
        campo);
}

// The member a field reference leads to, to tell a member named twice.
const void* membroDe(const TgbReferenciaCampo& campo)
{
    return std::visit(
        [](auto&& r) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, TgbEnumerado>)
                return r.Membro;
            else
                return r;
        },
        campo);
}

[[noreturn]] void recusaRepetido(const QString& chave)
{
    recusa(chave, QStringLiteral("informado mais de uma vez"));
}

using MembrosDefinidos = QVarLengthArray<const void*, 64>;

void define(TgbTitulo& titulo, const QString& chave, const QJsonValue& v, MembrosDefinidos& definidos)
{
    const auto campo = CampoDoTitulo(titulo, chave);
    if (!campo)
        throw Exception(QStringLiteral("Campo desconhecido no título: %1").arg(chave));
    // A member named by a dotted and by a nested key is refused, not taken from the last.
    const void* membro = membroDe(*campo);
    if (std::find(definidos.begin(), definidos.end(), membro) != definidos.end())
        recusaRepetido(chave);
    definidos.push_back(membro);
    defineCampo(*campo, chave, v);
}

void lerObjeto(const QJsonObject& objeto, const QString& prefixo, TgbTitulo& titulo, MembrosDefinidos& definidos)
{
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const QString chave = prefixo + it.key();
        if (it.value().isObject())
            lerObjeto(it.value().toObject(), chave + u'.', titulo, definidos);
        else
            define(titulo, chave, it.value(), definidos);
    }
}

// A title read whole: its portfolio must be one its bank lists.
void confereCarteira(const TgbTitulo& titulo)
{
    if (const QString motivo = MotivoCarteira(titulo); !motivo.isEmpty())
        recusa(QStringLiteral("Carteira"), motivo);
}

// A key written twice in one object of the text is refused: the parsed document would
// keep only the last of the two.
void recusaChaveRepetida(QByteArrayView json)
{
    if (const auto repetida = ChaveRepetidaJson(json))
        recusaRepetido(repetida->Caminho);
}

} // namespace

void LerTituloJson(const QJsonObject& objeto, TgbTitulo& titulo)
{
    MembrosDefinidos definidos;
    lerObjeto(objeto, QString(), titulo, definidos);
}

namespace {

QJsonDocument documentoJson(const QByteArray& json)
{
    QJsonParseError erro;
    QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("JSON inválido na posição %1: %2")
                            .arg(erro.offset)
                            .arg(erro.errorString()));
    return doc;
}

// Each title of a list of objects (or of one object) as a new title, in order; a
// refused object names its place in the list. The whole document at once.
template <class Recebe>
void cadaTituloDoDocumento(const QByteArray& json, Recebe&& recebe)
{
    const QJsonDocument doc = documentoJson(json);
    const auto repetida = ChaveRepetidaJson(json);
    QJsonArray lista;
    if (doc.isArray())
        lista = doc.array();
    else if (doc.isObject())
        lista.append(doc.object());
    for (int i = 0; i < lista.size(); ++i) {
        if (!lista[i].isObject())
            throw Exception(QStringLiteral("Título %1: esperado um objeto").arg(i + 1));
        auto titulo = std::make_unique<TgbTitulo>();
        try {
            if (repetida && std::max(repetida->Item, 0) == i)
                recusaRepetido(repetida->Caminho);
            LerTituloJson(lista[i].toObject(), *titulo);
            confereCarteira(*titulo);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Título %1: %2").arg(i + 1).arg(e.Message()));
        }
        recebe(std::move(titulo));
    }
}

bool espacoJson(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The object read into the title straight from its bytes; false, with the title partly
// set, when the reader declines it or a member is unknown, named twice (by a dotted and a
// nested key) or refused: QJsonDocument's road then gives what it gives, and refuses
// with the first member in its own order.
// The paths of the objects of a list come mostly in the same order: the path met in the
// same place of the object before, and its accessor, are kept for the next object.

// The usual forms straight from a plain string's bytes: a date "dd/mm/yyyy" of the
// calendar, a member name of an enumeration. False for anything else, which the
// conversions of the text read.
bool dataDosBytes(QByteArrayView t, DateTime& data)
{
    auto digito = [&t](int i) { return t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -1; };
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (digito(i) < 0)
            return false;
    const int ano = digito(6) * 1000 + digito(7) * 100 + digito(8) * 10 + digito(9);
    const int mes = digito(3) * 10 + digito(4);
    const int dia = digito(0) * 10 + digito(1);
    if (!QDate::isValid(ano, mes, dia))
        return false;
    data = DateTime::fromDate(ano, mes, dia);
    return true;
}

bool enumeradoDosBytes(const TgbEnumerado& e, QByteArrayView nome)
{
    for (std::size_t i = 0; i < e.Nomes.size(); ++i)
        if (e.Nomes[i] == QLatin1StringView(nome)) {
            e.Escrever(e.Membro, static_cast<int>(i));
            return true;
        }
    return false;
}

// An amount written as a JSON number of at most 15 digits, 14 whole and two decimals,
// from its text: such a number is its double's shortest decimal form but for trailing
// zeros of the decimals, so it gives what valorDeNumero gives. False for any other.
bool valorDoNumeroEscrito(QByteArrayView t, Currency& valor)
{
    const bool negativo = t.startsWith('-');
    if (negativo)
        t = t.sliced(1);
    const qsizetype ponto = t.indexOf('.');
    const qsizetype decimais = ponto < 0 ? 0 : t.size() - ponto - 1;
    const qsizetype digitos = t.size() - (ponto < 0 ? 0 : 1);
    if (decimais > 2 || digitos > 15 || digitos - decimais > 14)
        return false;
    std::int64_t centavos = 0;
    for (char c : t)
        if (c != '.')
            centavos = centavos * 10 + (c - '0');
    for (qsizetype i = decimais; i < 2; ++i)
        centavos *= 10;
    valor = Currency::fromCents(negativo ? -centavos : centavos);
    return true;
}

// A path met in a place of the object before, its accessor, and the string given there
// as written with the member's text made of it: a title's text written as the one before
// (the assignor's, most of a file's) shares that text instead of making its own.
struct CaminhoVisto {
    QByteArray caminho;
    TgbAcessoCampo acesso = nullptr;
    QByteArrayView escrito;  // in the list's text, which outlives the reading
    QString texto;
};

// The paths of the object read before, and how many of the first of them were known to
// name each member once: an object whose paths repeat those is not searched for a member
// named twice.
struct CaminhosVistos {
    std::vector<CaminhoVisto> caminhos;
    std::size_t semRepeticao = 0;
};

bool lidoDireto(QByteArrayView objeto, TgbTitulo& titulo, CaminhosVistos& vistos)
{
    std::size_t lugar = 0;
    bool comoAntes = true;  // every path so far as in the same place of the object before
    QVarLengthArray<const void*, 64> definidos;
    // A refusal here only declines the object (the document's road then words it), so
    // the conversions are given no key to name.
    static const QString semChave;
    const std::size_t semRepeticao = vistos.semRepeticao;
    vistos.semRepeticao = 0;
    const bool lido = LerObjetoJsonPorCaminho(objeto, [&](QByteArrayView caminho, const TgbValorJson& v) {
        if (lugar >= vistos.caminhos.size())
            vistos.caminhos.resize(lugar + 1);
        CaminhoVisto& lugarVisto = vistos.caminhos[lugar];
        QByteArray& visto = lugarVisto.caminho;
        TgbAcessoCampo& acesso = lugarVisto.acesso;
        if (visto.size() != caminho.size() || std::memcmp(visto.constData(), caminho.data(), std::size_t(caminho.size())) != 0) {
            visto = caminho.toByteArray();
            acesso = AcessoDoCampo(QString::fromLatin1(caminho));
            comoAntes = false;
        }
        if (!acesso)
            return false;
        const TgbReferenciaCampo campo = acesso(titulo);
        const void* membro = membroDe(campo);
        if (!(comoAntes && lugar < semRepeticao) && std::find(definidos.begin(), definidos.end(), membro) != definidos.end())
            return false;
        definidos.push_back(membro);
        ++lugar;
        if (v.isString()) {
            if (auto* texto = std::get_if<QString*>(&campo)) {
                const QByteArrayView escrito = v.Escrito();
                if (lugarVisto.texto.isNull() || lugarVisto.escrito.size() != escrito.size()
                    || std::memcmp(lugarVisto.escrito.data(), escrito.data(), std::size_t(escrito.size())) != 0) {
                    lugarVisto.texto = v.toString();
                    lugarVisto.escrito = escrito;
                }
                **texto = lugarVisto.texto;
                return true;
            }
        }
        if (v.Simples()) {
            if (auto* data = std::get_if<DateTime*>(&campo); data && dataDosBytes(v.Bruto(), **data))
                return true;
            if (auto* e = std::get_if<TgbEnumerado>(&campo); e && enumeradoDosBytes(*e, v.Bruto()))
                return true;
        } else if (v.isDouble()) {
            if (auto* valor = std::get_if<Currency*>(&campo); valor && valorDoNumeroEscrito(v.Bruto(), **valor))
                return true;
        }
        try {
            defineCampo(campo, semChave, v);
        } catch (const Exception&) {
            return false;
        }
        return true;
    });
    if (lido)
        vistos.semRepeticao = lugar;
    return lido;
}

// One object of a list as a new title: null when the object alone is not a JSON object;
// raises what LerTituloJson raises for it.
std::unique_ptr<TgbTitulo> tituloDoObjeto(const QByteArray& json, qsizetype inicio, qsizetype tamanho,
                                          CaminhosVistos& vistos)
{
    auto titulo = std::make_unique<TgbTitulo>();
    if (lidoDireto(QByteArrayView(json.constData() + inicio, tamanho), *titulo, vistos)) {
        confereCarteira(*titulo);
        return titulo;
    }
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(json.constData() + inicio, tamanho), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return nullptr;
    recusaChaveRepetida(QByteArrayView(json.constData() + inicio, tamanho));
    titulo = std::make_unique<TgbTitulo>();
    LerTituloJson(doc.object(), *titulo);
    confereCarteira(*titulo);
    return titulo;
}


// The bits of the quotes, backslashes and brackets among the 16 bytes at P (of which
// RESTAM are in the text): the only bytes that say where an object ends.
class MarcasDoObjeto {
public:
    unsigned operator()(const char* p, qsizetype restam) const
    {
#if defined(__SSE2__)
        alignas(16) char copia[16];
        if (restam < 16) {
            std::memset(copia, 0, sizeof copia);
            std::memcpy(copia, p, static_cast<std::size_t>(restam));
            p = copia;
        }
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A bracket with bit 5 set is a brace: one look for '[' and '{', one for ']' and '}'.
        const __m128i chaves = _mm_or_si128(b, fBit5);
        const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, fAspas), _mm_cmpeq_epi8(b, fBarra)),
                                       _mm_or_si128(_mm_cmpeq_epi8(chaves, fAbre), _mm_cmpeq_epi8(chaves, fFecha)));
        return static_cast<unsigned>(_mm_movemask_epi8(m));
#else
        unsigned m = 0;
        for (qsizetype k = 0; k < std::min<qsizetype>(restam, 16); ++k) {
            const char c = p[k];
            if (c == '"' || c == '\\' || c == '{' || c == '}' || c == '[' || c == ']')
                m |= 1u << k;
        }
        return m;
#endif
    }

private:
#if defined(__SSE2__)
    const __m128i fAspas = _mm_set1_epi8('"'), fBarra = _mm_set1_epi8('\\'), fBit5 = _mm_set1_epi8(0x20),
                  fAbre = _mm_set1_epi8('{'), fFecha = _mm_set1_epi8('}');
#endif
};

// The place of the bracket that closes the one at INICIO (brackets counted, strings and
// their escapes skipped), or -1: an unclosed string or bracket, or deeper than the
// whole document's own limits allow here. The text goes 16 bytes a step and only the
// bytes that matter are looked at (strings are most of a title's text).
qsizetype fimDoObjeto(const char* t, qsizetype n, qsizetype inicio)
{
    int profundidade = 0;
    bool emTexto = false;
    qsizetype escapado = -1;  // the place of the character after a backslash in a string
    const MarcasDoObjeto marcas;
    for (qsizetype base = inicio; base < n; base += 16) {
        for (unsigned m = marcas(t + base, n - base); m != 0; m &= m - 1) {
            const qsizetype i = base + std::countr_zero(m);
            if (i == escapado)
                continue;
            const char c = t[i];
            if (emTexto) {
                if (c == '\\')
                    escapado = i + 1;
                else if (c == '"')
                    emTexto = false;
            } else if (c == '"') {
                emTexto = true;
            } else if (c == '{' || c == '[') {
                if (++profundidade > 64)
                    return -1;
            } else if (c == '}' || c == ']') {
                if (--profundidade == 0)
                    return i;
            }
        }
    }
    return -1;
}

// Where the objects of a top-level list lie in the text, found without parsing them
// (strings and their escapes skipped, brackets counted); false for anything else (a
// single object, a list holding another kind of value, a text that is not plain
// JSON), which is read whole.
bool objetosDaLista(const QByteArray& json, std::vector<std::pair<qsizetype, qsizetype>>& objetos)
{
    const char* t = json.constData();
    const qsizetype n = json.size();
    qsizetype i = 0;
    auto pulaEspacos = [&] {
        while (i < n && espacoJson(t[i]))
            ++i;
    };
    pulaEspacos();
    if (i >= n || t[i] != '[')
        return false;
    ++i;
    pulaEspacos();
    if (i < n && t[i] == ']') {
        ++i;
        pulaEspacos();
        return i == n;
    }
    for (;;) {
        pulaEspacos();
        if (i >= n || t[i] != '{')
            return false;
        const qsizetype inicio = i;
        i = fimDoObjeto(t, n, inicio);
        if (i < 0)
            return false;
        ++i;
        objetos.emplace_back(inicio, i - inicio);
        pulaEspacos();
        if (i < n && t[i] == ',') {
            ++i;
            continue;
        }
        if (i < n && t[i] == ']') {
            ++i;
            pulaEspacos();
            return i == n;
        }
        return false;
    }
}

// The same, one object at a time: a list of many titles is not held as one parsed
// document beside its titles (for 100,000 titles that document and the memory churn
// of building it cost most of a remittance). What the caller sees is what reading
// the whole document gives: a text that is not valid JSON is refused with the
// document's own message before any title is handed on, and a refused title hands
// on the titles before it.
template <class Recebe>
void cadaTituloJson(const QByteArray& json, Recebe&& recebe)
{
    std::vector<std::pair<qsizetype, qsizetype>> objetos;
    if (!objetosDaLista(json, objetos)) {
        cadaTituloDoDocumento(json, recebe);
        return;
    }
    std::vector<std::unique_ptr<TgbTitulo>> lidos;
    lidos.reserve(objetos.size());
    CaminhosVistos vistos;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        std::unique_ptr<TgbTitulo> titulo;
        try {
            titulo = tituloDoObjeto(json, objetos[i].first, objetos[i].second, vistos);
        } catch (const Exception& e) {
            // Invalid JSON further on is what the whole document reports first.
            documentoJson(json);
            for (auto& anterior : lidos)
                recebe(std::move(anterior));
            throw Exception(QStringLiteral("Título %1: %2").arg(i + 1).arg(e.Message()));
        }
        if (!titulo) {
            // The document's own message and place (raises unless the split was wrong).
            lidos.clear();
            cadaTituloDoDocumento(json, recebe);
            return;
        }
        lidos.push_back(std::move(titulo));
    }
    for (auto& titulo : lidos)
        recebe(std::move(titulo));
}

} // namespace

struct TgbTitulosJson::Caminhos {
    CaminhosVistos vistos;
};

TgbTitulosJson::~TgbTitulosJson() = default;

TgbTitulosJson::TgbTitulosJson(const QByteArray& json) : fJson(json), fCaminhos(std::make_unique<Caminhos>())
{
    fEmPartes = objetosDaLista(json, fObjetos);
    if (!fEmPartes)
        fObjetos.clear();
}

std::unique_ptr<TgbTitulo> TgbTitulosJson::Ler(int i) const
{
    const auto& [inicio, tamanho] = fObjetos.at(static_cast<std::size_t>(i));
    std::unique_ptr<TgbTitulo> titulo;
    try {
        titulo = tituloDoObjeto(fJson, inicio, tamanho, fCaminhos->vistos);
    } catch (const Exception& e) {
        // Invalid JSON further on is what the whole document reports first.
        documentoJson(fJson);
        throw Exception(QStringLiteral("Título %1: %2").arg(i + 1).arg(e.Message()));
    }
    if (!titulo)  // the document's own message and place, as the whole read gives it
        cadaTituloDoDocumento(fJson, [](std::unique_ptr<TgbTitulo>) {});
    return titulo;
}

void LerTitulosJson(const QByteArray& json, TgbTituloList& titulos)
{
    // The object itself goes into the list: Add's copy would leave out the account
    // members that Assign keeps (ImprimirDigitoBoleto, the correspondent bank, ...).
    cadaTituloJson(json, [&](std::unique_ptr<TgbTitulo> t) { titulos.Insert(titulos.Count(), std::move(t)); });
}

std::vector<std::unique_ptr<TgbTitulo>> TitulosDeJson(const QByteArray& json)
{
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    cadaTituloJson(json, [&](std::unique_ptr<TgbTitulo> t) { titulos.push_back(std::move(t)); });
    return titulos;
}

std::unique_ptr<TgbTitulo> TituloDeJson(const QByteArray& json)
{
    const QJsonDocument doc = documentoJson(json);
    if (!doc.isObject())
        throw Exception(QStringLiteral("O título deve ser um objeto JSON."));
    recusaChaveRepetida(json);
    auto titulo = std::make_unique<TgbTitulo>();
    LerTituloJson(doc.object(), *titulo);
    confereCarteira(*titulo);
    return titulo;
}

QStringList CamposTituloJson() { return CaminhosDoTitulo(); }

QJsonValue ValorJsonDoCampo(const TgbTitulo& titulo, const QString& caminho)
{
    const auto campo = CampoDoTitulo(titulo, caminho);
    if (!campo)
        throw Exception(QStringLiteral("Campo desconhecido no título: %1").arg(caminho));
    return std::visit(
        [&](auto&& ref) -> QJsonValue {
            using R = std::decay_t<decltype(ref)>;
            if constexpr (std::is_same_v<R, TgbEnumerado>)
                return ref.Nome();
            else if constexpr (std::is_same_v<R, TgbBanco*>)
                return ref->Codigo();
            else if constexpr (std::is_same_v<R, DateTime*>)
                return ref->days() == 0 ? QString() : ref->toQDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if constexpr (std::is_same_v<R, Currency*>)
                return FormatCurr(QStringLiteral("0.00"), *ref).replace(u',', u'.');
            else if constexpr (std::is_same_v<R, QStringList*>)
                return QJsonArray::fromStringList(*ref);
            else
                return *ref;
        },
        *campo);
}

QJsonObject TituloParaJson(const TgbTitulo& titulo)
{
    const TgbTitulo novo;
    QJsonObject o;
    for (const QString& caminho : CaminhosDoTitulo()) {
        const QJsonValue v = ValorJsonDoCampo(titulo, caminho);
        if (v != ValorJsonDoCampo(novo, caminho))
            o.insert(caminho, v);
    }
    return o;
}

} // namespace torka::boletos
