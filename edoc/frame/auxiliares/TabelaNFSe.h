// The e-document server's own table of service invoices, "TspdNFSe", reached through the
// workstation's ODBC data source "EdocNFSe". A key typed by hand marks a rejected RPS as sent.
#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace torka::edoc {

struct ChaveNFSe {
    QString chave;       // the municipality's verification key, as typed
    QString numeroNFSe;  // the invoice (RPS) number
    QDate data;          // the authorisation date written
    int codigoMunicipio = 0;  // the company's IBGE code, seven digits
};

// "chave_dd/mm/yyyy 00:00:00_1_municipio": the protocol text the server keeps for the invoice.
QString ProtocoloChaveNFSe(const ChaveNFSe& c);

class TabelaNFSe {
public:
    virtual ~TabelaNFSe() = default;
    // Sets the invoice's row to "ENVIADA" with the key, only while it is "REJEITADA"; the rows
    // changed. Connection and statement errors are raised.
    virtual int aplicarChave(const ChaveNFSe& c) = 0;
};

// The table through the ODBC data source of that name (unixODBC), values bound.
std::unique_ptr<TabelaNFSe> TabelaNFSePorOdbc(const QString& fonte = QStringLiteral("EdocNFSe"));

} // namespace torka::edoc
