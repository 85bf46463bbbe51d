// TF_Titulo_Pagar_Detalhe_Modalidade ("Modalidade de Pagamento"): edits one payment modality
// of a payable, the current row of the payable editor's Q_Titulo_Modalidade. The paying bank
// chooses the one visible bank tab; each tab holds the modality, value, supplier account and
// the bar-code entry with its layout choice, which is cut into the row by the bar-code type's
// field map and listed in the grid of cut fields. The save runs the Banrisul PIX rules and
// the posting checks of the dataset; "&Atualizar Fornecedor" copies the account or PIX key
// into the supplier registry; "&Leitor" sets up the serial bar-code reader.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "finance/treasury/modalities/LeitorCodBar.h"
#include "finance/treasury/modalities/ModalidadeDataset.h"

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"

#include <memory>

namespace Ui {
class TF_Titulo_Pagar_Detalhe_Modalidade;
}

namespace torka::ui {
class Edit;
class RadioGroup;
class TabSheet;
class SpeedButton;
}

namespace torka::modalidades {

// One bank tab: its paying bank, its free bar-code entry and layout choice, and for 237
// which layout it serves.
struct TabBanco {
    int banco;
    const char* tab;
    const char* entrada;
    const char* leiaute;
    int cnab240;  // -1 any layout, 0 any but "CNAB 240", 1 "CNAB 240"
};
const std::vector<TabBanco>& TabsBanco();

class TF_Titulo_Pagar_Detalhe_Modalidade : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // What the screen reads of the payables list's current title.
    struct DadosTitulo {
        double codigoFornecedor = 0;
        double codigoFavorecido = 0;  // 0: the account is the supplier's
        int utiliza_devolucao = 0;
    };
    TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, ModalidadeDataset& dados, const DadosTitulo& titulo);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    QString leiaute_pagfor;
    double NovoCodBanco = 0;

    void MostraTabBanco();
    void FormShowModalidade(QObject* sender);
    void DBEdit2Exit();
    void SpeedButton6Click();
    void B_GravaClickModalidade(QObject* sender);
    void Grava() override;
    void B_AtualizaCadFornClick();
    void B_LeitorClick();
    void SetarCodBarraBoleto();
    void MontaGridCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    // A packet of the reader: into the paying bank's entry.
    void CodigoLido(const QString& codigo);

    // The visible bank tab and its entry and layout choice (nullptr: none).
    const TabBanco* TabAtual() const;
    ui::TabSheet* Tab(const TabBanco& t) const;
    ui::Edit* EntradaCodBar() const;
    ui::RadioGroup* LeiauteCodBar() const;

    db::MemoryDataset Q_Grid;
    db::DataSource DS_Grid;
    LeitorCodBar Leitor;
    ui::SpeedButton* B_AtualizaCadForn = nullptr;
    ui::SpeedButton* B_Leitor = nullptr;
    std::unique_ptr<Ui::TF_Titulo_Pagar_Detalhe_Modalidade> tela;

private:
    db::Query& Q() const { return dados_.Q_Titulo_Modalidade; }
    bool EmEdicao() const;
    int Banco() const;
    QString Modalidade() const;
    bool ConfereChaveBradescoCnab240();
    void AtualizaLampadas();

    ModalidadeDataset& dados_;
    DadosTitulo titulo_;
};

} // namespace torka::modalidades
