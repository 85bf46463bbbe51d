// The MDF-e 3.00 services of the MDF-e component, all at SVRS. No MDF-e schema
// is shipped, so the requests are the layout's fixed shapes.
#include "platform/edoc_kit/ArquivosKit.h"
#include "platform/edoc_kit/TspdCTe.h"

namespace torka::edoc_kit {

namespace {

constexpr char kNsMDFe[] = "http://www.portalfiscal.inf.br/mdfe";

QByteArray pedidoMDFe(const char* raiz, TAmbiente ambiente, const QByteArray& corpo)
{
    return QByteArray("<") + raiz + " xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>"
           + QByteArray::number(static_cast<int>(ambiente)) + "</tpAmb>" + corpo + "</" + raiz + '>';
}

// The key's 44 digits; anything else is refused before a request is written.
QString chaveExigida(const QString& texto)
{
    QString chave = texto;
    chave.removeIf([](QChar c) { return !c.isDigit(); });
    if (chave.size() != 44)
        throw ErroKit(QStringLiteral("A chave do MDF-e \"%1\" não tem 44 dígitos.").arg(texto));
    return chave;
}

// The access key of the MDFe's infMDFe Id ("MDFe" and 44 digits).
QString chaveDoMDFe(xmlNode* mdfe)
{
    xmlNode* inf = Filho(mdfe, "infMDFe");
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(id));
    xmlFree(id);
    return texto.mid(4);
}

} // namespace

QString TspdMDFe::chama(ServicoMDFe servico, const QByteArray& dados) const
{
    return QString::fromUtf8(ChamaServicoMDFe(conexao(QStringLiteral("58")), servico, dados));
}

QString TspdMDFe::EnviarMDFeSincrono(const QString& aXmlMDFe)
{
    const XmlDoc doc = LeXml(aXmlMDFe.toUtf8(), QStringLiteral("XML do MDF-e"));
    xmlNode* mdfe = xmlDocGetRootElement(doc.get());
    if (!Nome(mdfe, "MDFe"))
        throw ErroKit(QStringLiteral("O XML não é um MDFe."));
    const QString chave = chaveDoMDFe(mdfe);
    if (!Filho(mdfe, "Signature"))
        throw ErroKit(QStringLiteral("O MDF-e %1 não está assinado.").arg(chave));
    const QByteArray texto = TextoXml(mdfe);
    const QString resposta = chama(ServicoMDFe::RecepcaoSinc, CompactadoBase64(texto));
    const XmlDoc retorno = LeXml(resposta.toUtf8(), QStringLiteral("Retorno do MDF-e"));
    xmlNode* prot = Filho(xmlDocGetRootElement(retorno.get()), "protMDFe");
    xmlNode* inf = Filho(prot, "infProt");
    if (inf && Texto(Filho(inf, "cStat")) == u"100" && Texto(Filho(inf, "chMDFe")) == chave)
        GravaXmlAutorizado(DiretorioXmlDestinatario, chave, "-mdfe.xml",
                           QByteArray("<mdfeProc xmlns=\"") + kNsMDFe + "\" versao=\"3.00\">" + texto + TextoXml(prot)
                               + "</mdfeProc>");
    return resposta;
}

QString TspdMDFe::ConsultarMDFe(const QString& aChaveMDFe)
{
    return chama(ServicoMDFe::ConsultaProtocolo,
                 pedidoMDFe("consSitMDFe", Ambiente, "<xServ>CONSULTAR</xServ>" + Elemento("chMDFe", chaveExigida(aChaveMDFe))));
}

QString TspdMDFe::StatusDoServicoMDFe()
{
    return chama(ServicoMDFe::StatusServico, pedidoMDFe("consStatServMDFe", Ambiente, "<xServ>STATUS</xServ>"));
}

QString TspdMDFe::evento(const QString& chave, const QString& dataHora, const QString& fuso, const char* tipo,
                         int sequencia, const QByteArray& detalhe)
{
    const QString id = QStringLiteral("ID") + QString::fromLatin1(tipo) + chave + QString::number(sequencia).rightJustified(2, u'0');
    const QString dh = dataHora.size() > 19 || fuso.isEmpty() ? dataHora : dataHora + fuso;
    const QByteArray texto = QByteArray("<eventoMDFe xmlns=\"") + kNsMDFe + "\" versao=\"3.00\"><infEvento Id=\""
                             + id.toLatin1() + "\">" + Elemento("cOrgao", chave.left(2))
                             + Elemento("tpAmb", QString::number(static_cast<int>(Ambiente))) + Elemento("CNPJ", CNPJ)
                             + Elemento("chMDFe", chave) + Elemento("dhEvento", dh) + Elemento("tpEvento", QString::fromLatin1(tipo))
                             + Elemento("nSeqEvento", QString::number(sequencia)) + "<detEvento versaoEvento=\"3.00\">" + detalhe
                             + "</detEvento></infEvento></eventoMDFe>";
    XmlDoc doc = LeXml(texto, QStringLiteral("Evento do MDF-e"));
    AssinaDocumento(doc.get(), certificado(), "infEvento");
    return chama(ServicoMDFe::RecepcaoEvento, TextoXml(doc.get()));
}

QString TspdMDFe::CancelarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aJustificativa,
                               const QString& aDHEvento, int aSequenciaEvento, const QString& aFusoHorario)
{
    return evento(chaveExigida(aChaveMDFe), aDHEvento, aFusoHorario, "110111", aSequenciaEvento,
                  "<evCancMDFe><descEvento>Cancelamento</descEvento>" + Elemento("nProt", aNumProtocolo)
                      + Elemento("xJust", aJustificativa) + "</evCancMDFe>");
}

QString TspdMDFe::EncerrarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aDHEvento,
                               int aSequenciaEvento, const QString& aDataEncerramento, const QString& aCodUFEncerramento,
                               const QString& aCodMunicipioEncerramento, const QString& aFusoHorario,
                               const QString& aEncPorTerceiro)
{
    return evento(chaveExigida(aChaveMDFe), aDHEvento, aFusoHorario, "110112", aSequenciaEvento,
                  "<evEncMDFe><descEvento>Encerramento</descEvento>" + Elemento("nProt", aNumProtocolo)
                      + Elemento("dtEnc", aDataEncerramento) + Elemento("cUF", aCodUFEncerramento)
                      + Elemento("cMun", aCodMunicipioEncerramento)
                      + (aEncPorTerceiro == u"1" ? QByteArray("<indEncPorTerceiro>1</indEncPorTerceiro>") : QByteArray())
                      + "</evEncMDFe>");
}

} // namespace torka::edoc_kit
