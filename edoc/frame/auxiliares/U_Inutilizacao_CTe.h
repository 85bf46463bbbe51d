// TF_Inutilizacao_CTe ("Inutilização CTe"): the voiding screen of CT-e numbers, with the
// company and the issuing carrier (the company's own carrier entity proposed); only through
// the e-document server.
#pragma once

#include "edoc/frame/auxiliares/U_Inutilizacao_eDoc.h"

namespace torka::edoc {

class TF_Inutilizacao_CTe : public TF_Inutilizacao_eDoc {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QWidget* owner = nullptr);

    // The issuing entity proposed when the screen opens.
    void fncSetEmitente(double pEmitente);
    // The issuer's code typed (leaving the field): its name, the row's issuer, the history.
    void edtEmitenteExit();
    void sbEmitenteClick();
    void EmpresaEscolhida();

    QComboBox* DBLookupComboBox1 = nullptr;
    ui::Edit* edtEmitente = nullptr;
    ui::Label* lblEmitente = nullptr;
    QToolButton* sbEmitente = nullptr;
    EmitenteCTe Emitente;
    double EmitentePadrao = 0;

protected:
    TipoInutilizacao tipo() const override { return TipoInutilizacao::CTe; }
    FaixaInutilizacao faixa() const override;
    void abreHistorico() override;

private:
    void emitentePadrao();
    int empresa() const;
};

} // namespace torka::edoc
