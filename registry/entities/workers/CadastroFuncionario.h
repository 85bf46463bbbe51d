// The worker rows of the entity being edited, without screen: TORKA_RH.FUNCIONARIO by entity
// and type ("PR" employee, "TR" outside worker), their new-row defaults and numbering, the save
// checks in their order and the write, inside the entity editor's one transaction
// (CadastroEntidade): the row and its link row are one savepoint, and the entity editor commits.
//
// The row is also the rights record of the database user in its USERNAME. Only a holder of
// the administration role sets or changes that name or the rights: for other users a new row
// takes the rights' defaults and a changed row keeps its stored rights and name. A name must be
// a database user holding the application role, and names one row only; each change of it is
// written to the audit log.
#pragma once

#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/EntidadeRegras.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace torka::registry {

// The role through which the database grants users' rights, and the application role every
// worker's user must hold.
inline constexpr const char* kRoleAdministrador = "TORKA_ADMIN";
inline constexpr const char* kRoleAplicacao = "TORKA_USER";

// Whether the connected user holds the administration role.
bool UsuarioAdministrador();
// Whether nome (trimmed, upper-cased) is a database user holding the application role.
bool UsuarioDoBancoComRoleAplicacao(const QString& nome);

class CadastroFuncionario {
public:
    // tipo: "PR" (employee) or "TR" (outside worker).
    explicit CadastroFuncionario(CadastroEntidade& entidade, const QString& tipo = QStringLiteral("PR"));

    // Opens the entity's rows of this type; codigoRe or codigoEmpresa 0 = any.
    void AbreQuery(int codigoRe = 0, int codigoEmpresa = 0);
    // Appends a new row with its defaults (identity, numbering, rights).
    void Novo();

    // Asked before a registration number already used in the company is replaced by the
    // company's next one (the question's text); false keeps the row unsaved.
    std::function<bool(const QString&)> Confirma = [](const QString&) { return true; };

    // The save checks and adjustments on the pending row, in their order; the first refusal.
    std::optional<Recusa> Verifica();
    // Checks, then writes the pending row and the entity's link row for the role inside the
    // entity's transaction. A refusal leaves the row pending with the user's values; a database
    // error undoes both writes, leaves the row pending and is raised again.
    std::optional<Recusa> Grava();

    // The next numeric reference: the employee's the largest in use plus one, the outside
    // worker's the first number missing from those in use.
    int ProximaReferencia() const;
    // Whether the entity is a natural person whose document is a vehicle owner's and that
    // already has a worker row (its outside worker then needs the mother's name and references).
    bool ProprietarioDeVeiculo() const;

    // Before a list row is written for the worker: an empty query gets a new row and a pending
    // row is saved (Grava); the refusal when it could not be.
    std::optional<Recusa> GravaSePendente();
    // Runs trabalho as one savepoint of the entity editor's transaction (opened when none is):
    // undone alone and raised again on an error, committed only by the entity editor.
    void NaTransacao(const std::function<void()>& trabalho);
    // The shown worker's code (0 without a row), whether it is dismissed, and its entity.
    int Codigo() const;
    bool Demitido() const;
    CadastroEntidade& Entidade() const { return entidade_; }
    const QString& Tipo() const { return tipo_; }

    // Readmits the shown dismissed worker: a new row of the same entity, company, sex, name and
    // type with a new code and registration number, written in the entity's transaction; the
    // rows of that company are reopened with the new one first, in editing. False when the row
    // is not dismissed or the insert failed ("Não foi possível readimitir o funcionário!").
    bool Readmite();
    // Copies the payroll data of worker origem (and, for the administration role, its rights)
    // into the shown row, after Confirma agrees; reopens the rows. Returns a refusal's message.
    QString CopiaDadosDe(int origem);

    // The field exits of the "Geral" tab, in edit or insert state. The company: its name, the
    // company's FPAS where payroll is in use, and with registration numbers by company the
    // company's next number for a new row or a moved one. The cost object: its description,
    // refused when it is not active. The typed user name: refused unless it is a database user
    // holding the application role.
    void SaiEmpresa();
    // Where payroll is in use: the FPAS of the row's company (or the session's) into the row,
    // empty when the company has none; whether the company lets a worker carry another FPAS.
    void PreencheFpasDaEmpresa();
    bool PermitePersonalizarFpas() const;
    std::optional<Recusa> SaiObjetoCusto();
    std::optional<Recusa> SaiUsuario();
    // A typed PIS/PASEP number: refused when the database's check says it is invalid (the value
    // stays).
    static std::optional<Recusa> VerificaPis(const QString& texto);
    // The worker's photo and signature, written to the stored row at once (a pending row is
    // saved first). The photo's file name is at most 30 characters; the signature is a bitmap.
    // Returns the refusal.
    std::optional<Recusa> GravaFoto(const QString& arquivo);
    std::optional<Recusa> GravaAssinatura(const QString& arquivo);
    // The stored photo's bytes and the name it came from (empty without one).
    std::pair<QByteArray, QString> Foto() const;

    // The "Pagamento Orçamento" box: whether budget approval has a mode.
    bool pagamentoOrcamento = false;

    db::Query qryFuncionario;
    db::DataSource dsFuncionario{&qryFuncionario};
    // The entity's earlier contracts: its dismissed rows other than the shown one's dismissal.
    db::Query qryHistorico;

private:
    void aoNovoRegistro();
    void escolheUpdate();
    int proximoRe(int codigoEmpresa) const;
    int codigoFuncionario() const;
    bool terceiro() const { return tipo_ == u"TR"; }
    void padroesDireitos();
    // A driver's data where the company's commercial parameters ask for them; the refusal.
    std::optional<Recusa> verificaMotorista() const;
    int numeroRegistro(int codigo, int codigoEmpresa) const;
    // The typed ledger account number: the key of that account in the company or its head
    // office, refused when unknown, inactive or not of the last level.
    std::optional<Recusa> verificaConta();
    std::optional<Recusa> gravaImagem(const char* coluna, const QString& arquivo);

    CadastroEntidade& entidade_;
    QString tipo_;
    bool administrador_ = false;
    db::UpdateSQL updCompleto_;
    db::UpdateSQL updRegistro_;
};

} // namespace torka::registry
