// The carrier's child rows, without screen: its cargo insurance policies, its CT-e and MDF-e
// series per company, its debt-clearance certificates (TORKA_VEN.TRANSPORTADORA_SEGURO, _CTE,
// _CND), the purchase-freight split and the sale-freight methods per company
// (TORKA_VEN.RATEIO_VALOR_FRETE_COMPRA, TRANSPORTADORA_FRETE_VENDA). Each row is checked in
// its BeforePost (a refusal shown through the carrier's mostra, the post refused) and written
// at once inside the entity editor's transaction (GravacaoNaTransacao.h).
//
// Rows written for a carrier whose own row was never saved are removed when its editor closes
// (DescartaOrfaos), so the entity editor's commit does not keep children of no carrier. The
// insurers' overlap check leaves out the row being changed, and a company gets one series row.
#pragma once

#include "registry/entities/carriers/CadastroTransportadora.h"

#include <QDate>

#include <optional>

namespace torka::registry {

class FilhosTransportadora {
public:
    explicit FilhosTransportadora(CadastroTransportadora& transportadora);
    FilhosTransportadora(const FilhosTransportadora&) = delete;
    FilhosTransportadora& operator=(const FilhosTransportadora&) = delete;

    // Opens every list for the carrier's key.
    void Abre();
    // Whether the connected user may change insurance data (PERMITE_ALTERAR_DADOS_SEGURO).
    bool PermiteAlterarSeguro() const;

    // Posts the pending row of the list and writes it, with the rows a grid posted before; false
    // when a check refused (shown).
    bool Grava(db::Query& q);
    // Deletes the current row and writes the deletion (no question here).
    void Exclui(db::Query& q);

    // A CT-e series row whose company also has an MDF-e series only loses its CT-e series
    // (the returned message says so); any other is deleted. Likewise for the MDF-e series.
    QString ExcluiSerieCte();
    QString ExcluiSerieMdfe();
    // Adds the MDF-e series row of a company that has no series row of the carrier yet.
    void IncluiSerieMdfe(int codigoEmpresa);

    // The insurer typed in a policy: its name beside it; an unknown one is refused and both are
    // cleared. An empty or zero code does nothing.
    std::optional<Recusa> SaiSeguradora();
    // The company typed in a series row: its name beside it (none when it has no row).
    void SaiEmpresaSerie();
    // Whether the carrier uses an out-of-state series; when not, a changed series row loses it.
    bool PreparaSerieForaEstado();

    // The freight grids' cells (GradesFrete.cpp). The purchase split's columns: 0 company,
    // 1 and 3 the shares, 2 and 4 their species' codes. A key typed in the grid puts the row
    // into editing (a new one on an empty grid); a species chosen for column 2 or 4 is the
    // share's; leaving column 2 shows its species' code and tells the column to go to (3),
    // leaving column 4 shows its code and posts the row (-1: stay).
    void EditaRateio();
    void EscolheEspecieRateio(int coluna, const Variant& especie);
    int SaiColunaRateio(int coluna);
    // The sale freight's columns: 0 company, 1 its name, 2 the freight method, 3 its
    // description, 4 the transhipment method, 5 its description. Leaving a column puts the row
    // into editing (a new one on an empty grid) and shows the name of its code; a company or
    // method chosen in a search goes into its column with its name.
    void EditaFreteVenda();
    void EscolheFreteVenda(int coluna, const Variant& codigo);
    void SaiColunaFreteVenda(int coluna);
    // The hint shown under the sale-freight grid for a column, and the column's search
    // (TF_PesquisaGlobal5, first column returned; empty for a column without one).
    static QString DicaFreteVenda(int coluna);
    static QString PesquisaFreteVenda(int coluna);
    // The species search of the split's shares (TF_PesquisaGlobal, no word search).
    static QString PesquisaEspecies();

    // Removes the child rows of a carrier whose own row is not in the database.
    void DescartaOrfaos();

    db::Query qryTransportadora_Seguro;
    db::DataSource dsTransportadora_Seguro{&qryTransportadora_Seguro};
    db::UpdateSQL updTransportadora_Seguro;
    db::Query qryTransportadora_Serie;
    db::DataSource dsTransportadora_Serie{&qryTransportadora_Serie};
    db::UpdateSQL updTransportadora_Serie;
    db::Query Q_SerieEmpresa;
    db::DataSource DS_SerieEmpresa{&Q_SerieEmpresa};
    db::UpdateSQL Upd_SerieEmpresa;
    db::Query qryCND;
    db::DataSource dsCND{&qryCND};
    db::UpdateSQL updCND;
    db::Query Q_Rateio_Frete_Compra;
    db::DataSource DS_Rateio_Frete_Compra{&Q_Rateio_Frete_Compra};
    db::UpdateSQL Upd_Rateio_Frete_Compra;
    db::Query Q_Transportadora_Frete_Venda;
    db::DataSource DS_Transportadora_Frete_Venda{&Q_Transportadora_Frete_Venda};
    db::UpdateSQL Upd_Transportadora_Frete_Venda;

private:
    void recusa(const Recusa& r);
    void antesGravarSeguro();
    void antesGravarSerie();
    void antesGravarCnd();
    void antesGravarRateio();
    void antesGravarFreteVenda();
    Variant carregadora() const;

    CadastroTransportadora& transportadora_;
};

} // namespace torka::registry
