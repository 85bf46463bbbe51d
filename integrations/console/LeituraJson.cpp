#include "integrations/console/LeituraJson.h"

#include <QJsonParseError>

#include <algorithm>

namespace torka::integrations {

namespace {

// The deepest nesting of the text's arrays and objects, strings skipped; stops
// counting once past the limit.
int Profundidade(const QString& texto)
{
    int aberto = 0;
    int maior = 0;
    bool emTexto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (emTexto) {
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                emTexto = false;
            continue;
        }
        if (c == u'"') {
            emTexto = true;
        } else if (c == u'[' || c == u'{') {
            maior = std::max(maior, ++aberto);
            if (maior > kProfundidadeMaximaJson)
                return maior;
        } else if (c == u']' || c == u'}') {
            --aberto;
        }
    }
    return maior;
}

// Builds the ordered tree of a text the JSON parser accepted, so every value is
// well formed and at most kProfundidadeMaximaJson deep.
class Arvore {
public:
    explicit Arvore(const QString& t) : t_(t) {}

    ValorOrdenado valor()
    {
        brancos();
        ValorOrdenado v;
        const QChar c = t_[i_];
        if (c == u'{') {
            v.tipo = ValorOrdenado::Tipo::Objeto;
            ++i_;
            while (proximo() != u'}') {
                QString nome = texto();
                proximo();  // ':'
                v.membros.emplace_back(std::move(nome), valor());
                proximo();  // ',' or the end
            }
            ++i_;
        } else if (c == u'[') {
            v.tipo = ValorOrdenado::Tipo::Lista;
            ++i_;
            while (proximo() != u']') {
                v.itens.push_back(valor());
                proximo();
            }
            ++i_;
        } else if (c == u'"') {
            v.texto = texto();
        } else {
            const qsizetype inicio = i_;
            while (i_ < t_.size() && !t_[i_].isSpace() && t_[i_] != u',' && t_[i_] != u'}' && t_[i_] != u']')
                ++i_;
            v.texto = t_.mid(inicio, i_ - inicio);
        }
        return v;
    }

private:
    void brancos()
    {
        while (i_ < t_.size() && t_[i_].isSpace())
            ++i_;
    }
    // The next character that is not a blank; a ',' or ':' is passed over.
    QChar proximo()
    {
        brancos();
        const QChar c = t_[i_];
        if (c == u',' || c == u':')
            ++i_;
        return c;
    }
    QString texto()
    {
        brancos();
        QString s;
        for (++i_; t_[i_] != u'"'; ++i_) {
            if (t_[i_] != u'\\') {
                s += t_[i_];
                continue;
            }
            switch (t_[++i_].unicode()) {
            case 'n': s += u'\n'; break;
            case 't': s += u'\t'; break;
            case 'r': s += u'\r'; break;
            case 'b': s += u'\b'; break;
            case 'f': s += u'\f'; break;
            case 'u':
                s += QChar(char16_t(t_.mid(i_ + 1, 4).toUInt(nullptr, 16)));
                i_ += 4;
                break;
            default: s += t_[i_];
            }
        }
        ++i_;
        return s;
    }

    const QString& t_;
    qsizetype i_ = 0;
};

} // namespace

LeituraJson LeJson(const QString& texto)
{
    LeituraJson r;
    const QByteArray utf8 = texto.toUtf8();
    if (utf8.size() > kTamanhoMaximoJson) {
        r.motivo = QStringLiteral("Resposta JSON com %1 bytes, acima do limite de %2").arg(utf8.size()).arg(kTamanhoMaximoJson);
        return r;
    }
    if (texto.trimmed().isEmpty()) {
        r.motivo = QStringLiteral("Resposta vazia, sem JSON");
        return r;
    }
    if (Profundidade(texto) > kProfundidadeMaximaJson) {
        r.motivo = QStringLiteral("Resposta JSON com mais de %1 níveis de listas e objetos").arg(kProfundidadeMaximaJson);
        return r;
    }
    QJsonParseError erro;
    r.documento = QJsonDocument::fromJson(utf8, &erro);
    if (erro.error != QJsonParseError::NoError || r.documento.isNull()) {
        r.documento = {};
        r.motivo = QStringLiteral("Resposta não é JSON (%1 na posição %2)").arg(erro.errorString()).arg(erro.offset);
    }
    return r;
}

std::optional<QJsonObject> LeObjetoJson(const QString& texto, QString* motivo)
{
    LeituraJson r = LeJson(texto);
    if (r.lida() && !r.documento.isObject())
        r.motivo = QStringLiteral("Resposta JSON não é um objeto");
    if (motivo)
        *motivo = r.motivo;
    if (!r.lida())
        return std::nullopt;
    return r.documento.object();
}

std::optional<QJsonArray> LeListaJson(const QString& texto, QString* motivo)
{
    LeituraJson r = LeJson(texto);
    if (r.lida() && !r.documento.isArray())
        r.motivo = QStringLiteral("Resposta JSON não é uma lista");
    if (motivo)
        *motivo = r.motivo;
    if (!r.lida())
        return std::nullopt;
    return r.documento.array();
}

std::optional<ValorOrdenado> LeJsonOrdenado(const QString& texto, QString* motivo)
{
    const LeituraJson r = LeJson(texto);
    if (motivo)
        *motivo = r.motivo;
    if (!r.lida())
        return std::nullopt;
    return Arvore(texto).valor();
}

} // namespace torka::integrations
