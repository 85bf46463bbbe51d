#include "finance/receivables/returns/screens/U_DevolucaoExportacaoProdutosManual.h"

#include "ui_U_DevolucaoExportacaoProdutosManual.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <QTimer>

namespace torka::receivables::returns {

namespace {

bool linhaEmEdicao(const db::Dataset& d)
{
    return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

} // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* owner) : forms::TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    SetCaption(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    auto* conteudo = new QWidget(this);
    Ui_TF_DevolucaoExportacaoProdutosManual tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Item"), &DS_Item).Apply();
    EditPedido = tela.EditPedido;
    EditPedido->SetDecimals(0);
    b_pedido = tela.b_pedido;
    Label4 = tela.Label4;
    DBGrid1 = tela.DBGrid1;

    Q_Item_Pedido.Name = QStringLiteral("Q_Item_Pedido");
    Q_Item_Pedido.SQL().SetText(QStringLiteral(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR "
        "FROM TORKA_VEN.ITEM_PEDIDO I JOIN TORKA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY P.CODIGO_PRODUTO"));
    Q_Item_Pedido.SetCachedUpdates(true);
    // Only an item of an order of the return being processed is written.
    Upd_Item.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO, "
        "QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO "
        "AND SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)"));
    Q_Item_Pedido.SetUpdateObject(&Upd_Item);
    Q_Item_Pedido.AfterOpen = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO")).SetDisplayFormat(QStringLiteral(",0.00"));
        d.FieldByName(QStringLiteral("QUANTIDADE_PESO")).SetDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_Item_Pedido.AfterInsert = [](db::Dataset& d) {
        // No new items here: a row inserted in the grid goes away at once.
        QTimer::singleShot(0, [&d] {
            if (d.State() == db::DataSetState::Insert)
                d.Cancel();
        });
    };
    Q_Item_Pedido.AfterPost = [](db::Dataset& d) {
        auto& q = static_cast<db::Query&>(d);
        db::Database* banco = db::Database::Find(QStringLiteral("Data_Base"));
        if (!banco)
            throw Exception(QStringLiteral("Data_Base não está conectado."));
        const bool propria = !banco->InTransaction();
        if (propria)
            banco->StartTransaction();
        try {
            q.ApplyUpdates();
            if (propria)
                banco->Commit();
            q.CommitUpdates();
        } catch (...) {
            if (propria && banco->InTransaction())
                banco->Rollback();
            throw;
        }
    };
    DBGrid1->SetColumns({
        {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), true, 80, false, {}, {}, true},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), true, 300, false, {}, {}, true},
        {QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), true, 90},
        {QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), true, 90},
    });

    OnShow = [this](QObject* s) { FormShow(s); };
    EditPedido->OnExit = [this](QObject*) { EditPedidoExit(); };
    b_pedido->OnClick = [this](QObject*) { b_pedidoClick(); };
    EditPedido->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_pedido->isEnabled())
            b_pedido->Click();
    };
    OnClose = [this](QObject*, ui::CloseAction&) { postaLinha(); };
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(QObject*)
{
    Regras.Mostra();
    EditPedido->SetValue(Regras.Pedido());
    Label4->setText(Regras.Cliente());
    abreItens();
}

void TF_DevolucaoExportacaoProdutosManual::postaLinha()
{
    if (linhaEmEdicao(Q_Item_Pedido))
        Q_Item_Pedido.Post();
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit()
{
    postaLinha();
    if (!Regras.CarregaPedido(EditPedido->Value())) {
        // The edit shows again the order whose items are listed.
        EditPedido->SetValue(Regras.Pedido());
        return;
    }
    Label4->setText(Regras.Cliente());
    abreItens();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick()
{
    const Variant escolhido = forms::TF_PesquisaGlobal::Pesquisa(this, QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\" "
        "FROM TORKA_VEN.PEDIDO P LEFT JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0) ORDER BY 1"), {}, false);
    if (escolhido.isNull())
        return;
    EditPedido->SetValue(escolhido.AsFloat());
    EditPedidoExit();
}

void TF_DevolucaoExportacaoProdutosManual::abreItens()
{
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetValue(Regras.Pedido());
    Q_Item_Pedido.Open();
}

} // namespace torka::receivables::returns

#include "moc_U_DevolucaoExportacaoProdutosManual.cpp"
