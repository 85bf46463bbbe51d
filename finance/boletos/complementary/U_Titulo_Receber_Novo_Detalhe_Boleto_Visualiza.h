// TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza ("Detalhes Título Receber"): the title a
// complementary or substitute boleto generated, read only, on the screen's data source of it.
#pragma once

#include "core/reports/C_Consult_Form5.h"

#include <memory>

namespace Ui {
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza;
}

namespace torka::db {
class DataSource;
}

namespace torka::boletos::complementar {

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public reports::TF_Consult_Form5 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(db::DataSource& DS_TituloReceberGerado, QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza() override;

private:
    std::unique_ptr<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza> ui_;
};

} // namespace torka::boletos::complementar
