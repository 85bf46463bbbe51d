#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"

#include "ui_U_DevolucaoDigitacaoPedido.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/returns/DetalhesDevolucao.h"
#include "finance/receivables/returns/screens/U_AprovacaoTituloPagarDetalhe.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UiBinder.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace torka::receivables::returns {

namespace {

void f3Clica(ui::Edit* edit, ui::SpeedButton* botao)
{
    edit->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled())
            botao->Click();
    };
}

// The search dialog over a statement with bound parameters; the value of the result column
// of the row chosen, or Null.
Variant pesquisa(QWidget* dono, const QString& sql, const std::vector<std::pair<QString, Variant>>& parametros,
                 int resultado, bool porTexto = true)
{
    forms::TF_PesquisaGlobal dialogo(dono);
    dialogo.Query.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        dialogo.Query.ParamByName(nome).SetValue(valor);
    dialogo.ResultField = resultado;
    dialogo.WordSearch = porTexto;
    return dialogo.Open();
}

} // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(QWidget* owner, PedidoRefaturamento& pedido)
    : forms::TF_Single_Form(owner), Pedido(pedido)
{
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    SetCaption(QStringLiteral("Digitação Pedido"));
    auto* conteudo = new QWidget(this);
    Ui_TF_DevolucaoDigitacaoPedido tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Credito_Cliente"), &Credito.DS_Credito_Cliente).Apply();
    // The return's details, in the base's tool bar (the .ui file puts it there), only for an
    // order shown from its history.
    b_devolucao = tela.b_devolucao;
    b_devolucao->setVisible(false);
    b_devolucao->setEnabled(false);
    DBEdit2 = tela.DBEdit2;
    SpeedButton1 = tela.SpeedButton1;
    LbEmpresa = tela.LbEmpresa;
    LbRepresentante = tela.LbRepresentante;
    LbRegiaoVenda = tela.LbRegiaoVenda;
    LbSecao = tela.LbSecao;
    LbCategoria = tela.LbCategoria;
    LbTabelaPreco = tela.LbTabelaPreco;
    LbCondicaoPagamento = tela.LbCondicaoPagamento;
    LbEspeciePagamento = tela.LbEspeciePagamento;
    TabSheet_Descontos = tela.TabSheet_Descontos;
    AdrockDBSpinEdit1 = tela.AdrockDBSpinEdit1;
    AdrockDBSpinEdit2 = tela.AdrockDBSpinEdit2;
    AdrockDBSpinEdit3 = tela.AdrockDBSpinEdit3;
    rotuloPromocional_ = tela.Label15;
    rotuloEspecial_ = tela.Label16;
    rotuloFinanceiro_ = tela.Label17;
    DBText13 = tela.DBText13;
    DBText15 = tela.DBText15;
    CheckBox1 = tela.CheckBox1;
    AdrockDBDateTimeEdit1 = tela.AdrockDBDateTimeEdit1;
    DBEdit1 = tela.DBEdit1;
    DBEdit4 = tela.DBEdit4;
    DBEdit3 = tela.DBEdit3;
    DBEdit5 = tela.DBEdit5;
    B_TabelaPreco = tela.B_TabelaPreco;
    DBEdit6 = tela.DBEdit6;
    B_CondicaoPagamento = tela.B_CondicaoPagamento;
    DBEdit11 = tela.DBEdit11;
    b_representante = tela.b_representante;
    b_Cliente = tela.b_Cliente;
    B_Categoria = tela.B_Categoria;
    B_EspeciePagamento = tela.B_EspeciePagamento;
    Panel_RegiaoVenda = tela.Panel_RegiaoVenda;
    DBEdit7 = tela.DBEdit7;
    SpeedButton2 = tela.SpeedButton2;
    Panel_EquipeVenda = tela.Panel_EquipeVenda;
    dbEquipeVenda = tela.dbEquipeVenda;
    b_EquipeVenda = tela.b_EquipeVenda;
    LbEquipeVenda = tela.LbEquipeVenda;
    Panel_Secao = tela.Panel_Secao;
    DBEdit9 = tela.DBEdit9;
    b_secao = tela.b_secao;
    Memo1 = tela.Memo1;
    DBGrid1 = tela.DBGrid1;
    b_adiciona = tela.b_adiciona;
    b_Composicao = tela.b_Composicao;
    B_Grava = tela.B_Grava;
    LbTotal = tela.LbTotal;
    LbPeso = tela.LbPeso;
    for (ui::NumEdit* e : {DBEdit2, DBEdit1, DBEdit4, DBEdit3, DBEdit5, DBEdit11, DBEdit7, dbEquipeVenda, DBEdit9})
        e->SetDecimals(0);
    // Discounts are percentages.
    for (ui::NumEdit* e : {AdrockDBSpinEdit1, AdrockDBSpinEdit2, AdrockDBSpinEdit3}) {
        e->SetDecimals(2);
        e->MinValue = 0;
        e->MaxValue = 100;
    }

    DBGrid1->setColumnCount(5);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Quantidade"), QStringLiteral("Unidade"),
                                        QStringLiteral("Valor Unitário"), QStringLiteral("Total")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();

    f3Clica(DBEdit2, SpeedButton1);
    f3Clica(DBEdit5, B_TabelaPreco);
    f3Clica(DBEdit6, B_CondicaoPagamento);
    f3Clica(DBEdit1, b_representante);
    f3Clica(DBEdit4, b_Cliente);
    f3Clica(DBEdit3, B_Categoria);
    f3Clica(DBEdit7, SpeedButton2);
    f3Clica(dbEquipeVenda, b_EquipeVenda);
    f3Clica(DBEdit9, b_secao);
    SpeedButton1->OnClick = [this](QObject*) { SpeedButton1Click(); };
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit7->OnExit = [this](QObject*) { DBEdit7Exit(); };
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    b_representante->OnClick = [this](QObject*) { b_representanteClick(); };
    b_Cliente->OnClick = [this](QObject*) { b_ClienteClick(); };
    B_Categoria->OnClick = [this](QObject*) { B_CategoriaClick(); };
    B_EspeciePagamento->OnClick = [this](QObject*) { B_EspeciePagamentoClick(); };
    SpeedButton2->OnClick = [this](QObject*) { SpeedButton2Click(); };
    b_EquipeVenda->OnClick = [this](QObject*) { b_EquipeVendaClick(); };
    b_secao->OnClick = [this](QObject*) { b_secaoClick(); };
    dbEquipeVenda->OnExit = [this](QObject*) { dbEquipeVendaExit(); };
    CheckBox1->OnClick = [this](QObject*) { CheckBox1Click(); };
    DBEdit9->OnExit = [this](QObject*) { DBEdit9Exit(); };
    for (ui::NumEdit* codigo : {DBEdit3, DBEdit5, DBEdit11})
        codigo->OnExit = [this](QObject*) { mostraDescricoes(); };
    DBEdit6->OnExit = [this](QObject*) { mostraDescricoes(); };
    OnShow = [this](QObject* s) { FormShow(s); };
    b_adiciona->OnClick = [this](QObject*) { b_adicionaClick(); };
    b_Composicao->OnClick = [this](QObject*) { b_ComposicaoClick(); };
    B_Grava->OnClick = [this](QObject*) { B_GravaClick(); };
    B_TabelaPreco->OnClick = [this](QObject*) { B_TabelaPrecoClick(); };
    B_CondicaoPagamento->OnClick = [this](QObject*) { B_CondicaoPagamentoClick(); };
    b_devolucao->OnClick = [this](QObject*) { b_devolucaoClick(); };
    DBEdit11->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && b_adiciona->isEnabled())
            b_adiciona->Click();
        else if (key == Qt::Key_F3 && B_EspeciePagamento->isEnabled())
            B_EspeciePagamento->Click();
    };
    DBEdit4->OnExit = [this](QObject*) {
        Pedido.cabecalho.codigoCliente = DBEdit4->Value();
        AbreCreditoCliente();
        MostraSecao();
        Visualiza_Descontos();
    };
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        // An order looked at is left as it is: neither its load list nor its removal.
        if (Consulta)
            return;
        Pedido.ObservacaoRomaneio = Memo1->toPlainText();
        podeFechar = Pedido.Fecha(&TF_DevolucaoDigitacaoPedido::pergunta);
    };
}

