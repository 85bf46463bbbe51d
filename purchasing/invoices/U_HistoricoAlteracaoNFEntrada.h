// TF_HistoricoAlteracaoNFEntrada ("Histórico de alterações Efetuadas..."): the change history
// of one purchase invoice, read only; a title click orders the list by that column.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_HistoricoAlteracaoNFEntrada;
}

namespace torka::purchasing {

class TF_HistoricoAlteracaoNFEntrada : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_HistoricoAlteracaoNFEntrada(QWidget* owner = nullptr);
    ~TF_HistoricoAlteracaoNFEntrada() override;

    void SetSequencialNota(double valor) { FSequencialNota = valor; }

    db::Query Q_Historico;
    db::DataSource DS_Historico{&Q_Historico};
    std::unique_ptr<Ui::TF_HistoricoAlteracaoNFEntrada> tela;

private:
    double FSequencialNota = 0;
};

} // namespace torka::purchasing
