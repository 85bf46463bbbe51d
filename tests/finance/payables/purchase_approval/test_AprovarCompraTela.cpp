// The purchase-order approval screen under the offscreen platform on the purchasing fixture:
// the list it opens on, the buttons, a signing round and an item decision through the buttons
// with the rows they write, a quantity change through the item editor, the consultation that
// writes nothing, the side views; and a picture of it (TORKA_CAPTURA_TELAS names a folder).
#include "CompraFixture.h"
#include "../approvals/RecordingDialogs.h"

#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhe_Novo_Item.h"
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhes_Novo.h"
#include "finance/payables/purchase_approval/U_Aprovar_Compra_Detalhes_Pagamento.h"
#include "finance/payables/purchase_approval/U_Cotacao_Novo.h"
#include "finance/payables/purchase_approval/U_Historico_Consumo_Compras.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "registry/entities/U_Entidade2.h"
#include "registry/entities/suppliers/AberturaFornecedor.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include <QCoreApplication>
#include <QDir>

namespace torka::payables::compras::testing {
namespace {

using payables::testing::RecordingDialogs;

class TelaCompra : public CompraFixture {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        CompraFixture::SetUp();
        previous = ui::SetDialogService(&dialogs);
        // The supplier button's road, as the library's start gives it.
        registry::InstalaAberturaFornecedor();
    }
    void TearDown() override
    {
        if (F_Aprovar_Compra_Detalhes_Novo)
            ui::FreeAndNil(F_Aprovar_Compra_Detalhes_Novo);
        registry::RemoveAberturaFornecedor();
        ui::SetDialogService(previous);
        CompraFixture::TearDown();
    }
    TF_Aprovar_Compra_Detalhes_Novo& abre(const char* usuario, double empresa = 1, bool consulta = false)
    {
        as(usuario);
        db::oracle::OracleDialect::stateOf(*session)->company = empresa;
        ui::CreateForm(F_Aprovar_Compra_Detalhes_Novo);
        tela = F_Aprovar_Compra_Detalhes_Novo;
        tela->ConfirmaSenha = [this] { return senhaConfere; };
        tela->aprovacao_titulo = consulta;
        tela->resize(1280, 760);
        tela->Show();
        return *tela;
    }
    QString ordens()
    {
        QStringList l;
        db::Query& q = tela->Q_Ordem_Compra;
        const int atual = q.RecNo();
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("ANO_NUMERO_ORDEM_COMPRA")).AsString() + QLatin1Char(':') +
                     q.FieldByName(QStringLiteral("APROVADO")).AsString() + QLatin1Char(':') +
                     q.FieldByName(QStringLiteral("NOMES")).AsString();
        if (atual > 0)
            q.SetRecNo(atual);
        return l.join(QLatin1Char(' '));
    }
    // Enabled buttons (visible ones only) as their names.
    QString ligados()
    {
        QStringList l;
        for (ui::SpeedButton* b : {tela->B_AP_ORDEM, tela->B_NA_ORDEM, tela->b_cotacao, tela->b1, tela->b_NaoAprovarItens,
                                   tela->b_AlteraQtde, tela->b_fornecedor})
            if (b->isEnabled() && !b->isHidden())
                l << b->objectName();
        return l.join(QLatin1Char(' '));
    }
    void captura(const char* nome)
    {
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        QCoreApplication::processEvents();
        if (!pasta.isEmpty())
            tela->grab().save(QDir(pasta).filePath(QLatin1String(nome)));
    }

    RecordingDialogs dialogs;
    ui::DialogService* previous = nullptr;
    TF_Aprovar_Compra_Detalhes_Novo* tela = nullptr;
    bool senhaConfere = true;
};

