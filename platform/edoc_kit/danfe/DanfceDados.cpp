// The NFC-e's XML read into the DANFC-e's texts.
#include "platform/edoc_kit/danfe/Danfce.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/edoc_kit/danfe/TextosImpressao.h"

#include <QLocale>

namespace torka::edoc_kit {

namespace {
namespace leitura_danfce {

QString decimal(const QString& texto, int casas) { return NumeroImpresso(texto, casas); }

bool positivo(const QString& texto) { return texto.toDouble() > 0.005; }

QString unidos(std::initializer_list<QString> partes, const QString& separador)
{
    QStringList presentes;
    for (const QString& p : partes)
        if (!p.isEmpty())
            presentes << p;
    return presentes.join(separador);
}

// The means of payment of tPag, by the authority's table.
QString formaPagamento(const QString& codigo, const QString& descricao)
{
    static const QHash<QString, QString> nomes{
        {QStringLiteral("01"), QStringLiteral("Dinheiro")},
        {QStringLiteral("02"), QStringLiteral("Cheque")},
        {QStringLiteral("03"), QStringLiteral("Cartão de Crédito")},
        {QStringLiteral("04"), QStringLiteral("Cartão de Débito")},
        {QStringLiteral("05"), QStringLiteral("Crédito Loja")},
        {QStringLiteral("10"), QStringLiteral("Vale Alimentação")},
        {QStringLiteral("11"), QStringLiteral("Vale Refeição")},
        {QStringLiteral("12"), QStringLiteral("Vale Presente")},
        {QStringLiteral("13"), QStringLiteral("Vale Combustível")},
        {QStringLiteral("15"), QStringLiteral("Boleto Bancário")},
        {QStringLiteral("16"), QStringLiteral("Depósito Bancário")},
        {QStringLiteral("17"), QStringLiteral("Pagamento Instantâneo (PIX)")},
        {QStringLiteral("18"), QStringLiteral("Transferência bancária, Carteira Digital")},
        {QStringLiteral("19"), QStringLiteral("Programa de fidelidade, Cashback, Crédito Virtual")},
        {QStringLiteral("90"), QStringLiteral("Sem pagamento")},
        {QStringLiteral("99"), QStringLiteral("Outros")},
    };
    if (codigo == u"99" && !descricao.isEmpty())
        return descricao;
    return nomes.value(codigo, codigo);
}

} // namespace leitura_danfce
} // namespace

const QStringList& ColunasItensDanfce()
{
    static const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE"),
                                     QStringLiteral("UN"),     QStringLiteral("VUNIT"),     QStringLiteral("VTOTAL")};
    return colunas;
}

