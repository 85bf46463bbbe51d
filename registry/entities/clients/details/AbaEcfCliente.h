// The client form's tab "ECF": whether the client is exported to the point-of-sale module and
// with which discount (once a point of sale integrated the client the export stays; switching
// it off cancels the pending point-of-sale rows at once, and during an edit zeroes the
// discount), and the fixed due days of its titles: days of the month (digits and commas only)
// or weekdays, one flag a day from Sunday in DIAS_SEMANA_PERMITIDOS.
#pragma once

#include <QWidget>

#include <array>

namespace torka::ui {
class CheckBox;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}

namespace torka::registry {

class CadastroCliente;

class AbaEcfCliente : public QWidget {
public:
    AbaEcfCliente(QWidget* parent, CadastroCliente& cliente);

    // The controls as the client row stands: the discount by the export, the fixed-days
    // group by its box and kind, the weekdays from their column.
    void Atualiza();
    // The weekday boxes as the column's flags ("1000001": Sunday and Saturday).
    static QString FlagsDias(const std::array<bool, 7>& dias);

    CadastroCliente& cliente;
    ui::DBCheckBox* cbExportarParaModuloPDV;
    ui::DBEdit* edtDescontoVendaECF;
    ui::DBCheckBox* chkDiasFixos;
    ui::DBRadioGroup* rdgTipoMes;
    ui::DBEdit* edtDiasPermitidos;
    std::array<ui::CheckBox*, 7> rdgDiasSemana{};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void aplicaDiasFixos();
    void gravaDiasSemana();
};

} // namespace torka::registry
