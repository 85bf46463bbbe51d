// The host's two payment-file screens as the payment writers see them. Both
// belong to the host: the library never creates them and works on the
// instances the host hands to an export. The host implements these interfaces
// on its own screens (host/U_Enviar_Pagamento_Banco*), so the header is shared
// by both sides, here in the platform both link, and holds nothing but pure
// virtual members.
#pragma once

#include <QString>
#include <optional>

namespace torka::db {
class Query;
}

namespace torka::payments {

// `TF_Enviar_Pagamento_Banco`: the sending screen. Its query `Q_Pagamento` is
// on the batch to send and `Q_Parametro` on the batch's paying account; the
// writers re-open `Q_Arquivo` from `SQLArquivo` and read `Q_Remessa` and
// `Q_Lote` with their own parameters.
class SendingScreen {
public:
    virtual ~SendingScreen() = default;
    virtual db::Query& Q_Pagamento() = 0;
    virtual db::Query& Q_Parametro() = 0;
    virtual db::Query& Q_Arquivo() = 0;
    virtual db::Query& Q_Remessa() = 0;
    virtual db::Query& Q_Lote() = 0;
    virtual QString SQLArquivo() const = 0;
};

// `TF_Enviar_Pagamento_Banco_Senha`: the password screen, holder of the file
// dialog, the CNPJ and CPF checks and four working fields of a run.
class PasswordScreen {
public:
    virtual ~PasswordScreen() = default;
    // `OpenDialog1` opened on the proposed path: the chosen path, or nothing
    // when the user cancels.
    virtual std::optional<QString> ChooseFile(const QString& proposedPath) = 0;
    // `CheckCGC1` / `CheckCPF1`: the number set and the component's `Valid`.
    virtual bool ValidCnpj(const QString& cnpj) = 0;
    virtual bool ValidCpf(const QString& cpf) = 0;

    virtual double TotalGerado() const = 0;
    virtual void SetTotalGerado(double value) = 0;
    virtual double TotalPagar() const = 0;
    virtual void SetTotalPagar(double value) = 0;
    virtual double QtdRegistrosControle() const = 0;
    virtual void SetQtdRegistrosControle(double value) = 0;
    virtual double QtdRegistros() const = 0;
    virtual void SetQtdRegistros(double value) = 0;
};

} // namespace torka::payments
