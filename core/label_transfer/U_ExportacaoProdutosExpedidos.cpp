#include "core/label_transfer/U_ExportacaoProdutosExpedidos.h"
#include "core/label_transfer/SqlEtiquetas.h"

#include "ui_U_ExportacaoProdutosExpedidos.h"

#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <memory>

namespace torka::integrations {

TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

namespace {

const QString kConfirmaSelecionadas =
    QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?");
const QString kConfirmaTodas =
    QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?");

constexpr int kSim = 6;  // IDYES

BasePedido baseDoTipo(const QString& tipo) { return tipo == QLatin1String("LOCAL") ? BasePedido::Local : BasePedido::Remota; }

} // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* owner) : forms::TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    SetCaption(QStringLiteral("Exportação de Produtos Expedidos"));
    auto* conteudo = new QWidget(this);
    Ui_TF_ExportacaoProdutosExpedidos tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Origem"), &DS_Origem).DataSource(QStringLiteral("DS_Destino"), &DS_Destino).Apply();
    pnlOrigem = tela.pnlOrigem;
    pnlDestino = tela.pnlDestino;
    pnlBotoes = tela.pnlBotoes;
    nedtPedOrigem = tela.nedtPedOrigem;
    nedtPedDestino = tela.nedtPedDestino;
    Edt_ItemOrigem = tela.Edt_ItemOrigem;
    Edt_ItemDestino = tela.Edt_ItemDestino;
    for (ui::NumEdit* campo : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino})
        campo->SetDecimals(0);
    btnPesqPedOrigem = tela.btnPesqPedOrigem;
    btnPesqPedDestino = tela.btnPesqPedDestino;
    btnPesqItemOrigem = tela.btnPesqItemOrigem;
    btnPesqItemDestino = tela.btnPesqItemDestino;
    lblClienteOrigem = tela.lblClienteOrigem;
    lblClienteDestino = tela.lblClienteDestino;
    Lb_ItemOrigem = tela.Lb_ItemOrigem;
    Lb_ItemDestino = tela.Lb_ItemDestino;
    grdOrigem = tela.grdOrigem;
    grdDestino = tela.grdDestino;
    btnOrigemDestino = tela.btnOrigemDestino;
    btnOrigemDestinoTodos = tela.btnOrigemDestinoTodos;
    btnDestinoOrigem = tela.btnDestinoOrigem;
    btnDestinoOrigemTodos = tela.btnDestinoOrigemTodos;

    Q_Origem.Name = QStringLiteral("Q_Origem");
    Q_Destino.Name = QStringLiteral("Q_Destino");
    for (ui::DBGrid* grade : {grdOrigem, grdDestino}) {
        grade->SetReadOnly(true);
        grade->SetMultiSelect(true);
        grade->SetColumns({
            {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Número Caixa"), true, 90},
            {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true, 200},
            {QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"), true, 80},
            {QStringLiteral("PESO"), QStringLiteral("Peso"), true, 70},
            {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), true, 50},
            {QStringLiteral("CODIGO_SIF"), QStringLiteral("SIF"), true, 50},
            {QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("Seq Item Lote"), true, 80},
        });
    }
    for (db::Query* lista : {&Q_Origem, &Q_Destino}) {
        lista->AfterOpen = [this](db::Dataset& d) {
            d.FieldByName(QStringLiteral("PESO")).SetDisplayFormat(QStringLiteral("##,###,##0.0"));
            AtualizarBotoes();
        };
        lista->AfterClose = [this](db::Dataset&) { AtualizarBotoes(); };
        lista->AfterScroll = [this](db::Dataset&) { AtualizarBotoes(); };
    }

    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, ui::CloseAction&) { FormClose(s); };
    nedtPedOrigem->OnExit = [this](QObject*) { nedtPedOrigemExit(); };
    nedtPedDestino->OnExit = [this](QObject*) { nedtPedDestinoExit(); };
    Edt_ItemOrigem->OnExit = [this](QObject*) { Edt_ItemOrigemExit(); };
    Edt_ItemDestino->OnExit = [this](QObject*) { Edt_ItemDestinoExit(); };
    btnPesqPedOrigem->OnClick = [this](QObject*) { btnPesqPedOrigemClick(); };
    btnPesqPedDestino->OnClick = [this](QObject*) { btnPesqPedDestinoClick(); };
    btnPesqItemOrigem->OnClick = [this](QObject*) { btnPesqItemOrigemClick(); };
    btnPesqItemDestino->OnClick = [this](QObject*) { btnPesqItemDestinoClick(); };
    btnOrigemDestino->OnClick = [this](QObject*) { btnOrigemDestinoClick(); };
    btnOrigemDestinoTodos->OnClick = [this](QObject*) { btnOrigemDestinoTodosClick(); };
    btnDestinoOrigem->OnClick = [this](QObject*) { btnDestinoOrigemClick(); };
    btnDestinoOrigemTodos->OnClick = [this](QObject*) { btnDestinoOrigemTodosClick(); };
    const std::pair<ui::NumEdit*, ui::SpeedButton*> f3[] = {{nedtPedOrigem, btnPesqPedOrigem},
                                                             {nedtPedDestino, btnPesqPedDestino},
                                                             {Edt_ItemOrigem, btnPesqItemOrigem},
                                                             {Edt_ItemDestino, btnPesqItemDestino}};
    for (const auto& [campo, botao] : f3) {
        campo->OnKeyDown = [botao = botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                botao->Click();
        };
    }
}

