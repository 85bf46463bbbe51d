#include "registry/entities/carriers/U_Entidade2_Transportadora.h"

#include "ui_U_Entidade2_Transportadora.h"

#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/carriers/CartaoTransportadora.h"
#include "registry/entities/carriers/U_Entidade2_Transportadora_CND.h"
#include "registry/entities/carriers/U_Entidade2_Transportadora_Seguro.h"
#include "registry/entities/carriers/U_Entidade2_Transportadora_Serie.h"

namespace torka::registry {

namespace {

// The controls each switch enables.
constexpr const char* kControlesCte[] = {"edtSerieTransporte", "ckbUtilizaSerieForaDoEstado", "edtSituacaoTributariaPisCofins",
                                         "dbeAliquotaPis", "dbeAliquotaCofins", "edtRntrc", "btnIncluirSeguro",
                                         "btnAlteraSeguro", "btnExcluiSeguro", "btnIncluirconfempresa",
                                         "btnAlterarconfempresa", "btnExcluirconfempresa"};
constexpr const char* kControlesMdfe[] = {"edtRntrcManifesto", "cbxTipoEmitente", "edtCategoriaPedido", "cxGridSerieEmpresa",
                                          "B_IncluiSerieEmpresa", "B_ExcluiSerieEmpresa", "ckbGeraMdfeAutomatico"};

} // namespace

TF_Entidade2_Transportadora::TF_Entidade2_Transportadora(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), transportadora(entidade.cadastro), entidade_(entidade)
{
    Ui_TF_Entidade2_Transportadora tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Transportadora"));
    SetCaption(QStringLiteral("Detalhes Transportadora"));
    PageControl1 = tela.PageControl1;
    chkGerarConhecimentoTransporte = tela.chkGerarConhecimentoTransporte;
    ckbUtilizaSerieForaDoEstado = tela.ckbUtilizaSerieForaDoEstado;
    cbxGerarManifesto = tela.cbxGerarManifesto;
    cbxSubcontratado = tela.cbxSubcontratado;
    rdgTipoSubcontrato = tela.rdgTipoSubcontrato;
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    for (ui::CheckBox* c : findChildren<ui::CheckBox*>()) {
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
    tela.rgFormaDesconto->Values = {QStringLiteral("R"), QStringLiteral("P")};
    tela.cbxTipoEmitente->Values = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    tela.dbTpTrnsp->Values = {QStringLiteral("NS"), QStringLiteral("ETC"), QStringLiteral("TAC"), QStringLiteral("CTC")};
    transportadora.mostra = [this](const registry::Recusa& r) { recusa(r); };
    abriu_ = transportadora.Abre();
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsEntidade"), &entidade.cadastro.dsEntidade)
        .DataSource(QStringLiteral("DsqryTransportadora"), &transportadora.DsqryTransportadora)
        .DataSource(QStringLiteral("dsTransportadora_Seguro"), &filhos.dsTransportadora_Seguro)
        .DataSource(QStringLiteral("dsTransportadora_Serie"), &filhos.dsTransportadora_Serie)
        .DataSource(QStringLiteral("DS_SerieEmpresa"), &filhos.DS_SerieEmpresa)
        .DataSource(QStringLiteral("dsCND"), &filhos.dsCND)
        .DataSource(QStringLiteral("DS_Rateio_Frete_Compra"), &filhos.DS_Rateio_Frete_Compra)
        .DataSource(QStringLiteral("DS_Transportadora_Frete_Venda"), &filhos.DS_Transportadora_Frete_Venda)
        .Apply();
    chkGerarConhecimentoTransporte->OnClick = [this](QObject*) { chkGerarConhecimentoTransporteClick(); };
    ckbUtilizaSerieForaDoEstado->OnClick = [this](QObject*) { ckbUtilizaSerieForaDoEstadoClick(); };
    cbxGerarManifesto->OnClick = [this](QObject*) { cbxGerarManifestoClick(); };
    cbxSubcontratado->OnClick = [this](QObject*) { cbxSubcontratadoClick(); };
    rdgTipoSubcontrato->OnClick = [this](QObject*) { rdgTipoSubcontratoClick(); };
    tela.cbxTipoEmitente->OnClick = [this, emitente = tela.cbxTipoEmitente, transportador = tela.dbTpTrnsp](QObject*) {
        transportadora.DefineTipoEmitente(emitente->ItemIndex() < 0 ? 0 : emitente->ItemIndex());
        transportador->setEnabled(emitente->ItemIndex() != 2);
    };
    // The card buttons: the lookup stores the card's status in the row; the registration sends
    // the bearer. Each shows its outcome.
    tela.SpeedButton2->OnClick = [this](QObject*) { recusa(CartaoTransportadora(transportadora).Consulta()); };
    tela.SpeedButton3->OnClick = [this](QObject*) { recusa(CartaoTransportadora(transportadora).IncluiCartao()); };
    // The child rows' add and change buttons open the row's editor on the list; a policy needs
    // the insurance permission.
    const auto semPermissaoSeguro = [this] {
        if (filhos.PermiteAlterarSeguro())
            return false;
        recusa({QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!"), TipoMensagem::Aviso, {}});
        return true;
    };
    tela.btnIncluirSeguro->OnClick = [this, semPermissaoSeguro](QObject*) {
        if (!semPermissaoSeguro())
            TF_Entidade2_Transportadora_Seguro(this, filhos).NovoRegistro(filhos.qryTransportadora_Seguro);
    };
    tela.btnAlteraSeguro->OnClick = [this, semPermissaoSeguro](QObject*) {
        if (!filhos.qryTransportadora_Seguro.IsEmpty() && !semPermissaoSeguro())
            TF_Entidade2_Transportadora_Seguro(this, filhos).AlteraRegistro(filhos.qryTransportadora_Seguro);
    };
    tela.btnIncluirCND->OnClick = [this](QObject*) { TF_Entidade2_Transportadora_CND(this, filhos).NovoRegistro(filhos.qryCND); };
    tela.btnAlterarCND->OnClick = [this](QObject*) {
        if (!filhos.qryCND.IsEmpty())
            TF_Entidade2_Transportadora_CND(this, filhos).AlteraRegistro(filhos.qryCND);
    };
    tela.btnIncluirconfempresa->OnClick = [this](QObject*) {
        TF_Entidade2_Transportadora_Serie(this, filhos).NovoRegistro(filhos.qryTransportadora_Serie);
        releSeries();
    };
    tela.btnAlterarconfempresa->OnClick = [this](QObject*) {
        if (filhos.qryTransportadora_Serie.IsEmpty())
            return;
        TF_Entidade2_Transportadora_Serie(this, filhos).AlteraRegistro(filhos.qryTransportadora_Serie);
        releSeries();
    };
    // The MDF-e series of another company: the search lists the companies without a series row
    // of the carrier; the chosen one gets a row, whose series is then typed in the list.
    tela.B_IncluiSerieEmpresa->OnClick = [this](QObject*) {
        const QString sql = QStringLiteral(
            "SELECT EMP.CODIGO_EMPRESA \"Código Empresa\", EMP.RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA EMP WHERE "
            "NOT EXISTS (SELECT 1 FROM TORKA_VEN.TRANSPORTADORA_CTE C WHERE C.CODIGO_EMPRESA = EMP.CODIGO_EMPRESA AND "
            "C.SEQUENCIAL_TRANSPORTADORA = :SEQ)");
        forms::TF_PesquisaGlobal5 pesquisa(this);
        // The parameter keeps its value when the dialog wraps the statement.
        pesquisa.Query.SQL().SetText(sql);
        pesquisa.Query.ParamByName(QStringLiteral("SEQ"))
            .SetValue(transportadora.QryTransportadora.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).Value());
        const Variant codigo = pesquisa.Open(
            {.SQL = sql, .ResultField = 1, .DefaultField = 1, .DefaultOperator = 1, .Style = forms::pgWordSearch});
        if (codigo.isNull())
            return;
        filhos.IncluiSerieMdfe(static_cast<int>(codigo.AsInteger()));
        releSeries();
    };
    // The freight tables are typed in their grids: add starts a row there, change edits the
    // current one, and delete removes it (the sale freight's after asking).
    tela.b_adiciona_rateio->OnClick = [this, grade = tela.DBGrid1](QObject*) {
        filhos.Q_Rateio_Frete_Compra.Append();
        grade->setFocus();
    };
    tela.b_exclui_rateio->OnClick = [this](QObject*) { excluiFrete(filhos.Q_Rateio_Frete_Compra); };
    tela.b_adiciona->OnClick = [this, grade = tela.DBGrid2](QObject*) {
        filhos.Q_Transportadora_Frete_Venda.Append();
        grade->setFocus();
    };
    tela.b_modifica->OnClick = [this, grade = tela.DBGrid2](QObject*) {
        if (!filhos.Q_Transportadora_Frete_Venda.IsEmpty())
            filhos.Q_Transportadora_Frete_Venda.Edit();
        grade->setFocus();
    };
    tela.b_exclui->OnClick = [this](QObject*) {
        if (!filhos.Q_Transportadora_Frete_Venda.IsEmpty() &&
            ui::MessageBox(QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Atenção"),
                           ui::MB_YESNO | ui::MB_ICONWARNING) == ui::mrYes)
            excluiFrete(filhos.Q_Transportadora_Frete_Venda);
    };
    // The child rows' delete buttons: each asks, then deletes and writes at once. A series row
    // keeps the other kind's series; both series lists show the same rows and are read again.
    const auto pergunta = [](const char* texto) {
        return ui::MessageBox(QString::fromUtf8(texto), QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONQUESTION) ==
               ui::mrYes;
    };
    tela.btnExcluiSeguro->OnClick = [this, pergunta, semPermissaoSeguro](QObject*) {
        if (!semPermissaoSeguro() && !filhos.qryTransportadora_Seguro.IsEmpty() && pergunta("Deseja excluir o Seguro?"))
            filhos.Exclui(filhos.qryTransportadora_Seguro);
    };
    tela.btnExcluiCND->OnClick = [this, pergunta](QObject*) {
        if (!filhos.qryCND.IsEmpty() && pergunta("Deseja excluir o CND?"))
            filhos.Exclui(filhos.qryCND);
    };
    tela.btnExcluirconfempresa->OnClick = [this, pergunta](QObject*) {
        if (filhos.qryTransportadora_Serie.IsEmpty() || !pergunta("Deseja excluir a Série?"))
            return;
        mostraAviso(filhos.ExcluiSerieCte());
        releSeries();
    };
    tela.B_ExcluiSerieEmpresa->OnClick = [this](QObject*) {
        if (filhos.Q_SerieEmpresa.IsEmpty() ||
            ui::MessageDlg(QStringLiteral("Excluir o Registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) !=
                ui::mrYes)
            return;
        mostraAviso(filhos.ExcluiSerieMdfe());
        releSeries();
    };
    tela.edtGerente->OnExit = [this](QObject*) { edtGerenteExit(); };
    for (const QString& nome : CadastroTransportadora::ControlesComCodigo())
        findChild<ui::DBEdit*>(nome)->OnExit = [this, nome](QObject*) {
            if (const std::optional<registry::Recusa> r = transportadora.SaiCodigo(nome))
                recusa(*r);
        };
    tela.edtSituacaoTributariaPisCofins->OnExit = [this](QObject*) { edtSituacaoTributariaPisCofinsExit(); };
    ligaPesquisas();
    ligaMenus();
    ligaGradesFrete();
    ligaRegrasHabilitacao();
    ligaListasCartao();
    // The row is this editor's own query: neither the base's creation nor its showing runs.
    OnCreate = nullptr;
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnShow = [this](QObject*) { aoMostrar(); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { aoFechar(podeFechar); };
    transportadora.DsqryTransportadora.OnStateChange = [this](db::DataSource&) {
        B_Grava->setEnabled(transportadora.Editando());
    };
    F_Entidade2_Transportadora = this;
}

TF_Entidade2_Transportadora::~TF_Entidade2_Transportadora()
{
    if (F_Entidade2_Transportadora == this)
        F_Entidade2_Transportadora = nullptr;
}

void TF_Entidade2_Transportadora::aoMostrar()
{
    db::Query& q = transportadora.QryTransportadora;
    q.FieldByName(QStringLiteral("PLACA_VEICULO")).SetEditMask(transportadora.MascaraPlaca());
    q.FieldByName(QStringLiteral("PORTADOR_CPF")).SetEditMask(transportadora.configuracao.mascaraCpf);
    const auto ligado = [&q](const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsInteger() == 1; };
    const bool ativa = entidade_.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    HabilitaControles(this, ativa);
    chkGerarConhecimentoTransporte->setChecked(ligado("GERAR_CONHECIMENTO_TRANSPORTE"));
    ckbUtilizaSerieForaDoEstado->setChecked(ligado("UTILIZA_SERIE_TRAN_FORA_ESTADO"));
    cbxGerarManifesto->setChecked(ligado("MDFE_GERAR"));
    if (ativa) {
        habilitaCte();
        habilitaMdfe();
        habilitaCtrc();
        habilitaTaxaMonitoramento();
        habilitaEmail();
    }
    mostraTipoSubcontratacao();
    mostraListasCartao();
    filhos.Abre();
    if (ativa)
        habilitaExclusaoMdfe();
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
    PageControl1->setCurrentIndex(0);
}

void TF_Entidade2_Transportadora::habilitaCte()
{
    const bool cte = chkGerarConhecimentoTransporte->isChecked();
    for (const char* nome : kControlesCte)
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setEnabled(cte);
    if (auto* w = findChild<QWidget*>(QStringLiteral("edtSerieForaEstado")))
        w->setEnabled(cte && ckbUtilizaSerieForaDoEstado->isChecked());
}

void TF_Entidade2_Transportadora::habilitaMdfe()
{
    for (const char* nome : kControlesMdfe)
        if (auto* w = findChild<QWidget*>(QLatin1String(nome)))
            w->setEnabled(cbxGerarManifesto->isChecked());
    habilitaExclusaoMdfe();
}

void TF_Entidade2_Transportadora::mostraTipoSubcontratacao()
{
    const QString tipo = transportadora.QryTransportadora.FieldByName(QStringLiteral("TIPO_SUBCONTRATACAO")).AsString();
    int indice = -1;
    for (int i = 0; i < static_cast<int>(std::size(kTiposSubcontratacao)); ++i)
        if (tipo == QLatin1String(kTiposSubcontratacao[i]))
            indice = i;
    rdgTipoSubcontrato->SetItemIndex(indice);
    rdgTipoSubcontrato->setEnabled(cbxSubcontratado->isEnabled() && cbxSubcontratado->isChecked());
    const bool pagar = indice > 0;
    for (const char* nome : {"dbeEmpresaLocalPag", "dbeEspecieTituloPag", "dbeContaContabilPag"})
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(nome)))
            e->setReadOnly(!pagar);
    const bool ativa = entidade_.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    for (const char* nome : {"btnEmpresaLocalPag", "btnEspecieTituloPag", "btnContaContabilPag"})
        if (auto* b = findChild<QWidget*>(QLatin1String(nome)))
            b->setEnabled(ativa && pagar);
    // The card page only for the automatic CIOT.
    if (auto* cartao = findChild<ui::TabSheet*>(QStringLiteral("tsCartao")))
        cartao->SetTabVisible(tipo == u"CA");
}

void TF_Entidade2_Transportadora::chkGerarConhecimentoTransporteClick()
{
    transportadora.DefineCte(chkGerarConhecimentoTransporte->isChecked());
    if (!chkGerarConhecimentoTransporte->isChecked())
        ckbUtilizaSerieForaDoEstado->setChecked(false);
    habilitaCte();
}

void TF_Entidade2_Transportadora::ckbUtilizaSerieForaDoEstadoClick()
{
    transportadora.DefineSerieForaEstado(ckbUtilizaSerieForaDoEstado->isChecked());
    habilitaCte();
}

void TF_Entidade2_Transportadora::cbxGerarManifestoClick()
{
    transportadora.DefineMdfe(cbxGerarManifesto->isChecked());
    habilitaMdfe();
}

void TF_Entidade2_Transportadora::cbxSubcontratadoClick()
{
    transportadora.DefineSubcontratado(cbxSubcontratado->isChecked());
    mostraTipoSubcontratacao();
    mostraListasCartao();
}

void TF_Entidade2_Transportadora::rdgTipoSubcontratoClick()
{
    const int i = rdgTipoSubcontrato->ItemIndex();
    const QString tipo = i < 0 ? QString() : QLatin1String(kTiposSubcontratacao[i]);
    const std::optional<registry::Recusa> r = transportadora.EscolheTipoSubcontratacao(tipo);
    mostraTipoSubcontratacao();
    if (r)
        recusa(*r);
}

void TF_Entidade2_Transportadora::edtGerenteExit()
{
    if (auto r = transportadora.SaiGerente())
        recusa(*r);
}

void TF_Entidade2_Transportadora::edtSituacaoTributariaPisCofinsExit()
{
    if (auto r = transportadora.SaiPisCofins())
        recusa(*r);
}

void TF_Entidade2_Transportadora::recusa(const registry::Recusa& r)
{
    const ui::MsgDlgType tipo = r.tipo == TipoMensagem::Aviso       ? ui::MsgDlgType::Warning
                                : r.tipo == TipoMensagem::Informacao ? ui::MsgDlgType::Information
                                                                     : ui::MsgDlgType::Error;
    ui::MessageDlg(r.mensagem, tipo, ui::mbOK);
    if (r.campo.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(r.campo); w && w->isEnabled()) {
        // The page holding the control comes to the front first.
        for (int i = 0; i < PageControl1->count(); ++i)
            if (PageControl1->widget(i)->isAncestorOf(w))
                PageControl1->setCurrentIndex(i);
        w->setFocus();
    }
}

void TF_Entidade2_Transportadora::habilitaExclusaoMdfe()
{
    if (auto* b = findChild<QWidget*>(QStringLiteral("B_ExcluiSerieEmpresa")))
        b->setEnabled(cbxGerarManifesto->isChecked() && !filhos.Q_SerieEmpresa.IsEmpty());
}

void TF_Entidade2_Transportadora::excluiFrete(db::Query& q)
{
    // A row not posted yet is only dropped; rows the grid posted are written first.
    if (q.State() == db::DataSetState::Insert) {
        q.Cancel();
        return;
    }
    if (q.State() == db::DataSetState::Edit)
        q.Cancel();
    filhos.Grava(q);
    filhos.Exclui(q);
}

void TF_Entidade2_Transportadora::mostraAviso(const QString& aviso)
{
    if (!aviso.isEmpty())
        ui::MessageDlg(aviso, ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Entidade2_Transportadora::releSeries()
{
    for (db::Query* q : {&filhos.qryTransportadora_Serie, &filhos.Q_SerieEmpresa}) {
        q->Close();
        q->Open();
    }
    habilitaExclusaoMdfe();
}

bool TF_Entidade2_Transportadora::GravaTransportadora()
{
    ExecutaOnExit();
    // The MDF-e series typed in their grid first: the carrier's MDF-e check reads them stored.
    if (filhos.Q_SerieEmpresa.Active() && !filhos.Grava(filhos.Q_SerieEmpresa))
        return false;
    return transportadora.Grava();
}

void TF_Entidade2_Transportadora::Grava()
{
    if (GravaTransportadora())
        SetModalResult(ui::mrOk);
}

void TF_Entidade2_Transportadora::aoFechar(bool& podeFechar)
{
    perguntaAoFechar(podeFechar);
    if (podeFechar) {
        // The grids' pending rows go with the close; rows of a carrier left unsaved go away.
        filhos.Grava(filhos.Q_Rateio_Frete_Compra);
        filhos.Grava(filhos.Q_Transportadora_Frete_Venda);
        filhos.Grava(filhos.Q_SerieEmpresa);
        filhos.DescartaOrfaos();
    }
}

void TF_Entidade2_Transportadora::perguntaAoFechar(bool& podeFechar)
{
    if (!transportadora.Editando() || ModalResult() == ui::mrOk)
        return;
    switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                           ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::mrYes:
        podeFechar = GravaTransportadora();
        break;
    case ui::mrNo:
        transportadora.QryTransportadora.Cancel();
        transportadora.QryTransportadora.CancelUpdates();
        break;
    default:
        podeFechar = false;
    }
}

void RegistraEditorTransportadora()
{
    RegistraEditorPapel(Papel::Transportadora, [](TF_Entidade2_Detalhe& e) {
        ui::CreateForm(F_Entidade2_Transportadora, nullptr, e);
        struct Libera {
            ~Libera() { ui::FreeAndNil(F_Entidade2_Transportadora); }
        } libera;
        if (!F_Entidade2_Transportadora->Abriu()) {
            ui::MessageDlg(QStringLiteral("A empresa atual não está cadastrada. Não é possível abrir os dados de transportadora."),
                           ui::MsgDlgType::Warning, ui::mbOK);
            return;
        }
        F_Entidade2_Transportadora->ShowModal();
    });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Transportadora.cpp"