TEST_F(TelaCompra, OpensOnTheUsersCompanyWithTheFirstOrdersItemsAndRequests)
{
    TF_Aprovar_Compra_Detalhes_Novo& t = abre("BETO");
    // The tool bar and the three grids as the screen's file lays them out.
    const QList<QWidget*> barra = t.ToolBar1->Controls();
    ASSERT_EQ(barra.size(), 5);
    EXPECT_EQ(barra[1], t.b_fornecedor);
    EXPECT_EQ(barra[4], t.b_forma_pagamento);
    EXPECT_EQ(t.SpeedButton1->width(), 110);
    EXPECT_EQ(t.DBGrid1->ColumnCount(), 3);
    EXPECT_EQ(t.DBGrid2->ColumnCount(), 9);
    EXPECT_EQ(t.DBGrid3->ColumnCount(), 8);
    EXPECT_EQ(t.DBGrid2->Column(1).Caption, QStringLiteral("Material"));
    EXPECT_EQ(t.DBGrid2->Column(1).Width, 260);
    EXPECT_EQ(t.DBGrid3->Column(4).FieldName, QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    EXPECT_EQ(ordens(), QStringLiteral("2026/00000001:PE: 2026/00000002:PE:"));
    EXPECT_EQ(t.combo_empresas->KeyValue().AsInteger(), 1);
    EXPECT_EQ(t.Q_Item_Compra.RecordCount(), 2);
    EXPECT_EQ(t.Q_Solicitacao.RecordCount(), 2);
    EXPECT_EQ(t.Q_Solicitacao.FieldByName(QStringLiteral("SOLICITANTE")).AsString(), QStringLiteral("Ana Compradora"));
    EXPECT_EQ(ligados(), QStringLiteral("B_AP_ORDEM B_NA_ORDEM b_cotacao b1 b_AlteraQtde b_fornecedor"));
    // The direct purchase offers no quotation.
    t.Q_Ordem_Compra.Next();
    EXPECT_EQ(ligados().toStdString(), "B_AP_ORDEM B_NA_ORDEM b1 b_AlteraQtde b_fornecedor");
    // "<Todos>" lists every permitted company's orders.
    t.combo_empresas->SetKeyValue(Variant(0.0));
    t.combo_empresasCloseUp(t.combo_empresas);
    EXPECT_EQ(ordens(), QStringLiteral("2026/00000001:PE: 2026/00000002:PE: 2026/00000003:PE: 2026/00000004:PE:"));
    // Colours once another user signed 2026/1 and refused 2026/3's only item.
    exec(QStringLiteral("INSERT INTO TORKA_MAT.APROVACAO_ORDEM_COMPRA (SEQUENCIAL_APROVACAO_ORDEM, ANO_ORDEM_COMPRA, "
                        "NUMERO_ORDEM_COMPRA, USUARIO, SITUACAO, PRIORIDADE) VALUES (1, 2026, 1, 'ALICE', 'S', 0)"));
    exec(QStringLiteral("UPDATE TORKA_MAT.ITEM_COMPRA SET APROVADO = 0, USUARIO = 'ALICE' WHERE ID_ITEM_COMPRA = 4"));
    t.aprova_item = true;
    t.combo_empresasCloseUp(t.combo_empresas);
    t.aprova_item = false;
    EXPECT_EQ(ordens(), QStringLiteral("2026/00000001:PA:ALICE 2026/00000002:PE: 2026/00000003:PE: 2026/00000004:PE:"));
    EXPECT_EQ(t.CorDaLinha(2026, 1), CorOrdem::Azul);
    EXPECT_EQ(t.CorDaLinha(2026, 2), CorOrdem::Preto);
    EXPECT_EQ(t.CorDaLinha(2026, 3), CorOrdem::Vermelho);
    captura("aprovacao_compra.png");
}

TEST_F(TelaCompra, TheSecondSignatureTakesTheOrderOutOfTheList)
{
    abre("ALICE");
    tela->B_AP_ORDEM->Click();
    EXPECT_EQ(ordens(), QStringLiteral("2026/00000001:PA:ALICE"));
    EXPECT_EQ(tela->CorDaLinha(2026, 1), CorOrdem::Azul);
    ui::FreeAndNil(F_Aprovar_Compra_Detalhes_Novo);

    abre("BETO");
    EXPECT_EQ(ordens(), QStringLiteral("2026/00000001:PA:ALICE 2026/00000002:PE:"));
    tela->B_AP_ORDEM->Click();
    EXPECT_EQ(ordens(), QStringLiteral("2026/00000002:PE:"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SITUACAO || ':' || USUARIO FROM TORKA_MAT.APROVACAO_ORDEM_COMPRA ORDER BY 1")),
              QStringLiteral("S:ALICE,S:BETO"));
    EXPECT_EQ(rows(QStringLiteral("SELECT APROVADO FROM TORKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 1")), QStringLiteral("S"));
}

TEST_F(TelaCompra, AFailedPasswordSignsNothing)
{
    abre("ALICE");
    senhaConfere = false;
    tela->B_AP_ORDEM->Click();
    tela->b1->Click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Usuário não permitido a usar este programa"));
    EXPECT_FALSE(tela->b_cotacao->isEnabled());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM TORKA_MAT.APROVACAO_ORDEM_COMPRA")), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM TORKA_MAT.ITEM_COMPRA WHERE APROVADO IS NOT NULL")), QStringLiteral("0"));
}

