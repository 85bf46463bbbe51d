#include "finance/collection_files/RegistroCobranca.h"

#include "finance/boletos/engine/gbRotinas.h"
#include "finance/boletos/engine/gbTituloCampos.h"
#include "finance/file_layouts/RecordWriter.h"
#include "platform/values/Exceptions.h"
#include "platform/values/TextCodec.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace torka::cobranca {

using namespace boletos;
using layouts::Field;
using layouts::Kind;
using layouts::Source;

namespace {

QString nomeDe(std::string_view nome)
{
    return QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
}

// A number that may lose leading zeros only.
QString numeroQueCabe(QString digitos, int largura)
{
    while (digitos.size() > largura && digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    return digitos;
}

QString textoData(DateTime data, int largura)
{
    if (data.days() == 0)
        return QString();
    const QDate d = data.toQDate();
    // Four-digit years digit by digit (QDate's format parser was a good part of a record);
    // any other goes through it.
    if (d.isValid() && d.year() >= 1000 && d.year() <= 9999) {
        const int numeros[] = {d.day(), d.month(), d.year() / 100, d.year() % 100};
        char16_t t[8];
        for (int i = 0; i < 4; ++i) {
            t[2 * i] = static_cast<char16_t>(u'0' + numeros[i] / 10);
            t[2 * i + 1] = static_cast<char16_t>(u'0' + numeros[i] % 10);
        }
        if (largura == 8)
            return QString(reinterpret_cast<const QChar*>(t), 8);
        t[4] = t[6];
        t[5] = t[7];
        return QString(reinterpret_cast<const QChar*>(t), 6);
    }
    return d.toString(largura == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy"));
}

// The text a field gets from a value before RecordWriter fills it to the width.
QString formata(const Field& f, const QString& valor)
{
    QString t = LimparCampo(valor);
    if (f.format & ZerosADireita) {
        // Postal codes: the digits only ("01310-100" is 01310100).
        t.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
        return t.left(f.width) + QString(std::max<qsizetype>(0, f.width - t.size()), u'0');
    }
    if (f.format & BrancosAEsquerda)
        return QString(std::max<qsizetype>(0, f.width - t.size()), u' ') + t.right(f.width);
    if (f.kind == Kind::A)
        return t.left(f.width);
    return numeroQueCabe(t, f.width);
}

QString valorDoTitulo(const TgbReferenciaCampo& ref, const Field& f)
{
    return std::visit(
        [&](auto&& r) -> QString {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, QString*>)
                return formata(f, *r);
            else if constexpr (std::is_same_v<R, DateTime*>)
                return textoData(*r, f.width);
            else if constexpr (std::is_same_v<R, Currency*>)
                return layouts::centsText(*r);
            else if constexpr (std::is_same_v<R, int*>)
                return QString::number(*r);
            else if constexpr (std::is_same_v<R, TgbBanco*>)
                return r->Codigo();
            else if constexpr (std::is_same_v<R, QStringList*>)
                return formata(f, r->join(QStringLiteral("  ")));
            else
                throw Exception(QStringLiteral("O campo %1 não tem forma de escrita no leiaute").arg(nomeDe(f.name)));
        },
        ref);
}

// A field's name as UTF-16 on the stack: the names are short ASCII paths, looked up for
// every field of every record.
class NomeDoCampo {
public:
    explicit NomeDoCampo(std::string_view nome)
    {
        bool ascii = nome.size() <= sizeof fTexto / sizeof fTexto[0];
        for (char c : nome)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii) {
            fLongo = nomeDe(nome);
            fVista = fLongo;
            return;
        }
        for (std::size_t i = 0; i < nome.size(); ++i)
            fTexto[i] = static_cast<unsigned char>(nome[i]);
        fVista = QStringView(fTexto, static_cast<qsizetype>(nome.size()));
    }
    QStringView vista() const { return fVista; }

private:
    char16_t fTexto[64];
    QString fLongo;
    QStringView fVista;
};

// How each field of a layout reaches the title's member it names (null for fields that
// name none), and whether no other field has its name, looked up once per layout instead
// of once per field of every record; a layout is looked up again when a field's name is
// not the same text (the same characters at the same place) as when it was looked up. A
// static with its lock, not a thread_local: the library's thread_local objects would keep
// it loaded past the host's unloading, when what it tears down is gone.
// For the record written straight into its line (bytesDiretos): whether the layout
// allows it, the line with its constants and fillers laid in, and its value fields.
} // namespace

