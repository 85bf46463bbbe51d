// The product items of a purchase invoice on the road a fiscal clerk takes, on a database file:
// the editor's items tab opens the item form on an item, a typed stock discount and a credit box
// move the stock unit cost, and the save writes the item, the summary regenerated from the
// items and the invoice's ICMS-ST total together, read again by another process; an item of a
// lot-controlled material gets its lots generated once, the close is refused while they do not
// add up, and an edit closed without saving leaves the file as it was. The item routines'
// stand-ins answer on the same file.
#include "NotasFixture.h"
#include "OutroProcesso.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/dialect/Packages.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/PaginasItensImpostos.h"
#include "purchasing/invoices/U_NotasEntrada.h"
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"
#include "purchasing/invoices/items/PkgItensNota.h"
#include "ui_U_NotasEntradaDetalhe.h"
#include "ui_U_NotasEntradaDetalheItem.h"
#include "ui_U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"

#include <QDir>
#include <QProcess>
#include <functional>

namespace torka::purchasing::testing {
namespace {

using item_editor::TF_NotasEntradaDetalheItem;
using item_editor::TF_NotasEntradaDetalheItemObjetoCustoDetalhe;

const char* const kLinhasItens[] = {
    "INSERT INTO TORKA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
    "INSERT INTO TORKA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA')",
    "INSERT INTO TORKA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('PC', 'PECA')",
    "INSERT INTO TORKA_MAT.FAMILIA (CODIGO_FAMILIA, DESCRICAO, LOTE_VALIDADE_COMPRA) VALUES (1, 'INSUMOS', 0)",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, NOME_MATERIAL, CODIGO_FAMILIA, UTILIZA_LOTE_VALIDADE) "
    "VALUES (500, 'UN', 'PARAFUSO', 1, 'N')",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, NOME_MATERIAL, CODIGO_FAMILIA, UTILIZA_LOTE_VALIDADE) "
    "VALUES (501, 'UN', 'CONSERVANTE', 1, 'S')",
    "INSERT INTO TORKA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR) VALUES (500, 'CX', 12)",
    "INSERT INTO TORKA_MAT.UNIDADE_EQUIVALENTE (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) VALUES (500, 'PC')",
    "INSERT INTO TORKA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
    "CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 10, 500, 'CX', 'PF-10')",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, UNIDADE_MEDIDA, CODIGO_PRODUTO, DESCRICAO) "
    "VALUES (901, 501, 'UN', 'C-1', 'CONSERVANTE 1L')",
    "INSERT INTO TORKA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO) VALUES (3, 1, 'CENTRAL')",
    "INSERT INTO TORKA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (1102, "
    "'COMPRA PARA COMERCIALIZACAO', 'DE', 'E')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
    "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1, 0, 0)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES "
    "('49', 'OUTRAS ENTRADAS', 3, 'E')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
    "OPERACAO) VALUES ('98', 'OUTRAS OPERACOES DE ENTRADA', 3, 'E')",
    "INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NCM) VALUES (1, 9800, '99999999')",
    "INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NCM) VALUES (2, 9800, '99999999')",
    // 10 boxes of 12 screws (with ICMS-ST withheld earlier) and 30 units of a lot-controlled preservative, ICMS 12% credited.
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, ID_ITEM_NOTA, "
    "CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE, "
    "VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS, "
    "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO, VALOR_ICMS_ST, "
    "CODIGO_MATERIAL_FORNECEDOR, FORMATO_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO) VALUES (7001, 800, 500, 1, 3, 10, 'CX', 120, "
    "'UN', 120, 100, 1000, 1000, 12, 1000, 120, 1, '000', '49', '98', 1102, 15, 'PF-10', 1, 15)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, ID_ITEM_NOTA, "
    "CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE, "
    "VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS, "
    "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO, VALOR_ICMS_ST) "
    "VALUES (7002, 800, 501, 2, 3, 30, 'UN', 30, 'UN', 30, 16.6666667, 500, 500, 12, 500, 60, 1, '000', '49', '98', 1102, 0)",
    // A summary row typed by hand, and a generated one whose observation the regeneration keeps.
    "INSERT INTO TORKA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
    "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO, OBSERVACOES, ORIGEM) VALUES "
    "(90001, 800, 1, 1, 1102, 1, 1, 'CONFERIDO', 'G')",
    "INSERT INTO TORKA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
    "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO, ORIGEM) VALUES (90002, 800, 5, 1, 50, 5, 'M')",
};

class ItemEntradaTelaTest : public NotasTest {
protected:
    void SetUp() override
    {
        NotasTest::SetUp();
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        for (const char* linha : kLinhasItens)
            dono->execute(QString::fromUtf8(linha));
        dono->commit();
        items::DefinePkgItensNota();
    }
    void TearDown() override
    {
        items::RemovePkgItensNota();
        NotasTest::TearDown();
    }
    // Invoice 800 in the editor; the step runs on its items tab and the editor is closed after
    // it with the header's typing dropped.
    void Edita(const std::function<void(TF_NotasEntradaDetalhe&)>& passo)
    {
        std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
        FiltroNotas f;
        f.empresa = 1;
        f.dataInicial = f.dataFinal = Variant(DateTime::fromDate(2026, 10, 5));
        f.chave = 800;
        lista->dados.Abre(f);
        ASSERT_FALSE(lista->Q_Nota_Entrada().IsEmpty());
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
            passo(static_cast<TF_NotasEntradaDetalhe&>(form));
            if (lista->Q_Nota_Entrada().State() == db::DataSetState::Edit)
                lista->Q_Nota_Entrada().Cancel();
            lista->Q_Nota_Entrada().CancelUpdates();
            form.Close();
        });
        lista->F_NotasEntradaDetalhe->AlteraRegistro(lista->Q_Nota_Entrada());
    }
    // "Modifica" on the item; the step runs on its form.
    void Modifica(TF_NotasEntradaDetalhe& e, double item, const std::function<void(TF_NotasEntradaDetalheItem&)>& passo)
    {
        db::Query& itens = e.paginas->produtos.Q_Item_Entrada;
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item));
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItem"),
                            [&](ui::Form& form) { passo(static_cast<TF_NotasEntradaDetalheItem&>(form)); });
        e.tela->b_modifica_item->Click();
    }
    static void Digita(ui::Edit* edit, db::Field& campo, const Variant& valor)
    {
        if (edit->OnEnter)
            edit->OnEnter(edit);
        campo.SetValue(valor);
        if (edit->OnExit)
            edit->OnExit(edit);
    }
};

