#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/postal/U_CEP.h"

#include "ui_U_Entidade2_Detalhe.h"

#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "core/U_TORKA_Verificacoes.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "core/forms/U_Login_Confirmacao.h"
#include "registry/entities/FormaJuridicaEntidade.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Historico_Entidade.h"
#include "platform/ui/Application.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>

namespace torka::registry {

namespace {

// The role check boxes, in the order of the roles' table.
constexpr std::pair<Papel, const char*> kCaixas[] = {
    {Papel::Assessor, "cbAssessorPecuario"}, {Papel::Cliente, "cbCliente"},       {Papel::Fornecedor, "cbFornecedor"},
    {Papel::Cooperado, "cbCooperado"},       {Papel::Funcionario, "cbFuncionario"}, {Papel::Pecuarista, "cbPecuarista"},
    {Papel::Representante, "cbRepresentante"}, {Papel::Transportadora, "cbTransportadora"}, {Papel::Terceiro, "cbTerceiro"},
};

// The edit of each column a refusal names.
constexpr std::pair<const char*, const char*> kEdicoes[] = {
    {"CPF_CNPJ", "dbeCPF_CNPJ"}, {"RG_INSCRICAO", "dbeRG_IE"}, {"NUMERO_RG", "dbeNumeroRG"}, {"NOME", "dbeNome"},
    {"CEP", "dbeCEP"},           {"ENDERECO", "dbeEndereco"}, {"NUMERO", "dbeNumero"},      {"BAIRRO", "dbeBairro"},
    {"CIDADE", "dbeCidade"},     {"FONE", "dbeFone"},         {"FAX", "dbeFax"},            {"CELULAR", "dbeCelular"},
    {"E_MAIL", "dbeEmail"},       {"DATA_NASCIMENTO", "dbeDataNascimento"},
};

bool Existe(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    parametros(q);
    q.Open();
    return !q.IsEmpty();
}

// The legal forms side by side under the box's title, the box as tall as they need: the
// group's column would squeeze its three buttons into the one line it is drawn for.
void PoeEscolhasEmLinha(ui::RadioGroup& grupo)
{
    delete grupo.layout();
    auto* linha = new QHBoxLayout(&grupo);
    linha->setContentsMargins(6, 0, 6, 2);
    for (int i = 0; grupo.Buttons(i); ++i)
        linha->addWidget(grupo.Buttons(i));
    grupo.resize(std::max(grupo.width(), grupo.sizeHint().width()), std::max(grupo.height(), grupo.sizeHint().height()));
}

// The radio button of a role box ("cbCliente" -> "rbCliente").
QString NomeEscolha(const char* caixa) { return QStringLiteral("rb") + QLatin1String(caixa + 2); }

// The role types the connected user may register: an item of his set-up with the register or
// the full permission.
std::array<bool, 11> PapeisPermitidos()
{
    std::array<bool, 11> permitidos{};
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT T.CODIGO_TIPO_ENTIDADE FROM TORKA_VEN.SETUP_ENTIDADE S JOIN TORKA_VEN.ITEM_SETUP_ENTIDADE I ON "
        "I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE JOIN TORKA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = I.ID_TIPO_ENTIDADE "
        "WHERE UPPER(S.USERNAME) = USER AND (I.PERMISSAO_CADASTRO = 1 OR I.PERMISSAO_FULL = 1)"));
    for (q.Open(); !q.Eof(); q.Next())
        if (const int codigo = q.Fields(0).AsInteger(); codigo > 0 && codigo < static_cast<int>(permitidos.size()))
            permitidos[static_cast<std::size_t>(codigo)] = true;
    return permitidos;
}

} // namespace

