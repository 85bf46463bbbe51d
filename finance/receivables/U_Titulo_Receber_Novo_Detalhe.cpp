#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Valores.h"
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

using namespace detalhe_receber;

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

    // The installments and approval buttons stand in the base's tool bar (the .ui file puts them
    // there); the approval one shows only for a manual title that needs approval.
    b_parcela = tela.b_parcela;
    B_EnviarAprovacao = tela.B_EnviarAprovacao;
    B_EnviarAprovacao->setVisible(false);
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
    pnlSituacaoAprovacao = tela.pnlSituacaoAprovacao; Panel8 = tela.Panel8; Label36 = tela.Label36;
    LbNacional = tela.LbNacional; lbMoedaNacional = tela.lbMoedaNacional;
    pMoedaNacional = tela.pMoedaNacional; pCotacao = tela.pCotacao; pMoedaEstrangeira = tela.pMoedaEstrangeira;
    lbOriginal = tela.lbOriginal; lbAtualizado = tela.lbAtualizado; lbCancelado = tela.lbCancelado;
    lbLiquidadoNacional = tela.lbLiquidadoNacional; lbEmAberto = tela.lbEmAberto;
    lbValorCambio = tela.lbValorCambio; lbCotacaoHoje = tela.lbCotacaoHoje;
    lbMoedaEstrangeira = tela.lbMoedaEstrangeira; lbValorTotal = tela.lbValorTotal;
    lbAtualizadoEstrangeira = tela.lbAtualizadoEstrangeira; lbEmAbertoEstrangeira = tela.lbEmAbertoEstrangeira;
    LbEstrangeira1 = tela.LbEstrangeira1; LbEstrangeira2 = tela.LbEstrangeira2;
    lbLiquidado1 = tela.lbLiquidado1; lbLiquidado2 = tela.lbLiquidado2; lbLiquidoDolar = tela.lbLiquidoDolar;
    pnlFechamentoCambio = tela.pnlFechamentoCambio;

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
    abreMoeda();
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
    TravaValorComBoleto();
    AplicaTravasInstrucao();
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        FocaPrimeiroCampo();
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

} // namespace torka::receivables
