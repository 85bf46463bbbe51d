#include "platform/edoc_kit/TspdNFe.h"

#include "platform/edoc_kit/ArquivosKit.h"
#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Esquemas.h"
#include "platform/edoc_kit/LoteNoLugar.h"
#include "platform/edoc_kit/MensagensNFe.h"
#include "platform/edoc_kit/QrCode.h"
#include "platform/edoc_kit/Tx2.h"

#include <QSettings>

namespace torka::edoc_kit {

namespace {

QString chaveDaNota(xmlDoc* nota)
{
    xmlNode* inf = Filho(xmlDocGetRootElement(nota), "infNFe");
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(id));
    xmlFree(id);
    return texto.mid(3);
}

QString comFuso(const QString& dataHora, const QString& fuso)
{
    return dataHora.size() > 19 || fuso.isEmpty() ? dataHora : dataHora + fuso;
}

QByteArray peca(const QString& lote, TrechoXml t) { return QStringView(lote).mid(t.inicio, t.fim - t.inicio).toUtf8(); }

// The reply's elements named `nome` at any depth below the root, in document order.
void procura(xmlNode* no, const char* nome, std::vector<xmlNode*>& achados)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next) {
        if (Nome(f, nome))
            achados.push_back(f);
        else
            procura(f, nome, achados);
    }
}

} // namespace

void TspdNFe::leConfiguracao(QSettings& ini)
{
    DiretorioXmlDestinatario = ini.value(QStringLiteral("Diretorios/XmlDestinatario"), DiretorioXmlDestinatario).toString();
    VersaoEsquema = ini.value(QStringLiteral("Versoes/Esquema"), VersaoEsquema).toString();
}

ConexaoSefaz TspdNFe::conexao() const
{
    ConexaoSefaz c = ComponenteKit::conexao(modelo());
    c.modo = ModoOperacao;
    return c;
}

QString TspdNFe::chama(ServicoNFe servico, const QByteArray& dados) const
{
    return QString::fromUtf8(ChamaServicoNFe(conexao(), servico, dados));
}

QString TspdNFe::ConverterLoteParaXml(const QString& ArquivoLoteTxt, int, const QString& aVersaoEsquema, bool)
{
    // Each note written as soon as it is converted: the batch is one text, never a tree.
    QString xml;
    std::vector<QString> chaves;
    const std::vector<bool> ignorar = ConverteLoteNFePorNota(ArquivoLoteTxt, aVersaoEsquema, [&](NotaConvertida& n) {
        xml += QString::fromUtf8(TextoXml(n.documento.doc.get()));
        chaves.push_back(n.chave);
    });
    for (size_t i = 0; i < chaves.size(); ++i) {
        if (ignorar[i])
            ignorarModo_.insert(chaves[i]);
        else
            ignorarModo_.remove(chaves[i]);
    }
    return xml;
}

QString TspdNFe::AssinarNota(const QString& aXML) { return AssinarNota(QString(aXML)); }

QString TspdNFe::AssinarNota(QString&& aXML)
{
    const CertificadoA1 cert = certificado();
    AssinadorLote assinador(cert);
    const std::vector<TrechoXml> trechos = TrechosDoLote(aXML);
    // Every note read before any is signed, as the whole text is: a fault or a root that is
    // not an NFe sends the batch to the whole reading, whose error is the batch's.
    bool cortado = !trechos.empty();
    for (size_t i = 0; cortado && i < trechos.size(); ++i) {
        try {
            const XmlDoc nota = LeXml(peca(aXML, trechos[i]), QStringLiteral("XML da nota"));
            cortado = Nome(xmlDocGetRootElement(nota.get()), "NFe");
        } catch (const ErroKit&) {
            cortado = false;
        }
    }
    if (!cortado)
        return assinaLoteInteiro(aXML, assinador);
    // Each note read, validated, signed and written alone; what its signature added goes
    // into the batch's own text.
    std::vector<NotaDoLote> notas;
    notas.reserve(trechos.size());
    for (const TrechoXml& t : trechos) {
        XmlDoc nota = LeXml(peca(aXML, t), QStringLiteral("XML da nota"));
        ExigeEsquema(nota.get(), PacoteEsquema::NFe, "nfe_v4.00.xsd", nullptr, true);
        assinador.assina(nota.get(), "infNFe");
        completaNota(nota.get());
        notas.push_back(NotaDoTrecho(aXML, t, QString::fromUtf8(TextoXml(nota.get()))));
    }
    return JuntaNotas(std::move(aXML), notas);
}

