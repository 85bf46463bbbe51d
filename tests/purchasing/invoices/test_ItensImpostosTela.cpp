// The editor's special-item tabs and its "Impostos" tab on the demo invoices, on the road a
// user takes: the item's "Modifica" opens its record form, its CFOP search (F3 in the NCM too)
// offers the natures the states ask for, a typed rate recomputes the tax, the save writes the
// item with its regenerated summary and the tab shows the new summary; a customer return's
// save brings the invoice's new totals to the editor and its form checks codes, CFOP and
// credits as the product items do; the other-tax dialog offers the tax
// types and withholding codes it allows, refuses a withholding without its code and writes it
// with one; a summary row takes only its observation; a viewed invoice's "Impostos" tab offers
// nothing and the view writes nothing.
#include "NotasDemoFixture.h"

#include "core/FuncoesSql.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/AberturaNotaEntrada.h"
#include "purchasing/invoices/PaginasItensImpostos.h"
#include "purchasing/invoices/U_NotasEntrada.h"
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"
#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemDevolucao.h"
#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemEspecie.h"
#include "purchasing/invoices/summary/U_NotasEntradaDetalheOutraTributacao.h"
#include "purchasing/invoices/summary/U_NotasEntradaDetalheTributacao.h"
#include "platform/ui/ScreenTest.h"
#include "ui_U_NotasEntradaDetalhe.h"
#include "ui_U_NotasEntradaDetalheItemDevolucao.h"
#include "ui_U_NotasEntradaDetalheItemEspecie.h"
#include "ui_U_NotasEntradaDetalheOutraTributacao.h"
#include "ui_U_NotasEntradaDetalheTributacao.h"

#include <functional>

