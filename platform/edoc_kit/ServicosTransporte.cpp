// The services of the transport documents, once for CT-e 4.00 (the state's
// authoriser or its contingency server) and MDF-e 3.00 (SVRS); the requests are the
// layouts' fixed shapes. The CT-e's EPEC is in EpecCTe.cpp.
#include "platform/edoc_kit/ServicosTransporte.h"

#include "platform/edoc_kit/ArquivosKit.h"
#include "platform/edoc_kit/MensagensNFe.h"
#include "platform/edoc_kit/QrCode.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/Tx2.h"

namespace torka::edoc_kit {

const TipoTransporte kTipoCTe{"57", "CT-e", "http://www.portalfiscal.inf.br/cte", "4.00", "CTe", "infCte", "CTe",
                              "chCTe", "protCTe", "cteProc", "-cte.xml", "consSitCTe", "consStatServCTe", true,
                              "eventoCTe", 3, "infCTeSupl", "qrCodCTe", "45"};
const TipoTransporte kTipoMDFe{"58", "MDF-e", "http://www.portalfiscal.inf.br/mdfe", "3.00", "MDFe", "infMDFe", "MDFe",
                               "chMDFe", "protMDFe", "mdfeProc", "-mdfe.xml", "consSitMDFe", "consStatServMDFe", false,
                               "eventoMDFe", 2, "infMDFeSupl", "qrCodMDFe", "2"};

namespace {

QByteArray pedido(const TipoTransporte& t, const char* raiz, TAmbiente ambiente, const QByteArray& corpo)
{
    return QByteArray("<") + raiz + " xmlns=\"" + t.ns + "\" versao=\"" + t.versao + "\"><tpAmb>"
           + QByteArray::number(static_cast<int>(ambiente)) + "</tpAmb>" + corpo + "</" + raiz + '>';
}

// The key of the document's inf element Id (its prefix and 44 digits).
QString chaveDo(const TipoTransporte& t, xmlNode* raiz)
{
    xmlNode* inf = Filho(raiz, t.inf);
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(id));
    xmlFree(id);
    return texto.mid(qstrlen(t.prefixoId));
}

QString textoDe(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString ComponenteTransporte::chaveExigida(const QString& texto) const
{
    QString chave = texto;
    chave.removeIf([](QChar c) { return !c.isDigit(); });
    if (chave.size() != 44)
        throw ErroKit(QStringLiteral("A chave do %1 \"%2\" não tem 44 dígitos.").arg(textoDe(tipo_->nome), texto));
    return chave;
}

QString ComponenteTransporte::chama(ServicoTransporte servico, const QByteArray& dados) const
{
    ConexaoSefaz c = conexao(textoDe(tipo_->modelo));
    c.modo = ModoOperacao;
    return QString::fromUtf8(tipo_ == &kTipoCTe ? ChamaServicoCTe(c, servico, dados) : ChamaServicoMDFe(c, servico, dados));
}

QString ComponenteTransporte::assina(const QString& xml) const
{
    XmlDoc doc = LeXml(xml.toUtf8(), QStringLiteral("XML do %1").arg(textoDe(tipo_->nome)));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!Nome(raiz, tipo_->raiz))
        throw ErroKit(QStringLiteral("O XML não é um %1.").arg(textoDe(tipo_->raiz)));
    const CertificadoA1 cert = certificado();
    AssinaDocumento(doc.get(), cert, tipo_->inf);
    // The QR code names the consult page of the document's own state and environment.
    xmlNode* ide = Filho(Filho(raiz, tipo_->inf), "ide");
    const QString chave = chaveDo(*tipo_, raiz);
    ConexaoSefaz c;
    c.modelo = textoDe(tipo_->modelo);
    c.uf = SiglaUF(Texto(Filho(ide, "cUF")));
    c.ambiente = Texto(Filho(ide, "tpAmb")) == u"1" ? akProducao : akHomologacao;
    c.enderecos = Enderecos;
    QString qr = EnderecoConsulta(c, "QRCode") + u'?' + textoDe(tipo_->tagChave) + u'=' + chave
                 + QStringLiteral("&tpAmb=") + QString::number(static_cast<int>(c.ambiente));
    const QString tpEmis = Texto(Filho(ide, "tpEmis"));
    if (tpEmis.size() == 1 && textoDe(tipo_->contingencia).contains(tpEmis))
        qr += QStringLiteral("&sign=") + QString::fromLatin1(AssinaTexto(cert, chave.toLatin1()).toBase64());
    IncluiQrCodeTransporte(doc.get(), tipo_->supl, tipo_->qr, qr);
    return QString::fromUtf8(TextoXml(doc.get()));
}

QString ComponenteTransporte::enviaSincrono(const QString& xml, const QString& pasta) const
{
    const QString nome = textoDe(tipo_->nome);
    const XmlDoc doc = LeXml(xml.toUtf8(), QStringLiteral("XML do %1").arg(nome));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!Nome(raiz, tipo_->raiz))
        throw ErroKit(QStringLiteral("O XML não é um %1.").arg(textoDe(tipo_->raiz)));
    const QString chave = chaveDo(*tipo_, raiz);
    if (!Filho(raiz, "Signature"))
        throw ErroKit(QStringLiteral("O %1 %2 não está assinado.").arg(nome, chave));
    const QByteArray texto = TextoXml(raiz);
    const QString resposta = chama(ServicoTransporte::RecepcaoSinc, CompactadoBase64(texto));
    const XmlDoc retorno = LeXml(resposta.toUtf8(), QStringLiteral("Retorno do %1").arg(nome));
    xmlNode* prot = Filho(xmlDocGetRootElement(retorno.get()), tipo_->prot);
    xmlNode* inf = Filho(prot, "infProt");
    if (inf && Texto(Filho(inf, "cStat")) == u"100" && Texto(Filho(inf, tipo_->tagChave)) == chave)
        GravaXmlAutorizado(pasta, chave, tipo_->sufixo,
                           QByteArray("<") + tipo_->proc + " xmlns=\"" + tipo_->ns + "\" versao=\"" + tipo_->versao
                               + "\">" + texto + TextoXml(prot) + "</" + tipo_->proc + '>');
    return resposta;
}

