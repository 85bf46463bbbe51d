// TF_Entidade2_Cliente ("Entidade Cliente"): the client role editor of the entity shown by
// TF_Entidade2_Detalhe. Its record is the entity's client row (CadastroCliente), written on
// the entity editor's connection inside its transaction; the entity editor commits after this
// editor returns (EditaCliente).
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/PerfilComercialCliente.h"
#include "registry/entities/clients/RedeCliente.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class Ui_TF_Entidade2_Cliente;

namespace torka::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class PageControl;
class Panel;
class SpeedButton;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;
class AbasFilhasCliente;
class AbasDetalhesCliente;
class AntecipacaoIcmsSt;

// The client's commercial editors the client form opens, installed when the library loads by
// the module that holds them (it builds on this one): "Solicitar Crédito" for the current
// client, "Cadastrar Tipo de Tabela" beside the price-table type, and the tabs that module adds to the form when it is created. A
// button whose editor is not installed is not shown.
// The address the postal-code service gives for a code.
struct EnderecoCep {
    QString endereco, bairro, cidade, uf;
};
struct EditoresComerciaisCliente {
    std::function<void(QWidget* owner, double codigoCliente)> solicitaCredito;
    // The postal-code service's look-up: 0 found (the address filled), -1 not found, anything
    // else a failure to reach it.
    std::function<int(const QString& cep, EnderecoCep& endereco)> consultaCep;
    // The postal-code service's search screen: -2 when left without a choice, else the
    // look-up of the chosen code as consultaCep (the code in cep).
    std::function<int(QString& cep, EnderecoCep& endereco)> pesquisaCep;
    std::function<void(QWidget* owner)> tiposTabela;
    std::function<void(class TF_Entidade2_Cliente& cliente)> montaAbas;
};
inline EditoresComerciaisCliente EditoresComerciais;

class TF_Entidade2_Cliente : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_Cliente() override;

    // The head-office CNPJ is typed only for a company ('J').
    void PreparaDetalhe(short formaJuridica, const QString& cnpj);
    // The save: true when the caller may go on (a refusal showed its message and focused its
    // field).
    bool GravaCliente();
    // The region may be changed by a user with ALTERAR_REGIAO_VENDA, or on a new client.
    bool PodeAlterarRegiao();
    // The situation is chosen only when the client is first registered.
    void HabilitaSituacao(int idEntidade);

    void FormShow(QObject* sender);
    // The question for a pending change, then the owner and sales agent the client's
    // registration type requires.
    void FormCloseQuery(QObject* sender, bool& canClose);
    // The close: the queries the form keeps open are closed, the limit and its request button
    // disabled, and what the tabs added asks to be closed (AoFechar).
    void FormClose(QObject* sender, ui::CloseAction& action);
    void B_GravaClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // The code edits' exits: the description next to them, only while the row is edited.
    void dbeRegiaoVendaExit(QObject* sender);
    void DBESITUACAOExit(QObject* sender);
    // The billing postal code: through the postal-code service where the installation uses it
    // (the address it gives overwrites the billing one; not found stops a Brazilian client),
    // else from the local tables.
    void dbeCEPExit(QObject* sender);
    // The billing postal code searched: through the service's search where the installation
    // uses it, else in the local postal-code list.
    void btnPesquisaCEPCobrancaClick(QObject* sender);
    // The route's description (city, state and distance); a route not found clears it and
    // warns, the id stays.
    void edtRotaExit(QObject* sender);
    // The registration type's, invoicing type's and credit-analysis form's descriptions.
    void DBEdit20Exit(QObject* sender);
    void dbeTipoFaturamentoExit(QObject* sender);
    void DBEditFormaAnaliseCreditoExit(QObject* sender);
    // The tab shown: the agents listed again, the billing postal code of a new client looked
    // up, the advance ICMS-ST reason open while its box is ticked.
    void PageControl1Change(QObject* sender);
    // The receiving-hour box's choices: the hours any client uses (one empty choice when none).
    void P_HorarioRecebimento();
    // The billing street and district are typed only where no postal-code service fills them,
    // or for a foreign client.
    void HabilitaEnderecoCobranca();
    // The advance ICMS-ST reason's group enabled or not.
    void HabilitaMotivoICMSST(bool habilita);
    // The initial-limit request of a client whose adjusted limit was changed and saved.
    void InsereLimiteCredito(db::Dataset& cliente);
    void SetSolicitouAlteracaoCredito(bool valor) { FSolicitouAlteracaoCredito = valor; }
    void SetGuardaValorCredito(const QString& valor) { FGuardaValorCredito = valor; }
    bool SolicitouAlteracaoCredito() const { return FSolicitouAlteracaoCredito; }
    const QString& GuardaValorCredito() const { return FGuardaValorCredito; }

    TF_Entidade2_Detalhe& entidade;
    CadastroCliente cliente;
    db::Query& qryCliente = cliente.qryCliente;
    db::DataSource& dsCliente = cliente.dsCliente;
    // The tab "Rede", following the record's head-office CNPJ.
    RedeCliente rede;
    db::DataSource dsMatriz{&rede.qryMatriz};
    db::DataSource dsFilial{&rede.qryFilial};
    // The tab "Perfil": client type, service type and the classifications, each edit's exit
    // refused with its message; a client type with a standard price table gives it to the client.
    PerfilComercial perfil{qryCliente};
    // The child lists' tabs.
    std::unique_ptr<AbasFilhasCliente> filhas;
    // The tabs of the lists edited in record editors (family/group, owners, dependants,
    // supplier information).
    std::unique_ptr<AbasDetalhesCliente> detalhes;

    ui::PageControl* PageControl1;
    ui::DBEdit* dbeRegiaoVenda;
    ui::DBEdit* DBESITUACAO;
    ui::DBEdit* dbeCNPJMatriz;
    ui::DBEdit* dbeCEP;
    ui::SpeedButton* B_SolicitarCredito;
    ui::SpeedButton* B_TiposTabela;
    ui::Panel* panLimiteCredito;
    // Below the credit panel, with the request button; it takes the credit panel's place when
    // that one is hidden.
    ui::Panel* PNL_LimiteCredHidden;
    ui::DBEdit* DBE_LimiteCliente;
    ui::DBEdit* edtRota;
    ui::DBEdit* DBEditFormaAnaliseCredito;
    ui::SpeedButton* b_formaAnaliseCredito;
    ui::DBCheckBox* cbIncluirTelemarketing;
    ui::DBCheckBox* cbConsumidorFinal;
    ui::DBComboBox* cxDBCB_HorarioRecebimento;
    std::unique_ptr<AntecipacaoIcmsSt> icmsSt;
    // What the tabs a module added close when the form closes.
    std::vector<std::function<void()>> AoFechar;