struct CamposDoLeiaute {
    const layouts::RecordLayout* layout;
    // The table the entry was made from: its line template and field pointers hold
    // only for that array with those fields.
    const Field* campos = nullptr;
    int comprimento = 0;
    std::vector<Field> copia;
    std::vector<std::string_view> nomes;
    std::vector<TgbAcessoCampo> acessos;
    std::vector<bool> unicos;
    bool direto = false;
    QByteArray modelo;
    std::vector<std::size_t> valores;
    // The first value field of each name, for the values the bank's code sets.
    std::unordered_map<std::string_view, const Field*> valorPorNome;
};

namespace {

void preparaModelo(CamposDoLeiaute& e, const layouts::RecordLayout& layout)
{
    e.direto = false;
    e.modelo = QByteArray(layout.length, ' ');
    char* const linha = e.modelo.data();
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const Field& f = layout.fields[i];
        if (f.pos < 1 || f.last() > layout.length || (f.format & 0xFFFFu) != 0)
            return;
        switch (f.source) {
        case Source::Constant:
            if (static_cast<int>(f.constant.size()) != f.width)
                return;
            std::memcpy(linha + f.pos - 1, f.constant.data(), f.constant.size());
            break;
        case Source::Filler:
            std::memset(linha + f.pos - 1, f.numeric() ? '0' : ' ', static_cast<std::size_t>(f.width));
            break;
        case Source::Value:
            if (!e.unicos[i])
                return;
            e.valores.push_back(i);
            break;
        }
    }
    e.direto = true;
}

const CamposDoLeiaute& camposDe(const layouts::RecordLayout& layout)
{
    static std::mutex guarda;
    static std::list<CamposDoLeiaute> entradas;  // a list: the entries handed out stay where they are
    const std::lock_guard trava(guarda);
    auto mesmos = [&layout](const CamposDoLeiaute& e) {
        if (e.layout != &layout || e.campos != layout.fields.data() || e.comprimento != layout.length ||
            e.copia.size() != layout.fields.size())
            return false;
        for (std::size_t i = 0; i < e.copia.size(); ++i) {
            const Field& a = e.copia[i];
            const Field& b = layout.fields[i];
            if (a.name.data() != b.name.data() || a.name.size() != b.name.size() || a.pos != b.pos ||
                a.width != b.width || a.kind != b.kind || a.source != b.source || a.format != b.format ||
                a.constant != b.constant)
                return false;
        }
        return true;
    };
    for (const CamposDoLeiaute& e : entradas)
        if (mesmos(e))
            return e;
    CamposDoLeiaute e{&layout, layout.fields.data(), layout.length, {layout.fields.begin(), layout.fields.end()}};
    for (const Field& f : layout.fields) {
        if (f.source == Source::Value)
            e.valorPorNome.emplace(f.name, &f);
        e.nomes.push_back(f.name);
        e.acessos.push_back(f.source == Source::Value ? AcessoDoCampo(NomeDoCampo(f.name).vista()) : nullptr);
        e.unicos.push_back(std::count_if(layout.fields.begin(), layout.fields.end(),
                                         [&f](const Field& g) { return g.name == f.name; }) == 1);
    }
    preparaModelo(e, layout);
    entradas.push_back(std::move(e));
    return entradas.back();
}

// ---- the record written straight into its line ----
//
// A remittance writes a record a title; a field's text made as a string, formatted as
// another and then laid into the line was most of a record's time. bytesDiretos writes
// the usual record straight into its line: members and set values of plain ASCII and
// Latin-1, fields without flags of finance/file_layouts, each name on one field. A
// record with anything else, or a value the line would refuse, goes through the road
// above, which gives its line or its refusal.

