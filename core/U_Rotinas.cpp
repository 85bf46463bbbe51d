#include "core/U_Rotinas.h"

#include "platform/values/Exceptions.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QHash>
#include <cmath>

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
    for (qsizetype i = 0; i < texto.size(); ++i) {
        auto it = tabela.constFind(texto[i].unicode());
        if (it != tabela.constEnd())
            resultado[i] = QChar(*it);
    }
    return resultado;
}

QString MaiusculasAZ(const QString& texto)
{
    // The text is copied only when a character changes.
    QString resultado = texto;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] >= u'a' && texto[i] <= u'z')
            resultado[i] = QChar(texto[i].unicode() - (u'a' - u'A'));
    return resultado;
}

QString MaiusculasTodas(const QString& texto)
{
    return texto.toUpper();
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
