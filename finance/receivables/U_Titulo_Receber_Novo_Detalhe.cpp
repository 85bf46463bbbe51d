#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <map>

namespace torka::receivables {

namespace {

const QColor kAberto(Qt::white);
const QColor kTravado(0xF0, 0xF0, 0xF0);  // clBtnFace

bool vazio(const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); }

int configuracao(const char* coluna)
{
    const Variant v = RetornaConfiguracao(QString::fromUtf8(coluna));
    return vazio(v) ? 0 : static_cast<int>(v.AsFloat());
}

} // namespace

QStringList TF_Titulo_Receber_Novo_Detalhe::OrigensOferecidas(bool academico)
{
    QStringList r{QStringLiteral("Diversos"), QStringLiteral("Previsões"), QStringLiteral("Faturamento"),
                  QStringLiteral("Contrato"), QStringLiteral("Adiantamento")};
    if (academico)
        r << QStringLiteral("Mensalidades");
    return r << QStringLiteral("Conversão");
}

QStringList TF_Titulo_Receber_Novo_Detalhe::CodigosDasOrigens(bool academico)
{
    QStringList r{QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("A")};
    if (academico)
        r << QStringLiteral("M");
    return r << QStringLiteral("O");
}

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QWidget* owner, TituloReceberDados& dados)
    : TF_DetailGrid2(owner), dados_(dados)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Título a Receber"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Titulo_Receber_Novo_Detalhe tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    b_parcela = ToolBar1->AddButton(QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), {}, 110);
    b_parcela->setToolTip(QStringLiteral("Gera as parcelas do Título"));
    B_EnviarAprovacao = ToolBar1->AddButton(QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"), {}, 120);
    B_EnviarAprovacao->setVisible(false);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Titulo_Receber"), &dados.DS_Titulo_Receber)
        .DataSource(QStringLiteral("DS_Observacao"), &dados.DS_Observacao)
        .DataSource(QStringLiteral("DS_Documento"), &DS_Documento)
        .DataSource(QStringLiteral("DSQ_Instrucao_Titulo"), &Instrucoes.DSQ_Instrucao_Titulo)
        .DataSource(QStringLiteral("dsTituloReceberBoleto"), &Boletos.dsTituloReceberBoleto)
        .DataSource(QStringLiteral("DSQ_Baixa"), &Historico.DSQ_Baixa)
        .DataSource(QStringLiteral("Ds_Comentario"), &Comentarios.Ds_Comentario)
        .DataSource(QStringLiteral("DS_HistCancelamentoBaixa"), &Cancelamentos.DS_HistCancelamentoBaixa)
        .DataSource(QStringLiteral("DS_Comissao"), &Comissao.DS_Comissao)
        .DataSource(QStringLiteral("DS_Bordero"), &Negociacao.DS_Bordero)
        .DataSource(QStringLiteral("DS_Origem"), &Conversoes.DS_Origem)
        .DataSource(QStringLiteral("DS_Destino"), &Conversoes.DS_Destino)
        .DataSource(QStringLiteral("DS_BoletoSerasa"), &Pefin.DS_BoletoSerasa)
        .DataSource(QStringLiteral("DS_OrigemSerasa"), &Pefin.DS_OrigemSerasa)
        .Apply();

    AdrockDBRadioGroup1 = tela.AdrockDBRadioGroup1;
    DBEdit1 = tela.DBEdit1; DBEdit2 = tela.DBEdit2; DBEdit3 = tela.DBEdit3; DBEdit4 = tela.DBEdit4;
    DBEdit5 = tela.DBEdit5; DBEdit6 = tela.DBEdit6; DBEdit7 = tela.DBEdit7; DBEdit8 = tela.DBEdit8;
    DBEdit11 = tela.DBEdit11; DBEdit12 = tela.DBEdit12; DBEdit13 = tela.DBEdit13; DBEdit14 = tela.DBEdit14;
    DBEdit15 = tela.DBEdit15; DBEdit16 = tela.DBEdit16; DBEdit17 = tela.DBEdit17; DBEdit27 = tela.DBEdit27;
    DBEdit30 = tela.DBEdit30; edtCedente = tela.edtCedente; DBLookupComboBox3 = tela.DBLookupComboBox3;
    AdrockDBDateTimeEdit1 = tela.AdrockDBDateTimeEdit1; AdrockDBDateTimeEdit2 = tela.AdrockDBDateTimeEdit2;
    AdrockDBDateTimeEdit3 = tela.AdrockDBDateTimeEdit3; DBDateEdit4 = tela.DBDateEdit4;
    b_cliente = tela.b_cliente; b_emitente = tela.b_emitente; btnCedente = tela.btnCedente;
    b_representante = tela.b_representante; b_empenho = tela.b_empenho; b_objeto_custo = tela.b_objeto_custo;
    b_empresa = tela.b_empresa; b_Local = tela.b_Local; B_Especie = tela.B_Especie;
    b_Especie_Cobranca = tela.b_Especie_Cobranca; b_indice = tela.b_indice; b_banco = tela.b_banco;
    b_conta_corrente = tela.b_conta_corrente;
    btnVisualizaBoleto = tela.btnVisualizaBoleto; btnEnviaBoleto = tela.btnEnviaBoleto;
    btnAtualizaBoleto = tela.btnAtualizaBoleto; btnSubstituiBoleto = tela.btnSubstituiBoleto;
    btnComplementaBoleto = tela.btnComplementaBoleto;
    Label4 = tela.Label4; Label5 = tela.Label5; Label32 = tela.Label32; Label45 = tela.Label45;
    Label48 = tela.Label48; Label40 = tela.Label40;
    DBText25 = tela.DBText25; DBText26 = tela.DBText26; DBText28 = tela.DBText28;
    DBTextMoeda1 = tela.DBTextMoeda1; DBTextMoeda2 = tela.DBTextMoeda2;
    PageControl1 = tela.PageControl1;
    TabSheet1 = tela.TabSheet1; TabSheet3 = tela.TabSheet3; TabSheet4 = tela.TabSheet4; TabSheet5 = tela.TabSheet5;
    TabSheet6 = tela.TabSheet6; TabSheet7 = tela.TabSheet7; TabBoleto = tela.TabBoleto;
    TabInstrucao = tela.TabInstrucao; TabSerasa = tela.TabSerasa;
    TabComissao = tela.TabComissao; TabHistCancelamentoBaixa = tela.TabHistCancelamentoBaixa; TabConversao = tela.TabConversao;
    Grd_HistCancelamentoBaixa = tela.Grd_HistCancelamentoBaixa; grdOrigem = tela.grdOrigem; grdDestino = tela.grdDestino;
    Grd_Comissao = tela.Grd_Comissao;
    Pnl_ComissaoConversao = tela.Pnl_ComissaoConversao; Lbl_TituloConversao = tela.Lbl_TituloConversao;
    cxRB_Banco = tela.cxRB_Banco; cxRB_Factoring = tela.cxRB_Factoring;
    cxRB_Banco->setAutoExclusive(false);
    cxRB_Factoring->setAutoExclusive(false);
    grdOrigemSerasa = tela.grdOrigemSerasa; grdDestinoSerasa = tela.grdDestinoSerasa;
    btnVisualizaBoletoSerasa = tela.btnVisualizaBoletoSerasa;
    b_add_instrucao = tela.b_add_instrucao; b_mod_Instrucao = tela.b_mod_Instrucao; b_del_instrucao = tela.b_del_instrucao;
    b_add_adiciona = tela.b_add_adiciona; b_Mod_Comentario = tela.b_Mod_Comentario; b_Del_comentario = tela.b_Del_comentario;
    b_add_pagar = tela.b_add_pagar; b_modifica_pagar = tela.b_modifica_pagar; b_exclui_pagar = tela.b_exclui_pagar;
    DBGrid1 = tela.DBGrid1; DBGrid2 = tela.DBGrid2; DBGrid3 = tela.DBGrid3; DBGrid4 = tela.DBGrid4; grdBoleto = tela.grdBoleto;
    pnNotaEntrada = tela.pnNotaEntrada;
    pnlSituacaoAprovacao = tela.pnlSituacaoAprovacao; Panel8 = tela.Panel8; Label36 = tela.Label36; LbResumo = tela.LbResumo;
    LbNacional = tela.LbNacional; lbMoedaNacional = tela.lbMoedaNacional;

    const bool academico = configuracao("UTILIZA_ACADEMICO") == 1;
    // The origins side by side, as the group's one line of the header.
    delete AdrockDBRadioGroup1->layout();
    auto* linha = new QHBoxLayout(AdrockDBRadioGroup1);
    linha->setContentsMargins(8, 0, 8, 0);
    AdrockDBRadioGroup1->SetItems(OrigensOferecidas(academico));
    AdrockDBRadioGroup1->Values = CodigosDasOrigens(academico);

    Q_Documento.SQL().SetText(QStringLiteral("/*PRG #4050*/ SELECT R.SEQUENCIAL_TITULO_RECEBER, NS.NOTA_SAIDA NUMERO_DOCUMENTO "
                                             "FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                                             "JOIN TORKA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                                             "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"));
    ligaHandlers();
    ligaAbas();
    FirstTabField = DBEdit11;
    dados_.AntesDeConferir = [this] {
        dados_.Contexto.origemMenu = campo("ORIGEM").AsString();
        dados_.Contexto.objetoCustoDigitado = DBEdit15->text().trimmed().isEmpty() ? Variant() : Variant(DBEdit15->text());
    };
    dados_.DepoisDeGravar = [this] { MostraCorrespondente(); };
    OnCommit = [this](std::uint8_t operacao) {
        if (operacao == 0)
            dados_.GravaObservacoes();
    };
}

