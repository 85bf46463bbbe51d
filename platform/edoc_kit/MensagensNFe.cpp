#include "platform/edoc_kit/MensagensNFe.h"

#include "platform/edoc_kit/Esquemas.h"
#include "platform/edoc_kit/Tx2.h"

#include <QRegularExpression>

namespace torka::edoc_kit {

namespace {

QByteArray esc(const QString& texto) { return texto.toHtmlEscaped().toUtf8(); }

QByteArray el(const char* nome, const QString& valor) { return Elemento(nome, valor); }

QByteArray amb(TAmbiente a) { return el("tpAmb", QString::number(static_cast<int>(a))); }

XmlDoc validado(const QByteArray& texto, const char* esquema)
{
    XmlDoc doc = LeXml(texto, QStringLiteral("Pedido"));
    ExigeEsquema(doc.get(), PacoteEsquema::NFe, esquema);
    return doc;
}

// A request document: its root in the NF-e namespace with its version, validated.
QByteArray pedido(const char* raiz, const char* versao, const QByteArray& corpo, const char* esquema)
{
    const QByteArray texto = QByteArray("<") + raiz + " xmlns=\"" + kNsNFe + "\" versao=\"" + versao + "\">" + corpo + "</"
                             + raiz + '>';
    validado(texto, esquema);
    return texto;
}

const char kCondicaoCCe[] =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
    "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

} // namespace

namespace {

const QHash<QString, QString>& codigosUF()
{
    static const QHash<QString, QString> codigos{
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
    return codigos;
}

} // namespace

QString CodigoUF(const QString& uf) { return codigosUF().value(uf.toUpper()); }

QString SiglaUF(const QString& codigo) { return codigosUF().key(codigo.trimmed()); }

std::vector<XmlDoc> NotasDoTexto(const QByteArray& texto)
{
    static const QRegularExpression declaracao(QStringLiteral("<\\?xml[^>]*\\?>"));
    QString corpo = QString::fromUtf8(texto);
    corpo.remove(declaracao);
    const XmlDoc lote = LeXml("<lote>" + corpo.toUtf8() + "</lote>", QStringLiteral("XML das notas"));
    std::vector<XmlDoc> notas;
    for (xmlNode* f = xmlDocGetRootElement(lote.get())->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (!Nome(f, "NFe"))
            throw ErroKit(QStringLiteral("O XML das notas tem o elemento \"%1\" fora de uma NFe.")
                              .arg(QString::fromUtf8(reinterpret_cast<const char*>(f->name))));
        // Each note declares its own namespaces, so its text alone reads back unchanged.
        notas.push_back(LeXml(TextoXml(f), QStringLiteral("XML da nota")));
    }
    if (notas.empty())
        throw ErroKit(QStringLiteral("O XML não tem nenhuma NFe."));
    return notas;
}

QByteArray PedidoLoteNFe(const QString& idLote, const std::vector<XmlDoc>& notas)
{
    QByteArray corpo = el("idLote", idLote) + "<indSinc>0</indSinc>";
    for (const XmlDoc& n : notas)
        corpo += TextoXml(n.get());
    return pedido("enviNFe", "4.00", corpo, "enviNFe_v4.00.xsd");
}

QByteArray PedidoRecibo(TAmbiente a, const QString& recibo)
{
    return pedido("consReciNFe", "4.00", amb(a) + el("nRec", recibo), "consReciNFe_v4.00.xsd");
}

QByteArray PedidoSituacao(TAmbiente a, const QString& chave)
{
    return pedido("consSitNFe", "4.00", amb(a) + "<xServ>CONSULTAR</xServ>" + el("chNFe", chave), "consSitNFe_v4.00.xsd");
}

QByteArray PedidoStatus(TAmbiente a, const QString& cUF)
{
    return pedido("consStatServ", "4.00", amb(a) + el("cUF", cUF) + "<xServ>STATUS</xServ>", "consStatServ_v4.00.xsd");
}

QByteArray PedidoCadastro(const QString& uf, const QString& tipo, const QString& documento)
{
    const QString t = tipo.toUpper();
    const char* campo = t == u"CPF" ? "CPF" : t == u"IE" ? "IE" : "CNPJ";
    return pedido("ConsCad", "2.00", "<infCons><xServ>CONS-CAD</xServ>" + el("UF", uf.toUpper()) + el(campo, documento)
                                         + "</infCons>",
                  "consCad_v2.00.xsd");
}

QByteArray PedidoInutilizacao(TAmbiente a, const Inutilizacao& d, const CertificadoA1& certificado)
{
    const QString id = QStringLiteral("ID") + d.cUF + d.ano + d.cnpj + d.modelo + d.serie.rightJustified(3, u'0')
                       + d.inicio.rightJustified(9, u'0') + d.fim.rightJustified(9, u'0');
    const QByteArray t = QByteArray("<inutNFe xmlns=\"") + kNsNFe + "\" versao=\"4.00\"><infInut Id=\"" + esc(id) + "\">"
                         + amb(a) + "<xServ>INUTILIZAR</xServ>" + el("cUF", d.cUF) + el("ano", d.ano) + el("CNPJ", d.cnpj)
                         + el("mod", d.modelo) + el("serie", d.serie) + el("nNFIni", d.inicio) + el("nNFFin", d.fim)
                         + el("xJust", d.justificativa) + "</infInut></inutNFe>";
    XmlDoc doc = LeXml(t, QStringLiteral("Inutilização"));
    AssinaDocumento(doc.get(), certificado, "infInut");
    ExigeEsquema(doc.get(), PacoteEsquema::NFe, "inutNFe_v4.00.xsd");
    return TextoXml(doc.get());
}

namespace {

QByteArray detalheDo(const Evento& e)
{
    if (e.tpEvento == u"110110")
        return "<descEvento>Carta de Correcao</descEvento>" + el("xCorrecao", e.correcao) + "<xCondUso>"
               + QByteArray(kCondicaoCCe) + "</xCondUso>";
    if (e.tpEvento == u"110140")
        return "<descEvento>EPEC</descEvento>" + e.epec;
    return "<descEvento>Cancelamento</descEvento>" + el("nProt", e.protocolo) + el("xJust", e.justificativa);
}

const char* esquemaDoEvento(const QString& tpEvento)
{
    return tpEvento == u"110110" ? "envCCe_v1.00.xsd"
           : tpEvento == u"110140" ? "envEPEC_v1.00.xsd"
                                   : "envEventoCancNFe_v1.00.xsd";
}

} // namespace

QByteArray PedidoEventos(TAmbiente a, const std::vector<Evento>& eventos, const CertificadoA1& certificado,
                         std::vector<XmlDoc>* eventosAssinados)
{
    if (eventos.empty() || eventos.size() > 20)
        throw ErroKit(QStringLiteral("Um lote de eventos tem de 1 a 20 eventos."));
    QByteArray corpo;
    for (const Evento& e : eventos) {
        const QString id = QStringLiteral("ID") + e.tpEvento + e.chave + e.sequencia.rightJustified(2, u'0');
        const QByteArray evento = QByteArray("<evento xmlns=\"") + kNsNFe + "\" versao=\"1.00\"><infEvento Id=\"" + esc(id)
                                  + "\">" + el("cOrgao", e.cOrgao) + amb(a) + el(e.cnpj.size() == 11 ? "CPF" : "CNPJ", e.cnpj)
                                  + el("chNFe", e.chave) + el("dhEvento", e.dhEvento) + el("tpEvento", e.tpEvento)
                                  + el("nSeqEvento", e.sequencia) + "<verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                                  + detalheDo(e) + "</detEvento></infEvento></evento>";
        XmlDoc doc = LeXml(evento, QStringLiteral("Evento"));
        AssinaDocumento(doc.get(), certificado, "infEvento");
        corpo += TextoXml(doc.get());
        if (eventosAssinados)
            eventosAssinados->push_back(std::move(doc));
    }
    const QByteArray envio = QByteArray("<envEvento xmlns=\"") + kNsNFe + "\" versao=\"1.00\">"
                             + el("idLote", eventos.front().idLote) + corpo + "</envEvento>";
    validado(envio, esquemaDoEvento(eventos.front().tpEvento));
    return envio;
}

QByteArray PedidoEvento(TAmbiente a, const Evento& e, const CertificadoA1& certificado, XmlDoc* eventoAssinado)
{
    std::vector<XmlDoc> assinados;
    const QByteArray envio = PedidoEventos(a, {e}, certificado, &assinados);
    if (eventoAssinado)
        *eventoAssinado = std::move(assinados.front());
    return envio;
}

} // namespace torka::edoc_kit
