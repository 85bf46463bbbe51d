#include "edoc/server/RespostasManager.h"

#include "platform/values/Exceptions.h"

#include <QRegularExpression>

namespace torka::edoc {

namespace {

// The text before the marker; empty when the marker is missing.
QString AntesDe(const QString& texto, QLatin1String marca)
{
    const qsizetype pos = texto.indexOf(marca);
    return pos < 0 ? QString() : texto.left(pos);
}

QString AntesDe(const QString& texto, const QString& marca)
{
    const qsizetype pos = texto.indexOf(marca);
    return pos < 0 ? QString() : texto.left(pos);
}

// The text after the marker and `alem` characters more; unchanged when the marker is missing.
QString DepoisDe(const QString& texto, QLatin1String marca, int alem = 0)
{
    const qsizetype pos = texto.indexOf(marca);
    return pos < 0 ? texto : texto.mid(pos + marca.size() + alem);
}

QString Limpa(QString texto)
{
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return texto.trimmed();
}

QString Inicio(const QString& retorno)
{
    QString r = retorno;
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return DepoisDe(r.trimmed(), QLatin1String("AMBIENTE="));
}

const QString kEstatistica = QStringLiteral("[Estatística]");

} // namespace

QStringList CamposDaLinha(const QString& linha, const QString& delimitador)
{
    QStringList campos;
    if (delimitador.isEmpty())
        return {linha};
    QString resto = linha;
    for (;;) {
        const qsizetype pos = resto.indexOf(delimitador);
        if (pos < 0) {
            campos.append(resto);
            return campos;
        }
        campos.append(resto.left(pos));
        resto = resto.mid(pos + delimitador.size());
    }
}

QStringList LinhasDaResposta(const QString& resposta)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    QStringList linhas = resposta.split(quebra, Qt::SkipEmptyParts);
    return linhas;
}

bool validaExceptionSemRetornarExcecao(const QString& retorno)
{
    return retorno.toUpper().contains(QLatin1String("EXCEPTION"));
}

void validaException(const QString& retorno, const QString& delimitador)
{
    if (!validaExceptionSemRetornarExcecao(retorno))
        return;
    QString resto = retorno;
    qsizetype pos = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    resto = pos < 0 ? QString() : resto.mid(pos + delimitador.size());
    pos = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    const QString nome = pos < 0 ? resto : resto.left(pos);
    resto = pos < 0 ? QString() : resto.mid(pos + delimitador.size());
    throw Exception(nome + QLatin1Char(' ') + resto);
}

std::optional<QString> CertificadoVencido(const QString& retorno)
{
    const qsizetype pos = retorno.toUpper().indexOf(QLatin1String("CERTIFICADO VENCIDO EM"));
    if (pos < 0)
        return std::nullopt;
    return QStringLiteral("Atenção! ") + retorno.mid(pos, 43);
}

QString ValorDaConfiguracao(const QString& resposta, const QString& nome)
{
    for (const QString& linha : LinhasDaResposta(resposta)) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed() == nome)
            return linha.mid(igual + 1).trimmed();
    }
    return QString();
}

namespace {

struct PartesStatus {
    QString ambiente, modo, scan, sefaz;
};

// The four values of a status reply; the SCAN and SEFAZ states begin that many characters
// after their markers.
PartesStatus LeStatus(const QString& retorno, int saltoEstado)
{
    PartesStatus p;
    QString r = Inicio(retorno);
    p.ambiente = Limpa(AntesDe(r, QLatin1String("MODOATUAL")));
    r = DepoisDe(r, QLatin1String("MODOATUAL="));
    p.modo = Limpa(AntesDe(r, QLatin1String("SCAN=")));
    r = DepoisDe(r, QLatin1String("SCAN="), saltoEstado);
    p.scan = Limpa(AntesDe(r, QLatin1String("NORMAL=")));
    r = DepoisDe(r, QLatin1String("NORMAL="), saltoEstado);
    p.sefaz = Limpa(AntesDe(r, kEstatistica));
    return p;
}

int Codigo(const QString& modo, std::initializer_list<std::pair<const char*, int>> tabela)
{
    for (const auto& [texto, codigo] : tabela)
        if (modo == QLatin1String(texto))
            return codigo;
    return -1;
}

} // namespace

StatusTela validarStatus(const QString& retorno)
{
    const PartesStatus p = LeStatus(retorno, 4);
    StatusTela s{p.ambiente, p.modo, p.scan, p.sefaz};
    s.itemModo = Codigo(p.modo, {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"SVCAN", 2}, {"SVCRS", 2}, {"EPEC", 3}});
    return s;
}

TStatusNFCe ValidarStatusNFeParametros(const QString& retorno)
{
    const PartesStatus p = LeStatus(retorno, 13);
    TStatusNFCe s{p.ambiente, p.scan, p.sefaz, std::nullopt};
    const int codigo = Codigo(p.modo, {{"Normal", 0}, {"FSDA", 1}, {"FS", 1},    {"DPEC", 2},
                                       {"SCAN", 3},   {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}});
    if (codigo >= 0)
        s.Modo = codigo;
    return s;
}

TextoFalhaComunicacao FormataFalhaComunicacao(const QString& texto)
{
    if (texto.size() > 99)
        return {texto, 8, false, false};
    return {QStringLiteral("\n\n") + texto, 12, true, true};
}

} // namespace torka::edoc
