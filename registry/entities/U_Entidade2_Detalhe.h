// TF_Entidade2_Detalhe ("Entidade Detalhe"): the entity master editor. It edits one row of
// TORKA_VEN.ENTIDADE through its CadastroEntidade, which holds the one edit the editor and
// every role editor it opens write in (pending in memory while the user thinks, so nothing of
// the file is locked meanwhile): opened by PreparaDetalhe, written when the editor closes with
// OK (and when a role editor returns, a new entity is begun or the entity is activated),
// dropped when it closes any other way (or goes away, or the process dies).
// "&Grava" runs the entity's checks (EntidadeRegras), the duplicate document check and the
// postal-code check, applies the row and closes with OK; "&Sair" closes with Cancel. The
// taxpayer query (ConsultaSefaz.h) fills a new company from the registry or offers its data;
// activation asks a second login and runs under the rights of the user who typed the password.
// The group "Tipos da Entidade" ticks the roles held; a role chosen there is opened with
// "&Detalhe" (its editor as its module registered it, EditoresPapel.h) or removed with
// "&Excluir". Before an entity becomes a client, the clients of other entities at its address
// are shown (VALIDAR_ENDERECO_CLIENTE). The address follows the postal code (EnderecoEntidade.h),
// the layout the legal form (FormaJuridicaEntidade.h).
#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/values/Variant.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/ConsultaSefaz.h"
#include "registry/entities/ContatosEntidade.h"
#include "registry/entities/CoresEdicao.h"
#include "registry/entities/EntidadeRegras.h"
#include "registry/entities/EnderecoEntidade.h"

#include <array>
#include <optional>

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class CheckBox;
class DBEdit;
class DBRadioGroup;
class Panel;
class SpeedButton;
}

namespace torka::registry {

namespace postal {
class TF_CEP;
}

// The dialog kind a refusal is shown in.
ui::MsgDlgType TipoDialogo(TipoMensagem t);

class TF_Entidade2_Detalhe : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Entidade2_Detalhe(QWidget* owner = nullptr);
    ~TF_Entidade2_Detalhe() override;

    // Loads the entity (0 with Insere for a new one) and opens the transaction; before showing.
    void PreparaDetalhe(double IdEntidade, bool Insere);
    // The entity's current row (typed values included), as role editors read it.
    void PegaDadosEntidade(TEntidade& Entidade) const { cadastro.PegaDadosEntidade(Entidade); }
    // After a role editor returned: reloads the entity and, when it holds a role, commits; a
    // failing commit rolls everything back and says so.
    bool PapelEditado();

    // "&Novo": the entity written and committed, then a new one begun.
    void B_NovoClick(QObject* sender);
    void B_GravaClick(QObject* sender);
    void B_SairClick(QObject* sender);
    // Activates or deactivates the entity after a second login; the change is committed at once.
    void B_BloquearClick(QObject* sender);
    void B_HistoricoClick(QObject* sender);
    // The taxpayer-query button: the registry's data offered for the company.
    void SpeedButton1Click(QObject* sender);
    // The document's exit (also after the state registration's): the document check, another
    // entity of the same legal form with the same document refused (a person's together with
    // his registration), and on a new company the taxpayer registry's data.
    void DocumentoExit(bool doDocumento = true);
    // The state registration's exit: its check, then the document's.
    void InscricaoExit();
    // The search of the documents already registered: the one chosen is written into the row
    // and its exit runs.
    void sbPesquisaCPF_CNPJClick(QObject* sender);
    void ConsultarDadosSefaz(const QString& CNPJ, const QString& UF, double codigoEmpresa, double codigoCliente,
                             TTipoConsulta tipo);
    // The controls as the entity's active state says (an inactive one leaves only leave,
    // history and activate usable).
    void MostraSituacao();

    // The role radio buttons: an active entity's roles the user is permitted, an inactive
    // entity's only among those it holds; then the two buttons as the choice says.
    void HabilitaPapeis();
    void EscolhePapel();
    // The role chosen in the group, if any.
    std::optional<Papel> PapelEscolhido() const;
    // "&Detalhe": applies the entity, then opens the chosen role's editor inside the editor's
    // transaction; when it returns the entity is reloaded and, holding a role, committed.
    void bbEditTipoEntidadeClick(QObject* sender);
    // "&Excluir": removes the chosen role after its question, inside the transaction.
    void bbDelTipoEntidadeClick(QObject* sender);

    // The legal form chosen: its values written into the row and its layout shown.
    void dbrgFormaJuridicaClick();
    // The labels, masks and enabled controls of the row's legal form.
    void MostraFormaJuridica();
    // Leaving the CEP: the address from the own tables or the service (a refusal keeps the focus).
    void dbeCEPExit();
    // The CEP search (also F3 in the CEP): the own tables' list or the service's search.
    void sbPesquisaCEPClick(QObject* sender);
    // The postal-code register (own tables only).
    void sbCadastroCepClick(QObject* sender);
    // The country search (also F3 in the country edit) and the country's exit.
    void b_paisClick(QObject* sender);
    void dbeCodigoPaisExit();

