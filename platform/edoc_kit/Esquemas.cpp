#include "platform/edoc_kit/Esquemas.h"

#include "platform/edoc_kit/Leiaute.h"
#include "platform/edoc_kit/Tx2.h"

#include <libxml/xmlschemas.h>

#include <QHash>

#include <memory>
#include <mutex>

namespace torka::edoc_kit {

namespace {

struct SchemaDeleter {
    void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};

QString pastaDo(PacoteEsquema pacote)
{
    switch (pacote) {
    case PacoteEsquema::NFe:
        return QStringLiteral("/schemas/nfe-PL_010b/");
    case PacoteEsquema::CTe:
        return QStringLiteral("/schemas/cte-PL_CTe_400/");
    case PacoteEsquema::MDFe:
        return QStringLiteral("/schemas/mdfe-PL_MDFe_300a/");
    }
    return {};
}

// Parsed schemas live for the process: they are read-only once built.
xmlSchema* esquemaDe(PacoteEsquema pacote, const char* nome)
{
    static std::mutex trava;
    static QHash<QString, std::shared_ptr<xmlSchema>> cache;
    const QString arquivo = DiretorioDadosKit() + pastaDo(pacote) + QString::fromLatin1(nome);
    std::lock_guard guard(trava);
    if (auto it = cache.constFind(arquivo); it != cache.cend())
        return it->get();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(arquivo.toUtf8().constData());
    xmlSchemaSetParserStructuredErrors(parser, [](void*, xmlErrorPtr) {}, nullptr);
    xmlSchema* schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        throw ErroKit(QStringLiteral("O esquema %1 não pôde ser lido.").arg(arquivo));
    cache.insert(arquivo, std::shared_ptr<xmlSchema>(schema, SchemaDeleter()));
    return schema;
}

struct Coleta {
    const LinhasTx2* linhas;
    bool semAssinatura;
    QStringList falhas;
};

void aoErro(void* dados, xmlErrorPtr erro)
{
    auto* coleta = static_cast<Coleta*>(dados);
    const auto* no = static_cast<const xmlNode*>(erro->node);
    const QString mensagem = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
    if (coleta->semAssinatura && no && !no->parent->parent && mensagem.contains(QLatin1StringView("Signature"))
        && mensagem.contains(QLatin1StringView("Missing child element")))
        return;
    QString onde;
    if (no && no->type == XML_ELEMENT_NODE) {
        onde = QStringLiteral("elemento %1").arg(QString::fromUtf8(reinterpret_cast<const char*>(no->name)));
        if (coleta->linhas)
            if (const int* linha = coleta->linhas->linha(no))
                onde = QStringLiteral("TX2, linha %1, %2").arg(*linha).arg(onde);
    } else {
        onde = QStringLiteral("linha %1").arg(erro->line);
    }
    coleta->falhas.append(QStringLiteral("%1: %2").arg(onde, mensagem));
}

} // namespace

QStringList ValidaEsquema(xmlDoc* doc, PacoteEsquema pacote, const char* esquema,
                          const LinhasTx2* linhas, bool semAssinatura)
{
    xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(esquemaDe(pacote, esquema));
    Coleta coleta{linhas, semAssinatura, {}};
    xmlSchemaSetValidStructuredErrors(ctxt, aoErro, &coleta);
    const int resultado = xmlSchemaValidateDoc(ctxt, doc);
    xmlSchemaFreeValidCtxt(ctxt);
    if (resultado < 0 && coleta.falhas.isEmpty())
        coleta.falhas.append(QStringLiteral("o documento não pôde ser validado."));
    return coleta.falhas;
}

void ExigeEsquema(xmlDoc* doc, PacoteEsquema pacote, const char* esquema,
                  const LinhasTx2* linhas, bool semAssinatura)
{
    const QStringList falhas = ValidaEsquema(doc, pacote, esquema, linhas, semAssinatura);
    if (!falhas.isEmpty())
        throw ErroKit(QStringLiteral("XML fora do esquema %1:\n%2").arg(QString::fromLatin1(esquema), falhas.join(u'\n')));
}

} // namespace torka::edoc_kit
