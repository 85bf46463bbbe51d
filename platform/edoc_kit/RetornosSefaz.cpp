#include "platform/edoc_kit/RetornosSefaz.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"

#include <functional>

namespace torka::edoc_kit {

namespace {

QStringList linhas(const QString& texto)
{
    QString t = texto;
    t.remove(u'\r');
    return t.split(u'\n');
}

// Parses the reply; nullptr root when the document has none.
XmlDoc le(const QString& xml) { return LeXml(xml.toUtf8(), QStringLiteral("Retorno da SEFAZ")); }

bool eh(const xmlNode* no, const char* nome) { return no->type == XML_ELEMENT_NODE && xmlStrEqual(no->name, BAD_CAST nome); }

template <typename F>
void filhos(const xmlNode* no, F&& f)
{
    for (xmlNode* c = no ? no->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            f(c);
}

// Leaf name -> field, over the children of an element.
void campos(const xmlNode* no, const std::function<void(const xmlNode*, const QString&)>& f)
{
    filhos(no, [&](xmlNode* c) { f(c, Texto(c)); });
}

template <typename R>
void leitor(const QString& xml, R& destino, const std::function<void(xmlNode* raiz, R& r)>& corpo)
{
    const XmlDoc doc = le(xml);
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!raiz)
        return;
    R r{};
    corpo(raiz, r);
    destino = std::move(r);
}

} // namespace

void LeRetornoStatus(const QString& XML, TRetornoManager& Retorno)
{
    leitor<TRetornoManager>(XML, Retorno, [&](xmlNode* raiz, TRetornoManager& r) {
        campos(raiz, [&](const xmlNode* c, const QString& v) {
            if (eh(c, "cStat")) r.situacao = v;
            else if (eh(c, "xMotivo")) r.descricaoRetorno = v;
        });
        r.XML = linhas(XML);
    });
}

void LeRetornoRecibo(const QString& XML, TRetornoManager& Retorno)
{
    leitor<TRetornoManager>(XML, Retorno, [&](xmlNode* raiz, TRetornoManager& r) {
        bool temRecibo = false;
        filhos(raiz, [&](xmlNode* c) {
            if (eh(c, "cStat")) r.situacao = Texto(c);
            else if (eh(c, "xMotivo")) r.descricaoSituacao = Texto(c);
            else if (eh(c, "infRec") && !temRecibo) {
                if (xmlNode* n = Filho(c, "nRec")) {
                    r.recibo = Texto(n);
                    temRecibo = true;
                }
            } else if (eh(c, "protMDFe") || eh(c, "protCTe")) {
                const char* chave = eh(c, "protMDFe") ? "chMDFe" : "chCTe";
                campos(PrimeiroFilhoElemento(c), [&](const xmlNode* f, const QString& v) {
                    if (eh(f, chave)) r.chaveAcesso = v;
                    else if (eh(f, "nProt")) r.protocolo = v;
                    else if (eh(f, "dhRecbto")) r.dataAutorizacao = ConverteDataHoraXML(v);
                });
            }
        });
        r.XML = linhas(XML);
    });
}

void LeRetornoEventoCCe(const QString& XML, TRetornoManager& Retorno)
{
    leitor<TRetornoManager>(XML, Retorno, [&](xmlNode* raiz, TRetornoManager& r) {
        if (eh(raiz, "retEventoCTe"))
            campos(Filho(raiz, "infEvento"), [&](const xmlNode* f, const QString& v) {
                if (eh(f, "chCTe")) r.chaveAcesso = v;
                else if (eh(f, "nProt")) r.protocolo = v;
                else if (eh(f, "dhRegEvento")) r.dataAutorizacao = ConverteDataHoraXML(v);
                else if (eh(f, "cStat")) r.situacao = v;
                else if (eh(f, "xMotivo")) r.descricaoSituacao = v;
            });
        filhos(raiz, [&](xmlNode* c) {
            if (!eh(c, "retEnvEvento"))
                return;
            filhos(c, [&](xmlNode* ret) {
                if (!eh(ret, "retEvento"))
                    return;
                xmlNode* inf = PrimeiroFilhoElemento(ret);
                if (!inf || !eh(inf, "infEvento"))
                    return;
                campos(inf, [&](const xmlNode* f, const QString& v) {
                    if (eh(f, "xMotivo")) r.descricaoRetorno = v;
                    else if (eh(f, "cStat")) r.situacao = v;
                    else if (eh(f, "dhRegEvento")) r.dataAutorizacao = ConverteDataHoraXML(v);
                    else if (eh(f, "nProt")) r.protocolo = v;
                });
            });
        });
        r.XML = linhas(XML);
    });
}

namespace {

// The cancellation or closing fields of one processed event, when it is of the kind.
void eventoDocumento(xmlNode* inf, const char* chave, TRetornoManager& r, bool mdfe)
{
    const QString tipo = Texto(Filho(inf, "tpEvento"));
    const bool cancelamento = tipo == u"110111";
    const bool encerramento = mdfe && tipo == u"110112";
    if (!cancelamento && !encerramento)
        return;
    campos(inf, [&](const xmlNode* f, const QString& v) {
        if (eh(f, chave)) r.chaveAcesso = v;
        else if (eh(f, "nProt")) (cancelamento ? r.protocoloCancelamento : r.protocoloEncerramento) = v;
        else if (eh(f, "dhRegEvento")) (cancelamento ? r.dataCancelamento : r.dataEncerramento) = ConverteDataHoraXML(v);
    });
}

void protocolo(xmlNode* inf, const char* chave, TRetornoManager& r)
{
    campos(inf, [&](const xmlNode* f, const QString& v) {
        if (eh(f, chave)) r.chaveAcesso = v;
        else if (eh(f, "nProt")) r.protocolo = v;
        else if (eh(f, "dhRecbto")) r.dataAutorizacao = ConverteDataHoraXML(v);
    });
}

} // namespace

void LeRetornoDocumento(const QString& XML, TRetornoManager& Retorno)
{
    leitor<TRetornoManager>(XML, Retorno, [&](xmlNode* raiz, TRetornoManager& r) {
        filhos(raiz, [&](xmlNode* c) {
            if (eh(c, "cStat")) r.situacao = Texto(c);
            else if (eh(c, "xMotivo")) r.descricaoSituacao = Texto(c);
            else if (eh(c, "protNFe")) protocolo(PrimeiroFilhoElemento(c), "chNFe", r);
            else if (eh(c, "protMDFe")) protocolo(PrimeiroFilhoElemento(c), "chMDFe", r);
            else if (eh(c, "protCTe")) protocolo(PrimeiroFilhoElemento(c), "chCTe", r);
            else if (eh(c, "retCancNFe"))
                campos(PrimeiroFilhoElemento(c), [&](const xmlNode* f, const QString& v) {
                    if (eh(f, "chNFe")) r.chaveAcesso = v;
                    else if (eh(f, "nProt")) r.protocoloCancelamento = v;
                    else if (eh(f, "dhRecbto")) r.dataCancelamento = ConverteDataHoraXML(v);
                });
            else if (eh(c, "procEventoNFe") || eh(c, "procEventoCTe") || eh(c, "procEventoMDFe")) {
                const bool nfe = eh(c, "procEventoNFe"), cte = eh(c, "procEventoCTe");
                const char* ret = nfe ? "retEvento" : cte ? "retEventoCTe" : "retEventoMDFe";
                const char* chave = nfe ? "chNFe" : cte ? "chCTe" : "chMDFe";
                filhos(c, [&](xmlNode* e) {
                    if (eh(e, ret))
                        if (xmlNode* inf = PrimeiroFilhoElemento(e))
                            eventoDocumento(inf, chave, r, !nfe && !cte);
                });
            } else if (eh(c, "retEnvEvento"))
                filhos(c, [&](xmlNode* e) {
                    if (!eh(e, "retEvento"))
                        return;
                    campos(PrimeiroFilhoElemento(e), [&](const xmlNode* f, const QString& v) {
                        if (eh(f, "cStat")) r.situacao = v;
                        else if (eh(f, "xMotivo")) r.descricaoSituacao = v;
                        else if (eh(f, "chNFe")) r.chaveAcesso = v;
                        else if (eh(f, "nProt")) r.protocoloCancelamento = v;
                        else if (eh(f, "dhRegEvento")) r.dataCancelamento = ConverteDataHoraXML(v);
                    });
                });
        });
        r.XML = linhas(XML);
    });
}

void LeRetornoEnvioNFe(const QString& XML, int Quantidade, TRetornoRecibo& Retorno)
{
    leitor<TRetornoRecibo>(XML, Retorno, [&](xmlNode* raiz, TRetornoRecibo& r) {
        r.protNFe.resize(static_cast<size_t>(std::max(Quantidade, 0)));
        size_t proxima = 0;
        filhos(raiz, [&](xmlNode* c) {
            if (eh(c, "nRec")) r.nRec = Texto(c);
            else if (eh(c, "cStat")) r.cStat = Texto(c);
            else if (eh(c, "dhRecbto")) r.dhRecbto = ConverteDataHoraXML(Texto(c));
            else if (eh(c, "xMotivo")) r.xMotivo = Texto(c);
            else if (eh(c, "protNFe")) {
                if (proxima == r.protNFe.size())
                    r.protNFe.emplace_back();
                TRetornoManager& p = r.protNFe[proxima++];
                campos(PrimeiroFilhoElemento(c), [&](const xmlNode* f, const QString& v) {
                    if (eh(f, "chNFe")) p.chaveAcesso = v;
                    else if (eh(f, "cStat")) p.situacao = v;
                    else if (eh(f, "nProt")) p.protocolo = v;
                    else if (eh(f, "dhRecbto")) p.dataAutorizacao = ConverteDataHoraXML(v);
                    else if (eh(f, "xMotivo")) p.descricaoSituacao = v;
                });
                // Each protocol keeps its own element, not the whole reply once a protocol.
                p.XML = linhas(QString::fromUtf8(TextoXml(c)));
            }
        });
    });
}

void LeRetornoEvento(const QString& XML, TRetornoManager& Retorno)
{
    leitor<TRetornoManager>(XML, Retorno, [&](xmlNode* raiz, TRetornoManager& r) {
        filhos(raiz, [&](xmlNode* c) {
            if (eh(c, "retEnvEvento")) {
                filhos(c, [&](xmlNode* e) {
                    if (!eh(e, "retEvento"))
                        return;
                    campos(PrimeiroFilhoElemento(e), [&](const xmlNode* f, const QString& v) {
                        if (eh(f, "chNFe")) r.chaveAcesso = v;
                        else if (eh(f, "cStat")) r.codigoRetorno = v;
                        else if (eh(f, "nProt")) r.protocoloCancelamento = v;
                        else if (eh(f, "dhRegEvento")) r.dataCancelamento = ConverteDataHoraXML(v);
                        else if (eh(f, "xMotivo")) r.descricaoRetorno = v;
                        else if (eh(f, "xEvento")) r.descricaoRetorno += QStringLiteral(". ") + v;
                    });
                });
            } else if (eh(c, "infEvento")) {
                campos(c, [&](const xmlNode* f, const QString& v) {
                    if (eh(f, "chCTe") || eh(f, "chMDFe")) r.chaveAcesso = v;
                    else if (eh(f, "nProt")) r.protocoloCancelamento = v;
                    else if (eh(f, "cStat")) r.situacao = v;
                    else if (eh(f, "dhRegEvento")) r.dataCancelamento = ConverteDataHoraXML(v);
                    else if (eh(f, "xMotivo")) r.descricaoSituacao = v;
                });
            } else if (eh(c, "retEvento")) {
                campos(PrimeiroFilhoElemento(c), [&](const xmlNode* f, const QString& v) {
                    if (eh(f, "chNFe")) r.chaveAcesso = v;
                    else if (eh(f, "cStat")) r.situacao = v;
                    else if (eh(f, "nProt")) r.protocoloCancelamento = v;
                    else if (eh(f, "dhRegEvento")) r.dataCancelamento = ConverteDataHoraXML(v);
                    else if (eh(f, "xMotivo")) r.descricaoSituacao = v;
                    else if (eh(f, "xEvento")) r.descricaoRetorno = r.descricaoSituacao + QStringLiteral(". ") + v;
                });
                if (!r.descricaoSituacao.trimmed().isEmpty() && r.descricaoRetorno.trimmed().isEmpty())
                    r.descricaoRetorno = r.descricaoSituacao;
            }
        });
        r.XML = linhas(XML);
    });
}

void LeRetornoInutilizacao(const QString& XML, TRetornoManager& Retorno)
{
    leitor<TRetornoManager>(XML, Retorno, [&](xmlNode* raiz, TRetornoManager& r) {
        filhos(raiz, [&](xmlNode* c) {
            if (!eh(c, "infInut"))
                return;
            campos(c, [&](const xmlNode* f, const QString& v) {
                if (eh(f, "cStat")) r.codigoRetorno = v;
                else if (eh(f, "dhRecbto")) r.dataAutorizacao = ConverteDataHoraXML(v);
                else if (eh(f, "xMotivo")) r.descricaoRetorno = v;
                else if (eh(f, "nProt")) r.protocolo = v;
            });
        });
        r.XML = linhas(XML);
    });
}

void LeRetornoProcessamentoEvento(const QString& XML, TRetEventos& Retorno)
{
    leitor<TRetEventos>(XML, Retorno, [&](xmlNode* raiz, TRetEventos& r) {
        const auto evento = [&](xmlNode* e) {
            TRecEvento ev;
            campos(PrimeiroFilhoElemento(e), [&](const xmlNode* f, const QString& v) {
                if (eh(f, "nProt")) ev.protocolo = v;
                else if (eh(f, "dhRegEvento")) ev.data = ConverteDataHoraXML(v);
                else if (eh(f, "tpEvento")) {
                    ev.codigoEvento = v;
                    DescricaoEvento(v, ev.evento);
                } else if (eh(f, "cStat")) ev.situacao = v;
                else if (eh(f, "xMotivo")) ev.retorno = v;
            });
            r.Eventos.push_back(ev);
        };
        filhos(raiz, [&](xmlNode* c) {
            if (eh(c, "cStat") && Texto(c) == u"656")
                throw ErroKit(QStringLiteral("656 - Consumo Indevido"));
            if (eh(c, "procEventoNFe"))
                filhos(c, [&](xmlNode* e) { if (eh(e, "retEvento")) evento(e); });
            else if (eh(c, "retEvento"))
                evento(c);
            else if (eh(c, "procEventoCTe"))
                filhos(c, [&](xmlNode* e) { if (eh(e, "retEventoCTe")) evento(e); });
        });
        r.Xml = linhas(XML);
    });
}

QString SituacaoPorCStat(int CStat)
{
    switch (CStat) {
    case 1: case 100: case 138: return QStringLiteral("A");
    case 3: case 101: case 135: case 151: return QStringLiteral("C");
    case 103: case 104: case 105: case 204: case 501: return QStringLiteral("P");
    case 110: return QStringLiteral("G");
    case 132: return QStringLiteral("E");
    case 656: return QStringLiteral("X");
    default: return QStringLiteral("D");
    }
}

QString SituacaoEventoPorCStat(int CStat) { return CStat == 135 ? QStringLiteral("A") : QStringLiteral("P"); }

void DescricaoEvento(const QString& TipoEvento, QString& Descricao)
{
    bool ok = false;
    const int codigo = TipoEvento.trimmed().toInt(&ok);
    if (!ok)
        throw ErroKit(QStringLiteral("'%1' não é um número inteiro válido.").arg(TipoEvento));
    switch (codigo) {
    case 110110: Descricao = QStringLiteral("Carta de Correção"); break;
    case 110111: Descricao = QStringLiteral("Cancelamento"); break;
    case 110112: Descricao = QStringLiteral("Encerramento"); break;
    default: Descricao.clear(); break;
    }
}

QString FormataDataHoraXML(const QString& Sufixo, const QDateTime& DataHora)
{
    return DataHora.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + Sufixo;
}

QString ConverteDataHoraXML(const QString& DataHoraXML)
{
    QString t = DataHoraXML.left(19);
    t.replace(u'T', u' ');
    return t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4) + u' ' + t.mid(11, 8);
}

QString ExtraiValorTag(const QString& XML, const QString& TagInicio, const QString& TagFim)
{
    const qsizetype inicio = XML.indexOf(TagInicio);
    if (inicio < 0)
        return {};
    const qsizetype comeco = inicio + TagInicio.size() + 1;
    const qsizetype fim = XML.indexOf(TagFim);
    if (fim < comeco)
        return {};
    return XML.mid(comeco, fim - comeco);
}

} // namespace torka::edoc_kit