TEST_F(TelaCompra, RefusingAndApprovingAnItemSwapsItsButtonsAndKeepsTheOrder)
{
    abre("ALICE");
    tela->b1->Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT APROVADO || ':' || USUARIO FROM TORKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 1")),
              QStringLiteral("0:ALICE"));
    EXPECT_EQ(ligados(), QStringLiteral("B_AP_ORDEM B_NA_ORDEM b_cotacao b_NaoAprovarItens b_AlteraQtde b_fornecedor"));
    EXPECT_EQ(tela->CorDaLinha(2026, 1), CorOrdem::Preto);
    tela->b_NaoAprovarItens->Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT APROVADO FROM TORKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 1")), QStringLiteral("1"));
    // All decided items in one state: the list was read again with the same order focused.
    EXPECT_EQ(tela->Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsInteger(), 1);
    EXPECT_FALSE(tela->aprova_item);
    EXPECT_EQ(ligados(), QStringLiteral("B_AP_ORDEM B_NA_ORDEM b_cotacao b1 b_AlteraQtde b_fornecedor"));
}

TEST_F(TelaCompra, AQuantityChangeTotalsQuantityTimesUnitAndUpdatesTheOrderFigures)
{
    abre("ALICE");
    dialogs.onModal = [this](ui::Form& form) {
        ASSERT_EQ(form.objectName(), QStringLiteral("F_Aprovar_Compra_Detalhe_Novo_Item"));
        auto& editor = static_cast<TF_Aprovar_Compra_Detalhe_Novo_Item&>(form);
        tela->Q_Item_Compra.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(20);
        editor.B_Grava->Click();
    };
    tela->b_AlteraQtde->Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT QUANTIDADE || ':' || VALOR_TOTAL FROM TORKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 1")),
              QStringLiteral("20:1000"));  // the item's old discount of 50 does not stay
    EXPECT_EQ(tela->Q_Item_Compra.FieldByName(QStringLiteral("TOTAL_DESCONTO")).AsFloat(), 0);
    EXPECT_EQ(tela->Q_Item_Compra.UpdatesPending(), false);
    // The order's figures come from the database into the list row (moved here by the test).
    exec(QStringLiteral("UPDATE TORKA_MAT.ORDEM_COMPRA SET VALOR_TOTAL = 1200 WHERE NUMERO_ORDEM_COMPRA = 1"));
    tela->AtualizaValoresOrdem();
    EXPECT_EQ(tela->Q_Ordem_Compra.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat(), 1200);
    EXPECT_EQ(tela->Q_Ordem_Compra.FieldByName(QStringLiteral("SUBTOTAL")).AsFloat(), 1200 - 30 - 20 + 50);
}

