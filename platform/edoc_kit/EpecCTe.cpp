// CT-e in EPEC contingency: in mode moEPEC the CT-e component registers the signed CT-e
// (tpEmis 4) as the EPEC event (110113) at its state's contingency server (SVC-RS or
// SVC-SP) instead of sending it to the authoriser, and leaves the signed CT-e as
// "<key>-cte.xml" for its DACTE and its later sending. The event, its detail checked
// against the CT-e 4.00 package before it leaves, carries the CT-e's own values.
//
// The screen reads a send as a synchronous reply, so the kit answers as retCTe with its own
// protocol (verAplic "TORKA-KIT-EPEC"): cStat 124 "EPEC recebido ..." with the event's
// protocol when the event was registered (135 or 136), else the event's own refusal.
#include "platform/edoc_kit/TspdCTe.h"

#include "platform/edoc_kit/ArquivosKit.h"
#include "platform/edoc_kit/Esquemas.h"
#include "platform/edoc_kit/Tx2.h"

#include <QDateTime>

namespace torka::edoc_kit {

namespace {

constexpr char kAplicacaoEpec[] = "TORKA-KIT-EPEC";
constexpr char kNsCTe[] = "http://www.portalfiscal.inf.br/cte";

QString valorEm(xmlNode* no, std::initializer_list<const char*> caminho)
{
    for (const char* nome : caminho)
        no = Filho(no, nome);
    return Texto(no);
}

// The taker of the CT-e (toma3's role or toma4 itself) and its address's state.
struct Tomador {
    QString toma;
    xmlNode* parte = nullptr;
    QString uf;
};

Tomador tomadorDo(xmlNode* inf, xmlNode* ide)
{
    Tomador t;
    if (xmlNode* toma4 = Filho(ide, "toma4")) {
        t.toma = valorEm(toma4, {"toma"});
        t.parte = toma4;
        t.uf = valorEm(toma4, {"enderToma", "UF"});
        return t;
    }
    t.toma = valorEm(ide, {"toma3", "toma"});
    static const struct {
        const char* toma;
        const char* parte;
        const char* endereco;
    } papeis[] = {{"0", "rem", "enderReme"}, {"1", "exped", "enderExped"}, {"2", "receb", "enderReceb"},
                  {"3", "dest", "enderDest"}};
    for (const auto& p : papeis)
        if (t.toma == QLatin1String(p.toma)) {
            t.parte = Filho(inf, p.parte);
            t.uf = valorEm(t.parte, {p.endereco, "UF"});
        }
    return t;
}

// The ICMS value of the CT-e's tax group (any of its situations), 0.00 when it has none.
QString valorIcms(xmlNode* icms, const char* nome)
{
    for (xmlNode* s = icms ? icms->children : nullptr; s; s = s->next)
        if (s->type == XML_ELEMENT_NODE)
            if (xmlNode* v = Filho(s, nome))
                return Texto(v);
    return {};
}

// The EPEC detail of the signed CT-e, from its own values.
QByteArray detalheEpec(xmlDoc* cte)
{
    xmlNode* inf = Filho(xmlDocGetRootElement(cte), "infCte");
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    const QString chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
    xmlFree(id);
    xmlNode* ide = Filho(inf, "ide");
    if (valorEm(ide, {"tpEmis"}) != u"4")
        throw ErroKit(QStringLiteral("O CT-e %1 não foi emitido em contingência EPEC (tpEmis 4).").arg(chave));
    if (valorEm(ide, {"tpCTe"}) != u"0")
        throw ErroKit(QStringLiteral("O CT-e %1 não é um CT-e normal (tpCTe 0); o EPEC registra só CT-e normal.").arg(chave));
    const Tomador tomador = tomadorDo(inf, ide);
    if (!tomador.parte)
        throw ErroKit(QStringLiteral("O CT-e %1 não tem tomador do serviço; o EPEC precisa dele.").arg(chave));
    QByteArray documento;
    for (const char* tag : {"CNPJ", "CPF"})
        if (xmlNode* no = Filho(tomador.parte, tag); no && documento.isEmpty())
            documento = Elemento(tag, Texto(no));
    const QString ie = valorEm(tomador.parte, {"IE"});
    xmlNode* icms = Filho(Filho(inf, "imp"), "ICMS");
    const QString vICMS = valorIcms(icms, "vICMS");
    const QString vICMSST = valorIcms(icms, "vICMSSTRet");
    return "<evEPECCTe><descEvento>EPEC</descEvento>" + Elemento("xJust", valorEm(ide, {"xJust"}))
           + Elemento("vICMS", vICMS.isEmpty() ? QStringLiteral("0.00") : vICMS)
           + (vICMSST.isEmpty() ? QByteArray() : Elemento("vICMSST", vICMSST))
           + Elemento("vTPrest", valorEm(inf, {"vPrest", "vTPrest"}))
           + Elemento("vCarga", valorEm(inf, {"infCTeNorm", "infCarga", "vCarga"})) + "<toma4>"
           + Elemento("toma", tomador.toma) + Elemento("UF", tomador.uf) + documento
           + (ie.isEmpty() ? QByteArray() : Elemento("IE", ie)) + "</toma4>" + Elemento("modal", valorEm(ide, {"modal"}))
           + Elemento("UFIni", valorEm(ide, {"UFIni"})) + Elemento("UFFim", valorEm(ide, {"UFFim"}))
           + Elemento("tpCTe", valorEm(ide, {"tpCTe"})) + Elemento("dhEmi", valorEm(ide, {"dhEmi"})) + "</evEPECCTe>";
}

} // namespace

QString TspdCTe::enviaEpec(const QString& aXML)
{
    const XmlDoc doc = LeXml(aXML.toUtf8(), QStringLiteral("XML do CT-e"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!Nome(raiz, "CTe"))
        throw ErroKit(QStringLiteral("O XML não é um CTe."));
    xmlNode* inf = Filho(raiz, "infCte");
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    const QString chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
    xmlFree(id);
    if (!Filho(raiz, "Signature"))
        throw ErroKit(QStringLiteral("O CT-e %1 não está assinado.").arg(chave));
    const QByteArray detalhe = detalheEpec(doc.get());
    {
        const XmlDoc conferido = LeXml(QByteArray("<evEPECCTe xmlns=\"") + kNsCTe + "\"" + detalhe.mid(10),
                                       QStringLiteral("EPEC do CT-e"));
        const QStringList falhas = ValidaEsquema(conferido.get(), PacoteEsquema::CTe, "evEPECCTe_v4.00.xsd");
        if (!falhas.isEmpty())
            throw ErroKit(QStringLiteral("O EPEC do CT-e %1 não confere com o esquema: %2").arg(chave, falhas.join(u'\n')));
    }
    const QString dhEmi = valorEm(Filho(inf, "ide"), {"dhEmi"});
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    QString momento = agora.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (dhEmi.size() == 25) {
        const int minutos = (dhEmi.mid(20, 2).toInt() * 60 + dhEmi.mid(23, 2).toInt()) * (dhEmi.at(19) == u'-' ? -1 : 1);
        momento = agora.addSecs(minutos * 60).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + dhEmi.right(6);
    } else {
        momento += QStringLiteral("+00:00");
    }
    const QString resposta = evento(chave, momento, {}, "110113", 1, detalhe);
    const XmlDoc retorno = LeXml(resposta.toUtf8(), QStringLiteral("Retorno do EPEC do CT-e"));
    xmlNode* ret = xmlDocGetRootElement(retorno.get());
    xmlNode* infEvento = Nome(ret, "retEventoCTe") ? Filho(ret, "infEvento") : nullptr;
    if (!infEvento)
        throw ErroKit(QStringLiteral("O retorno do EPEC do CT-e %1 não é um retEventoCTe.").arg(chave));
    const QString cStat = valorEm(infEvento, {"cStat"});
    const QString xMotivo = valorEm(infEvento, {"xMotivo"});
    const QString chaveRetorno = valorEm(infEvento, {"chCTe"});
    if (!chaveRetorno.isEmpty() && chaveRetorno != chave)
        throw ErroKit(QStringLiteral("O retorno do EPEC responde pelo CT-e %1, não pelo %2.").arg(chaveRetorno, chave));
    const bool registrado = cStat == u"135" || cStat == u"136";
    if (registrado)
        GravaXmlAutorizado(DiretorioXmlTomadorServico, chave, "-cte.xml", TextoXml(raiz));
    const QString amb = QString::number(static_cast<int>(Ambiente));
    const QString motivo = registrado ? QStringLiteral("EPEC recebido pela SVC (124): %1 - %2").arg(cStat, xMotivo) : xMotivo;
    const QByteArray protocolo =
        "<protCTe versao=\"4.00\"><infProt>" + Elemento("tpAmb", amb) + Elemento("verAplic", QString::fromLatin1(kAplicacaoEpec))
        + Elemento("chCTe", chave) + Elemento("dhRecbto", valorEm(infEvento, {"dhRegEvento"}))
        + (registrado ? Elemento("nProt", valorEm(infEvento, {"nProt"})) : QByteArray())
        + Elemento("cStat", registrado ? QStringLiteral("124") : cStat)
        + Elemento("xMotivo", motivo) + "</infProt></protCTe>";
    return QString::fromUtf8(QByteArray("<retCTe xmlns=\"") + kNsCTe + "\" versao=\"4.00\">" + Elemento("tpAmb", amb)
                             + Elemento("cUF", valorEm(Filho(inf, "ide"), {"cUF"}))
                             + Elemento("verAplic", QString::fromLatin1(kAplicacaoEpec))
                             + Elemento("cStat", registrado ? QStringLiteral("124") : cStat) + Elemento("xMotivo", motivo)
                             + protocolo + "</retCTe>");
}

} // namespace torka::edoc_kit