bool TF_DevolucaoDigitacaoPedido::pergunta(const QString& texto)
{
    return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
}

void TF_DevolucaoDigitacaoPedido::FormShow(QObject*)
{
    Pedido.ConectaAgente();
    mostraCabecalho();
    mostraDescricoes();
    // A connected agent types his own orders, unless his kind lets him type others'.
    DBEdit1->SetReadOnly(!Pedido.AgenteEditavel());
    DBEdit1->SetColor(Pedido.AgenteEditavel() ? QColor(Qt::white) : palette().color(QPalette::Button));
    b_representante->setEnabled(Pedido.AgenteEditavel());
    mostraItens();
    AbreCreditoCliente();
    const bool porEquipe = Pedido.vFiltro_digitacao_pedido == QLatin1String("E");
    Panel_EquipeVenda->setVisible(porEquipe);
    Panel_RegiaoVenda->setVisible(!porEquipe);
    MostraSecao();
    // A new order shows no discount until its agent and client allow one.
    if (Pedido.Gravado())
        Visualiza_Descontos();
    else
        TabSheet_Descontos->SetTabVisible(false);
    CheckBox1->SetChecked(Pedido.cabecalho.dataEntrega.isValid());
    AdrockDBDateTimeEdit1->setEnabled(CheckBox1->Checked());
    if (Consulta)
        HabilitaConsulta();
    b_devolucao->setVisible(Historico_Pedido);
    b_devolucao->setEnabled(Historico_Pedido);
    ToolBar1->Arrange();
}

