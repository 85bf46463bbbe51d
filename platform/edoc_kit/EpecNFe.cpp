// NF-e in EPEC contingency: in mode moEPEC the NF-e component registers each
// note of the batch as an EPEC event (110140) at the national environment
// instead of sending it to the authoriser (which is what the contingency is
// for), and leaves the signed note as "<key>-nfe.xml" to be sent later.
//
// The screens read a batch send as a submission (cStat 103 and a receipt) and
// then the receipt's protocols, one per note, so the kit answers in those
// shapes with its own documents (verAplic "TORKA-KIT-EPEC"): the submission
// carries the national environment's replies, and the receipt (numbered "91"
// and 13 digits, never sent to an authoriser) one protNFe per note: cStat 124
// "EPEC recebido ..." with the event's protocol when the event was registered,
// else the event's own rejection.
#include "platform/edoc_kit/TspdNFe.h"

#include "platform/edoc_kit/ArquivosKit.h"
#include "platform/edoc_kit/MensagensNFe.h"
#include "platform/edoc_kit/Tx2.h"

#include <QDateTime>

#include <atomic>

namespace torka::edoc_kit {

namespace {

constexpr char kAplicacao[] = "TORKA-KIT-EPEC";

QString campo(xmlNode* no, std::initializer_list<const char*> caminho)
{
    for (const char* nome : caminho)
        no = Filho(no, nome);
    return Texto(no);
}

// The note's document element (CNPJ, CPF or idEstrangeiro) of a party, as "<tag>value</tag>".
QByteArray documentoDe(xmlNode* parte)
{
    for (const char* tag : {"CNPJ", "CPF", "idEstrangeiro"})
        if (xmlNode* no = Filho(parte, tag))
            return Elemento(tag, Texto(no));
    return {};
}

// The receipt number of a kit receipt: "91" (the national environment's code, which
// issues no NF-e receipts) and 13 digits.
QString novoRecibo()
{
    static std::atomic<qint64> proximo{QDateTime::currentMSecsSinceEpoch() % 10000000000000LL};
    return QStringLiteral("91") + QString::number(proximo++ % 10000000000000LL).rightJustified(13, u'0');
}

QByteArray protocolo(TAmbiente ambiente, const QString& chave, const QString& data, const QString& nProt,
                     const QString& cStat, const QString& xMotivo)
{
    return QByteArray("<protNFe versao=\"4.00\"><infProt>") + Elemento("tpAmb", QString::number(static_cast<int>(ambiente)))
           + Elemento("verAplic", QString::fromLatin1(kAplicacao)) + Elemento("chNFe", chave) + Elemento("dhRecbto", data)
           + (nProt.isEmpty() ? QByteArray() : Elemento("nProt", nProt)) + Elemento("cStat", cStat)
           + Elemento("xMotivo", xMotivo) + "</infProt></protNFe>";
}

// The moment in the authority's form at an offset from UTC ("2024-12-05T10:30:00-03:00").
QString noFuso(const QDateTime& momento, int minutos)
{
    const int a = std::abs(minutos);
    return momento.toUTC().addSecs(minutos * 60).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
           + (minutos < 0 ? u'-' : u'+') + QStringLiteral("%1:%2").arg(a / 60, 2, 10, QChar(u'0')).arg(a % 60, 2, 10, QChar(u'0'));
}

// The offset of a date-time of the authority's form, in minutes; Brasília's when it has none.
int fusoDe(const QString& dataHora)
{
    if (dataHora.size() != 25)
        return -180;
    const int minutos = dataHora.mid(20, 2).toInt() * 60 + dataHora.mid(23, 2).toInt();
    return dataHora.at(19) == u'-' ? -minutos : minutos;
}

} // namespace

Evento EventoEPEC(xmlDoc* nota, const QDateTime& agora)
{
    xmlNode* inf = Filho(xmlDocGetRootElement(nota), "infNFe");
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    const QString chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
    xmlFree(id);
    xmlNode* ide = Filho(inf, "ide");
    xmlNode* emitente = Filho(inf, "emit");
    xmlNode* dest = Filho(inf, "dest");
    if (campo(ide, {"tpEmis"}) != u"4")
        throw ErroKit(QStringLiteral("A nota %1 não foi emitida em contingência EPEC (tpEmis 4).").arg(chave));
    if (!dest)
        throw ErroKit(QStringLiteral("A nota %1 não tem destinatário; o EPEC precisa dele.").arg(chave));
    const QString dhEmi = campo(ide, {"dhEmi"});
    xmlNode* total = Filho(Filho(inf, "total"), "ICMSTot");
    const QString ieDest = campo(dest, {"IE"});
    Evento e;
    e.cOrgao = QStringLiteral("91");
    e.cnpj = Texto(Filho(emitente, "CNPJ"));
    if (e.cnpj.isEmpty())
        e.cnpj = Texto(Filho(emitente, "CPF"));
    e.chave = chave;
    e.dhEvento = noFuso(agora, fusoDe(dhEmi));
    e.tpEvento = QStringLiteral("110140");
    e.sequencia = QStringLiteral("1");
    e.epec = Elemento("cOrgaoAutor", campo(ide, {"cUF"})) + "<tpAutor>1</tpAutor>"
             + Elemento("verAplic", campo(ide, {"verProc"})) + Elemento("dhEmi", dhEmi)
             + Elemento("tpNF", campo(ide, {"tpNF"})) + Elemento("IE", campo(emitente, {"IE"})) + "<dest>"
             + Elemento("UF", campo(dest, {"enderDest", "UF"})) + documentoDe(dest)
             + (ieDest.isEmpty() ? QByteArray() : Elemento("IE", ieDest)) + Elemento("vNF", campo(total, {"vNF"}))
             + Elemento("vICMS", campo(total, {"vICMS"})) + Elemento("vST", campo(total, {"vST"})) + "</dest>";
    return e;
}

QString TspdNFe::enviaEpec(const QString& aNumLote, const std::vector<XmlDoc>& notas)
{
    const CertificadoA1 cert = certificado();
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    QByteArray respostas, protocolos;
    for (size_t inicio = 0; inicio < notas.size(); inicio += 20) {
        std::vector<Evento> eventos;
        for (size_t i = inicio; i < std::min(notas.size(), inicio + 20); ++i) {
            eventos.push_back(EventoEPEC(notas[i].get(), agora));
            eventos.back().idLote = aNumLote;
        }
        const QByteArray resposta = ChamaServicoNFe(conexao(), ServicoNFe::RecepcaoEPEC,
                                                    PedidoEventos(Ambiente, eventos, cert, nullptr));
        const XmlDoc doc = LeXml(resposta, QStringLiteral("Retorno do EPEC"));
        xmlNode* raiz = xmlDocGetRootElement(doc.get());
        respostas += resposta;
        const QString cStatLote = Texto(Filho(raiz, "cStat"));
        for (size_t i = inicio; i < inicio + eventos.size(); ++i) {
            const QString& chave = eventos[i - inicio].chave;
            xmlNode* inf = nullptr;
            for (xmlNode* r = raiz ? raiz->children : nullptr; r && !inf; r = r->next)
                if (Nome(r, "retEvento") && campo(r, {"infEvento", "chNFe"}) == chave)
                    inf = Filho(r, "infEvento");
            if (cStatLote != u"128") {
                // The batch itself was refused: each note carries the refusal.
                protocolos += protocolo(Ambiente, chave, campo(raiz, {"dhRecbto"}), {}, cStatLote,
                                        Texto(Filho(raiz, "xMotivo")));
                continue;
            }
            if (!inf)
                continue;  // no answer for the note: the screen leaves it in processing
            const QString cStat = Texto(Filho(inf, "cStat"));
            const QString xMotivo = Texto(Filho(inf, "xMotivo"));
            const QString data = Texto(Filho(inf, "dhRegEvento"));
            if (cStat == u"135" || cStat == u"136") {
                GravaXmlAutorizado(DiretorioXmlDestinatario, chave, "-nfe.xml", TextoXml(notas[i].get()));
                protocolos += protocolo(Ambiente, chave, data, Texto(Filho(inf, "nProt")), QStringLiteral("124"),
                                        QStringLiteral("EPEC recebido pelo Ambiente Nacional (124): %1 - %2")
                                            .arg(cStat, xMotivo));
            } else {
                protocolos += protocolo(Ambiente, chave, data, {}, cStat, xMotivo);
            }
        }
    }
    const QString recibo = novoRecibo();
    const QString amb = QString::number(static_cast<int>(Ambiente));
    const QString quando = noFuso(agora, QDateTime::currentDateTime().offsetFromUtc() / 60);
    const QByteArray cabeca = QByteArray(" xmlns=\"") + kNsNFe + "\" versao=\"4.00\">" + Elemento("tpAmb", amb)
                              + Elemento("verAplic", QString::fromLatin1(kAplicacao));
    recibosEpec_.insert(recibo, QByteArray("<retConsReciNFe") + cabeca + Elemento("nRec", recibo)
                                    + "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>91</cUF>"
                                    + Elemento("dhRecbto", quando) + protocolos + "</retConsReciNFe>");
    return QString::fromUtf8(QByteArray("<retEnviNFe") + cabeca
                             + "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>91</cUF>"
                             + Elemento("dhRecbto", quando) + "<infRec>" + Elemento("nRec", recibo)
                             + "<tMed>1</tMed></infRec>" + respostas + "</retEnviNFe>");
}

} // namespace torka::edoc_kit
