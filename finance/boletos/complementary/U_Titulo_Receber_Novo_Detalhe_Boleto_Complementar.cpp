#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "ui_U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "finance/boletos/complementary/ConsultasComplementar.h"
#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/boletos/registration/ConsultasImpressaoBoleto.h"
#include "finance/boletos/registration/U_PlugBoleto.h"
#include "finance/boletos/registration/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QColor>

namespace torka::boletos::complementar {

namespace {

const QString kGravar = QStringLiteral("&Gravar");
const QString kDesfazer = QStringLiteral("&Desfazer");

bool temBoletoArmazenado(double titulo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    q.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(titulo);
    q.Open();
    return !q.Eof();
}

void poeEmpresa(db::Query& q, double empresa)
{
    if (q.Params().FindParam(QStringLiteral("EMPRESA")))
        q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
}

} // namespace

OrigemComplementar LeOrigemComplementar(double titulo, int utilizaEmpresaLocal, int planoContasUnificado)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(consultas::TituloOrigem());
    q.ParamByName(QStringLiteral("sequencial")).SetAsFloat(titulo);
    q.Open();
    if (q.Eof())
        throw Exception(QStringLiteral("O título %1 não existe.").arg(FloatToStr(titulo)));
    auto numero = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsFloat(); };
    auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    OrigemComplementar o;
    o.Titulo = {titulo, numero("CODIGO_EMPRESA"), numero("CODIGO_CLIENTE"), numero("SEQUENCIAL_ESPECIE_TITULO")};
    o.EmpresaLocal = numero("CODIGO_EMPRESA_LOCAL");
    o.UtilizaEmpresaLocal = utilizaEmpresaLocal;
    o.PlanoContasUnificado = planoContasUnificado;
    o.Cliente = texto("CLIENTE");
    o.CodigoEmpenho = numero("CODIGO_EMPENHO");
    o.DescricaoEmpenho = texto("DESCRICAO_EMPENHO");
    o.EspecieCobranca = numero("ID_ESPECIE_COBRANCA");
    o.DescricaoEspecieCobranca = texto("DESCRICAO_ESPECIE_COBRANCA");
    // A title with a correspondent bank is charged again through that bank and account.
    o.TemBancoCorrespondente = !q.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).IsNull();
    if (!o.TemBancoCorrespondente) {
        o.Banco = numero("CODIGO_BANCO");
        o.NumeroConta = texto("NUMERO_CONTA");
        o.ContaCorrente = numero("SEQUENCIAL_CONTA_CORRENTE");
        o.NomeConta = texto("NOME_CONTA_CORRENTE");
    } else {
        o.Banco = numero("BANCO_CORRESPONDENTE");
        o.NumeroConta = texto("NUMERO_CONTA_CORRES");
        o.ContaCorrente = numero("SEQ_CONTA_CORRESPONDENTE");
        o.NomeConta = texto("NOME_CONTA_CORRES");
    }
    // The names shown are those of the bank and account the edits hold.
    o.NomeBanco = texto(o.TemBancoCorrespondente ? "NOME_BANCO_CORRESPONDENTE" : "NOME_BANCO");
    o.ValorAberto = numero("VALOR_ABERTO");
    o.ValorAtualizado = numero("VALOR_ATUALIZADO");
    o.Vencimento = q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime();
    return o;
}

