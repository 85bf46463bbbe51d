#include "core/U_Rotinas.h"

#include "platform/values/Exceptions.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace torka {

namespace {

// Reads one character as a digit, as StrToInt would read it.
int Digito(QChar c, const QString& texto)
{
    if (c < u'0' || c > u'9')
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return c.unicode() - u'0';
}

// Accent table of RemoveAcentos: each result and the characters that map to it.
struct Acento {
    char16_t resultado;
    const char16_t* caracteres;
};

const Acento kAcentos[] = {
    {u' ', u"\"'\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D\u2020\u2021"},
    {u'a', u"\u00A6\u00AA\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6"},
    {u'A', u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6"},
    {u'b', u"\u00DF"},
    {u'c', u"\u00A2\u00E7"},
    {u'C', u"\u00C7"},
    {u'D', u"\u00D0"},
    {u'e', u"\u00E8\u00E9\u00EA\u00EB"},
    {u'E', u"\u00C8\u00C9\u00CA\u00CB"},
    {u'f', u"\u0192"},
    {u'i', u"\u00EC\u00ED\u00EE\u00EF"},
    {u'I', u"\u00A1\u00CC\u00CD\u00CE\u00CF"},
    {u'n', u"\u00F1"},
    {u'N', u"\u00D1"},
    {u'o', u"\u00A7\u00B0\u00BA\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8"},
    {u'O', u"\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8"},
    {u'R', u"\u0152"},
    {u'S', u"\u0153\u0160"},
    {u'u', u"\u00B5\u00F9\u00FA\u00FB"},
    {u'U', u"\u00D9\u00DA\u00DB"},
    {u'y', u"\u00A5\u00FD\u00FF"},
    {u'Y', u"\u00DD\u0178"},
    {u'z', u"\u017E"},
    {u'Z', u"\u017D"},
    {u'2', u"\u00B2"},
    {u'3', u"\u00B3"},
};

const QHash<char16_t, char16_t>& TabelaAcentos()
{
    static const QHash<char16_t, char16_t> tabela = [] {
        QHash<char16_t, char16_t> t;
        for (const Acento& a : kAcentos)
            for (const char16_t* c = a.caracteres; *c; ++c)
                t.insert(*c, a.resultado);
        return t;
    }();
    return tabela;
}

const char16_t* const kMeses[12] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                    u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                    u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};

QString FormataNumero(const QString& texto, int largura)
{
    QString digitos = SomenteNumeros(texto);
    qsizetype zeros = 0;
    while (zeros < digitos.size() && digitos[zeros] == u'0')
        ++zeros;
    digitos.remove(0, zeros);   // the number as read: no leading zeros
    return ZerosEsquerda(digitos, largura);
}

// Field check digit of the digitable line: modulo 10, weights 2,1 from the right.
int DigitoCampoModulo10(const QString& linha, int inicio, int fim)
{
    int soma = 0;
    int peso = 2;
    for (int posicao = fim; posicao >= inicio; --posicao) {
        int produto = Digito(linha[posicao - 1], linha) * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

} // namespace

QString SomenteNumeros(const QString& texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            resultado.append(c);
    return resultado;
}

QString RemoveEspacosEsquerda(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    return texto.mid(i);
}

QString RemoveEspacosDireita(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == u' ')
        --n;
    return texto.left(n);
}

QString RemoveEspacos(const QString& texto)
{
    return RemoveEspacosEsquerda(RemoveEspacosDireita(texto));
}

QString ReplicaCaractere(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString& texto, int quantidade)
{
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString Espacos(int quantidade)
{
    return ReplicaCaractere(u' ', quantidade);
}

QString AlinhaDireita(const QString& texto, int tamanho)
{
    const QString limpo = RemoveEspacos(texto);
    return Espacos(tamanho - int(limpo.size())) + limpo;
}

QString ZerosEsquerda(const QString& texto, int tamanho)
{
    const QString limpo = RemoveEspacos(texto);
    return ReplicaCaractere(u'0', tamanho - int(limpo.size())) + limpo;
}

QString SubstituiCaractere(const QString& texto, QChar antigo, QChar novo)
{
    QString resultado = texto;
    resultado.replace(antigo, novo);
    return resultado;
}

QString ApagaTexto(const QString& texto, int posicao, int quantidade)
{
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0)
        return texto;
    QString resultado = texto;
    resultado.remove(posicao - 1, quantidade);  // QString::remove stops at the end
    return resultado;
}

QString RemoveAcentos(const QString& texto)
{
    const auto& tabela = TabelaAcentos();
    // The text is copied only when a character changes.
    QString resultado = texto;
    QChar* saida = nullptr;  // the copy, taken once at the first change
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // The quotes are the table's only ASCII keys: other ASCII letters skip the lookup.
        const char16_t c = texto[i].unicode();
        if (c < 0x80 && c != u'"' && c != u'\'')
            continue;
        auto it = tabela.constFind(c);
        if (it != tabela.constEnd()) {
            if (!saida)
                saida = resultado.data();
            saida[i] = QChar(*it);
        }
    }
    return resultado;
}

