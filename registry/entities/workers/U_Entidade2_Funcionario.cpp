#include "registry/entities/workers/U_Entidade2_Funcionario.h"

#include "ui_U_Entidade2_Funcionario.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/workers/DireitosFuncionario.h"
#include "registry/entities/workers/PesquisasFuncionario.h"
#include "registry/entities/workers/TelaFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Detalhe_Funcionario_Empresa.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torka::registry {

namespace {

bool Editando(const db::Dataset& q)
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

// The order-approval choices: by approval level in agribusiness companies, else by area.
QStringList ItensAprovacaoPedido()
{
    const Variant ramo = RetornaCampo(QStringLiteral("TORKA_FIS.EMPRESA"), QStringLiteral("RAMO_ATIVIDADE"),
                                      QStringLiteral("CODIGO_EMPRESA"), QString(), RetornaEmpresa());
    if (ramo.AsString().trimmed().toUpper() == u"AGRI")
        return {QStringLiteral("Não"), QStringLiteral("1º Aprovação"), QStringLiteral("2º Aprovação"), QStringLiteral("3º Aprovação")};
    return {QStringLiteral("Não"), QStringLiteral("Financeiro"), QStringLiteral("Comercial"), QStringLiteral("Ambas")};
}

} // namespace

TF_Entidade2_Funcionario::TF_Entidade2_Funcionario(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), funcionario(entidade.cadastro)
{
    setObjectName(QStringLiteral("F_Entidade2_Funcionario"));
    SetCaption(QStringLiteral("Funcionário"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Funcionario tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    PageControl1 = tela.PageControl1;
    tsPermissoes = tela.tsPermissoes;
    imgFoto_ = tela.imgFoto;
    imgAssinatura_ = tela.imgAssinatura;
    tela.rgSituacao->Values = {QStringLiteral("A"), QStringLiteral("D")};
    B_Novo->setVisible(false);
    B_Retornar = ToolBar1->AddButton(QStringLiteral("B_Retornar"), QStringLiteral("&Retornar ao funcionário principal"),
                                     QStringLiteral("Fechar a tela"));
    B_Retornar->setVisible(false);
    B_Retornar->OnClick = [this](QObject*) { Retorna(); };
    // The row is this editor's own query, not a caller's: saving is the worker's save.
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        PerguntaAoFecharFuncionario(*this, funcionario, MostraHistorico(), [this] { return GravaFuncionario(); }, podeFechar);
    };
    // The save button follows the row's editing, except for a dismissed worker or a past contract.
    funcionario.dsFuncionario.OnDataChange = [this](db::DataSource&, db::Field*) {
        const db::Query& q = funcionario.qryFuncionario;
        if (!MostraHistorico() && q.Active() && q.FieldByName(QStringLiteral("DATA_DEMISSAO")).IsNull())
            B_Grava->setEnabled(Editando(q));
    };
    // Opening: a new row starts at its company, an existing one at its cost object.
    OnShow = [this, base = OnShow](QObject* s) {
        if (base)
            base(s);
        const bool nova = funcionario.qryFuncionario.State() == db::DataSetState::Insert;
        if (auto* foco = findChild<ui::DBEdit*>(nova ? QStringLiteral("dbeEmpresa") : QStringLiteral("dbeObjCusto"));
            foco && foco->isEnabled())
            foco->setFocus();
    };
    montaPermissoes();
    if (const auto legenda = LegendaRomaneioIntegrado(RetornaEmpresa().AsInteger()))
        if (auto* romaneio = qobject_cast<ui::DBCheckBox*>(direitos_.value(QStringLiteral("PERMITE_ALTERAR_ROM_INTEGRADO"))))
            romaneio->SetCaption(*legenda);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsFuncionario"), &funcionario.dsFuncionario)
        .DataSource(QStringLiteral("dsFuncEmpresa"), &dsFuncEmpresa)
        .DataSource(QStringLiteral("dsFuncSubordinado"), &dsFuncSubordinado)
        .DataSource(QStringLiteral("dsFuncObjCusto"), &dsFuncObjCusto)
        .DataSource(QStringLiteral("dsHistorico"), &dsHistorico)
        .DataSource(QStringLiteral("dsFuncDependente"), &dsFuncDependente)
        .DataSource(QStringLiteral("dsArquivos"), &dsArquivos)
        .Apply();
    montaListas();
    montaFolha();
    tsPermissoes->SetTabVisible(UsuarioAdministrador());
    funcionario.Confirma = [](const QString& pergunta) {
        return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    };
    LigaConsultasFuncionario(*this, funcionario);
    tela.dbePisPasep->OnExit = [this, pis = tela.dbePisPasep](QObject*) {
        if (const auto recusa = CadastroFuncionario::VerificaPis(pis->text()))
            mostra(*recusa, pis);
    };
    tela.SpeedButton2->OnClick = [this, referencia = tela.dbeReferencia](QObject*) {
        if (!Editando(funcionario.qryFuncionario))
            return;
        funcionario.qryFuncionario.FieldByName(QStringLiteral("REFERENCIA_NUMERICA")).SetValue(Variant(funcionario.ProximaReferencia()));
        referencia->setFocus();
    };
    imgFoto_->installEventFilter(this);
    imgAssinatura_->installEventFilter(this);
    PageControl1->OnChange = [this](QObject*) {
        if (PageControl1->currentWidget() == tsPermissoes)
            entraNasPermissoes();
        else if (PageControl1->currentWidget()->objectName() == u"tsFolha")
            aoMudarSubabaFolha();
        else if (PageControl1->currentWidget() == imgFoto_->parentWidget())
            CarregaFoto();
    };
    AbreQuery();
}

void TF_Entidade2_Funcionario::montaPermissoes()
{
    auto* grupos = new ui::PageControl(tsPermissoes);
    grupos->setObjectName(QStringLiteral("pcPermissoes"));
    (new QVBoxLayout(tsPermissoes))->addWidget(grupos);
    QString aba;
    QGridLayout* grade = nullptr;
    int linha = 0;
    for (const Direito& d : Direitos()) {
        // Rights without a control, and the payroll group, which is never shown, stay as stored.
        if (!*d.aba || QLatin1String(d.aba) == QLatin1String("Folha Pagamento"))
            continue;
        if (aba != QString::fromUtf8(d.aba)) {
            aba = QString::fromUtf8(d.aba);
            auto* rolagem = new QScrollArea;
            auto* pagina = new QWidget;
            grade = new QGridLayout(pagina);
            rolagem->setWidget(pagina);
            rolagem->setWidgetResizable(true);
            grupos->addTab(rolagem, aba);
            linha = 0;
        }
        const QString coluna = QLatin1String(d.coluna);
        if (coluna == u"APROVACAO_ORCAMENTO") {
            // The box is not a column: it shows whether budget approval has a mode.
            cbPagamentoOrcamento = new ui::CheckBox;
            cbPagamentoOrcamento->setObjectName(QStringLiteral("cbPagamentoOrcamento"));
            cbPagamentoOrcamento->SetCaption(QStringLiteral("Pagamento Orçamento"));
            cbPagamentoOrcamento->OnClick = [this](QObject*) {
                db::Query& q = funcionario.qryFuncionario;
                if (q.State() == db::DataSetState::Browse && !q.IsEmpty())
                    q.Edit();
                funcionario.pagamentoOrcamento = cbPagamentoOrcamento->Checked();
                B_Grava->setEnabled(true);
                aplicaDependencias();
            };
            grade->addWidget(cbPagamentoOrcamento, linha++, 0, 1, 2);
        }
        const ModoDireito* modo = ModoDoDireito(coluna);
        if (modo || coluna == u"APROVACAO_PEDIDO") {
            auto* rotulo = new ui::Label;
            rotulo->setText(QString::fromUtf8(d.rotulo));
            auto* escolha = new ui::DBRadioGroup;
            escolha->setObjectName(coluna == u"APROVACAO_PEDIDO" ? QStringLiteral("RB_Aprova_Pedido") : coluna);
            if (modo) {
                escolha->SetItems(QString::fromUtf8(modo->itens).split(u'|'));
                escolha->Values = QString::fromUtf8(modo->valores).split(u'|');
            } else {
                escolha->SetItems(ItensAprovacaoPedido());
                escolha->Values = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
            }
            escolha->Bind(&funcionario.dsFuncionario, coluna);
            grade->addWidget(rotulo, linha, 0);
            grade->addWidget(escolha, linha++, 1);
            direitos_.insert(coluna, escolha);
            rotulos_.insert(coluna, rotulo);
            continue;
        }
        auto* caixa = new ui::DBCheckBox;
        caixa->setObjectName(coluna);
        caixa->SetCaption(QString::fromUtf8(d.rotulo));
        const bool texto = d.padraoTexto != nullptr;
        caixa->ValueChecked = texto ? QStringLiteral("V") : QStringLiteral("1");
        caixa->ValueUnchecked = texto ? QStringLiteral("I") : QStringLiteral("0");
        caixa->Bind(&funcionario.dsFuncionario, coluna);
        // A box others follow: their values and controls follow it as the user clicks.
        caixa->OnClick = [this, coluna, caixa](QObject*) {
            AoMarcarDireito(funcionario.qryFuncionario, coluna, caixa->Checked());
            aplicaDependencias();
        };
        grade->addWidget(caixa, linha++, 0, 1, 2);
        direitos_.insert(coluna, caixa);
    }
}

void TF_Entidade2_Funcionario::aplicaDependencias()
{
    const db::Query& q = funcionario.qryFuncionario;
    if (!q.Active())
        return;
    for (const DireitoDependente& d : DependenciasDireitos()) {
        QWidget* dependente = direitos_.value(QLatin1String(d.dependente));
        if (!dependente)
            continue;
        const bool marcado = q.FieldByName(QLatin1String(d.mestre)).AsInteger() == 1;
        if (d.tipo == Dependencia::Habilita) {
            dependente->setEnabled(marcado);
        } else {
            dependente->setVisible(marcado);
            if (QWidget* rotulo = rotulos_.value(QLatin1String(d.dependente)))
                rotulo->setVisible(marcado);
        }
    }
    if (QWidget* orcamento = direitos_.value(QStringLiteral("APROVACAO_ORCAMENTO"))) {
        const bool marcado = cbPagamentoOrcamento && cbPagamentoOrcamento->Checked();
        orcamento->setVisible(marcado);
        rotulos_.value(QStringLiteral("APROVACAO_ORCAMENTO"))->setVisible(marcado);
    }
}

void TF_Entidade2_Funcionario::entraNasPermissoes()
{
    if (auto* grupos = tsPermissoes->findChild<ui::PageControl*>(QStringLiteral("pcPermissoes")))
        grupos->setCurrentIndex(0);
    db::Query& q = funcionario.qryFuncionario;
    if (q.Active() && Editando(q) && q.FieldByName(QStringLiteral("PERMITE_VISUALIZAR_COMISSAO")).AsInteger() != 1)
        AoMarcarDireito(q, QStringLiteral("PERMITE_VISUALIZAR_COMISSAO"), false);
    aplicaDependencias();
}

void TF_Entidade2_Funcionario::mostra(const registry::Recusa& recusa, QWidget* foco) { MostraRecusa(recusa, foco); }

bool TF_Entidade2_Funcionario::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == imgFoto_ || watched == imgAssinatura_)) {
        carregaImagem(watched == imgFoto_);
        return true;
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

void TF_Entidade2_Funcionario::carregaImagem(bool foto)
{
    EscolheImagemFuncionario(*this, funcionario, foto ? imgFoto_ : imgAssinatura_, foto);
}

void TF_Entidade2_Funcionario::CarregaFoto() { MostraFotoFuncionario(funcionario, imgFoto_); }

void TF_Entidade2_Funcionario::AbreQuery(int codigoRe, int codigoEmpresa) { abre(codigoRe, codigoEmpresa, false); }

void TF_Entidade2_Funcionario::abre(int codigoRe, int codigoEmpresa, bool historico)
{
    funcionario.AbreQuery(codigoRe, codigoEmpresa);
    if (!historico && funcionario.qryFuncionario.IsEmpty())
        funcionario.Novo();
    else if (!historico)
        funcionario.qryFuncionario.Edit();
    if (cbPagamentoOrcamento)
        cbPagamentoOrcamento->SetChecked(funcionario.pagamentoOrcamento);
    vinculos.Abre();
    dependentes.AbreLista();
    AtualizaParametros();
    aplicaDependencias();
    atualizaBotoesListas();
}

void TF_Entidade2_Funcionario::AtualizaComponente(bool ativa)
{
    for (ui::Edit* e : findChildren<ui::Edit*>())
        if (e->property("dataField").isValid())
            e->setEnabled(ativa);
    for (QWidget* w : findChildren<ui::DBCheckBox*>())
        w->setEnabled(ativa);
    for (QWidget* w : findChildren<ui::DBRadioGroup*>())
        w->setEnabled(ativa);
    for (QWidget* w : findChildren<ui::DBComboBox*>())
        w->setEnabled(ativa);
    for (QWidget* w : findChildren<ui::SpeedButton*>())
        w->setEnabled(ativa);
    // The cost objects are ticked only in an editable row.
    if (auto* objetos = findChild<ui::DBGrid*>(QStringLiteral("grdObjCusto")); objetos && objetos->ColumnCount() > 0)
        objetos->Column(0).ReadOnly = !ativa;
    // The earlier contracts can be shown whenever there are some.
    if (auto* detalhes = findChild<ui::SpeedButton*>(QStringLiteral("btnExibirDetalhes")))
        detalhes->setEnabled(funcionario.qryHistorico.Active() && !funcionario.qryHistorico.IsEmpty());
}

void TF_Entidade2_Funcionario::AtualizaParametros()
{
    const bool entidadeAtiva = funcionario.Entidade().qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    const bool demitido = funcionario.Demitido();
    SetCaption(LegendaFuncionario(QStringLiteral("Funcionário"), funcionario));
    AtualizaComponente(entidadeAtiva && !demitido);
    // Saving waits for the first change.
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
    if (auto* readmite = findChild<ui::SpeedButton*>(QStringLiteral("btnReadmitir")))
        readmite->setEnabled(entidadeAtiva && demitido);
    // The company is typed only while the row is new.
    if (auto* empresa = findChild<ui::DBEdit*>(QStringLiteral("dbeEmpresa"))) {
        const bool nova = funcionario.qryFuncionario.State() == db::DataSetState::Insert;
        empresa->setEnabled(empresa->isEnabled() && nova);
        findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaEmpresa"))->setEnabled(empresa->isEnabled());
    }
}

bool TF_Entidade2_Funcionario::MostraHistorico() const { return B_Retornar && B_Retornar->isVisible(); }

void TF_Entidade2_Funcionario::ExibeDetalhes()
{
    db::Query& historico = funcionario.qryHistorico;
    if (!historico.Active() || historico.IsEmpty())
        return;
    ExecutaOnExit();
    if (const auto recusa = funcionario.GravaSePendente()) {
        mostra(*recusa);
        return;
    }
    abre(historico.FieldByName(QStringLiteral("CODIGO_RE")).AsInteger(),
         historico.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), true);
    AtualizaComponente(false);
    B_Retornar->setVisible(true);
    B_Retornar->setEnabled(true);
    B_Sair->setEnabled(true);
}

