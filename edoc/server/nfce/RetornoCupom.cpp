// Reading the server's replies about a coupon: the consult's thirteen fields, the state word
// and the texts that mean the document is still processing, the emission modes' contingency
// acceptance, the XML's CDATA wrapping and the status answer.
#include "edoc/server/nfce/CuponsNFCe.h"

#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// The server's state word and the coupon's letter.
constexpr std::pair<const char*, const char*> kSituacoesCupom[] = {
    {"AUTORIZADA", "A"}, {"CANCELADA", "C"}, {"DENEGADA", "G"}, {"REJEITADA", "D"}, {"INUTILIZADA", "D"}};

// Texts of the upper-cased message that mean the document is still in process.
constexpr const char* kEmProcessamentoCupom[] = {
    "INDEVIDO", "EXISTE NFE JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE", "INVALIDCONTENTTYPE",
    "OPERATION TIMED OUT", "NAO CONSTA NA BASE DE DADOS DA SEFAZ", "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA",
    "ENVIADO"};

// Deletes from the start up to the marker's position plus a count (a marker missing gives
// position 0, as the status reader always did).
void CortaStatusAte(QString& t, const char* marcador, int mais)
{
    // Adding 1 turns a zero-based index into a one-based position, so a cut removes the index,
    // plus 1, plus mais characters. With "AMBIENTE=" at index 0 and mais 8, nine characters go,
    // which is exactly the marker. When the marker is missing, mais characters still go from the
    // front.
    const qsizetype p = t.indexOf(QString::fromUtf8(marcador)) + 1;
    t.remove(0, p + mais);
}

// Both separators become spaces before the trim, so one left at either end of a value disappears
// with the blanks.
QString LimpaStatus(QString t)
{
    t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return t.trimmed();
}

// The text comes back whole when the marker is missing, so a caller may get more than one value's
// worth of text.
QString AntesDe(const QString& t, const char* marcador)
{
    const qsizetype p = t.indexOf(QString::fromUtf8(marcador));
    return p < 0 ? t : t.left(p);
}

} // namespace

// Takes the next field off the front of resto, which shrinks with every call. With "|" as
// delimiter, "a|b" returns "a" and leaves "b"; the next call returns "b" and leaves nothing, and
// later calls return empty text. Two delimiters in a row give an empty field, so positions are
// kept. An empty delimiter returns everything at once.
QString ProximoCampo(QString& resto, const QString& delimitador)
{
    const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (p < 0) {
        const QString tudo = resto;
        resto.clear();
        return tudo;
    }
    const QString campo = resto.left(p);
    resto.remove(0, p + delimitador.size());
    return campo;
}

TRetornoManager mapearRetornoConsultaCupom(const QString& resposta, const QString& delimitador, double idCupom)
{
    TRetornoManager r;
    r.id_documento = idCupom;
    QString resto = resposta;
    // The reply carries no field names, so this order is the mapping: moving an entry shifts each
    // value after it into the wrong member. A short reply leaves the last members empty.
    QString* const campos[] = {&r.protocolo,          &r.chaveAcesso,      &r.codigoRetorno,   &r.descricaoRetorno,
                               &r.situacao,           &r.eMailEnviado,     &r.destinatariosEmail, &r.dataCancelamento,
                               &r.dataAutorizacao,    &r.numero_documento, &r.serie_documento, &r.protocoloCancelamento};
    for (QString* c : campos)
        *c = ProximoCampo(resto, delimitador).trimmed();
    r.digitoChaveAcesso = r.chaveAcesso.right(1);
    // What remains after twelve fields is the thirteenth, the XML. It is taken whole rather than
    // through ProximoCampo, so a delimiter inside it does not cut it short, and it is stored
    // untrimmed.
    if (!resto.trimmed().isEmpty())
        r.xmlDestinatario = resto;
    aplicarSituacaoConsultaCupom(r);
    return r;
}

// Turns the state word into its letter, then lets the description override it. An unknown word
// stays as received. The description must still be the server's own text here, so this runs before
// aplicarRetornoContingencia replaces it.
void aplicarSituacaoConsultaCupom(TRetornoManager& r)
{
    const QString palavra = r.situacao.toUpper();
    for (const auto& [p, letra] : kSituacoesCupom)
        if (palavra == QLatin1String(p)) {
            r.situacao = QString::fromLatin1(letra);
            break;
        }
    const QString descricao = r.descricaoRetorno.toUpper();
    bool processando = false;
    for (const char* trecho : kEmProcessamentoCupom)
        if (descricao.contains(QString::fromUtf8(trecho).toUpper())) {
            processando = true;
            break;
        }
    // A processing text wins over any letter: AUTORIZADA with a description containing
    // "Duplicidade" ends as P, not A. "NULL" is weaker and leaves A, C and G alone, so with it
    // REJEITADA, already turned into D, becomes P.
    if (processando)
        r.situacao = QStringLiteral("P");
    else if (descricao.contains(QLatin1String("NULL")) && r.situacao != QLatin1String("A") &&
             r.situacao != QLatin1String("C") && r.situacao != QLatin1String("G"))
        r.situacao = QStringLiteral("P");
}