TEST_F(ItemEntradaTelaTest, TheItemFormSavesTheItemWithItsRegeneratedSummaryAndTheInvoiceTotals)
{
    Edita([&](TF_NotasEntradaDetalhe& e) {
        EXPECT_TRUE(e.tela->TabSheet2->TabVisible());
        EXPECT_EQ(e.paginas->produtos.Q_Item_Entrada.RecordCount(), 2);
        EXPECT_TRUE(e.tela->b_modifica_item->isEnabled());
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            db::Query& q = e.paginas->produtos.Q_Item_Entrada;
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Detalhes Item Entrada - Suprimentos"));
            EXPECT_FALSE(t->tsLote->TabVisible()) << "the material keeps no lots";
            EXPECT_FALSE(t->tsDistribuicao->TabVisible());
            EXPECT_FALSE(t->DBEditQuantidadeCompra->isEnabled()) << "the quantities come filled";
            EXPECT_TRUE(t->tsIcms->TabVisible());
            EXPECT_FALSE(t->tsIva->TabVisible());
            EXPECT_EQ(t->edtCodigoFabricante->text(), QStringLiteral("PF-10"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("UTILIZACAO")).AsString(), QStringLiteral("C"));
            if (const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS"); !pasta.isEmpty())
                f.grab().save(QDir(pasta).filePath(QStringLiteral("item_entrada.png")));
            // A 10% stock discount: net 900, ICMS credit 12% of it (108), cost 900 - 108 + 15 of
            // ICMS-ST over 120 units.
            Digita(t->DBEditPercDescontoEstoque, q.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO")), 10);
            EXPECT_NEAR(q.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat(), (1000 - 100 - 108 + 15) / 120.0, 1e-9);
            // Without the ICMS credit the whole 1000 - 100 + 15 is cost.
            t->cbCreditaIcms->setChecked(false);
            t->cbCreditaIcms->OnClick(t->cbCreditaIcms);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CREDITA_ICMS")).AsInteger(), 0);
            EXPECT_NEAR(q.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsFloat(), (1000 - 100 + 15) / 120.0, 1e-9);
            f.B_Grava->Click();
        });
        EXPECT_FALSE(e.v_ConfirmaAlteracao) << "consumed by the invoice's save";
        EXPECT_DOUBLE_EQ(e.tela->DBEdit_SubstituicaoIcms->Field()->AsFloat(), 15);
    });
    const QStringList item = OutroProcesso(path, QStringLiteral("SELECT PERCENTUAL_DESCONTO, CREDITA_ICMS, ROUND(VALOR_UNITARIO, 6), "
                                                          "VALOR_TOTAL, SITUACAO_TRIBUTARIA_COFINS FROM TORKA_MAT.ITEM_ENTRADA "
                                                          "WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"));
    ASSERT_EQ(item.size(), 1);
    EXPECT_EQ(item[0], QStringLiteral("10\t0\t7.625\t1015\t98"));
    // The summary of both items, by tax, CFOP and kind; the hand-typed row stays, the generated
    // ICMS row keeps its observation.
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
                                           "BASE_CALCULO, IMPOSTO_CREDITADO, ALIQUOTA, OBSERVACOES, ORIGEM FROM "
                                           "TORKA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800 "
                                           "ORDER BY CODIGO_TIPO_IMPOSTO"))
                  .join(QLatin1Char('|')),
              QStringLiteral("1\t1102\t1\t1500\t180\t12\tCONFERIDO\tG|2\t1102\t3\t0\t0\t0\t\tG|3\t1102\t3\t0\t0\t0\t\tG|"
                             "4\t1102\t3\t0\t0\t0\t\tG|5\t\t1\t50\t5\t\t\tM"));
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT SUBSTITUICAO_ICMS FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 800")),
              QStringList{QStringLiteral("15")});
}