void TF_Entidade2_Funcionario::Retorna()
{
    const TF_Entidade2_Detalhe_Funcionario_Empresa* lista = F_Entidade2_Detalhe_Funcionario_Empresa;
    const bool listaAberta = lista && lista->isVisible() && lista->MainTable.Active() && !lista->MainTable.IsEmpty();
    B_Retornar->setVisible(false);
    AbreQuery(0, listaAberta ? lista->MainTable.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() : 0);
}

void TF_Entidade2_Funcionario::Grava()
{
    if (GravaFuncionario())
        SetModalResult(ui::mrOk);
}

bool TF_Entidade2_Funcionario::GravaFuncionario()
{
    // A past contract shown in the history view is not saved.
    if (MostraHistorico())
        return false;
    ExecutaOnExit();
    try {
        if (const auto recusa = funcionario.Grava()) {
            MostraRecusa(*recusa);
            for (ui::Edit* e : findChildren<ui::Edit*>())
                if (e->property("dataField").toString() == recusa->campo)
                    e->setFocus();
            return false;
        }
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    return true;
}

void RegistraEditorFuncionario()
{
    // Where payroll is in use, an entity with registrations shows them by company first.
    RegistraEditorPapel(Papel::Funcionario, [](TF_Entidade2_Detalhe& e) {
        if (RetornaConfiguracao(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).AsInteger() == 1) {
            ui::CreateForm(F_Entidade2_Detalhe_Funcionario_Empresa, nullptr, e);
            struct Libera {
                ~Libera() { ui::FreeAndNil(F_Entidade2_Detalhe_Funcionario_Empresa); }
            } libera;
            TF_Entidade2_Detalhe_Funcionario_Empresa* lista = F_Entidade2_Detalhe_Funcionario_Empresa;
            lista->abreEditor = [&e, lista](int codigoRe, int codigoEmpresa) {
                ui::CreateForm(F_Entidade2_Funcionario, lista, e);
                struct Libera {
                    ~Libera() { ui::FreeAndNil(F_Entidade2_Funcionario); }
                } libera;
                F_Entidade2_Funcionario->AbreQuery(codigoRe, codigoEmpresa);
                F_Entidade2_Funcionario->ShowModal();
            };
            if (lista->AbreLista()) {
                F_Entidade2_Detalhe_Funcionario_Empresa->ShowModal();
                return;
            }
        }
        MostraEditorPapel(F_Entidade2_Funcionario, e);
    });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Funcionario.cpp"
