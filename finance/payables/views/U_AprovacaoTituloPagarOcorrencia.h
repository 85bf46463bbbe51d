// TF_AprovacaoTituloPagarOcorrencia ("Histórico Cancelamento de Visto e Aprovação"): the
// cancellations of visas and approvals of one worklist item, read only.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_AprovacaoTituloPagarOcorrencia;
}

namespace torka::payables::views {

class TF_AprovacaoTituloPagarOcorrencia : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarOcorrencia(QWidget* owner = nullptr);
    ~TF_AprovacaoTituloPagarOcorrencia() override;

    // Binds the four keys for the item of the kind ("T", "I", "M", "O") and opens the list.
    void AbreItem(const QString& tipo, double chave);

    db::Query Q_Ocorrencia;
    db::DataSource DS_Ocorrencia{&Q_Ocorrencia};
    std::unique_ptr<Ui::TF_AprovacaoTituloPagarOcorrencia> tela;
};

} // namespace torka::payables::views
