#include "purchasing/invoices/AbaFinanceiro.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/db/Database.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/EditorNotaEntrada.h"
#include "purchasing/invoices/NotaEntradaDataset.h"
#include "purchasing/invoices/item_editor/ItensProduto.h"
#include "purchasing/invoices/distribution/RegrasDistribuicao.h"
#include "purchasing/invoices/distribution/U_NotasEntradaDetalheCusto.h"
#include "ui_U_NotasEntradaDetalhe.h"

namespace torka::purchasing {

using distribution::RecusaDistribuicao;
using distribution::TipoRecusa;
using ui::GridColumn;

namespace {

bool EmEdicao(const db::Dataset& q) { return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert; }

} // namespace

AbaFinanceiro::AbaFinanceiro(EditorNotaEntrada& editor, NotaEntradaDataset& nota) : editor_(editor), nota_(nota)
{
    auto* t = &editor.Tela();
    F_NotasEntradaDetalheCusto = ui::NewForm<distribution::TF_NotasEntradaDetalheCusto>(
        static_cast<QWidget*>(&editor.Formulario()), dados, [this] { return nota_.Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value(); });
    t->DBGridCusto->SetDataSource(&dados.DS_DistribuicaoCusto);
    t->DBGridCusto->SetColumns({GridColumn::Of("CODIGO_EMPENHO", "Cód.", 60), GridColumn::Of("DESCRICAO_EMPENHO", "Empenho", 200),
                                GridColumn::Of("CODIGO_OBJETO_CUSTO", "Cód.", 60),
                                GridColumn::Of("DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 200), GridColumn::Of("CONTA", "Cód.", 70),
                                GridColumn::Of("DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 170), GridColumn::Of("VALOR", "Valor", 90)});
    t->DBGridCusto->SetReadOnly(true);
    t->DBGridCusto->OnDblClick = [this](QObject*) { Modifica(); };
    t->DBGridCusto->OnTitleClick = [t](QObject*, int coluna) {
        ui::DBGrid* grade = t->DBGridCusto;
        forms::OrdenaGridPorColuna(grade, coluna);
    };
    menu_ = editor.Formulario().Add<ui::PopupMenu>(QStringLiteral("PopupMenuCusto"), nullptr, &editor.Formulario());
    menu_->Add(QStringLiteral("Adiciona2"), QStringLiteral("A&diciona"), QKeySequence(Qt::Key_Insert))->OnClick = [this](QObject*) {
        Adiciona();
    };
    menu_->Add(QStringLiteral("Modifica2"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return))->OnClick = [this](QObject*) {
        Modifica();
    };
    menu_->Add(QStringLiteral("Exclui2"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete))->OnClick = [this](QObject*) {
        Exclui();
    };
    menu_->AttachTo(t->DBGridCusto);
    t->btnAdicionaCusto->OnClick = [this](QObject*) { Adiciona(); };
    t->btnModificaCusto->OnClick = [this](QObject*) { Modifica(); };
    t->btnExcluiCusto->OnClick = [this](QObject*) { Exclui(); };
    t->b_tabela->OnClick = [this](QObject*) { BuscaTabela(); };
    t->b_aplica_tabela->OnClick = [this](QObject*) { AplicaTabela(); };
    t->edtTabela->OnExit = [this](QObject*) { MostraDescricaoTabela(); };
    // While the invoice is open the totals follow the row the list stands on.
    dados.Q_DistribuicaoCusto.AfterScroll = [this](db::Dataset&) {
        if (nota_.Q_Nota_Entrada.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("F"))
            dados.AbreTotais();
    };
    editor.rateioValor = [this] { rateioValor(); };
}

double AbaFinanceiro::Nota() const { return nota_.Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat(); }

bool AbaFinanceiro::Visivel() const { return visivel_; }

void AbaFinanceiro::Mostra()
{
    auto* t = &editor_.Tela();
    visivel_ = nota_.Q_Nota_Entrada.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("M") &&
               !RetornaConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE")).isNull();
    t->TabSheet9->SetTabVisible(visivel_);
    const bool unificado = editor_.plano_contas_unificado == 1;
    t->pnlTabela->setVisible(unificado && !t->TabSheet2->TabVisible());
    t->DBGridCusto->SetColumnCaption(1, unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    t->DBGridCusto->SetColumnVisible(QStringLiteral("CONTA"), !unificado);
    t->DBGridCusto->SetColumnVisible(QStringLiteral("DESCRICAO_CONTA_CONTABIL"), !unificado);
    // Viewing an invoice changes nothing here.
    const bool altera = !editor_.visualizacao;
    for (QWidget* w : {static_cast<QWidget*>(t->btnAdicionaCusto), static_cast<QWidget*>(t->btnModificaCusto),
                       static_cast<QWidget*>(t->btnExcluiCusto), static_cast<QWidget*>(t->b_aplica_tabela),
                       static_cast<QWidget*>(t->b_tabela)})
        w->setEnabled(altera);
    t->edtTabela->setEnabled(altera);
    dados.Abre(Nota());
}

void AbaFinanceiro::MudouAba()
{
    if (visivel_)
        dados.Abre(Nota());
}

void AbaFinanceiro::Mostra(const RecusaDistribuicao& r)
{
    ui::MessageDlg(r.mensagem,
                   r.tipo == TipoRecusa::Erro      ? ui::MsgDlgType::Error
                   : r.tipo == TipoRecusa::Aviso   ? ui::MsgDlgType::Warning
                                                   : ui::MsgDlgType::Information,
                   ui::mbOK);
}

bool AbaFinanceiro::DataCustoRecusada()
{
    const auto r = distribution::ChecaDataCusto(RetornaConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE")),
                                                 nota_.Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_ENTRADA")).Value());
    if (r)
        Mostra(*r);
    return r.has_value();
}

void AbaFinanceiro::SalvaPrimeiro()
{
    if (!EmEdicao(nota_.Q_Nota_Entrada))
        return;
    editor_.Formulario().Grava();
    nota_.Q_Nota_Entrada.Edit();
}

void AbaFinanceiro::Adiciona()
{
    if (!editor_.Tela().btnAdicionaCusto->isEnabled())
        return;
    if (DataCustoRecusada())
        return;
    SalvaPrimeiro();
    dados.AbreTotais();
    if (const auto r = distribution::ChecaSaldo(dados.ADistribuir(), dados.Distribuido())) {
        Mostra(*r);
        return;
    }
    F_NotasEntradaDetalheCusto->NovoRegistro(dados.Q_DistribuicaoCusto);
    dados.AbreTotais();
}

namespace {

std::vector<distribution::TituloNota> Titulos(db::Query& q)
{
    std::vector<distribution::TituloNota> titulos;
    if (!q.Active())
        return titulos;
    for (q.First(); !q.Eof(); q.Next())
        titulos.push_back({q.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString(), q.FieldByName(QStringLiteral("ORIGEM")).AsString()});
    return titulos;
}

} // namespace

void AbaFinanceiro::Modifica()
{
    db::Query& q = dados.Q_DistribuicaoCusto;
    if (!q.Active() || q.IsEmpty())
        return;
    // A row of an item's distribution is changed through the item.
    if (distribution::LinhaVemDoItem(Nota(), q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value())) {
        ui::MessageDlg(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição do "
                                      "item. Por favor, altere a distribuição pelo item !"),
                       ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    if (!editor_.Tela().btnModificaCusto->isEnabled())
        return;
    if (const auto r = distribution::ChecaDireitos(distribution::LeDireitosDistribuicao(),
                                                   RetornaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).AsInteger() == 1,
                                                   Titulos(editor_.TitulosPagar()), false)) {
        Mostra(*r);
        return;
    }
    try {
        SalvaPrimeiro();
    } catch (const torka::Exception& e) {
        // The invoice's typing goes; the row is opened all the same.
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Warning, ui::mbOK);
        db::Query& n = nota_.Q_Nota_Entrada;
        if (EmEdicao(n))
            n.Cancel();
        n.CancelUpdates();
        n.Edit();
    }
    F_NotasEntradaDetalheCusto->vchecaFormShow = false;
    F_NotasEntradaDetalheCusto->AlteraRegistro(q);
    dados.AbreTotais();
}

void AbaFinanceiro::Exclui()
{
    db::Query& q = dados.Q_DistribuicaoCusto;
    if (!editor_.Tela().btnExcluiCusto->isEnabled() || !q.Active() || q.IsEmpty())
        return;
    // Every title of the invoice is examined, as for "M&odifica".
    if (const auto r = distribution::ChecaDireitos(distribution::LeDireitosDistribuicao(),
                                                   RetornaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).AsInteger() == 1,
                                                   Titulos(editor_.TitulosPagar()), true)) {
        Mostra(*r);
        return;
    }
    F_NotasEntradaDetalheCusto->ExcluiRegistro(q);
    dados.AbreTotais();
}

void AbaFinanceiro::BuscaTabela()
{
    auto* t = &editor_.Tela();
    if (!t->b_tabela->isEnabled())
        return;
    t->edtTabela->setFocus();
    forms::TF_PesquisaGlobal5 dialogo(&editor_.Formulario());
    const Variant escolhido = dialogo.Open(
        {.SQL = distribution::SqlBuscaTabela(), .ResultField = 1, .DefaultField = 2, .DefaultOperator = 1, .Style = forms::pgWordSearch});
    if (escolhido.isNull())
        return;
    t->edtTabela->SetText(escolhido.AsString());
    MostraDescricaoTabela();
}

void AbaFinanceiro::MostraDescricaoTabela()
{
    auto* t = &editor_.Tela();
    bool numero = false;
    const double tabela = t->edtTabela->Text().trimmed().toDouble(&numero);
    t->lblTabela->setText(numero ? payables::ValorSql(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO FROM TORKA_GER.TABELA_RATEIO "
                                                                     "WHERE ID_TABELA_RATEIO = :TABELA"),
                                                      {{"TABELA", tabela}})
                                       .AsString()
                                 : QString());
}

void AbaFinanceiro::AplicaTabela()
{
    auto* t = &editor_.Tela();
    if (!t->b_aplica_tabela->isEnabled())
        return;
    if (DataCustoRecusada())
        return;
    SalvaPrimeiro();
    const QString texto = t->edtTabela->Text().trimmed();
    if (texto.isEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + t->lblTabela->text() +
                           QStringLiteral("?"),
                       ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    bool numero = false;
    const double tabela = texto.toDouble(&numero);
    if (!numero)
        throw torka::Exception(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
    // The table's rows are written and committed on their own.
    db::Database& banco = db::Database::ByName(dados.Q_DistribuicaoCusto.DatabaseName());
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        payables::ExecutaSql(QStringLiteral("BEGIN TORKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(:TABELA, :NOTA); END;"),
                             {{"TABELA", tabela}, {"NOTA", Nota()}});
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
    dados.Abre(Nota());
}

bool AbaFinanceiro::verifica_total_distribuicao()
{
    // Viewing asks nothing; otherwise the check holds whichever tab is active.
    if (!visivel_ || editor_.visualizacao)
        return true;
    dados.AbreTotais();
    db::Query& n = nota_.Q_Nota_Entrada;
    const auto r = distribution::ChecaTotalDistribuicao(n.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat(), editor_.dif_mercadoria,
                                                        dados.Distribuido());
    if (!r)
        return true;
    Mostra(*r);
    auto* t = &editor_.Tela();
    t->PageControl1->SetActivePage(t->TabSheet9);
    if (t->DBGridCusto->isVisible())
        t->DBGridCusto->setFocus();
    if (n.State() != db::DataSetState::Edit)
        n.Edit();
    return false;
}

void AbaFinanceiro::rateioValor()
{
    db::Query& n = nota_.Q_Nota_Entrada;
    if (!EmEdicao(n))
        n.Edit();
    rateioPendente_ = true;
    try {
        editor_.Formulario().Grava();
    } catch (...) {
        rateioPendente_ = false;
        throw;
    }
    rateioPendente_ = false;
    n.Edit();
    editor_.Produtos().Abre(Nota());
}

void AbaFinanceiro::DentroDaGravacao()
{
    if (!rateioPendente_)
        return;
    payables::ExecutaSql(QStringLiteral("BEGIN TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_RATEIO_ITENS(:P_SEQUENCIAL_NOTA_ENTRADA); END;"),
                         {{"P_SEQUENCIAL_NOTA_ENTRADA", Nota()}});
}

} // namespace torka::purchasing