void TF_Titulo_Receber_Novo_Detalhe::ligaHandlers()
{
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction& a) { FormClose(s, a); };
    auto ativacao = OnActivate;
    OnActivate = [this, ativacao](QObject* s) {
        if (ativacao)
            ativacao(s);
        FormActivate(s);
    };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    AdrockDBRadioGroup1->OnChange = [this](QObject* s) { AdrockDBRadioGroup1Change(s); };
    const std::map<ui::DBEdit*, void (TF_Titulo_Receber_Novo_Detalhe::*)(QObject*)> saidas = {
        {DBEdit2, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit},   {DBEdit14, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit},
        {DBEdit16, &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit}, {edtCedente, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit},
        {DBEdit3, &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit},   {DBEdit15, &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit},
        {DBEdit11, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit}, {DBEdit30, &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit},
        {DBEdit12, &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit}, {DBEdit27, &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit},
        {DBEdit17, &TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit}, {DBEdit8, &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit},
        {DBEdit13, &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit}, {DBEdit4, &TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit},
        {DBEdit7, &TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit},
        {DBLookupComboBox3, &TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit},
    };
    for (const auto& [edit, handler] : saidas) {
        auto h = handler;
        edit->OnExit = [this, h](QObject* s) { (this->*h)(s); };
    }
    DBEdit27->OnEnter = [this](QObject* s) { DBEdit27Enter(s); };
    DBEdit7->OnEnter = [this](QObject* s) { DBEdit7Enter(s); };
    AdrockDBDateTimeEdit2->OnExit = [this](QObject* s) { AdrockDBDateTimeEdit2Exit(s); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    DBEdit17->OnChange = [this](QObject*) {
        if (editando())
            PesquisarConta = true;
    };
    // F3 in a code edit presses the search button beside it.
    const std::map<ui::DBEdit*, ui::SpeedButton*> botoes = {
        {DBEdit2, b_cliente}, {DBEdit14, b_emitente}, {edtCedente, btnCedente}, {DBEdit16, b_representante},
        {DBEdit3, b_empenho}, {DBEdit15, b_objeto_custo}, {DBEdit30, b_empresa}, {DBEdit11, b_Local},
        {DBEdit12, B_Especie}, {DBEdit8, b_Especie_Cobranca}, {DBEdit13, b_indice}, {DBEdit27, b_banco},
        {DBEdit17, b_conta_corrente},
    };
    for (const auto& [edit, botao] : botoes) {
        ui::DBEdit* e = edit;
        ui::SpeedButton* b = botao;
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->Click();
        };
        if (b == b_conta_corrente)
            b->OnClick = [this](QObject*) {
                DBEdit17->setFocus();
                const Variant chave = pesquisaContaCorrente(5);
                if (chave.isNull())
                    return;
                poe("SEQUENCIAL_CONTA_CORRENTE", chave);
                poe("NUMERO_CONTA", RetornaCampo(QStringLiteral("TORKA_FIN.CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"),
                                                 QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), chave));
                poe("NOME_CONTA_CORRENTE", RetornaCampo(QStringLiteral("TORKA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME_CONTA"),
                                                        QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), chave));
                PesquisarConta = false;
            };
        else
            b->OnClick = [this, e](QObject*) { pesquisa(e); };
    }
}

