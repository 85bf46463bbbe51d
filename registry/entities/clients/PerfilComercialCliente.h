// The commercial profile of a client row: the client type and the service type with what they
// copy into the row, the classifications looked up by id (size, floor area, staff size, sales
// public, level) and the sales channel that follows from client type and service type. Each
// exit returns the refusal that keeps the focus in its edit, none when it passes.
#pragma once

#include "platform/db/Dataset.h"
#include "registry/entities/EntidadeRegras.h"

#include <array>
#include <functional>
#include <optional>
#include <variant>

namespace torka::registry {

// One classification: its id column and description column on the client, its table and key,
// the warning for an id not found, whether it needs the client's service type (and, for floor
// area and staff size, whether only the service type's items count), and what 0 clears.
struct Classificacao {
    const char* campo;
    const char* descricao;
    const char* tabela;
    const char* mensagem;
    bool exigeAtendimento;
    bool doAtendimento;
    bool zeroLimpaId;
};
const std::array<Classificacao, 5>& Classificacoes();

class PerfilComercial {
public:
    explicit PerfilComercial(db::Dataset& cliente) : cliente_(cliente) {}

    // The exit of a classification edit, by its id column.
    std::optional<Recusa> SaidaClassificacao(const char* campo);
    std::optional<Recusa> SaidaTipoCliente();
    std::optional<Recusa> SaidaTipoAtendimento();
    // The search of a profile code edit, by its column (CODIGO_TIPO_CLIENTE, ID_TIPO_ATENDIMENTO
    // or a classification's): the statement ("Código", "Descrição"; the code in column 1; floor
    // area and staff size only those of the client's service type), or the refusal of a
    // classification that needs the service type first.
    std::variant<QString, Recusa> PesquisaPerfil(const char* campo) const;
    // ID_CANAL_VENDAS: the channel the client type gives the service type, else the type's own.
    void BuscaCanalVendas();

    double vCodigoTipoClienteOld = 0;
    double vIdTipoAtendimentoOld = 0;
    double V_SequencialTipoCliente_OLD = 0;
    bool V_UtilizaTabelaPrecoPadrao = false;
    // Gives the client its type's price tables (client code, client-type sequence).
    std::function<void(double, double)> atualizaTabelaPreco;

private:
    void editando();
    db::Dataset& cliente_;
};

} // namespace torka::registry
