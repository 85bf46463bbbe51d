// The searches of the payable editor's fields: for each field, the dialog it opens (the older
// one with bound parameters, or the newer one with its result column), the statement of the
// rows offered and which column of the picked row goes into the field. The values the
// statements take from the title (supplier, company) are its numeric codes, bound in the
// older dialog and written as numbers in the newer one, whose statement is all it takes.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <utility>
#include <vector>

namespace torka::payables {

// TabelaRateio is the distribution tab's rate table, not a column of the title.
enum class CampoPesquisado {
    Empresa, Local, Especie, Fornecedor, Indice, Banco, Contrato, Matricula, Favorecido, OrdemVenda, TabelaRateio
};

struct PesquisaDeCampo {
    CampoPesquisado campo;
    bool dialogoAntigo = false;  // TF_PesquisaGlobal (bound parameters) instead of TF_PesquisaGlobal5
    QString sql;
    int resultado = 1;           // 1-based column written into the field
    bool buscaPorPalavra = false;
    std::vector<std::pair<QString, Variant>> parametros;  // the older dialog's bound values
};

// The title's values a search may depend on.
struct TituloPesquisado {
    double fornecedor = 0;
    double empresa = 0;
    QString usuario;
};

// The search of a field. The payee search of a title without supplier raises "Informe o
// Fornecedor!".
PesquisaDeCampo MontaPesquisa(CampoPesquisado campo, const TituloPesquisado& titulo);

} // namespace torka::payables