namespace torka::purchasing::testing {
namespace {

class ItensImpostosTelaTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        demo = std::make_unique<NotasDemo>();
        db::oracle::grantCompany(*demo->session, QStringLiteral("ANA"), 1);
        db::oracle::OracleDialect::stateOf(*demo->session)->user = "ANA";
        RegistraFuncoesSql();
    }
    void TearDown() override
    {
        demo.reset();
        ScreenTest::TearDown();
    }
    // The invoice opened in the editor (alter mode) from the unshown list; the step runs on the
    // editor, which is closed after it with the header's typing dropped.
    void Edita(double nota, const Variant& livro, const std::function<void(TF_NotasEntradaDetalhe&)>& passo)
    {
        std::unique_ptr<TF_NotasEntrada> criada(ui::NewForm<TF_NotasEntrada>());
        TF_NotasEntrada& lista = *criada;
        FiltroNotas f;
        f.empresa = 1;
        f.dataInicial = f.dataFinal = livro;
        f.chave = nota;
        lista.dados.Abre(f);
        ASSERT_FALSE(lista.Q_Nota_Entrada().IsEmpty()) << nota;
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
            passo(static_cast<TF_NotasEntradaDetalhe&>(form));
            if (lista.Q_Nota_Entrada().State() == db::DataSetState::Edit)
                lista.Q_Nota_Entrada().Cancel();
            lista.Q_Nota_Entrada().CancelUpdates();
            form.Close();
        });
        lista.F_NotasEntradaDetalhe->AlteraRegistro(lista.Q_Nota_Entrada());
    }
    // A value typed in an edit of the form: entered, set, left.
    static void Digita(ui::Edit* edit, db::Field& campo, const Variant& valor)
    {
        if (edit->OnEnter)
            edit->OnEnter(edit);
        campo.SetValue(valor);
        if (edit->OnExit)
            edit->OnExit(edit);
    }
    // The search dialog (TF_PesquisaGlobal) lists the codes of its first column; the code is
    // confirmed.
    void Escolhe(const char* codigos, int codigo)
    {
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [codigos, codigo](ui::Form& form) {
            auto& p = static_cast<forms::TF_PesquisaGlobal&>(form);
            QStringList lista;
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                lista << p.Query.Fields(0).AsString();
            EXPECT_EQ(lista.join(QLatin1Char(' ')).toStdString(), codigos);
            ASSERT_TRUE(p.Query.Locate(p.Query.Fields(0).FieldName(), Variant(codigo)));
            p.B_OK->Click();
        });
    }
    // The save button, true when the save was refused.
    static bool Recusada(forms::EditorDeRegistro& form)
    {
        try {
            form.B_Grava->Click();
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    std::string Linha(const QString& sql)
    {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        QStringList s;
        for (int i = 0; i < q.FieldCount(); ++i)
            s << q.Fields(i).AsString();
        return s.join(QLatin1Char(' ')).toStdString();
    }
    static double Soma(db::DataSource& ds, const char* campo)
    {
        db::Dataset& q = *ds.DataSet();
        double total = 0;
        for (q.First(); !q.Eof(); q.Next())
            total += q.FieldByName(QLatin1String(campo)).AsFloat();
        return total;
    }

    std::unique_ptr<NotasDemo> demo;
};

const Variant kDezembro(DateTime::fromDate(2026, 12, 11));

TEST_F(ItensImpostosTelaTest, ACattleItemsFormSavesTheItemAndTheTaxesTabShowsItsNewSummary)
{
    Edita(73020, kDezembro, [&](TF_NotasEntradaDetalhe& e) {
        EXPECT_TRUE(e.tela->TabSheet8->TabVisible());
        special_items::ItensEspeciais& itens = e.paginas->itens;
        EXPECT_EQ(itens.Q_ItemEspecieNota.RecordCount(), 2);
        ASSERT_TRUE(itens.Q_ItemEspecieNota.Locate(QStringLiteral("ID_ITEM_ESPECIE_NOTA"), 7302001));
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemEspecie"), [&](ui::Form& form) {
            auto& f = static_cast<special_items::TF_NotasEntradaDetalheItemEspecie&>(form);
            EXPECT_EQ(f.MainTable->State(), db::DataSetState::Edit);
            // The CFOP search offers the natures of the kind the states ask for, by name.
            dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [](ui::Form& busca) {
                auto& p = static_cast<forms::TF_PesquisaGlobal5&>(busca);
                QStringList lista;
                for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                    lista << p.Query.Fields(1).AsString();
                EXPECT_EQ(lista.join(QLatin1Char(' ')).toStdString(), "1101 1201 5101");
                ASSERT_TRUE(p.Query.Locate(p.Query.Fields(1).FieldName(), Variant(1201)));
                p.B_OK->Click();
            });
            int f3 = Qt::Key_F3;
            f.tela->DBEditNcm->OnKeyDown(f.tela->DBEditNcm, f3, Qt::NoModifier);
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).AsInteger(), 1201);
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).AsString(),
                      QStringLiteral("Devolução de venda de produção do estabelecimento"))
                << "the CFOP's exit ran";
            Digita(f.tela->DBEditAliquotaIcms, f.MainTable->FieldByName(QStringLiteral("ALIQUOTA_ICMS")), 7);
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("VALOR_ICMS_NFE")).AsFloat(), 5950);
            EXPECT_FALSE(Recusada(f));
        });
        e.tela->btnModificaItemEspecie->Click();
        e.tela->PageControl1->SetActivePage(e.tela->TabSheet3);
        e.paginas->MudouAba();
        EXPECT_EQ(Soma(e.paginas->impostos.ds_grid_tributacao, "IMPOSTO_CREDITADO"), 5950) << "the tab shows the new summary";
    });
    EXPECT_EQ(Linha(QStringLiteral("SELECT ALIQUOTA_ICMS, VALOR_ICMS_NFE, CODIGO_NATUREZA_OPERACAO "
                                   "FROM TORKA_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = 7302001")),
              "7 5950 1201");
    EXPECT_EQ(Linha(QStringLiteral("SELECT SUM(BASE_CALCULO), SUM(IMPOSTO_CREDITADO) FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 73020 AND CODIGO_TIPO_IMPOSTO = 1")),
              "116000 5950");
}

TEST_F(ItensImpostosTelaTest, AReturnItemsSaveBringsTheInvoicesNewTotalsToTheEditor)
{
    Edita(73021, kDezembro, [&](TF_NotasEntradaDetalhe& e) {
        EXPECT_TRUE(e.tela->TabSheet4->TabVisible());
        special_items::ItensEspeciais& itens = e.paginas->itens;
        ASSERT_TRUE(itens.Q_Item_Devolucao.Locate(QStringLiteral("ID_DEVOLUCAO_CLIENTE_ITEM"), 702111));
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemDevolucao"), [&](ui::Form& form) {
            auto& f = static_cast<special_items::TF_NotasEntradaDetalheItemDevolucao&>(form);
            Digita(f.tela->DBEditPeso, f.MainTable->FieldByName(QStringLiteral("PESO")), 200);
            EXPECT_FALSE(Recusada(f));
        });
        e.tela->DBGrid8->OnDblClick(e.tela->DBGrid8);
        const std::string gravado = Linha(QStringLiteral("SELECT TOTAL_PRODUTOS, VALOR_TOTAL FROM TORKA_MAT.NOTA_ENTRADA "
                                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = 73021"));
        EXPECT_NE(gravado, "5625 5625") << "the return's totals come from its items";
        EXPECT_EQ((e.MainTable->FieldByName(QStringLiteral("TOTAL_PRODUTOS")).AsString() + QLatin1Char(' ') +
                      e.MainTable->FieldByName(QStringLiteral("VALOR_TOTAL")).AsString())
                      .toStdString(),
                  gravado)
            << "and the editor shows them";
    });
    EXPECT_EQ(Linha(QStringLiteral("SELECT PESO FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 702111")),
              "200");
}