DadosDanfce LeDadosDanfce(const QByteArray& xml)
{
    using namespace leitura_danfce;
    const XmlDoc doc = LeXml(xml, QStringLiteral("DANFC-e"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* inf = ElementoAbaixo(raiz, "infNFe");
    if (!inf || TextoEm(inf, "ide/mod") != u"65")
        throw ErroKit(QStringLiteral("DANFC-e: o XML não é de uma NFC-e (modelo 65)."));
    DadosDanfce d;
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    d.chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
    xmlFree(id);
    if (d.chave.size() != 44)
        throw ErroKit(QStringLiteral("DANFC-e: a chave de acesso \"%1\" não tem 44 dígitos.").arg(d.chave));
    xmlNode* supl = ElementoAbaixo(raiz, "infNFeSupl");
    d.qrCode = TextoEm(supl, "qrCode");
    if (d.qrCode.isEmpty())
        throw ErroKit(QStringLiteral("DANFC-e: a NFC-e %1 não traz o QR Code (infNFeSupl).").arg(d.chave));

    auto& c = d.campos;
    const xmlNode* emitente = Filho(inf, "emit");
    const xmlNode* ender = Filho(emitente, "enderEmit");
    c.insert(QStringLiteral("EmitenteNome"), TextoEm(emitente, "xNome"));
    c.insert(QStringLiteral("EmitenteDocumento"),
             unidos({QStringLiteral("CNPJ: ") + DocumentoImpresso(TextoEm(emitente, "CNPJ")),
                     TextoEm(emitente, "IE").isEmpty() ? QString() : QStringLiteral("IE: ") + TextoEm(emitente, "IE")},
                    QStringLiteral("  ")));
    c.insert(QStringLiteral("EmitenteEndereco"),
             unidos({TextoEm(ender, "xLgr"), TextoEm(ender, "nro"), TextoEm(ender, "xCpl"), TextoEm(ender, "xBairro"),
                     unidos({TextoEm(ender, "xMun"), TextoEm(ender, "UF")}, QStringLiteral(" - "))},
                    QStringLiteral(", ")));
    c.insert(QStringLiteral("Titulo"), QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"));

    int itens = 0;
    for (xmlNode* f = inf->children; f; f = f->next)
        if (Nome(f, "det")) {
            const xmlNode* prod = Filho(f, "prod");
            d.itens.push_back({TextoEm(prod, "cProd"), TextoEm(prod, "xProd"), decimal(TextoEm(prod, "qCom"), 3), TextoEm(prod, "uCom"),
                               decimal(TextoEm(prod, "vUnCom"), 2), decimal(TextoEm(prod, "vProd"), 2)});
            ++itens;
        }
    const xmlNode* tot = Filho(Filho(inf, "total"), "ICMSTot");
    c.insert(QStringLiteral("QtdItens"), QString::number(itens));
    c.insert(QStringLiteral("ValorTotal"), decimal(TextoEm(tot, "vProd"), 2));
    if (positivo(TextoEm(tot, "vDesc")))
        c.insert(QStringLiteral("Desconto"), decimal(TextoEm(tot, "vDesc"), 2));
    const double acrescimos = TextoEm(tot, "vFrete").toDouble() + TextoEm(tot, "vSeg").toDouble() + TextoEm(tot, "vOutro").toDouble();
    if (acrescimos > 0.005)
        c.insert(QStringLiteral("Acrescimos"), LocalBrasil().toString(acrescimos, 'f', 2));
    c.insert(QStringLiteral("ValorPagar"), decimal(TextoEm(tot, "vNF"), 2));
    c.insert(QStringLiteral("FormaPagamento"), QStringLiteral("VALOR PAGO R$"));
    const xmlNode* pag = Filho(inf, "pag");
    for (const xmlNode* p = pag ? pag->children : nullptr; p; p = p->next)
        if (Nome(p, "detPag")) {
            d.formasPagamento << formaPagamento(TextoEm(p, "tPag"), TextoEm(p, "xPag"));
            d.valoresPagos << decimal(TextoEm(p, "vPag"), 2);
        }
    c.insert(QStringLiteral("Pagamentos"), d.valoresPagos.join(u'\n'));
    if (positivo(TextoEm(pag, "vTroco")))
        c.insert(QStringLiteral("Troco"), decimal(TextoEm(pag, "vTroco"), 2));

    c.insert(QStringLiteral("Consulta"), QStringLiteral("Consulte pela Chave de Acesso em\n") + TextoEm(supl, "urlChave"));
    c.insert(QStringLiteral("Chave"), ChaveImpressa(d.chave));

    const xmlNode* dest = Filho(inf, "dest");
    const QString cpf = TextoEm(dest, "CPF"), cnpj = TextoEm(dest, "CNPJ"), estrangeiro = TextoEm(dest, "idEstrangeiro");
    QString consumidor;
    if (!cpf.isEmpty() || !cnpj.isEmpty() || !estrangeiro.isEmpty()) {
        const QString id = !cpf.isEmpty()    ? QStringLiteral("CPF: ") + DocumentoImpresso(cpf)
                           : !cnpj.isEmpty() ? QStringLiteral("CNPJ: ") + DocumentoImpresso(cnpj)
                                             : QStringLiteral("Id. Estrangeiro: ") + estrangeiro;
        const xmlNode* de = Filho(dest, "enderDest");
        consumidor = unidos({QStringLiteral("CONSUMIDOR - ") + id + (TextoEm(dest, "xNome").isEmpty() ? QString() : u' ' + TextoEm(dest, "xNome")),
                             unidos({TextoEm(de, "xLgr"), TextoEm(de, "nro"), TextoEm(de, "xBairro"), TextoEm(de, "xMun")}, QStringLiteral(", "))},
                            QStringLiteral("\n"));
    } else {
        consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    }
    c.insert(QStringLiteral("Consumidor"), consumidor);

    const QString numero = TextoEm(inf, "ide/nNF").rightJustified(9, u'0');
    c.insert(QStringLiteral("Identificacao"), QStringLiteral("NFC-e nº %1 Série %2 %3")
                                                  .arg(numero, TextoEm(inf, "ide/serie").rightJustified(3, u'0'), DataHoraImpressa(TextoEm(inf, "ide/dhEmi"))));
    if (xmlNode* prot = ElementoAbaixo(raiz, "infProt"))
        c.insert(QStringLiteral("Protocolo"), QStringLiteral("Protocolo de autorização: %1\nData de autorização: %2")
                                                  .arg(TextoEm(prot, "nProt"), DataHoraImpressa(TextoEm(prot, "dhRecbto"))));
    if (TextoEm(inf, "ide/tpEmis") == u"9")
        c.insert(QStringLiteral("Contingencia"), QStringLiteral("EMITIDA EM CONTINGÊNCIA\nPendente de autorização"));
    if (TextoEm(inf, "ide/tpAmb") == u"2")
        c.insert(QStringLiteral("Homologacao"), QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    c.insert(QStringLiteral("InformacoesComplementares"), TextoEm(inf, "infAdic/infCpl"));
    return d;
}

} // namespace torka::edoc_kit