void AbreTelaBoletoComplementar(QWidget* owner, double titulo, const QString& origemProcesso, int utilizaEmpresaLocal,
                                int planoContasUnificado)
{
    auto* tela = new TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(owner);
    try {
        tela->Origem = LeOrigemComplementar(titulo, utilizaEmpresaLocal, planoContasUnificado);
        tela->v_origem_processo = origemProcesso;
        if (origemProcesso == u"S")
            tela->SetCaption(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        tela->ShowModal();
    } catch (...) {
        delete tela;
        throw;
    }
    delete tela;
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner)
    : reports::TF_Consult_Form5(owner),
      ui_(std::make_unique<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    DS_TituloReceberGerado.SetDataSet(&Q_TituloReceberGerado);
    txtCliente = ui_->txtCliente;
    edtTitulo = ui_->edtTitulo;
    edtContaContabil = ui_->edtContaContabil;
    txtDescricaoContaContabil = ui_->txtDescricaoContaContabil;
    edtEspecieCobranca = ui_->edtEspecieCobranca;
    txtDescricaoEspecieCobranca = ui_->txtDescricaoEspecieCobranca;
    edtBanco = ui_->edtBanco;
    txtDescricaoBanco = ui_->txtDescricaoBanco;
    edtContaCorrente = ui_->edtContaCorrente;
    txtDescricaoContaCorrente = ui_->txtDescricaoContaCorrente;
    edtDataVencimento = ui_->edtDataVencimento;
    cxRadioGroupValor = ui_->cxRadioGroupValor;
    txtValor = ui_->txtValor;
    btnContaContabil = ui_->btnContaContabil;
    btnEspecieCobranca = ui_->btnEspecieCobranca;
    btnBanco = ui_->btnBanco;
    btnContaCorrente = ui_->btnContaCorrente;
    ui::UiBinder(*this).Apply();
    cxRadioGroupValor->Values = {QStringLiteral("VA"), QStringLiteral("VT")};
    cxRadioGroupValor->SetItemIndex(1);   // "Atualizado"
    for (ui::NumEdit* e : {edtContaContabil, edtEspecieCobranca, edtBanco})
        e->SetDecimals(0);
    // A new due date changes the updated value: it is shown again.
    ui::ConnectHandler(edtDataVencimento, &QLineEdit::textChanged, this, [this] {
        if (Origem.Titulo.Sequencial != 0)
            cxRadioGroupValorClick(nullptr);
    });

    B_Gravar = ToolBar1->AddButton(QStringLiteral("B_Gravar"), kGravar, QStringLiteral("Gravar boleto complementar"), 65);
    ToolBar1->Arrange();
    B_Localiza->setVisible(false);
    B_Gravar->OnClick = [this](QObject* s) { B_GravarClick(s); };
    b_imprime->OnClick = [this](QObject* s) { b_imprimeClick(s); };
    b_detalhe->OnClick = [this](QObject* s) { b_detalheClick(s); };
    btnContaContabil->OnClick = [this](QObject* s) { btnContaContabilClick(s); };
    btnEspecieCobranca->OnClick = [this](QObject* s) { btnEspecieCobrancaClick(s); };
    btnBanco->OnClick = [this](QObject* s) { btnBancoClick(s); };
    btnContaCorrente->OnClick = [this](QObject* s) { btnContaCorrenteClick(s); };
    edtContaContabil->OnExit = [this](QObject* s) { edtContaContabilExit(s); };
    edtEspecieCobranca->OnExit = [this](QObject* s) { edtEspecieCobrancaExit(s); };
    edtBanco->OnEnter = [this](QObject* s) { edtBancoEnter(s); };
    edtBanco->OnExit = [this](QObject* s) { edtBancoExit(s); };
    edtContaCorrente->OnEnter = [this](QObject* s) { edtBancoEnter(s); };
    edtContaCorrente->OnExit = [this](QObject* s) { edtContaCorrenteExit(s); };
    // F3 in an edit clicks its search button while that is enabled.
    const std::pair<ui::Edit*, ui::SpeedButton*> buscas[] = {{edtContaContabil, btnContaContabil},
                                                             {edtEspecieCobranca, btnEspecieCobranca},
                                                             {edtBanco, btnBanco},
                                                             {edtContaCorrente, btnContaCorrente}};
    for (const auto& [edit, botao] : buscas)
        edit->OnKeyDown = [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled())
                botao->Click();
        };
    OnClose = [this](QObject*, ui::CloseAction&) { fechaQueriesPlugBoleto(); };
    cxRadioGroupValor->OnClick = [this](QObject* s) { cxRadioGroupValorClick(s); };
    OnShow = [this](QObject*) { FormShow(); };
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() = default;

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow()
{
    txtCliente->setText(Origem.Cliente);
    edtContaContabil->SetValue(Origem.CodigoEmpenho);
    txtDescricaoContaContabil->setText(Origem.DescricaoEmpenho);
    edtEspecieCobranca->SetValue(Origem.EspecieCobranca);
    txtDescricaoEspecieCobranca->setText(Origem.DescricaoEspecieCobranca);
    edtBanco->SetValue(Origem.Banco);
    txtDescricaoBanco->setText(Origem.NomeBanco);
    edtContaCorrente->setText(Origem.NumeroConta);
    txtDescricaoContaCorrente->setText(Origem.NomeConta);
    v_sequencial_conta_corrente = Origem.ContaCorrente;
    edtDataVencimento->SetDate(Variant(VencimentoProposto(Origem.Vencimento, DataServidor())));
    cxRadioGroupValorClick(nullptr);
    v_numero_titulo = ProporNumeroTitulo(Origem.Titulo);
    edtTitulo->setText(v_numero_titulo);
    OldCodBanco = NewCodBanco = Origem.Banco;
    mostraGerado(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::mostraGerado(bool gerado)
{
    B_Gravar->SetCaption(gerado ? kDesfazer : kGravar);
    b_detalhe->setEnabled(gerado);
    b_imprime->setEnabled(gerado);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(QObject*)
{
    // The value the package will give the new title: updated to the due date the edit holds.
    const bool atualizado = cxRadioGroupValor->ItemIndex() == 1;
    const Variant vencimento = edtDataVencimento->Date();
    valorMostrado_.reset();
    if (atualizado && vencimento.isNull()) {
        txtValor->setText(QString());
        return;
    }
    if (Origem.Titulo.Sequencial != 0)
        valorMostrado_ = ValorDoNovoTitulo(Origem.Titulo.Sequencial, vencimento.isNull() ? DateTime() : vencimento.AsDateTime(),
                                           atualizado);
    const double valor = valorMostrado_ ? valorMostrado_->toDouble() : (atualizado ? Origem.ValorAtualizado : Origem.ValorAberto);
    txtValor->setText(FormatFloat(QStringLiteral("###,###,##0.00"), valor));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(QObject*)
{
    if (B_Gravar->Caption() == kGravar) {
        DadosComplementar d;
        d.Origem = Origem.Titulo.Sequencial;
        d.NumeroTitulo = edtTitulo->text();
        d.ContaContabil = edtContaContabil->Value();
        d.EspecieCobranca = edtEspecieCobranca->Value();
        d.Banco = edtBanco->Value();
        d.NumeroConta = edtContaCorrente->text().trimmed();
        d.ContaCorrente = v_sequencial_conta_corrente;
        const Variant vencimento = edtDataVencimento->Date();
        d.Vencimento = vencimento.isNull() ? DateTime() : vencimento.AsDateTime();
        d.OrigemProcesso = v_origem_processo;
        d.ValorAtualizado = cxRadioGroupValor->ItemIndex() == 1;
        d.ValorMostrado = valorMostrado_;
        gerado_ = GeraTituloComplementar(d);
        if (gerado_ == 0)
            cxRadioGroupValorClick(nullptr);   // the value changed: show the one now due
        if (gerado_ != 0)
            mostraGerado(true);
        return;
    }
    if (DesfazTituloComplementar(Origem.Titulo.Sequencial)) {
        gerado_ = 0;
        mostraGerado(false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(QObject*)
{
    if (gerado_ == 0)
        return;
    if (temBoletoArmazenado(gerado_)) {
        const QString tipo = TipoParametrizacao(gerado_);
        if (tipo == u"PM" || tipo == u"PA") {
            imprimePeloServico(gerado_);
            return;
        }
        geracao::TF_eDocImpressaoBoleto front;
        front.Empresa = Origem.Titulo.Empresa;
        front.ImprimeBoletoGerado(gerado_, true);
        return;
    }
    db::Query t(QStringLiteral("Data_Base"));
    t.SQL().SetText(QStringLiteral(
        "SELECT NVL(t.SEQ_CONTA_CORRESPONDENTE, t.SEQUENCIAL_CONTA_CORRENTE) CONTA, t.ID_ESPECIE_COBRANCA, c.NUMERO_CONTA "
        "FROM TORKA_FIN.TITULO_RECEBER t LEFT JOIN TORKA_FIN.CONTA_CORRENTE c "
        "ON c.SEQUENCIAL_CONTA_CORRENTE = NVL(t.SEQ_CONTA_CORRESPONDENTE, t.SEQUENCIAL_CONTA_CORRENTE) "
        "WHERE t.SEQUENCIAL_TITULO_RECEBER = :titulo"));
    t.ParamByName(QStringLiteral("titulo")).SetAsFloat(gerado_);
    t.Open();
    if (t.Eof())
        return;
    if (!VerificaHomologacaoBoleto(t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), true,
                                   t.FieldByName(QStringLiteral("CONTA")).AsFloat(),
                                   t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat()))
        return;
    auto* dialogo = new plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(this);
    dialogo->setSequencialTitulo(gerado_);
    db::Query venda(QStringLiteral("Data_Base"));
    venda.SQL().SetText(QStringLiteral("SELECT DESCONTO_ABATIMENTO_BOLETO FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    venda.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Origem.Titulo.Empresa);
    venda.Open();
    dialogo->habilitaOpcaoValorDocumento(!venda.Eof() && venda.Fields(0).AsInteger() == 1);
    dialogo->ShowModal();
    dialogo->Free();
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double ATituloReceber)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT C.TIPO_REMESSA FROM TORKA_FIN.CONTA_CORRENTE C JOIN TORKA_FIN.TITULO_RECEBER T "
                                   "ON T.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE "
                                   "WHERE T.SEQUENCIAL_TITULO_RECEBER = :titulo"));
    q.ParamByName(QStringLiteral("titulo")).SetAsFloat(ATituloReceber);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

// The registration service's road: the generated title sent to the service, then its
// registered boleto asked for and printed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::imprimePeloServico(double titulo)
{
    fechaQueriesPlugBoleto();
    Q_ParametrosPlugBoleto.SQL().SetText(plugboleto::consultas::ParametrosPlugBoleto());
    Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(titulo);
    Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(0);
    Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("DATA_BASE")).SetAsDateTime(DataServidor().datePart());
    Q_ParametrosPlugBoleto.Open();
    Q_Obs_Banco.SQL().SetText(plugboleto::consultas::ObservacaoBanco());
    Q_Obs_Banco.ParamByName(QStringLiteral("BANCO")).SetValue(
        Q_ParametrosPlugBoleto.Eof() ? Variant() : Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("CODIGO_BANCO")).AsVariant());
    Q_Obs_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(
        Q_ParametrosPlugBoleto.Eof() ? Variant()
                                     : Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsVariant());
    Q_Obs_Banco.Open();
    plugboleto::TPlugBoleto servico(AvisosServico, ConfiguracaoServico);
    servico.IncluiBoletoPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
    Q_SolicitaPlugBoleto.SQL().SetText(plugboleto::consultas::SolicitaPlugBoleto());
    Q_SolicitaPlugBoleto.ParamByName(QStringLiteral("TITULO_RECEBER")).SetAsFloat(titulo);
    Q_SolicitaPlugBoleto.Open();
    servico.ImprimeBoletosPlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("Print"), nullptr, QString());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto()
{
    Q_ParametrosPlugBoleto.Close();
    Q_Obs_Banco.Close();
    Q_SolicitaPlugBoleto.Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(QObject*)
{
    Q_TituloReceberGerado.Close();
    Q_TituloReceberGerado.SQL().SetText(consultas::TituloReceberGerado());
    Q_TituloReceberGerado.ParamByName(QStringLiteral("sequencial_titulo_receber")).SetAsFloat(Origem.Titulo.Sequencial);
    Q_TituloReceberGerado.Open();
    for (const char* c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
        Q_TituloReceberGerado.FieldByName(QString::fromLatin1(c)).SetDisplayFormat(QStringLiteral(",0.00"));
    Q_TituloReceberGerado.FieldByName(QStringLiteral("MORA_DIARIA")).SetDisplayFormat(QStringLiteral(",0.0000"));
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza vista(DS_TituloReceberGerado, this);
    vista.ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisa(QLineEdit* edit, const QString& sql, int coluna,
                                                                   const std::function<void(db::Query&)>& parametros)
{
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(sql);
    if (parametros)
        parametros(dialogo.Query);
    dialogo.ResultField = coluna;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (escolhido.isNull())
        return;
    edit->setText(escolhido.AsString());
    if (auto* e = dynamic_cast<ui::Edit*>(edit); e && e->OnExit)
        e->OnExit(e);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick(QObject*)
{
    pesquisa(edtContaContabil, consultas::PesquisaEmpenho(Origem.PlanoContasUnificado == 1), 2,
             [this](db::Query& q) { poeEmpresa(q, Origem.Titulo.Empresa); });
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick(QObject*)
{
    pesquisa(edtEspecieCobranca, consultas::PesquisaEspecieCobranca(), 1);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick(QObject*)
{
    pesquisa(edtBanco, consultas::PesquisaBanco(), 2);
}

Variant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente(int colunaRetorno)
{
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(consultas::PesquisaContaCorrente(Origem.UtilizaEmpresaLocal == 1));
    dialogo.Query.ParamByName(QStringLiteral("BANCO")).SetAsFloat(edtBanco->Value());
    poeEmpresa(dialogo.Query, Origem.EmpresaLocal);
    dialogo.ResultField = colunaRetorno;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (!escolhido.isNull() && colunaRetorno == 5) {
        v_sequencial_conta_corrente = escolhido.AsFloat();
        auto campo = [&](const char* c) {
            return RetornaCampo(QStringLiteral("TORKA_FIN.CONTA_CORRENTE"), QString::fromLatin1(c),
                                QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), escolhido)
                .AsString();
        };
        edtContaCorrente->setText(campo("NUMERO_CONTA"));
        txtDescricaoContaCorrente->setText(campo("NOME_CONTA"));
    }
    return escolhido;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick(QObject*)
{
    pesquisaContaCorrente(5);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(QObject*)
{
    if (edtContaContabil->text().trimmed().isEmpty())
        return;
    const bool unificado = Origem.PlanoContasUnificado == 1;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(consultas::Empenho(unificado));
    q.ParamByName(QStringLiteral("CODIGO_EMPENHO")).SetAsFloat(edtContaContabil->Value());
    poeEmpresa(q, Origem.Titulo.Empresa);
    q.Open();
    txtDescricaoContaContabil->setText(q.Eof() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    if (q.Eof())
        return;
    auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK);
        if (edtContaContabil->isVisible())
            edtContaContabil->setFocus();
        Abort();
    };
    if (q.FieldByName(QStringLiteral("ATIVO")).AsInteger() == 0)
        recusa(unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
    if (q.FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).AsInteger() == 0)
        recusa(unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                         : QStringLiteral("Empenho não ativado para Financeiro!!"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(QObject*)
{
    if (edtEspecieCobranca->text().trimmed().isEmpty()) {
        txtDescricaoEspecieCobranca->setText(QStringLiteral("< Todos >"));
        return;
    }
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, TIPO, CODIGO_BANCO FROM TORKA_FIN.ESPECIE_COBRANCA "
                                   "WHERE ID_ESPECIE_COBRANCA = :especie"));
    q.ParamByName(QStringLiteral("especie")).SetAsFloat(edtEspecieCobranca->Value());
    q.Open();
    txtDescricaoEspecieCobranca->setText(q.Eof() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    edtContaCorrente->clear();
    txtDescricaoContaCorrente->clear();
    v_sequencial_conta_corrente = 0;
    // A species collected by a bank fixes the bank, unless the title has a correspondent one.
    const bool doBanco = !q.Eof() && q.FieldByName(QStringLiteral("TIPO")).AsString() == u"CO" &&
                         !Origem.TemBancoCorrespondente && !q.FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull();
    if (doBanco) {
        edtBanco->SetValue(q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat());
        edtBancoExit(edtBanco);
        edtBancoEnter(edtBanco);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{edtBanco, btnBanco})
        w->setEnabled(!doBanco);
    edtBanco->SetColor(doBanco ? palette().color(QPalette::Button) : QColor(Qt::white));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(QObject*)
{
    OldCodBanco = edtBanco->text().trimmed().isEmpty() ? 0 : edtBanco->Value();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(QObject*)
{
    const double banco = edtBanco->text().trimmed().isEmpty() ? 0 : edtBanco->Value();
    if (banco == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->clear();
        return;
    }
    const Variant nome = RetornaCampo(QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                      QString(), Variant(banco));
    if (nome.isNull()) {
        ui::MessageDlg(QStringLiteral("Banco inválido! Verifique!"), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    txtDescricaoBanco->setText(nome.AsString());
    NewCodBanco = banco;
    const Variant contaDoBanco = RetornaConfiguracao(QStringLiteral("conta_corrente_titulo_receber"));
    if (contaDoBanco.isNull() || contaDoBanco.AsInteger() != 1 || NewCodBanco == OldCodBanco)
        return;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(consultas::ContaDefaultBanco(Origem.UtilizaEmpresaLocal == 1));
    q.ParamByName(QStringLiteral("BANCO")).SetAsFloat(banco);
    poeEmpresa(q, Origem.Titulo.Empresa);
    q.Open();
    if (q.Eof() || q.FieldByName(QStringLiteral("NUMERO_CONTA")).IsNull())
        return;
    v_sequencial_conta_corrente = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    edtContaCorrente->setText(q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString());
    txtDescricaoContaCorrente->setText(q.FieldByName(QStringLiteral("NOME_CONTA")).AsString());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(QObject*)
{
    auto limpa = [this] {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->clear();
    };
    const QString numero = edtContaCorrente->text().trimmed();
    if (numero.isEmpty() || numero == u"0") {
        limpa();
        return;
    }
    try {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(consultas::ContasDoNumero(Origem.UtilizaEmpresaLocal == 1));
        q.ParamByName(QStringLiteral("BANCO")).SetAsFloat(edtBanco->Value());
        q.ParamByName(QStringLiteral("NUMERO_CONTA")).SetAsString(numero);
        poeEmpresa(q, Origem.EmpresaLocal);
        q.Open();
        std::vector<std::pair<double, QString>> contas;
        for (; !q.Eof(); q.Next())
            contas.emplace_back(q.Fields(0).AsFloat(), q.Fields(1).AsString());
        if (contas.size() < 2) {
            v_sequencial_conta_corrente = contas.empty() ? 0 : contas[0].first;
            txtDescricaoContaCorrente->setText(contas.empty() ? QString() : contas[0].second);
            return;
        }
        ui::MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r"
                                      " Informe a conta corrente desejada na pesquisa a seguir!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        if (pesquisaContaCorrente(5).isNull()) {
            edtContaCorrente->setText(QStringLiteral("0"));
            limpa();
        }
    } catch (const EAbort&) {
        limpa();
        throw;
    } catch (const std::exception&) {
        limpa();
    }
}

} // namespace torka::boletos::complementar

#include "moc_U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.cpp"