void TF_DevolucaoDigitacaoPedido::b_devolucaoClick()
{
    const double pedido = Pedido.cabecalho.sequencialPedido;
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhes(ui::NewForm<TF_AprovacaoTituloPagarDetalhe>(this));
    detalhes->AbreHistorico(PrimeiroTituloDoPedido(pedido), pedido);
    detalhes->MostraPedido = MostraPedidoEmConsulta;
    detalhes->ShowModal();
}

void TF_DevolucaoDigitacaoPedido::HabilitaConsulta()
{
    Consulta = true;
    HabilitaControles(this, false);
    Memo1->setReadOnly(true);
    B_Sair->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::AbreCreditoCliente()
{
    const CabecalhoPedido& c = Pedido.cabecalho;
    Credito.Abre(c.codigoCliente, c.codigoEmpresa, c.sequencialPedido);
}

void TF_DevolucaoDigitacaoPedido::leCabecalho()
{
    CabecalhoPedido& c = Pedido.cabecalho;
    // A company or agent typed and not left yet is looked up and checked as on leaving it.
    if (DBEdit2->Value() != c.codigoEmpresa && Pedido.EmpresaEditavel())
        DBEdit2Exit();
    c.codigoEquipeVenda = dbEquipeVenda->Value();
    if (DBEdit1->Value() != c.codigoRepresentante)
        DBEdit1Exit();
    c.codigoRepresentante = DBEdit1->Value();
    c.codigoCliente = DBEdit4->Value();
    c.sequencialCategoriaPedido = DBEdit3->Value();
    c.numeroTabela = DBEdit5->Value();
    c.codigoCondicaoPagamento = DBEdit6->text().trimmed();
    c.idEspecieCobranca = DBEdit11->Value();
    c.sequencialRegiaoVenda = DBEdit7->Value();
    c.codigoEquipeVenda = dbEquipeVenda->Value();
    c.idSecaoComercial = DBEdit9->Value();
    c.dataEntrega = CheckBox1->Checked() && !AdrockDBDateTimeEdit1->Date().isNull()
        ? AdrockDBDateTimeEdit1->Date().AsDateTime().toQDate()
        : QDate();
    Pedido.ObservacaoRomaneio = Memo1->toPlainText();
    // Only the discounts the agent and the client allow are written.
    Visualiza_Descontos();
}

void TF_DevolucaoDigitacaoPedido::mostraCabecalho()
{
    const CabecalhoPedido& c = Pedido.cabecalho;
    DBEdit2->SetValue(c.codigoEmpresa);
    LbEmpresa->setText(c.razaoSocial);
    // A written order keeps its company.
    DBEdit2->setEnabled(Pedido.EmpresaEditavel());
    SpeedButton1->setEnabled(Pedido.EmpresaEditavel());
    LbRepresentante->setText(c.nomeFantasiaRepresentante);
    LbRegiaoVenda->setText(c.regiaoVenda);
    LbSecao->setText(c.descricaoSecaoComercial);
    AdrockDBSpinEdit1->SetValue(c.descontoPromocional);
    AdrockDBSpinEdit2->SetValue(c.descontoEspecial);
    AdrockDBSpinEdit3->SetValue(c.descontoDuplicata);
    DBText13->setText(c.numeroPedido);
    DBText15->setText(c.dataEmissao.toString(QStringLiteral("dd/MM/yyyy")));
    DBEdit1->SetValue(c.codigoRepresentante);
    DBEdit4->SetValue(c.codigoCliente);
    DBEdit3->SetValue(c.sequencialCategoriaPedido);
    DBEdit5->SetValue(c.numeroTabela);
    DBEdit6->setText(c.codigoCondicaoPagamento);
    DBEdit11->SetValue(c.idEspecieCobranca);
    DBEdit7->SetValue(c.sequencialRegiaoVenda);
    dbEquipeVenda->SetValue(c.codigoEquipeVenda);
    LbEquipeVenda->setText(c.descricaoEquipeVenda);
    DBEdit9->SetValue(c.idSecaoComercial);
    AdrockDBDateTimeEdit1->SetDate(c.dataEntrega.isValid() ? Variant(DateTime::fromQDate(c.dataEntrega)) : Variant());
    B_TabelaPreco->setEnabled(Pedido.TabelaPrecoHabilitada);
}

void TF_DevolucaoDigitacaoPedido::mostraItens()
{
    const std::vector<ItemPedido> itens = Pedido.Itens();
    DBGrid1->setRowCount(static_cast<int>(itens.size()));
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
        const ItemPedido& it = itens[static_cast<size_t>(i)];
        const QStringList textos = {it.codigoProduto, FormatFloat(QStringLiteral(",0.00"), it.quantidade), it.tipoUnidadeMedida,
                                    FormatFloat(QStringLiteral(",0.00"), it.valorUnitario),
                                    FormatFloat(QStringLiteral(",0.00"), ValorTotalItem(it))};
        for (int col = 0; col < textos.size(); ++col) {
            auto* celula = new QTableWidgetItem(textos[col]);
            celula->setData(Qt::UserRole, it.sequencialItemPedido);
            DBGrid1->setItem(i, col, celula);
        }
    }
    const bool temItens = !itens.empty();
    b_Composicao->setEnabled(temItens);
    if (temItens && DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, 0);
    LbTotal->setText(FormatFloat(QStringLiteral("#,##0.00"), temItens ? Pedido.ValorTotalPedido() : 0));
    LbPeso->setText(FormatFloat(QStringLiteral("#,##0.00"), temItens ? Pedido.PesoTotalPedido() : 0));
}

