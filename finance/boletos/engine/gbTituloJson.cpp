#include "finance/boletos/engine/gbTituloJson.h"

#include "finance/boletos/engine/gbTituloCampos.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace torka::boletos {

namespace {

[[noreturn]] void recusa(const QString& chave, const QString& motivo)
{
    throw Exception(QStringLiteral("Campo %1 do título: %2").arg(chave, motivo));
}

QString textoDe(const QString& chave, const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<long long>(d));
        recusa(chave, QStringLiteral("esperado um texto"));
    }
    if (v.isNull())
        return QString();
    recusa(chave, QStringLiteral("esperado um texto"));
}

DateTime dataDe(const QString& chave, const QJsonValue& v)
{
    if (!v.isString() && !v.isNull())
        recusa(chave, QStringLiteral("esperada uma data dd/mm/aaaa"));
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return DateTime();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        recusa(chave, QStringLiteral("\"%1\" não é uma data dd/mm/aaaa").arg(t));
    return DateTime::fromQDate(d);
}

Currency valorDe(const QString& chave, const QJsonValue& v)
{
    if (v.isDouble())
        return Currency::fromDouble(v.toDouble());
    if (v.isString()) {
        try {
            return Currency::fromString(v.toString().trimmed());
        } catch (const Exception&) {
            recusa(chave, QStringLiteral("\"%1\" não é um valor").arg(v.toString()));
        }
    }
    recusa(chave, QStringLiteral("esperado um valor"));
}

int inteiroDe(const QString& chave, const QJsonValue& v)
{
    if (v.isDouble() && v.toDouble() == std::floor(v.toDouble()))
        return v.toInt();
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    recusa(chave, QStringLiteral("esperado um número inteiro"));
}

void define(TgbTitulo& titulo, const QString& chave, const QJsonValue& v)
{
    const auto campo = CampoDoTitulo(titulo, chave);
    if (!campo)
        throw Exception(QStringLiteral("Campo desconhecido no título: %1").arg(chave));
    std::visit(
        [&](auto&& ref) {
            using R = std::decay_t<decltype(ref)>;
            if constexpr (std::is_same_v<R, QString*>)
                *ref = textoDe(chave, v);
            else if constexpr (std::is_same_v<R, DateTime*>)
                *ref = dataDe(chave, v);
            else if constexpr (std::is_same_v<R, Currency*>)
                *ref = valorDe(chave, v);
            else if constexpr (std::is_same_v<R, int*>)
                *ref = inteiroDe(chave, v);
            else if constexpr (std::is_same_v<R, bool*>) {
                if (!v.isBool())
                    recusa(chave, QStringLiteral("esperado true ou false"));
                *ref = v.toBool();
            } else if constexpr (std::is_same_v<R, QStringList*>) {
                if (v.isString()) {
                    *ref = v.toString().split(u'\n');
                } else if (v.isArray()) {
                    QStringList linhas;
                    for (const QJsonValue& l : v.toArray())
                        linhas << textoDe(chave, l);
                    *ref = linhas;
                } else {
                    recusa(chave, QStringLiteral("esperada uma lista de linhas"));
                }
            } else if constexpr (std::is_same_v<R, TgbBanco*>) {
                ref->setCodigo(textoDe(chave, v));
            } else {
                const QString nome = textoDe(chave, v);
                if (!ref.DefinirPorNome(nome))
                    recusa(chave, QStringLiteral("\"%1\" não é um dos valores aceitos").arg(nome));
            }
        },
        *campo);
}

void lerObjeto(const QJsonObject& objeto, const QString& prefixo, TgbTitulo& titulo)
{
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const QString chave = prefixo + it.key();
        if (it.value().isObject())
            lerObjeto(it.value().toObject(), chave + u'.', titulo);
        else
            define(titulo, chave, it.value());
    }
}

} // namespace

void LerTituloJson(const QJsonObject& objeto, TgbTitulo& titulo)
{
    lerObjeto(objeto, QString(), titulo);
}

namespace {

QJsonDocument documentoJson(const QByteArray& json)
{
    QJsonParseError erro;
    QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("JSON inválido na posição %1: %2")
                            .arg(erro.offset)
                            .arg(erro.errorString()));
    return doc;
}

// Each title of a list of objects (or of one object) as a new title, in order; a
// refused object names its place in the list.
template <class Recebe>
void cadaTituloJson(const QByteArray& json, Recebe&& recebe)
{
    const QJsonDocument doc = documentoJson(json);
    QJsonArray lista;
    if (doc.isArray())
        lista = doc.array();
    else if (doc.isObject())
        lista.append(doc.object());
    for (int i = 0; i < lista.size(); ++i) {
        if (!lista[i].isObject())
            throw Exception(QStringLiteral("Título %1: esperado um objeto").arg(i + 1));
        auto titulo = std::make_unique<TgbTitulo>();
        try {
            LerTituloJson(lista[i].toObject(), *titulo);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Título %1: %2").arg(i + 1).arg(e.Message()));
        }
        recebe(std::move(titulo));
    }
}

} // namespace

void LerTitulosJson(const QByteArray& json, TgbTituloList& titulos)
{
    // The object itself goes into the list: Add's copy would leave out the account
    // members that Assign keeps (ImprimirDigitoBoleto, the correspondent bank, ...).
    cadaTituloJson(json, [&](std::unique_ptr<TgbTitulo> t) { titulos.Insert(titulos.Count(), std::move(t)); });
}

std::vector<std::unique_ptr<TgbTitulo>> TitulosDeJson(const QByteArray& json)
{
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    cadaTituloJson(json, [&](std::unique_ptr<TgbTitulo> t) { titulos.push_back(std::move(t)); });
    return titulos;
}

std::unique_ptr<TgbTitulo> TituloDeJson(const QByteArray& json)
{
    const QJsonDocument doc = documentoJson(json);
    if (!doc.isObject())
        throw Exception(QStringLiteral("O título deve ser um objeto JSON."));
    auto titulo = std::make_unique<TgbTitulo>();
    LerTituloJson(doc.object(), *titulo);
    return titulo;
}

QStringList CamposTituloJson() { return CaminhosDoTitulo(); }

QJsonValue ValorJsonDoCampo(const TgbTitulo& titulo, const QString& caminho)
{
    const auto campo = CampoDoTitulo(titulo, caminho);
    if (!campo)
        throw Exception(QStringLiteral("Campo desconhecido no título: %1").arg(caminho));
    return std::visit(
        [&](auto&& ref) -> QJsonValue {
            using R = std::decay_t<decltype(ref)>;
            if constexpr (std::is_same_v<R, TgbEnumerado>)
                return ref.Nome();
            else if constexpr (std::is_same_v<R, TgbBanco*>)
                return ref->Codigo();
            else if constexpr (std::is_same_v<R, DateTime*>)
                return ref->days() == 0 ? QString() : ref->toQDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if constexpr (std::is_same_v<R, Currency*>)
                return FormatCurr(QStringLiteral("0.00"), *ref).replace(u',', u'.');
            else if constexpr (std::is_same_v<R, QStringList*>)
                return QJsonArray::fromStringList(*ref);
            else
                return *ref;
        },
        *campo);
}

QJsonObject TituloParaJson(const TgbTitulo& titulo)
{
    const TgbTitulo novo;
    QJsonObject o;
    for (const QString& caminho : CaminhosDoTitulo()) {
        const QJsonValue v = ValorJsonDoCampo(titulo, caminho);
        if (v != ValorJsonDoCampo(novo, caminho))
            o.insert(caminho, v);
    }
    return o;
}

} // namespace torka::boletos
