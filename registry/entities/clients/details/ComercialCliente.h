// What a client may buy and how its goods are labelled: its order categories, its price tables
// (at most one default), the price table per commercial section, its product lines with the SIF
// plants it refuses for each, its label models and the export layouts of its row. Every child
// row is written at once inside the entity editor's transaction.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"
#include "registry/entities/EntidadeRegras.h"

#include <optional>

namespace torka::db {
class Query;
}

namespace torka::registry {

class CategoriasCliente {
public:
    explicit CategoriasCliente(CadastroEntidade& entidade);
    // The categories the category editor's search offers: the active ones the client lacks.
    QString Pesquisa() const;
    // The category edit's exit: the description of an active category, blank otherwise.
    void CategoriaSaida();
    // "Exclui": a warning without rows, else the question and the deletion.
    void Exclui();

    FilhaCliente lista;

private:
    void antesGravar();
};

class TabelasPrecoCliente {
public:
    explicit TabelasPrecoCliente(CadastroEntidade& entidade);
    // The refusal while the client's type uses the standard price table (code and description
    // of the type), none otherwise.
    static std::optional<Recusa> TipoUsaTabelaPadrao(bool utilizaPadrao, const QString& codigoTipo,
                                                     const QString& descricaoTipo);
    // The tables the search offers (not cancelled, not the client's yet; the company's only
    // with descentralizada).
    QString Pesquisa(bool descentralizada) const;
    // Adds the table of that number (the company's with descentralizada, else the first one);
    // the client's first table becomes its default. The list is re-opened.
    void Adiciona(const Variant& numeroTabela, bool descentralizada);
    // Ticks or unticks "Padrão" of the current table and writes it; a second default is refused.
    void MarcaPadrao(bool padrao);
    void Exclui();

    FilhaCliente lista;

private:
    void antesGravar();
};

class SecoesCliente {
public:
    explicit SecoesCliente(CadastroEntidade& entidade);
    // Appends a row (a new one still blank is not kept beside it).
    void Adiciona();
    void SecaoSaida();
    void TabelaSaida();
    // F3 in the grid: on the section's column (0) the sections, on the table number's (2) the
    // price tables; the chosen one goes into the row (put into editing) with its description.
    // None on another column.
    static std::optional<PesquisaCodigo> Pesquisa(int coluna);
    void Escolhido(int coluna, const Variant& valor);
    // Leaving a grid column: the section's (0) and the table number's (2) refresh their
    // descriptions while the row is edited; leaving the last (3) appends a row when none is
    // edited, or writes the edited one once section and table are filled, and answers true (the
    // focus goes back to the first column).
    bool SaidaColuna(int coluna);
    void Exclui();

    FilhaCliente lista;

private:
    void antesGravar();
};

class LinhasCliente {
public:
    explicit LinhasCliente(CadastroEntidade& entidade);
    // The lines the search offers: those the client does not have yet.
    QString Pesquisa() const;
    // The line code's exit: its description and key; "Linha não cadastrada!" for an unknown one.
    void LinhaSaida();
    // Opens the refused SIF plants of the current line.
    void AbreRestricoes();
    // Saves a pending line first (so a new line has its key), then appends a refused plant.
    void AdicionaRestricao();
    // Deletes the current refused plant (a warning when there is none).
    void ExcluiRestricao();
    void Exclui();

    FilhaCliente lista;
    FilhaCliente restricoes;
};

class EtiquetasCliente {
public:
    explicit EtiquetasCliente(CadastroEntidade& entidade);
    // The label layouts the search offers: active, destination "ET", not the client's yet.
    QString Pesquisa() const;
    // Adds the chosen label layout and writes it.
    void Adiciona(const Variant& idLayout);
    void Exclui();

    FilhaCliente lista;
};

// The export layouts of the client row, checked when their edits are left (only while the row
// is edited): the shipping label layout, the expedition file layout, the invoicing file.
void LayoutEtiquetaSaida(db::Query& cliente);
void LayoutExpedicaoSaida(db::Query& cliente);
void ArquivoFaturamentoSaida(db::Query& cliente);

} // namespace torka::registry
