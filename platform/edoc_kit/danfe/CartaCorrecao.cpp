// The correction letter's print: its XML read into the texts of the form, and the form as a
// table of framed fields (a small caption over its value) in millimetres on A4.
#include "platform/edoc_kit/danfe/CartaCorrecao.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/edoc_kit/danfe/QuadrosImpressao.h"
#include "platform/edoc_kit/danfe/TextosImpressao.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"

#include <algorithm>

namespace torka::edoc_kit {

namespace {
namespace carta_correcao {

using report::Alignment;

constexpr Alignment E = Alignment::Left, C = Alignment::Center;

constexpr QuadroImpressao Quadros[] = {
    {u"Titulo", nullptr, 0, 0, 196, 8, C, 14, true},
    {u"Subtitulo", nullptr, 0, 8, 196, 5, C, 8, false},
    {u"CodigoBarras", u"", 0, 15, 100, 16, C, 0, false},
    {u"Chave", u"CHAVE DE ACESSO DA NF-e", 100, 15, 96, 16, C, 9, true},
    {u"Modelo", u"MODELO", 0, 33, 20, 9, C, 9, false},
    {u"Serie", u"SÉRIE", 20, 33, 20, 9, C, 9, false},
    {u"Numero", u"NÚMERO DA NF-e", 40, 33, 36, 9, C, 9, true},
    {u"MesAno", u"MÊS / ANO DA EMISSÃO", 76, 33, 34, 9, C, 9, false},
    {u"Emitente", u"CNPJ DO EMITENTE", 110, 33, 50, 9, C, 9, false},
    {u"Orgao", u"ÓRGÃO", 160, 33, 36, 9, C, 9, false},
    {u"TipoEvento", u"TIPO DO EVENTO", 0, 44, 30, 9, C, 9, false},
    {u"Descricao", u"DESCRIÇÃO DO EVENTO", 30, 44, 80, 9, E, 9, false},
    {u"Sequencia", u"SEQUÊNCIA", 110, 44, 20, 9, C, 9, true},
    {u"DataEvento", u"DATA E HORA DO EVENTO", 130, 44, 66, 9, C, 9, false},
    {u"Situacao", u"SITUAÇÃO DO REGISTRO", 0, 55, 110, 9, E, 8, false},
    {u"Protocolo", u"PROTOCOLO", 110, 55, 40, 9, C, 9, true},
    {u"DataRegistro", u"DATA E HORA DO REGISTRO", 150, 55, 46, 9, C, 9, false},
    {u"Homologacao", nullptr, 0, 66, 196, 5, C, 9, true},
    {u"Correcao", u"CORREÇÃO", 0, 73, 196, 110, E, 9, false},
    {u"CondicoesUso", u"CONDIÇÕES DE USO", 0, 185, 196, 50, E, 7, false},
};

} // namespace carta_correcao
} // namespace

DadosCCe LeDadosCCe(const QByteArray& xml)
{
    using namespace carta_correcao;
    const XmlDoc doc = LeXml(xml, QStringLiteral("CC-e"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* evento = ElementoAbaixo(raiz, "evento");
    xmlNode* inf = Filho(evento, "infEvento");
    if (!inf)
        throw ErroKit(QStringLiteral("CC-e: o XML não é de um evento de NF-e (falta evento/infEvento)."));
    if (TextoEm(inf, "tpEvento") != u"110110")
        throw ErroKit(QStringLiteral("CC-e: o evento %1 não é uma carta de correção (110110).").arg(TextoEm(inf, "tpEvento")));
    DadosCCe d;
    d.chave = TextoEm(inf, "chNFe");
    if (d.chave.size() != 44 || !std::all_of(d.chave.begin(), d.chave.end(), [](QChar c) { return c.isDigit(); }))
        throw ErroKit(QStringLiteral("CC-e: a chave de acesso \"%1\" não tem 44 dígitos.").arg(d.chave));
    auto& c = d.campos;
    const QString chave = ChaveImpressa(d.chave);
    c.insert(QStringLiteral("Titulo"), QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"));
    c.insert(QStringLiteral("Subtitulo"), QStringLiteral("Representação do evento registrado; consulte a autenticidade no "
                                                         "portal nacional da NF-e ou no site da Sefaz Autorizadora"));
    c.insert(QStringLiteral("Chave"), chave);
    c.insert(QStringLiteral("Modelo"), d.chave.mid(20, 2));
    c.insert(QStringLiteral("Serie"), QString::number(d.chave.mid(22, 3).toInt()));
    const QString n = d.chave.mid(25, 9);
    c.insert(QStringLiteral("Numero"), n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6));
    c.insert(QStringLiteral("MesAno"), d.chave.mid(4, 2) + QStringLiteral("/20") + d.chave.mid(2, 2));
    c.insert(QStringLiteral("Emitente"), DocumentoImpresso(TextoEm(inf, "CNPJ").isEmpty() ? d.chave.mid(6, 14) : TextoEm(inf, "CNPJ")));
    c.insert(QStringLiteral("Orgao"), TextoEm(inf, "cOrgao"));
    c.insert(QStringLiteral("TipoEvento"), TextoEm(inf, "tpEvento"));
    c.insert(QStringLiteral("Descricao"), TextoEm(inf, "detEvento/descEvento"));
    c.insert(QStringLiteral("Sequencia"), TextoEm(inf, "nSeqEvento"));
    c.insert(QStringLiteral("DataEvento"), DataHoraImpressa(TextoEm(inf, "dhEvento")));
    c.insert(QStringLiteral("Correcao"), TextoEm(inf, "detEvento/xCorrecao"));
    c.insert(QStringLiteral("CondicoesUso"), TextoEm(inf, "detEvento/xCondUso"));
    if (xmlNode* ret = Filho(ElementoAbaixo(raiz, "retEvento"), "infEvento")) {
        c.insert(QStringLiteral("Situacao"), TextoEm(ret, "cStat") + QStringLiteral(" - ") + TextoEm(ret, "xMotivo"));
        c.insert(QStringLiteral("Protocolo"), TextoEm(ret, "nProt"));
        c.insert(QStringLiteral("DataRegistro"), DataHoraImpressa(TextoEm(ret, "dhRegEvento")));
    } else {
        c.insert(QStringLiteral("Situacao"), QStringLiteral("EVENTO NÃO REGISTRADO"));
    }
    if (TextoEm(inf, "tpAmb") == u"2")
        c.insert(QStringLiteral("Homologacao"), QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    return d;
}

DanfeMontado MontaCCe(const DadosCCe& d)
{
    using namespace carta_correcao;
    DanfeMontado m;
    m.relatorio = std::make_unique<report::Report>();
    report::Report& r = *m.relatorio;
    r.Name = QStringLiteral("CartaCorrecao");
    r.Title = QStringLiteral("CC-e ") + d.chave;
    r.Units = report::Unit::Millimeters;
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = 7;
    report::Band* b = r.AddBand(report::BandKind::Title, QStringLiteral("Carta"), 240);
    DesenhaQuadros(*b, Quadros, d.campos, d.chave);
    return m;
}

} // namespace torka::edoc_kit
