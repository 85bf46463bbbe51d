/*
 * Builds compact JSON text by joining pieces in the order they were added. Plain values and member
 * names go through Qt's writer, which does the escaping, while lists, objects and numbers given as
 * text are already text inside their ValorJson and are copied as they are.
 */
#include "platform/values/JsonOrdenado.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace torka::json {

namespace {

// One value as Qt writes it: the only element of a compact list, brackets taken off.
QByteArray textoDe(const QJsonValue& v)
{
    // The value is wrapped in an array because QJsonDocument holds only an array or an object: "x"
    // is written as ["x"] and loses its first and last character.
    const QByteArray lista = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return lista.mid(1, lista.size() - 2);
}

} // namespace

ValorJson ValorJson::Lista(std::vector<ValorJson> itens)
{
    ValorJson v;
    v.composto_ = true;
    v.texto_ = "[";
    for (size_t i = 0; i < itens.size(); ++i)
        v.texto_ += (i ? "," : "") + itens[i].Texto();
    v.texto_ += "]";
    return v;
}

ValorJson ValorJson::Objeto(const ObjetoJson& objeto)
{
    ValorJson v;
    v.composto_ = true;
    // The text is taken now, so members added to the object later do not appear in this value.
    v.texto_ = objeto.Texto();
    return v;
}

ValorJson ValorJson::NumeroComoTexto(const QByteArray& texto)
{
    ValorJson v;
    v.composto_ = true;
    v.texto_ = texto;
    return v;
}

QByteArray ValorJson::Texto() const { return composto_ ? texto_ : textoDe(json_); }

QByteArray ObjetoJson::Texto() const
{
    QByteArray texto = "{";
    bool primeiro = true;
    for (const auto& [nome, valor] : membros_) {
        if (!primeiro)
            texto += ",";
        primeiro = false;
        texto += textoDe(QJsonValue(nome)) + ":" + valor.Texto();
    }
    return texto + "}";
}

QByteArray TextoLista(const std::vector<ObjetoJson>& objetos)
{
    QByteArray texto = "[";
    for (size_t i = 0; i < objetos.size(); ++i)
        texto += (i ? "," : "") + objetos[i].Texto();
    return texto + "]";
}

} // namespace torka::json
