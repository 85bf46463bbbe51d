// The client form's tabs of the lists edited one row at a time in a record editor: the
// material families and groups ("Família/Grupo", through TF_Entidade2_Cliente_Grupo), the
// owners ("Proprietários"), the dependants ("Dependentes", only where the installation keeps
// them) and the information its suppliers give ("Informações"). Each tab is a read-only grid
// with "Adiciona", "Modifica" and "Exclui" (a double click changes the row); the editors write
// inside the entity editor's transaction, which the entity editor commits when the client
// form returns.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "registry/entities/clients/DependentesCliente.h"
#include "registry/entities/clients/ProprietariosCliente.h"
#include "registry/entities/clients/details/ContatosCliente.h"
#include "registry/entities/clients/details/DetalhesCliente.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace torka::ui {
class PageControl;
class SpeedButton;
}

namespace torka::registry {

class AbaContabilidadeCliente;
class AbaEcfCliente;
class AbaLayoutsCliente;
class AbaLocalizacaoCliente;
class AbaSuframaCliente;
class CadastroCliente;

// One tab: the grid and its three buttons.
class AbaDetalheCliente : public QWidget {
public:
    AbaDetalheCliente(QWidget* parent, db::DataSource& ds);

    // "Modifica" and "Exclui" only while the list has a row.
    void Habilita();

    ui::DBGrid* grade;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Modifica;
    ui::SpeedButton* B_Exclui;

protected:
    // The form enables its controls when shown; the buttons follow the list again.
    void showEvent(QShowEvent* event) override;

private:
    db::DataSource& ds_;
};

class TF_PropriedadeRuralDetalhe;

class AbasDetalhesCliente {
public:
    // Adds the tabs to the client form's page control.
    AbasDetalhesCliente(ui::PageControl* paginas, CadastroCliente& cliente);
    ~AbasDetalhesCliente();

    // Opens every list on the client's code.
    void Abre();
    // The family/group links again, on the link of those codes (the last one when not found).
    void AtualizaGridFamiliaGrupo(int cliente, int familia, int grupo);
    // Runs after an owner was added to a client that has a registration type (the credit tab
    // reads its requests and documents again); none when unset.
    std::function<void()> proprietarioIncluido;
    // The tab of that object name ("tsFamiliaGrupo" ...), null when there is none.
    AbaDetalheCliente* Aba(const QString& nome) const;

    CadastroCliente& cliente;
    db::Query qryGrupoCliente;
    db::DataSource dsGrupoCliente{&qryGrupoCliente};
    FamiliaGrupoCliente grupos;
    ProprietariosCliente proprietarios;
    DependentesCliente dependentes;
    db::DataSource dsDependentes{&dependentes.Q_Dependentes};
    InformacoesCliente informacoes;
    PropriedadesCliente propriedades;
    // The editor of the rural properties, made once with the tabs.
    std::unique_ptr<TF_PropriedadeRuralDetalhe> editorPropriedade;
    AbaEcfCliente* ecf;
    AbaLayoutsCliente* layouts;
    AbaLocalizacaoCliente* localizacao;
    AbaSuframaCliente* suframa;
    AbaContabilidadeCliente* contabilidade;

private:
    double codigo() const;
    // A child row needs its client written first (always, or only a new client's): false
    // when the save was refused. A new client's lists are opened on its code.
    bool clienteGravado(bool mesmoEmEdicao);
    void adicionaAba(ui::PageControl* paginas, const char* nome, const char* titulo, db::DataSource& ds,
                     std::vector<ui::GridColumn> colunas, std::function<void()> adiciona,
                     std::function<void()> modifica, std::function<void()> exclui);
    void excluiFamiliaGrupo();

    QWidget* dono_;
    std::vector<AbaDetalheCliente*> abas_;
};

} // namespace torka::registry