// What limpa() makes of a character below U+0100 (upper case, accents folded, signs
// outside the set made blanks), from the same routines.
struct TabelaLimpa {
    char caractere[256];
    TabelaLimpa()
    {
        for (int c = 0; c < 256; ++c) {
            const QString l = LimparCampo(QStringLiteral("A") + QChar(char16_t(c)) + QStringLiteral("A"));
            caractere[c] = l.size() == 3 && l[1].unicode() < 0x7F ? static_cast<char>(l[1].unicode()) : '\0';
        }
    }
};

const TabelaLimpa& tabelaLimpa()
{
    static const TabelaLimpa t;
    return t;
}

// LimparCampo of a text below U+0100, into Saida (room for the text's size); its size,
// or -1 for a character beyond.
qsizetype limpaDireto(QStringView texto, char* saida)
{
    const char* tabela = tabelaLimpa().caractere;
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && texto[ini].unicode() <= u' ')
        ++ini;
    while (fim > ini && texto[fim - 1].unicode() <= u' ')
        --fim;
    qsizetype n = 0;
    for (qsizetype i = ini; i < fim; ++i) {
        const char16_t u = texto[i].unicode();
        if (u > 0xFF || tabela[u] == '\0')
            return -1;
        saida[n++] = tabela[u];
    }
    return n;
}

// The field's text into its place, as RecordWriter writes a value of printable ASCII:
// digits only in an N field, no more than the width; false otherwise.
bool lanca(const Field& f, std::string_view texto, char* linha)
{
    if (static_cast<qsizetype>(texto.size()) > f.width)
        return false;
    for (char c : texto)
        if (f.numeric() ? c < '0' || c > '9' : c < 0x20 || c >= 0x7F)
            return false;
    char* const em = linha + f.pos - 1;
    const std::size_t resto = static_cast<std::size_t>(f.width) - texto.size();
    // An empty text may have no bytes at all (a null data()), which memcpy must not get.
    if (f.numeric()) {
        std::memset(em, '0', resto);
        if (!texto.empty())
            std::memcpy(em + resto, texto.data(), texto.size());
    } else {
        if (!texto.empty())
            std::memcpy(em, texto.data(), texto.size());
        std::memset(em + texto.size(), ' ', resto);
    }
    return true;
}

// formata() of a member's text, then laid in.
bool lancaTexto(const Field& f, QStringView valor, char* linha)
{
    char limpo[256];
    if (valor.size() > qsizetype(sizeof limpo))
        return false;
    qsizetype n = limpaDireto(valor, limpo);
    if (n < 0)
        return false;
    std::string_view t(limpo, static_cast<std::size_t>(n));
    char preenchido[256];
    if (f.format & ZerosADireita) {
        qsizetype d = 0;
        for (char c : t)
            if (c >= '0' && c <= '9' && d < f.width)
                preenchido[d++] = c;
        if (f.width > qsizetype(sizeof preenchido))
            return false;
        std::memset(preenchido + d, '0', static_cast<std::size_t>(f.width - d));
        return lanca(f, std::string_view(preenchido, static_cast<std::size_t>(f.width)), linha);
    }
    if (f.format & BrancosAEsquerda) {
        if (f.width > qsizetype(sizeof preenchido))
            return false;
        const qsizetype guarda = std::min<qsizetype>(n, f.width);
        const qsizetype brancos = f.width - guarda;
        std::memset(preenchido, ' ', static_cast<std::size_t>(brancos));
        std::memcpy(preenchido + brancos, limpo + n - guarda, static_cast<std::size_t>(guarda));
        return lanca(f, std::string_view(preenchido, static_cast<std::size_t>(f.width)), linha);
    }
    if (f.kind == Kind::A)
        return lanca(f, t.substr(0, std::min<std::size_t>(t.size(), static_cast<std::size_t>(f.width))), linha);
    while (static_cast<qsizetype>(t.size()) > f.width && t.front() == '0')
        t.remove_prefix(1);
    return lanca(f, t, linha);
}

// A text laid in as it stands (a set value, a bank code).
bool lancaComoEsta(const Field& f, const QString& valor, char* linha)
{
    char ascii[256];
    if (valor.size() > qsizetype(sizeof ascii))
        return false;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char16_t u = valor[i].unicode();
        if (u >= 0x80)
            return false;
        ascii[i] = static_cast<char>(u);
    }
    return lanca(f, std::string_view(ascii, static_cast<std::size_t>(valor.size())), linha);
}