db::Dataset& TF_Titulo_Receber_Novo_Detalhe::titulo() const { return dados_.Q_Titulo_Receber; }
bool TF_Titulo_Receber_Novo_Detalhe::inserindo() const { return titulo().State() == db::DataSetState::Insert; }
bool TF_Titulo_Receber_Novo_Detalhe::editando() const
{
    return titulo().State() == db::DataSetState::Edit || titulo().State() == db::DataSetState::Insert;
}
Variant TF_Titulo_Receber_Novo_Detalhe::campo(const char* nome) const
{
    db::Field* f = titulo().FindField(QString::fromUtf8(nome));
    return f ? f->Value() : Variant();
}
void TF_Titulo_Receber_Novo_Detalhe::poe(const char* nome, const Variant& valor)
{
    if (!editando())
        titulo().Edit();
    titulo().FieldByName(QString::fromUtf8(nome)).SetValue(valor);
}

void TF_Titulo_Receber_Novo_Detalhe::travaEdicao(QWidget* edit, bool aberto)
{
    if (auto* e = qobject_cast<ui::Edit*>(edit)) {
        e->setReadOnly(!aberto);
        e->SetColor(aberto ? kAberto : kTravado);
        e->setFocusPolicy(aberto ? Qt::StrongFocus : Qt::ClickFocus);
    }
}
void TF_Titulo_Receber_Novo_Detalhe::travaBotao(QWidget* botao, bool aberto) const { botao->setEnabled(aberto); }

[[noreturn]] void TF_Titulo_Receber_Novo_Detalhe::recusaCodigo(ui::DBEdit* edit, const QString& mensagem, ui::MsgDlgType tipo)
{
    ui::MessageDlg(mensagem, tipo, ui::mbOK);
    if (edit->isVisible())
        edit->setFocus();
    Abort();
}

// --- opening ---------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::FormShow(QObject* sender)
{
    PesquisarConta = false;
    mora = multa = 0;
    plano_contas_unificado = configuracao("PLANO_CONTAS_UNIFICADO");
    nUtilizaEmpresaLocal = configuracao("UTILIZA_EMPRESA_LOCAL");
    Label4->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Q_Documento.Close();
    Q_Documento.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(campo("CHAVE"));
    Q_Documento.Open();
    const Variant especieEmpresa = RetornaCampo(QStringLiteral("TORKA_FIN.PARAMETROS"), QStringLiteral("CODIGO_ESPECIE_COBRANCA"),
                                                QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"));
    if (!vazio(especieEmpresa) && especieEmpresa.AsFloat() == 0)
        Label5->setText(QStringLiteral("Movimento"));
    FirstTabField = DBEdit11;
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        EditorDeRegistro::FormShow(sender);
    MainTable = &dados_.Q_Titulo_Receber;
    if (!inserindo() && plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO"));
    dados_.AbreObservacoes();
    TabSheet3->SetTabVisible(configuracao("CODIGO_COOPERATIVA") > 0);
    TabSheet7->SetTabVisible(configuracao("CONTROLA_LUCRO_PERDA") == 1);
    MostraCorrespondente();
    // The negotiation tab shows only a bordero that exists.
    AbreNegociacao();
    TabSheet4->SetTabVisible(!Negociacao.Q_Bordero.IsEmpty());
    Label32->setText(RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"),
                                  QString(), campo("CODIGO_CLIENTE"))
                         .AsString());
    PageControl1->SetActivePage(TabSheet1);
    OldCodBanco = vazio(campo("CODIGO_BANCO")) ? 0 : campo("CODIGO_BANCO").AsFloat();
    ControlaDataDesconto();
    aplicaTravasDoModo();
    // A manual species collected through a bank keeps the species' bank.
    if (campo("ORIGEM").AsString() == QLatin1String("D") && !vazio(campo("ID_ESPECIE_COBRANCA"))) {
        const bool doBanco = RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"),
                                          QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), campo("ID_ESPECIE_COBRANCA"))
                                 .AsString() == QLatin1String("CO") &&
                             vazio(campo("BANCO_CORRESPONDENTE"));
        DBEdit27->setEnabled(!doBanco);
        b_banco->setEnabled(!doBanco);
    }
    gerou_parcela = gerou_abatimento_integral = 0;
    if (campo("ORIGEM").AsString() == QLatin1String("D")) {
        const bool emitente = configuracao("UTILIZA_EMITENTE_TITULO") != 0;
        DBEdit14->setEnabled(emitente);
        b_emitente->setEnabled(emitente);
    }
    const bool comConta = configuracao("CONTA_CORRENTE_TITULO_RECEBER") == 1;
    for (QWidget* w : {static_cast<QWidget*>(DBEdit17), static_cast<QWidget*>(b_conta_corrente)})
        w->setVisible(comConta);
    const QString moeda = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).AsString();
    const bool estrangeira = !vazio(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsString() != moeda;
    Label45->setVisible(estrangeira);
    DBText28->setVisible(estrangeira);
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    // A supplier advance's refund stays with the supplier's client.
    if (titulo().State() == db::DataSetState::Edit && chave() != 0 &&
        !vazio(RetornaCampo(QStringLiteral("TORKA_FIN.ADIANTAMENTO_RESARCIMENTO"), QStringLiteral("ID_ADIANTAMENTO_FORNECEDOR"),
                            QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), chave()))) {
        travaEdicao(DBEdit2, false);
        travaBotao(b_cliente, false);
    }
    dados_.Contexto.bancoValidado = campo("CODIGO_BANCO");
    dados_.Contexto.contaValidada = campo("SEQUENCIAL_CONTA_CORRENTE");
    // Origin options: only "Diversos" and "Previsões" while a title other than invoicing is entered.
    const bool novo = inserindo() && campo("ORIGEM").AsString() != QLatin1String("F");
    for (int i = 0; i < AdrockDBRadioGroup1->Items().size(); ++i)
        AdrockDBRadioGroup1->SetItemEnabled(i, novo && i < 2);
    if (!vazio(campo("SEQUENCIAL_ROMANEIO")) && campo("SEQUENCIAL_ROMANEIO").AsFloat() != 0)
        for (QWidget* w : std::initializer_list<QWidget*>{AdrockDBRadioGroup1, DBEdit2, b_cliente, DBEdit11, b_Local, DBEdit30, b_empresa})
            w->setEnabled(false);
    const bool dataEmissao = HabilitarDataEmissao(inserindo(), campo("ORIGEM").AsString());
    travaEdicao(AdrockDBDateTimeEdit1, dataEmissao);
    if (campo("MANUAL").AsInteger() == 1 && campo("ORIGEM").AsString() == QLatin1String("D") &&
        campo("SITUACAO_APROVACAO").AsString() != QLatin1String("P"))
        HabilitaEdicaoTitulo(false);
    Boletos.Abre(chave());
    AplicaTravasInstrucao();
    ExibeEnvioAprovacao();
    if (!Consulta)
        BloqueiaBotoesBoleto();
    concluiAbertura();
}

