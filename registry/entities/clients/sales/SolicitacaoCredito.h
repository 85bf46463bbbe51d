// Credit-limit requests made from the client form, without a screen: the requests' query with
// the client's names (the holder's query of "Solicitar Crédito"), a new request's defaults, the
// client's credit situation, the labels and mask of the client's document, and the crop-credit
// simulator's conversions.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/values/DateTime.h"

#include <QString>

#include <optional>

namespace torka::registry::sales {

// The requests of TORKA_FIN.LIMITE_SOLICITACAO with the client's document and names and the
// texts of their state (INFO_SITUACAO) and origin (ORIGEM_SOLICITACAO). A new request takes
// the next key, the database's date and user, "P" ("Pendente") and the origin "MA"; its
// insert writes the key, client, date, user, reason, amount, state and origin, and a change
// only the reason and the amount.
class SolicitacoesLimiteCredito {
public:
    SolicitacoesLimiteCredito();

    db::Query MainTable{QStringLiteral("Data_Base")};
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_MainTable{&MainTable};

    // The requests of one client (all of them when 0).
    void Abre(double codigoCliente = 0);
};

// Reads the client of the request row and copies its CNPJ or CPF, name and trade name (blank
// when there is no such client); the client's TIPO_PESSOA.
QString DadosClienteSolicitacao(db::Dataset& solicitacao);

// The document's label, the name's label and the mask for a person ("F") or a company ("J");
// none for anything else.
struct RotulosPessoa {
    QString documento;
    QString nome;
    QString mascara;
};
std::optional<RotulosPessoa> RotulosDaPessoa(const QString& tipoPessoa);

// The client's credit situation (one row; amounts shown "#,###,###,##0.00"): the limit, the
// order category's tolerance, the financial debit, the pending orders, the balance, the
// client's and the head office's order limits and the situation's description.
class SituacaoCreditoCliente {
public:
    SituacaoCreditoCliente();
    db::Query qrySituacao{QStringLiteral("Data_Base")};
    db::DataSource dsSituacao{&qrySituacao};
    void Abre(double codigoCliente);
    // The client has a head office (the "Rede" column is shown).
    bool TemMatriz() const;
};

// The crop-credit simulator: an amount in units of a crop at a date, and that quantity in
// hectares (by the crop's average yield) and kilograms.
struct QuantidadeCultura {
    double quantidade = 0;
    QString unidade;
};
struct ConversaoCultura {
    double hectares = 0;
    double quilos = 0;
};
QString DescricaoCultura(const QString& codigoCultura);
QuantidadeCultura CalculaQuantidade(const QString& codigoCultura, double valor, const DateTime& dataBase);
ConversaoCultura ConverteQuantidade(const QString& codigoCultura, double quantidade);

} // namespace torka::registry::sales
