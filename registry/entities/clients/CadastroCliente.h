// The client role of the entity being edited, without screen: the row of TORKA_FIN.CLIENTE
// (keyed by ID_ENTIDADE; CODIGO_CLIENTE is the entity's CODIGO_ENTIDADE), its defaults, its
// save and the postal-code and head-office checks. The client editor (TF_Entidade2_Cliente)
// keeps one; it writes on the entity editor's connection inside the entity editor's one
// transaction and never commits.
//
// The save (GravaCliente) runs the row's checks (VerificaCliente) when the pending edit is
// posted, and writes the row and the client link row as one savepoint: a refused check, a
// refused billing postal code or a refused write leaves nothing of the save behind and the
// row in editing with the user's values.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "registry/entities/EntidadeRegras.h"
#include "registry/entities/clients/VerificacoesCliente.h"

#include <QString>

#include <functional>
#include <optional>

namespace torka::registry {

class CadastroEntidade;

// The route's description from TORKA_FIN.CIDADE_REGIAO CR and its TORKA_FIN.CIDADE CI: the
// city, its state and the route's distance.
inline constexpr char kDescricaoRota[] = "CI.DESCRICAO || ' - ' || CI.UF || ' - ' || 'Km Rota ' || CR.KM_ROTA";

// The text the editor shows for a write the database refused: the three known rules by name,
// anything else as "Erro durante a gravação dos dados." and the database's message.
Recusa RecusaGravacaoCliente(const QString& mensagemBanco);

// Shows a refusal as a dialog of its kind with one OK button.
void MostraRecusa(const Recusa& r);

// The client's document by the entity's legal form ("J", "F" or "E") and the company's
// country: its label and the edit mask of CGC (empty: none). At home the configured CNPJ or CPF
// mask; abroad the configured nomenclature with its mask when it is filled, else "CNPJ" or
// "CPF" without; a foreign entity "CNPJ/CPF" without mask.
struct DocumentoCliente {
    QString rotulo;
    QString mascara;
};
DocumentoCliente DocumentoDoCliente(const QString& formaJuridica, const ConfiguracaoEntidade& cfg);

// The client row's masks and number formats as it opens: CGC as DocumentoDoCliente, the
// head-office CNPJ with the CNPJ mask, the billing state two capitals, the limits
// "###,###,##0.00" and the coupon-sale discount "##0.00".
void AplicaFormatosCliente(db::Dataset& cliente, const QString& formaJuridica, const ConfiguracaoEntidade& cfg);

class CadastroCliente {
public:
    explicit CadastroCliente(CadastroEntidade& entidade);
    CadastroCliente(const CadastroCliente&) = delete;
    CadastroCliente& operator=(const CadastroCliente&) = delete;

    // Opens the entity's client row; an entity without one begins a new row (the defaults),
    // one whose ORIGEM is empty is put into editing with ORIGEM "C".
    void Abre();
    // Saves the row: true when the caller may go on. A refused check, postal code or write
    // shows its message (through mostra) and returns false; other faults are raised.
    bool GravaCliente();
    // Whether the postal code is registered (a foreign client always passes; an empty code
    // fails silently; a missing one shows "O CEP %s não está cadastrado.").
    // Gives the client its client type's standard price table
    // (TORKA_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE), inside the entity editor's
    // transaction: committed with the rest when the entity editor commits.
    void AtualizaTabelaPrecoTipoCliente(double codigoCliente, double sequencialTipoCliente);
    bool ValidaCEP(const QString& cep);
    // The billing postal code's exit, from the local postal-code tables, only while the row is
    // edited: the street when empty, the city and state of the code (always under credit
    // approval, else only when found); "CEP Inválido!!" for a code without city.
    void CepCobrancaSaida();
    // The head-office CNPJ of a company client (any other client passes).
    bool ValidaCNPJMatriz();

    // What the editor's close still requires: an entity registered after 5 January 2004
    // whose client's registration type asks for an owner or a sales agent needs a saved owner
    // (unless the client type is 14) and a saved sales agent.
    std::optional<Recusa> FaltaParaFechar() const;

    bool Estrangeiro() const;
    bool EmEdicao() const;
    // The last save inserted the client row.
    bool inserindoNovo = false;

    // Shows a refusal or a notice; the screen sets its dialog, the default shows a MessageDlg.
    std::function<void(const Recusa&)> mostra;
    // The taxpayer query of a new company client (CNPJ, state, company code, client code);
    // the entity editor's, set by the screen; none when unset.
    std::function<void(const QString&, const QString&, double, double)> consultaSefaz;
    // Whether the entity editor's entity row is being edited itself (then the entity's
    // IGNORAR_CONSULTA_SEFAZ is left to it).
    std::function<bool()> entidadeEmEdicao;

    CadastroEntidade& entidade;
    ConfiguracaoCliente configuracao;
    db::Query qryCliente;
    db::DataSource dsCliente{&qryCliente};
    db::UpdateSQL updCliente;

private:
    void aoInserir();
    void antesGravar();
    bool cepCobrancaAceito();

    bool recusado_ = false;
};

} // namespace torka::registry