QString TspdNFe::assinaLoteInteiro(const QString& aXML, AssinadorLote& assinador)
{
    QByteArray saida;
    for (XmlDoc& nota : NotasDoTexto(aXML.toUtf8())) {
        ExigeEsquema(nota.get(), PacoteEsquema::NFe, "nfe_v4.00.xsd", nullptr, true);
        assinador.assina(nota.get(), "infNFe");
        completaNota(nota.get());
        saida += TextoXml(nota.get());
    }
    return QString::fromUtf8(saida);
}

void TspdNFe::completaNota(xmlDoc* nota) const
{
    if (Texto(Filho(Filho(Filho(xmlDocGetRootElement(nota), "infNFe"), "ide"), "mod")) == u"65")
        throw ErroKit(QStringLiteral("A nota %1 é uma NFC-e: o componente de NFC-e a assina.").arg(chaveDaNota(nota)));
}

void TspdNFCe::completaNota(xmlDoc* nota) const
{
    xmlNode* ide = Filho(Filho(xmlDocGetRootElement(nota), "infNFe"), "ide");
    ConexaoSefaz c = conexao();
    if (const QString uf = SiglaUF(Texto(Filho(ide, "cUF"))); !uf.isEmpty())
        c.uf = uf;
    c.ambiente = Texto(Filho(ide, "tpAmb")) == u"1" ? akProducao : akHomologacao;
    IncluiQrCodeNFCe(nota, EnderecoConsulta(c, "NFeConsultaQR"), EnderecoConsulta(c, "urlChave"), IdCSC, CSC);
    ExigeEsquema(nota, PacoteEsquema::NFe, "nfe_v4.00.xsd");
}

void TspdNFCe::leConfiguracao(QSettings& ini)
{
    TspdNFe::leConfiguracao(ini);
    IdCSC = ini.value(QStringLiteral("NFCe/IdCSC"), IdCSC).toString();
}

QString TspdNFe::EnviarNF(const QString& aNumLote, const QString& aLoteNotas, bool)
{
    std::vector<XmlDoc> notas = NotasDoTexto(aLoteNotas.toUtf8());
    int emEpec = 0;
    for (const XmlDoc& n : notas) {
        if (!Filho(xmlDocGetRootElement(n.get()), "Signature"))
            throw ErroKit(QStringLiteral("A nota %1 não está assinada.").arg(chaveDaNota(n.get())));
        emEpec += ignorarModo_.contains(chaveDaNota(n.get())) ? 0 : 1;
    }
    if (ModoOperacao == moEPEC && modelo() == u"55" && emEpec > 0) {
        if (emEpec != static_cast<int>(notas.size()))
            throw ErroKit(QStringLiteral("O lote mistura notas a registrar em EPEC com notas enviadas fora do modo; "
                                         "envie-as em lotes separados."));
        return enviaEpec(aNumLote, notas);
    }
    for (const XmlDoc& n : notas)
        ignorarModo_.remove(chaveDaNota(n.get()));
    const QByteArray pedido = PedidoLoteNFe(aNumLote, notas);
    const QString resposta = chama(ServicoNFe::Autorizacao, pedido);
    for (const XmlDoc& n : notas)
        enviadas_.insert(chaveDaNota(n.get()), TextoXml(n.get()));
    return resposta;
}

QString TspdNFe::ConsultarRecibo(const QString& aNumRecibo)
{
    if (const auto epec = recibosEpec_.constFind(aNumRecibo); epec != recibosEpec_.cend())
        return QString::fromUtf8(*epec);
    const QString resposta = chama(ServicoNFe::RetAutorizacao, PedidoRecibo(Ambiente, aNumRecibo));
    const XmlDoc doc = LeXml(resposta.toUtf8(), QStringLiteral("Retorno do recibo"));
    std::vector<xmlNode*> protocolos;
    procura(xmlDocGetRootElement(doc.get()), "protNFe", protocolos);
    for (xmlNode* prot : protocolos) {
        xmlNode* inf = Filho(prot, "infProt");
        const QString chave = Texto(Filho(inf, "chNFe"));
        const QString cStat = Texto(Filho(inf, "cStat"));
        if ((cStat != u"100" && cStat != u"150") || !enviadas_.contains(chave))
            continue;
        GravaXmlAutorizado(DiretorioXmlDestinatario, chave, "-nfe.xml",
                           QByteArray("<nfeProc xmlns=\"") + kNsNFe + "\" versao=\"4.00\">" + enviadas_.value(chave)
                               + TextoXml(prot) + "</nfeProc>");
        enviadas_.remove(chave);
    }
    return resposta;
}

