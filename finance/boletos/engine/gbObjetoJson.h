// One JSON object read straight from its UTF-8 bytes, for the titles of a list: reading
// each of 100,000 title objects through QJsonDocument (a parsed document, then a
// QJsonObject walked by key) was most of a remittance's time.
//
// The reader takes only plain JSON that QJsonDocument reads the same way, and declines
// everything else, so that the caller then reads the object through QJsonDocument and
// gets that road's result or its message. It declines: a repeated key in an object
// (QJsonDocument would keep the last; ChaveRepetidaJson below finds it), keys that are not printable ASCII without escapes,
// numbers with an exponent or more than 18 characters, strings with control characters,
// invalid UTF-8, characters from U+D800 up (surrogates, non-characters, U+FFFD) or
// escapes other than the JSON ones, lists that hold objects or lists, nesting past 64
// objects, a member's path of more than 255 characters, and anything after the object.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace torka::boletos {

// A member's value, with the questions the title's conversions ask of a QJsonValue, named
// as QJsonValue names them, so that one conversion serves both readings.
class TgbValorJson {
public:
    enum class Tipo { Nulo, Logico, Numero, Texto, Lista };

    bool isNull() const { return fTipo == Tipo::Nulo; }
    bool isBool() const { return fTipo == Tipo::Logico; }
    bool isDouble() const { return fTipo == Tipo::Numero; }
    bool isString() const { return fTipo == Tipo::Texto; }
    bool isArray() const { return fTipo == Tipo::Lista; }
    bool toBool() const { return fLogico; }
    double toDouble() const { return fNumero; }
    // Empty for a value that is not a string, as QJsonValue gives it.
    const QString& toString() const
    {
        if (!fFeito) {
            if (fSimples)
                fTexto = QString::fromLatin1(fBruto.data(), fBruto.size());
            else if (fTipo == Tipo::Texto)
                fTexto = fDecodificado.toString();
            fFeito = true;
        }
        return fTexto;
    }
    // A string of plain ASCII without escapes: its bytes are its characters, and
    // Bruto gives them without making the text. For a number Bruto is its text as written.
    bool Simples() const { return fSimples; }
    QByteArrayView Bruto() const { return fBruto; }
    // A string's bytes between its quotes as written (escapes and UTF-8 as they stand):
    // the same bytes give the same text.
    QByteArrayView Escrito() const { return fEscrito; }
    // The number when it is whole and fits an int, else 0 (QJsonValue::toInt).
    int toInt() const;
    const std::vector<TgbValorJson>& toArray() const { return fItens; }

private:
    friend class LeitorObjetoJson;
    // Back to a null value, keeping the room of its list.
    void recomeca()
    {
        fTipo = Tipo::Nulo;
        fLogico = false;
        fNumero = 0;
        fSimples = false;
        fFeito = false;
        fBruto = {};
        fEscrito = {};
        fDecodificado = {};
        if (!fTexto.isNull())
            fTexto = QString();
        fItens.clear();
    }
    Tipo fTipo = Tipo::Nulo;
    bool fLogico = false;
    double fNumero = 0;
    bool fSimples = false;
    mutable bool fFeito = false;
    QByteArrayView fBruto, fEscrito;
    // A member's decoded text in the reader's room, valid during the call that hands the
    // member on (an item of a list has its own text).
    QStringView fDecodificado;
    mutable QString fTexto;  // made from fBruto or fDecodificado when first asked for
    std::vector<TgbValorJson> fItens;
};

// Hands on every member of the object that is not itself an object, in the text's order,
// by its dotted path ({"Sacado": {"Nome": "x"}} gives "Sacado.Nome"); Membro returns false
// to decline. True when the object was read whole and nothing declined it. The object's
// text must begin with its "{" and end with its "}". A value lasts for the call only: what
// is kept of it is what toString() gives.
bool LerObjetoJson(QByteArrayView objeto,
                   const std::function<bool(const QString& caminho, const TgbValorJson& valor)>& membro);
// The same with each path as its ASCII bytes, valid during the call.
bool LerObjetoJsonPorCaminho(QByteArrayView objeto,
                             const std::function<bool(QByteArrayView caminho, const TgbValorJson& valor)>& membro);

// A key written twice in one object of a JSON text, which QJsonDocument reads as the
// last of the two: its dotted path ({"Sacado": {"Nome": 1, "Nome": 2}} gives
// "Sacado.Nome"), and the place (0-based) of the object it is in when the text is a list
// of objects (-1 when the text is one object).
struct TgbChaveRepetida {
    int Item = -1;
    QString Caminho;
};
// The first such key in the text's order; nothing when every object names each key once.
// The text must be valid JSON (QJsonDocument read it).
std::optional<TgbChaveRepetida> ChaveRepetidaJson(QByteArrayView json);

} // namespace torka::boletos
