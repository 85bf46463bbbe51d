// The one reader of the JSON replies of every outside service. A reply is read
// only within two limits: its size (that of an HTTP answer) and the depth of its
// nesting, checked by a scan that keeps no stack before anything is parsed; a
// reply past either, or one that is not JSON, is a failure with its reason, never
// a value. The values come as Qt's JSON document; the field search of the trip
// monitoring, which needs an object's members in the order written, takes the
// same reply as an ordered tree.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace torka::integrations {

// What a reply may hold at most, in UTF-8 bytes (an HTTP answer's own limit).
inline constexpr qsizetype kTamanhoMaximoJson = 2 * 1024 * 1024;
// How many arrays and objects may be open at once: a service's reply holds a few;
// thousands are an attack on the reader's stack.
inline constexpr int kProfundidadeMaximaJson = 64;

struct LeituraJson {
    QJsonDocument documento;
    QString motivo;  // why the text was not read; empty when it was
    bool lida() const { return motivo.isEmpty(); }
};
LeituraJson LeJson(const QString& texto);

// The reply as an object or as a list; nullopt when it is something else or not
// JSON, with the reason in `motivo` when given.
std::optional<QJsonObject> LeObjetoJson(const QString& texto, QString* motivo = nullptr);
std::optional<QJsonArray> LeListaJson(const QString& texto, QString* motivo = nullptr);

// A value with its object's members in the order the text has them: scalars as
// text (strings without their quotes, numbers and literals as written).
struct ValorOrdenado {
    enum class Tipo { Objeto, Lista, Escalar } tipo = Tipo::Escalar;
    QString texto;
    std::vector<std::pair<QString, ValorOrdenado>> membros;
    std::vector<ValorOrdenado> itens;
};
// The same reply, read within the same limits, as an ordered tree.
std::optional<ValorOrdenado> LeJsonOrdenado(const QString& texto, QString* motivo = nullptr);

} // namespace torka::integrations