TEST_F(ItemEntradaTelaTest, LotsAreGeneratedOnceAndMustAddUpBeforeTheFormCloses)
{
    // What the edit touches, as another process reads it (the lot number the generation drew
    // stays drawn, as a sequence's number does).
    const auto retrato = [this] {
        QStringList linhas;
        for (const char* tabela : {"TORKA_MAT.ITEM_ENTRADA", "TORKA_MAT.TRIBUTACAO_ENTRADA", "TORKA_MAT.NOTA_ENTRADA",
                                   "TORKA_MAT.LOTE_VALIDADE"})
            linhas << OutroProcesso(path, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabela)));
        return linhas;
    };
    const QStringList antes = retrato();
    Edita([&](TF_NotasEntradaDetalhe& e) {
        Modifica(e, 7002, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            ASSERT_TRUE(t->tsLote->TabVisible());
            EXPECT_TRUE(f.lotes.Q_LoteValidade.IsEmpty());
            t->pcItem->SetActivePage(t->tsLote);
            t->pcItem->OnChange(t->pcItem);
            db::Query& lotes = f.lotes.Q_LoteValidade;
            ASSERT_EQ(lotes.RecordCount(), 1) << "one lot of the whole quantity";
            EXPECT_DOUBLE_EQ(lotes.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 30);
            EXPECT_EQ(lotes.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString(), QStringLiteral("C-1"));
            t->pcItem->OnChange(t->pcItem);
            EXPECT_EQ(lotes.RecordCount(), 1) << "no second generation while lots exist";

            // A lot without its validity is refused; with it, and 40 units, it is written and
            // reported as more than the invoice holds.
            t->b_modifica_lote->Click();
            lotes.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(40);
            lotes.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA")).SetAsString(QStringLiteral("L-77"));
            dialogs.ExpectMessage(QStringLiteral("Data de Validade não pode ser nula! "));
            EXPECT_THROW(lotes.Post(), EAbort);
            lotes.FieldByName(QStringLiteral("DATA_VALIDADE")).SetValue(Variant(DateTime::fromDate(2099, 1, 31)));
            dialogs.ExpectMessage(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"));
            lotes.Post();
            EXPECT_EQ(t->lblTotalLote->text(), QStringLiteral("40,000"));

            // Closing is refused until the lots add up to the item's 30 units.
            dialogs.ExpectMessage(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"));
            ui::CloseAction fecha = ui::CloseAction::Hide;
            f.OnClose(&f, fecha);
            EXPECT_EQ(fecha, ui::CloseAction::None);
            t->b_modifica_lote->Click();
            lotes.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(30);
            lotes.Post();
            // The user leaves without saving: the lots go with the item's edit.
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
        EXPECT_FALSE(e.v_ConfirmaAlteracao);
    });
    EXPECT_TRUE(OutroProcesso(path, QStringLiteral("SELECT ID_LOTE_VALIDADE FROM TORKA_MAT.LOTE_VALIDADE")).isEmpty());
    EXPECT_EQ(retrato(), antes) << "a cancelled edit leaves the rows as they were";
}

// While the item form is open with its lots generated and changed, another workstation writes
// the same invoice's other item and an unrelated table at once; the lots the form keeps pending
// are seen by nobody, dropped when the user leaves without saving and written with the item when
// he saves.
TEST_F(ItemEntradaTelaTest, AnOpenItemFormLocksNothingAndItsLotsGoOnlyWithTheItemsSave)
{
    const QString lotes = QStringLiteral("SELECT COUNT(*), MAX(NUMERO_LOTE_FABRICA) FROM TORKA_MAT.LOTE_VALIDADE");
    for (const bool grava : {false, true}) {
        Edita([&](TF_NotasEntradaDetalhe& e) {
            Modifica(e, 7002, [&](TF_NotasEntradaDetalheItem& f) {
                auto* t = f.tela.get();
                t->pcItem->SetActivePage(t->tsLote);
                t->pcItem->OnChange(t->pcItem);
                ASSERT_EQ(f.lotes.Q_LoteValidade.RecordCount(), 1);
                EXPECT_EQ(OutroProcessoEsperando(path, QStringLiteral("UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_MATERIAL_FORNECEDOR "
                                                                      "= 'PF-B' WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")),
                          QStringList());
                EXPECT_EQ(OutroProcessoEsperando(path, QStringLiteral("INSERT INTO TORKA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) "
                                                                      "VALUES (%1, 1058, 'ARGENTINA')")
                                                           .arg(grava ? 78 : 77)),
                          QStringList());
                t->b_modifica_lote->Click();
                f.lotes.Q_LoteValidade.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA")).SetAsString(QStringLiteral("L-88"));
                f.lotes.Q_LoteValidade.FieldByName(QStringLiteral("DATA_VALIDADE")).SetValue(Variant(DateTime::fromDate(2099, 1, 31)));
                f.lotes.Q_LoteValidade.Post();
                EXPECT_EQ(OutroProcessoEsperando(path, lotes), QStringList{QStringLiteral("0\t")})
                    << "the open form's lots are its own until it saves";
                if (grava) {
                    f.B_Grava->Click();
                } else {
                    dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                    f.Close();
                }
            });
        });
        EXPECT_EQ(OutroProcesso(path, lotes), QStringList{grava ? QStringLiteral("1\tL-88") : QStringLiteral("0\t")}) << grava;
        EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT CODIGO_MATERIAL_FORNECEDOR, (SELECT COUNT(*) FROM TORKA_FIS.PAIS WHERE "
                                                     "ID_PAIS >= 77) FROM TORKA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 7001")),
                  QStringList{grava ? QStringLiteral("PF-B\t2") : QStringLiteral("PF-B\t1")})
            << "the other workstation's writes stay";
    }
}

