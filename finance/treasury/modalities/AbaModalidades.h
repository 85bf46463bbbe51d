// The "Modalidade Pagamento" tab of the payable editor: the grid of the title's
// modalities (DBGrid3 over Q_Titulo_Modalidade), "Valor Carteira" above it and the add,
// modify and delete buttons, which open the modality screen on the row. Opening the tab
// only reads: the wallet value is shown as it stands to be assigned, never saved.
#pragma once

#include "finance/treasury/modalities/LinhaModalidade.h"
#include "finance/treasury/modalities/ModalidadeDataset.h"
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace torka::ui {
class DBGrid;
class Label;
class SpeedButton;
}

namespace torka::modalidades {

class AbaModalidades : public QObject {
    Q_OBJECT
public:
    struct Controles {
        ui::DBGrid* DBGrid3 = nullptr;
        ui::SpeedButton* SpeedButton1 = nullptr;  // "Ad&iciona"
        ui::SpeedButton* SpeedButton2 = nullptr;  // "&Modifica"
        ui::SpeedButton* SpeedButton3 = nullptr;  // "Excl&ui"
        ui::Label* lblValorCarteira = nullptr;    // the value shown after "Valor Carteira"
    };
    AbaModalidades(QWidget* editor, const Controles& controles);
    ~AbaModalidades() override;

    // --- what the payable editor gives
    std::function<TituloDaModalidade()> Titulo;
    std::function<double()> LiquidoHoje;          // the title's net value today
    std::function<bool()> TituloBaixado;          // DATA_BAIXA is set
    std::function<double()> ValorCarteiraGravado; // the title's VALOR_CARTEIRA
    std::function<bool()> NotaEntradaFechada;     // v_nota_entrada_fechado
    std::function<void(bool)> FavorecidoAlteravel;
    std::function<void()> GravaTitulo;            // the title saved before a modality is added
    std::function<bool()> SoAlteracao;            // the title is locked: no modality is added
    int utiliza_devolucao = 0;

    ModalidadeDataset dados;
    SituacaoModalidades situacao;

    // Opens the title's modalities and works out the tab's state.
    void Abre();
    void Adiciona();
    void Modifica();
    void Exclui();
    // The screen the buttons open (F_Titulo_Pagar_Detalhe_Modalidade).
    TF_Titulo_Pagar_Detalhe_Modalidade* Tela();

private:
    TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo DadosDaTela() const;
    QWidget* editor_;
    Controles c_;
    QPointer<TF_Titulo_Pagar_Detalhe_Modalidade> tela_;
};

// The settlements of the title outside its modalities (TORKA_FIN.PAGAMENTO_TITULO).
double PagoForaDeModalidade(double sequencialTitulo);

} // namespace torka::modalidades