void TF_DevolucaoDigitacaoPedido::b_adicionaClick()
{
    leCabecalho();
    Pedido.AdicionaItens(&TF_DevolucaoDigitacaoPedido::pergunta);
    mostraCabecalho();
    mostraItens();
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || !DBGrid1->item(linha, 0))
        return;
    Pedido.Composicao(DBGrid1->item(linha, 0)->data(Qt::UserRole).toDouble());
    mostraItens();
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick()
{
    leCabecalho();
    Pedido.Grava(&TF_DevolucaoDigitacaoPedido::pergunta);
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick()
{
    forms::TF_PesquisaGlobal dialogo(this);
    // The agent's tables not cancelled; the agent and company are bound.
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\" FROM TORKA_VEN.TABELA_PRECO T "
        "JOIN TORKA_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
        "WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1 "
        "AND (:DESCENTRALIZADA <> 1 OR T.CODIGO_EMPRESA = :EMPRESA) AND UPPER(T.DESCRICAO) LIKE :WORDSEARCH ORDER BY 1"));
    dialogo.Query.ParamByName(QStringLiteral("REPRESENTANTE")).SetValue(DBEdit1->Value());
    dialogo.Query.ParamByName(QStringLiteral("DESCENTRALIZADA")).SetValue(Pedido.tabela_preco_descentralizada);
    dialogo.Query.ParamByName(QStringLiteral("EMPRESA")).SetValue(Pedido.cabecalho.codigoEmpresa);
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (!escolhido.isNull()) {
        DBEdit5->SetValue(escolhido.AsFloat());
        mostraDescricoes();
    }
}

void TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick()
{
    forms::TF_PesquisaGlobal dialogo(this);
    // The conditions allowed for the client's situation; the client is bound.
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT C.DESCRICAO \"Descrição\", C.CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM TORKA_FIN.CONDICAO_PAGAMENTO C "
        "JOIN TORKA_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "JOIN TORKA_FIN.CLIENTE CL ON CL.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE "
        "WHERE CL.CODIGO_CLIENTE = :CLIENTE AND UPPER(C.DESCRICAO) LIKE :WORDSEARCH ORDER BY 1"));
    dialogo.Query.ParamByName(QStringLiteral("CLIENTE")).SetValue(DBEdit4->Value());
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant escolhido = dialogo.Open();
    if (!escolhido.isNull()) {
        DBEdit6->setText(escolhido.AsString());
        mostraDescricoes();
    }
}

void TF_DevolucaoDigitacaoPedido::b_representanteClick()
{
    if (Pedido.vFiltro_digitacao_pedido != QLatin1String("R")) {
        // The agents of the user's sales teams; of the order's team when one is typed.
        const Variant v = pesquisa(this,
                                   QStringLiteral("SELECT DISTINCT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Nome Fantasia\" ") +
                                       AgentesDasEquipesDoUsuario() + QStringLiteral("AND UPPER(R.RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY 2"),
                                   {{QStringLiteral("USUARIO"), Variant(RetornaUsuario())},
                                    {QStringLiteral("EQUIPE"), Variant(dbEquipeVenda->Value())}},
                                   1);
        if (v.isNull())
            return;
        DBEdit1->SetValue(v.AsFloat());
        DBEdit1Exit();
        return;
    }
    // The agents of the order's region; unless the user sees every order, only in his regions.
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Nome Fantasia\" FROM TORKA_FIN.REPRESENTANTE R "
                       "JOIN TORKA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
                       "WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND (:TODOS <> 0 OR EXISTS (SELECT 1 FROM TORKA_FIN.REGIAO_USUARIO U "
                       "WHERE U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = :USUARIO)) "
                       "AND UPPER(R.RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY 2"),
        {{QStringLiteral("REGIAO"), Variant(DBEdit7->Value())}, {QStringLiteral("TODOS"), Variant(Pedido.VisualizarPedidos)},
         {QStringLiteral("USUARIO"), Variant(RetornaUsuario())}},
        1);
    if (v.isNull())
        return;
    DBEdit1->SetValue(v.AsFloat());
    DBEdit1Exit();
}

void TF_DevolucaoDigitacaoPedido::b_ClienteClick()
{
    // The agent's clients (every agent's when none is typed); by region, only the region's.
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT DISTINCT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\" "
                       "FROM TORKA_FIN.CLIENTE C JOIN TORKA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
                       "WHERE (:R = 0 OR CR.CODIGO_REPRESENTANTE = :R) "
                       "AND (:PORREGIAO = 0 OR C.SEQUENCIAL_REGIAO_VENDA = :REGIAO) "
                       "AND UPPER(C.RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY 2"),
        {{QStringLiteral("R"), Variant(DBEdit1->Value())},
         {QStringLiteral("PORREGIAO"), Variant(Pedido.vFiltro_digitacao_pedido == QLatin1String("R") ? 1 : 0)},
         {QStringLiteral("REGIAO"), Variant(DBEdit7->Value())}},
        1);
    if (v.isNull())
        return;
    DBEdit4->SetValue(v.AsFloat());
    DBEdit4->OnExit(DBEdit4);
}