QString ComponenteTransporte::consulta(const QString& chave) const
{
    return chama(ServicoTransporte::ConsultaProtocolo,
                 pedido(*tipo_, tipo_->consSit, Ambiente,
                        "<xServ>CONSULTAR</xServ>" + Elemento(tipo_->tagChave, chaveExigida(chave))));
}

QString ComponenteTransporte::status() const
{
    QByteArray corpo = tipo_->statusComUF ? Elemento("cUF", CodigoUF(UF)) : QByteArray();
    corpo += "<xServ>STATUS</xServ>";
    return chama(ServicoTransporte::StatusServico, pedido(*tipo_, tipo_->consStat, Ambiente, corpo));
}

QString ComponenteTransporte::evento(const QString& chave, const QString& dataHora, const QString& fuso, const char* tipo,
                                     int sequencia, const QByteArray& detalhe) const
{
    const QString id = QStringLiteral("ID") + textoDe(tipo) + chave
                       + QString::number(sequencia).rightJustified(tipo_->digitosSequencia, u'0');
    const QString dh = dataHora.size() > 19 || fuso.isEmpty() ? dataHora : dataHora + fuso;
    const QByteArray texto = QByteArray("<") + tipo_->evento + " xmlns=\"" + tipo_->ns + "\" versao=\"" + tipo_->versao
                             + "\"><infEvento Id=\"" + id.toLatin1() + "\">" + Elemento("cOrgao", chave.left(2))
                             + Elemento("tpAmb", QString::number(static_cast<int>(Ambiente))) + Elemento("CNPJ", CNPJ)
                             + Elemento(tipo_->tagChave, chave) + Elemento("dhEvento", dh)
                             + Elemento("tpEvento", textoDe(tipo)) + Elemento("nSeqEvento", QString::number(sequencia))
                             + "<detEvento versaoEvento=\"" + tipo_->versao + "\">" + detalhe
                             + "</detEvento></infEvento></" + tipo_->evento + '>';
    XmlDoc doc = LeXml(texto, QStringLiteral("Evento do %1").arg(textoDe(tipo_->nome)));
    AssinaDocumento(doc.get(), certificado(), "infEvento");
    return chama(ServicoTransporte::RecepcaoEvento, TextoXml(doc.get()));
}

// CT-e

TspdCTe::TspdCTe() : ComponenteTransporte(kTipoCTe) {}

QString TspdCTe::EnviarCTSincrono(const QString& aXML)
{
    if (ModoOperacao == moEPEC)
        return enviaEpec(aXML);
    return enviaSincrono(aXML, DiretorioXmlTomadorServico);
}

QString TspdCTe::ConsultarCT(const QString& aChave) { return consulta(aChave); }

QString TspdCTe::StatusDoServico() { return status(); }

QString TspdCTe::CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo, const QString& aJustificativa,
                                  const QString& aDataHoraEvento, int aSequenciaEvento)
{
    return evento(chaveExigida(aChaveCTe), aDataHoraEvento, {}, "110111", aSequenciaEvento,
                  "<evCancCTe><descEvento>Cancelamento</descEvento>" + Elemento("nProt", aNumProtocolo)
                      + Elemento("xJust", aJustificativa) + "</evCancCTe>");
}

// MDF-e

TspdMDFe::TspdMDFe() : ComponenteTransporte(kTipoMDFe) {}

QString TspdMDFe::EnviarMDFeSincrono(const QString& aXmlMDFe) { return enviaSincrono(aXmlMDFe, DiretorioXmlDestinatario); }

QString TspdMDFe::ConsultarMDFe(const QString& aChaveMDFe) { return consulta(aChaveMDFe); }

QString TspdMDFe::StatusDoServicoMDFe() { return status(); }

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