TEST_F(ItemEntradaTelaTest, TheCostObjectSharesMustAddUpToTheItemAndAChangedShareGoesWithTheItemsEdit)
{
    for (const char* linha : {
             "UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE ID_CATEGORIA = 1",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5, 'MANUTENCAO', 1)",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (6, 'FROTA', 0)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 'MATERIAIS', 1, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3102, 'ANTIGO', 0, 1)",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (7, 'DIRETORIA', 1)",
             // ANA may charge 5 and 6, not 7.
             "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME) VALUES (1, 'ANA', 'ANA')",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (5, 1)",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (6, 1)",
             // 1015 of the screws (merchandise and ICMS-ST) in two shares.
             "INSERT INTO TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
             "SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR) VALUES (1, 500, 3, 800, 5, 3101, 600)",
             "INSERT INTO TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
             "SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR) VALUES (2, 500, 3, 800, 5, 3101, 415)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CALCULO_FATURAMENTO = 'METODO_C'"));
    const QByteArray antes = Arquivo();
    Edita([&](TF_NotasEntradaDetalhe& e) {
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            ASSERT_TRUE(t->tsDistribuicao->TabVisible()) << "the category asks for cost objects per item";
            db::Query& linhas = f.objetos.Q_ObjetoCusto;
            ASSERT_EQ(linhas.RecordCount(), 2);
            EXPECT_EQ(linhas.FieldByName(QStringLiteral("DESCRICAO_EMPENHO")).AsString(), QStringLiteral("MATERIAIS"));
            EXPECT_TRUE(t->b_modifica_objeto->isEnabled());
            // The first share lowered to 500: the form shows the totals, checks its codes and saves.
            dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemObjetoCustoDetalhe"), [&](ui::Form& form) {
                auto& d = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(form);
                EXPECT_EQ(d.tela->lblValorDistribuido->text(), QStringLiteral("1.015,00"));
                EXPECT_EQ(d.tela->lblEmpenho->text(), QStringLiteral("Empenho"));
                Digita(d.tela->DBEditValor, linhas.FieldByName(QStringLiteral("VALOR")), 500);
                EXPECT_EQ(d.tela->lblValorDistribuido->text(), QStringLiteral("1.015,00")) << "the stored shares";
                // The billing method "METODO_C" asks for no configuration, but for a cost object of the user's.
                linhas.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(7);
                dialogs.ExpectMessage(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"));
                EXPECT_THROW(d.tela->DBEditObjetoCusto->OnExit(d.tela->DBEditObjetoCusto), EAbort);
                linhas.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(6);
                dialogs.ExpectMessage(QStringLiteral("Objeto de Custo não esta Ativo!!"));
                EXPECT_THROW(d.tela->DBEditObjetoCusto->OnExit(d.tela->DBEditObjetoCusto), EAbort);
                linhas.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(5);
                linhas.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(3102);
                dialogs.ExpectMessage(QStringLiteral("Empenho Desativado!!"));
                EXPECT_THROW(d.tela->DBEditEmpenho->OnExit(d.tela->DBEditEmpenho), EAbort);
                linhas.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(3101);
                d.tela->DBEditEmpenho->OnExit(d.tela->DBEditEmpenho);
                d.B_Grava->Click();
            });
            t->b_modifica_objeto->Click();
            // 500 + 415 against the item's 1015: the close is refused.
            dialogs.ExpectMessage(QStringLiteral("O total do rateio custo ( 915,00 ) não confere com o \nvalor da nota ( 1.015,00 ) !"));
            ui::CloseAction fecha = ui::CloseAction::Hide;
            f.OnClose(&f, fecha);
            EXPECT_EQ(fecha, ui::CloseAction::None);
            EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 1"))
                          .AsFloat(),
                      500)
                << "the share is written inside the item's edit";
            // The second share raised to 515: the shares add up again.
            ASSERT_TRUE(linhas.Locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), 2));
            dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemObjetoCustoDetalhe"), [&](ui::Form& form) {
                auto& d = static_cast<TF_NotasEntradaDetalheItemObjetoCustoDetalhe&>(form);
                Digita(d.tela->DBEditValor, linhas.FieldByName(QStringLiteral("VALOR")), 515);
                d.B_Grava->Click();
            });
            t->b_modifica_objeto->Click();
            // Left without saving: both shares go back with the item's edit.
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT VALOR FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA")),
              (QStringList{QStringLiteral("600"), QStringLiteral("415")}));
    EXPECT_EQ(Arquivo(), antes);
}

TEST_F(ItemEntradaTelaTest, UnderTheUnifiedChartAShareNeedsACostObjectTheAccountAllowsAndALeafExpenseAccount)
{
    for (const char* linha : {
             "UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1",
             "INSERT INTO TORKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (1, 'D')",
             "INSERT INTO TORKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, TIPO) VALUES (2, 'R')",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, ATIVO) VALUES (5, 1)",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, ATIVO) VALUES (6, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 1, 1, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (4101, 2, 1, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3201, 1, 1, 1)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES (100, 1, 3101, 1)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES (110, 1, 4101, 1)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES (200, 1, 3201, 0)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (100, 5)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (200, 5)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    struct Caso {
        int empenho;
        int objeto;
        const char* recusa;
        bool objetoFica;
    };
    const Caso casos[] = {
        {3101, 5, nullptr, true},
        {3101, 6, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", true},
        {3201, 5, nullptr, false},  // no cost centre: the object is dropped
        {3201, 6, nullptr, false},  // even one the account does not list
        {4101, 5, "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
                  "Contas! ",
         true},  // a revenue group
    };
    db::Query linha;
    linha.SQL().SetText(QStringLiteral("SELECT * FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE 1 = 0"));
    linha.SetLocalEdits(true);
    linha.Open();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empenho);
        linha.Append();
        linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(c.empenho);
        linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(c.objeto);
        item_editor::ItemDaLinha item{500, 3, 800, Variant(1), true};
        const auto recusa = item_editor::PreparaLinhaObjetoCusto(linha, item);
        EXPECT_EQ(recusa.value_or(QString()), c.recusa ? QString::fromUtf8(c.recusa) : QString());
        EXPECT_EQ(!linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).IsNull(), c.objetoFica);
        EXPECT_GT(linha.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA")).AsFloat(), 0) << "a key from the sequence";
        EXPECT_EQ(linha.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger(), 800);
        linha.Cancel();
    }
}

