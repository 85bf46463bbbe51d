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

StatusTela validarStatus(const QString& retorno)
{
    StatusTela s;
    QString r = Inicio(retorno);
    s.ambiente = Limpa(AntesDe(r, QLatin1String("MODOATUAL")));
    r = DepoisDe(r, QLatin1String("MODOATUAL="));
    s.modo = Limpa(AntesDe(r, QLatin1String("SCAN=")));
    if (s.modo == QLatin1String("Normal"))
        s.itemModo = 0;
    else if (s.modo == QLatin1String("FSDA") || s.modo == QLatin1String("FS"))
        s.itemModo = 1;
    else if (s.modo == QLatin1String("SVCAN") || s.modo == QLatin1String("SVCRS"))
        s.itemModo = 2;
    else if (s.modo == QLatin1String("EPEC"))
        s.itemModo = 3;
    r = DepoisDe(r, QLatin1String("SCAN="), 4);
    s.scan = Limpa(AntesDe(r, QLatin1String("NORMAL=")));
    r = DepoisDe(r, QLatin1String("NORMAL="), 4);
    s.sefaz = Limpa(AntesDe(r, kEstatistica));
    return s;
}

TStatusNFCe ValidarStatusNFeParametros(const QString& retorno)
{
    TStatusNFCe s;
    QString r = Inicio(retorno);
    s.Ambiente = Limpa(AntesDe(r, QLatin1String("MODOATUAL")));
    r = DepoisDe(r, QLatin1String("MODOATUAL="));
    const QString modo = Limpa(AntesDe(r, QLatin1String("SCAN=")));
    static const std::pair<const char*, int> kModos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1},    {"DPEC", 2},
                                                         {"SCAN", 3},   {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}};
    for (const auto& [texto, codigo] : kModos)
        if (modo == QLatin1String(texto))
            s.Modo = codigo;
    r = DepoisDe(r, QLatin1String("SCAN="), 13);
    s.SitScan = Limpa(AntesDe(r, QLatin1String("NORMAL=")));
    r = DepoisDe(r, QLatin1String("NORMAL="), 13);
    s.SitSefaz = Limpa(AntesDe(r, kEstatistica));
    return s;
}

TextoFalhaComunicacao FormataFalhaComunicacao(const QString& texto)
{
    if (texto.size() > 99)
        return {texto, 8, false, false};
    return {QStringLiteral("\n\n") + texto, 12, true, true};
}

} // namespace torka::edoc