void TF_Titulo_Receber_Novo_Detalhe::aplicaTravasDoModo()
{
    const QList<ui::DBEdit*> grupoG{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEdit6, DBEdit8};
    const QList<ui::DBDateEdit*> datas{AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3};
    const auto regraEmpresa = [&] {
        const bool replica = configuracao("UTILIZA_REPLICACAO_DADOS") == 1;
        travaEdicao(DBEdit30, !replica);
        travaBotao(b_empresa, !replica);
    };
    const auto todos = [&](bool aberto) {
        for (ui::DBEdit* e : grupoG)
            travaEdicao(e, aberto);
        for (ui::DBDateEdit* d : datas)
            travaEdicao(d, aberto);
        for (QWidget* b : std::initializer_list<QWidget*>{b_representante, b_cliente, b_empenho, b_objeto_custo, b_indice, b_Especie_Cobranca})
            travaBotao(b, aberto);
        travaEdicao(DBEdit12, aberto);
        travaBotao(B_Especie, aberto);
    };
    const QString origem = campo("ORIGEM").AsString();
    if (inserindo()) {
        todos(true);
        for (ui::DBEdit* e : {DBEdit27, DBEdit5, DBEdit7, DBEdit30})
            travaEdicao(e, true);
        travaBotao(b_empresa, true);
        return;
    }
    regraEmpresa();
    travaEdicao(DBEdit27, true);
    if (origem == QLatin1String("F") || origem == QLatin1String("M")) {
        todos(false);
        travaEdicao(DBEdit8, true);
        travaEdicao(DBEdit6, true);
        travaBotao(b_Especie_Cobranca, true);
        const Variant especieEmpresa = RetornaCampo(QStringLiteral("TORKA_FIN.PARAMETROS"), QStringLiteral("CODIGO_ESPECIE_COBRANCA"),
                                                    QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"));
        if (!vazio(especieEmpresa) && especieEmpresa.AsFloat() == 0) {
            const bool integrado = origem == QLatin1String("F") && !vazio(campo("DATA_INTEGRACAO")) &&
                                   !vazio(campo("NUMERO_RECNO_DATAFLEX"));
            for (ui::DBEdit* e : {DBEdit6, DBEdit8})
                travaEdicao(e, integrado);
            travaBotao(b_Especie_Cobranca, integrado);
            if (integrado) {
                for (ui::DBEdit* e : {DBEdit2, DBEdit16})
                    travaEdicao(e, true);
                travaBotao(b_cliente, true);
                travaBotao(b_representante, true);
            }
        }
        DBEdit13->setEnabled(false);
        return;
    }
    if (origem == QLatin1String("P")) {
        todos(true);
        travaEdicao(DBEdit2, false);
        travaBotao(b_cliente, false);
        return;
    }
    const Variant altera = RetornaCampo(QStringLiteral("TORKA_RH.FUNCIONARIO"), QStringLiteral("ALTERAR_TITULO"),
                                        QStringLiteral("USERNAME"), QString(), RetornaUsuario());
    todos(altera.AsString() == QLatin1String("1"));
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaEdicaoTitulo(bool Habilita)
{
    if (Habilita) {
        for (ui::DBEdit* e : {DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEdit6, DBEdit8, DBEdit12,
                              DBEdit27, DBEdit5, DBEdit7, DBEdit30})
            travaEdicao(e, true);
        for (ui::DBDateEdit* d : {AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3})
            travaEdicao(d, true);
        DBEdit13->setEnabled(true);
        for (QWidget* b : std::initializer_list<QWidget*>{b_representante, b_cliente, b_empenho, b_objeto_custo, b_indice,
                                                          b_Especie_Cobranca, B_Especie, b_banco, b_empresa})
            travaBotao(b, true);
        return;
    }
    for (ui::DBEdit* e : {DBEdit1, DBEdit16, DBEdit2, DBEdit15, DBEdit4})
        travaEdicao(e, false);
    for (ui::DBDateEdit* d : {AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3})
        travaEdicao(d, false);
    travaEdicao(DBEdit27, true);
    DBEdit13->setEnabled(false);
    for (QWidget* b : std::initializer_list<QWidget*>{b_representante, b_cliente, b_indice})
        travaBotao(b, false);
    const Variant aprova = RetornaCampo(QStringLiteral("TORKA_FIN.PARAMETROS"), QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS"),
                                        QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"));
    const bool contaAberta = campo("ORIGEM").AsString() == QLatin1String("D") && (vazio(aprova) || aprova.AsFloat() == 0);
    travaEdicao(DBEdit3, contaAberta);
    travaBotao(b_empenho, contaAberta);
    travaEdicao(DBEdit15, contaAberta);
    travaBotao(b_objeto_custo, contaAberta);
    const bool replica = configuracao("UTILIZA_REPLICACAO_DADOS") == 1;
    travaEdicao(DBEdit30, !replica);
    travaBotao(b_empresa, !replica);
}

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(QObject*)
{
    if (PageControl1->ActivePage() == TabBoleto) {
        const QString tipo = RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"),
                                          QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), campo("ID_ESPECIE_COBRANCA"))
                                 .AsString();
        const bool metodoA = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString() == QLatin1String("METODO_A");
        const bool habilita = (!vazio(campo("ID_ESPECIE_COBRANCA")) && vazio(campo("SEQUENCIAL_NOTA_SAIDA")) && metodoA) ||
                              tipo == QLatin1String("CO") || campo("ORIGEM").AsString() == QLatin1String("F");
        for (QWidget* b : std::initializer_list<QWidget*>{btnVisualizaBoleto, btnEnviaBoleto, btnAtualizaBoleto,
                                                          btnSubstituiBoleto, btnComplementaBoleto})
            b->setEnabled(habilita);
    }
    if (PageControl1->ActivePage() == TabBoleto)
        Boletos.Abre(chave());
    else if (PageControl1->ActivePage() == TabSheet5)
        AbreHistorico();
    else if (PageControl1->ActivePage() == TabSheet6)
        Comentarios.Abre(chave());
    else if (PageControl1->ActivePage() == TabHistCancelamentoBaixa)
        Cancelamentos.Abre(chave());
    else if (PageControl1->ActivePage() == TabConversao)
        Conversoes.Abre(chave());
    else if (PageControl1->ActivePage() == TabComissao)
        AbreComissao();
    else if (PageControl1->ActivePage() == TabSheet4)
        AbreNegociacao();
    else if (PageControl1->ActivePage() == TabSerasa) {
        Pefin.Abre(chave());
        btnVisualizaBoletoSerasa->setEnabled(!Pefin.Q_BoletoSerasa.IsEmpty());
    } else if (PageControl1->ActivePage() == TabInstrucao) {
        Instrucoes.Abre(chave());
        Q_InstrucaoAfterScroll();
    }
    if (Consulta) {
        for (QWidget* b : std::initializer_list<QWidget*>{btnEnviaBoleto, btnAtualizaBoleto, btnSubstituiBoleto, btnComplementaBoleto,
                                                          b_add_instrucao, b_mod_Instrucao, b_del_instrucao})
            b->setEnabled(false);
    } else {
        BloqueiaBotoesBoleto();
    }
    AplicaTravasInstrucao();
}

// --- lookups -----------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(QObject*)
{
    if (DBEdit2->text().trimmed().isEmpty() || titulo().State() == db::DataSetState::Browse)
        return;
    const Variant codigo = campo("CODIGO_CLIENTE");
    poe("RAZAO_SOCIAL_CLIENTE", RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                             QStringLiteral("CODIGO_CLIENTE"), QString(), codigo));
    const Variant entidade = RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                                          QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    if (!entidade.isNull() && EntidadeAtiva(entidade.AsFloat()) == 0)
        recusaCodigo(DBEdit2, QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
    Label32->setText(RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"),
                                  QString(), codigo)
                         .AsString());
    if (vazio(campo("CODIGO_CEDENTE")) || campo("CODIGO_CEDENTE").AsFloat() == 0) {
        poe("CODIGO_CEDENTE", codigo);
        edtCedenteExit(edtCedente);
    }
}

