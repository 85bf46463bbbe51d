#include "platform/edoc_kit/ServicosSefaz.h"

#include "platform/edoc_kit/Leiaute.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"

#include <QFile>

#include <libdeflate.h>

#include <memory>

namespace torka::edoc_kit {

namespace {

struct InfoServico {
    const char* projeto;    // the document's part of the WSDL namespace and of its message element
    const char* nome;       // in the address table
    const char* wsdl;       // the WSDL namespace's last part
    const char* operacao;   // the SOAP 1.2 action's operation
    const char* chave = nullptr;  // the configuration's override key when not `nome`

    QString chaveConfiguracao() const { return QString::fromLatin1(chave ? chave : nome); }
};

constexpr InfoServico kServicos[] = {
    {"nfe", "NFeAutorizacao", "NFeAutorizacao4", "nfeAutorizacaoLote"},
    {"nfe", "NFeRetAutorizacao", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
    {"nfe", "NFeConsultaProtocolo", "NFeConsultaProtocolo4", "nfeConsultaNF"},
    {"nfe", "NFeStatusServico", "NFeStatusServico4", "nfeStatusServicoNF"},
    {"nfe", "NFeInutilizacao", "NFeInutilizacao4", "nfeInutilizacaoNF"},
    {"nfe", "NFeRecepcaoEvento", "NFeRecepcaoEvento4", "nfeRecepcaoEvento"},
    {"nfe", "NFeConsultaCadastro", "CadConsultaCadastro4", "consultaCadastro"},
    {"nfe", "NFeRecepcaoEvento", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "NFeRecepcaoEPEC"},
};

constexpr InfoServico kServicosMDFe[] = {
    {"mdfe", "MDFeStatusServico", "MDFeStatusServico", "mdfeStatusServicoMDF"},
    {"mdfe", "MDFeRecepcaoSinc", "MDFeRecepcaoSinc", "mdfeRecepcao"},
    {"mdfe", "MDFeConsulta", "MDFeConsulta", "mdfeConsultaMDF"},
    {"mdfe", "MDFeRecepcaoEvento", "MDFeRecepcaoEvento", "mdfeRecepcaoEvento"},
};

// CT-e 4.00: the names of the services and of their operations.
constexpr InfoServico kServicosCTe[] = {
    {"cte", "CTeStatusServicoV4", "CTeStatusServicoV4", "cteStatusServicoCT"},
    {"cte", "CTeRecepcaoSincV4", "CTeRecepcaoSincV4", "cteRecepcao"},
    {"cte", "CTeConsultaV4", "CTeConsultaV4", "cteConsultaCT"},
    {"cte", "CTeRecepcaoEventoV4", "CTeRecepcaoEventoV4", "cteRecepcaoEvento"},
};

const InfoServico& info(ServicoNFe s) { return kServicos[static_cast<int>(s)]; }
const InfoServico& infoTransporte(const ConexaoSefaz& c, ServicoTransporte s)
{
    return (c.modelo == u"57" ? kServicosCTe : kServicosMDFe)[static_cast<int>(s)];
}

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
    static const TabelaServicos mdfe = leTabela(QStringLiteral("mdfe-servicos.tsv"));
    static const TabelaServicos cte = leTabela(QStringLiteral("cte-servicos.tsv"));
    return modelo == u"65" ? nfce : modelo == u"58" ? mdfe : modelo == u"57" ? cte : nfe;
}

bool servidoPelaContingencia(ServicoNFe s)
{
    return s != ServicoNFe::Inutilizacao && s != ServicoNFe::ConsultaCadastro && s != ServicoNFe::RecepcaoEPEC;
}

// The table's authoriser and contingency server of the state.
const QPair<QString, QString>& linhaDaUF(const ConexaoSefaz& c)
{
    const TabelaServicos& t = tabela(c.modelo);
    const auto uf = t.uf.constFind(c.uf.toUpper());
    if (uf == t.uf.cend())
        throw ErroKit(QStringLiteral("A UF \"%1\" não tem autorizador do modelo %2.").arg(c.uf, c.modelo));
    return *uf;
}

QByteArray envelope(const InfoServico& s, const QByteArray& dados)
{
    return QByteArray("<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><")
           + s.projeto + "DadosMsg xmlns=\"http://www.portalfiscal.inf.br/" + s.projeto + "/wsdl/" + s.wsdl + "\">" + dados
           + "</" + s.projeto + "DadosMsg></soap12:Body></soap12:Envelope>";
}

// The address of a service: the configuration's override, else the table's row of the
// authoriser in the environment.
QString endereco(const ConexaoSefaz& c, const QString& nome, const QString& chave, const QString& autorizador)
{
    if (const QString proprio = c.enderecos.value(chave); !proprio.isEmpty())
        return proprio;
    const QString achado = tabela(c.modelo).enderecos.value(
        autorizador + u'|' + QString::number(static_cast<int>(c.ambiente)) + u'|' + nome);
    if (achado.isEmpty())
        throw ErroKit(QStringLiteral("O autorizador %1 não tem o serviço %2 neste ambiente.").arg(autorizador, nome));
    return achado;
}

QString endereco(const ConexaoSefaz& c, const InfoServico& s, const QString& autorizador)
{
    return endereco(c, QString::fromLatin1(s.nome), s.chaveConfiguracao(), autorizador);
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

QByteArray CompactadoBase64(const QByteArray& xml)
{
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    if (!compressor)
        throw ErroKit(QStringLiteral("Sem memória para compactar o documento."));
    QByteArray gz(static_cast<qsizetype>(libdeflate_gzip_compress_bound(compressor.get(), xml.size())), Qt::Uninitialized);
    const size_t tamanho = libdeflate_gzip_compress(compressor.get(), xml.constData(), xml.size(), gz.data(), gz.size());
    if (tamanho == 0)
        throw ErroKit(QStringLiteral("O documento não pôde ser compactado."));
    gz.truncate(static_cast<qsizetype>(tamanho));
    return gz.toBase64();
}

QString RaizesIcpBrasil() { return DiretorioDadosKit() + QStringLiteral("/raizes/icp-brasil.pem"); }

QString AutorizadorNFe(const ConexaoSefaz& c, ServicoNFe s)
{
    if (s == ServicoNFe::RecepcaoEPEC)
        return QStringLiteral("AN");
    const QPair<QString, QString>& uf = linhaDaUF(c);
    if (c.modelo == u"65")
        return uf.first;
    switch (c.modo) {
    case moSVCAN:
        return servidoPelaContingencia(s) ? QStringLiteral("SVCAN") : uf.first;
    case moSVCRS:
        return servidoPelaContingencia(s) ? QStringLiteral("SVCRS") : uf.first;
    default:
        return uf.first;
    }
}

QString EnderecoNFe(const ConexaoSefaz& c, ServicoNFe s)
{
    const InfoServico& servico = info(s);
    if (const QString proprio = c.enderecos.value(servico.chaveConfiguracao()); !proprio.isEmpty())
        return proprio;
    return endereco(c, servico, AutorizadorNFe(c, s));
}

// Every state's MDF-e is authorised by SVRS.
QString EnderecoMDFe(const ConexaoSefaz& c, ServicoMDFe s)
{
    ConexaoSefaz mdfe = c;
    mdfe.modelo = QStringLiteral("58");
    return endereco(mdfe, infoTransporte(mdfe, s), QStringLiteral("SVRS"));
}

QString AutorizadorCTe(const ConexaoSefaz& c)
{
    ConexaoSefaz cte = c;
    cte.modelo = QStringLiteral("57");
    const QPair<QString, QString>& uf = linhaDaUF(cte);
    // EPEC is registered at the state's contingency server.
    if (c.modo == moEPEC)
        return uf.second;
    if (c.modo != moSVCRS && c.modo != moSVCSP)
        return uf.first;
    const QString pedido = c.modo == moSVCRS ? QStringLiteral("SVRS") : QStringLiteral("SVSP");
    if (pedido != uf.second)
        throw ErroKit(QStringLiteral("A UF %1 usa a contingência SVC-%2, não SVC-%3.")
                          .arg(c.uf.toUpper(), uf.second.right(2), pedido.right(2)));
    return pedido;
}

QString EnderecoCTe(const ConexaoSefaz& c, ServicoCTe s)
{
    ConexaoSefaz cte = c;
    cte.modelo = QStringLiteral("57");
    const InfoServico& servico = infoTransporte(cte, s);
    if (const QString proprio = c.enderecos.value(servico.chaveConfiguracao()); !proprio.isEmpty())
        return proprio;
    return endereco(cte, servico, AutorizadorCTe(cte));
}

QString EnderecoConsulta(const ConexaoSefaz& c, const char* nome)
{
    const QString servico = QString::fromLatin1(nome);
    if (const QString proprio = c.enderecos.value(servico); !proprio.isEmpty())
        return proprio;
    const QString autorizador = c.modelo == u"58" ? QStringLiteral("SVRS") : linhaDaUF(c).first;
    return endereco(c, servico, servico, autorizador);
}

namespace {

// The roots file must hold at least one certificate: a missing or empty one is told by its name and
// the setting that names it, before anything leaves, instead of as the TLS library's "unable to get
// local issuer certificate" on every call.
QString raizesConferidas(const ConexaoSefaz& c)
{
    const QString arquivo = c.raizes.isEmpty() ? RaizesIcpBrasil() : c.raizes;
    const QString ajuste = QStringLiteral(" Instale as raízes da ICP-Brasil e indique o arquivo em [Servidores] "
                                          "Raizes= da configuração do componente.");
    QFile f(arquivo);
    if (!f.exists())
        return QStringLiteral("A cadeia de certificados da ICP-Brasil não está instalada: o arquivo %1 não existe.")
                   .arg(arquivo) + ajuste;
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("A cadeia de certificados da ICP-Brasil não pôde ser lida: %1 (%2).")
                   .arg(arquivo, f.errorString()) + ajuste;
    constexpr qint64 kLimite = 8 * 1024 * 1024;  // a roots file is a few kilobytes
    if (f.size() > kLimite || !f.read(kLimite).contains("-----BEGIN CERTIFICATE-----"))
        return QStringLiteral("A cadeia de certificados da ICP-Brasil está vazia: o arquivo %1 não tem nenhum "
                              "certificado.")
                   .arg(arquivo) + ajuste;
    return QString();
}

QByteArray chama(const ConexaoSefaz& c, const InfoServico& servico, const QString& url, const QByteArray& dados)
{
    net::HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = url;
    if (!pedido.url.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive))
        throw ErroKit(QStringLiteral("O endereço %1 não é HTTPS.").arg(net::AddressForLog(pedido.url)));
    pedido.contentType = QByteArray("application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/")
                         + servico.projeto + "/wsdl/" + servico.wsdl + '/' + servico.operacao + '"';
    pedido.body = envelope(servico, dados);
    if (const QString falta = raizesConferidas(c); !falta.isEmpty())
        throw ErroKit(falta);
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

} // namespace

QByteArray ChamaServicoNFe(const ConexaoSefaz& c, ServicoNFe s, const QByteArray& dados)
{
    return chama(c, info(s), EnderecoNFe(c, s), dados);
}

QByteArray ChamaServicoMDFe(const ConexaoSefaz& c, ServicoMDFe s, const QByteArray& dados)
{
    ConexaoSefaz mdfe = c;
    mdfe.modelo = QStringLiteral("58");
    return chama(mdfe, infoTransporte(mdfe, s), EnderecoMDFe(mdfe, s), dados);
}

QByteArray ChamaServicoCTe(const ConexaoSefaz& c, ServicoCTe s, const QByteArray& dados)
{
    ConexaoSefaz cte = c;
    cte.modelo = QStringLiteral("57");
    return chama(cte, infoTransporte(cte, s), EnderecoCTe(cte, s), dados);
}

} // namespace torka::edoc_kit
