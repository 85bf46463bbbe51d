// A title written down as JSON: one object whose keys are the title model's own property
// paths ("NossoNumero", "DataVencimento", "Cedente.ContaBancaria.Banco.Codigo",
// "Sacado.Endereco.CEP", ...), so any title the engine takes can be written and read back.
// Texts are strings (numbers are taken as their digits), amounts "1234,56" or numbers, dates
// "dd/mm/yyyy" (empty: not set), lists arrays of strings, kinds their names ("adSim",
// "tiPessoaJuridica"). A key that names no property, or a value of the wrong kind, raises an
// error naming the key.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <vector>

class QJsonObject;

namespace torka::boletos {

class TgbTitulo;

// Writes the object's properties into the title (in the order of their keys).
void LerTituloJson(const QJsonObject& Objeto, TgbTitulo& Titulo);
// One title from the text of one object.
std::unique_ptr<TgbTitulo> TituloDeJson(const QByteArray& Texto);
// The titles of a list of such objects (or of one object).
std::vector<std::unique_ptr<TgbTitulo>> TitulosDeJson(const QByteArray& Texto);
// Every property path a title object may hold.
QStringList CamposTituloJson();

} // namespace torka::boletos
