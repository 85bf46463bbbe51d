// The client's small detail editors without screen: the material family/group links (their
// own query and save, a duplicate pair refused with its message), the information its
// suppliers give about it (a restricted type accepts only its listed values), the document
// type of a credit document and the CPF of a dependant.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"
#include "registry/entities/clients/details/PesquisaCodigo.h"
#include "registry/entities/EntidadeRegras.h"

#include <functional>
#include <optional>

namespace torka::registry {

class FamiliaGrupoCliente {
public:
    explicit FamiliaGrupoCliente(CadastroEntidade& entidade);

    // Opens the one link of those codes; with insere a new link of the client is appended.
    void PreparaDetalhe(int cliente, int familia, int grupo, bool insere);
    // The family's name; a changed family empties the group.
    void FamiliaSaida();
    // The group search needs a family first ("O código da família não é válido.").
    bool PodePesquisarGrupo();
    // The groups of the family typed.
    PesquisaCodigo PesquisaGrupo() const;
    void GrupoSaida();
    // Writes the link; a pair the client already has shows "Esta família e este grupo já
    // estão cadastrados." and stays in editing. False when nothing was written.
    bool Grava();

    // After a save, with the saved codes (the client editor re-opens its list on them).
    std::function<void(int cliente, int familia, int grupo)> AtualizaGridFamiliaGrupo;

    CadastroEntidade& entidade;
    db::Query q;
    db::DataSource ds{&q};
    db::UpdateSQL upd;

private:
    int cliente_ = 0;
    QString familiaLida_;
};

class InformacoesCliente {
public:
    explicit InformacoesCliente(CadastroEntidade& entidade);

    // Opens the suppliers that have information for the client, and the first one's information.
    void Abre(double codigoCliente);
    // The information of the supplier now selected (none when the client has no information).
    void SelecionaFornecedor();
    // The supplier and the information type are typed only on a new row.
    bool ChavesEditaveis() const;
    // The value's description, and the value checked against the type's list.
    void ValorSaida();
    // The searches of the supplier, the information type and the values of the row's type.
    static PesquisaCodigo PesquisaFornecedor();
    static PesquisaCodigo PesquisaTipo();
    PesquisaCodigo PesquisaValor() const;
    void Grava();
    void Exclui();

    db::Query Q_Entidade2_Fornecedor;
    db::DataSource DS_Entidade2_Fornecedor{&Q_Entidade2_Fornecedor};
    FilhaCliente lista;

private:
    void verificaValor();
};

// The refusal of a credit document type that does not belong to the client's registration type.
std::optional<Recusa> VerificaDocumentoCredito(const Variant& idTipoCadastro, const Variant& idTipoDocumento);
// The document types of the client's registration type the client has not delivered yet.
PesquisaCodigo PesquisaDocumentoCredito(const Variant& idTipoCadastro, const Variant& codigoCliente);
// A dependant's CPF when the installation checks documents: only blanks, dots, hyphens and
// digits; no digits passes; eleven digits with their check digits. "CPF inválido !" otherwise.
std::optional<Recusa> VerificaCpfDependente(const QString& cpf, bool validarCnpjCpf);

} // namespace torka::registry