double TF_ExportacaoProdutosExpedidos::valor(const ui::NumEdit* campo) const { return campo->Value(); }

void TF_ExportacaoProdutosExpedidos::focaSeVisivel(QWidget* campo)
{
    if (isVisible() && campo && campo->isEnabled())
        campo->setFocus();
}

void TF_ExportacaoProdutosExpedidos::recusa(const QString& texto, QWidget* foco)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
    focaSeVisivel(foco);
    Abort();
}

// ---------------------------------------------------------------- lookups

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit()
{
    const double pedido = valor(nedtPedOrigem);
    if (pedido == 0) {
        lblClienteOrigem->setText(QStringLiteral("-"));
        return;
    }
    if (pedido != pedidoOrigemAntigo) {
        Q_Origem.Close();
        link_PedidoOrigem.clear();
        const auto achado = LocalizaPedido(pedido, executandoCancelamentoNFe, false);
        if (!achado) {
            lblClienteOrigem->clear();
            recusa(QStringLiteral("Pedido Inexistente ou já Faturado!"), nedtPedOrigem);
        }
        lblClienteOrigem->setText(achado->razaoSocial);
        link_PedidoOrigem = TextoBase(achado->base);
    }
    pedidoOrigemAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit()
{
    const double pedido = valor(nedtPedDestino);
    if (pedido == 0) {
        lblClienteDestino->setText(QStringLiteral("-"));
    } else if (pedido != pedidoDestinoAntigo) {
        Q_Destino.Close();
        link_PedidoDestino.clear();
        const auto achado = LocalizaPedido(pedido, false, true);
        if (!achado) {
            lblClienteDestino->clear();
            recusa(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"), nedtPedDestino);
        }
        lblClienteDestino->setText(achado->razaoSocial);
        link_PedidoDestino = TextoBase(achado->base);
    }
    if (pedido == valor(nedtPedOrigem))
        recusa(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"), nedtPedDestino);
    pedidoDestinoAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::abreLista(db::Query& lista, double pedido, double codigoProduto, const QString& tipo)
{
    lista.Close();
    lista.SQL().SetText(etiquetas::SqlListaCaixas(baseDoTipo(tipo)));
    lista.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
    lista.ParamByName(QStringLiteral("codigo_produto")).SetAsFloat(codigoProduto);
    lista.Open();
}

void TF_ExportacaoProdutosExpedidos::escolheItem(bool origem)
{
    ui::NumEdit* pedidoCampo = origem ? nedtPedOrigem : nedtPedDestino;
    ui::NumEdit* itemCampo = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    ui::Label* rotulo = origem ? Lb_ItemOrigem : Lb_ItemDestino;
    if (valor(pedidoCampo) == 0 || itemCampo->text().trimmed().isEmpty())
        return;
    const double pedido = valor(pedidoCampo);
    const double codigo = valor(itemCampo);
    // Here first, then in the master database. A local destination order without items is
    // found here all the same (all items).
    BasePedido base = BasePedido::Local;
    auto item = ItemDoPedido(pedido, codigo, base);
    const bool destinoLocalSemItens = !origem && codigo == 0 && link_PedidoDestino == QLatin1String("LOCAL");
    if (!item && !destinoLocalSemItens) {
        base = BasePedido::Remota;
        item = ItemDoPedido(pedido, codigo, base);
        if (!item) {
            rotulo->clear();
            recusa(QStringLiteral("Item Pedido inexistente!"), itemCampo);
        }
    }
    double sequencial = 0;
    if (codigo != 0) {
        rotulo->setText(item->descricao);
        sequencial = item->sequencialItemPedido;
    } else {
        if (origem && PedidoTemComposto(pedido, base)) {
            rotulo->clear();
            recusa(QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"), itemCampo);
        }
        if (origem && PedidoTemSimilar(pedido, base)) {
            rotulo->clear();
            recusa(QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"), itemCampo);
        }
        rotulo->setText(QStringLiteral("<Todos>"));
    }
    (origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino) = sequencial;
    abreLista(origem ? Q_Origem : Q_Destino, pedido, codigo, TextoBase(base));
    if (origem)
        focaSeVisivel(nedtPedDestino);
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit() { escolheItem(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit() { escolheItem(false); }

// ---------------------------------------------------------------- searches

QString TF_ExportacaoProdutosExpedidos::pesquisa(const QString& sql)
{
    std::unique_ptr<forms::TF_PesquisaGlobal2> propria;
    forms::TF_PesquisaGlobal2* dialogo = forms::F_PesquisaGlobal2;
    if (!dialogo) {
        propria = std::make_unique<forms::TF_PesquisaGlobal2>();
        dialogo = propria.get();
    }
    forms::PedidoPesquisa pedido;
    pedido.SQL = sql;
    pedido.ResultField = 1;
    pedido.DefaultField = 1;
    pedido.DefaultOperator = 4;  // "="
    const Variant escolhido = dialogo->Open(pedido);
    return escolhido.isNull() ? QString() : escolhido.AsString();
}

void TF_ExportacaoProdutosExpedidos::btnPesqPedOrigemClick()
{
    focaSeVisivel(nedtPedOrigem);
    const QString escolhido = pesquisa(
        QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.numero_pedido \"Nr. Pedido\", p.data_emissao \"Data Emissão\",\n"
                       "  c.razao_social \"Cliente\" FROM torka_ven.pedido p, torka_fin.cliente c\n"
                       "WHERE p.codigo_cliente = c.codigo_cliente") +
        (executandoCancelamentoNFe ? QString() : QStringLiteral(" AND p.situacao <> 'F'")));
    if (escolhido.isEmpty())
        return;
    nedtPedOrigem->SetValue(escolhido.toDouble());
    nedtPedOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::btnPesqPedDestinoClick()
{
    focaSeVisivel(nedtPedDestino);
    const QString escolhido = pesquisa(
        QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\"\n"
                       "FROM torka_ven.pedido p, torka_fin.cliente c\n"
                       "WHERE p.codigo_cliente = c.codigo_cliente AND p.situacao <> 'F'"));
    if (escolhido.isEmpty())
        return;
    nedtPedDestino->SetValue(escolhido.toDouble());
    nedtPedDestinoExit();
}

void TF_ExportacaoProdutosExpedidos::btnPesqItemOrigemClick()
{
    focaSeVisivel(Edt_ItemOrigem);
    // The order number is the field's integer value, written by this code.
    const QString escolhido = pesquisa(
        QStringLiteral("SELECT pr.codigo_produto \"Produto\", pr.descricao \"Descrição\"\n"
                       "FROM torka_ven.item_pedido i, torka_ven.produto pr\n"
                       "WHERE i.sequencial_produto = pr.sequencial_produto AND i.sequencial_pedido = %1")
            .arg(static_cast<qint64>(valor(nedtPedOrigem))));
    if (escolhido.isEmpty())
        return;
    Edt_ItemOrigem->SetValue(escolhido.toDouble());
    Edt_ItemOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::btnPesqItemDestinoClick()
{
    focaSeVisivel(Edt_ItemDestino);
    const QString escolhido = pesquisa(
        QStringLiteral("SELECT pr.codigo_produto \"Produto\", pr.descricao \"Descrição\"\n"
                       "FROM torka_ven.item_pedido i, torka_ven.produto pr\n"
                       "WHERE i.sequencial_produto = pr.sequencial_produto AND i.sequencial_pedido = %1")
            .arg(static_cast<qint64>(valor(nedtPedDestino))));
    if (escolhido.isEmpty())
        return;
    Edt_ItemDestino->SetValue(escolhido.toDouble());
    Edt_ItemDestinoExit();
}

// ---------------------------------------------------------------- moves

void TF_ExportacaoProdutosExpedidos::AtualizarBotoes()
{
    const bool origem = Q_Origem.Active(), destino = Q_Destino.Active();
    const bool comOrigem = origem && !Q_Origem.IsEmpty(), comDestino = destino && !Q_Destino.IsEmpty();
    btnOrigemDestino->setEnabled(comOrigem && destino);
    btnOrigemDestinoTodos->setEnabled(comOrigem && destino);
    btnDestinoOrigem->setEnabled(comDestino && origem);
    btnDestinoOrigemTodos->setEnabled(comDestino && origem);
}

void TF_ExportacaoProdutosExpedidos::mover(bool paraDestino, bool todos)
{
    nTodos = todos ? (paraDestino ? 1 : 2) : 0;
    if (!(todos && executandoCancelamentoNFe) &&
        ui::MessageBox(todos ? kConfirmaTodas : kConfirmaSelecionadas, QStringLiteral(".:: Confirmação ::."),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != kSim)
        return;
    if (paraDestino)
        TransferirCaixas(Q_Origem, *grdOrigem, valor(nedtPedOrigem), valor(nedtPedDestino), nSeqItemPedidoDestino,
                         link_PedidoOrigem, link_PedidoDestino, todos);
    else
        TransferirCaixas(Q_Destino, *grdDestino, valor(nedtPedDestino), valor(nedtPedOrigem), nSeqItemPedidoOrigem,
                         link_PedidoDestino, link_PedidoOrigem, todos);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick() { mover(true, false); }
void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick() { mover(true, true); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick() { mover(false, false); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick() { mover(false, true); }

void TF_ExportacaoProdutosExpedidos::TransferirCaixas(db::Query& origem, ui::DBGrid& grade, double pedidoOrigem,
                                                      double pedidoDestino, double itemDestino, const QString& tipoOrigem,
                                                      const QString& tipoDestino, bool todos)
{
    if (!origem.Active() || origem.IsEmpty()) {
        if (vDesfazerTransferenciaPedido)
            return;
        recusa(QStringLiteral("Nenhum Registro encontrado para transferir !"));
    }
    if ((valor(Edt_ItemOrigem) != 0 && valor(Edt_ItemDestino) == 0) ||
        (valor(Edt_ItemDestino) != 0 && valor(Edt_ItemOrigem) == 0))
        recusa(QStringLiteral("Selecione o item de destino!"));
    if (todos)
        grade.selectAll();
    const QList<int> linhas = grade.SelectedRows();
    if (linhas.isEmpty())
        recusa(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    if (pedidoOrigem == 0)
        recusa(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (pedidoDestino == 0)
        recusa(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));

    Transferencia t;
    t.pedidoOrigem = pedidoOrigem;
    t.pedidoDestino = pedidoDestino;
    t.baseOrigem = baseDoTipo(tipoOrigem);
    t.baseDestino = baseDoTipo(tipoDestino);
    t.itemDestino = itemDestino;
    t.devolucaoOuCancelamento = executandoDevolucao || executandoCancelamentoNFe;
    for (int linha : linhas) {
        origem.SetRecNo(linha);
        t.caixas.push_back(etiquetas::CaixaDaLinha(origem));
    }
    // Whatever the outcome, both lists are read again.
    struct Relista {
        db::Query& a;
        db::Query& b;
        ~Relista()
        {
            for (db::Query* q : {&a, &b})
                if (q->Active()) {
                    q->Close();
                    q->Open();
                }
        }
    };
    ResultadoTransferencia r;
    {
        Relista relista{Q_Origem, Q_Destino};
        r = integrations::TransferirCaixas(t);
    }
    if (!r.produtosFaltando.isEmpty())
        ui::MessageDlg(r.mensagemFaltando(), ui::MsgDlgType::Information, ui::mbOK);
}

// ---------------------------------------------------------------- the callers' roads

void TF_ExportacaoProdutosExpedidos::FormShow(QObject* sender)
{
    forms::TF_Single_Form::FormShow(sender);
    for (ui::SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    if (valor(nedtPedOrigem) != 0) {
        nedtPedOrigemExit();
        nedtPedOrigem->setEnabled(false);
    }
    if (valor(nedtPedDestino) != 0) {
        nedtPedDestinoExit();
        nedtPedDestino->setEnabled(false);
    }
    if (executandoCancelamentoNFe && !vDesfazerTransferenciaPedido) {
        if (!vSimilarComposicao) {
            Edt_ItemOrigem->setEnabled(true);
            Edt_ItemOrigemExit();
            btnOrigemDestinoTodos->setEnabled(true);
            if (Q_Origem.Active() && !Q_Origem.IsEmpty())
                btnOrigemDestinoTodos->Click();
            Edt_ItemDestino->setEnabled(true);
            Edt_ItemDestinoExit();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                                          pnlOrigem, pnlDestino, pnlBotoes, btnDestinoOrigemTodos,
                                                          btnDestinoOrigem, btnOrigemDestinoTodos, btnPesqItemOrigem,
                                                          btnPesqItemDestino})
            w->setEnabled(vSimilarComposicao);
        btnPesqPedOrigem->setEnabled(false);
        btnPesqPedDestino->setEnabled(false);
    }
}

void TF_ExportacaoProdutosExpedidos::FormClose(QObject*)
{
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || valor(nedtPedOrigem) <= 0)
        return;
    const BasePedido base = baseDoTipo(link_PedidoOrigem.isEmpty() ? QStringLiteral("LOCAL") : link_PedidoOrigem);
    abreLista(Q_Origem, valor(nedtPedOrigem), 0, TextoBase(base));
    vFinalizadaTransferencia = Q_Origem.IsEmpty();
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->SetValue(AOrigem);
    Edt_ItemOrigem->SetValue(0);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemDestino->SetValue(0);
    if (PedidoTemComposto(AOrigem, BasePedido::Local) || PedidoTemSimilar(AOrigem, BasePedido::Local))
        vSimilarComposicao = true;
    if (!vDesfazerTransferenciaPedido)
        F_ExportacaoProdutosExpedidos->ShowModal();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino)
{
    if (AOrigem == 0 || ADestino == 0)
        return true;
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    for (ui::NumEdit* campo : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino})
        campo->setEnabled(true);
    nedtPedOrigem->SetValue(AOrigem);
    Edt_ItemOrigem->SetValue(0);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemDestino->SetValue(0);
    F_ExportacaoProdutosExpedidos->FormShow(this);
    if (vSimilarComposicao) {
        if (PedidoTemCaixas(ADestino)) {
            ui::MessageDlg(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                          "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                          "\"Transferência Expedição\" de todos os Pedidos de Destino"),
                           ui::MsgDlgType::Error, ui::mbOK);
            return false;
        }
        return true;
    }
    Edt_ItemOrigem->setEnabled(true);
    Edt_ItemDestino->setEnabled(true);
    Edt_ItemOrigemExit();
    Edt_ItemDestinoExit();
    btnDestinoOrigemTodos->setEnabled(true);
    if (Q_Origem.Active() && Q_Destino.Active() && !Q_Destino.IsEmpty())
        btnDestinoOrigemTodos->Click();
    return true;
}

} // namespace torka::integrations

#include "moc_U_ExportacaoProdutosExpedidos.cpp"
