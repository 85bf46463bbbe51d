// The look-up fields of the worker editor as one table: for each field the table behind it, the
// statement its search dialog lists and the column of the chosen row that goes into the field,
// and the read-only description columns of the worker query that the field's exit fills. The
// worker query reads the same descriptions when it opens, and the code fields (FPAS, schooling,
// employment bond) are turned into the row's ids on save.
#pragma once

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Dataset.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <utility>

namespace torka::registry {

struct ConsultaFuncionario {
    const char* campo;       // the worker query's column the user types
    const char* tabela;      // the table looked up
    const char* chave;       // the table's column the field's value matches
    const char* descricao;   // the table's description column
    const char* destino;     // the worker query's read-only column it fills
    const char* extra;       // a second table column filled as well (the job's CBO), or null
    const char* lista;       // the search dialog's columns, with their titles
    int resultado;           // 1-based column of the dialog's row stored in the field
    bool porPalavra;         // word search in the dialog
    int filtro;              // 1-based column the dialog filters first
    bool sempre;             // the exit fills (or empties) even for an empty field
    const char* idPorCodigo; // for a field stored by id, the table's code column the dialog
                             // returns; the field then takes the id of that code's row
};

// The look-ups of the "Geral", "Documentos" and "Folha Pagamento" tabs, in screen order.
std::span<const ConsultaFuncionario> ConsultasFuncionario();
const ConsultaFuncionario* ConsultaDoCampo(const QString& campo);

// The worker query's description columns, as select-list items over the alias F.
QString ColunasDescricaoFuncionario();

// The search of a field as the dialog takes it. The cost objects exclude those already linked
// to worker codigoFuncionario; the ledger accounts are the last-level, active ones of company
// empresa or its head office; the users are the database users holding the application role.
forms::PedidoPesquisa PesquisaDoCampo(const ConsultaFuncionario& c, int codigoFuncionario, int empresa);

// The exit of a look-up field in edit or insert state: its description columns read from the
// table (empty when not found). A chosen code of a field stored by id is first turned into
// the id. Nothing for an empty field unless the look-up always fills.
void PreencheDescricao(db::Dataset& funcionario, const ConsultaFuncionario& c);

// The first column of the first row of sql with its named parameters, null when none.
Variant PrimeiroValor(const QString& sql, std::initializer_list<std::pair<const char*, Variant>> params);

// On save: each code column turned into its id column (empty when the code is unknown).
void ConverteCodigos(db::Dataset& funcionario);

} // namespace torka::registry
