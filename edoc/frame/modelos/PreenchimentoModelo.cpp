#include "edoc/frame/modelos/PreenchimentoModelo.h"

#include "edoc/frame/modelos/PacoteZip.h"
#include "platform/values/Exceptions.h"

#include <QHash>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace torka::edoc {

namespace {

const char* const kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const kOdfTexto = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// Upper case letter by letter, so every position stays where it was.
QString maiusculas(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

bool eh(const xmlNode* n, const char* ns, const char* nome)
{
    return n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns) && xmlStrEqual(n->name, BAD_CAST nome);
}

struct Formato {
    bool docx;
    bool paragrafo(const xmlNode* n) const
    {
        return docx ? eh(n, kWord, "p") : (eh(n, kOdfTexto, "p") || eh(n, kOdfTexto, "h"));
    }
    // A text node that is part of the paragraph's text.
    bool texto(const xmlNode* n) const
    {
        return n->type == XML_TEXT_NODE && (!docx || (n->parent && eh(n->parent, kWord, "t")));
    }
};

// The text nodes of a paragraph, in order, without those of paragraphs nested in it.
void textosDoParagrafo(xmlNode* n, const Formato& f, std::vector<xmlNode*>& textos)
{
    for (xmlNode* c = n->children; c; c = c->next) {
        if (f.paragrafo(c))
            continue;
        if (f.texto(c))
            textos.push_back(c);
        else if (c->type == XML_ELEMENT_NODE)
            textosDoParagrafo(c, f, textos);
    }
}

void preencheNos(xmlNode* n, const Formato& f, const CamposRegistro& campos)
{
    for (xmlNode* c = n; c; c = c->next) {
        if (f.paragrafo(c)) {
            std::vector<xmlNode*> nos;
            textosDoParagrafo(c, f, nos);
            std::vector<QString> pedacos;
            pedacos.reserve(nos.size());
            for (xmlNode* t : nos)
                pedacos.push_back(QString::fromUtf8(reinterpret_cast<const char*>(t->content)));
            if (SubstituiMarcadores(pedacos, campos) > 0)
                for (size_t i = 0; i < nos.size(); ++i)
                    xmlNodeSetContent(nos[i], BAD_CAST pedacos[i].toUtf8().constData());
        }
        if (c->children)
            preencheNos(c->children, f, campos);
    }
}

QByteArray preencheParte(const QByteArray& xml, const Formato& f, const CamposRegistro& campos, const QString& nome)
{
    // No network, no entity substitution, no DTD: the part is read as the data it is.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!doc)
        throw Exception(QStringLiteral("Não foi possível abrir o modelo %1: o documento está danificado.").arg(nome));
    preencheNos(xmlDocGetRootElement(doc.get()), f, campos);
    xmlChar* saida = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc.get(), &saida, &tamanho, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(saida), tamanho);
    xmlFree(saida);
    return r;
}

bool parteDeTexto(const QString& entrada, bool docx)
{
    if (!docx)
        return entrada == QLatin1String("content.xml") || entrada == QLatin1String("styles.xml");
    return entrada == QLatin1String("word/document.xml") ||
           (entrada.startsWith(QLatin1String("word/header")) && entrada.endsWith(QLatin1String(".xml"))) ||
           (entrada.startsWith(QLatin1String("word/footer")) && entrada.endsWith(QLatin1String(".xml")));
}

} // namespace

QString FormatoDoModelo(const QByteArray& arquivo)
{
    if (!arquivo.startsWith("PK\x03\x04"))
        return QStringLiteral("NENHUM");
    try {
        for (const EntradaZip& e : LePacoteZip(arquivo, QString())) {
            if (e.nome == QLatin1String("word/document.xml"))
                return QStringLiteral("DOCX");
            if (e.nome == QLatin1String("mimetype") && e.dados.trimmed() == "application/vnd.oasis.opendocument.text")
                return QStringLiteral("ODT");
        }
    } catch (const Exception&) {
    }
    return QStringLiteral("NENHUM");
}

int SubstituiMarcadores(std::vector<QString>& pedacos, const CamposRegistro& campos)
{
    QHash<QString, QString> valores;
    for (const auto& [campo, valor] : campos)
        valores.insert(maiusculas(campo), valor);
    // Where each piece starts in the paragraph's text.
    QString texto;
    std::vector<qsizetype> inicio;
    const auto monta = [&] {
        texto.clear();
        inicio.clear();
        for (const QString& p : pedacos) {
            inicio.push_back(texto.size());
            texto += p;
        }
    };
    monta();
    const auto pedacoDe = [&](qsizetype pos) {
        size_t i = 0;
        while (i + 1 < inicio.size() && inicio[i + 1] <= pos)
            ++i;
        // A position at the very end of a piece belongs to the next non-empty one.
        while (i + 1 < inicio.size() && pos - inicio[i] >= pedacos[i].size())
            ++i;
        return i;
    };
    int trocas = 0;
    qsizetype de = 0;
    for (;;) {
        const qsizetype a = texto.indexOf(QStringLiteral("<<"), de);
        if (a < 0)
            break;
        const qsizetype b = texto.indexOf(QStringLiteral(">>"), a + 2);
        if (b < 0)
            break;
        const QString campo = maiusculas(texto.mid(a + 2, b - a - 2));
        const auto achado = valores.constFind(campo);
        if (achado == valores.constEnd() || campo.contains(QStringLiteral("<<"))) {
            de = a + 1;
            continue;
        }
        const qsizetype fim = b + 2;
        const size_t primeiro = pedacoDe(a), ultimo = pedacoDe(fim - 1);
        QString& p = pedacos[primeiro];
        const qsizetype local = a - inicio[primeiro];
        if (primeiro == ultimo) {
            p.replace(local, fim - a, *achado);
        } else {
            p = p.left(local) + *achado;
            for (size_t i = primeiro + 1; i < ultimo; ++i)
                pedacos[i].clear();
            pedacos[ultimo].remove(0, fim - inicio[ultimo]);
        }
        ++trocas;
        monta();
        de = a + achado->size();
    }
    return trocas;
}

QByteArray PreencheModelo(const QByteArray& modelo, const QString& nome, const CamposRegistro& campos)
{
    const QString formato = FormatoDoModelo(modelo);
    if (formato == QLatin1String("NENHUM"))
        throw Exception(QStringLiteral("O modelo %1 não é um documento DOCX ou ODT e não pode ser preenchido. "
                                       "Salve-o nesses formatos e cadastre-o novamente.")
                            .arg(nome));
    const Formato f{formato == QLatin1String("DOCX")};
    std::vector<EntradaZip> entradas = LePacoteZip(modelo, nome);
    for (EntradaZip& e : entradas)
        if (parteDeTexto(e.nome, f.docx))
            e.dados = preencheParte(e.dados, f, campos, nome);
    return EscrevePacoteZip(entradas);
}

} // namespace torka::edoc
