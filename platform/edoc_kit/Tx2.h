// The TX2 text that the e-document screens write for the kit: one field a line
// ("name=value", the layout ID after the name's first underscore),
// blocks opened by INCLUIR<kind> and closed by SALVAR<kind>, repeated groups
// enclosed by INCLUIRPARTE=<group> ... SALVARPARTE=<group> that may nest, and
// several documents one after another. Block words are matched without letter
// case, so the NF-e's upper-case words and the CT-e/MDF-e's "incluirCTe" read
// alike; the outermost block is one document.
#pragma once

#include "platform/values/Exceptions.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace torka::edoc_kit {

// A text the kit cannot take; the message names the line.
class ErroKit : public Exception {
public:
    using Exception::Exception;
};

struct Tx2Campo {
    QString nome;   // as written ("nNF_B08")
    QString id;     // the layout ID, upper case ("B08", "RODO_6"); empty when the name has none
    QString valor;
    int linha = 0;
};

struct Tx2Bloco {
    QString tipo;   // "" for a document opened by INCLUIR, "ITEM", "COBRANCA", "CTE", "INFNF" ...; parts "PARTE"
    QString parte;  // the group of a part ("Nref", "DI" ...)
    int linha = 0;
    std::vector<Tx2Campo> campos;
    std::vector<Tx2Bloco> filhos;

    // The value of the first field with this layout ID (upper case), or empty.
    const Tx2Campo* campo(const QString& id) const;
};

struct Tx2Lote {
    bool formatoTx2 = false;       // began with "Formato=tx2"
    QString numLote;               // "NumLote=" outside the documents
    std::vector<Tx2Bloco> documentos;
    std::vector<bool> ignorarModo; // per document: "ignorarmodo=true" after it
};

// Reads the text; an unclosed or mismatched block, a field outside every block
// or a line that is neither field nor block word raises ErroKit naming its line.
Tx2Lote LeTx2(const QString& texto);

// The same reading one document at a time, so that a large batch is never whole in
// memory: each call to proximo reads up to the end of the next document. The fields
// outside the documents go to `lote` (its documentos left empty); a document's
// "ignorarmodo" comes after it, so its flag is final only once the next one is read.
class LeitorTx2 {
public:
    explicit LeitorTx2(QStringView texto) : texto_(texto) {}

    // The next document into `documento`; false at the end of the text, with the last
    // block's closing checked. Raises ErroKit as LeTx2.
    bool proximo(Tx2Bloco& documento);

    Tx2Lote lote;

private:
    static constexpr size_t kProfundidadeMaxima = 32;
    void exigeProfundidade(int numero) const;

    QStringView texto_;
    qsizetype posicao_ = 0;
    int numero_ = 0;
    std::vector<Tx2Bloco> pilha_;
    // The fields' names met so far with their IDs: the items of a document repeat the same
    // few dozen names, and each field shares its name's texts instead of copies of its own.
    // A key is a view of its entry's own name.
    struct NomeLido {
        QString nome;
        QString id;
    };
    std::unordered_map<std::u16string_view, NomeLido> nomes_;
    const NomeLido& nomeLido(QStringView nome);
};

} // namespace torka::edoc_kit
