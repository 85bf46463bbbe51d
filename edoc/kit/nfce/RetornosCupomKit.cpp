// The coupon replies as the kit-mode manager reads them.
#include "edoc/kit/nfce/RetornosCupomKit.h"

#include "platform/values/Exceptions.h"

namespace torka::edoc::kit {

namespace {

// The text before the next delimiter, taken off the rest; without one, empty (the rest stays
// for the next field) or, for the last fields, the whole rest.
QString Campo(QString& resto, const QString& delimitador, bool ultimo)
{
    // An empty delimiter is treated as not found, since searching for an empty text would match at
    // position 0 and never consume anything. With "|", "135|OK" gives "135" and leaves "OK"; a
    // further call on "OK" gives an empty field, or "OK" itself when ultimo is true.
    const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (p < 0) {
        if (!ultimo)
            return QString();
        const QString tudo = resto;
        resto.clear();
        return tudo;
    }
    const QString campo = resto.left(p);
    // Removes the delimiter's whole length, so delimiters of several characters work.
    resto.remove(0, p + delimitador.size());
    return campo;
}

} // namespace

TRetornoManager lerRetornoConsulta(const QString& Retorno, const QString& delimitador, double IdDocumento)
{
    TRetornoManager r;
    r.id_documento = static_cast<qint64>(IdDocumento);
    QString resto = Retorno;
    // The order of this list is the order of the fields in the reply; moving an entry shifts
    // values into the wrong members.
    QString* const campos[] = {&r.protocolo,       &r.chaveAcesso,      &r.codigoRetorno,      &r.descricaoRetorno,
                               &r.situacao,        &r.eMailEnviado,     &r.destinatariosEmail, &r.dataCancelamento,
                               &r.dataAutorizacao, &r.numero_documento, &r.serie_documento,    &r.protocoloCancelamento};
    // Only the last two fields, indexes 10 and 11, may take a rest that has no delimiter. The
    // reply "A|B" therefore puts A in protocolo, leaves the next nine empty and puts B in
    // serie_documento.
    for (int i = 0; i < 12; ++i)
        *campos[i] = Campo(resto, delimitador, i >= 10).trimmed();
    r.digitoChaveAcesso = r.chaveAcesso.right(1);
    // Whatever follows the twelfth field is the recipient XML, kept untrimmed and with any
    // delimiters inside it.
    if (!resto.trimmed().isEmpty())
        r.xmlDestinatario = resto;
    // Runs last because it works on the fields filled above.
    aplicarSituacaoConsultaCupom(r);
    return r;
}

TRetornoManager interpretarRetornoContingencia(const QString&, const QString& Retorno, const QString& delimitador, const QString& Modo,
                                               TTipoEnvio TipoEnvio, double IdCupom)
{
    try {
        TRetornoManager r = lerRetornoConsulta(Retorno, delimitador, IdCupom);
        // Drops what the consult layout read as a cancellation protocol before the contingency
        // rules are applied.
        r.protocoloCancelamento.clear();
        aplicarRetornoContingencia(r, Retorno, Modo, TipoEnvio);
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") + e.Message());
    }
}

// Splits at the first two delimiters only: "12|34|text|more" gives "12", "34" and "text|more".
// With no delimiter the whole reply lands in the protocol. Unlike the consult, nothing is trimmed.
TRetornoManager lerRetornoCancelamento(const QString& Retorno, const QString& delimitador)
{
    TRetornoManager r;
    QString resto = Retorno;
    r.protocoloCancelamento = Campo(resto, delimitador, true);
    r.codigoRetorno = Campo(resto, delimitador, true);
    r.descricaoRetorno = resto;
    return r;
}

// Same layout as the cancellation, but writes into the caller's object, which lets InutilizarNFCe
// pass its derived result type.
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
    // "EXCEPTION" must appear in capitals, while the rejection word is found in any case, with or
    // without accents.
    if (!Retorno.contains(QLatin1String("EXCEPTION")) && !maiusculas.contains(QLatin1String("REJEICAO")) &&
        !Retorno.contains(QStringLiteral("Rejeição")) && !maiusculas.contains(QStringLiteral("REJEIÇÃO")))
        return;
    QString resto = Retorno;
    // Skips the protocol and the code so that the message is only the description:
    // "0|999|Rejeição: x" throws "Rejeição: x".
    Campo(resto, delimitador, true);
    Campo(resto, delimitador, true);
    throw Exception(resto);
}

} // namespace torka::edoc::kit