bool lancaNumero(const Field& f, long long numero, char* linha)
{
    if (numero < 0)
        return false;
    char texto[24];
    const auto r = std::to_chars(texto, texto + sizeof texto, numero);
    return lanca(f, std::string_view(texto, static_cast<std::size_t>(r.ptr - texto)), linha);
}

bool lancaData(const Field& f, DateTime data, char* linha)
{
    if (data.days() == 0)
        return lanca(f, {}, linha);
    // The date's parts worked out once (QDate works the date out again for each).
    const DateParts d = data.decode();
    if (d.year < 1000 || d.year > 9999)
        return false;
    const int numeros[] = {d.day, d.month, d.year / 100, d.year % 100};
    char t[8];
    for (int i = 0; i < 4; ++i) {
        t[2 * i] = static_cast<char>('0' + numeros[i] / 10);
        t[2 * i + 1] = static_cast<char>('0' + numeros[i] % 10);
    }
    if (f.width == 8)
        return lanca(f, std::string_view(t, 8), linha);
    t[4] = t[6];
    t[5] = t[7];
    return lanca(f, std::string_view(t, 6), linha);
}

bool lancaDoTitulo(const TgbReferenciaCampo& ref, const Field& f, char* linha)
{
    return std::visit(
        [&](auto&& r) -> bool {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, QString*>)
                return lancaTexto(f, *r, linha);
            else if constexpr (std::is_same_v<R, DateTime*>)
                return lancaData(f, *r, linha);
            else if constexpr (std::is_same_v<R, Currency*>) {
                // centsText: four decimals held, halves away from zero.
                const long long raw = r->raw();
                return raw >= 0 && lancaNumero(f, (raw + 50) / 100, linha);
            } else if constexpr (std::is_same_v<R, int*>)
                return lancaNumero(f, *r, linha);
            else if constexpr (std::is_same_v<R, TgbBanco*>)
                return lancaComoEsta(f, r->Codigo(), linha);
            else
                return false;
        },
        ref);
}

} // namespace

EscritorRegistro::EscritorRegistro(const layouts::RecordLayout& layout, const TgbTitulo* titulo)
    : fLayout(layout), fCampos(camposDe(layout)), fTitulo(titulo)
{
}

bool EscritorRegistro::bytesDiretos(QByteArray& saida) const
{
    const CamposDoLeiaute& campos = fCampos;
    const std::size_t n = fLayout.fields.size();
    if (!campos.direto || n > 128)
        return false;
    bool escrito[128] = {};
    // The constants and fillers come with the layout's line; only the values are laid in.
    saida = campos.modelo;
    char* const linha = saida.data();
    if (fTitulo) {
        for (std::size_t i : campos.valores) {
            if (!campos.acessos[i])
                continue;
            if (!lancaDoTitulo(campos.acessos[i](const_cast<TgbTitulo&>(*fTitulo)), fLayout.fields[i], linha))
                return false;
            escrito[i] = true;
        }
    }
    for (const auto& [f, valor] : fValores) {
        const auto i = static_cast<std::size_t>(f - fLayout.fields.data());
        if (!lancaComoEsta(*f, valor, linha))
            return false;
        escrito[i] = true;
    }
    for (std::size_t i : campos.valores)
        if (!escrito[i])
            return false;
    return true;
}

const Field* EscritorRegistro::campo(std::string_view nome) const
{
    if (const auto f = fCampos.valorPorNome.find(nome); f != fCampos.valorPorNome.end())
        return f->second;
    throw layouts::LayoutError(QStringLiteral("%1: o leiaute não tem o campo %2").arg(nomeDe(fLayout.name), nomeDe(nome)),
                               nomeDe(fLayout.name), nomeDe(nome));
}

EscritorRegistro& EscritorRegistro::set(std::string_view nome, const QString& valor)
{
    const Field* f = campo(nome);
    fValores.emplace_back(f, formata(*f, valor));
    return *this;
}

EscritorRegistro& EscritorRegistro::set(std::string_view nome, long long numero)
{
    fValores.emplace_back(campo(nome), QString::number(numero));
    return *this;
}

EscritorRegistro& EscritorRegistro::setData(std::string_view nome, DateTime data)
{
    const Field* f = campo(nome);
    fValores.emplace_back(f, textoData(data, f->width));
    return *this;
}

