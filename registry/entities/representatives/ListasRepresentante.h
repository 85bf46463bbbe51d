// The agent's assignment lists, without screen: what the agent may sell and how (order
// categories, product lines, price tables, payment conditions, sales regions, collection
// species, quotas), his order-number batch, his sales team and his substitutes, each one query
// over its link table keyed by the agent's code, plus the read-only list of the sectors of
// his regions. Every list is described once in a table (its link table, key sequence, source,
// constants and question); adding from a search, adding all, changing and deleting are the
// same steps for all of them.
//
// Each action first saves a pending agent and refuses an agent without a saved record
// (CadastroRepresentante::SalvaAntes). Every write goes to the database at once, inside the
// entity editor's transaction. "Adicionar Todas" links only what the single add would offer
// (active categories, price tables not cancelled) and never a second row for a source.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "registry/entities/EntidadeRegras.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace torka::registry {

class CadastroRepresentante;

enum class Lista { Categorias, Linhas, TabelasPreco, CondicoesPagamento, Regioes, Especies, Cotas, Numeracao, Equipe, Suplentes };
inline constexpr int kQuantidadeListas = 10;

// One list: the link table, its key and sequence, the source column it links, the statement
// of the list (parameter :CODIGO_REPRESENTANTE) and of the search offering what is not linked
// yet, and the add-all's source, filter, constants and question (none where the list has no
// add-all).
struct DescricaoLista {
    Lista lista;
    const char* tabela;
    const char* chave;
    const char* sequencia;
    const char* origem;
    const char* escolhido; // the field a search or an editor's code edit fills
    const char* colunas;   // the columns written besides key and agent code
    const char* selecao;
    const char* pesquisa;
    int colunaPesquisa;    // the search's column returned (1-based)
    const char* fonte;     // add-all: the source table (alias S)
    const char* filtro;    // add-all: the source rows offered
    const char* constantes; // add-all: "COLUMN=value" pairs
    const char* pergunta;
    const char* perguntaExclusao;
};
const DescricaoLista& DescricaoDaLista(Lista lista);

class ListaRepresentante {
public:
    ListaRepresentante(CadastroRepresentante& agente, Lista lista);

    // Opens the list for the agent's code (the regions also for the sector given).
    void Abre();
    // Starts a new row (its key, the agent's code and defaults) for an editor.
    bool Novo();
    // Writes the row being edited (its checks first): false after a refused check.
    bool Grava();
    // Adds the source row chosen in the search (its first returned value); false when it is
    // refused or nothing was chosen.
    bool AdicionaEscolhido(const Variant& valor);
    // Deletes the current row after the question; false when not confirmed or no row.
    bool Exclui();
    // Links every source row not linked yet after the list's question: the rows added.
    int AdicionaTodas();

    // The exit step of a code field of the row's editor: the names beside it, or the refusal.
    std::optional<Recusa> SaidaCodigo(const QString& campo);

    const DescricaoLista& descricao;
    CadastroRepresentante& agente;
    // The regions list shows one sector at a time.
    Variant setor;
    // Asks a Yes/No question (true for Yes); the default is a confirmation box.
    std::function<bool(const QString&)> confirma;

    db::Query query;
    db::DataSource ds{&query};
    db::UpdateSQL upd;

private:
    void aoNovo();
    void antesGravar();
    bool existeOutro(const QString& coluna) const;
};

// Every list of an agent and the sectors of his regions, opened together by the agent form.
class ListasRepresentante {
public:
    explicit ListasRepresentante(CadastroRepresentante& agente);
    ListaRepresentante& operator[](Lista lista) { return *listas_[static_cast<int>(lista)]; }
    // Opens every list and the sectors (then the regions of the first sector).
    void Abre();
    // Moves the regions list to the sector the sectors list shows.
    void MostraSetor();
    // "Adiciona" of the order numbering: only while the agent has none.
    bool PodeAdicionarNumeracao() const;
    void SetConfirma(const std::function<bool(const QString&)>& confirma);

    db::Query qrySetores;
    db::DataSource dsSetores{&qrySetores};

private:
    CadastroRepresentante& agente_;
    std::array<std::unique_ptr<ListaRepresentante>, kQuantidadeListas> listas_;
};

} // namespace torka::registry
