// The coupon replies as the kit-mode manager reads them.
#include "edoc/kit/nfce/RetornosCupomKit.h"

#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

namespace {

// The text before the next delimiter, taken off the rest; without one, empty (the rest stays
// for the next field) or, for the last fields, the whole rest.
QString Campo(QString& resto, const QString& delimitador, bool ultimo)
{
    const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (p < 0) {
        if (!ultimo)
            return QString();
        const QString tudo = resto;
        resto.clear();
        return tudo;
    }
    const QString campo = resto.left(p);
    resto.remove(0, p + delimitador.size());
    return campo;
}

// Deletes from the start through the marker and that many characters more; nothing when the
// marker is missing.
QString Apos(const QString& t, const QString& marcador, int mais)
{
    const qsizetype p = t.indexOf(marcador);
    return p < 0 ? t : t.mid(p + marcador.size() + mais);
}

QString Antes(const QString& t, const QString& marcador)
{
    const qsizetype p = t.indexOf(marcador);
    return p < 0 ? t : t.left(p);
}

QString Limpo(QString t) { return t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed(); }

} // namespace

TRetornoManager lerRetornoConsulta(const QString& Retorno, const QString& delimitador, double IdDocumento)
{
    TRetornoManager r;
    r.id_documento = static_cast<qint64>(IdDocumento);
    QString resto = Retorno;
    QString* const campos[] = {&r.protocolo,       &r.chaveAcesso,      &r.codigoRetorno,      &r.descricaoRetorno,
                               &r.situacao,        &r.eMailEnviado,     &r.destinatariosEmail, &r.dataCancelamento,
                               &r.dataAutorizacao, &r.numero_documento, &r.serie_documento,    &r.protocoloCancelamento};
    for (int i = 0; i < 12; ++i)
        *campos[i] = Campo(resto, delimitador, i >= 10).trimmed();
    r.digitoChaveAcesso = r.chaveAcesso.right(1);
    if (!resto.trimmed().isEmpty())
        r.xmlDestinatario = resto;
    aplicarSituacaoConsultaCupom(r);
    return r;
}

TRetornoManager interpretarRetornoContingencia(const QString& Retorno, const QString& delimitador, const QString& Modo,
                                               TTipoEnvio TipoEnvio, double IdCupom)
{
    try {
        TRetornoManager r = lerRetornoConsulta(Retorno, delimitador, IdCupom);
        r.protocoloCancelamento.clear();
        aplicarRetornoContingencia(r, Retorno, Modo, TipoEnvio);
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") + e.Message());
    }
}

TRetornoManager lerRetornoCancelamento(const QString& Retorno, const QString& delimitador)
{
    TRetornoManager r;
    QString resto = Retorno;
    r.protocoloCancelamento = Campo(resto, delimitador, true);
    r.codigoRetorno = Campo(resto, delimitador, true);
    r.descricaoRetorno = resto;
    return r;
}

void lerRetornoInutilizacao(const QString& Retorno, const QString& delimitador, TRetornoManager& Resultado)
{
    QString resto = Retorno;
    Resultado.protocolo = Campo(resto, delimitador, true);
    Resultado.codigoRetorno = Campo(resto, delimitador, true);
    Resultado.descricaoRetorno = resto;
}

void verificarRetornoInutilizacao(const QString& Retorno, const QString& delimitador)
{
    // Capitals of a to z only, as the rejection's word is written without its accents.
    const QString maiusculas = Retorno.toUpper();
    if (!Retorno.contains(QLatin1String("EXCEPTION")) && !maiusculas.contains(QLatin1String("REJEICAO")) &&
        !Retorno.contains(QStringLiteral("Rejeição")) && !maiusculas.contains(QStringLiteral("REJEIÇÃO")))
        return;
    QString resto = Retorno;
    Campo(resto, delimitador, true);
    Campo(resto, delimitador, true);
    throw Exception(resto);
}

TStatusNFCe ValidarStatusNFeParametros(const QString& retorno)
{
    QString t = QString(retorno).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
    TStatusNFCe s;
    t = Apos(t, QStringLiteral("AMBIENTE="), 0);
    s.Ambiente = Limpo(Antes(t, QStringLiteral("MODOATUAL")));
    t = Apos(t, QStringLiteral("MODOATUAL="), 0);
    const QString modo = Limpo(Antes(t, QStringLiteral("SCAN=")));
    static const std::pair<const char*, int> kModos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1},    {"DPEC", 2},
                                                         {"SCAN", 3},   {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}};
    for (const auto& [texto, codigo] : kModos)
        if (modo == QLatin1String(texto))
            s.Modo = codigo;
    t = Apos(t, QStringLiteral("SCAN="), 13);
    s.SitScan = Limpo(Antes(t, QStringLiteral("NORMAL=")));
    t = Apos(t, QStringLiteral("NORMAL="), 12);
    s.SitSefaz = Limpo(Antes(t, QStringLiteral("[Estatística]")));
    return s;
}

} // namespace torka::edoc::kit
