// The rancher row of an entity (TORKA_PEC.PECUARISTA), without screen: the rancher editor
// keeps one CadastroPecuarista over the entity its CadastroEntidade holds, and writes inside
// that entity's transaction, committing nothing itself.
//
// Abre reads the entity's row in editing, or begins a new one with its defaults (the entity's
// document, person type F or J, FUNRURAL off with incidence "R", indicator "1", lots 0). The
// post checks the RUC check digit of a foreign company, the extra CNPJ and the reserved lots;
// a refusal is handed to Aviso and aborts the post. GravaDados writes the row and the link row
// as one savepoint: a failure undoes both and leaves the row in editing.
#pragma once

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/EntidadeRegras.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>
#include <optional>

namespace torka::registry {

// The switches of TORKA.CONFIG_TORKA the rancher's checks read.
struct ConfiguracaoPecuarista {
    int codigoPais = 55;             // CODIGO_PAIS_EMPRESA
    bool validaRuc = false;          // VALIDA_RUC_REGISTRO_EXTERIOR
    bool validarCnpjCpf = false;     // VALIDAR_CNPJ_CPF
    bool lotesReservados = false;    // LOTES_ABATE_MANUAL_RESERVADOS
    static ConfiguracaoPecuarista Le(const QString& baseDeDados);
};

// The row as the checks read it.
struct FichaPecuarista {
    QString cpfCnpj;
    QString tipoPessoa;
    bool possuiCnpj = false;
    QString cnpj;
    std::optional<long long> loteInicial;  // empty when not filled
    std::optional<long long> loteFinal;
};

// The database routines the checks call: the RUC check digit of a base (digits only) and the
// CNPJ check (false for an invalid CNPJ).
struct ConsultasPecuarista {
    std::function<QString(const QString& base)> digitoRuc;
    std::function<bool(const QString& cnpj)> cnpjValido;
};

// The checks before the row is posted, in their order; the first refusal.
std::optional<Recusa> VerificaPecuarista(const ConfiguracaoPecuarista& cfg, const FichaPecuarista& ficha,
                                         const ConsultasPecuarista& consultas);
// The routines as the database answers them.
ConsultasPecuarista ConsultasDaBase(const QString& baseDeDados);

class CadastroPecuarista {
public:
    explicit CadastroPecuarista(CadastroEntidade& entidade);
    CadastroPecuarista(const CadastroPecuarista&) = delete;
    CadastroPecuarista& operator=(const CadastroPecuarista&) = delete;

    // Opens the entity's rancher row in editing, or a new row when it has none.
    void Abre();
    // Whether the row was read from the database (false for a new rancher).
    bool Existe() const { return existe_; }
    int IdPecuarista() const;

    // Posts a pending edit (the checks), writes the row and the link row in one savepoint of
    // the entity's transaction. A refused check returns false (Aviso has shown it); a database
    // error undoes both, puts the row back in editing and is raised again.
    bool GravaDados();

    // Writes a pending row (its checks and its statement, no link row) and puts it back in
    // editing, as the child lists need before they change; false when a check refused it.
    bool GravaPendente();

    // The FUNRURAL rule: without FUNRURAL itemised, or with the incidence on the sales ("R"),
    // a row in editing gets rate 0 and incidence "R". Returns whether the rate may be typed
    // (an incidence other than "R").
    bool HabilitaFunrural(bool destaca);

    // Shows a refused check (the screen sets it; none without screen).
    std::function<void(const Recusa&)> Aviso;
    // The last refused check.
    std::optional<Recusa> recusa;

    ConfiguracaoPecuarista configuracao;
    ConsultasPecuarista consultas;

    db::Query Q_Pecuarista;
    db::DataSource DS_Pecuarista{&Q_Pecuarista};
    db::UpdateSQL Upd_Pecuarista;

private:
    void aoInserir();
    void antesGravar();

    CadastroEntidade& entidade_;
    TEntidade dados_;
    bool existe_ = false;
};

// Carries a change of the entity's document into its rancher row when that row still holds
// the old document, saving it with every check; a refusal raises EAbort, which aborts the
// entity's save. Installed into CadastroEntidade by RegistraPapelPecuarista.
void PropagaDocumentoPecuarista(CadastroEntidade& entidade, const QString& anterior, const QString& novo);
void RegistraPapelPecuarista();

} // namespace torka::registry
