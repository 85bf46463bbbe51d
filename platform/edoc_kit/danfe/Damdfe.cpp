// The DAMDFE: the MDF-e's XML read into the texts of the form, and the form as a table of
// framed fields in millimetres on A4 portrait.
#include "platform/edoc_kit/danfe/Damdfe.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/edoc_kit/danfe/FolhasImpressao.h"
#include "platform/edoc_kit/danfe/TextosImpressao.h"

#include <QLocale>

namespace torka::edoc_kit {

namespace {
namespace leiaute_damdfe {

using report::Alignment;
constexpr Alignment E = Alignment::Left, C = Alignment::Center, D = Alignment::Right;

// The header, repeated on every sheet.
constexpr QuadroImpressao Cabecalho[] = {
    {u"Emitente", u"EMITENTE", 0, 0, 130, 28, C, 8, false},
    {u"Damdfe", u"", 130, 0, 36, 28, C, 8, true},
    {u"QrCode", u"", 166, 0, 30, 28, C, 0, false},
    {u"Modelo", u"MODELO", 0, 29, 15, 9, C, 8, false},
    {u"Serie", u"SÉRIE", 15, 29, 15, 9, C, 8, false},
    {u"Numero", u"NÚMERO", 30, 29, 25, 9, C, 8, true},
    {u"Folha", u"FL", 55, 29, 12, 9, C, 8, false},
    {u"Emissao", u"DATA E HORA DE EMISSÃO", 67, 29, 43, 9, C, 8, false},
    {u"CodigoBarras", u"", 110, 29, 86, 14, C, 0, false},
    {u"Protocolo", u"PROTOCOLO DE AUTORIZAÇÃO DE USO", 0, 39, 110, 9, C, 8, true},
    {u"Chave", u"CHAVE DE ACESSO", 110, 43, 86, 9, C, 8, true},
};
// The route, the totals and the road modal, on the first sheet.
constexpr QuadroImpressao Corpo[] = {
    {u"Modal", u"MODAL", 0, 0, 40, 9, C, 8, true},
    {u"UFCarregamento", u"UF CARREGAMENTO", 40, 0, 30, 9, C, 8, false},
    {u"UFDescarregamento", u"UF DESCARREGAMENTO", 70, 0, 30, 9, C, 8, false},
    {u"Percurso", u"UF DE PERCURSO", 100, 0, 96, 9, E, 8, false},
    {u"Homologacao", nullptr, 0, 9.5, 196, 5, C, 9, true},
    {u"QtdCTe", u"QTD. CT-e", 0, 15, 30, 9, C, 8, false},
    {u"QtdNFe", u"QTD. NF-e", 30, 15, 30, 9, C, 8, false},
    {u"PesoTotal", u"PESO TOTAL DA CARGA", 60, 15, 50, 9, D, 8, false},
    {u"ValorCarga", u"VALOR TOTAL DA CARGA", 110, 15, 50, 9, D, 8, true},
    {u"Rntrc", u"RNTRC", 160, 15, 36, 9, C, 8, false},
    {u"Veiculos", u"VEÍCULOS (PLACA / RNTRC / UF)", 0, 24, 98, 22, E, 8, false},
    {u"Condutores", u"CONDUTORES (CPF / NOME)", 98, 24, 98, 22, E, 8, false},
    {u"ProdutoPredominante", u"PRODUTO PREDOMINANTE", 0, 46, 98, 9, E, 8, false},
    {u"Seguro", u"SEGURO DA CARGA", 98, 46, 98, 9, E, 7, false},
};
// After the documents, on the last sheet.
constexpr QuadroImpressao Rodape[] = {
    {u"Observacoes", u"OBSERVAÇÕES", 0, 0, 196, 30, E, 7, false},
};

QString numeroBr(const QString& texto, int casas) { return NumeroImpresso(texto, casas); }

template <class F>
void filhos(const xmlNode* no, const char* nome, F&& f)
{
    for (const xmlNode* c = no ? no->children : nullptr; c; c = c->next)
        if (Nome(c, nome))
            f(c);
}

} // namespace leiaute_damdfe
} // namespace

DadosDamdfe LeDadosDamdfe(const QByteArray& xml)
{
    using namespace leiaute_damdfe;
    const XmlDoc doc = LeXml(xml, QStringLiteral("DAMDFE"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* inf = ElementoAbaixo(raiz, "infMDFe");
    if (!inf)
        throw ErroKit(QStringLiteral("DAMDFE: o XML não é de um MDF-e (falta infMDFe)."));
    DadosDamdfe d;
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    d.chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(4);
    xmlFree(id);
    if (d.chave.size() != 44)
        throw ErroKit(QStringLiteral("DAMDFE: a chave de acesso \"%1\" não tem 44 dígitos.").arg(d.chave));
    auto& c = d.campos;
    const xmlNode* ide = Filho(inf, "ide");
    const xmlNode* emitente = Filho(inf, "emit");
    const xmlNode* ender = Filho(emitente, "enderEmit");
    c.insert(QStringLiteral("Emitente"),
             QStringList{TextoEm(emitente, "xNome"),
                         QStringLiteral("CNPJ/CPF: %1   IE: %2")
                             .arg(DocumentoImpresso(TextoEm(emitente, "CNPJ").isEmpty() ? TextoEm(emitente, "CPF")
                                                                                         : TextoEm(emitente, "CNPJ")),
                                  TextoEm(emitente, "IE")),
                         QStringList{TextoEm(ender, "xLgr"), TextoEm(ender, "nro"), TextoEm(ender, "xBairro")}.join(QStringLiteral(", ")),
                         TextoEm(ender, "xMun") + QStringLiteral(" - ") + TextoEm(ender, "UF")}
                 .join(u'\n'));
    c.insert(QStringLiteral("Damdfe"), QStringLiteral("DAMDFE\nDocumento Auxiliar do Manifesto Eletrônico de Documentos Fiscais"));
    c.insert(QStringLiteral("QrCode"), TextoEm(ElementoAbaixo(raiz, "infMDFeSupl"), "qrCodMDFe"));
    c.insert(QStringLiteral("Modelo"), TextoEm(ide, "mod"));
    c.insert(QStringLiteral("Serie"), TextoEm(ide, "serie"));
    c.insert(QStringLiteral("Numero"), TextoEm(ide, "nMDF"));
    c.insert(QStringLiteral("Emissao"), DataHoraImpressa(TextoEm(ide, "dhEmi")));
    c.insert(QStringLiteral("Chave"), ChaveImpressa(d.chave));
    if (xmlNode* prot = ElementoAbaixo(raiz, "infProt"))
        c.insert(QStringLiteral("Protocolo"), TextoEm(prot, "nProt") + QStringLiteral(" - ") + DataHoraImpressa(TextoEm(prot, "dhRecbto")));
    static const char* const modais[] = {"", "RODOVIÁRIO", "AÉREO", "AQUAVIÁRIO", "FERROVIÁRIO"};
    const int modal = TextoEm(ide, "modal").toInt();
    c.insert(QStringLiteral("Modal"), QString::fromUtf8(modal >= 1 && modal <= 4 ? modais[modal] : ""));
    c.insert(QStringLiteral("UFCarregamento"), TextoEm(ide, "UFIni"));
    c.insert(QStringLiteral("UFDescarregamento"), TextoEm(ide, "UFFim"));
    QStringList percurso;
    filhos(ide, "infPercurso", [&](const xmlNode* p) { percurso << TextoEm(p, "UFPer"); });
    c.insert(QStringLiteral("Percurso"), percurso.join(QStringLiteral(" / ")));
    if (TextoEm(ide, "tpAmb") == u"2")
        c.insert(QStringLiteral("Homologacao"), QStringLiteral("EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));

    const xmlNode* tot = Filho(inf, "tot");
    c.insert(QStringLiteral("QtdCTe"), TextoEm(tot, "qCTe").isEmpty() ? QStringLiteral("0") : TextoEm(tot, "qCTe"));
    c.insert(QStringLiteral("QtdNFe"), TextoEm(tot, "qNFe").isEmpty() ? QStringLiteral("0") : TextoEm(tot, "qNFe"));
    c.insert(QStringLiteral("PesoTotal"), numeroBr(TextoEm(tot, "qCarga"), 4) + (TextoEm(tot, "cUnid") == u"02" ? QStringLiteral(" TON") : QStringLiteral(" KG")));
    c.insert(QStringLiteral("ValorCarga"), numeroBr(TextoEm(tot, "vCarga"), 2));

    const xmlNode* rodo = Filho(Filho(inf, "infModal"), "rodo");
    const QString rntrc = TextoEm(rodo, "infANTT/RNTRC");
    c.insert(QStringLiteral("Rntrc"), rntrc);
    QStringList veiculos, condutores;
    const auto veiculo = [&](const xmlNode* v) {
        const QString proprio = TextoEm(v, "prop/RNTRC");
        veiculos << QStringLiteral("%1 / %2 / %3").arg(TextoEm(v, "placa"), proprio.isEmpty() ? rntrc : proprio, TextoEm(v, "UF"));
        filhos(v, "condutor", [&](const xmlNode* m) { condutores << DocumentoImpresso(TextoEm(m, "CPF")) + QStringLiteral(" / ") + TextoEm(m, "xNome"); });
    };
    filhos(rodo, "veicTracao", veiculo);
    filhos(rodo, "veicReboque", veiculo);
    c.insert(QStringLiteral("Veiculos"), veiculos.join(u'\n'));
    c.insert(QStringLiteral("Condutores"), condutores.join(u'\n'));
    c.insert(QStringLiteral("ProdutoPredominante"), TextoEm(inf, "prodPred/xProd"));
    QStringList seguro;
    filhos(inf, "seg", [&](const xmlNode* s) {
        seguro << QStringLiteral("%1 - Apólice %2").arg(TextoEm(s, "infSeg/xSeg"), TextoEm(s, "nApol"));
    });
    c.insert(QStringLiteral("Seguro"), seguro.join(u'\n'));

    QStringList& documentos = d.documentos;
    filhos(Filho(inf, "infDoc"), "infMunDescarga", [&](const xmlNode* m) {
        documentos << TextoEm(m, "xMunDescarga") + u':';
        filhos(m, "infCTe", [&](const xmlNode* n) { documentos << QStringLiteral("   CT-e ") + ChaveImpressa(TextoEm(n, "chCTe")); });
        filhos(m, "infNFe", [&](const xmlNode* n) { documentos << QStringLiteral("   NF-e ") + ChaveImpressa(TextoEm(n, "chNFe")); });
    });
    QStringList obs{TextoEm(inf, "infAdic/infCpl"), TextoEm(inf, "infAdic/infAdFisco")};
    filhos(inf, "lacres", [&](const xmlNode* l) { obs << QStringLiteral("Lacre: ") + TextoEm(l, "nLacre"); });
    obs.removeAll(QString());
    c.insert(QStringLiteral("Observacoes"), obs.join(u'\n'));
    return d;
}

DanfeMontado MontaDamdfe(const DadosDamdfe& d, const QString& logotipo)
{
    using namespace leiaute_damdfe;
    const ImpressoEmFolhas damdfe{QStringLiteral("Damdfe"), Cabecalho, Corpo, Rodape,
                                  u"DOCUMENTOS POR MUNICÍPIO DE DESCARREGAMENTO"};
    return MontaEmFolhas(damdfe, d.campos, d.chave, d.documentos, logotipo);
}

} // namespace torka::edoc_kit
