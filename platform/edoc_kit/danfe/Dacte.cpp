// The DACTE: the CT-e's XML read into the texts of the form, and the form as a table of
// framed fields in millimetres on A4 portrait.
#include "platform/edoc_kit/danfe/Dacte.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/edoc_kit/danfe/FolhasImpressao.h"
#include "platform/edoc_kit/danfe/TextosImpressao.h"

#include <QLocale>

namespace torka::edoc_kit {

namespace {
namespace leiaute_dacte {

using report::Alignment;
constexpr Alignment E = Alignment::Left, C = Alignment::Center, D = Alignment::Right;

// The header, repeated on every sheet.
constexpr QuadroImpressao Cabecalho[] = {
    {u"Emitente", u"EMITENTE", 0, 0, 90, 28, C, 8, false},
    {u"Dacte", u"", 90, 0, 40, 28, C, 8, true},
    {u"Modal", u"MODAL", 130, 0, 36, 9, C, 8, true},
    {u"TipoCte", u"TIPO DO CT-e", 130, 9, 36, 9, C, 8, false},
    {u"TipoServico", u"TIPO DO SERVIÇO", 130, 18, 36, 10, C, 8, false},
    {u"QrCode", u"", 166, 0, 30, 28, C, 0, false},
    {u"Modelo", u"MODELO", 0, 29, 15, 9, C, 8, false},
    {u"Serie", u"SÉRIE", 15, 29, 15, 9, C, 8, false},
    {u"Numero", u"NÚMERO", 30, 29, 25, 9, C, 8, true},
    {u"Folha", u"FOLHA", 55, 29, 15, 9, C, 8, false},
    {u"Emissao", u"DATA E HORA DE EMISSÃO", 70, 29, 40, 9, C, 8, false},
    {u"CodigoBarras", u"", 110, 29, 86, 14, C, 0, false},
    {u"Protocolo", u"PROTOCOLO DE AUTORIZAÇÃO DE USO", 0, 39, 110, 9, C, 8, true},
    {u"Chave", u"CHAVE DE ACESSO", 110, 43, 86, 9, C, 8, true},
};
// The service, on the first sheet.
constexpr QuadroImpressao Corpo[] = {
    {u"Natureza", u"CFOP - NATUREZA DA PRESTAÇÃO", 0, 0, 196, 9, E, 8, false},
    {u"Inicio", u"INÍCIO DA PRESTAÇÃO", 0, 9, 98, 9, E, 8, false},
    {u"Termino", u"TÉRMINO DA PRESTAÇÃO", 98, 9, 98, 9, E, 8, false},
    {u"Homologacao", nullptr, 0, 18.5, 196, 5, C, 9, true},
    {u"Remetente", u"REMETENTE", 0, 24, 98, 22, E, 7, false},
    {u"Destinatario", u"DESTINATÁRIO", 98, 24, 98, 22, E, 7, false},
    {u"Expedidor", u"EXPEDIDOR", 0, 46, 98, 22, E, 7, false},
    {u"Recebedor", u"RECEBEDOR", 98, 46, 98, 22, E, 7, false},
    {u"Tomador", u"TOMADOR DO SERVIÇO", 0, 68, 196, 17, E, 7, false},
    {u"ProdutoPredominante", u"PRODUTO PREDOMINANTE", 0, 85, 80, 9, E, 8, false},
    {u"OutrasCaracteristicas", u"OUTRAS CARACTERÍSTICAS DA CARGA", 80, 85, 66, 9, E, 8, false},
    {u"ValorCarga", u"VALOR TOTAL DA CARGA", 146, 85, 50, 9, D, 8, false},
    {u"Quantidades", u"QUANTIDADE DE CARGA", 0, 94, 196, 9, E, 8, false},
    {u"Componentes", u"COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO", 0, 103, 130, 22, E, 8, false},
    {u"ValorTotal", u"VALOR TOTAL DO SERVIÇO", 130, 103, 66, 11, D, 9, true},
    {u"ValorReceber", u"VALOR A RECEBER", 130, 114, 66, 11, D, 9, true},
    {u"SituacaoTributaria", u"SITUAÇÃO TRIBUTÁRIA", 0, 125, 70, 9, E, 8, false},
    {u"BaseIcms", u"BASE DE CÁLCULO", 70, 125, 40, 9, D, 8, false},
    {u"AliquotaIcms", u"ALÍQ. ICMS", 110, 125, 30, 9, D, 8, false},
    {u"ValorIcms", u"VALOR DO ICMS", 140, 125, 56, 9, D, 8, false},
};
// After the documents carried, on the last sheet.
constexpr QuadroImpressao Rodape[] = {
    {u"Observacoes", u"OBSERVAÇÕES", 0, 0, 196, 25, E, 7, false},
    {u"Rntrc", u"RNTRC DA EMPRESA", 0, 25, 98, 9, E, 8, false},
};

QString valor(const QString& texto, int casas = 2) { return NumeroImpresso(texto, casas); }

// A party of the service: name, document and state registration, address.
QString parte(const xmlNode* no, const char* endereco)
{
    if (!no)
        return {};
    const xmlNode* e = Filho(no, endereco);
    const QString doc = !TextoEm(no, "CNPJ").isEmpty() ? TextoEm(no, "CNPJ") : TextoEm(no, "CPF");
    QStringList linhas{TextoEm(no, "xNome")};
    linhas << QStringLiteral("CNPJ/CPF: %1   IE: %2").arg(DocumentoImpresso(doc), TextoEm(no, "IE"));
    linhas << QStringList{TextoEm(e, "xLgr"), TextoEm(e, "nro"), TextoEm(e, "xBairro")}.join(QStringLiteral(", "));
    linhas << TextoEm(e, "xMun") + QStringLiteral(" - ") + TextoEm(e, "UF") + QStringLiteral("   CEP: ") + TextoEm(e, "CEP");
    return linhas.join(u'\n');
}

const char* nomeDe(const QString& codigo, std::initializer_list<const char*> nomes)
{
    bool ok = false;
    const int n = codigo.toInt(&ok);
    return ok && n >= 0 && n < int(nomes.size()) ? *(nomes.begin() + n) : "";
}

} // namespace leiaute_dacte
} // namespace

DadosDacte LeDadosDacte(const QByteArray& xml)
{
    using namespace leiaute_dacte;
    const XmlDoc doc = LeXml(xml, QStringLiteral("DACTE"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* inf = ElementoAbaixo(raiz, "infCte");
    if (!inf)
        throw ErroKit(QStringLiteral("DACTE: o XML não é de um CT-e (falta infCte)."));
    DadosDacte d;
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    d.chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
    xmlFree(id);
    if (d.chave.size() != 44)
        throw ErroKit(QStringLiteral("DACTE: a chave de acesso \"%1\" não tem 44 dígitos.").arg(d.chave));
    auto& c = d.campos;
    const xmlNode* ide = Filho(inf, "ide");
    const xmlNode* emitente = Filho(inf, "emit");
    c.insert(QStringLiteral("Emitente"), parte(emitente, "enderEmit"));
    c.insert(QStringLiteral("Dacte"), QStringLiteral("DACTE\nDocumento Auxiliar do Conhecimento de Transporte Eletrônico"));
    c.insert(QStringLiteral("Modal"), QString::fromUtf8(nomeDe(TextoEm(ide, "modal"),
                                                               {"", "RODOVIÁRIO", "AÉREO", "AQUAVIÁRIO", "FERROVIÁRIO", "DUTOVIÁRIO",
                                                                "MULTIMODAL"})));
    c.insert(QStringLiteral("TipoCte"),
             QString::fromUtf8(nomeDe(TextoEm(ide, "tpCTe"), {"NORMAL", "COMPLEMENTAR", "ANULAÇÃO", "SUBSTITUTO"})));
    c.insert(QStringLiteral("TipoServico"), QString::fromUtf8(nomeDe(TextoEm(ide, "tpServ"),
                                                                     {"NORMAL", "SUBCONTRATAÇÃO", "REDESPACHO",
                                                                      "REDESPACHO INTERMEDIÁRIO", "SERVIÇO VINCULADO A MULTIMODAL"})));
    c.insert(QStringLiteral("QrCode"), TextoEm(ElementoAbaixo(raiz, "infCTeSupl"), "qrCodCTe"));
    c.insert(QStringLiteral("Modelo"), TextoEm(ide, "mod"));
    c.insert(QStringLiteral("Serie"), TextoEm(ide, "serie"));
    c.insert(QStringLiteral("Numero"), TextoEm(ide, "nCT"));
    c.insert(QStringLiteral("Emissao"), DataHoraImpressa(TextoEm(ide, "dhEmi")));
    c.insert(QStringLiteral("Chave"), ChaveImpressa(d.chave));
    if (xmlNode* prot = ElementoAbaixo(raiz, "infProt"))
        c.insert(QStringLiteral("Protocolo"), TextoEm(prot, "nProt") + QStringLiteral(" - ") + DataHoraImpressa(TextoEm(prot, "dhRecbto")));
    c.insert(QStringLiteral("Natureza"), TextoEm(ide, "CFOP") + QStringLiteral(" - ") + TextoEm(ide, "natOp"));
    c.insert(QStringLiteral("Inicio"), TextoEm(ide, "xMunIni") + QStringLiteral(" - ") + TextoEm(ide, "UFIni"));
    c.insert(QStringLiteral("Termino"), TextoEm(ide, "xMunFim") + QStringLiteral(" - ") + TextoEm(ide, "UFFim"));
    if (TextoEm(ide, "tpAmb") == u"2")
        c.insert(QStringLiteral("Homologacao"), QStringLiteral("EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));

    const QHash<QString, QString> partes{
        {QStringLiteral("Remetente"), parte(Filho(inf, "rem"), "enderReme")},
        {QStringLiteral("Destinatario"), parte(Filho(inf, "dest"), "enderDest")},
        {QStringLiteral("Expedidor"), parte(Filho(inf, "exped"), "enderExped")},
        {QStringLiteral("Recebedor"), parte(Filho(inf, "receb"), "enderReceb")},
    };
    for (auto it = partes.begin(); it != partes.end(); ++it)
        c.insert(it.key(), it.value());
    // The taker: one of the four parties (toma3) or its own record (toma4).
    static const char* const tomadores[] = {"Remetente", "Expedidor", "Recebedor", "Destinatario"};
    const QString toma = TextoEm(ide, "toma3/toma");
    if (const xmlNode* toma4 = Filho(ide, "toma4"))
        c.insert(QStringLiteral("Tomador"), parte(toma4, "enderToma"));
    else if (toma.size() == 1 && toma[0] >= u'0' && toma[0] <= u'3')
        c.insert(QStringLiteral("Tomador"), partes.value(QString::fromLatin1(tomadores[toma.toInt()])));

    const xmlNode* carga = Filho(Filho(inf, "infCTeNorm"), "infCarga");
    c.insert(QStringLiteral("ProdutoPredominante"), TextoEm(carga, "proPred"));
    c.insert(QStringLiteral("OutrasCaracteristicas"), TextoEm(carga, "xOutCat"));
    c.insert(QStringLiteral("ValorCarga"), valor(TextoEm(carga, "vCarga")));
    QStringList quantidades;
    for (const xmlNode* q = carga ? carga->children : nullptr; q; q = q->next)
        if (Nome(q, "infQ"))
            quantidades << TextoEm(q, "tpMed") + QStringLiteral(": ") + valor(TextoEm(q, "qCarga"), 4);
    c.insert(QStringLiteral("Quantidades"), quantidades.join(QStringLiteral("   ")));

    const xmlNode* prest = Filho(inf, "vPrest");
    QStringList componentes;
    for (const xmlNode* p = prest ? prest->children : nullptr; p; p = p->next)
        if (Nome(p, "Comp"))
            componentes << TextoEm(p, "xNome") + QStringLiteral(": ") + valor(TextoEm(p, "vComp"));
    c.insert(QStringLiteral("Componentes"), componentes.join(u'\n'));
    c.insert(QStringLiteral("ValorTotal"), valor(TextoEm(prest, "vTPrest")));
    c.insert(QStringLiteral("ValorReceber"), valor(TextoEm(prest, "vRec")));
    const xmlNode* icms = PrimeiroFilhoElemento(Filho(Filho(inf, "imp"), "ICMS"));
    c.insert(QStringLiteral("SituacaoTributaria"), TextoEm(icms, "CST"));
    c.insert(QStringLiteral("BaseIcms"), valor(TextoEm(icms, "vBC")));
    c.insert(QStringLiteral("AliquotaIcms"), valor(TextoEm(icms, "pICMS")));
    c.insert(QStringLiteral("ValorIcms"), valor(TextoEm(icms, "vICMS")));

    QStringList& documentos = d.documentos;
    const xmlNode* infDoc = Filho(Filho(inf, "infCTeNorm"), "infDoc");
    for (const xmlNode* n = infDoc ? infDoc->children : nullptr; n; n = n->next)
        if (Nome(n, "infNFe"))
            documentos << QStringLiteral("NF-e ") + ChaveImpressa(TextoEm(n, "chave"));
        else if (Nome(n, "infNF"))
            documentos << QStringLiteral("NF série %1 nº %2").arg(TextoEm(n, "serie"), TextoEm(n, "nDoc"));
        else if (Nome(n, "infOutros"))
            documentos << TextoEm(n, "descOutros") + u' ' + TextoEm(n, "nDoc");
    QStringList obs{TextoEm(inf, "compl/xObs")};
    const xmlNode* compl_ = Filho(inf, "compl");
    for (const xmlNode* o = compl_ ? compl_->children : nullptr; o; o = o->next)
        if (Nome(o, "ObsCont")) {
            xmlChar* campo = xmlGetProp(o, BAD_CAST "xCampo");
            obs << QString::fromUtf8(reinterpret_cast<const char*>(campo)) + QStringLiteral(": ") + TextoEm(o, "xTexto");
            xmlFree(campo);
        }
    obs.removeAll(QString());
    c.insert(QStringLiteral("Observacoes"), obs.join(u'\n'));
    c.insert(QStringLiteral("Rntrc"), TextoEm(Filho(Filho(Filho(inf, "infCTeNorm"), "infModal"), "rodo"), "RNTRC"));
    return d;
}

DanfeMontado MontaDacte(const DadosDacte& d, const QString& logotipo)
{
    using namespace leiaute_dacte;
    const ImpressoEmFolhas dacte{QStringLiteral("Dacte"), Cabecalho, Corpo, Rodape, u"DOCUMENTOS ORIGINÁRIOS"};
    return MontaEmFolhas(dacte, d.campos, d.chave, d.documentos, logotipo);
}

} // namespace torka::edoc_kit
