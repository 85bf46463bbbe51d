#include "finance/payables/children/PaginasFilhasTituloPagar.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "finance/payables/children/U_GerarParcelasContasPagar.h"
#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/children/U_Titulo_Pagar_Ocorrencia.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_GerarParcelasContasPagar.h"

#include <utility>
#include "ui_U_Titulo_Pagar_Detalhe.h"
#include "ui_U_Titulo_Pagar_Ocorrencia.h"

#include <set>

namespace torka::payables {

void InstalaFilhosTituloPagar()
{
    InstalaPaginasFilhas([](TF_Titulo_Pagar_Detalhe& editor, TituloPagarDataset& titulos) -> std::unique_ptr<PaginasFilhasTitulo> {
        return std::make_unique<PaginasFilhasTituloPagar>(editor, titulos);
    });
}

namespace {

template <class Controle>
Controle* Achado(QWidget& tela, const char* nome)
{
    auto* c = tela.findChild<Controle*>(QLatin1String(nome));
    if (!c)
        throw Exception(QStringLiteral("TF_Titulo_Pagar_Detalhe: falta o controle %1").arg(QLatin1String(nome)));
    return c;
}

} // namespace

PaginasFilhasTituloPagar::PaginasFilhasTituloPagar(TF_Titulo_Pagar_Detalhe& editor, TituloPagarDataset& titulos)
    : custos(titulos), ocorrencias(titulos), anexos(titulos), editor_(editor), titulos_(titulos)
{
    F_Titulo_Pagar_Detalhe_Custo = ui::NewForm<TF_Titulo_Pagar_Detalhe_Custo>(static_cast<QWidget*>(&editor), custos);
    F_Titulo_Pagar_Detalhe_Ocorrencia =
        ui::NewForm<TF_Titulo_Pagar_Detalhe_Ocorrencia>(static_cast<QWidget*>(&editor), ocorrencias, titulos);
    F_Titulo_Pagar_Detalhe_Anexos = ui::NewForm<TF_Titulo_Pagar_Detalhe_Anexos>(static_cast<QWidget*>(&editor), anexos);
    F_GerarParcelasContasPagar = ui::NewForm<TF_GerarParcelasContasPagar>(static_cast<QWidget*>(&editor), titulos);
    F_GerarParcelasContasPagar->VerificaRateio = [this] { custos.Verifica_Rateio(); };
    F_GerarParcelasContasPagar->GravaTitulo = [this] {
        if (editor_.AtivaOuDesativa && Titulo().FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && EmEdicao())
            editor_.Grava();
    };

    auto* t = editor.tela.get();
    t->DBGrid2->SetDataSource(&custos.DS_Custo_Titulo_Pagar);
    t->DBGrid4->SetDataSource(&ocorrencias.DS_HistoricoOcorrencia);
    t->cxGridAnexos->SetDataSource(&anexos.DS_TituloPagarAnexos);

    t->b_adiciona->OnClick = [this](QObject*) { b_adicionaClick(); };
    t->b_modifica->OnClick = [this](QObject*) { b_modificaClick(); };
    t->b_exclui->OnClick = [this](QObject*) { b_excluiClick(); };
    t->SpeedButton5->OnClick = [this](QObject*) { SpeedButton5Click(); };
    t->b_add_ocorrencia->OnClick = [this](QObject*) { b_add_ocorrenciaClick(); };
    t->b_del_ocorrencia->OnClick = [this](QObject*) { b_del_ocorrenciaClick(); };
    t->B_AdicionaAnexos->OnClick = [this](QObject*) { B_AdicionaAnexosClick(); };
    t->B_ModificaAnexos->OnClick = [this](QObject*) { B_ModificaAnexosClick(); };
    t->B_ExcluiAnexos->OnClick = [this](QObject*) { B_ExcluiAnexosClick(); };
    t->B_AbreAnexo->OnClick = [this](QObject*) { AbreAnexoAtual(); };
    // The tabs' pop-up menus run their buttons while those are enabled; a double-click on a
    // line changes it, on an attachment of a title only shown opens its file.
    // The distribution's menu is the editor's own second pop-up menu (the one the approval
    // mode switches off by its items' names).
    editor.Modifica1->SetShortCut(QKeySequence(Qt::ALT | Qt::Key_Return));
    for (auto [item, botao] : {std::pair{editor.Adiciona1, t->b_adiciona}, std::pair{editor.Modifica1, t->b_modifica},
                               std::pair{editor.Exclui1, t->b_exclui}})
        item->OnClick = [botao = botao](QObject*) {
            if (botao->isEnabled())
                botao->Click();
        };
    editor.PopupMenu2->AttachTo(t->DBGrid2);
    MenuDosBotoes(*t->DBGrid4, {{"AdicionaOcorrencia1", "Adiciona", QKeySequence(Qt::Key_Insert), t->b_add_ocorrencia},
                                {"ExcluiOcorrencia1", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), t->b_del_ocorrencia}});
    MenuDosBotoes(*t->cxGridAnexos, {{"AdicionaAnexo1", "&Adiciona", QKeySequence(Qt::Key_Insert), t->B_AdicionaAnexos},
                                     {"ModificaAnexo1", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return), t->B_ModificaAnexos},
                                     {"ExcluiAnexo1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), t->B_ExcluiAnexos}});
    t->DBGrid2->OnDblClick = [this](QObject*) { b_modificaClick(); };
    t->cxGridAnexos->OnDblClick = [this](QObject*) {
        if (!editor_.consulta && !editor_.aprovacao) {
            B_ModificaAnexosClick();
        } else if (!anexos.Q_TituloPagarAnexos.IsEmpty() &&
                   !anexos.Q_TituloPagarAnexos.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().isEmpty()) {
            AbreAnexoAtual();
        }
    };
    t->Edit2->SetNumbersOnly(true);
    t->SpeedButton4->OnClick = [this](QObject*) { SpeedButton4Click(); };
    t->Edit2->OnKeyDown = [t](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            t->SpeedButton4->Click();
    };
    ui::ConnectHandler(t->DBGrid4, &QAbstractItemView::clicked, t->DBGrid4, [this](const QModelIndex& i) {
        if (i.column() == 4) MostraObservacao();
    });
    ui::ConnectHandler(t->PageControl1, &QTabWidget::currentChanged, t->PageControl1, [this, t](int) {
        if (t->PageControl1->currentWidget() == t->tabAnexos) tabAnexosShow();
    });
    custos.Q_Custo_Titulo_Pagar.AfterScroll = [this](db::Dataset&) { AtualizaTotais(); };
    // A stored occurrence may have changed the title: its audit row goes with the occurrence's
    // save.
    ocorrencias.RegistraLog = [](const QString& texto) {
        QString log = texto;
        Registra_Log_Torka(log, QStringLiteral("Ocorrência"), QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    };
    // "&Novo" leaves the title only with a distribution that may be left.
    auto novoDoEditor = editor.B_Novo->OnClick;
    editor.B_Novo->OnClick = [this, novoDoEditor](QObject* s) {
        custos.GeraCustoTituloPagar();
        custos.Verifica_Rateio();
        if (novoDoEditor) novoDoEditor(s);
    };
}

PaginasFilhasTituloPagar::~PaginasFilhasTituloPagar()
{
    // The dialogs and the editor's grids are bound to this object's datasets: they let go of
    // them before the datasets go.
    delete F_GerarParcelasContasPagar;
    delete F_Titulo_Pagar_Detalhe_Anexos;
    delete F_Titulo_Pagar_Detalhe_Ocorrencia;
    delete F_Titulo_Pagar_Detalhe_Custo;
    auto* t = editor_.tela.get();
    for (ui::DBGrid* grade : {t->DBGrid2, t->DBGrid4, t->cxGridAnexos})
        grade->SetDataSource(nullptr);
    editor_.B_Novo->OnClick = nullptr;
}

db::Query& PaginasFilhasTituloPagar::Titulo() const { return titulos_.Q_TituloPagar; }

bool PaginasFilhasTituloPagar::EmEdicao() const
{
    return Titulo().State() == db::DataSetState::Edit || Titulo().State() == db::DataSetState::Insert;
}

void PaginasFilhasTituloPagar::MenuDosBotoes(ui::DBGrid& grade, std::initializer_list<ItemDoBotao> itens)
{
    auto* menu = new ui::PopupMenu(&grade);
    for (const ItemDoBotao& i : itens) {
        ui::MenuItem* item = menu->Add(QLatin1String(i.nome), QString::fromUtf8(i.legenda), i.tecla);
        ui::SpeedButton* botao = i.botao;
        item->OnClick = [botao](QObject*) {
            if (botao->isEnabled())
                botao->Click();
        };
    }
    menu->AttachTo(&grade);
}

void PaginasFilhasTituloPagar::Gravar() { editor_.Gravar(); }

void PaginasFilhasTituloPagar::EmEdicaoDeNovo()
{
    if (!EmEdicao())
        Titulo().Edit();
}

void PaginasFilhasTituloPagar::AtualizaTotais()
{
    custos.ReabreTotais();
    auto* t = editor_.tela.get();
    const QString mascara = QStringLiteral("##,###,##0.00");
    const double valor = Titulo().FieldByName(QStringLiteral("VALOR")).AsFloat();
    t->L_ValorTitulo->setText(FormatFloat(mascara, valor));
    const bool semLinhas = custos.Q_Total_Custo.IsEmpty();
    t->L_Distribuido->setText(
        FormatFloat(mascara, semLinhas ? 0 : custos.Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).AsFloat()));
    t->L_ADistribuir->setText(
        FormatFloat(mascara, semLinhas ? valor : custos.Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat()));
}

void PaginasFilhasTituloPagar::Mostra()
{
    custos.AtivaOuDesativa = editor_.AtivaOuDesativa;
    custos.aprovacao = editor_.aprovacao;
    custos.Reabre();
    ocorrencias.Reabre();
    anexos.Reabre();
    AtualizaTotais();
    auto* t = editor_.tela.get();
    const bool unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).AsInteger() == 1;
    t->DBGrid2->SetColumnCaption(2, unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    t->pnlTabelaRateio->setVisible(unificado);
    F_Titulo_Pagar_Detalhe_Custo->utiliza_devolucao = editor_.utiliza_devolucao;
}

void PaginasFilhasTituloPagar::Verifica_Rateio()
{
    custos.AtivaOuDesativa = editor_.AtivaOuDesativa;
    custos.aprovacao = editor_.aprovacao;
    custos.Verifica_Rateio();
}

void PaginasFilhasTituloPagar::GeraCustoTituloPagar()
{
    // A value still being typed is taken first: the focus leaves it for the fine percentage,
    // so that its leaving check runs before the lines are compared with the title's value.
    auto* t = editor_.tela.get();
    if (!tomandoValor_ && editor_.focusWidget() == t->DBEdit7) {
        tomandoValor_ = true;
        try {
            const bool janelaAtiva = editor_.isActiveWindow();
            if (t->dbMultaPerc->isEnabled() && t->dbMultaPerc->isVisibleTo(&editor_))
                t->dbMultaPerc->setFocus();
            // A window that is not the active one sees no focus change: the leaving runs here.
            if (!janelaAtiva) {
                t->DBEdit7->UpdateRecord();
                if (t->DBEdit7->OnExit)
                    t->DBEdit7->OnExit(t->DBEdit7);
            }
        } catch (...) {
            tomandoValor_ = false;
            throw;
        }
        tomandoValor_ = false;
    }
    custos.GeraCustoTituloPagar();
}
void PaginasFilhasTituloPagar::GeraCustoGravado(const Variant& valorGuardado) { custos.GeraCustoGravado(valorGuardado); }

double PaginasFilhasTituloPagar::GeraParcelas()
{
    auto* d = F_GerarParcelasContasPagar->tela.get();
    d->Edit1->SetText(QStringLiteral("1"));
    d->Label7->setText(FormatFloat(QStringLiteral("##,###,##0.00"), Titulo().FieldByName(QStringLiteral("VALOR")).AsFloat()));
    d->cxDateEdit1->SetDate(Titulo().FieldValues(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")));
    d->edtDiaFixo->SetText(QString());
    d->AdrockRadioGroup1->SetItemIndex(2);
    F_GerarParcelasContasPagar->ShowModal();
    return F_GerarParcelasContasPagar->v_new_sequencial;
}

void PaginasFilhasTituloPagar::ListaParcelasGeradas()
{
    const std::vector<double>& chaves = F_GerarParcelasContasPagar->titulosDaUltimaGeracao;
    PesquisaTitulos p;
    titulos_.Pesquisa(p);
    if (chaves.empty())
        return;
    // The list shows the titles of this run, the template and its installments, and no other.
    const std::set<double> daGeracao(chaves.begin(), chaves.end());
    titulos_.Q_TituloPagar.OnFilterRecord = [daGeracao](db::Dataset& d, bool& aceita) {
        aceita = daGeracao.count(d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat()) > 0;
    };
    titulos_.Q_TituloPagar.SetFiltered(true);
}

void PaginasFilhasTituloPagar::b_adicionaClick()
{
    if (!custos.PermiteAlterarDistribuicao(OperacaoCusto::Adicionar))
        return;
    db::Field& valor = Titulo().FieldByName(QStringLiteral("VALOR"));
    if (Titulo().State() == db::DataSetState::Browse && valor.OldValue() == valor.Value()) {
        Titulo().Edit();
        editor_.desabilita_origem_avulso();
        return;
    }
    Gravar();
    EmEdicaoDeNovo();
    if (editor_.utiliza_devolucao == 1) {
        custos.Q_Custo_Titulo_Pagar.Append();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(custos.Q_Custo_Titulo_Pagar);
    }
    EmEdicaoDeNovo();
    editor_.desabilita_origem_avulso();
    AtualizaTotais();
}

void PaginasFilhasTituloPagar::b_modificaClick()
{
    if (!editor_.tela->b_modifica->isEnabled() || custos.Q_Custo_Titulo_Pagar.IsEmpty())
        return;
    if (!custos.PermiteAlterarDistribuicao(OperacaoCusto::Alterar))
        return;
    db::Field& valor = Titulo().FieldByName(QStringLiteral("VALOR"));
    if (Titulo().State() == db::DataSetState::Insert || !(valor.OldValue() == valor.Value()))
        Gravar();
    if (editor_.utiliza_devolucao == 1) {
        custos.Q_Custo_Titulo_Pagar.Edit();
        F_Titulo_Pagar_Detalhe_Custo->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(custos.Q_Custo_Titulo_Pagar);
    }
    AtualizaTotais();
}

void PaginasFilhasTituloPagar::b_excluiClick()
{
    if (custos.Q_Custo_Titulo_Pagar.IsEmpty() || !custos.PermiteAlterarDistribuicao(OperacaoCusto::Excluir))
        return;
    // The payable of a return deletes the line at once; the deletion waits among the lines'
    // cached updates for the cost-line editor's next save.
    if (editor_.utiliza_devolucao == 1)
        custos.Q_Custo_Titulo_Pagar.Delete();
    else
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(custos.Q_Custo_Titulo_Pagar);
    custos.AvisaFaltaDistribuir();
    AtualizaTotais();
}

void PaginasFilhasTituloPagar::SpeedButton4Click()
{
    if (!editor_.ExecutaPesquisa)
        return;
    const Variant tabela = editor_.ExecutaPesquisa(MontaPesquisa(CampoPesquisado::TabelaRateio, {}));
    if (!tabela.isNull())
        editor_.tela->Edit2->SetText(tabela.AsString());
}

void PaginasFilhasTituloPagar::SpeedButton5Click()
{
    if (EmEdicao() && Titulo().FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()) {
        Gravar();
        EmEdicaoDeNovo();
    }
    const QString tabela = editor_.tela->Edit2->Text().trimmed();
    if (tabela.isEmpty())
        return;
    const QString descricao = ValorSql(QStringLiteral("SELECT DESCRICAO FROM TORKA_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :T"),
                                       {{"T", static_cast<int>(StrToInt(tabela))}})
                                  .AsString();
    editor_.tela->Label44->setText(descricao);
    custos.IncluiTabelaRateio(static_cast<int>(StrToInt(tabela)), descricao);
    AtualizaTotais();
}

// An occurrence may have changed the stored title: it is read again and, whatever the
// reading gave, its lines are reopened, the fields that identify it closed (an occurrence
// is the road to change them) and the invoice tab shown for the origins that have invoices.
void PaginasFilhasTituloPagar::RecarregaTitulo()
{
    auto depois = [this] {
        custos.Reabre();
        auto* t = editor_.tela.get();
        for (QWidget* w : std::initializer_list<QWidget*>{t->RG_Origem, t->DBEdit20, t->b_Empresa, t->DBEdit15, t->B_Especie,
                                                          t->DBEdit1, t->DBDateEdit2, t->DBDateEdit3, t->DBEdit4, t->b_indice,
                                                          t->DBEdit7, t->DBEdit2, t->b_Fornecedor})
            w->setEnabled(false);
        const QString origem = Titulo().FieldByName(QStringLiteral("ORIGEM")).AsString();
        t->TabSheet6->SetTabVisible(origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A"));
    };
    try {
        ocorrencias.RecarregaTitulo();
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

void PaginasFilhasTituloPagar::b_add_ocorrenciaClick()
{
    if (Titulo().State() == db::DataSetState::Insert ||
        (Titulo().State() == db::DataSetState::Edit && Titulo().FieldByName(QStringLiteral("DATA_BAIXA")).IsNull())) {
        Gravar();
        EmEdicaoDeNovo();
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(ocorrencias.Q_HistoricoOcorrencia);
    RecarregaTitulo();
    EmEdicaoDeNovo();
    ocorrencias.Reabre();
}

void PaginasFilhasTituloPagar::b_del_ocorrenciaClick()
{
    if (ocorrencias.Q_HistoricoOcorrencia.IsEmpty() || !ocorrencias.PermiteExcluir())
        return;
    if (Titulo().State() == db::DataSetState::Edit && Titulo().FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()) {
        Gravar();
        EmEdicaoDeNovo();
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(ocorrencias.Q_HistoricoOcorrencia);
    RecarregaTitulo();
    EmEdicaoDeNovo();
    ocorrencias.Reabre();
}

void PaginasFilhasTituloPagar::MostraObservacao()
{
    const QString texto = ocorrencias.Q_HistoricoOcorrencia.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).AsString();
    if (texto.trimmed().isEmpty())
        return;
    std::unique_ptr<TF_Titulo_Pagar_Ocorrencia> vista(ui::NewForm<TF_Titulo_Pagar_Ocorrencia>(static_cast<QWidget*>(&editor_)));
    vista->tela->mObservacao->SetText(texto);
    vista->ShowModal();
}

void PaginasFilhasTituloPagar::B_AdicionaAnexosClick()
{
    if (!editor_.tela->B_AdicionaAnexos->isEnabled())
        return;
    if (EmEdicao()) {
        if (Titulo().State() == db::DataSetState::Insert) {
            Gravar();
            EmEdicaoDeNovo();
        }
        F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(anexos.Q_TituloPagarAnexos);
    }
    EmEdicaoDeNovo();
    anexos.Reabre();
    tabAnexosShow();
}

void PaginasFilhasTituloPagar::B_ModificaAnexosClick()
{
    if (!editor_.tela->B_ModificaAnexos->isEnabled() || anexos.Q_TituloPagarAnexos.IsEmpty())
        return;
    if (EmEdicao()) Gravar();
    EmEdicaoDeNovo();
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(anexos.Q_TituloPagarAnexos);
    anexos.Reabre();
}

void PaginasFilhasTituloPagar::B_ExcluiAnexosClick()
{
    if (!editor_.tela->B_ExcluiAnexos->isEnabled() || anexos.Q_TituloPagarAnexos.IsEmpty())
        return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(anexos.Q_TituloPagarAnexos, true, 0);
    anexos.Reabre();
    tabAnexosShow();
}

void PaginasFilhasTituloPagar::AbreAnexoAtual()
{
    if (anexos.Q_TituloPagarAnexos.IsEmpty())
        return;
    anexos.AbreAnexo(anexos.Q_TituloPagarAnexos.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).AsFloat());
}

void PaginasFilhasTituloPagar::tabAnexosShow()
{
    auto* t = editor_.tela.get();
    const bool aprovacao = editor_.tela_aprovacao_titulo_chamou == QLatin1String("SIM");
    const bool temLinhas = anexos.Q_TituloPagarAnexos.Active() && !anexos.Q_TituloPagarAnexos.IsEmpty();
    t->B_AdicionaAnexos->setEnabled(!aprovacao);
    t->B_ModificaAnexos->setEnabled(!aprovacao && temLinhas);
    t->B_ExcluiAnexos->setEnabled(!aprovacao && temLinhas);
}

} // namespace torka::payables