// The customer-return form checks its codes, CFOP and credits as the product items do: leaving
// a code refreshes the rate edits (an exempt code closes them, a code without credit clears the
// four PIS/COFINS edits) and refuses a code of exits on its tab; the save refuses, each with its
// message, an exit CFOP, a credit type the CFOP does not allow, a taxed code without its rate;
// nothing refused is written.
TEST_F(ItensImpostosTelaTest, TheReturnFormChecksItsCodesCfopAndCreditsAsTheProductItemsDo)
{
    Edita(73021, kDezembro, [&](TF_NotasEntradaDetalhe& e) {
        special_items::ItensEspeciais& itens = e.paginas->itens;
        ASSERT_TRUE(itens.Q_Item_Devolucao.Locate(QStringLiteral("ID_DEVOLUCAO_CLIENTE_ITEM"), 702112));
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemDevolucao"), [&](ui::Form& form) {
            auto& f = static_cast<special_items::TF_NotasEntradaDetalheItemDevolucao&>(form);
            auto* t = f.tela.get();
            db::Dataset& q = *f.MainTable;
            const auto campo = [&q](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
            EXPECT_FALSE(t->DBEditAliquotaIcms->isEnabled()) << "the exempt picanha's rate is closed";
            EXPECT_TRUE(t->DBEditAliquotaPis->isEnabled());

            dialogs.ExpectMessage(QStringLiteral(
                "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"));
            EXPECT_THROW(Digita(t->DBEditCstIpi, campo("SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("50")), EAbort);
            EXPECT_EQ(t->pcTributos->ActivePage(), t->tsIpi);
            campo("SITUACAO_TRIBUTARIA_IPI").SetAsString(QStringLiteral("49"));

            Digita(t->DBEditCstPis, campo("SITUACAO_TRIBUTARIA_PIS"), QStringLiteral("70"));
            for (ui::Edit* edit : {static_cast<ui::Edit*>(t->DBEditAliquotaPis), static_cast<ui::Edit*>(t->DBEditValorPis),
                                   static_cast<ui::Edit*>(t->DBEditAliquotaCofins), static_cast<ui::Edit*>(t->DBEditValorCofins)})
                EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
            EXPECT_EQ(campo("ALIQUOTA_PERCENTUAL_PIS").AsFloat() + campo("VALOR_COFINS_NFE").AsFloat(), 0);
            Digita(t->DBEditCstPis, campo("SITUACAO_TRIBUTARIA_PIS"), QStringLiteral("50"));
            EXPECT_TRUE(t->DBEditAliquotaPis->isEnabled());

            // Each save refused by one check, the value it refused put back after it.
            struct Caso {
                const char* coluna;
                Variant recusado;
                const char* mensagem;
            };
            const Caso casos[] = {
                {"CODIGO_NATUREZA_OPERACAO", 5101, "O CFOP informado não é de Entrada! Por favor, verifique! "},
                {"CODIGO_NATUREZA_OPERACAO", Variant(), "É necessário informar um CFOP válido! Por favor verifique!"},
                {"CODIGO_TIPO_CREDITO", 9, "Tipo de Crédito não permitido para o CFOP 1201! "},
                {"CODIGO_BASE_CREDITO", 2, "Base de Crédito não permitido para o CFOP 1201! "},
                {"SITUACAO_TRIBUTARIA_ICMS", QStringLiteral("000"), "A alíquota de ICMS deve ser maior que zero. Por favor verifique!"},
                {"SITUACAO_TRIBUTARIA_IPI", QStringLiteral("50"),
                 "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"},
                {"SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01"),
                 "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!"},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.coluna);
                db::Field& f2 = campo(c.coluna);
                const Variant antes = f2.Value();
                f2.SetValue(c.recusado);
                dialogs.ExpectMessage(QString::fromUtf8(c.mensagem));
                EXPECT_TRUE(Recusada(f));
                EXPECT_EQ(q.State(), db::DataSetState::Edit);
                f2.SetValue(antes);
            }
            EXPECT_EQ(t->pcTributos->ActivePage(), t->tsPisCofins) << "the last refusal's tab";
            // The PIS/COFINS rates cleared by the code without credit are refused on a taxed code.
            dialogs.ExpectMessage(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
            EXPECT_TRUE(Recusada(f));
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            form.Close();
        });
        e.tela->DBGrid8->OnDblClick(e.tela->DBGrid8);
    });
    EXPECT_EQ(Linha(QStringLiteral("SELECT SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, ALIQUOTA_PERCENTUAL_PIS * 100, "
                                   "CODIGO_TIPO_CREDITO FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 702112")),
              "49 50 165 1");
}

// The ICMS code "090" keeps its rate edit open only on an invoice whose category is an ICMS
// transfer or has the special regime; elsewhere a code not taxed closes it.
TEST_F(ItensImpostosTelaTest, TheReturnFormsOtherIcmsCodeKeepsItsRateOnlyUnderTheSpecialRegime)
{
    for (const int regime : {1, 0}) {
        SCOPED_TRACE(regime);
        demo->Executa(QStringLiteral("UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = %1 WHERE ID_CATEGORIA = 70005")
                          .arg(regime));
        Edita(73021, kDezembro, [&](TF_NotasEntradaDetalhe& e) {
            EXPECT_EQ(e.V_PossuiRegimeEspecial, regime);
            ASSERT_TRUE(e.paginas->itens.Q_Item_Devolucao.Locate(QStringLiteral("ID_DEVOLUCAO_CLIENTE_ITEM"), 702111));
            dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemDevolucao"), [&](ui::Form& form) {
                auto& f = static_cast<special_items::TF_NotasEntradaDetalheItemDevolucao&>(form);
                EXPECT_TRUE(f.tela->DBEditAliquotaIcms->isEnabled()) << "the taxed chuck";
                Digita(f.tela->DBEditCstIcms, f.MainTable->FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_ICMS")), QStringLiteral("090"));
                EXPECT_EQ(f.tela->DBEditAliquotaIcms->isEnabled(), regime == 1);
                dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                form.Close();
            });
            e.tela->DBGrid8->OnDblClick(e.tela->DBGrid8);
        });
    }
    EXPECT_EQ(Linha(QStringLiteral("SELECT SITUACAO_TRIBUTARIA_ICMS FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 702111")),
              "000")
        << "closing without saving writes nothing";
}

