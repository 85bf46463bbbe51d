#include "edoc/server/mdfe/StatusMDFe.h"

namespace torka::edoc {

namespace {

// The text after the first occurrence of marca (everything when it is missing).
QString depoisDe(const QString& texto, const QString& marca)
{
    const qsizetype i = texto.indexOf(marca);
    return i < 0 ? texto : texto.mid(i + marca.size());
}

QString limpo(QString texto)
{
    texto.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return texto.trimmed();
}

} // namespace

StatusMDFe validarStatusMDFe(const QString& retorno)
{
    StatusMDFe s;
    QString resto = depoisDe(retorno, QStringLiteral("AMBIENTE="));
    s.ambiente = limpo(resto.left(resto.indexOf(QLatin1String("MODOATUAL"))));
    resto = depoisDe(resto, QStringLiteral("MODOATUAL="));
    const QString modo = (resto.left(10).toUpper().contains(QLatin1String("NORMAL")) ? resto.left(6) : resto.left(12)).trimmed();
    s.itemModo = modo == QLatin1String("Normal") ? 0 : 1;
    resto = depoisDe(resto, QStringLiteral("NORMAL=")).mid(4);
    const qsizetype fim = resto.indexOf(QStringLiteral("[Estatística]"));
    s.sefaz = limpo(fim < 0 ? resto : resto.left(fim));
    return s;
}

} // namespace torka::edoc
