#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/postal/U_CEP.h"

#include "ui_U_Entidade2_Detalhe.h"

#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "core/U_TORKA_Verificacoes.h"
#include "core/forms/U_Login_Confirmacao.h"
#include "registry/entities/U_Historico_Entidade.h"
#include "platform/ui/Application.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"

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
    {"E_MAIL", "dbeEmail"},
};

ui::MsgDlgType TipoDialogo(TipoMensagem t)
{
    switch (t) {
    case TipoMensagem::Aviso: return ui::MsgDlgType::Warning;
    case TipoMensagem::Informacao: return ui::MsgDlgType::Information;
    case TipoMensagem::Erro: break;
    }
    return ui::MsgDlgType::Error;
}

bool Existe(const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    parametros(q);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(QWidget* owner) : ui::Form(owner)
{
    Ui_TF_Entidade2_Detalhe tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Detalhe"));
    SetCaption(QStringLiteral("Entidade Detalhe"));
    cep = std::make_unique<postal::TF_CEP>(nullptr);
    postal::F_CEP = cep.get();
    dbrgFormaJuridica = tela.dbrgFormaJuridica;
    dbrgFormaJuridica->Values = {QStringLiteral("J"), QStringLiteral("F"), QStringLiteral("E")};
    dbeCPF_CNPJ = tela.dbeCPF_CNPJ;
    B_Grava = tela.B_Grava;
    B_Sair = tela.B_Sair;
    B_Bloquear = tela.B_Bloquear;
    B_Historico = tela.B_Historico;
    SpeedButton1 = tela.SpeedButton1;
    PnlEntidadeBloqueada = tela.PnlEntidadeBloqueada;
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsEntidade"), &dsEntidade)
        .DataSource(QStringLiteral("DS_Telefones"), &contatos.DS_Telefones)
        .DataSource(QStringLiteral("DS_Email"), &contatos.DS_Email)
        .Apply();
    for (const auto& [nome, acao] : std::initializer_list<std::pair<const char*, void (TF_Entidade2_Detalhe::*)(QObject*)>>{
             {"B_Adiciona", &TF_Entidade2_Detalhe::B_AdicionaClick},
             {"B_Exclui", &TF_Entidade2_Detalhe::B_ExcluiClick},
             {"SpeedButton24", &TF_Entidade2_Detalhe::SpeedButton24Click},
             {"SpeedButton25", &TF_Entidade2_Detalhe::SpeedButton25Click}})
        findChild<ui::SpeedButton*>(QLatin1String(nome))->OnClick = [this, acao](QObject* s) { (this->*acao)(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    B_Bloquear->OnClick = [this](QObject* s) { B_BloquearClick(s); };
    B_Historico->OnClick = [this](QObject* s) { B_HistoricoClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    ui::ConnectHandler(dbeCPF_CNPJ, &QLineEdit::editingFinished, this, [this] { DocumentoExit(); });
    qryEntidade.AfterEdit = [this](db::Dataset&) {
        cpfCnpjAoEditar_ = qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString();
    };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { podeFechar = confirmaAoFechar(); };
}

void TF_Entidade2_Detalhe::PreparaDetalhe(double IdEntidade, bool Insere)
{
    cadastro.Prepara(static_cast<int>(IdEntidade), Insere);
    situacao = Insere ? QStringLiteral("N") : QStringLiteral("A");
    cpfCnpjAoEditar_.clear();
    marcaPapeis();
    contatos.Abre(cadastro.IdEntidade());
    MostraSituacao();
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
    if (!ativa)
        for (QWidget* w : {static_cast<QWidget*>(B_Sair), static_cast<QWidget*>(B_Historico),
                           static_cast<QWidget*>(B_Bloquear)})
            w->setEnabled(true);
    // The role boxes only show the roles held.
    for (const auto& [papel, nome] : kCaixas)
        if (auto* caixa = findChild<ui::CheckBox*>(QLatin1String(nome)))
            caixa->setEnabled(false);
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
        ui::MessageDlg(MensagemFalhaConfirmacao(), ui::MsgDlgType::Error, ui::mbOK);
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

void TF_Entidade2_Detalhe::DocumentoExit()
{
    if (situacao != u"N" || qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() != u"J")
        return;
    const QString cnpj = qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString();
    if (cnpj.isEmpty() || cnpj == sefaz->XMLCadastro.CNPJ)
        return;
    if (!ConsultaSefazHabilitada(QStringLiteral("ENTIDADE"), 0, cadastro.IdEntidade()))
        return;
    ConsultarDadosSefaz(cnpj, QString(), 0, 0, TTipoConsulta::Cadastro);
}

void TF_Entidade2_Detalhe::SpeedButton1Click(QObject*)
{
    if (qryEntidade.State() == db::DataSetState::Edit || qryEntidade.State() == db::DataSetState::Insert) {
        // The entity's checks run before the query, as a post would run them.
        FichaEntidade f = ficha();
        if (auto r = VerificaAntesGravar(cfg_, f, consultas()))
            return recusa(*r);
    }
    ConsultarDadosSefaz(qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString(),
                        qryEntidade.FieldByName(QStringLiteral("UF")).AsString(), 1, 0, TTipoConsulta::ConsultaParcial);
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

bool TF_Entidade2_Detalhe::cepEncontrado() const
{
    if (qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() == u"E")
        return true;
    // The postal code's city by its key, as the address is filled from it.
    return Existe(QStringLiteral("SELECT 1 FROM TORKA_FIN.CEP C JOIN TORKA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE "
                                 "WHERE C.CEP = :CEP"),
                  [this](db::Query& q) {
                      q.ParamByName(QStringLiteral("CEP")).SetAsString(qryEntidade.FieldByName(QStringLiteral("CEP")).AsString());
                  });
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
    const bool editando = qryEntidade.State() == db::DataSetState::Edit || qryEntidade.State() == db::DataSetState::Insert;
    if (editando)
        if (auto r = duplicado())
            return recusa(*r);
    contatos.PostaEmailPendente();
    FichaEntidade f = ficha();
    const auto r = VerificaAntesGravar(cfg_, f, consultas(), [this](const Recusa& aviso) { recusa(aviso); });
    if (f.documentoTemporario && qryEntidade.FieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO")).AsInteger() != 1) {
        if (qryEntidade.State() == db::DataSetState::Browse)
            qryEntidade.Edit();
        qryEntidade.FieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO")).SetValue(Variant(1));
    }
    if (r)
        return recusa(*r);
    if (!cepEncontrado())
        return recusa(Recusa{QStringLiteral("CEP não encontrado!"), TipoMensagem::Aviso, QStringLiteral("CEP")});
    try {
        cadastro.Aplica();
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error,
                       ui::mbOK);
        return;
    }
    fechandoComOk_ = true;
    SetModalResult(ui::mrOk);
}

void TF_Entidade2_Detalhe::B_SairClick(QObject*) { SetModalResult(ui::mrCancel); }

bool TF_Entidade2_Detalhe::PapelEditado()
{
    cadastro.Prepara(cadastro.IdEntidade(), false);
    marcaPapeis();
    if (!cadastro.PossuiAlgumPapel() || cadastro.Confirma())
        return true;
    ui::MessageDlg(MensagemFalhaConfirmacao(), ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

bool TF_Entidade2_Detalhe::confirmaAoFechar()
{
    if (!std::exchange(fechandoComOk_, false)) {
        // Any close but OK leaves nothing of the edit behind.
        cadastro.Descarta();
        return true;
    }
    if (situacao == u"N" && !cadastro.PossuiAlgumPapel()) {
        ui::MessageDlg(QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return false;
    }
    if (cadastro.Confirma())
        return true;
    ui::MessageDlg(MensagemFalhaConfirmacao(), ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe()
{
    if (postal::F_CEP == cep.get())
        postal::F_CEP = nullptr;
}

} // namespace torka::registry

#include "moc_U_Entidade2_Detalhe.cpp"
