// The bulk client assignment of an agent (TF_Entidade2_Representante_Adiciona_Cliente), without
// screen: links to the agent every client of his counted regions ("Todos"), of one of his
// regions, of one delivery sector of his regions, those already served by another agent with
// a region in common, or one client. Blocked clients and clients linked to him already (removed
// links included) are never linked again; a region without a sector takes part unless a sector
// is asked for. The links are written at once inside the entity editor's transaction, each
// client once whatever two workstations do at the same time.
#pragma once

#include "registry/entities/EntidadeRegras.h"

#include <QString>

#include <optional>

namespace torka::registry {

class CadastroRepresentante;

enum class OpcaoAdicao { Regiao, Setor, Agente, Cliente, Todos };

class AdicionaClientes {
public:
    explicit AdicionaClientes(CadastroRepresentante& agente);

    // AtivaCampos: the option chosen; its code starts at 0 and its name at "-".
    void Seleciona(OpcaoAdicao opcao);
    OpcaoAdicao Opcao() const { return opcao_; }

    // Leaving the code edit with codigo: 0 passes as 0; another code must pass the option's
    // check (its message otherwise) and shows its name.
    std::optional<Recusa> Informa(double codigo);
    double Codigo() const { return codigo_; }
    const QString& Nome() const { return nome_; }

    // The option's search (parameter :CODIGO_REPRESENTANTE; the first column is returned).
    QString Pesquisa() const;

    // "&OK": the option's code must be given (its message otherwise); the clients linked.
    std::optional<Recusa> Confirma(int& vinculados);

private:
    CadastroRepresentante& agente_;
    OpcaoAdicao opcao_ = OpcaoAdicao::Todos;
    double codigo_ = 0;
    QString nome_ = QStringLiteral("-");
};

} // namespace torka::registry
