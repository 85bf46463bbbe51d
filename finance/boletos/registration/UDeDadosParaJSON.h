// The column-to-JSON mapping of the boleto-registration service: one entry per
// JSON field, naming the dataset column it comes from and how it is converted.
// The lists are data, built once on first use and never changed.
#pragma once

#include <QString>

#include <vector>

namespace torka::plugboleto {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString nomeColunaDataSet, QString nomeColunaAPI, TJSONTipoCampo tipo)
        : nomeColunaDataSet_(std::move(nomeColunaDataSet)), nomeColunaAPI_(std::move(nomeColunaAPI)), tipo_(tipo)
    {
    }
    const QString& NomeColunaDataSet() const { return nomeColunaDataSet_; }
    const QString& NomeColunaAPI() const { return nomeColunaAPI_; }
    TJSONTipoCampo TipoDoCampoJSON() const { return tipo_; }
    void SetNomeColunaDataSet(const QString& v) { nomeColunaDataSet_ = v; }
    void SetNomeColunaAPI(const QString& v) { nomeColunaAPI_ = v; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { tipo_ = v; }

private:
    QString nomeColunaDataSet_;  // empty: no column, the type's default is sent
    QString nomeColunaAPI_;
    TJSONTipoCampo tipo_;
};

using ListaCampos = std::vector<TDeDadosParaJSON>;

// The 59 fields of a boleto to register, in the order they are written.
const ListaCampos& ListaCamposBoleto();
// The one field of a PDF request ("TipoImpressao").
const ListaCampos& ListaCamposImpressao();
// The beneficiary's, account's and agreement's fields: JSON names and types only
// (NomeColunaAPI holds the name), for the service's registers; nothing sends them yet.
const ListaCampos& ListaCamposCedente();
const ListaCampos& ListaCamposConta();
const ListaCampos& ListaCamposConvenio();

} // namespace torka::plugboleto
