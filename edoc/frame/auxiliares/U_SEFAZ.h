// TF_SEFAZ ("Consulta Cadastro"): the taxpayer registry query of the entity editor. ConsultaCNPJ
// runs the query for a CNPJ and a state without asking anything; ConsultaNovoCNPJ shows the
// screen, where the user picks the state, sees the registry's data and chooses between the
// registry's address and the one the postal-code service gives for the registry's CEP.
// InstalaSefaz makes it the service the entity editor asks (registry/entities/ConsultaSefaz.h).
#pragma once

#include "edoc/frame/auxiliares/CadastroSefaz.h"
#include "platform/ui/Form.h"
#include "registry/entities/ConsultaSefaz.h"
#include "registry/postal/ServicoCep.h"

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace Ui {
class TF_SEFAZ;
}

namespace torka::ui {
class Edit;
class Label;
class Panel;
}

namespace torka::edoc {

class TF_SEFAZ : public ui::Form, public registry::TF_SEFAZ {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    int ConsultaNovoCNPJ(const QString& CNPJ, double CodigoEmpresa) override;
    int ConsultaCNPJ(const QString& CNPJ, const QString& UF, double CodigoEmpresa) override;
    void Inicializa(double CodigoEmpresa);

    void cxButton1Click();
    void b_confirmarClick();

    // The registry's road (tests hand their own transport or kit).
    RoteiroCadastro Roteiro;
    // The postal-code lookup of the registry's CEP: one of registry::postal::ResultadoCep, the
    // address in the record. Null: the postal-code service (TF_CEP).
    std::function<int(const QString& cep, registry::postal::TDadosCEP& dados)> ConsultaCep;

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TXMLCadastroSefaz Cadastro;  // the whole record of the last query
    registry::postal::TDadosCEP DadosCep;

    QComboBox* cmbUF = nullptr;
    ui::Edit* edDocumento = nullptr;
    ui::Label* LTipoDocumento = nullptr;
    ui::Label* LProgresso = nullptr;
    QPushButton* cxButton1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Label* L_nome = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QRadioButton* R_endereco2 = nullptr;
    ui::Label* L_cep = nullptr;
    QPushButton* b_confirmar = nullptr;

private:
    void progresso(const QString& texto);
    void copiaParaEntidade();
    std::unique_ptr<Ui::TF_SEFAZ> tela;
    int v_Height = 0;
};

// The entity editor's registry service is this screen from now on (false: back to none).
void InstalaSefaz(bool instala = true);

} // namespace torka::edoc