TEST_F(ItemEntradaTelaTest, TheCfopFollowsTheStatesAndBringsItsCreditsAndAMonophasicCodeStaysApart)
{
    for (const char* linha : {
             "INSERT INTO TORKA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (2102, "
             "'COMPRA DE FORA DO ESTADO', 'FE', 'E')",
             "INSERT INTO TORKA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (5102, "
             "'VENDA', 'DE', 'S')",
             "INSERT INTO TORKA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES (1556, "
             "'USO E CONSUMO', 'DE', 'E')",
             "INSERT INTO TORKA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO PARA REVENDA')",
             "INSERT INTO TORKA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'ALIQUOTA BASICA')",
             "INSERT INTO TORKA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 1)",
             "INSERT INTO TORKA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 101)",
             "INSERT INTO TORKA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO) "
             "VALUES (1, 1102, 3)",
             "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES "
             "('040', 'ISENTA', 2)",
             "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTACAO_MONOFASICA) VALUES ('061', 'MONOFASICA', 1, 1)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    Edita([&](TF_NotasEntradaDetalhe& e) {
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            db::Query& q = e.paginas->produtos.Q_Item_Entrada;
            struct Caso {
                int cfop;
                const char* recusa;
            };
            const Caso casos[] = {
                {2102, "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},  // the supplier is in SP, as the company
                {5102, "O CFOP informado não é de Entrada! Por favor, verifique! "},
                {9999, "É necessário informar um CFOP válido! Por favor verifique!"},
                {1556, "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, para o "
                       "CFOP 1556! Por favor, verifique!"},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.cfop);
                q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).SetAsInteger(c.cfop);
                dialogs.ExpectMessage(QString::fromUtf8(c.recusa));
                EXPECT_THROW(t->DBEditCfop->OnExit(t->DBEditCfop), EAbort);
            }
            EXPECT_TRUE(q.FieldByName(QStringLiteral("CODIGO_BASE_CREDITO")).IsNull()) << "cleared by the CFOP without parameters";
            // F3 in the NCM searches the CFOPs of the kind the states ask for, by name; the chosen one's exit runs.
            dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [](ui::Form& busca) {
                auto& p = static_cast<forms::TF_PesquisaGlobal5&>(busca);
                QStringList lista;
                for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                    lista << p.Query.Fields(1).AsString();
                EXPECT_EQ(lista.join(QLatin1Char(' ')).toStdString(), "1102 1556 5102");
                ASSERT_TRUE(p.Query.Locate(p.Query.Fields(1).FieldName(), Variant(1102)));
                p.B_OK->Click();
            });
            int f3 = Qt::Key_F3;
            t->DBEditNcm->OnKeyDown(t->DBEditNcm, f3, Qt::NoModifier);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).AsInteger(), 1102);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CREDITA_PIS")).AsInteger(), 1) << "the CFOP has a PIS rule";
            EXPECT_EQ(q.FieldByName(QStringLiteral("CREDITA_COFINS")).AsInteger(), 0);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BASE_CREDITO")).AsInteger(), 1);
            EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_TIPO_CREDITO")).AsInteger(), 101);

            // An ordinary code does not become monophasic; an exempt code is taken and recomputes.
            q.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).SetAsString(QStringLiteral("061"));
            dialogs.ExpectMessage(QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação "
                                                 "Monofásica e não pode ser modificada para uma que seja do tipo Monofásico. A alteração "
                                                 "deve ser feita para uma situação tributária do mesmo tipo."));
            EXPECT_THROW(t->DBEditCstIcms->OnExit(t->DBEditCstIcms), EAbort);
            q.FieldByName(QStringLiteral("VALOR_ICMS_DESTACADO_NFE")).SetAsFloat(7);
            q.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).SetAsString(QStringLiteral("040"));
            t->DBEditCstIcms->OnExit(t->DBEditCstIcms);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_DESTACADO_NFE")).AsFloat(), 0);
            EXPECT_EQ(q.FieldByName(QStringLiteral("MOTREDADREM")).AsInteger(), 9);
            EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).AsFloat(), 0) << "an exempt code gives no ICMS";
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
}

TEST_F(ItemEntradaTelaTest, TheDiefListFollowsTheCfopAndTheItemTakesTheCfopsCodeByItsSt)
{
    for (const char* linha : {
             "UPDATE TORKA_MAT.NATUREZA_OPERACAO SET OPERACAO_ST_DIEF_SEM = 3, OPERACAO_ST_DIEF = 1 WHERE CODIGO_NATUREZA_OPERACAO = 1102",
             "INSERT INTO TORKA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO PARA REVENDA')",
             "INSERT INTO TORKA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'ALIQUOTA BASICA')",
             "INSERT INTO TORKA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 1)",
             "INSERT INTO TORKA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_CREDITO) VALUES (1102, 101)",
             "INSERT INTO TORKA_FIS.OP_ST_DIEF_ENTRADA (CODIGO, DESCRICAO) VALUES (1, 'COM RETENCAO')",
             "INSERT INTO TORKA_FIS.OP_ST_DIEF_ENTRADA (CODIGO, DESCRICAO) VALUES (2, 'INTERESTADUAL')",
             "INSERT INTO TORKA_FIS.OP_ST_DIEF_ENTRADA (CODIGO, DESCRICAO) VALUES (3, 'ISENTA')",
             "INSERT INTO TORKA_FIS.OP_ST_DIEF_ENTRADA (CODIGO, DESCRICAO) VALUES (4, 'NAO TRIBUTADA')",
             "INSERT INTO TORKA_FIS.OP_ST_DIEF_ENTRADA (CODIGO, DESCRICAO) VALUES (5, 'OUTRAS')"})
        ExecutaComoDono(QString::fromUtf8(linha));
    Edita([&](TF_NotasEntradaDetalhe& e) {
        db::Query& q = e.paginas->produtos.Q_Item_Entrada;
        // The screws carry ICMS ST: the code with ST only.
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            EXPECT_EQ(t->cbOperacaoDief->Items(), (QStringList{QString(), QStringLiteral("1 - COM RETENCAO")}));
            Digita(t->DBEditCfop, q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), 1102);
            EXPECT_EQ(q.FieldByName(QStringLiteral("OPERACAO_ST_DIEF")).AsInteger(), 1);
            // Abroad the list closes and the code goes; another operation lists nothing.
            f.configurarDief(QStringLiteral("E"), QStringLiteral("EI"), 15);
            EXPECT_FALSE(t->cbOperacaoDief->isEnabled());
            EXPECT_TRUE(q.FieldByName(QStringLiteral("OPERACAO_ST_DIEF")).IsNull());
            f.configurarDief(QStringLiteral("S"), QStringLiteral("DE"), 0);
            EXPECT_TRUE(t->cbOperacaoDief->Items().isEmpty());
            // Without ST the codes within the state without it, and the CFOP's code without ST.
            q.FieldByName(QStringLiteral("VALOR_ICMS_ST")).SetAsFloat(0);
            q.FieldByName(QStringLiteral("VALOR_ICMS_ST_RETIDO")).SetAsFloat(0);
            Digita(t->DBEditCfop, q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), 1102);
            EXPECT_TRUE(t->cbOperacaoDief->isEnabled());
            EXPECT_EQ(t->cbOperacaoDief->Items(), (QStringList{QString(), QStringLiteral("3 - ISENTA"), QStringLiteral("4 - NAO TRIBUTADA"),
                                                               QStringLiteral("5 - OUTRAS")}));
            EXPECT_EQ(q.FieldByName(QStringLiteral("OPERACAO_ST_DIEF")).AsInteger(), 3);
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
}