ui::MsgDlgType TipoDialogo(TipoMensagem t)
{
    switch (t) {
    case TipoMensagem::Aviso: return ui::MsgDlgType::Warning;
    case TipoMensagem::Informacao: return ui::MsgDlgType::Information;
    case TipoMensagem::Erro: break;
    }
    return ui::MsgDlgType::Error;
}

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(QWidget* owner) : ui::Form(owner)
{
    Ui_TF_Entidade2_Detalhe tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Detalhe"));
    SetCaption(QStringLiteral("Entidade Detalhe"));
    cep = new postal::TF_CEP(this);
    postal::F_CEP = cep;
    dbrgFormaJuridica = tela.dbrgFormaJuridica;
    dbrgFormaJuridica->Values = {QStringLiteral("J"), QStringLiteral("F"), QStringLiteral("E")};
    dbeCPF_CNPJ = tela.dbeCPF_CNPJ;
    B_Novo = tela.B_Novo;
    B_Grava = tela.B_Grava;
    B_Sair = tela.B_Sair;
    B_Bloquear = tela.B_Bloquear;
    B_Historico = tela.B_Historico;
    SpeedButton1 = tela.SpeedButton1;
    bbEditTipoEntidade = tela.bbEditTipoEntidade;
    bbDelTipoEntidade = tela.bbDelTipoEntidade;
    PnlEntidadeBloqueada = tela.PnlEntidadeBloqueada;
    PnlSefaz = new ui::Panel(this);
    PnlSefaz->setObjectName(QStringLiteral("PnlSefaz"));
    PnlSefaz->SetCaption(QStringLiteral("Realizando consulta na SEFAZ, por favor aguarde!"));
    PnlSefaz->setGeometry(0, 276, width(), 41);
    PnlSefaz->hide();
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsEntidade"), &dsEntidade)
        .DataSource(QStringLiteral("DS_Telefones"), &contatos.DS_Telefones)
        .DataSource(QStringLiteral("DS_Email"), &contatos.DS_Email)
        .Apply();
    PoeEscolhasEmLinha(*dbrgFormaJuridica);
    for (const auto& [nome, acao] : std::initializer_list<std::pair<const char*, void (TF_Entidade2_Detalhe::*)(QObject*)>>{
             {"B_Adiciona", &TF_Entidade2_Detalhe::B_AdicionaClick},
             {"B_Exclui", &TF_Entidade2_Detalhe::B_ExcluiClick},
             {"SpeedButton24", &TF_Entidade2_Detalhe::SpeedButton24Click},
             {"SpeedButton25", &TF_Entidade2_Detalhe::SpeedButton25Click}})
        findChild<ui::SpeedButton*>(QLatin1String(nome))->OnClick = [this, acao](QObject* s) { (this->*acao)(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    // The save button while the entity or an e-mail row is being edited.
    const auto seguirEdicao = [this](db::DataSource&) {
        B_Grava->setEnabled(emEdicao() && !PnlEntidadeBloqueada->isVisibleTo(this) && !somenteConsulta_);
    };
    dsEntidade.OnStateChange = seguirEdicao;
    contatos.DS_Email.OnStateChange = seguirEdicao;
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    B_Bloquear->OnClick = [this](QObject* s) { B_BloquearClick(s); };
    B_Historico->OnClick = [this](QObject* s) { B_HistoricoClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    bbEditTipoEntidade->OnClick = [this](QObject* s) { bbEditTipoEntidadeClick(s); };
    bbDelTipoEntidade->OnClick = [this](QObject* s) { bbDelTipoEntidadeClick(s); };
    for (const auto& [papel, caixa] : kCaixas)
        if (auto* escolha = findChild<QRadioButton*>(NomeEscolha(caixa)))
            ui::ConnectHandler(escolha, &QRadioButton::toggled, this, [this] { EscolhePapel(); });
    ligaSaidas();
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    dbrgFormaJuridica->OnClick = [this](QObject*) { dbrgFormaJuridicaClick(); };
    const auto botao = [this](const char* nome, void (TF_Entidade2_Detalhe::*acao)(QObject*)) {
        auto* b = findChild<ui::SpeedButton*>(QLatin1String(nome));
        b->OnClick = [this, acao](QObject* s) { (this->*acao)(s); };
        return b;
    };
    auto* pesquisaCep = botao("sbPesquisaCEP", &TF_Entidade2_Detalhe::sbPesquisaCEPClick);
    auto* pais = botao("b_pais", &TF_Entidade2_Detalhe::b_paisClick);
    botao("sbCadastroCep", &TF_Entidade2_Detalhe::sbCadastroCepClick)->setVisible(!cfg_.utilizaWebserviceCep);
    const auto f3 = [](ui::SpeedButton* b) {
        return [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->Click();
        };
    };
    auto* edicaoCep = findChild<ui::DBEdit*>(QStringLiteral("dbeCEP"));
    edicaoCep->OnExit = [this](QObject*) { dbeCEPExit(); };
    edicaoCep->OnKeyDown = f3(pesquisaCep);
    auto* edicaoPais = findChild<ui::DBEdit*>(QStringLiteral("dbeCodigoPais"));
    edicaoPais->OnExit = [this](QObject*) { dbeCodigoPaisExit(); };
    edicaoPais->OnKeyDown = f3(pais);
    for (const char* nome : {"dbcbSimplesNacional", "CB_DocumentoTemporario", "dbcbRegimeEspecial", "dbcbParteRelacionada"})
        if (auto* caixa = findChild<ui::CheckBox*>(QLatin1String(nome))) {
            caixa->ValueChecked = QStringLiteral("1");
            caixa->ValueUnchecked = QStringLiteral("0");
        }
    findChild<QWidget*>(QStringLiteral("CB_DocumentoTemporario"))->setVisible(cfg_.controleCnpjTemporario);
    // With telemarketing the phones are the grid's rows, without it the three phone fields.
    for (const char* nome : {"lblTelefones", "cc", "B_Adiciona", "B_Exclui"})
        findChild<QWidget*>(QLatin1String(nome))->setVisible(cfg_.utilizaTelemarketing);
    for (const char* nome : {"lbl_dbeFone", "dbeFone", "lbl_dbeFax", "dbeFax", "lbl_dbeCelular", "dbeCelular"})
        findChild<QWidget*>(QLatin1String(nome))->setVisible(!cfg_.utilizaTelemarketing);
    // Registrations are typed without separators (",", "-", ".").
    for (const char* nome : {"dbeRG_IE", "dbeInscricaoMunicipal", "dbeNumeroRG"})
        if (auto* e = findChild<QLineEdit*>(QLatin1String(nome)))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,.\\-]*")), e));
    qryEntidade.AfterEdit = [this](db::Dataset&) {
        cpfCnpjAoEditar_ = qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString();
    };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { podeFechar = confirmaAoFechar(); };
    OnShow = [this](QObject*) {
        if (FlagAnaliseCreditoDetalhes)
            DetalhesAnaliseCredito();
    };
}

void TF_Entidade2_Detalhe::PreparaDetalhe(double IdEntidade, bool Insere)
{
    cadastro.Prepara(static_cast<int>(IdEntidade), Insere);
    situacao = Insere ? QStringLiteral("N") : QStringLiteral("A");
    cpfCnpjAoEditar_.clear();
    permitidos_ = PapeisPermitidos();
    marcaPapeis();
    contatos.Abre(cadastro.IdEntidade());
    MostraSituacao();
    if (Insere)
        AplicaFormaJuridica(qryEntidade, qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString(), cfg_);
    MostraFormaJuridica();
    if (!Insere)
        aplicaDireitoDocumento();
    // The legal form is chosen once; the code only while the entity is new.
    dbrgFormaJuridica->setEnabled(Insere);
    if (auto* codigo = findChild<ui::DBEdit*>(QStringLiteral("dbeEntidade"))) {
        codigo->setEnabled(Insere);
        codigo->setReadOnly(!Insere);
        codigo->SetColor(Insere ? kCorJanela : kCor3DLight);
    }
}

void TF_Entidade2_Detalhe::B_AdicionaClick(QObject*)
{
    // The entity row is written first, so its phones find it; a refused apply is told and the
    // phone row is appended all the same.
    try {
        cadastro.Aplica();
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
    contatos.Q_Telefones.Append();
}

void TF_Entidade2_Detalhe::B_ExcluiClick(QObject*)
{
    if (contatos.Q_Telefones.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
        contatos.Q_Telefones.Delete();
}

void TF_Entidade2_Detalhe::SpeedButton24Click(QObject*)
{
    contatos.PostaEmailPendente();
    contatos.Q_Email.Append();
}

void TF_Entidade2_Detalhe::SpeedButton25Click(QObject*)
{
    if (ui::MessageDlg(QStringLiteral("Deseja excluir o registro ?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) ==
            ui::mrYes &&
        !contatos.Q_Email.IsEmpty())
        contatos.Q_Email.Delete();
}

void TF_Entidade2_Detalhe::MostraSituacao()
{
    const bool ativa = !qryEntidade.Active() || qryEntidade.IsEmpty() ||
                       qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    B_Bloquear->setText(ativa ? QStringLiteral("&Inativar") : QStringLiteral("&Ativar"));
    PnlEntidadeBloqueada->setVisible(!ativa);
    HabilitaControles(this, ativa);
    B_Grava->setEnabled(ativa && emEdicao());
    if (!ativa)
        for (QWidget* w : {static_cast<QWidget*>(B_Sair), static_cast<QWidget*>(B_Historico),
                           static_cast<QWidget*>(B_Bloquear)})
            w->setEnabled(true);
    B_Novo->setEnabled(ativa && !ativandoDaTelaVeiculos);
    if (auto* regime = findChild<QWidget*>(QStringLiteral("pnlRegimeEspecial")))
        regime->setVisible(cadastro.Possui(Papel::Pecuarista));
    // An entity that already has related parties registered stays a related party.
    if (auto* parte = findChild<QWidget*>(QStringLiteral("dbcbParteRelacionada")); parte && ativa) {
        const int id = cadastro.IdEntidade();
        parte->setEnabled(!Existe(QStringLiteral("SELECT 1 FROM TORKA_VEN.ENTIDADE_PARTE_RELACIONADA WHERE ID_ENTIDADE = :ID"),
                                  [id](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsInteger(id); }));
    }
    // The role boxes only show the roles held.
    for (const auto& [papel, nome] : kCaixas)
        if (auto* caixa = findChild<ui::CheckBox*>(QLatin1String(nome)))
            caixa->setEnabled(false);
    HabilitaPapeis();
}

void TF_Entidade2_Detalhe::HabilitaPapeis()
{
    const bool ativa = !qryEntidade.Active() || qryEntidade.IsEmpty() ||
                       qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    for (const auto& [papel, caixa] : kCaixas)
        if (auto* escolha = findChild<QRadioButton*>(NomeEscolha(caixa)))
            escolha->setEnabled(ativandoDaTelaVeiculos ? papel == Papel::Terceiro
                                                       : permitidos_[static_cast<std::size_t>(papel)] &&
                                                             (ativa || cadastro.Possui(papel)));
    EscolhePapel();
}

std::optional<Papel> TF_Entidade2_Detalhe::PapelEscolhido() const
{
    for (const auto& [papel, caixa] : kCaixas)
        if (auto* escolha = findChild<QRadioButton*>(NomeEscolha(caixa)); escolha && escolha->isChecked())
            return papel;
    return std::nullopt;
}

void TF_Entidade2_Detalhe::EscolhePapel()
{
    const std::optional<Papel> papel = PapelEscolhido();
    bbEditTipoEntidade->setEnabled(papel.has_value());
    bbDelTipoEntidade->setEnabled(papel && podeExcluirPapel(*papel));
}

bool TF_Entidade2_Detalhe::podeExcluirPapel(Papel papel) const
{
    if (ativandoDaTelaVeiculos || !cadastro.Possui(papel) ||
        qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 1)
        return false;
    const int id = cadastro.IdEntidade();
    const auto parametro = [id](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsInteger(id); };
    // A client that did not come from this registry (ORIGEM other than "C") stays.
    if (papel == Papel::Cliente)
        return !Existe(QStringLiteral("SELECT 1 FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID AND NVL(ORIGEM, ' ') <> 'C'"),
                       parametro);
    // An employee whose first row (the one without dismissal when there is one) was dismissed.
    if (papel == Papel::Funcionario)
        return !Existe(QStringLiteral("SELECT 1 FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID AND TIPO = 'PR' AND "
                                      "DATA_DEMISSAO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TORKA_RH.FUNCIONARIO F WHERE "
                                      "F.ID_ENTIDADE = :ID AND F.TIPO = 'PR' AND F.DATA_DEMISSAO IS NULL)"),
                       parametro);
    return true;
}

void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick(QObject*)
{
    const std::optional<Papel> papel = PapelEscolhido();
    if (!papel || !aplicaComVerificacoes())
        return;
    // Client, supplier and carrier need the state registration in Brazil: the role being opened
    // or one the entity already holds.
    const auto pede = [](Papel p) { return p == Papel::Cliente || p == Papel::Fornecedor || p == Papel::Transportadora; };
    const bool pedeInscricao = pede(*papel) || cadastro.Possui(Papel::Cliente) || cadastro.Possui(Papel::Fornecedor) ||
                               cadastro.Possui(Papel::Transportadora);
    if (pedeInscricao && cfg_.codigoPaisEmpresa == 55 &&
        qryEntidade.FieldByName(QStringLiteral("RG_INSCRICAO")).AsString().isEmpty()) {
        const auto* rotulo = findChild<QLabel*>(QStringLiteral("lbl_dbeRG_IE"));
        ui::MessageDlg((rotulo ? rotulo->text() : QString()) + QStringLiteral(" não informado!"), ui::MsgDlgType::Warning,
                       ui::mbOK);
        if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("dbeRG_IE")); e && e->isEnabled())
            e->setFocus();
    } else if (const QString outro = outroVinculoAtivo(*papel); !outro.isEmpty()) {
        ui::MessageDlg(QStringLiteral("A Entidade %1 já está cadastrada como \"%2\"!")
                           .arg(qryEntidade.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsString(), outro),
                       ui::MsgDlgType::Information, ui::mbOK);
    } else if (*papel == Papel::Cliente && !confirmaEnderecoCliente()) {
        if (auto* escolha = findChild<QRadioButton*>(QStringLiteral("rbCliente"))) {
            escolha->setAutoExclusive(false);
            escolha->setChecked(false);
            escolha->setAutoExclusive(true);
        }
    } else if (const AbreEditorPapel* abre = EditorPapel(*papel)) {
        (*abre)(*this);
    }
    PapelEditado();
    MostraSituacao();
}

void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick(QObject*)
{
    const std::optional<Papel> papel = PapelEscolhido();
    if (!papel || !podeExcluirPapel(*papel))
        return;
    if (ui::MessageDlg(QString::fromUtf8(DescricaoDe(*papel).pergunta), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) !=
        ui::mrYes)
        return;
    // Nothing is committed here: the removal goes with the editor's next commit.
    cadastro.ExcluiPapel(*papel);
    marcaPapeis();
    MostraSituacao();
}

void TF_Entidade2_Detalhe::B_BloquearClick(QObject*)
{
    const bool ativar = qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() == 0;
    forms::TF_Login_Confirmacao* login = nullptr;
    ui::CreateForm(login, this);
    login->Senha->SetText(QString());
    login->ShowModal();
    const bool conectou = login->conectou;
    const QString usuario = login->current_user;
    ui::FreeAndNil(login);
    if (!conectou)
        return;
    const QString recusa = cadastro.AlternaAtivacao(ativar, usuario);
    if (!recusa.isEmpty()) {
        ui::MessageDlg(recusa, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    // Leaving the editor without OK would otherwise undo it with the rest.
    if (!cadastro.Confirma()) {
        ui::MessageDlg(cadastro.MensagemFalha(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    MostraSituacao();
    ui::MessageDlg(ativar ? QStringLiteral("Entidade Ativada com Sucesso!") : QStringLiteral("Entidade Inativada com Sucesso!"),
                   ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Entidade2_Detalhe::B_HistoricoClick(QObject*)
{
    TF_Historico_Entidade* historico = nullptr;
    ui::CreateForm(historico, this);
    historico->Prepara(cadastro.IdEntidade());
    historico->ShowModal();
    ui::FreeAndNil(historico);
}

void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const QString& CNPJ, const QString& UF, double codigoEmpresa,
                                               double codigoCliente, TTipoConsulta tipo)
{
    const ResultadoSefaz r = registry::ConsultarDadosSefaz(
        *sefaz, qryEntidade, CNPJ, UF, codigoEmpresa, codigoCliente, tipo, [](const QString& texto) {
            return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
        });
    if (tipo != TTipoConsulta::Cadastro)
        return;
    dbeCPF_CNPJ->setReadOnly(r.comDados);
    dbrgFormaJuridica->setEnabled(!r.comDados);
    if (r.cepInvalido) {
        ui::MessageDlg(QStringLiteral("A consulta de dados no WebService retornou um CEP inválido! Será necessário corrigir essa "
                                      "informação."),
                       ui::MsgDlgType::Warning, ui::mbOK);
        if (auto* cep = findChild<ui::DBEdit*>(QStringLiteral("dbeCEP")); cep && cep->isEnabled()) {
            cep->setFocus();
            cep->selectAll();
        }
    }
}

void TF_Entidade2_Detalhe::SpeedButton1Click(QObject*)
{
    if (!escreveDigitado())
        return;
    if (qryEntidade.State() == db::DataSetState::Edit || qryEntidade.State() == db::DataSetState::Insert) {
        // The entity's checks run before the query, as a post would run them.
        FichaEntidade f = ficha();
        if (auto r = VerificaAntesGravar(cfg_, f, consultas()))
            return recusa(*r);
    }
    PnlSefaz->setGeometry(0, 276, width(), PnlSefaz->height());
    PnlSefaz->show();
    PnlSefaz->raise();
    PnlSefaz->repaint();
    {
        // The panel goes in every case, a failed query too.
        const auto esconde = qScopeGuard([this] {
            PnlSefaz->hide();
            PnlSefaz->lower();
        });
        ConsultarDadosSefaz(qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString(),
                            qryEntidade.FieldByName(QStringLiteral("UF")).AsString(), 1, 0, TTipoConsulta::ConsultaParcial);
    }
    if (qryEntidade.FieldByName(QStringLiteral("CODIGO_CNAE")).AsString().isEmpty())
        ui::MessageDlg(QStringLiteral("A consulta não retonou os dados, favor inserir manualmente!"),
                       ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Entidade2_Detalhe::marcaPapeis()
{
    for (const auto& [papel, nome] : kCaixas)
        if (auto* caixa = findChild<ui::CheckBox*>(QLatin1String(nome)))
            caixa->setChecked(cadastro.Possui(papel));
}

FichaEntidade TF_Entidade2_Detalhe::ficha() const
{
    const auto campo = [this](const char* nome) -> const db::Field& {
        return qryEntidade.FieldByName(QLatin1String(nome));
    };
    FichaEntidade f;
    f.nova = situacao == u"N";
    f.tipoEntidade = campo("TIPO_ENTIDADE").AsString();
    f.cpfCnpj = campo("CPF_CNPJ").AsString();
    f.documentoTemporario = campo("DOCUMENTO_TEMPORARIO").AsInteger() == 1;
    f.rgInscricao = campo("RG_INSCRICAO").AsString();
    f.rgInscricaoNulo = campo("RG_INSCRICAO").IsNull();
    f.numeroRg = campo("NUMERO_RG").AsString();
    f.nome = campo("NOME").AsString();
    f.cep = campo("CEP").AsString();
    f.cepNulo = campo("CEP").IsNull();
    f.endereco = campo("ENDERECO").AsString();
    f.numero = campo("NUMERO").AsString();
    f.bairro = campo("BAIRRO").AsString();
    f.cidade = campo("CIDADE").AsString();
    f.uf = campo("UF").AsString();
    f.fone = campo("FONE").AsString();
    f.fax = campo("FAX").AsString();
    f.celular = campo("CELULAR").AsString();
    f.email = campo("E_MAIL").AsString();
    if (!campo("DATA_CADASTRO").IsNull())
        f.dataCadastro = campo("DATA_CADASTRO").Value().AsDateTime().toQDate();
    return f;
}

void TF_Entidade2_Detalhe::recusa(const Recusa& r)
{
    ui::MessageDlg(r.mensagem, TipoDialogo(r.tipo), ui::mbOK);
    for (const auto& [coluna, edicao] : kEdicoes)
        if (r.campo == QLatin1String(coluna))
            if (auto* e = findChild<ui::DBEdit*>(QLatin1String(edicao)); e && e->isEnabled())
                e->setFocus();
}

std::optional<Recusa> TF_Entidade2_Detalhe::duplicado() const
{
    const FichaEntidade f = ficha();
    if (f.tipoEntidade == u"E" || cfg_.codigoPaisEmpresa != 55)
        return std::nullopt;
    if (f.cpfCnpj.isEmpty())
        return Recusa{QStringLiteral("O campo CPF/CNPJ não pode ser nulo."), TipoMensagem::Aviso, QStringLiteral("CPF_CNPJ")};
    if (!f.nova && f.cpfCnpj == cpfCnpjAoEditar_)
        return std::nullopt;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NOME, CODIGO_ENTIDADE FROM TORKA_VEN.ENTIDADE WHERE CPF_CNPJ = :CPF_CNPJ AND "
                                   "ID_ENTIDADE <> :ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("CPF_CNPJ")).SetAsString(f.cpfCnpj);
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(cadastro.IdEntidade());
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const QString outra = QStringLiteral("\"%1\" (código %2)").arg(q.Fields(0).AsString(), q.Fields(1).AsString());
    return Recusa{QStringLiteral("A entidade %1 já possui o CPF/CNPJ \"%2\".").arg(outra, f.cpfCnpj), TipoMensagem::Aviso,
                  QStringLiteral("CPF_CNPJ")};
}

ConsultasEntidade TF_Entidade2_Detalhe::consultas() const
{
    ConsultasEntidade consultas;
    consultas.cnpjValido = [](const QString& cnpj) {
        return Existe(QStringLiteral("SELECT 1 FROM DUAL WHERE TORKA_MAT.CNPJ(:CNPJ) <> 'N'"),
                      [&cnpj](db::Query& q) { q.ParamByName(QStringLiteral("CNPJ")).SetAsString(cnpj); });
    };
    consultas.inscricao = [](const QString& ie, const QString& uf) { return ChecaInscricaoEstadual(ie, uf); };
    const int id = cadastro.IdEntidade();
    consultas.temCliente = [id] {
        return Existe(QStringLiteral("SELECT 1 FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID"),
                      [id](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsInteger(id); });
    };
    consultas.temEmailFaturamento = [id] {
        return Existe(QStringLiteral("SELECT 1 FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID AND TIPO_MAIL = 'FA'"),
                      [id](db::Query& q) { q.ParamByName(QStringLiteral("ID")).SetAsInteger(id); });
    };
    return consultas;
}

void TF_Entidade2_Detalhe::B_GravaClick(QObject*)
{
    if (!aplicaComVerificacoes())
        return;
    fechandoComOk_ = true;
    SetModalResult(ui::mrOk);
}

bool TF_Entidade2_Detalhe::escreveDigitado(bool comSaida)
{
    if (auto* focada = dynamic_cast<ui::DataAware*>(focusWidget()); comSaida && focada && focada->DataSource() == &dsEntidade)
        if (!focada->DoExit())
            return false;
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* controle = dynamic_cast<ui::DataAware*>(w); controle && controle->DataSource() == &dsEntidade)
            controle->UpdateRecord();
    return true;
}

bool TF_Entidade2_Detalhe::aplicaComVerificacoes()
{
    if (!escreveDigitado())
        return false;
    PadronizaCep(qryEntidade);
    PadronizaDocumento(qryEntidade);
    const auto recusada = [this](const Recusa& r) {
        recusa(r);
        return false;
    };
    const bool editando = qryEntidade.State() == db::DataSetState::Edit || qryEntidade.State() == db::DataSetState::Insert;
    if (editando)
        if (auto r = duplicado())
            return recusada(*r);
    contatos.PostaEmailPendente();
    FichaEntidade f = ficha();
    const auto r = VerificaAntesGravar(cfg_, f, consultas(), [this](const Recusa& aviso) { recusa(aviso); });
    if (f.documentoTemporario && qryEntidade.FieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO")).AsInteger() != 1) {
        if (qryEntidade.State() == db::DataSetState::Browse)
            qryEntidade.Edit();
        qryEntidade.FieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO")).SetValue(Variant(1));
    }
    if (r)
        return recusada(*r);
    if (auto dono = donoDeVeiculoSemNascimento())
        return recusada(*dono);
    DerivaPais(qryEntidade, cfg_);
    if (!CepValidoParaGravar(qryEntidade, cfg_, cep->Servico))
        return recusada(Recusa{QStringLiteral("CEP não encontrado!"),
                               cfg_.utilizaWebserviceCep ? TipoMensagem::Erro : TipoMensagem::Aviso, QStringLiteral("CEP")});
    try {
        cadastro.Aplica();
    } catch (const db::DatabaseError& e) {
        // The database's own rule on the document is told as the document check tells it.
        if (e.Message().contains(QLatin1String("TORKA_VEN.VEN0580_0009"), Qt::CaseInsensitive))
            return recusada(Recusa{QStringLiteral("O campo CPF/CNPJ não pode ser nulo."), TipoMensagem::Aviso,
                                   QStringLiteral("CPF_CNPJ")});
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error,
                       ui::mbOK);
        return false;
    }
    return true;
}

void TF_Entidade2_Detalhe::B_SairClick(QObject*) { SetModalResult(ui::mrCancel); }

void TF_Entidade2_Detalhe::B_NovoClick(QObject*)
{
    if (ativandoDaTelaVeiculos)
        return;
    contatos.PostaEmailPendente();
    if (auto r = VerificaEmailFaturamento(cfg_, ficha(), consultas()))
        return recusa(*r);
    if (!cadastro.PossuiAlgumPapel()) {
        ui::MessageDlg(QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    const bool editando = qryEntidade.State() == db::DataSetState::Edit || qryEntidade.State() == db::DataSetState::Insert;
    if (editando && !aplicaComVerificacoes())
        return;
    if (!cadastro.Confirma()) {
        ui::MessageDlg(cadastro.MensagemFalha(), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    PreparaDetalhe(0, true);
    dbeCPF_CNPJ->setEnabled(true);
    dbeCPF_CNPJ->setReadOnly(false);
    dbeCPF_CNPJ->SetColor(kCorJanela);
    dbeCPF_CNPJ->setFocus();
}

void TF_Entidade2_Detalhe::PreparaVeiculo()
{
    ativandoDaTelaVeiculos = true;
    codigoFuncionarioVeiculo = 0;
    B_Novo->setEnabled(false);
    cadastro.SoTerceiro();
    marcaPapeis();
    HabilitaPapeis();
    if (auto* terceiro = findChild<QRadioButton*>(QStringLiteral("rbTerceiro"))) {
        terceiro->setEnabled(true);
        terceiro->setChecked(true);
    }
}

bool TF_Entidade2_Detalhe::PapelEditado()
{
    // A role editor's return writes the edit so far (in one short transaction) and the edit
    // goes on from there.
    cadastro.Prepara(cadastro.IdEntidade(), false);
    marcaPapeis();
    if (!cadastro.PossuiAlgumPapel() || cadastro.Confirma())
        return true;
    ui::MessageDlg(cadastro.MensagemFalha(), ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

bool TF_Entidade2_Detalhe::emEdicao() const
{
    const auto editando = [](const db::Query& q) {
        return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
    };
    return editando(qryEntidade) || editando(contatos.Q_Email);
}

bool TF_Entidade2_Detalhe::telefoneObrigatorioPresente()
{
    if (!cfg_.obrigatoriedadeTelefone || !cfg_.utilizaTelemarketing || !contatos.Q_Telefones.IsEmpty())
        return true;
    ui::MessageDlg(QStringLiteral("É necessário inserir ao menos um telefone na aba \"Telefones\", por favor verifique! "),
                   ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

bool TF_Entidade2_Detalhe::confirmaAoFechar()
{
    if (!std::exchange(fechandoComOk_, false)) {
        escreveDigitado(false);
        // Leaving without OK still needs the client's billing e-mail (its client row may have
        // been written by a role editor after the entity's own save).
        contatos.PostaEmailPendente();
        if (auto r = VerificaEmailFaturamento(cfg_, ficha(), consultas())) {
            recusa(*r);
            return false;
        }
        // A close but OK keeps nothing of the edit unless the user asks to save it: the entity
        // being edited, or anything already written in the transaction (phones, e-mails), is
        // asked about first.
        if (!emEdicao() && !cadastro.AlteracoesPendentes()) {
            if (!telefoneObrigatorioPresente())
                return false;
            cadastro.Descarta();
            return true;
        }
        switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                               ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
        case ui::mrYes:
            if (!aplicaComVerificacoes())
                return false;
            SetModalResult(ui::mrOk);
            break;
        case ui::mrNo:
            cadastro.Descarta();
            return true;
        default:
            return false;
        }
    }
    if (!telefoneObrigatorioPresente())
        return false;
    if (situacao == u"N" && !cadastro.PossuiAlgumPapel()) {
        ui::MessageDlg(QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return false;
    }
    if (situacao == u"N")
        codigoFuncionarioVeiculo = qryEntidade.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).AsFloat();
    if (cadastro.Confirma())
        return true;
    ui::MessageDlg(cadastro.MensagemFalha(), ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe()
{
    if (postal::F_CEP == cep)
        postal::F_CEP = nullptr;
}

} // namespace torka::registry

#include "moc_U_Entidade2_Detalhe.cpp"
