// The NF-e's XML read into the DANFE's texts: numbers in the Brazilian way, CNPJ, CPF, CEP
// and the key in their printed masks, dates in the local form.
#include "platform/edoc_kit/danfe/TextosImpressao.h"
#include "platform/edoc_kit/danfe/Danfe.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace torka::edoc_kit {

namespace {

enum class Formato { Texto, Valor, Quantidade, Data, Hora, Documento, Cep, Fone };

// A box of the form and where its text is in the note: a path below infNFe, with "|" between
// alternatives (the first present wins).
struct CampoXml {
    const char16_t* caixa;
    const char* caminho;
    Formato formato;
};

constexpr CampoXml CamposXml[] = {
    {u"NumeroCanhoto", "ide/nNF", Formato::Texto},
    {u"SerieCanhoto", "ide/serie", Formato::Texto},
    {u"Numero", "ide/nNF", Formato::Texto},
    {u"Serie", "ide/serie", Formato::Texto},
    {u"TipoNota", "ide/tpNF", Formato::Texto},
    {u"EmitenteNome", "emit/xNome", Formato::Texto},
    {u"NaturezaOperacao", "ide/natOp", Formato::Texto},
    {u"EmitenteIE", "emit/IE", Formato::Texto},
    {u"EmitenteIEST", "emit/IEST", Formato::Texto},
    {u"EmitenteCNPJ", "emit/CNPJ|emit/CPF", Formato::Documento},
    {u"DestNome", "dest/xNome", Formato::Texto},
    {u"DestCNPJ", "dest/CNPJ|dest/CPF|dest/idEstrangeiro", Formato::Documento},
    {u"DataEmissao", "ide/dhEmi", Formato::Data},
    {u"DestBairro", "dest/enderDest/xBairro", Formato::Texto},
    {u"DestCEP", "dest/enderDest/CEP", Formato::Cep},
    {u"DataSaida", "ide/dhSaiEnt", Formato::Data},
    {u"DestMunicipio", "dest/enderDest/xMun", Formato::Texto},
    {u"DestUF", "dest/enderDest/UF", Formato::Texto},
    {u"DestFone", "dest/enderDest/fone", Formato::Fone},
    {u"DestIE", "dest/IE", Formato::Texto},
    {u"HoraSaida", "ide/dhSaiEnt", Formato::Hora},
    {u"BaseIcms", "total/ICMSTot/vBC", Formato::Valor},
    {u"ValorIcms", "total/ICMSTot/vICMS", Formato::Valor},
    {u"BaseIcmsST", "total/ICMSTot/vBCST", Formato::Valor},
    {u"ValorIcmsST", "total/ICMSTot/vST", Formato::Valor},
    {u"ValorProdutos", "total/ICMSTot/vProd", Formato::Valor},
    {u"ValorFrete", "total/ICMSTot/vFrete", Formato::Valor},
    {u"ValorSeguro", "total/ICMSTot/vSeg", Formato::Valor},
    {u"Desconto", "total/ICMSTot/vDesc", Formato::Valor},
    {u"OutrasDespesas", "total/ICMSTot/vOutro", Formato::Valor},
    {u"ValorIpi", "total/ICMSTot/vIPI", Formato::Valor},
    {u"ValorNota", "total/ICMSTot/vNF", Formato::Valor},
    {u"TranspNome", "transp/transporta/xNome", Formato::Texto},
    {u"TranspPlaca", "transp/veicTransp/placa", Formato::Texto},
    {u"TranspUFPlaca", "transp/veicTransp/UF", Formato::Texto},
    {u"TranspANTT", "transp/veicTransp/RNTC", Formato::Texto},
    {u"TranspCNPJ", "transp/transporta/CNPJ|transp/transporta/CPF", Formato::Documento},
    {u"TranspEndereco", "transp/transporta/xEnder", Formato::Texto},
    {u"TranspMunicipio", "transp/transporta/xMun", Formato::Texto},
    {u"TranspUF", "transp/transporta/UF", Formato::Texto},
    {u"TranspIE", "transp/transporta/IE", Formato::Texto},
    {u"VolQuantidade", "transp/vol/qVol", Formato::Texto},
    {u"VolEspecie", "transp/vol/esp", Formato::Texto},
    {u"VolMarca", "transp/vol/marca", Formato::Texto},
    {u"VolNumeracao", "transp/vol/nVol", Formato::Texto},
    {u"VolPesoBruto", "transp/vol/pesoB", Formato::Quantidade},
    {u"VolPesoLiquido", "transp/vol/pesoL", Formato::Quantidade},
    {u"InformacoesComplementares", "infAdic/infCpl", Formato::Texto},
    {u"ReservadoFisco", "infAdic/infAdFisco", Formato::Texto},
};

QString numero(const QString& texto, int casas) { return NumeroImpresso(texto, casas); }

QString mascara(const QString& digitos, const char* forma)
{
    QString saida;
    qsizetype i = 0;
    for (const char* c = forma; *c; ++c)
        saida += *c == '#' ? (i < digitos.size() ? digitos[i++] : QChar()) : QChar::fromLatin1(*c);
    return saida;
}

QString formata(const QString& texto, Formato formato)
{
    if (texto.isEmpty())
        return texto;
    switch (formato) {
    case Formato::Texto:
        return texto;
    case Formato::Valor:
        return numero(texto, 2);
    case Formato::Quantidade:
        return numero(texto, 3);
    case Formato::Data:
    case Formato::Hora: {
        const QDateTime dt = QDateTime::fromString(texto.left(19), Qt::ISODate);
        if (!dt.isValid())
            return texto;
        return dt.toString(formato == Formato::Data ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("HH:mm:ss"));
    }
    case Formato::Documento:
        return texto.size() == 14 ? mascara(texto, "##.###.###/####-##")
               : texto.size() == 11 ? mascara(texto, "###.###.###-##")
                                    : texto;
    case Formato::Cep:
        return texto.size() == 8 ? mascara(texto, "#####-###") : texto;
    case Formato::Fone:
        return texto.size() == 10 ? mascara(texto, "(##) ####-####")
               : texto.size() == 11 ? mascara(texto, "(##) #####-####")
                                    : texto;
    }
    return texto;
}

xmlNode* caminho(const xmlNode* base, const char* trilha)
{
    const QList<QByteArray> alternativas = QByteArray(trilha).split('|');
    for (const QByteArray& alternativa : alternativas) {
        const xmlNode* no = base;
        for (const QByteArray& parte : alternativa.split('/'))
            no = no ? Filho(no, parte.constData()) : nullptr;
        if (no)
            return const_cast<xmlNode*>(no);
    }
    return nullptr;
}

QString valor(const xmlNode* base, const char* trilha) { return Texto(caminho(base, trilha)).trimmed(); }

QString juntos(std::initializer_list<QString> partes, const QString& separador)
{
    QStringList presentes;
    for (const QString& p : partes)
        if (!p.isEmpty())
            presentes << p;
    return presentes.join(separador);
}

const char* modalidadeFrete(const QString& codigo)
{
    static const char* const nomes[] = {"0-Por conta do Emit", "1-Por conta do Dest", "2-Por conta de Terceiros",
                                        "3-Próprio por conta do Rem", "4-Próprio por conta do Dest"};
    const int n = codigo.toInt();
    if (codigo == QLatin1String("9"))
        return "9-Sem Transporte";
    return codigo.size() == 1 && n >= 0 && n <= 4 ? nomes[n] : "";
}

std::vector<QString> item(const xmlNode* det)
{
    const xmlNode* prod = Filho(det, "prod");
    const xmlNode* imposto = Filho(det, "imposto");
    const xmlNode* icms = PrimeiroFilhoElemento(Filho(imposto, "ICMS"));
    const QString cst = valor(icms, "orig") + valor(icms, "CST|CSOSN");
    return {valor(prod, "cProd"),
            valor(prod, "xProd"),
            valor(prod, "NCM"),
            cst,
            valor(prod, "CFOP"),
            valor(prod, "uCom"),
            numero(valor(prod, "qCom"), 4),
            numero(valor(prod, "vUnCom"), 4),
            formata(valor(prod, "vProd"), Formato::Valor),
            formata(valor(icms, "vBC"), Formato::Valor),
            formata(valor(icms, "vICMS"), Formato::Valor),
            formata(valor(imposto, "IPI/IPITrib/vIPI"), Formato::Valor),
            formata(valor(icms, "pICMS"), Formato::Valor)};
}

} // namespace

