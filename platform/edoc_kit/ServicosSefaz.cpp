#include "platform/edoc_kit/ServicosSefaz.h"

#include "platform/edoc_kit/Leiaute.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"

#include <QFile>

namespace torka::edoc_kit {

namespace {

struct InfoServico {
    const char* nome;       // in the address table
    const char* wsdl;       // the WSDL namespace's last part
    const char* operacao;   // the SOAP 1.2 action's operation
};

constexpr InfoServico kServicos[] = {
    {"NFeAutorizacao", "NFeAutorizacao4", "nfeAutorizacaoLote"},
    {"NFeRetAutorizacao", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
    {"NFeConsultaProtocolo", "NFeConsultaProtocolo4", "nfeConsultaNF"},
    {"NFeStatusServico", "NFeStatusServico4", "nfeStatusServicoNF"},
    {"NFeInutilizacao", "NFeInutilizacao4", "nfeInutilizacaoNF"},
    {"NFeRecepcaoEvento", "NFeRecepcaoEvento4", "nfeRecepcaoEvento"},
    {"NFeConsultaCadastro", "CadConsultaCadastro4", "consultaCadastro"},
};

const InfoServico& info(ServicoNFe s) { return kServicos[static_cast<int>(s)]; }

struct TabelaServicos {
    QHash<QString, QString> enderecos;          // "SP|2|NFeAutorizacao" -> address
    QHash<QString, QPair<QString, QString>> uf; // state -> authoriser, contingency server
};

TabelaServicos leTabela(const QString& arquivo)
{
    TabelaServicos tab;
    QFile file(DiretorioDadosKit() + QStringLiteral("/sefaz/") + arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw ErroKit(QStringLiteral("A tabela de serviços da SEFAZ %1 não pôde ser lida.").arg(arquivo));
    while (!file.atEnd()) {
        const QStringList c = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        if (c.size() == 4 && c[0] == u"UF")
            tab.uf.insert(c[1], {c[2], c[3]});
        else if (c.size() == 4 && !c[0].startsWith(u'#'))
            tab.enderecos.insert(c[0] + u'|' + c[1] + u'|' + c[2], c[3]);
    }
    return tab;
}

const TabelaServicos& tabela(const QString& modelo)
{
    static const TabelaServicos nfe = leTabela(QStringLiteral("nfe-servicos.tsv"));
    static const TabelaServicos nfce = leTabela(QStringLiteral("nfce-servicos.tsv"));
    return modelo == u"65" ? nfce : nfe;
}

bool servidoPelaContingencia(ServicoNFe s)
{
    return s != ServicoNFe::Inutilizacao && s != ServicoNFe::ConsultaCadastro;
}

QByteArray envelope(const InfoServico& s, const QByteArray& dados)
{
    return QByteArray("<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                      "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/")
           + s.wsdl + "\">" + dados + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

QByteArray corpoDaResposta(const QByteArray& resposta, const QString& endereco)
{
    const XmlDoc doc = LeXml(resposta, QStringLiteral("Resposta da SEFAZ (%1)").arg(net::AddressForLog(endereco)));
    xmlNode* envelope = xmlDocGetRootElement(doc.get());
    xmlNode* corpo = Filho(envelope, "Body");
    xmlNode* conteudo = PrimeiroFilhoElemento(corpo);
    if (!Nome(envelope, "Envelope") || !conteudo)
        throw ErroKit(QStringLiteral("A resposta da SEFAZ (%1) não é um envelope SOAP.").arg(net::AddressForLog(endereco)));
    if (Nome(conteudo, "Fault")) {
        const QString motivo = Texto(Filho(Filho(conteudo, "Reason"), "Text"));
        throw ErroKit(QStringLiteral("A SEFAZ (%1) recusou a chamada: %2")
                          .arg(net::AddressForLog(endereco), motivo.isEmpty() ? Texto(conteudo).trimmed() : motivo));
    }
    xmlNode* documento = PrimeiroFilhoElemento(conteudo);  // nfeResultMsg holds the authority's document
    if (!documento)
        throw ErroKit(QStringLiteral("A resposta da SEFAZ (%1) veio vazia.").arg(net::AddressForLog(endereco)));
    return TextoXml(documento);
}

} // namespace

QString RaizesIcpBrasil() { return DiretorioDadosKit() + QStringLiteral("/raizes/icp-brasil.pem"); }

QString AutorizadorNFe(const ConexaoSefaz& c, ServicoNFe s)
{
    const TabelaServicos& t = tabela(c.modelo);
    const auto uf = t.uf.constFind(c.uf.toUpper());
    if (uf == t.uf.cend())
        throw ErroKit(QStringLiteral("A UF \"%1\" não tem autorizador do modelo %2.").arg(c.uf, c.modelo));
    if (c.modelo == u"65")
        return uf->first;
    switch (c.modo) {
    case moSVCAN:
        return servidoPelaContingencia(s) ? QStringLiteral("SVCAN") : uf->first;
    case moSVCRS:
        return servidoPelaContingencia(s) ? QStringLiteral("SVCRS") : uf->first;
    case moEPEC:
        return s == ServicoNFe::RecepcaoEvento ? QStringLiteral("AN") : uf->first;
    default:
        return uf->first;
    }
}

QString EnderecoNFe(const ConexaoSefaz& c, ServicoNFe s)
{
    const QString nome = QString::fromLatin1(info(s).nome);
    if (const QString proprio = c.enderecos.value(nome); !proprio.isEmpty())
        return proprio;
    const QString autorizador = AutorizadorNFe(c, s);
    const QString endereco = tabela(c.modelo).enderecos.value(
        autorizador + u'|' + QString::number(static_cast<int>(c.ambiente)) + u'|' + nome);
    if (endereco.isEmpty())
        throw ErroKit(QStringLiteral("O autorizador %1 não tem o serviço %2 neste ambiente.").arg(autorizador, nome));
    return endereco;
}

QByteArray ChamaServicoNFe(const ConexaoSefaz& c, ServicoNFe s, const QByteArray& dados)
{
    const InfoServico& servico = info(s);
    net::HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = EnderecoNFe(c, s);
    if (!pedido.url.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive))
        throw ErroKit(QStringLiteral("O endereço %1 não é HTTPS.").arg(net::AddressForLog(pedido.url)));
    pedido.contentType = QByteArray("application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/nfe/wsdl/")
                         + servico.wsdl + '/' + servico.operacao + '"';
    pedido.body = envelope(servico, dados);
    pedido.trustedRoots = c.raizes.isEmpty() ? RaizesIcpBrasil() : c.raizes;
    pedido.timeoutMs = c.timeoutMs;
    pedido.maxAnswerBytes = 16 * 1024 * 1024;
    pedido.clientCertificate = net::ClientCertificate{c.certificado.pkcs12,
                                                      c.certificado.senha ? c.certificado.senha() : QString()};
    net::HttpResponse resposta;
    try {
        resposta = c.transporte(pedido);
    } catch (const net::HttpError& e) {
        throw ErroKit(e.Message());
    }
    if (!resposta.IsSuccess() && resposta.body.isEmpty())
        throw ErroKit(QStringLiteral("A SEFAZ (%1) respondeu HTTP %2.")
                          .arg(net::AddressForLog(pedido.url))
                          .arg(resposta.status));
    return corpoDaResposta(resposta.body, pedido.url);
}

} // namespace torka::edoc_kit