private:
    // The code edits' searches (a button beside each, F3 in the edit).
    void ligaPesquisas(Ui_TF_Entidade2_Cliente& tela);
    // What the show sets as the installation and the user's rights say: the tabs shown, the
    // head-office CNPJ, the credit panel and the credit-analysis form.
    void mostraConformeConfiguracao();
    void mostraPainelCredito();
    // The document's label, the network's first column title and the document's mask by the
    // entity's legal form and the company's country; the show names a foreign one "NºDocumento".
    void aplicaDocumento(bool aoMostrar);
    // The billing address the service gave: street and district closed where it filled them.
    void preencheCobrancaDoServico(const EnderecoCep& endereco);
    // The freight modalities of the NF-e, each "code - description", by the code's number.
    void abreModalidadesFrete();
    // Shows or hides the tab of that object name, when the form has it.
    void mostraAba(const char* nome, bool visivel);
    // The edits that only show (descriptions, the limit in force): enabling the form for
    // editing leaves them read-only.
    std::vector<QPointer<ui::DBEdit>> somenteLeitura_;
    // The document masks and names of the installation (mascara_cnpj, mascara_cpf, abroad).
    ConfiguracaoEntidade configuracaoEntidade_ = ConfiguracaoEntidade::Le();
    bool FSolicitouAlteracaoCredito = false;
    QString FGuardaValorCredito;
    void recusa(const registry::Recusa& r);
    // Runs the family/group editor on a link; the links are listed again afterwards.
    // "Deseja gravar os dados?": Yes saves, No drops the change, Cancel stays.
    bool perguntaAoFechar();
    QString matrizLida_;
};

inline TF_Entidade2_Cliente* F_Entidade2_Cliente = nullptr;

// The entity editor's client role: creates the client editor, shows it modally, releases it
// and lets the entity editor reload the roles and commit. The result of the editor.
int EditaCliente(TF_Entidade2_Detalhe& entidade);
// Registers the client editor as the entity editor's client role.
void RegistraEditorCliente();

} // namespace torka::registry