TEST_F(ItemEntradaTelaTest, TheReliefDifalAndMonophasicFieldsRecomputeOnlyWhenChanged)
{
    Edita([&](TF_NotasEntradaDetalhe& e) {
        db::Query& q = e.paginas->produtos.Q_Item_Entrada;
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            EXPECT_FALSE(t->tsDifal->TabVisible()) << "a CFOP within the state";
            EXPECT_FALSE(t->tsMonofasica->TabVisible()) << "an ordinary ICMS code";
            const auto entraSai = [&](ui::Edit* edit, const char* campo, const Variant& valor) {
                edit->OnEnter(edit);
                q.FieldByName(QLatin1String(campo)).SetValue(valor);
                edit->OnExit(edit);
            };
            // The origin state's rate: the differential against the internal rate.
            q.FieldByName(QStringLiteral("ALIQUOTA_ICMS_INTERNO")).SetAsFloat(18);
            entraSai(t->DBEditAliquotaEstadoOrigem, "ALIQUOTA_ESTADO_ORIGEM", 7);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("DIFERENCIAL_ALIQUOTA")).AsFloat(), 11);
            // A relief value released by hand stays while its rate is only passed through; a new rate
            // takes the release back.
            q.FieldByName(QStringLiteral("LIBERA_VALOR_DESONERACAO")).SetAsInteger(1);
            entraSai(t->DBEditAliquotaDesoneracao, "ALIQUOTA_DESONERACAO", q.FieldByName(QStringLiteral("ALIQUOTA_DESONERACAO")).Value());
            EXPECT_EQ(q.FieldByName(QStringLiteral("LIBERA_VALOR_DESONERACAO")).AsInteger(), 1);
            entraSai(t->DBEditAliquotaDesoneracao, "ALIQUOTA_DESONERACAO", 20);
            EXPECT_EQ(q.FieldByName(QStringLiteral("LIBERA_VALOR_DESONERACAO")).AsInteger(), 0);
            // A monophasic quantity passed through unchanged computes nothing.
            q.FieldByName(QStringLiteral("VICMSMONORET")).SetAsFloat(123.45);
            entraSai(t->DBEditQBCMonoRet, "QBCMONORET", q.FieldByName(QStringLiteral("QBCMONORET")).Value());
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VICMSMONORET")).AsFloat(), 123.45);
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
}

