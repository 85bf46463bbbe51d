// The client form's child tabs: one grid a list of the client (occurrences, collection kinds,
// instructions, agents, accounts, categories and price tables, product lines, point-of-sale
// CNAE codes, contacts, certificates, attachments), bound to the list's rules, with the buttons
// "Adiciona", "Grava" and "Exclui" (and the tab's own, such as a file to attach). The tabs are
// rows of one table (AbasFilhasCliente.cpp); every write runs at once inside the entity
// editor's transaction, which the entity editor commits when the client form returns.
#pragma once

#include "registry/entities/clients/details/ListaAgentesCliente.h"
#include "registry/entities/clients/details/CobrancaCliente.h"
#include "registry/entities/clients/details/ComercialCliente.h"
#include "registry/entities/clients/details/ContasCliente.h"
#include "registry/entities/clients/details/ContatosCliente.h"
#include "registry/entities/clients/details/PdvCliente.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace torka::ui {
class DBGrid;
class PageControl;
class SpeedButton;
}

namespace torka::registry {

class CadastroCliente;

// The rules of every child list of the client the form shows.
struct RegrasFilhasCliente {
    explicit RegrasFilhasCliente(CadastroCliente& cliente);

    CadastroCliente& cliente;

    OcorrenciasCliente ocorrencias;
    EspeciesCobrancaCliente especies;
    InstrucoesCliente instrucoes;
    ListaAgentesCliente agentes;
    ContasEmpresaCliente contasEmpresa;
    ContasCategoriaCliente contasCategoria;
    CategoriasCliente categorias;
    TabelasPrecoCliente tabelasPreco;
    SecoesCliente secoes;
    EtiquetasCliente etiquetas;
    LinhasCliente linhas;
    CnaesCliente cnaes;
    ContatosCliente contatos;
    CndsCliente cnds;
    AnexosCliente anexos;
    // The blocking history, read only.
    FilhaCliente bloqueios;
};

// One child tab: the list's grid (typed in place) and its buttons.
class AbaFilhaCliente : public QWidget {
public:
    AbaFilhaCliente(QWidget* parent, FilhaCliente& lista);

    FilhaCliente& lista;
    ui::DBGrid* grade;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Exclui;
    // The tab's own buttons after the three (attach and open a file).
    std::vector<ui::SpeedButton*> extras;
};

class AbasFilhasCliente {
public:
    // Adds the tabs to the client form's page control; the lists open with Abre. gravaCliente
    // saves the client being edited (false when its save was refused).
    AbasFilhasCliente(QWidget& tela, ui::PageControl* paginas, CadastroCliente& cliente, std::function<bool()> gravaCliente);

    // Opens every list on the client's code (none yet for a client being registered).
    void Abre();
    // The tab of that object name ("tsOcorrencias" ...), null when there is none.
    AbaFilhaCliente* Aba(const QString& nome) const;

    RegrasFilhasCliente regras;

private:
    // A child row needs its client written first: a new client is saved before its first
    // child row is added (false when the save was refused).
    bool clienteGravado();
    // Runs a button's action; a refused check (EAbort) has shown its message already.
    void executa(const std::function<void()>& acao);

    QWidget& tela_;
    CadastroCliente& cliente_;
    std::function<bool()> gravaCliente_;
    std::vector<AbaFilhaCliente*> abas_;
};

} // namespace torka::registry
