// The payable editor's modality dataset Q_Titulo_Modalidade with its update object and
// the totals query Q_Total_Modalidade: the one road through which a modality row is
// read, created, changed and deleted. The dataset events hold the record's rules: the
// defaults of a new row and the posting checks, which work on a copy of the row and
// change it only when every rule passed. What the events need of the title and of the
// screen comes through TituloDaModalidade and the hooks, so the rules run without a
// window.
#pragma once

#include "finance/treasury/modalities/ArranjoModalidade.h"
#include "finance/treasury/modalities/LinhaModalidade.h"
#include "finance/treasury/modalities/RegrasModalidade.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>

namespace torka::modalidades {

// What the modality rules read of the title being edited.
struct TituloDaModalidade {
    double sequencial = 0;
    double codigoFornecedor = 0;
    double codigoFavorecido = 0;
    double valor = 0, valorAberto = 0, valorAtualizado = 0, valorLiquido = 0;
    // What the modality screen takes as defaults and warnings: the supplier's and the
    // favoured party's columns of the payables list, the local company, the observation.
    FornecedorDoTitulo favorecido;
    double codigoEmpresaLocal = 0;
    QString observacaoPagfor;
    // The payables list's row of the title, for the controls bound to the title's own
    // columns (Bradesco's DOC purpose); none outside the payable editor.
    db::DataSource* fonteTitulo = nullptr;
};

class ModalidadeDataset {
public:
    ModalidadeDataset();
    ModalidadeDataset(const ModalidadeDataset&) = delete;
    ModalidadeDataset& operator=(const ModalidadeDataset&) = delete;

    db::Query Q_Titulo_Modalidade;
    db::UpdateSQL Upd_Titulo_Modalidade;
    db::DataSource DS_Titulo_Modalidade;
    db::Query Q_Total_Modalidade;

    // Opens both queries for the title.
    void Abre(const TituloDaModalidade& titulo);
    void Reabre();
    const TituloDaModalidade& Titulo() const { return titulo_; }
    void SetTitulo(const TituloDaModalidade& titulo) { titulo_ = titulo; }

    // Totals of the title: all modalities less the rejected, and the settled ones.
    double ValorTotal();
    double ValorBaixado();

    // The current row as values, and the values written back into the row.
    LinhaModalidade LinhaAtual() const;
    void EscreveLinha(const LinhaModalidade& linha);

    // Post, apply and commit in one transaction (one of the caller's when it has one);
    // on an error everything is rolled back, the row goes back into edit with what was
    // typed and the error is raised again.
    void Grava();

    // --- what the screen gives the rules
    std::function<QString()> LeiautePagfor;         // the screen's paying-bank layout
    std::function<void()> GravaCamposBoleto;        // SetaValorCampoBoleto(true) of the screen
    std::function<void(FocoRecusa)> Foca;           // focus after a refusal
    // The payable editor's rounding to cents; nearest cent when not set.
    std::function<double(double)> ArredondaValor;

private:
    void DepoisDeInserir();
    void AntesDeGravar();

    TituloDaModalidade titulo_;
};

// The statements, from the table of columns.
QString SqlTituloModalidade();
QString InsertTituloModalidade();
QString UpdateTituloModalidade();
QString DeleteTituloModalidade();
QString SqlTotalModalidade();

} // namespace torka::modalidades
