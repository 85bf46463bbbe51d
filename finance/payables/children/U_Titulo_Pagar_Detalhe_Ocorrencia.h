// TF_Titulo_Pagar_Detalhe_Ocorrencia ("Detalhes Ocorrências"): the entry of one occurrence of
// the payable editor's title. It owns no data: its controls are bound to OcorrenciasTitulo's
// dataset, whose checks run when the row is posted. It reads the chosen kind, refuses a kind the
// user may not give, and sets the complement edit as the kind asks (RegraDoComplemento). Its
// search offers only the kinds the user may give.
#pragma once

#include "core/forms/C_DetailGrid2.h"

#include <memory>

namespace Ui {
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
}

namespace torka::payables {

class OcorrenciasTitulo;
class TituloPagarDataset;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* owner, OcorrenciasTitulo& ocorrencias, TituloPagarDataset& titulos);
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

    void FormShowOcorrencia(QObject* sender);
    void DBEdit1Exit();
    void b_ocorrenciaClick();
    void AdrockMaskEdit1Change();

    std::unique_ptr<Ui::TF_Titulo_Pagar_Detalhe_Ocorrencia> tela;

private:
    OcorrenciasTitulo& ocorrencias_;
    TituloPagarDataset& titulos_;
    bool semBarras_ = false;  // the date mask: the complement keeps the digits only
};

} // namespace torka::payables