void TF_DevolucaoDigitacaoPedido::B_CategoriaClick()
{
    // By the company's filter: the agent's categories (0), the client's (1) or both (2, 3);
    // only those of every company or of the order's.
    const int filtro = Pedido.vFiltroCategoriaVenda;
    const bool doAgente = filtro != 1;
    const bool doCliente = filtro != 0;
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT CP.DESCRICAO \"Descrição\", CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" FROM TORKA_VEN.CATEGORIA_PEDIDO CP "
                       "WHERE ((:AGENTE = 1 AND EXISTS (SELECT 1 FROM TORKA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR "
                       "WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CR.CODIGO_REPRESENTANTE = :R)) "
                       "OR (:CLIENTE = 1 AND EXISTS (SELECT 1 FROM TORKA_VEN.CATEGORIA_PEDIDO_CLIENTE CC "
                       "WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CC.CODIGO_CLIENTE = :C))) "
                       "AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM TORKA_VEN.CATEGORIA_PEDIDO_EMPRESA CE "
                       "WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :EMPRESA)) "
                       "AND UPPER(CP.DESCRICAO) LIKE :WORDSEARCH ORDER BY 2 DESC"),
        {{QStringLiteral("AGENTE"), Variant(doAgente ? 1 : 0)}, {QStringLiteral("CLIENTE"), Variant(doCliente ? 1 : 0)},
         {QStringLiteral("R"), Variant(DBEdit1->Value())}, {QStringLiteral("C"), Variant(DBEdit4->Value())},
         {QStringLiteral("EMPRESA"), Variant(Pedido.cabecalho.codigoEmpresa)}},
        2);
    if (!v.isNull()) {
        DBEdit3->SetValue(v.AsFloat());
        mostraDescricoes();
    }
}

void TF_DevolucaoDigitacaoPedido::B_EspeciePagamentoClick()
{
    // The client's species when the client has its own, else the agent's.
    const bool doCliente = Pedido.especie_pagamento_cliente == 1;
    const QString ligacao = doCliente
        ? QStringLiteral("JOIN TORKA_FIN.ESPECIE_COBRANCA_CLIENTE L ON L.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND L.CODIGO_CLIENTE = :CODIGO ")
        : QStringLiteral("JOIN TORKA_FIN.ESPECIE_COBRANCA_REPRES L ON L.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND L.CODIGO_REPRESENTANTE = :CODIGO ");
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\", "
                       "CASE E.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré' "
                       "WHEN 'AV' THEN 'À Vista' END \"Tipo\" FROM TORKA_FIN.ESPECIE_COBRANCA E ") +
            ligacao + QStringLiteral("WHERE UPPER(E.DESCRICAO) LIKE :WORDSEARCH ORDER BY 1"),
        {{QStringLiteral("CODIGO"), Variant(doCliente ? DBEdit4->Value() : DBEdit1->Value())}}, 2);
    if (!v.isNull()) {
        DBEdit11->SetValue(v.AsFloat());
        mostraDescricoes();
    }
}

void TF_DevolucaoDigitacaoPedido::SpeedButton2Click()
{
    // The user's regions; every region when he sees all orders.
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Nome\" FROM TORKA_FIN.REGIAO_VENDA RV "
                       "WHERE (:TODOS <> 0 OR EXISTS (SELECT 1 FROM TORKA_FIN.REGIAO_USUARIO U "
                       "WHERE U.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = :USUARIO)) "
                       "AND UPPER(RV.NOME) LIKE :WORDSEARCH ORDER BY 2"),
        {{QStringLiteral("TODOS"), Variant(Pedido.VisualizarPedidos)}, {QStringLiteral("USUARIO"), Variant(RetornaUsuario())}}, 1);
    if (v.isNull())
        return;
    DBEdit7->SetValue(v.AsFloat());
    DBEdit7Exit();
}