QString MaiusculasAZ(const QString& texto)
{
    // The text is copied only when a character changes, once.
    const QChar* dados = texto.constData();
    const qsizetype tamanho = texto.size();
    qsizetype i = 0;
    while (i < tamanho && !(dados[i] >= u'a' && dados[i] <= u'z'))
        ++i;
    if (i == tamanho)
        return texto;
    QString resultado = texto;
    QChar* saida = resultado.data();
    for (; i < tamanho; ++i)
        if (saida[i] >= u'a' && saida[i] <= u'z')
            saida[i] = QChar(saida[i].unicode() - (u'a' - u'A'));
    return resultado;
}

QString MaiusculasTodas(const QString& texto)
{
    return texto.toUpper();
}

namespace {

// Windows-1252 characters above 0x7F outside Latin-1 (bytes 0x80-0x9F).
constexpr char16_t kWindows1252Altos[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                          0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

bool CabeEmWindows1252(char16_t c)
{
    if (c < 0x20 || c == 0x7F)
        return false;
    if (c < 0x7F || (c >= 0xA0 && c <= 0xFF))
        return true;
    return std::find(std::begin(kWindows1252Altos), std::end(kWindows1252Altos), c) != std::end(kWindows1252Altos);
}

// Plain equivalents that no decomposition gives: punctuation and the letters
// with a stroke or a bar.
struct Equivalente {
    char16_t caractere;
    const char* texto;
};
constexpr Equivalente kEquivalentes[] = {
    {0x2018, "'"},  {0x2019, "'"},  {0x201A, "'"},  {0x201B, "'"},  {0x2032, "'"},  {0x2039, "'"}, {0x203A, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""}, {0x00AB, "\""}, {0x00BB, "\""},
    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"},  {0x2013, "-"},  {0x2014, "-"},  {0x2015, "-"}, {0x2212, "-"},
    {0x00AD, "-"},  {0x2022, "-"},  {0x2026, "..."}, {0x00A0, " "},
    {0x0141, "L"},  {0x0142, "l"},  {0x0110, "D"},  {0x0111, "d"},  {0x0126, "H"},  {0x0127, "h"}, {0x0131, "i"},
    {0x0166, "T"},  {0x0167, "t"},  {0x014A, "N"},  {0x014B, "n"},  {0x0152, "OE"}, {0x0153, "oe"},
    {0x00C6, "AE"}, {0x00E6, "ae"}, {0x00D8, "O"},  {0x00F8, "o"},  {0x00DF, "ss"}, {0x00D0, "D"}, {0x00F0, "d"},
    {0x00DE, "TH"}, {0x00FE, "th"}, {0x0192, "f"},  {0x00D7, "x"},  {0x02C6, "^"},  {0x02DC, "~"},
};

const Equivalente* EquivalenteDe(char16_t c)
{
    for (const Equivalente& e : kEquivalentes)
        if (e.caractere == c)
            return &e;
    return nullptr;
}

// The letters of the character's compatibility decomposition without its marks
// ("ź" gives "z", "ﬁ" gives "fi"); empty when that leaves nothing printable.
QString SemMarcas(QChar c)
{
    QString base;
    for (QChar d : QString(c).normalized(QString::NormalizationForm_KD))
        if (!d.isMark())
            base += d;
    for (QChar d : base)
        if (!CabeEmWindows1252(d.unicode()))
            return {};
    return base;
}

// One character (a surrogate pair counts as one) as a bank file carries it.
void AcrescentaEquivalente(QString& resultado, QStringView caractere, bool somenteAscii)
{
    const char16_t c = caractere.size() == 1 ? caractere[0].unicode() : 0;
    if (c >= 0x20 && c < 0x7F) {
        resultado += caractere;
        return;
    }
    if (c != 0 && c < 0x20) {
        resultado += u' ';  // tab and line breaks would break the line
        return;
    }
    const bool cabe = c != 0 && (somenteAscii ? (c >= 0x20 && c < 0x7F) : CabeEmWindows1252(c));
    // Typographic punctuation becomes ASCII in every field: banks read plain text.
    const Equivalente* e = c != 0 ? EquivalenteDe(c) : nullptr;
    const bool pontuacao = e && (c >= 0x2010 || c == 0x00A0 || c == 0x00AD);
    if (cabe && !pontuacao) {
        resultado += caractere;
        return;
    }
    if (e) {
        resultado += QLatin1String(e->texto);
        return;
    }
    if (c != 0) {
        const QString base = SemMarcas(QChar(c));
        if (!base.isEmpty() && (!somenteAscii || std::all_of(base.begin(), base.end(), [](QChar b) {
                                    return b.unicode() >= 0x20 && b.unicode() < 0x7F;
                                }))) {
            resultado += base;
            return;
        }
    }
    resultado += caractere;  // no equivalent: left for the caller to refuse
}

// Whether a character goes into the file as it stands, as the equivalents
// above would leave it: printable ASCII, and in a Windows-1252 text also the
// characters that fit it and are not typographic punctuation.
bool FicaComoEsta(char16_t c, bool somenteAscii)
{
    if (c >= 0x20 && c < 0x7F)
        return true;
    if (somenteAscii || !CabeEmWindows1252(c))
        return false;
    // Only typographic punctuation is looked up in the table of equivalents.
    const bool pontuacao = c >= 0x2010 || c == 0x00A0 || c == 0x00AD;
    return !(pontuacao && EquivalenteDe(c));
}

QString Equivalentes(const QString& texto, bool somenteAscii)
{
    // Most texts go as they are: they are returned without a copy. Otherwise
    // the runs that stay are copied whole and only the other characters are
    // looked up one by one.
    const QChar* dados = texto.constData();
    const qsizetype tamanho = texto.size();
    // Printable ASCII is told here, without a call.
    const auto fica = [somenteAscii](QChar c) {
        return (c.unicode() >= 0x20 && c.unicode() < 0x7F) || FicaComoEsta(c.unicode(), somenteAscii);
    };
    qsizetype i = 0;
    while (i < tamanho && fica(dados[i]))
        ++i;
    if (i == tamanho)
        return texto;
    QString resultado;
    resultado.reserve(tamanho + 8);
    resultado.append(dados, i);
    while (i < tamanho) {
        const bool par = dados[i].isHighSurrogate() && i + 1 < tamanho && dados[i + 1].isLowSurrogate();
        AcrescentaEquivalente(resultado, QStringView(texto).mid(i, par ? 2 : 1), somenteAscii);
        i += par ? 2 : 1;
        const qsizetype inicio = i;
        while (i < tamanho && fica(dados[i]))
            ++i;
        resultado.append(dados + inicio, i - inicio);
    }
    return resultado;
}

} // namespace

QString TextoArquivo(const QString& texto)
{
    return Equivalentes(texto, false);
}

QString MaiusculasArquivo(const QString& texto)
{
    // Printable ASCII without quotes (the accent table's only ASCII keys)
    // passes every table unchanged: only its letters become capitals.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'"' && c != u'\'';
        }))
        return MaiusculasAZ(texto);
    // The accent table first, so that the capitals stay those the banks have
    // always received; what it leaves outside ASCII by its base letter.
    return MaiusculasAZ(Equivalentes(RemoveAcentos(TextoArquivo(texto)), true));
}