TEST_F(ItensImpostosTelaTest, TheOtherTaxDialogRefusesAWithholdingWithoutItsCode)
{
    const Variant janeiro(DateTime::fromDate(2026, 1, 20));
    Edita(73008, janeiro, [&](TF_NotasEntradaDetalhe& e) {
        e.tela->PageControl1->SetActivePage(e.tela->TabSheet3);
        e.paginas->MudouAba();
        EXPECT_EQ(e.paginas->impostos.DS_Outra_Tributacao.DataSet()->RecordCount(), 1) << "the INSS entered by hand";
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheOutraTributacao"), [&](ui::Form& form) {
            auto& f = static_cast<summary::TF_NotasEntradaDetalheOutraTributacao&>(form);
            db::Dataset& q = *f.MainTable;
            EXPECT_EQ(q.State(), db::DataSetState::Insert);
            Escolhe("5 6 11 13", 5);
            f.tela->b_imposto->Click();
            EXPECT_FALSE(f.tela->pnlRetencao->isHidden()) << "the IRRF asks for its withholding code";
            Digita(f.tela->DBEditNatureza, q.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")), 1101);
            Digita(f.tela->DBEditBase, q.FieldByName(QStringLiteral("BASE_CALCULO")), 5120);
            Digita(f.tela->DBEditAliquota, q.FieldByName(QStringLiteral("ALIQUOTA")), 1.5);
            EXPECT_EQ(q.FieldByName(QStringLiteral("IMPOSTO_CREDITADO")).AsFloat(), 76.8);
            f.tela->DBEditAliquota->setFocus();
            dialogs.ExpectMessage(QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."));
            EXPECT_TRUE(Recusada(f));
            dialogs.ExpectMessage(QStringLiteral(
                "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"));
            EXPECT_THROW(Digita(f.tela->DBEditCodigoRetencao, q.FieldByName(QStringLiteral("CODIGO_RETENCAO")), 5952), EAbort)
                << "the CSLL's code";
            Escolhe("1708 8045", 1708);
            f.tela->b_retencao->Click();
            EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO")).AsString(),
                      QStringLiteral("Remuneração de serviços profissionais"));
            f.tela->DBEditAliquota->setFocus();
            EXPECT_FALSE(Recusada(f));
        });
        e.tela->btnAdicionaOutra->Click();
        EXPECT_EQ(e.paginas->impostos.DS_Outra_Tributacao.DataSet()->RecordCount(), 2);
    });
    EXPECT_EQ(Linha(QStringLiteral("SELECT T.BASE_CALCULO, T.IMPOSTO_CREDITADO * 10, R.CODIGO_RETENCAO FROM TORKA_MAT.TRIBUTACAO_ENTRADA T "
                                   "JOIN TORKA_FIS.TIPO_RETENCAO_IRRF R ON R.ID_TIPO_RETENCAO_IRRF = T.ID_TIPO_RETENCAO_IRRF "
                                   "WHERE T.SEQUENCIAL_NOTA_ENTRADA = 73008 AND T.CODIGO_TIPO_IMPOSTO = 5")),
              "5120 768 1708");
}