namespace {
// The name lookup and entity check of the issuing client and the agent.
bool entidadeInativa(const QString& tabela, const QString& chave, const Variant& codigo)
{
    const Variant entidade = RetornaCampo(tabela, QStringLiteral("ID_ENTIDADE"), chave, QString(), codigo);
    return !entidade.isNull() && EntidadeAtiva(entidade.AsFloat()) == 0;
}
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit(QObject*)
{
    if (!editando())
        return;
    const Variant codigo = campo("CODIGO_CLIENTE_EMITENTE");
    const Variant nome = RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    poe("EMITENTE", nome);
    if (!vazio(nome) && entidadeInativa(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), codigo))
        recusaCodigo(DBEdit14, QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit(QObject*)
{
    if (!editando())
        return;
    const Variant codigo = campo("CODIGO_REPRESENTANTE");
    const Variant nome = RetornaCampo(QStringLiteral("TORKA_FIN.REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"),
                                      QStringLiteral("CODIGO_REPRESENTANTE"), QString(), codigo);
    poe("RAZAO_SOCIAL_REPRESENTANTE", nome);
    if (!vazio(nome) && entidadeInativa(QStringLiteral("TORKA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"), codigo))
        recusaCodigo(DBEdit16, QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit(QObject*)
{
    if (vazio(campo("CODIGO_CEDENTE")) || titulo().State() == db::DataSetState::Browse)
        return;
    const Variant codigo = campo("CODIGO_CEDENTE");
    poe("RAZAO_SOCIAL_CEDENTE", RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                             QStringLiteral("CODIGO_CLIENTE"), QString(), codigo));
    if (entidadeInativa(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), codigo))
        recusaCodigo(edtCedente, QStringLiteral("Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                     ui::MsgDlgType::Error);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit(QObject*)
{
    if (!editando() || DBEdit3->text().trimmed().isEmpty())
        return;
    const Variant codigo = campo("CODIGO_EMPENHO");
    poe("DESCRICAO_EMPENHO", RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_EMPENHO"), QString(), codigo));
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigo);
    if (plano_contas_unificado != 0) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral(
            "/*PRG #4050*/ SELECT TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) POSSUI_FILHO, "
            "E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
            "WHERE E.CODIGO_EMPENHO = :EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
            "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
        q.ParamByName(QStringLiteral("EMPENHO")).SetValue(codigo);
        q.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA"));
        q.Open();
        if (!q.IsEmpty() && q.FieldValues(QStringLiteral("POSSUI_FILHO")).AsInteger() == 1)
            recusaCodigo(DBEdit3, QStringLiteral("Não pode haver lançamentos para conta %1 porque ela não é do Ultimo Nível").arg(DBEdit3->text()),
                         ui::MsgDlgType::Warning);
        if (q.IsEmpty() || q.FieldValues(QStringLiteral("ATIVO")).AsInteger() == 0)
            recusaCodigo(DBEdit3, QStringLiteral("Conta Contábil Desativada!!"), ui::MsgDlgType::Warning);
        if (q.FieldValues(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).AsInteger() == 0)
            recusaCodigo(DBEdit3, QStringLiteral("Conta Contábil não ativada para Financeiro!!"), ui::MsgDlgType::Warning);
        return;
    }
    const Variant ativo = RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("ATIVO"), QStringLiteral("CODIGO_EMPENHO"), QString(), codigo);
    if (ativo.isNull() || ativo.AsInteger() == 0)
        recusaCodigo(DBEdit3, QStringLiteral("Empenho Desativado!!"), ui::MsgDlgType::Warning);
    const Variant financeiro = RetornaCampo(QStringLiteral("TORKA_GER.EMPENHO"), QStringLiteral("TIPO_EMPENHO_FINANCEIRO"),
                                            QStringLiteral("CODIGO_EMPENHO"), QString(), codigo);
    if (financeiro.isNull() || financeiro.AsInteger() == 0)
        recusaCodigo(DBEdit3, QStringLiteral("Empenho não ativado para Financeiro!!"), ui::MsgDlgType::Warning);
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const Variant& CodigoEmpenho)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, "
        "(SELECT COUNT(*) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO, "
        "(SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO "
        "FROM TORKA_GER.EMPENHO E JOIN TORKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
        "WHERE E.CODIGO_EMPENHO = :EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
        "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"));
    q.ParamByName(QStringLiteral("EMPENHO")).SetValue(CodigoEmpenho);
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA"));
    q.Open();
    if (!editando())
        titulo().Edit();
    const int centro = q.IsEmpty() ? 0 : q.FieldValues(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger();
    const int objetos = q.IsEmpty() ? 0 : q.FieldValues(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger();
    contaContabil_ = q.IsEmpty() ? Variant() : q.FieldValues(QStringLiteral("CODIGO_CONTA_CONTABIL"));
    objetosDaConta_ = objetos;
    if (centro == 1 && objetos == 1) {
        const Variant objeto = q.FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        poe("CODIGO_OBJETO_CUSTO", objeto);
        poe("DESCRICAO_OBJETO_CUSTO", RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto));
        b_objeto_custo->setEnabled(false);
        DBEdit15->setReadOnly(true);
    } else if (centro != 0) {
        b_objeto_custo->setEnabled(true);
        DBEdit15->setReadOnly(false);
    } else {
        poe("CODIGO_OBJETO_CUSTO", Variant());
        poe("DESCRICAO_OBJETO_CUSTO", Variant());
        b_objeto_custo->setEnabled(false);
        DBEdit15->setReadOnly(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit(QObject*)
{
    if (!editando() || DBEdit15->text().trimmed().isEmpty())
        return;
    const Variant codigo = campo("CODIGO_OBJETO_CUSTO");
    poe("DESCRICAO_OBJETO_CUSTO", RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), codigo));
    const Variant ativo = RetornaCampo(QStringLiteral("TORKA_GER.OBJETO_CUSTO"), QStringLiteral("ATIVO"),
                                       QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), codigo);
    if (!ativo.isNull() && ativo.AsInteger() == 0)
        recusaCodigo(DBEdit15, QStringLiteral("Objeto de Custo Desativado!!"), ui::MsgDlgType::Warning);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit(QObject*)
{
    if (editando())
        poe("RAZAO_SOCIAL_EMPRESA_ORIGEM", RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                        QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA_LOCAL")));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit(QObject*)
{
    if (editando())
        poe("RAZAO_SOCIAL_EMPRESA", RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                 QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA")));
    const Variant obrigatorio = RetornaCampo(QStringLiteral("TORKA_FIN.PARAMETROS"), QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"),
                                             QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA"));
    if (!obrigatorio.isNull() && obrigatorio.AsInteger() == 1)
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit15, Label48, b_objeto_custo, DBText25})
            w->setVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit(QObject*)
{
    if (editando())
        poe("DESCRICAO_ESPECIE_TITULO", RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO_ESPECIE_TITULO"),
                                                     QStringLiteral("CODIGO_ESPECIE"), QString(), campo("CODIGO_ESPECIE")));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter(QObject*)
{
    OldCodBanco = vazio(campo("CODIGO_BANCO")) ? 0 : campo("CODIGO_BANCO").AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit(QObject*)
{
    NewCodBanco = vazio(campo("CODIGO_BANCO")) ? 0 : campo("CODIGO_BANCO").AsFloat();
    if (!editando() || NewCodBanco == 0)
        return;
    poe("NOME_BANCO", RetornaCampo(QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                   QString(), campo("CODIGO_BANCO")));
    if (configuracao("CONTA_CORRENTE_TITULO_RECEBER") != 1 || NewCodBanco == OldCodBanco)
        return;
    // The bank's default account, of the title's company (or its head company) under local companies.
    QString sql = QStringLiteral("/*PRG #4050*/ SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME_CONTA "
                                 "FROM TORKA_FIN.CONTA_CORRENTE CC JOIN TORKA_FIN.BANCO B ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
                                 "WHERE B.CODIGO_BANCO = :BANCO");
    if (nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
                              "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("BANCO")).SetValue(campo("CODIGO_BANCO"));
    if (nUtilizaEmpresaLocal == 1)
        q.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA"));
    q.Open();
    if (q.IsEmpty() || vazio(q.FieldValues(QStringLiteral("NUMERO_CONTA"))))
        return;
    poe("SEQUENCIAL_CONTA_CORRENTE", q.FieldValues(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")));
    poe("NUMERO_CONTA", q.FieldValues(QStringLiteral("NUMERO_CONTA")));
    poe("NOME_CONTA_CORRENTE", q.FieldValues(QStringLiteral("NOME_CONTA")));
    OldCodBanco = NewCodBanco;
}

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente()
{
    poe("SEQUENCIAL_CONTA_CORRENTE", Variant());
    poe("NUMERO_CONTA", Variant());
    poe("NOME_CONTA_CORRENTE", Variant());
}

Variant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno)
{
    QString sql = QStringLiteral("/*PRG #6025*/ SELECT C.NUMERO_CONTA \"Conta\", C.NOME_CONTA \"Nome\", B.NOME \"Banco\", "
                                 "A.NOME \"Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM TORKA_FIN.CONTA_CORRENTE C "
                                 "JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
                                 "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
                                 "WHERE B.CODIGO_BANCO = :BANCO AND C.NOME_CONTA LIKE :WORDSEARCH");
    if (nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
                              "(SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(sql);
    dialogo.Query.ParamByName(QStringLiteral("BANCO")).SetValue(campo("CODIGO_BANCO"));
    if (nUtilizaEmpresaLocal == 1)
        dialogo.Query.ParamByName(QStringLiteral("EMPRESA")).SetValue(campo("CODIGO_EMPRESA_LOCAL"));
    dialogo.ResultField = colunaRetorno;
    dialogo.WordSearch = true;
    return dialogo.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit(QObject*)
{
    if (!PesquisarConta)
        return;
    PesquisarConta = false;
    if (vazio(campo("NUMERO_CONTA"))) {
        poe("SEQUENCIAL_CONTA_CORRENTE", Variant());
        poe("NOME_CONTA_CORRENTE", Variant());
        return;
    }
    ConfiguracaoTitulo config;
    config.utilizaEmpresaLocal = nUtilizaEmpresaLocal;
    const std::vector<ContaEncontrada> contas =
        ContasPorNumero(campo("CODIGO_BANCO"), campo("NUMERO_CONTA").AsString().trimmed(), campo("CODIGO_EMPRESA_LOCAL"), config);
    if (contas.empty()) {
        // No account of this bank and company has the number: the title has no account.
        poe("SEQUENCIAL_CONTA_CORRENTE", Variant());
        poe("NOME_CONTA_CORRENTE", Variant());
        return;
    }
    if (contas.size() == 1) {
        poe("SEQUENCIAL_CONTA_CORRENTE", contas.front().sequencial);
        poe("NOME_CONTA_CORRENTE", contas.front().nome);
        return;
    }
    ui::MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"),
                   ui::MsgDlgType::Warning, ui::mbOK);
    const Variant escolhida = pesquisaContaCorrente(5);
    if (escolhida.isNull()) {
        LimpaContaCorrente();
        return;
    }
    poe("SEQUENCIAL_CONTA_CORRENTE", escolhida);
    for (const ContaEncontrada& c : contas)
        if (c.sequencial.AsFloat() == escolhida.AsFloat())
            poe("NOME_CONTA_CORRENTE", c.nome);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(QObject*)
{
    if (!editando())
        return;
    const Variant especie = campo("ID_ESPECIE_COBRANCA");
    poe("DESCRICAO_ESPECIE_COBRANCA", vazio(especie) ? Variant(QStringLiteral("< Todos >"))
                                                     : RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                                    QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie));
    if (AdrockDBRadioGroup1->ItemIndex() != 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit27, b_banco, DBEdit6, DBEdit5})
            w->setEnabled(true);
        for (ui::DBEdit* e : {DBEdit27, DBEdit6, DBEdit5})
            e->SetColor(kAberto);
        PageControl1Change(PageControl1);
        return;
    }
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM TORKA_FIN.ESPECIE_COBRANCA "
                                   "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q.ParamByName(QStringLiteral("ESPECIE")).SetValue(especie);
    q.Open();
    LimpaContaCorrente();
    const bool doBanco = !q.IsEmpty() && q.FieldValues(QStringLiteral("TIPO")).AsString() == QLatin1String("CO");
    if (!doBanco) {
        DBEdit27->setEnabled(true);
        b_banco->setEnabled(true);
        DBEdit27->SetColor(kAberto);
        mora = multa = 0;
        for (ui::DBEdit* e : {DBEdit6, DBEdit5}) {
            e->setEnabled(true);
            e->SetColor(kAberto);
        }
    } else {
        if (!q.FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull()) {
            poe("CODIGO_BANCO", q.FieldValues(QStringLiteral("CODIGO_BANCO")));
            DBEdit27Exit(DBEdit27);
            DBEdit27Enter(DBEdit27);
        }
        DBEdit27->setEnabled(false);
        DBEdit27->SetColor(kTravado);
        b_banco->setEnabled(false);
        mora = q.FieldValues(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
        multa = q.FieldValues(QStringLiteral("MULTA")).AsFloat();
    }
    PageControl1Change(PageControl1);
}

QString TF_Titulo_Receber_Novo_Detalhe::RetornaCifraIndice(const Variant& CodigoIndice)
{
    return RetornaCampo(QStringLiteral("TORKA_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(),
                        CodigoIndice)
        .AsString();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit(QObject*)
{
    const QString moeda = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).AsString();
    const bool estrangeira = !vazio(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsString() != moeda;
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    if (editando()) {
        poe("DESCRICAO_INDICE", RetornaCampo(QStringLiteral("TORKA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("CODIGO_INDICE"), QString(), campo("CODIGO_INDICE")));
        if (estrangeira)
            poe("COTACAO_DIA", TextoCotacaoDia(campo("CODIGO_INDICE")));
        Label45->setVisible(estrangeira);
        DBText28->setVisible(estrangeira);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::aplicaMultaMora()
{
    const ConfiguracaoTitulo config = ConfiguracaoTitulo::Le();
    const MultaMora r = CalculaMultaMora(campo("VALOR").AsFloat(), mora, multa, config.calculoMora, config.calculoMulta);
    if (r.moraDiaria)
        poe("MORA_DIARIA", *r.moraDiaria);
    DBEdit6->setEnabled(!r.moraDiaria);
    DBEdit6->SetColor(r.moraDiaria ? kTravado : kAberto);
    if (r.multa)
        poe("MULTA", *r.multa);
    DBEdit5->setEnabled(!r.multa);
    DBEdit5->SetColor(r.multa ? kTravado : kAberto);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(QObject*)
{
    if (inserindo()) {
        const double c = CotacaoIndice(campo("CODIGO_INDICE"));
        const double valor = campo("VALOR").AsFloat();
        if (!vazio(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsFloat() != 1) {
            poe("VALOR_ABERTO", valor * c);
            poe("VALOR_TOTAL_CONVERTIDO", valor);
        }
        poe("VALOR_CONVERTIDO", valor * c);
        poe("VALOR_ATUALIZADO", valor * c);
        poe("VALOR_CAMBIO", c);
        poe("COTACAO_HOJE", c);
    }
    if (AdrockDBRadioGroup1->ItemIndex() == 0 && editando())
        aplicaMultaMora();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit(QObject*)
{
    if (editando() && vazio(campo("DESCONTO")))
        poe("DESCONTO", 0);
    ControlaDataDesconto();
}

// The profit-and-loss index chosen: the stored title's open value at that index's
// quotation of the due date.
void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit(QObject*)
{
    if (!editando())
        return;
    if (const std::optional<double> v = ValorLucroPerda(campo("CHAVE"), campo("CODIGO_INDICE_LUCRO_PERDA")))
        poe("VALOR_LUCRO_PERDA", *v);
}

void TF_Titulo_Receber_Novo_Detalhe::ControlaDataDesconto()
{
    if (DBEdit7->isEnabled() && !vazio(campo("DESCONTO")) && campo("DESCONTO").AsFloat() != 0) {
        travaEdicao(DBDateEdit4, true);
        return;
    }
    if (DBEdit7->isEnabled() && editando() && !vazio(campo("DATA_DESCONTO")))
        poe("DATA_DESCONTO", Variant());
    travaEdicao(DBDateEdit4, false);
}

void TF_Titulo_Receber_Novo_Detalhe::AdrockDBRadioGroup1Change(QObject*)
{
    const int indice = AdrockDBRadioGroup1->ItemIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_cliente, DBEdit17, b_conta_corrente, DBEdit27, b_banco})
        w->setEnabled(true);
    DBEdit27->SetColor(kAberto);
    b_banco->setVisible(true);
    Label40->setVisible(indice == 2);
    DBText26->setVisible(indice == 2);
    if (indice == 1 && editando() && !vazio(campo("CODIGO_CLIENTE")))
        poe("CODIGO_CLIENTE", Variant());
    const bool emitente = indice == 1 || indice == 2 || configuracao("UTILIZA_EMITENTE_TITULO") != 0;
    DBEdit14->setEnabled(emitente);
    DBEdit14->SetColor(emitente ? kAberto : kTravado);
    b_emitente->setEnabled(emitente);
    DBEdit17->setEnabled(DBEdit27->isEnabled());
    b_conta_corrente->setEnabled(DBEdit17->isEnabled());
    if (isVisible())
        ExibeEnvioAprovacao();
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCorrespondente()
{
    const bool correspondente = !vazio(campo("SEQ_CONTA_CORRESPONDENTE"));
    if (Panel8->isVisibleTo(Panel8->parentWidget()) == correspondente)
        return;
    Panel8->setVisible(correspondente);
    // The aligned panels close up again without it.
    ui::SetAlign(Panel8, ui::Align::Top);
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente()
{
    receivables::ValidaContaCorrente(titulo(), dados_.Contexto, ConfiguracaoTitulo::Le());
}

} // namespace torka::receivables

#include "moc_U_Titulo_Receber_Novo_Detalhe.cpp"
