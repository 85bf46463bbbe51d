#include "edoc/server/faturamento/FormatosExpedicao.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleFunctions.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/values/Format.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace torka::edoc::expedicao {

namespace {

const db::oracle::OracleSession& sessao()
{
    db::Database* base = db::Database::Find(QStringLiteral("Data_Base"));
    const db::oracle::OracleSession* s = base ? db::oracle::OracleDialect::stateOf(base->session()) : nullptr;
    if (!s)
        throw std::runtime_error("a conexão Data_Base não está aberta");
    return *s;
}

// The number as exact decimal text ("-1234.5"), as the database holds it.
std::string textoDecimal(const Variant& numero)
{
    const double v = numero.AsFloat();
    if (!std::isfinite(v))
        throw std::runtime_error("número inválido");
    QString t = QString::number(v, 'f', 9);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t.toStdString();
}

} // namespace

QString formatarNumeroMascara(const QString& formato, const Variant& numero)
{
    if (numero.isNull() || (numero.type() == VarType::String && numero.AsString().trimmed().isEmpty()))
        return QString();
    QString mascara = formato;
    mascara.replace(QLatin1Char(','), QLatin1Char('.')).remove(QStringLiteral("FM"));
    const std::string texto = db::oracle::formatNumber(textoDecimal(numero), ("FM" + mascara).toStdString(), sessao());
    QString r = QString::fromStdString(texto);
    const qsizetype largura = mascara.size();
    // LPAD pads on the left or keeps the first characters.
    r = r.size() >= largura ? r.left(largura) : QString(largura - r.size(), QLatin1Char(' ')) + r;
    r = r.trimmed();
    if (formato.contains(QLatin1Char(',')))
        r.replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

QString formatarDataHoraMascara(const QString& valor, const QString& formato)
{
    if (valor.trimmed().isEmpty())
        return QString();
    QString mascara = formato;
    mascara.replace(QLatin1Char(','), QLatin1Char('.'));
    const db::oracle::OracleSession& s = sessao();
    const std::string texto = valor.trimmed().toStdString();
    db::oracle::CivilTime t;
    try {
        t = db::oracle::parseDate(texto, "DD/MM/YYYY HH24:MI:SS", s);
    } catch (const std::exception&) {
        // Oracle takes a text that ends before the mask's time elements.
        t = db::oracle::parseDate(texto, "DD/MM/YYYY", s);
    }
    return QString::fromStdString(db::oracle::formatDate(t, mascara.toStdString(), s));
}

QString completarTamanhoCampo(const QString& formato, const QString& valor)
{
    const QString v = valor.isEmpty() ? QStringLiteral(" ") : valor;
    const qsizetype largura = formato.size();
    return v.size() >= largura ? v.left(largura) : v + QString(largura - v.size(), QLatin1Char(' '));
}

QString aplicarMascaraEdicao(const QString& mascara, const QString& valor)
{
    QString r;
    qsizetype i = 0;
    for (const QChar m : mascara) {
        if (m == QLatin1Char('9') || m == QLatin1Char('0')) {
            r += i < valor.size() ? valor.at(i++) : QLatin1Char(' ');
        } else {
            r += m;
            if (i < valor.size() && valor.at(i) == m)
                ++i;
        }
    }
    return r;
}

std::optional<QString> comoData(const QString& texto, const QString& padrao)
{
    static const QRegularExpression data(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    const QString t = texto.trimmed();
    if (!data.match(t).hasMatch())
        return std::nullopt;
    try {
        return FormatDateTime(padrao, StrToDate(t));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace torka::edoc::expedicao
