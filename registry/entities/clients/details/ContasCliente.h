// The client's ledger accounts per company (TORKA_FIS.PARAMETRO_CLIENTE) and per sales-order
// category (TORKA_VEN.CONTA_CATEGORIA) with their account rules, and the automatic analytic
// account a company's accounting parameters may ask for. An account is offered and accepted
// only when it is released for clients (TORKA_FIS.CONTA_CONTABIL_CLIENTE), of the last level
// and active; every write runs at once inside the entity editor's transaction.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"
#include "registry/entities/EntidadeRegras.h"

#include <optional>
#include <variant>

namespace torka::registry {

class CadastroCliente;

// A ledger account released for clients, read by its number among the accounts of a company
// (and, with daMatriz, of the head company the company is a branch of).
struct ContaCliente {
    Variant codigo;
    QString descricao;
    bool ativa = true;
    bool possuiFilhos = false;
};
std::optional<ContaCliente> LeContaCliente(const QString& base, const Variant& empresa, const Variant& conta, bool daMatriz);

// Before an account search: the notice when no active last-level account released for clients
// exists (of the company; of every company with 0); the search opens all the same.
std::optional<Recusa> VerificaContasCliente(const Variant& empresa);
// The client account search: last-level active accounts released for clients whose description
// holds the typed words ("Descrição", "Conta", "Classificação"; the account in column 2).
QString PesquisaContasCliente(const Variant& empresa);
// The description of the client's own account typed as its number (CONTA): an active
// last-level account released for clients; none when there is no such account.
std::optional<QString> DescricaoContaCliente(const Variant& conta);
// The synthetic account search of the automatic analytic account: active accounts with
// children of the types the company's group configures ("Descrição", "Conta",
// "Classificação"; the account in column 2).
QString PesquisaContasSinteticas(const Variant& empresa);

class ContasEmpresaCliente {
public:
    explicit ContasEmpresaCliente(CadastroEntidade& entidade);

    // "Adiciona": refused while the client's own account (CONTA) is filled; otherwise one row
    // is appended (rows are never added by moving past the last one).
    std::optional<Recusa> Adiciona(const QString& contaDoCliente);
    // The company column left: an empty company drops the row; a company without a chart of
    // accounts is refused (EAbort after the message).
    void EmpresaSaida();
    // The account column left: the account checked (released for clients, last level, active)
    // and the row written.
    void ContaSaida();
    // Posts and writes the row: a row without company or account is dropped; the company and
    // the account are checked as on leaving their columns.
    void Grava();
    void Exclui();

    FilhaCliente lista;

private:
    void verificaEmpresa();
    void verificaConta();
    bool permiteInsercao_ = false;
};

class ContasCategoriaCliente {
public:
    explicit ContasCategoriaCliente(CadastroEntidade& entidade);

    // Posts and writes the row after its checks (messages on the named field); a second row of
    // the same category shows "Esta Categoria de Entrada já está cadastrada." and writes nothing.
    // False when the row was not written (it stays in editing).
    bool Grava();
    void Exclui();
    // The category-account editor's exits.
    void CategoriaSaida();
    void HistoricoSaida();
    void EmpresaSaida();
    // "Não foi localizado conta contábil ..." for an account that is not an active one of the
    // row's company (EAbort after the message).
    void ContaSaida();
    // The category-account editor's searches: the categories, the histories, the companies the
    // user may use that have ledger accounts, and the active last-level client accounts of the
    // row's company (of every company while the company edit is empty; the notice to set the
    // accounts up when there are none, the search opening still).
    static PesquisaCodigo PesquisaCategoria();
    static PesquisaCodigo PesquisaHistorico();
    static PesquisaCodigo PesquisaEmpresa();
    PesquisaCodigo PesquisaConta() const;

    FilhaCliente lista;

private:
    void antesGravar();
    Variant empresaDaLinha() const;
};

// The automatic analytic account of the tab "Contabilidade".
class ContaAnaliticaCliente {
public:
    explicit ContaAnaliticaCliente(CadastroCliente& cliente);

    // Some accounting parameters of the company's group ask for it (both switches at 1).
    bool UsaContaAnaliticaAutomatica(const Variant& empresa) const;
    // The panel's edit may be used while the client has no account in the company yet.
    bool PodeCriar(const Variant& empresa) const;
    // The synthetic account typed: its description, or the refusal (not registered, inactive,
    // not synthetic, of another type than the configured one).
    std::variant<QString, Recusa> ContaSintetica(const QString& texto) const;
    // The type check: none configured, or the first configured type equal to the given one.
    std::optional<Recusa> ValidaTipoContaSintetica(const QString& tipo, const Variant& empresa) const;
    // "Confirma": saves the client first (so it has its code), asks, creates and links the
    // account inside the entity editor's transaction and reloads the client's account. True
    // when the account was created.
    bool Confirma(const QString& contaSintetica);

    CadastroCliente& cliente;
};

} // namespace torka::registry