// A summary row is the database's, generated from the items: its dialog offers no new row and
// stores the observation alone, and the change is what makes the editor's close check the
// invoice's taxes.
TEST_F(ItensImpostosTelaTest, ASummaryRowTakesOnlyItsObservation)
{
    const Variant janeiro(DateTime::fromDate(2026, 1, 20));
    Edita(73008, janeiro, [&](TF_NotasEntradaDetalhe& e) {
        e.tela->PageControl1->SetActivePage(e.tela->TabSheet3);
        e.paginas->MudouAba();
        ASSERT_TRUE(e.paginas->impostos.Q_Grid_Tributacao.Locate(QStringLiteral("CODIGO_TIPO_IMPOSTO"), 1));
        EXPECT_FALSE(e.alterou_tributacao);
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheTributacao"), [&](ui::Form& form) {
            auto& f = static_cast<summary::TF_NotasEntradaDetalheTributacao&>(form);
            EXPECT_TRUE(f.B_Novo->isHidden());
            EXPECT_FALSE(f.tela->DBEditBase->isEnabled());
            EXPECT_FALSE(f.tela->rgTipoImposto->isEnabled());
            EXPECT_TRUE(f.tela->DBMemoObservacoes->isEnabled());
            f.MainTable->FieldByName(QStringLiteral("OBSERVACOES")).SetAsString(QStringLiteral("Conferido com o livro"));
            f.MainTable->FieldByName(QStringLiteral("BASE_CALCULO")).SetAsFloat(1);  // set past the closed edit
            EXPECT_FALSE(Recusada(f));
        });
        e.tela->btnModificaImposto->Click();
        EXPECT_TRUE(e.alterou_tributacao);
    });
    EXPECT_EQ(Linha(QStringLiteral("SELECT OBSERVACOES, BASE_CALCULO, (SELECT COUNT(*) FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 73008) FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 73008 AND CODIGO_TIPO_IMPOSTO = 1")),
              "Conferido com o livro 5120 5");
}

TEST_F(ItensImpostosTelaTest, AViewedInvoicesTaxesTabOffersNothingAndTheViewWritesNothing)
{
    const QString resumo = QStringLiteral("SELECT COUNT(*) || '/' || SUM(BASE_CALCULO) || '/' || SUM(IMPOSTO_CREDITADO) || '/' || "
                                          "MAX(NVL(OBSERVACOES, '-')) FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                          "WHERE SEQUENCIAL_NOTA_ENTRADA = 73008");
    const std::string antes = Linha(resumo);
    const long long mudancas = demo->session->totalChanges();
    dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_NotasEntradaDetalhe&>(form);
        e.tela->PageControl1->SetActivePage(e.tela->TabSheet3);
        e.paginas->MudouAba();
        EXPECT_GT(e.paginas->impostos.ds_grid_tributacao.DataSet()->RecordCount(), 0);
        EXPECT_EQ(e.paginas->impostos.DS_Outra_Tributacao.DataSet()->RecordCount(), 1);
        for (ui::SpeedButton* b : {e.tela->btnModificaImposto, e.tela->btnAdicionaOutra, e.tela->btnModificaOutra,
                                   e.tela->btnExcluiOutra, e.tela->btnModificaItemNota})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Clicked anyway, nothing opens (an opened dialog would fail the test).
        for (ui::SpeedButton* b : {e.tela->btnModificaImposto, e.tela->btnAdicionaOutra, e.tela->btnModificaOutra,
                                   e.tela->btnExcluiOutra, e.tela->btnModificaItemNota})
            b->Click();
        form.Close();
    });
    EXPECT_TRUE(AbreNotaEntradaConsulta(nullptr, 1, Variant(DateTime::fromDate(2026, 1, 20)), 73008));
    EXPECT_EQ(demo->session->totalChanges(), mudancas) << "viewing writes nothing";
    EXPECT_EQ(Linha(resumo), antes);
}

} // namespace
} // namespace torka::purchasing::testing
