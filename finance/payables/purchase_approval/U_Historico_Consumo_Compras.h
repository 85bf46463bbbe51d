// TF_Historico_Consumo_Compras ("Consulta e Impressão de Solicitações de Compra"): the purchase
// requests of a period, request range, material and company, and the consumption-history
// report of the selected ones (TF_Rel_Historico_Consumo_Compras), previewed or printed.
#pragma once

#include "core/reports/C_Print_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/values/DateTime.h"

#include <vector>

class QPushButton;

namespace torka::ui {
class DBGrid;
class DateEdit;
class Edit;
class Label;
}

namespace torka::payables::compras {

class TF_Historico_Consumo_Compras : public reports::TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Historico_Consumo_Compras(QWidget* owner = nullptr);

    // Fills the filters as the purchase-order approval opens the screen.
    void PreencheFiltros(double material, double empresa, DateTime inicio, DateTime fim, double anoSolicitacao,
                         double numeroSolicitacao);

    void SpeedButton2Click(QObject* sender);
    void Button1Click(QObject* sender);
    void b_materialClick(QObject* sender);
    void b_EmpresaClick(QObject* sender);
    void Edit1Exit(QObject* sender);
    void Edit2Exit(QObject* sender);
    // "&Visualiza" (imprimir false) and the print button (true).
    void Imprime_Relatorio(bool imprimir);

    // The SEQUENCIAL_SOLICITACAO of the selected rows, in list order.
    std::vector<long long> Selecionadas() const;

    db::Query Q_Solicitacao;
    db::DataSource DS_Solicitacao{&Q_Solicitacao};
    // The report's base text, kept from the first report built.
    QString sql_test;

    ui::DateEdit* DateEdit1;
    ui::DateEdit* DateEdit2;
    ui::Edit* Edit1;
    ui::SpeedButton* b_material;
    ui::Label* lblMaterial;
    ui::Edit* Edit_Ano_Sol_Inicial;
    ui::Edit* Edit_Numero_Sol_Inicial;
    ui::Edit* Edit_Ano_Sol_Final;
    ui::Edit* Edit_Numero_Sol_Final;
    ui::Edit* Edit2;
    ui::SpeedButton* b_Empresa;
    ui::Label* lblEmpresa;
    ui::SpeedButton* SpeedButton2;
    QPushButton* Button1;
    ui::DBGrid* DBGrid1;
};

inline TF_Historico_Consumo_Compras* F_Historico_Consumo_Compras = nullptr;

} // namespace torka::payables::compras