QString TspdNFe::ConsultarNF(const QString& aNotaID)
{
    return chama(ServicoNFe::ConsultaProtocolo, PedidoSituacao(Ambiente, aNotaID));
}

QString TspdNFe::evento(const Evento& e, const char* sufixoArquivo)
{
    const CertificadoA1 cert = certificado();
    XmlDoc assinado;
    const QByteArray pedido = PedidoEvento(Ambiente, e, cert, &assinado);
    const QString resposta = chama(ServicoNFe::RecepcaoEvento, pedido);
    const XmlDoc doc = LeXml(resposta.toUtf8(), QStringLiteral("Retorno do evento"));
    std::vector<xmlNode*> retornos;
    procura(xmlDocGetRootElement(doc.get()), "retEvento", retornos);
    for (xmlNode* ret : retornos) {
        xmlNode* inf = Filho(ret, "infEvento");
        const QString cStat = Texto(Filho(inf, "cStat"));
        if (Texto(Filho(inf, "chNFe")) != e.chave || (cStat != u"135" && cStat != u"136" && cStat != u"155"))
            continue;
        GravaXmlAutorizado(DiretorioXmlDestinatario, e.chave, sufixoArquivo,
                           QByteArray("<procEventoNFe xmlns=\"") + kNsNFe + "\" versao=\"1.00\">" + TextoXml(assinado.get())
                               + TextoXml(ret) + "</procEventoNFe>");
    }
    // Event replies come back in the service's result element, as the readers of events expect them
    // (retEnvEvento a child of the root).
    return QStringLiteral("<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">")
           + resposta + QStringLiteral("</nfeResultMsg>");
}

Evento TspdNFe::eventoDe(const QString& orgao, const QString& chave, const QString& dataHora, const QString& fuso,
                         const char* tipo, int sequencia, const QString& idLote) const
{
    Evento e;
    e.cOrgao = orgao;
    e.cnpj = CNPJ;
    e.chave = chave;
    e.dhEvento = comFuso(dataHora, fuso);
    e.tpEvento = QString::fromLatin1(tipo);
    e.sequencia = QString::number(sequencia);
    e.idLote = idLote;
    return e;
}

QString TspdNFe::CancelarNFeEvento(const QString& aNotaID, const QString& aNumProtocolo, const QString& aJustificativa,
                                   const QString& aDataHoraEvento, int aSequenciaEvento, const QString& aFusoHorario,
                                   const QString& aIdLote)
{
    Evento e = eventoDe(aNotaID.left(2), aNotaID, aDataHoraEvento, aFusoHorario, "110111", aSequenciaEvento, aIdLote);
    e.protocolo = aNumProtocolo;
    e.justificativa = aJustificativa;
    return evento(e, "-caneve.xml");
}

QString TspdNFe::EnviarCCe(const QString& aNotaID, const QString& aTextoCorrecao, const QString& aDataHoraEvento,
                           const QString& aOrgao, const QString& aIdLote, int aSequenciaEvento, const QString& aFusoHorario)
{
    Evento e = eventoDe(aOrgao, aNotaID, aDataHoraEvento, aFusoHorario, "110110", aSequenciaEvento, aIdLote);
    e.correcao = aTextoCorrecao;
    return evento(e, "-cce.xml");
}

QString TspdNFe::InutilizarNF(const QString&, const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                              const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                              const QString& aJustificativa)
{
    Inutilizacao d{CodigoUF(UF), aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa};
    return chama(ServicoNFe::Inutilizacao, PedidoInutilizacao(Ambiente, d, certificado()));
}

QString TspdNFe::StatusDoServico() { return chama(ServicoNFe::StatusServico, PedidoStatus(Ambiente, CodigoUF(UF))); }

QString TspdNFe::ConsultarCadastro(const QString& aDocumento, const QString& aTipo, const QString& aUF)
{
    return chama(ServicoNFe::ConsultaCadastro, PedidoCadastro(aUF, aTipo, aDocumento));
}

} // namespace torka::edoc_kit
