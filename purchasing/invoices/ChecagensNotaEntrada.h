// The checks that run whenever the invoice row of the list's query is posted, in their order:
// the document model, the numbering of a transmitted invoice, the party codes taken from the
// tax numbers, the issue date against the delivered purchase orders, the entry date and the
// billing of the orders a return gives back, the commitment and cost object under the unified
// chart, a change of category, and the access key of an electronic document. The first that fails
// refuses the post.
#pragma once

#include <QString>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::purchasing {

// Where the refused value is typed.
enum class CampoNota { Nenhum, Modelo, Numero, Serie, Chave };

struct RecusaNota {
    QString mensagem;
    bool aviso = false;  // a warning; else an error
    CampoNota campo = CampoNota::Nenhum;
};

// Checks the row being posted (old values: as read). chaveHabilitada: the access-key edit is
// enabled (the key rule), which asks for the electronic-document checks. Sets CODIGO_FORNECEDOR
// and CODIGO_CLIENTE from the typed tax numbers on the way.
std::optional<RecusaNota> ChecaNotaEntrada(db::Dataset& nota, bool chaveHabilitada);

} // namespace torka::purchasing
