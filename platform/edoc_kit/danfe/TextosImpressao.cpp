#include "platform/edoc_kit/danfe/TextosImpressao.h"

#include "platform/edoc_kit/XmlKit.h"

#include <QDateTime>

namespace torka::edoc_kit {

xmlNode* ElementoAbaixo(xmlNode* no, const char* nome)
{
    if (Nome(no, nome))
        return no;
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (xmlNode* achado = ElementoAbaixo(f, nome))
            return achado;
    return nullptr;
}

QString TextoEm(const xmlNode* base, const char* trilha)
{
    const xmlNode* no = base;
    for (const QByteArray& parte : QByteArray(trilha).split('/'))
        no = no ? Filho(no, parte.constData()) : nullptr;
    return Texto(no).trimmed();
}

QString DataHoraImpressa(const QString& texto)
{
    const QDateTime dt = QDateTime::fromString(texto.left(19), Qt::ISODate);
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : texto;
}

QString DocumentoImpresso(const QString& d)
{
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
    if (d.size() == 11)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
    return d;
}

QString ChaveImpressa(const QString& chave)
{
    QString c = chave;
    for (qsizetype i = (c.size() - 1) / 4 * 4; i > 0; i -= 4)
        c.insert(i, u' ');
    return c;
}

const QLocale& LocalBrasil()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QString NumeroImpresso(const QString& texto, int casas)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? LocalBrasil().toString(v, 'f', casas) : texto;
}

} // namespace torka::edoc_kit
