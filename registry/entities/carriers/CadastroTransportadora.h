// The carrier row of an entity (TORKA_VEN.TRANSPORTADORA by ID_ENTIDADE), without screen: its
// 66 stored columns as one table from which the statements are built, the defaults of a new
// row, the rules of the CT-e, MDF-e and subcontracting settings, the save checks in their
// order (each a Recusa naming the control to focus) and the save, which writes the row with
// the carrier link row as one savepoint of the entity editor's transaction and commits nothing.
//
// The company's CNPJ (the freight-card calls' key) is kept as text, leading zeros and
// letters included. Clearing the manager's code removes the manager from the row.
#pragma once

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/EntidadeRegras.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/values/Variant.h"

#include <functional>
#include <optional>

namespace torka::registry {

// The installation's carrier switches (TORKA.CONFIG_TORKA), read once per editor.
struct ConfiguracaoTransportadora {
    bool validaSubcontratado = false; // CTE_VALIDA_CAD_SUBCONTRATADO
    Variant empenhoCf, empenhoCiot;   // CTE_CODIGO_EMPENHO_CF / _CIOT
    Variant especieCf, especieCiot;   // CTE_ESPECIE_TITULO_CF / _CIOT (species ids)
    Variant empresaCf, empresaCiot;   // CTE_EMPRESA_TITULO_CF / _CIOT
    QString mascaraCpf;               // mascara_cpf
    static ConfiguracaoTransportadora Le();
};

// The subcontracting types, in the radio group's order.
inline constexpr const char* kTiposSubcontratacao[] = {"CC", "CF", "CI", "CA"};

class CadastroTransportadora {
public:
    explicit CadastroTransportadora(CadastroEntidade& entidade);
    CadastroTransportadora(const CadastroTransportadora&) = delete;
    CadastroTransportadora& operator=(const CadastroTransportadora&) = delete;

    // Reads the configuration and the current company's CNPJ and opens the entity's row.
    // False when the current company has no TORKA_FIS.EMPRESA row: nothing is opened then.
    bool Abre();
    // Puts the row into editing: a new row with the defaults when the entity has none.
    void Edita();
    bool Editando() const;
    // Whether the entity is a company ("J"), by the entity editor's row.
    bool EntidadeJuridica() const;
    // The plate's edit mask by the entity's country (55: "LLL 0A00").
    QString MascaraPlaca() const;

    // Checking "Gerar CTRC no Fechamento do Frete" needs a purchase-freight method whose
    // commission species debits and gives titles; a refusal unchecks it (GERA_CTRC 0).
    std::optional<Recusa> VerificaCtrc();
    // "Descontar Taxa de Monitoramento" off: the product kinds unchecked and the fee cleared.
    void DefineTaxaMonitoramento(bool descontar);
    // "Enviar email para Transportadora" off: the auto text goes.
    void DefineEnvioEmail(bool enviar);

    // The CT-e switch (GERAR_CONHECIMENTO_TRANSPORTE): on sets null rates to 0; off clears the
    // series, the PIS/COFINS situation, the rates, the out-of-state series and, without MDF-e,
    // the RNTRC.
    void DefineCte(bool gerar);
    void DefineSerieForaEstado(bool utiliza);
    // The MDF-e switch: off clears the MDF-e series, emitter, order category, automatic
    // generation and, without CT-e, the RNTRC.
    void DefineMdfe(bool gerar);
    // The emitter type 2 takes no transporter type ("NS").
    void DefineTipoEmitente(int tipo);
    // "Subcontratado": off clears the payable, the card and its bearer and the type; on, with
    // the validation switch and no type stored, proposes "CF" for a company and "CC" otherwise.
    void DefineSubcontratado(bool subcontratado);
    // Chooses the subcontracting type ("" none). With the validation switch a company may only
    // take "CF" and a person "CC" or "CI": another choice is set back and its message returned.
    // "CF" and "CI" fill the payable's defaults once; "CC" clears the payable.
    std::optional<Recusa> EscolheTipoSubcontratacao(const QString& tipo);
    // The bearer of a person carrier is the entity itself.
    void CopiaPortadorDaEntidade();

    // The code edits' exits: the description of the typed code; a refusal when it is unknown.
    std::optional<Recusa> SaiGerente();
    std::optional<Recusa> SaiPisCofins();
    // The other code edits' exits, by the edit's name (CodigosTransportadora.cpp): the freight
    // method, entry category, operation natures, bank, paying company and MDF-e category.
    std::optional<Recusa> SaiCodigo(const QString& controle);
    static QStringList ControlesComCodigo();

    // The save checks in their order; a passed check fills the stored ids it resolves.
    std::optional<Recusa> Verifica();
    // Posts (the checks, the refusal shown through mostra), applies and writes the link row.
    // False when a check refused; a database error undoes both and is raised again.
    bool Grava();
    // Writes the row's pending change at once (after a card lookup); false when refused.
    bool GravaAgora();

    CadastroEntidade& entidade;
    ConfiguracaoTransportadora configuracao;
    // CGC of the current company, as text.
    QString CNPJ_Empresa;
    // Shows a refusal of the post (the screen sets its own).
    std::function<void(const Recusa&)> mostra;

    db::Query QryTransportadora;
    db::DataSource DsqryTransportadora{&QryTransportadora};
    db::UpdateSQL UpdQryTransportadora;

private:
    void aoInserir();
    void antesGravar();
    void limpa(std::initializer_list<const char*> colunas);
    Variant valor(const char* coluna) const;
    void define(const char* coluna, const Variant& v);
    std::optional<Recusa> verificaPisCofins();
    std::optional<Recusa> verificaPagar();
    std::optional<Recusa> verificaMdfe();

    TEntidade dados_;
};

} // namespace torka::registry