QString PrimeiroCaractereSemEquivalente(const QString& texto, bool somenteAscii)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (somenteAscii ? (u < 0x20 || u >= 0x7F) : !CabeEmWindows1252(u)) {
            const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
            return texto.mid(i, par ? 2 : 1);
        }
    }
    return {};
}

QString DocumentoSemMascara(const QString& documento)
{
    QString resultado;
    resultado.reserve(documento.size());
    for (QChar c : documento) {
        if (c == u'.' || c == u'/' || c == u'-' || c == u' ')
            continue;
        resultado += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - (u'a' - u'A')) : c;
    }
    return resultado;
}

bool DocumentoAlfanumerico(const QString& documento)
{
    const QString limpo = DocumentoSemMascara(documento);
    return std::any_of(limpo.begin(), limpo.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

int DigitoCnpj(QStringView base)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        const QChar c = base[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return -1;
        soma += (c.unicode() - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool ValidaCnpj(const QString& cnpj)
{
    const QString d = DocumentoSemMascara(cnpj);
    if (d.size() != 14 || d.count(d[0]) == d.size())
        return false;
    // The check digits are digits; only the base may hold letters.
    if (!d[12].isDigit() || !d[13].isDigit() || d[12].unicode() > u'9' || d[13].unicode() > u'9')
        return false;
    const QStringView v(d);
    return DigitoCnpj(v.left(12)) == d[12].unicode() - u'0' && DigitoCnpj(v.left(13)) == d[13].unicode() - u'0';
}

int DigitoCpf(QStringView base)
{
    int soma = 0;
    const int peso = static_cast<int>(base.size()) + 1;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const QChar c = base[i];
        if (c < u'0' || c > u'9')
            return -1;
        soma += (c.unicode() - u'0') * (peso - static_cast<int>(i));
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool ValidaCpf(const QString& cpf)
{
    const QString d = DocumentoSemMascara(cpf);
    if (d.size() != 11 || d.count(d[0]) == d.size())
        return false;
    const QStringView v(d);
    return DigitoCpf(v.left(9)) == d[9].unicode() - u'0' && DigitoCpf(v.left(10)) == d[10].unicode() - u'0';
}

QString MascaraCnpjAlfanumerica(const QString& mascara)
{
    if (mascara.isEmpty())
        return mascara;
    const qsizetype fim = mascara.indexOf(u';');
    QString posicoes = fim < 0 ? mascara : mascara.left(fim);
    int trocados = 0;
    for (qsizetype i = 0; i < posicoes.size() && trocados < 12; ++i) {
        const QChar c = posicoes[i];
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'9' || c == u'0' || c == u'#') {
            posicoes[i] = c == u'0' ? u'A' : u'a';
            ++trocados;
        } else if (c == u'A' || c == u'a') {
            ++trocados;
        }
    }
    if (!posicoes.startsWith(u'>'))
        posicoes.prepend(u'>');
    return fim < 0 ? posicoes : posicoes + mascara.mid(fim);
}

QString FormataCnpj(const QString& cnpj)
{
    const QString d = DocumentoSemMascara(cnpj);
    if (d.size() != 14)
        return cnpj;
    // Written into one string: every slip formats its payer's number, and a string for each
    // piece was most of the cost.
    const QStringView v(d);
    QString r;
    r.reserve(18);
    r.append(v.mid(0, 2)).append(u'.').append(v.mid(2, 3)).append(u'.').append(v.mid(5, 3)).append(u'/').append(v.mid(8, 4))
        .append(u'-').append(v.mid(12, 2));
    return r;
}

QString FormataCpf(const QString& cpf)
{
    const QString d = DocumentoSemMascara(cpf);
    if (d.size() != 11)
        return cpf;
    const QStringView v(d);
    QString r;
    r.reserve(14);
    r.append(v.mid(0, 3)).append(u'.').append(v.mid(3, 3)).append(u'.').append(v.mid(6, 3)).append(u'-').append(v.mid(9, 2));
    return r;
}

QString MesExtenso(int mes)
{
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16(kMeses[mes - 1]);
}

QString FormataNumero15(const QString& texto)
{
    return FormataNumero(texto, 15);
}

QString FormataNumero8(const QString& texto)
{
    return FormataNumero(texto, 8);
}

double TextoParaValor(const QString& texto, double padrao)
{
    QString numero = texto;
    numero.remove(u'.');
    numero = numero.trimmed();
    if (numero.isEmpty())
        return padrao;
    numero.replace(u',', u'.');  // the C form's point; two commas fail to read
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return padrao;
    return valor;
}

PartesDataHora DecompoeDataHora(DateTime dataHora)
{
    const DateParts p = dataHora.decode();
    PartesDataHora r;
    r.ano = std::uint16_t(p.year);
    r.mes = std::uint16_t(p.month);
    r.dia = std::uint16_t(p.day);
    r.hora = std::uint16_t(p.hour);
    r.minuto = std::uint16_t(p.minute);
    r.segundo = std::uint16_t(p.second);
    r.milissegundo = std::uint16_t(p.millisecond);
    return r;
}

QString NomeModulo()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&NomeModulo), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString PastaModulo()
{
    const QString modulo = NomeModulo();
    if (modulo.isEmpty())
        return {};
    return QFileInfo(modulo).absolutePath() + u'/';
}

int DigitoGeralCodigoBarras(const QString& codigoBarras)
{
    if (codigoBarras.size() < 44)
        throw EConvertError(
            QStringLiteral("Código de barras '%1' deve possuir 44 dígitos").arg(codigoBarras));
    int soma = 0;
    int peso = 2;
    for (int posicao = 44; posicao >= 1; --posicao) {
        if (posicao == 5)
            continue;
        soma += Digito(codigoBarras[posicao - 1], codigoBarras) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
}

bool ValidaCodigoBarras(const QString& codigoBarras)
{
    const int digito = DigitoGeralCodigoBarras(codigoBarras);
    return Digito(codigoBarras[4], codigoBarras) == digito;
}

bool ValidaLinhaDigitavel(const QString& linha)
{
    if (linha.size() < 32)
        throw EConvertError(
            QStringLiteral("Linha digitável '%1' deve possuir 47 dígitos").arg(linha));
    const bool campo1 = DigitoCampoModulo10(linha, 1, 9) == Digito(linha[9], linha);
    const bool campo2 = DigitoCampoModulo10(linha, 11, 20) == Digito(linha[20], linha);
    const bool campo3 = DigitoCampoModulo10(linha, 22, 31) == Digito(linha[31], linha);
    return campo1 && campo2 && campo3;
}

QString CalculaDigito7(const QString& numero)
{
    static const int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    const QString sete = ZerosEsquerda(numero, 7);
    int soma = 0;
    for (int i = 0; i < 7 && i < sete.size(); ++i)
        soma += Digito(sete[i], numero) * pesos[i];
    const int resto = soma % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString Modulo11(const QString& numero, int pesoMaximo, bool retornaResto)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += Digito(numero[i], numero) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    if (retornaResto)
        return QString::number(resto);
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

int CalculaModulo(const QString& numero, int modulo)
{
    return CalculaModulo(QStringView(numero), modulo);
}

// ---- Check digits over views ----------------------------------------------------

namespace {

int DigitoDaVista(QChar c, QStringView texto)
{
    if (c < u'0' || c > u'9')
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto.toString()));
    return c.unicode() - u'0';
}

} // namespace

int DigitoGeralCodigoBarras(QStringView codigoBarras)
{
    if (codigoBarras.size() < 44)
        throw EConvertError(QStringLiteral("Código de barras '%1' deve possuir 44 dígitos")
                                .arg(codigoBarras.toString()));
    int soma = 0;
    int peso = 2;
    for (int posicao = 44; posicao >= 1; --posicao) {
        if (posicao == 5)
            continue;
        soma += DigitoDaVista(codigoBarras[posicao - 1], codigoBarras) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
}

int CalculaModulo(QStringView numero, int modulo)
{
    if (modulo != 10 && modulo != 11)
        return 0;
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const QChar c = numero[i];
        if (c < u'0' || c > u'9')
            continue;
        const int produto = (c.unicode() - u'0') * peso;
        if (modulo == 10) {
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    const int resto = soma % modulo;
    if (resto == 0)
        return 0;
    if (modulo == 10)
        return 10 - resto;
    return resto == 1 ? 0 : 11 - resto;
}

int RestoModulo11(QStringView numero, int pesoMaximo)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += DigitoDaVista(numero[i], numero) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma % 11;
}

} // namespace torka
