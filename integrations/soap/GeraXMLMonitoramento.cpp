// The stored copies of the Ravex trip calls: a document of their own, not the
// envelope sent, holding every published field of the object in declaration
// order, readable by a person (local date-times, "True"/"False").
#include "integrations/soap/U_IntegracaoMonitoramento.h"

#include "platform/net/soap/SoapRegistry.h"
#include "platform/values/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace torka::integrations::soap {

using namespace net::soap;

namespace {

// The lists a copy writes out; any other list is an empty element.
bool ListaEscrita(std::string_view field) { return field == "Entregas" || field == "NotasFiscais" || field == "Itens"; }

QString Numero(const QString& decimalText)
{
    // As the machine writes a floating-point value, with "." whatever the settings say.
    return FloatToStr(decimalText.toDouble()).replace(formatSettings().decimalSeparator, u'.');
}

void AdicionaObjetoXML(QXmlStreamWriter& xml, const SoapObject& o, const QString& elemento)
{
    xml.writeStartElement(elemento);
    const auto& fields = o.type().fields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const FieldInfo& f = fields[static_cast<std::size_t>(i)];
        const QString name = WireText(f.name);
        const bool present = o.presenceAt(i) == Presence::Value;
        switch (f.kind) {
        case Kind::String: xml.writeTextElement(name, o.String(f.name)); break;
        case Kind::Int: xml.writeTextElement(name, QString::number(o.Int(f.name))); break;
        case Kind::Long: xml.writeTextElement(name, QString::number(o.Long(f.name))); break;
        case Kind::Boolean: xml.writeTextElement(name, o.Boolean(f.name) ? QStringLiteral("True") : QStringLiteral("False")); break;
        case Kind::DateTime: {
            const XsDateTime* v = present ? o.DateTime(f.name) : nullptr;
            xml.writeTextElement(name, v ? v->ToDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
            break;
        }
        case Kind::Decimal: {
            const Decimal* v = present ? o.DecimalValue(f.name) : nullptr;
            xml.writeTextElement(name, v ? Numero(v->text()) : QString());
            break;
        }
        case Kind::ObjectArray:
            xml.writeStartElement(name);
            if (ListaEscrita(f.name))
                for (const auto& item : o.Objects(f.name))
                    if (item)
                        AdicionaObjetoXML(xml, *item, WireText(item->type().wireName()));
            xml.writeEndElement();
            break;
        case Kind::Object:
            if (const SoapObject* inner = o.Object(f.name))
                AdicionaObjetoXML(xml, *inner, name);
            else
                xml.writeEmptyElement(name);
            break;
        default: xml.writeEmptyElement(name); break;
        }
    }
    xml.writeEndElement();
}

} // namespace

QString GeraXMLMonitoramento(const SoapObject& objeto, const QString& login, const QString& arquivo, TServico servico,
                             int modo, const QString& namespaceUri)
{
    const QString membro = servico == TServico::ImportarViagem ? QStringLiteral("ImportarViagem") : QStringLiteral("CancelarViagem");
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeNamespace(WireText(ns::Soap11), QStringLiteral("soap"));
    xml.writeNamespace(WireText(ns::Xsd), QStringLiteral("xsd"));
    xml.writeNamespace(WireText(ns::Xsi), QStringLiteral("xsi"));
    xml.writeStartElement(WireText(ns::Soap11), QStringLiteral("Envelope"));
    xml.writeStartElement(QStringLiteral("Body"));
    // Body's start tag closed first, so that the namespace is declared on the operation's element.
    xml.writeCharacters(QString());
    xml.writeDefaultNamespace(namespaceUri);
    if (modo == 0) {
        xml.writeStartElement(namespaceUri, membro);
        xml.writeTextElement(QStringLiteral("Login"), login);
        xml.writeEmptyElement(QStringLiteral("Senha"));  // the copy never holds the password
        AdicionaObjetoXML(xml, objeto, WireText(objeto.type().wireName()));
    } else {
        xml.writeStartElement(namespaceUri, membro + QStringLiteral("Response"));
        AdicionaObjetoXML(xml, objeto, membro + QStringLiteral("Response"));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer declares no encoding for a string; the copy is stored as UTF-8 text.
    text.replace(0, text.indexOf(u'>') + 1, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));

    if (!arquivo.isEmpty()) {
        QFileInfo info(arquivo);
        const QString alvo = info.fileName().isEmpty() ? QDir(arquivo).filePath(QStringLiteral("XMLEnvioViagem.xml")) : arquivo;
        if (QFileInfo(alvo).dir().exists()) {
            QFile file(alvo);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(alvo, file.errorString()));
            file.write(text.toUtf8());
        }
    }
    return text;
}

} // namespace torka::integrations::soap
