// The JSON form of a title: one object whose keys are the title model's property
// paths (gbTituloCampos.h), either dotted ("Cedente.ContaBancaria.Banco.Codigo") or
// nested ({"Cedente": {"ContaBancaria": {...}}}). Texts are strings (a number is
// taken as its digits); dates "dd/mm/yyyy" (an empty string: not set); amounts
// JSON numbers (87.5) or texts in one of two forms, pt-BR "1.234,56" or plain
// "1234.56"; at most two decimals, and a text whose dot may be a thousands separator
// or a decimal point ("1.000", "12.345") is refused; enumerations their member names
// ("toRemessaRegistrar", "tiPessoaJuridica"); Instrucoes a list of lines. An
// unknown key, a value of the wrong kind and a member given twice (the same key twice in
// an object, or a dotted and a nested key of one member) are refused, naming the key.
// A title read whole must carry a portfolio its bank lists (MotivoCarteira); what else
// the values must hold together (a sound CPF or CNPJ, ...) is checked before a slip or a
// file is made (gbConfereTitulo.h).
//
// The boleto slip and the collection files read titles through these two routines.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace torka::boletos {

// Sets the members the object names; the others keep their values.
void LerTituloJson(const QJsonObject& objeto, TgbTitulo& titulo);

// A JSON text holding a list of title objects (or a single object): appends a title
// for each, in order. A refused object names its place in the list ("Título 2: ...").
void LerTitulosJson(const QByteArray& json, TgbTituloList& titulos);

// The titles of a JSON list read one at a time, again as often as asked, so a list of
// many titles need not be held as titles: what LerTitulosJson gives and raises, title
// by title. The text must outlive the reader.
class TgbTitulosJson {
public:
    explicit TgbTitulosJson(const QByteArray& json);
    // False for a text that is not a plain list of objects (one object, invalid JSON,
    // other values): it is read whole with LerTitulosJson.
    bool EmPartes() const { return fEmPartes; }
    int Quantidade() const { return static_cast<int>(fObjetos.size()); }
    // Title Indice (0-based) as a new title. Raises what LerTitulosJson raises for the
    // list when this title is refused (the text's own JSON fault first, when it has
    // one); null when the object is not JSON that the whole text reads otherwise.
    // One thread at a time: the reader keeps the paths of the object read before.
    std::unique_ptr<TgbTitulo> Ler(int Indice) const;
    ~TgbTitulosJson();

private:
    struct Caminhos;  // the paths met in the object read before, for the next one
    const QByteArray& fJson;
    std::vector<std::pair<qsizetype, qsizetype>> fObjetos;
    bool fEmPartes = false;
    std::unique_ptr<Caminhos> fCaminhos;
};

// The same read into titles of their own: one object, or a list (or one object).
std::unique_ptr<TgbTitulo> TituloDeJson(const QByteArray& json);
std::vector<std::unique_ptr<TgbTitulo>> TitulosDeJson(const QByteArray& json);
// Every property path a title object may hold.
QStringList CamposTituloJson();

// One member in the JSON form above; raises for an unknown path.
QJsonValue ValorJsonDoCampo(const TgbTitulo& titulo, const QString& caminho);

// The members of the title that differ from a new title, as dotted keys.
QJsonObject TituloParaJson(const TgbTitulo& titulo);

} // namespace torka::boletos