void TF_DevolucaoDigitacaoPedido::b_EquipeVendaClick()
{
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EQUIPE_VENDA \"Código\" FROM TORKA_VEN.EQUIPE_VENDA E "
                       "JOIN TORKA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
                       "WHERE U.USERNAME = :USUARIO AND UPPER(E.DESCRICAO) LIKE :WORDSEARCH ORDER BY 1"),
        {{QStringLiteral("USUARIO"), Variant(RetornaUsuario())}}, 2);
    if (v.isNull())
        return;
    dbEquipeVenda->SetValue(v.AsFloat());
    dbEquipeVendaExit();
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit()
{
    // A team of the user gives its description and key; another clears both.
    CabecalhoPedido& c = Pedido.cabecalho;
    c.codigoEquipeVenda = dbEquipeVenda->Value();
    c.idEquipeVenda = 0;
    c.descricaoEquipeVenda.clear();
    if (c.codigoEquipeVenda != 0) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM TORKA_VEN.EQUIPE_VENDA E "
                                       "JOIN TORKA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
                                       "WHERE U.USERNAME = :USUARIO AND E.CODIGO_EQUIPE_VENDA = :CODIGO"));
        q.ParamByName(QStringLiteral("USUARIO")).SetValue(RetornaUsuario());
        q.ParamByName(QStringLiteral("CODIGO")).SetValue(c.codigoEquipeVenda);
        q.Open();
        if (!q.IsEmpty()) {
            c.idEquipeVenda = q.Fields(0).AsFloat();
            c.descricaoEquipeVenda = q.Fields(1).AsString();
        }
    }
    LbEquipeVenda->setText(c.descricaoEquipeVenda);
}

void TF_DevolucaoDigitacaoPedido::b_secaoClick()
{
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT S.ID_SECAO_COMERCIAL \"Seção\", S.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Tabela\", "
                       "T.DESCRICAO \"Descrição Tabela\" FROM TORKA_VEN.SECAO_COMERCIAL S JOIN TORKA_VEN.SECAO_COMERCIAL_CLIENTE SC "
                       "ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL LEFT JOIN TORKA_VEN.TABELA_PRECO T "
                       "ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO WHERE SC.CODIGO_CLIENTE = :C ORDER BY 2"),
        {{QStringLiteral("C"), Variant(DBEdit4->Value())}}, 1, false);
    if (v.isNull())
        return;
    DBEdit9->SetValue(v.AsFloat());
    DBEdit9Exit();
}

void TF_DevolucaoDigitacaoPedido::DBEdit9Exit()
{
    // A section of the client brings its description and price table; another changes
    // nothing here (the header check refuses it).
    CabecalhoPedido& c = Pedido.cabecalho;
    c.codigoCliente = DBEdit4->Value();
    c.numeroTabela = DBEdit5->Value();
    Pedido.SecaoComercial(DBEdit9->Value());
    LbSecao->setText(c.descricaoSecaoComercial);
    DBEdit5->SetValue(c.numeroTabela);
    mostraDescricoes();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton1Click()
{
    // The companies the user may see.
    const Variant v = pesquisa(
        this,
        QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL \"Empresa\" "
                       "FROM TORKA_FIS.EMPRESA E WHERE TORKA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 "
                       "AND UPPER(E.RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY 2"),
        {}, 1);
    if (v.isNull())
        return;
    DBEdit2->SetValue(v.AsFloat());
    DBEdit2Exit();
}

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit()
{
    if (!Pedido.EmpresaEditavel())
        return;
    try {
        Pedido.Empresa(DBEdit2->Value());
    } catch (...) {
        LbEmpresa->clear();
        DBEdit2->setFocus();
        throw;
    }
    LbEmpresa->setText(Pedido.cabecalho.razaoSocial);
    AbreCreditoCliente();
}

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit()
{
    // A region not the user's: no message, the focus stays.
    if (!Pedido.RegiaoVenda(DBEdit7->Value()))
        DBEdit7->setFocus();
    LbRegiaoVenda->setText(Pedido.cabecalho.regiaoVenda);
}

