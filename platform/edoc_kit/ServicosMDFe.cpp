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
    QString chave = aChaveMDFe;
    chave.removeIf([](QChar c) { return !c.isDigit(); });
    if (chave.size() != 44)
        throw ErroKit(QStringLiteral("A chave do MDF-e \"%1\" não tem 44 dígitos.").arg(aChaveMDFe));
    return chama(ServicoMDFe::ConsultaProtocolo,
                 pedidoMDFe("consSitMDFe", Ambiente, "<xServ>CONSULTAR</xServ><chMDFe>" + chave.toLatin1() + "</chMDFe>"));
}

QString TspdMDFe::StatusDoServicoMDFe()
{
    return chama(ServicoMDFe::StatusServico, pedidoMDFe("consStatServMDFe", Ambiente, "<xServ>STATUS</xServ>"));
}

} // namespace torka::edoc_kit
