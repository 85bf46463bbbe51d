// The JSON of the NicePlanet client: objects written with their members in a given order
// (the service's documents list them so), each value escaped by the JSON writer, and the
// reading of a member as the text the client keeps.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace torka::integrations::niceplanet {

// {"a":"1","b":"2"} with string values, in the order given.
QString ObjetoJson(std::initializer_list<std::pair<const char*, QString>> membros);
// The reply as an object / a list; nullopt when it is not one.
std::optional<QJsonObject> ComoObjeto(const QString& texto);
std::optional<QJsonArray> ComoLista(const QString& texto);
// A member as text: a string as it stands, a number as written (integral ones without
// decimals), true/false; empty when missing or null.
QString Texto(const QJsonObject& o, const char* nome);
// "insert_id" and the like as integer text.
QString TextoInteiro(const QJsonObject& o, const char* nome);
bool Verdadeiro(const QJsonObject& o, const char* nome);

} // namespace torka::integrations::niceplanet
