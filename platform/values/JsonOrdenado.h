// A JSON object whose members keep the order they were added in (QJsonObject
// sorts them), for services whose bodies are written field by field in a fixed
// order. Every name and value is encoded by Qt's JSON writer.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

namespace torka::json {

class ObjetoJson;

// A member's value: a plain JSON value, an ordered object or a list of them.
class ValorJson {
public:
    ValorJson(QJsonValue v = QJsonValue()) : json_(std::move(v)) {}
    static ValorJson Lista(std::vector<ValorJson> itens);
    static ValorJson Objeto(const ObjetoJson& objeto);
    // A number written as the given text, which the caller has read as a JSON number
    // (digits are kept however many there are).
    static ValorJson NumeroComoTexto(const QByteArray& texto);
    QByteArray Texto() const;

private:
    QJsonValue json_;
    QByteArray texto_;  // set for lists and objects
    bool composto_ = false;
};

class ObjetoJson {
public:
    void Add(const QString& nome, ValorJson valor) { membros_.emplace_back(nome, std::move(valor)); }
    bool Vazio() const { return membros_.empty(); }
    // Compact text: {"a":1,"b":"x"}.
    QByteArray Texto() const;
    const std::vector<std::pair<QString, ValorJson>>& Membros() const { return membros_; }

private:
    std::vector<std::pair<QString, ValorJson>> membros_;
};

// A list's compact text: [ ... ].
QByteArray TextoLista(const std::vector<ObjetoJson>& objetos);

} // namespace torka::json
