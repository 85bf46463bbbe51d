// TF_CEP ("Pesquisa CEP"): the postal-code screen every address editor asks. Consulta looks one
// CEP up without showing anything; Pesquisa shows the address search modally and looks the
// chosen row's CEP up. Dados holds the outcome of the last Consulta. The search grid keeps its
// rows between showings.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Form.h"
#include "registry/postal/ServicoCep.h"

namespace torka::ui {
class DBGrid;
class Edit;
class PopupMenu;
class SpeedButton;
class SpinEdit;
class ToolBar;
}

namespace torka::registry::postal {

class TF_CEP : public ui::Form {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* owner = nullptr, std::shared_ptr<integrations::soap::ComponenteSoap> componente = {});
    ~TF_CEP() override;

    ServicoCep Servico;
    TDadosCEP& Dados = Servico.Dados;

    int Consulta(const QString& pCEP) { return Servico.Consulta(pCEP); }
    // -2 when the screen closes with anything but OK, else Consulta of the chosen row's Cep.
    int Pesquisa();
    void Inicializa() { Servico.Inicializa(); }
    void SincronizaTabelas() { Servico.SincronizaTabelas(); }

    // "&Localizar": the service's addresses for the filters, in the order received.
    void B_LocalizarClick();

    db::MemoryDataset cdsCep;
    db::DataSource dsCep{&cdsCep};
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Localizar = nullptr;
    ui::Edit* edtUF = nullptr;
    ui::Edit* edtMunicipio = nullptr;
    ui::Edit* edtEndereco = nullptr;
    ui::Edit* edtBairro = nullptr;
    ui::SpinEdit* seLimite = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
};

// The entity editor's shared instance, while it exists.
inline TF_CEP* F_CEP = nullptr;

} // namespace torka::registry::postal
