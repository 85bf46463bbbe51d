// TF_Entidade2_Representante_Adiciona_Cliente ("Adiciona Cliente"): the bulk client assignment
// of the agent form's agent (AdicionaClientes). Choosing an option resets every code to 0 and
// every name to "-" and enables only the option's code and search; leaving a code checks it
// (its message keeps the focus); "&OK" links the clients and closes with OK.
#pragma once

#include "core/forms/C_DETAIL_FORM.h"
#include "registry/entities/representatives/AdicionaClientes.h"

#include <array>
#include <functional>

class QRadioButton;

namespace torka::ui {
class Label;
class NumEdit;
class SpeedButton;
}

namespace torka::registry {

class TF_Entidade2_Representante_Adiciona_Cliente : public forms::TDetail_Form {
    Q_OBJECT
public:
    TF_Entidade2_Representante_Adiciona_Cliente(QWidget* owner, CadastroRepresentante& agente);

    // AtivaCampos for the option chosen.
    void AtivaCampos();
    void B_OKClick();

    AdicionaClientes adiciona;
    // One line per option but "Todos": its radio button, code edit, search button and name.
    struct Linha {
        OpcaoAdicao opcao;
        QRadioButton* radio;
        ui::NumEdit* codigo;
        ui::SpeedButton* pesquisa;
        ui::Label* nome;
    };
    std::array<Linha, 4> linhas{};
    QRadioButton* rbTodos;
    // The search dialog (statement with the agent's code): the chosen code or null.
    std::function<Variant(const QString& sql)> pesquisa;

private:
    void saiCodigo(Linha& l);
    CadastroRepresentante& agente_;
};

} // namespace torka::registry