const QStringList& ColunasItensDanfe()
{
    static const QStringList colunas{QStringLiteral("CODIGO"),   QStringLiteral("DESCRICAO"), QStringLiteral("NCM"),
                                     QStringLiteral("CST"),      QStringLiteral("CFOP"),      QStringLiteral("UN"),
                                     QStringLiteral("QUANT"),    QStringLiteral("VUNIT"),     QStringLiteral("VTOTAL"),
                                     QStringLiteral("BCICMS"),   QStringLiteral("VICMS"),     QStringLiteral("VIPI"),
                                     QStringLiteral("ALIQICMS")};
    return colunas;
}

DadosDanfe LeDadosDanfe(const QByteArray& xml)
{
    const XmlDoc doc = LeXml(xml, QStringLiteral("DANFE"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* inf = Descendente(raiz, "infNFe");
    if (!inf)
        throw ErroKit(QStringLiteral("DANFE: o XML não é de uma NF-e (falta infNFe)."));
    DadosDanfe d;
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    d.chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
    xmlFree(id);
    if (d.chave.size() != 44)
        throw ErroKit(QStringLiteral("DANFE: a chave de acesso \"%1\" não tem 44 dígitos.").arg(d.chave));
    d.homologacao = valor(inf, "ide/tpAmb") == QLatin1String("2");

    for (const CampoXml& c : CamposXml)
        d.campos.insert(QString::fromUtf16(c.caixa), formata(valor(inf, c.caminho), c.formato));

    const xmlNode* emitente = Filho(inf, "emit");
    const xmlNode* ender = Filho(emitente, "enderEmit");
    d.campos.insert(QStringLiteral("EmitenteEndereco"),
                    juntos({juntos({valor(ender, "xLgr"), valor(ender, "nro"), valor(ender, "xCpl")}, QStringLiteral(", ")),
                            juntos({valor(ender, "xBairro"), formata(valor(ender, "CEP"), Formato::Cep)}, QStringLiteral(" - ")),
                            juntos({valor(ender, "xMun"), valor(ender, "UF")}, QStringLiteral(" - ")),
                            formata(valor(ender, "fone"), Formato::Fone)},
                           QStringLiteral("\n")));
    const xmlNode* destEnder = caminho(inf, "dest/enderDest");
    d.campos.insert(QStringLiteral("DestEndereco"),
                    juntos({valor(destEnder, "xLgr"), valor(destEnder, "nro"), valor(destEnder, "xCpl")}, QStringLiteral(", ")));
    d.campos.insert(QStringLiteral("TranspFrete"), QString::fromUtf8(modalidadeFrete(valor(inf, "transp/modFrete"))));
    d.campos.insert(QStringLiteral("Chave"), formata(d.chave, Formato::Texto).replace(QRegularExpression(QStringLiteral("(\\d{4})(?!$)")), QStringLiteral("\\1 ")));

    if (xmlNode* prot = Descendente(raiz, "infProt")) {
        const QString quando = valor(prot, "dhRecbto");
        const QDateTime dt = QDateTime::fromString(quando.left(19), Qt::ISODate);
        d.campos.insert(QStringLiteral("Protocolo"),
                        juntos({valor(prot, "nProt"), dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : quando},
                               QStringLiteral(" - ")));
    }
    for (xmlNode* f = inf->children; f; f = f->next)
        if (Nome(f, "det"))
            d.itens.push_back(item(f));
    return d;
}

} // namespace torka::edoc_kit