    // Whether the client editor is opened after the same-address dialog (its buttons set it).
    bool cadastraEnderecoCliente = true;
    // The clients of other entities at the entity's address, newest first.
    db::Query qryLocalizaEnderecoClientes;
    db::DataSource dsLocalizaEnderecoClientes{&qryLocalizaEnderecoClientes};
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen row's column, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

    // Set before showing: the editor opens as the credit analysis's view, where only leaving is
    // possible (DetalhesAnaliseCredito, run at show).
    bool FlagAnaliseCreditoDetalhes = false;
    void DetalhesAnaliseCredito();

    // "N" while a new entity is entered, "A" while one is altered.
    QString situacao;
    // Opened from the vehicle register: only the outside-worker role is offered, none removed,
    // and no new entity begun; codigoFuncionarioVeiculo is the driver's employee code, which a
    // new entity takes when the editor closes with OK.
    bool ativandoDaTelaVeiculos = false;
    double codigoFuncionarioVeiculo = 0;
    void PreparaVeiculo();

    CadastroEntidade cadastro;
    db::Query& qryEntidade = cadastro.qryEntidade;
    db::DataSource& dsEntidade = cadastro.dsEntidade;

    ui::DBRadioGroup* dbrgFormaJuridica;
    ui::DBEdit* dbeCPF_CNPJ;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Bloquear;
    ui::SpeedButton* B_Historico;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* bbEditTipoEntidade;
    ui::SpeedButton* bbDelTipoEntidade;
    QWidget* PnlEntidadeBloqueada;
    // Shown in front while the taxpayer-query button waits for the SEFAZ.
    ui::Panel* PnlSefaz = nullptr;
    std::unique_ptr<TF_SEFAZ> sefaz = CriaSefaz();
    // The postal-code screen the address editors share (postal::F_CEP while this editor exists),
    // owned by this editor like its other forms, so it goes with it.
    postal::TF_CEP* cep = nullptr;

private:
    void marcaPapeis();
    FichaEntidade ficha() const;
    // Shows the refusal and focuses the edit of its column.
    void recusa(const Recusa& r);
    std::optional<Recusa> duplicado() const;
    ConsultasEntidade consultas() const;
    bool confirmaAoFechar();
    // The entity or an e-mail row is being edited or inserted.
    bool emEdicao() const;
    // The credit view: nothing is saved from it.
    bool somenteConsulta_ = false;
    // The checks and the apply step of "&Grava"; false when refused (the refusal shown).
    bool aplicaComVerificacoes();
    // Writes what is being typed into the row (a shortcut or a button that takes no focus
    // leaves it in its edit), the focused edit through its exit check unless comSaida is
    // false; false when that check refused it.
    bool escreveDigitado(bool comSaida = true);
    // With telemarketing and phones required, the phone grid holds a row; told when not.
    bool telefoneObrigatorioPresente();
    bool podeExcluirPapel(Papel papel) const;
    // Shows what an address step asked for: its messages, then the focus.
    void mostra(const ResultadoEndereco& r);
    // The client role's same-address step: false when the dialog was cancelled.
    bool confirmaEnderecoCliente();
    void foca(const QString& coluna);
    // Connects the exits of the document, registration, name and phone edits.
    void ligaSaidas();
    std::optional<Recusa> documentoRepetido(bool doDocumento) const;
    // An altered entity's document is typed only by a user whose set-up for one of the
    // entity's roles allows it (ALTERA_CPF_CNPJ); without any such row the edit stays as it is.
    void aplicaDireitoDocumento();
    // Employee and outside worker exclude each other: the other role's caption ("Terceiro",
    // "Funcionário") when the entity's first row of it is not dismissed (SITUACAO "D"), else empty.
    QString outroVinculoAtivo(Papel papel) const;
    // A vehicle owner's CPF on a person with an employee row, held or becoming an outside
    // worker, needs the birth date.
    std::optional<Recusa> donoDeVeiculoSemNascimento() const;
    // The last document that passed the document check.
    QString cnpj_;

    ConfiguracaoEntidade cfg_ = ConfiguracaoEntidade::Le();

public:
    // The phone and e-mail grids, written inside the editor's transaction.
    ContatosEntidade contatos{cfg_, [this] { cadastro.Aplica(); }, [this] { cadastro.GaranteTransacao(); }};
    void B_AdicionaClick(QObject* sender);
    void B_ExcluiClick(QObject* sender);
    void SpeedButton24Click(QObject* sender);
    void SpeedButton25Click(QObject* sender);

private:
    QString cpfCnpjAoEditar_;
    // The roles the user may register (TORKA_VEN.SETUP_ENTIDADE), by CODIGO_TIPO_ENTIDADE.
    std::array<bool, 11> permitidos_{};
    bool fechandoComOk_ = false;
};

inline TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

} // namespace torka::registry