TEST_F(TelaCompra, TheConsultationWritesNothing)
{
    abre("ALICE", 1, true);
    EXPECT_EQ(ligados(), QStringLiteral("b_cotacao b_fornecedor"));
    for (ui::SpeedButton* b : {tela->B_AP_ORDEM, tela->B_NA_ORDEM, tela->b1, tela->b_NaoAprovarItens, tela->b_AlteraQtde})
        b->Click();  // as if enabled by any road: the handlers refuse too
    EXPECT_TRUE(dialogs.modalForms.empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM TORKA_MAT.APROVACAO_ORDEM_COMPRA")), QStringLiteral("0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM TORKA_MAT.ITEM_COMPRA WHERE APROVADO IS NOT NULL")), QStringLiteral("0"));
}

TEST_F(TelaCompra, SideViewsShowTheQuotationsPaymentsAndSupplier)
{
    abre("ALICE");
    QStringList vistos;
    dialogs.onModal = [&](ui::Form& form) {
        vistos << form.objectName();
        if (F_Cotacao_Novo && &form == F_Cotacao_Novo) {
            EXPECT_EQ(F_Cotacao_Novo->lblMaterial->text(), QStringLiteral("100 - Parafuso sextavado M8"));
            EXPECT_EQ(F_Cotacao_Novo->TextosDoPainel(0).mid(0, 2).join(QLatin1Char(';')),
                      QStringLiteral("Vencedor: Sim;Fornecedor: 0010 - Metalúrgica Alfa Ltda"));
            EXPECT_EQ(F_Cotacao_Novo->TextosDoPainel(1).at(5), QStringLiteral("Valor Unitário: 55,00"));
        }
        if (F_Aprovar_Compra_Detalhes_Pagamento && &form == F_Aprovar_Compra_Detalhes_Pagamento)
            EXPECT_EQ(F_Aprovar_Compra_Detalhes_Pagamento->Q_Pagamento.RecordCount(), 2);
        if (registry::F_Entidade2_Fornecedor && &form == registry::F_Entidade2_Fornecedor) {
            EXPECT_EQ(registry::F_Entidade2_Fornecedor->qryFornecedor.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger(), 10);
            EXPECT_TRUE(registry::F_Entidade2_Fornecedor->B_Sair->isEnabled());
            EXPECT_FALSE(registry::F_Entidade2_Fornecedor->B_Grava->isEnabled());
        }
    };
    tela->b_cotacao->Click();
    tela->b_forma_pagamento->Click();
    tela->b_legenda->Click();
    tela->b_fornecedor->Click();
    EXPECT_EQ(vistos.join(QLatin1Char(' ')),
              QStringLiteral("F_Cotacao_Novo F_Aprovar_Compra_Detalhes_Pagamento F_Aprovar_Compra_Legenda F_Entidade2_Fornecedor"));
    EXPECT_EQ(F_Cotacao_Novo, nullptr);
    EXPECT_EQ(registry::F_Entidade2, nullptr);
}

TEST_F(TelaCompra, LatestPurchasesPreviewsTheFocusedRequestsHistory)
{
    abre("ALICE");
    tela->Q_Solicitacao.Last();  // request 2026/120
    report::PreparedReport preparado;
    const report::PreviewHandler antes = report::SetPreviewHandler([&](report::Report& r) { preparado = r.Prepare(); });
    tela->SpeedButton1->Click();
    report::SetPreviewHandler(antes);
    ASSERT_FALSE(preparado.Pages.empty());
    auto texto = [&](const char* nome) {
        const auto itens = preparado.ItemsNamed(0, QLatin1String(nome));
        return itens.empty() ? QStringLiteral("<none>") : preparado.TextOf(*itens.front());
    };
    EXPECT_EQ(texto("QRLabel_Solicitacao"), QStringLiteral("2026/120"));
    EXPECT_EQ(preparado.ItemsNamed(0, QStringLiteral("QRLabel_Solicitacao")).size(), 1u);
    // Four months of company 1 (company 2's warehouse apart): their 60 over six months.
    EXPECT_EQ(texto("QRMemo_Consumo"), QStringLiteral("NOV/2026: 10,00 - OUT/2026: 15,00 - SET/2026: 25,00 - AGO/2026: 10,00 - "));
    EXPECT_EQ(texto("QRLabel_Media"), QStringLiteral("10,00"));
    EXPECT_EQ(texto("QRLabel_Minimo"), QStringLiteral("40,00"));
    EXPECT_EQ(texto("QRLabel_Estoque"), QStringLiteral("40,00"));
    EXPECT_EQ(texto("QRLabel_LeadTime"), QStringLiteral("7"));
    EXPECT_EQ(texto("QRMemo_Compras"), QStringLiteral("14/09/2025 | 11222333000181 | Metalúrgica Alfa Ltda | 15/09/2025 | 12,00 | "
                                                      "40,0000 | Contato: Marta | Telefone: 4933330000 | Ordem Compra: 2025/90"));
    // The four newest: the open orders of the material and the requests without process.
    EXPECT_EQ(texto("QRMemo_Pedidos").split(QLatin1Char('\n')).size(), 4);
    EXPECT_TRUE(texto("QRMemo_Pedidos").startsWith(QStringLiteral("22/11/2026 | ")));
}

} // namespace
} // namespace torka::payables::compras::testing