// Each mode has its own proof of acceptance, searched in the whole upper-cased reply. modo is
// compared exactly, so "FS-DA" needs its texts while "FSDA" and "Contingencia Offline" are
// accepted whatever the reply says. Without acceptance r stays as the consult mapping left it.
void aplicarRetornoContingencia(TRetornoManager& r, const QString& resposta, const QString& modo, TTipoEnvio tipo)
{
    const QString u = resposta.toUpper();
    bool aceita = false;
    if (modo == QLatin1String("FS-DA"))
        aceita = u.contains(QLatin1String("REGISTRADA")) && u.contains(QLatin1String("999"));
    else if (modo == QLatin1String("DPEC"))
        aceita = u.contains(QLatin1String("DPEC")) && u.contains(QLatin1String("124")) && u.contains(QLatin1String("RECEBIDO"));
    else if (modo == QLatin1String("OFFLINE"))
        aceita = u.contains(QLatin1String("REGISTRADA"));
    else if (modo == QLatin1String("FSDA") || modo == QLatin1String("Contingencia Offline"))
        aceita = true;
    if (!aceita)
        return;
    // FS-DA and DPEC change the return code and keep the mapped situation; the other modes set the
    // situation and keep the code.
    if (modo == QLatin1String("FS-DA"))
        r.codigoRetorno = QStringLiteral("999");
    else if (modo == QLatin1String("DPEC"))
        r.codigoRetorno = QStringLiteral("124");
    else if (modo == QLatin1String("OFFLINE")) {
        r.situacao = QStringLiteral("R");
        r.descricaoSituacao = QStringLiteral("Em Digitação");
    } else if (r.situacao != QLatin1String("REGISTRADA")) {
        r.situacao = QStringLiteral("P");
        r.descricaoSituacao = QStringLiteral("Processamento");
    }
    r.descricaoRetorno = (tipo == TTipoEnvio::TeNFE ? QStringLiteral("NFe emitida em Contingência ")
                                                     : QStringLiteral("NFCe emitida em Contingência ")) +
                         modo;
    r.descricaoFormaEmissao = modo;
}

TRetornoManager interpretarRetornoContingencia(const QString& resposta, const QString& delimitador,
                                               const QString& modo, TTipoEnvio tipo, double idCupom)
{
    // Only the platform's Exception is caught and given the prefix; other exception types pass
    // through unchanged.
    try {
        TRetornoManager r = mapearRetornoConsultaCupom(resposta, delimitador, idCupom);
        aplicarRetornoContingencia(r, resposta, modo, tipo);
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
                        e.Message());
    }
}

QString removerCDATA(QString texto)
{
    // The search text ends with the XML's own "<", but only the nine characters of "<![CDATA[" are
    // removed, so the first tag stays whole. The cut is made at the start of the text, where the
    // wrapper is expected to open.
    if (texto.toUpper().contains(QLatin1String("<![CDATA[<")))
        texto.remove(0, 9);
    // The longer ending goes first because it contains "]]>". Removing the plain one first would
    // leave the delimiter text behind in the XML.
    const QLatin1String fimDeLinha("\\\\linedelimiter]]>");
    const qsizetype linha = texto.indexOf(fimDeLinha);
    if (linha >= 0)
        texto.remove(linha, fimDeLinha.size());
    const qsizetype fim = texto.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        texto.remove(fim, 3);
    return texto;
}

// Reads the values by cutting retorno from the front, so the steps depend on each other and must
// follow the order of the markers. Line breaks become spaces first, and a mode word that is not
// recognised leaves Modo at its initial value.
TStatusNFCe ValidarStatusNFCe(QString retorno)
{
    TStatusNFCe s;
    retorno = retorno.replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
    CortaStatusAte(retorno, "AMBIENTE=", 8);
    s.Ambiente = LimpaStatus(AntesDe(retorno, "MODOATUAL"));
    CortaStatusAte(retorno, "MODOATUAL=", 9);
    const QString modo = LimpaStatus(AntesDe(retorno, "NORMAL=")).toUpper();
    if (modo == QLatin1String("NORMAL"))
        s.Modo = 0;
    else if (modo == QLatin1String("FSDA") || modo == QLatin1String("FS"))
        s.Modo = 1;
    else if (modo == QLatin1String("DPEC"))
        s.Modo = 2;
    else if (modo == QLatin1String("SCAN"))
        s.Modo = 3;
    // Here the cut goes past the marker: "SCAN=" has five characters and nine are removed, so four
    // characters of what follows go too. "NORMAL=" below also loses four beyond its seven.
    CortaStatusAte(retorno, "SCAN=", 8);
    s.SitScan = LimpaStatus(AntesDe(retorno, "NORMAL="));
    CortaStatusAte(retorno, "NORMAL=", 10);
    s.SitSefaz = LimpaStatus(AntesDe(retorno, "[Estatística]"));
    return s;
}

} // namespace torka::edoc