EscritorRegistro& EscritorRegistro::setValor(std::string_view nome, Currency valor)
{
    fValores.emplace_back(campo(nome), layouts::centsText(valor));
    return *this;
}

QString EscritorRegistro::linha() const
{
    return FromWindows1252(bytes());
}

QByteArray EscritorRegistro::bytes() const
{
    if (QByteArray linha; bytesDiretos(linha))
        return linha;
    layouts::RecordWriter w(fLayout);
    const CamposDoLeiaute& campos = fCampos;
    if (fTitulo) {
        // Read only through the reference.
        TgbTitulo& titulo = const_cast<TgbTitulo&>(*fTitulo);
        for (std::size_t i = 0; i < fLayout.fields.size(); ++i) {
            if (!campos.acessos[i])
                continue;
            // A path named by one field is set in its place; one named by several is set
            // by name, every field of that name at once, as RecordWriter::set does.
            const Field& f = fLayout.fields[i];
            const QString valor = valorDoTitulo(campos.acessos[i](titulo), f);
            if (campos.unicos[i])
                w.setField(i, valor);
            else
                w.set(f.name, valor);
        }
    }
    // A name of one field is set in its place, found when it was given.
    for (const auto& [f, valor] : fValores) {
        const auto i = static_cast<std::size_t>(f - fLayout.fields.data());
        if (campos.unicos[i])
            w.setField(i, valor);
        else
            w.set(f->name, valor);
    }
    return w.line();
}

QString EnderecoSacado(const TgbTitulo& t)
{
    const TgbEndereco& e = t.Sacado.Endereco;
    QString endereco;
    endereco.reserve(e.Rua.size() + e.Numero.size() + e.Complemento.size() + 2);
    return endereco.append(e.Rua).append(u' ').append(e.Numero).append(u' ').append(e.Complemento);
}

// ---- reading ----

void RecusaLinha(int numeroLinha, const QString& motivo)
{
    throw Exception(QStringLiteral("Linha %1: %2").arg(numeroLinha).arg(motivo));
}

void ConfereTamanhos(const QStringList& retorno, int tamanho)
{
    for (int i = 0; i < retorno.size(); ++i) {
        const QString& linha = retorno[i];
        if (linha.size() != tamanho)
            RecusaLinha(i + 1, QStringLiteral("o registro tem %1 posições em vez de %2").arg(linha.size()).arg(tamanho));
        for (qsizetype p = 0; p < linha.size(); ++p)
            if (linha[p].unicode() < 0x20 || linha[p].unicode() == 0x7F)
                RecusaLinha(i + 1, QStringLiteral("a posição %1 tem um caractere de controle (código %2), que um "
                                                  "arquivo de retorno não tem; o arquivo foi alterado ou danificado "
                                                  "e não foi lido")
                                       .arg(p + 1)
                                       .arg(linha[p].unicode()));
    }
}

void ConfereTrailer(const QStringList& retorno, int posicaoTipo, QChar tipo, const QString& nome)
{
    const QString& ultima = retorno.last();
    if (ultima.size() < posicaoTipo || ultima.at(posicaoTipo - 1) != tipo)
        RecusaLinha(static_cast<int>(retorno.size()),
                    QStringLiteral("o arquivo não termina com o %1 (registro tipo %2): o arquivo está incompleto e "
                                   "não foi lido")
                        .arg(nome)
                        .arg(tipo));
}

bool DetalhesLidos::repetido(const QString& registro, int numeroLinha, QStringList& avisos)
{
    const auto anterior = fLinhas.constFind(registro);
    if (anterior == fLinhas.constEnd()) {
        fLinhas.insert(registro, numeroLinha);
        return false;
    }
    avisos << QStringLiteral("Linha %1: o mesmo registro da linha %2 (detalhe em duplicidade); ignorado")
                  .arg(numeroLinha)
                  .arg(*anterior);
    return true;
}