void TF_DevolucaoDigitacaoPedido::DBEdit1Exit()
{
    CabecalhoPedido& c = Pedido.cabecalho;
    c.codigoEquipeVenda = dbEquipeVenda->Value();
    try {
        Pedido.Agente(DBEdit1->Value());
    } catch (...) {
        LbRepresentante->clear();
        // A connected agent is not held on the agent's edit.
        if (!Pedido.vRepresentanteDigitando)
            DBEdit1->setFocus();
        throw;
    }
    LbRepresentante->setText(c.nomeFantasiaRepresentante);
    Visualiza_Descontos();
}

void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos()
{
    CabecalhoPedido& c = Pedido.cabecalho;
    c.descontoPromocional = AdrockDBSpinEdit1->Value();
    c.descontoEspecial = AdrockDBSpinEdit2->Value();
    c.descontoDuplicata = AdrockDBSpinEdit3->Value();
    const DescontosPermitidos d = Pedido.Descontos();
    TabSheet_Descontos->SetTabVisible(d.aba());
    const std::tuple<ui::NumEdit*, ui::Label*, bool> campos[] = {{AdrockDBSpinEdit1, rotuloPromocional_, d.promocional},
                                                                 {AdrockDBSpinEdit2, rotuloEspecial_, d.especial},
                                                                 {AdrockDBSpinEdit3, rotuloFinanceiro_, d.financeiro}};
    for (const auto& [campo, rotulo, visivel] : campos) {
        campo->setVisible(visivel);
        rotulo->setVisible(visivel);
    }
    AdrockDBSpinEdit1->SetValue(c.descontoPromocional);
    AdrockDBSpinEdit2->SetValue(c.descontoEspecial);
    AdrockDBSpinEdit3->SetValue(c.descontoDuplicata);
}

void TF_DevolucaoDigitacaoPedido::CheckBox1Click()
{
    if (CheckBox1->Checked()) {
        AdrockDBDateTimeEdit1->setEnabled(true);
        AdrockDBDateTimeEdit1->setFocus();
        return;
    }
    AdrockDBDateTimeEdit1->SetDate(Variant());
    AdrockDBDateTimeEdit1->setEnabled(false);
    Pedido.cabecalho.dataEntrega = QDate();
    (Pedido.Gravado() ? static_cast<QWidget*>(DBEdit3) : DBEdit1)->setFocus();
}

void TF_DevolucaoDigitacaoPedido::MostraSecao()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"));
    q.ParamByName(QStringLiteral("C")).SetValue(DBEdit4->Value());
    q.Open();
    Panel_Secao->setVisible(q.Fields(0).AsInteger() > 0);
}

void TF_DevolucaoDigitacaoPedido::mostraDescricoes()
{
    CabecalhoPedido& c = Pedido.cabecalho;
    c.sequencialCategoriaPedido = DBEdit3->Value();
    c.numeroTabela = DBEdit5->Value();
    c.codigoCondicaoPagamento = DBEdit6->text().trimmed();
    c.idEspecieCobranca = DBEdit11->Value();
    Pedido.Descricoes();
    LbCategoria->setText(c.descricaoCategoria);
    LbTabelaPreco->setText(c.descricaoTabelaPreco);
    LbCondicaoPagamento->setText(c.descricaoCondicaoPagamento);
    LbEspeciePagamento->setText(c.descricaoEspecieCobranca);
}

void MostraPedidoEmConsulta(QWidget* dono, PedidoRefaturamento& pedido)
{
    // Released when it closes, also when it fails.
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> editor(ui::NewForm<TF_DevolucaoDigitacaoPedido>(dono, pedido));
    editor->Consulta = true;
    editor->ShowModal();
}

} // namespace torka::receivables::returns

#include "moc_U_DevolucaoDigitacaoPedido.cpp"