TEST_F(ItemEntradaTelaTest, ANewMonophasicCodeLoadsTheFuelsAdRemAmountValidAtTheEntryDate)
{
    for (const char* linha : {
             "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTACAO_MONOFASICA) VALUES ('053', 'MONOFASICA DIFERIDA', 1, 1)",
             "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTACAO_MONOFASICA) VALUES ('061', 'MONOFASICA COBRADA ANTERIORMENTE', 1, 1)",
             "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, UNIDADE_MEDIDA, CODIGO_PRODUTO_ANP) VALUES "
             "(902, 500, 'UN', 820101034)",
             // Two rules: the one valid on the entry date (2026-10-06) counts.
             "INSERT INTO TORKA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, ADREM_ICMS, DATA_INICIO_VIGENCIA, "
             "DATA_FIM_VIGENCIA) VALUES (820101034, 1.0635, DATE '2026-01-01', DATE '2026-09-30')",
             "INSERT INTO TORKA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, ADREM_ICMS, DATA_INICIO_VIGENCIA) VALUES "
             "(820101034, 1.1200, DATE '2026-10-01')",
             "UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '053' WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"})
        ExecutaComoDono(QString::fromUtf8(linha));
    Edita([&](TF_NotasEntradaDetalhe& e) {
        db::Query& q = e.paginas->produtos.Q_Item_Entrada;
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            q.FieldByName(QStringLiteral("LIBERA_QBCMONORET")).SetAsInteger(1);
            Digita(t->DBEditCstIcms, q.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")), QStringLiteral("061"));
            // Charged earlier: no rate, the ad-rem amount of the rule in force, the boxes released again.
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ICMS")).AsFloat(), 0);
            EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ADREMICMSRET")).AsFloat(), 1.12);
            EXPECT_EQ(q.FieldByName(QStringLiteral("MOTREDADREM")).AsInteger(), 9);
            EXPECT_EQ(q.FieldByName(QStringLiteral("LIBERA_QBCMONORET")).AsInteger(), 0);
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
}

// A fuel item under code 015 (blended, withheld on the biofuel share): the ICMS tab speaks of the
// ad-rem amount and the quantity, the retention boxes open while the earlier-withheld ones stay
// shut, the retention quantity follows its box with the override look, a quantity typed under a
// checked box survives the recomputation and clearing the box computes it again. Under an
// ordinary code the same fuel keeps the rate captions and the "%".
TEST_F(ItemEntradaTelaTest, TheMonophasicTabsReleaseBoxesUnlockTheirQuantityAndValueAndTheIcmsCaptionsFollowTheCode)
{
    const std::string produtoMonofasico = "TORKA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA";
    db::oracle::PackageRegistry::instance().setAnswer(produtoMonofasico, db::oracle::SqlValue::of(1LL));
    struct Ganchos {
        ~Ganchos() { db::oracle::PackageRegistry::instance().resetTestHooks(); }
    } ganchos;
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, UNIDADE_MEDIDA) VALUES (902, 500, 'UN')"));
    Edita([&](TF_NotasEntradaDetalhe& e) {
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            EXPECT_EQ(t->lblAliquotaIcms->text(), QStringLiteral("Alíquota"));
            EXPECT_EQ(t->lblBaseIcms->text(), QStringLiteral("Base Cálculo"));
            EXPECT_EQ(t->lblValorIcms->text(), QStringLiteral("Valor Imposto"));
            EXPECT_FALSE(t->lblPercentualIcms->isHidden());
            EXPECT_FALSE(t->DBEditQBCMonoReten->isEnabled()) << "no retention under an ordinary code";
            EXPECT_FALSE(t->rgMotRedAdRem->isEnabled());
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
    for (const char* linha : {
             "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
             "TRIBUTACAO_MONOFASICA) VALUES ('015', 'MONOFASICA COM RETENCAO', 1, 1)",
             // 120 units, a quarter biofuel: 90 under the ad-rem amount, 30 withheld at 1.50.
             "UPDATE TORKA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '015', PERCENTUAL_INDICE_MISTURA = 25, "
             "ADREMICMSRETEN = 1.5, LIBERA_QBCMONORETEN = 0, LIBERA_VICMSMONORETEN = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 7001"})
        ExecutaComoDono(QString::fromUtf8(linha));
    const QColor destaque(0xAE, 0xFF, 0xFF);
    Edita([&](TF_NotasEntradaDetalhe& e) {
        db::Query& q = e.paginas->produtos.Q_Item_Entrada;
        const auto valor = [&](const char* campo) { return q.FieldByName(QLatin1String(campo)).AsFloat(); };
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            ASSERT_TRUE(t->tsMonofasica->TabVisible());
            EXPECT_EQ(t->lblAliquotaIcms->text(), QStringLiteral("Valor ad rem"));
            EXPECT_EQ(t->lblBaseIcms->text(), QStringLiteral("Base ICMS Monofásico"));
            EXPECT_EQ(t->lblValorIcms->text(), QStringLiteral("Valor ICMS"));
            EXPECT_TRUE(t->lblPercentualIcms->isHidden());
            EXPECT_TRUE(t->CkB_Libera_qBCMonoReten->isEnabled());
            EXPECT_TRUE(t->CkB_LiberavICMSMonoReten->isEnabled());
            EXPECT_FALSE(t->CkB_LiberaqBCMonoRet->isEnabled()) << "nothing withheld earlier under 015";
            EXPECT_FALSE(t->CkB_LiberavICMSMonoRet->isEnabled());
            EXPECT_EQ(t->CkB_Libera_qBCMonoReten->toolTip(), QStringLiteral("Alterar o valor da base de cálculo"));
            EXPECT_EQ(t->CkB_LiberavICMSMonoReten->toolTip(), QStringLiteral("Alterar o valor do imposto"));
            EXPECT_FALSE(t->DBEditQBCMonoReten->isEnabled()) << "its box is clear";
            EXPECT_TRUE(t->DBEditAdRemIcmsReten->isEnabled());
            // The reduction reason: "Outros" by default, open under 015; choosing the passenger
            // transport stores 1.
            EXPECT_TRUE(t->rgMotRedAdRem->isEnabled());
            q.FieldByName(QStringLiteral("MOTREDADREM")).SetAsInteger(9);
            EXPECT_EQ(t->rgMotRedAdRem->ItemIndex(), 1);
            t->rgMotRedAdRem->ClickItem(0);
            EXPECT_EQ(q.FieldByName(QStringLiteral("MOTREDADREM")).AsInteger(), 1);

            // Checked by the user: the quantity opens highlighted, and a typed quantity is kept
            // while the withheld ICMS follows it.
            t->CkB_Libera_qBCMonoReten->click();
            EXPECT_EQ(q.FieldByName(QStringLiteral("LIBERA_QBCMONORETEN")).AsInteger(), 1);
            EXPECT_TRUE(t->DBEditQBCMonoReten->isEnabled());
            EXPECT_FALSE(t->DBEditQBCMonoReten->ReadOnly());
            EXPECT_EQ(t->DBEditQBCMonoReten->Color(), destaque);
            Digita(t->DBEditQBCMonoReten, q.FieldByName(QStringLiteral("QBCMONORETEN")), 40);
            EXPECT_DOUBLE_EQ(valor("QBCMONORETEN"), 40);
            EXPECT_DOUBLE_EQ(valor("VICMSMONORETEN"), 60);
            Digita(t->DBEditAdRemIcmsReten, q.FieldByName(QStringLiteral("ADREMICMSRETEN")), 2);
            EXPECT_DOUBLE_EQ(valor("QBCMONORETEN"), 40) << "the typed quantity survives";
            EXPECT_DOUBLE_EQ(valor("VICMSMONORETEN"), 80);

            // The withheld value released by hand stays through the next recomputation.
            t->CkB_LiberavICMSMonoReten->click();
            EXPECT_TRUE(t->DBEditVIcmsMonoReten->isEnabled());
            Digita(t->DBEditVIcmsMonoReten, q.FieldByName(QStringLiteral("VICMSMONORETEN")), 77.7);
            Digita(t->DBEditAdRemIcmsReten, q.FieldByName(QStringLiteral("ADREMICMSRETEN")), 1.5);
            EXPECT_DOUBLE_EQ(valor("VICMSMONORETEN"), 77.7);

            // Cleared by the user: the blended quantity is computed again and its edit shut.
            t->CkB_LiberavICMSMonoReten->click();
            t->CkB_Libera_qBCMonoReten->click();
            EXPECT_EQ(q.FieldByName(QStringLiteral("LIBERA_QBCMONORETEN")).AsInteger(), 0);
            EXPECT_DOUBLE_EQ(valor("BASE_CALCULO_ICMS"), 90);
            EXPECT_DOUBLE_EQ(valor("QBCMONORETEN"), 30);
            EXPECT_DOUBLE_EQ(valor("VICMSMONORETEN"), 45);
            EXPECT_FALSE(t->DBEditQBCMonoReten->isEnabled());
            EXPECT_TRUE(t->DBEditQBCMonoReten->ReadOnly());
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
}

TEST_F(ItemEntradaTelaTest, TheRemittanceNoteIsAStorageRemittanceToTheSuppliersOwnEntityWithTheMaterial)
{
    for (const char* linha : {
             "UPDATE TORKA_MAT.FORNECEDOR SET ID_ENTIDADE = 77 WHERE CODIGO_FORNECEDOR = 10",
             "UPDATE TORKA_FIN.CLIENTE SET ID_ENTIDADE = 77 WHERE CODIGO_CLIENTE = 30",
             "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES (7, "
             "'REMESSA PARA ARMAZENAGEM', 1)",
             "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (8, 'VENDA')",
             "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 7)",
             "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (2, 8)",
             "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, CODIGO_PRODUTO) VALUES (902, 500, 'P-1')",
             "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) "
             "VALUES (61, 4455, 'I', 1, 30)",
             "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) "
             "VALUES (62, 4456, 'I', 2, 30)",
             "INSERT INTO TORKA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 61, 902)",
             "INSERT INTO TORKA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (2, 62, 902)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    Edita([&](TF_NotasEntradaDetalhe& e) {
        Modifica(e, 7001, [&](TF_NotasEntradaDetalheItem& f) {
            auto* t = f.tela.get();
            db::Query& q = e.paginas->produtos.Q_Item_Entrada;
            // 4456 is a sale, not a storage remittance.
            q.FieldByName(QStringLiteral("NOTA_REMESSA")).SetAsInteger(4456);
            dialogs.ExpectMessage(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."));
            EXPECT_THROW(t->DBEditNotaRemessa->OnExit(t->DBEditNotaRemessa), EAbort);
            EXPECT_TRUE(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).IsNull());
            q.FieldByName(QStringLiteral("NOTA_REMESSA")).SetAsInteger(4455);
            t->DBEditNotaRemessa->OnExit(t->DBEditNotaRemessa);
            EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsInteger(), 61);
            q.FieldByName(QStringLiteral("NOTA_REMESSA")).Clear();
            t->DBEditNotaRemessa->OnExit(t->DBEditNotaRemessa);
            EXPECT_TRUE(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).IsNull());
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
    });
}

TEST_F(ItemEntradaTelaTest, TheItemRoutinesConvertUnitsAndGenerateLotsOnlyForAnItemWithout)
{
    struct Caso {
        const char* sql;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SELECT TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(500, 120, 'CX') FROM DUAL", "10"},
        {"SELECT TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(500, 120, 'UN') FROM DUAL", "120"},
        {"SELECT TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(500, 120, 'PC') FROM DUAL", "120"},
        {"SELECT NVL(TORKA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(500, 120, 'KG'), -1) FROM DUAL", "-1"},
        {"SELECT TORKA_MAT.F_FATOR_CONVERSAO_COMPRA(500, 'CX') FROM DUAL", "12"},
        {"SELECT TORKA_MAT.F_FATOR_CONVERSAO_COMPRA(500, 'UN') FROM DUAL", "1"},
        {"SELECT TORKA_MAT.F_UNIDADE_COMPRA(800, 500) FROM DUAL", "CX"},
        {"SELECT TORKA_MAT.F_UNIDADE_COMPRA(800, 501) FROM DUAL", "UN"},
        {"SELECT TORKA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(901, 7) FROM DUAL", "7"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QString::fromUtf8(c.sql)).AsString(), QString::fromUtf8(c.esperado)) << c.sql;

    db::Query gera;
    gera.SQL().SetText(QStringLiteral("BEGIN torka_mat.pkg_lote_validade.gera_lote_validade(:ITEM, :MATERIAL); END;"));
    for (int vez = 0; vez < 2; ++vez) {
        gera.ParamByName(QStringLiteral("ITEM")).SetAsFloat(7002);
        gera.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(501);
        gera.ExecSQL();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) || ':' || SUM(QUANTIDADE) FROM TORKA_MAT.LOTE_VALIDADE")).AsString(),
              QStringLiteral("1:30"));
    gera.ParamByName(QStringLiteral("ITEM")).SetAsFloat(7001);
    gera.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(500);
    gera.ExecSQL();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.LOTE_VALIDADE")).AsInteger(), 1) << "a material without product";
}

} // namespace
} // namespace torka::purchasing::testing