bool DetalhesLidos::detalhe400(const QString& linha, int numeroLinha, QStringList& avisos)
{
    if (!linha.startsWith(u'1')) {
        avisos << QStringLiteral("Linha %1: registro de tipo \"%2\", que não é um detalhe (tipo 1); ignorado")
                      .arg(numeroLinha)
                      .arg(linha.left(1));
        return false;
    }
    // The last six positions are the record's sequence number.
    return !repetido(linha.left(394), numeroLinha, avisos);
}

LeitorRegistro::LeitorRegistro(const layouts::RecordLayout& layout, const QString& linha, int numeroLinha)
    : fLayout(layout), fLinha(linha), fNumeroLinha(numeroLinha)
{
}

const Field& LeitorRegistro::campo(std::string_view nome) const
{
    for (const Field& f : fLayout.fields)
        if (f.name == nome)
            return f;
    throw Exception(QStringLiteral("%1: o leiaute não tem o campo %2").arg(nomeDe(fLayout.name), nomeDe(nome)));
}

void LeitorRegistro::recusa(const Field& f, const QString& motivo) const
{
    RecusaLinha(fNumeroLinha, QStringLiteral("%1, campo %2 (posições %3-%4): %5")
                                  .arg(nomeDe(fLayout.name), nomeDe(f.name))
                                  .arg(f.pos)
                                  .arg(f.last())
                                  .arg(motivo));
}

QString LeitorRegistro::bruto(const Field& f) const
{
    if (f.last() > fLinha.size())
        recusa(f, QStringLiteral("a linha é curta"));
    const QString t = fLinha.mid(f.pos - 1, f.width);
    return (f.format & layouts::Trimmed) ? t.trimmed() : t;
}

QString LeitorRegistro::texto(std::string_view nome) const { return bruto(campo(nome)); }

long long LeitorRegistro::numero(const Field& f) const
{
    const QString t = bruto(f).trimmed();
    bool ok = !t.isEmpty();
    for (QChar c : t)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        recusa(f, QStringLiteral("\"%1\" não é um número").arg(bruto(f)));
    return t.toLongLong();
}

long long LeitorRegistro::numero(std::string_view nome) const { return numero(campo(nome)); }

DateTime LeitorRegistro::data(const Field& f) const
{
    const QString t = bruto(f);
    if (t.trimmed().isEmpty() || t.count(u'0') == t.size())
        return DateTime();  // ordinary records carry no date here
    bool ok = t.size() == 6 || t.size() == 8;
    for (QChar c : t)
        ok = ok && c >= u'0' && c <= u'9';
    QDate d;
    if (ok) {
        const int dia = t.left(2).toInt();
        const int mes = t.mid(2, 2).toInt();
        int ano = t.mid(4).toInt();
        if (t.size() == 6)
            ano += ano > 69 ? 1900 : 2000;
        d = QDate(ano, mes, dia);
    }
    if (!d.isValid())
        recusa(f, QStringLiteral("\"%1\" não é uma data").arg(t));
    return DateTime::fromQDate(d);
}

DateTime LeitorRegistro::data(std::string_view nome) const { return data(campo(nome)); }

Currency LeitorRegistro::valor(const Field& f) const
{
    return Currency::fromCents(numero(f));
}

Currency LeitorRegistro::valor(std::string_view nome) const { return valor(campo(nome)); }

void LeitorRegistro::preencher(TgbTitulo& titulo) const
{
    for (const Field& f : fLayout.fields) {
        if (f.source != Source::Value)
            continue;
        const auto ref = CampoDoTitulo(titulo, NomeDoCampo(f.name).vista());
        if (!ref)
            continue;
        std::visit(
            [&](auto&& r) {
                using R = std::decay_t<decltype(r)>;
                if constexpr (std::is_same_v<R, QString*>)
                    *r = bruto(f);
                else if constexpr (std::is_same_v<R, DateTime*>)
                    *r = data(f);
                else if constexpr (std::is_same_v<R, Currency*>)
                    *r = valor(f);
                else if constexpr (std::is_same_v<R, int*>)
                    *r = static_cast<int>(numero(f));
                else if constexpr (std::is_same_v<R, TgbBanco*>)
                    r->setCodigo(bruto(f));
                else
                    throw Exception(QStringLiteral("O campo %1 não tem forma de leitura no leiaute").arg(nomeDe(f.name)));
            },
            *ref);
    }
}

} // namespace torka::cobranca
