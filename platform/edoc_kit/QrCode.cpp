#include "platform/edoc_kit/QrCode.h"

#include "platform/edoc_kit/Tx2.h"

#include <QCryptographicHash>

namespace torka::edoc_kit {

namespace {

struct SegredoTemporario {
    QByteArray bytes;
    ~SegredoTemporario() { bytes.fill('\0'); }
};

} // namespace

QString QrCodeNFCe(const QString& paginaConsulta, const DadosQrNFCe& d, const QString& csc)
{
    bool numero = false;
    const qlonglong id = d.idCSC.toLongLong(&numero);
    if (!numero || id < 0)
        throw ErroKit(QStringLiteral("O identificador do CSC \"%1\" não é um número.").arg(d.idCSC));
    QStringList campos{d.chave, QStringLiteral("2"), d.tpAmb};
    if (!d.diaEmissao.isEmpty())
        campos << d.diaEmissao << d.vNF << QString::fromLatin1(d.digVal.toUtf8().toHex());
    campos << QString::number(id);
    const QString parametros = campos.join(u'|');
    SegredoTemporario texto{(parametros + csc).toUtf8()};
    const QByteArray hash = QCryptographicHash::hash(texto.bytes, QCryptographicHash::Sha1).toHex().toUpper();
    return paginaConsulta + QStringLiteral("?p=") + parametros + u'|' + QString::fromLatin1(hash);
}

xmlNode* AssinaturaDoDocumento(xmlDoc* doc)
{
    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* assinatura = Filho(raiz, "Signature");
    if (!assinatura)
        throw ErroKit(QStringLiteral("O documento não está assinado; o QR Code é feito depois da assinatura."));
    return assinatura;
}

void IncluiQrCodeTransporte(xmlDoc* doc, const char* supl, const char* qr, const QString& texto)
{
    xmlNode* assinatura = AssinaturaDoDocumento(doc);
    xmlNode* grupo = xmlNewDocNode(doc, assinatura->parent->ns, BAD_CAST supl, nullptr);
    xmlNewTextChild(grupo, assinatura->parent->ns, BAD_CAST qr, BAD_CAST texto.toUtf8().constData());
    xmlAddPrevSibling(assinatura, grupo);
}

void IncluiQrCodeNFCe(xmlDoc* nota, const QString& paginaConsulta, const QString& urlChave, const QString& idCSC,
                      const std::function<QString()>& csc)
{
    xmlNode* assinatura = AssinaturaDoDocumento(nota);
    xmlNode* inf = Filho(xmlDocGetRootElement(nota), "infNFe");
    xmlNode* ide = Filho(inf, "ide");
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    DadosQrNFCe d;
    d.chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
    xmlFree(id);
    d.tpAmb = Texto(Filho(ide, "tpAmb"));
    d.idCSC = idCSC.trimmed();
    if (Texto(Filho(ide, "tpEmis")) == u"9") {
        d.diaEmissao = Texto(Filho(ide, "dhEmi")).mid(8, 2);
        d.vNF = Texto(Filho(Filho(Filho(inf, "total"), "ICMSTot"), "vNF"));
        d.digVal = Texto(Descendente(assinatura, "DigestValue")).trimmed();
    }
    if (d.idCSC.isEmpty())
        throw ErroKit(QStringLiteral("A NFC-e %1 precisa do identificador do CSC para o QR Code.").arg(d.chave));
    SegredoTemporario segredo{csc ? csc().toUtf8() : QByteArray()};
    if (segredo.bytes.isEmpty())
        throw ErroKit(QStringLiteral("A NFC-e %1 precisa do CSC para o QR Code.").arg(d.chave));
    const QString qrCode = QrCodeNFCe(paginaConsulta, d, QString::fromUtf8(segredo.bytes));
    xmlNode* grupo = xmlNewDocNode(nota, inf->ns, BAD_CAST "infNFeSupl", nullptr);
    xmlNewTextChild(grupo, inf->ns, BAD_CAST "qrCode", BAD_CAST qrCode.toUtf8().constData());
    xmlNewTextChild(grupo, inf->ns, BAD_CAST "urlChave", BAD_CAST urlChave.toUtf8().constData());
    xmlAddPrevSibling(assinatura, grupo);
}

} // namespace torka::edoc_kit
