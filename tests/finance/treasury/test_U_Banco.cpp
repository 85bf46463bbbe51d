// The bank registry offscreen, as the user goes through it: a new bank with its defaults
// and the name of a registered number, the homologation lock, a statement history that
// saves the new bank first, the financial products, a cheque position typed and kept, the
// bar-code types with the one-default rule, their field map and deletion, the copy to
// another bank, and a screenshot of the editor.
#include "finance/treasury/U_Banco.h"
#include "finance/treasury/U_Banco_Detalhe.h"
#include "finance/treasury/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/treasury/U_Config_Boleto.h"
#include "finance/treasury/U_Copia_Config_Boleto.h"
#include "finance/treasury/U_Detalhe_Banco_Cheque.h"
#include "finance/treasury/U_TipoCodBar.h"

#include "TreasuryFixture.h"
#include "platform/ui/Containers.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/ScreenTest.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QTest>

namespace torka::treasury::testing {
namespace {

class Bancos : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db = std::make_unique<test::TestDatabase>();
        SemeiaTesouraria(*db);
        db->exec(QStringLiteral(
            "UPDATE TORKA_FIN.BANCO SET HOME_PAGE = 'www.bradesco.com.br' WHERE CODIGO_BANCO = 237;"
            "INSERT INTO TORKA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 200, 1);"
            "INSERT INTO TORKA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (30, 'Tarifa DOC/TED', 'DEB');"
            "INSERT INTO TORKA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (1, 'CDB pós-fixado');"
            "INSERT INTO TORKA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (2, 'Conta garantida');"
            "INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (101, 1, 'Boleto FEBRABAN', 1);"
            "INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (102, 1, 'Concessionária', 0);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (101, 101, 0, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 10);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (102, 101, 0, 2, 'CAMPO_LIVRE', 'Campo livre', 20, 25);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (103, 101, 1, 1, 'VALOR_DOCUMENTO', 'Valor', 38, 10);"
            "DROP SEQUENCE TORKA_FIN.SQ_TIPO_CODBAR; CREATE SEQUENCE TORKA_FIN.SQ_TIPO_CODBAR START WITH 200 INCREMENT BY 1;"
            "DROP SEQUENCE TORKA_FIN.SQ_CONFIG_BOLETO; CREATE SEQUENCE TORKA_FIN.SQ_CONFIG_BOLETO START WITH 200 INCREMENT BY 1"));
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        db.reset();
    }
    TF_Banco* Lista()
    {
        auto* f = ui::NewForm<TF_Banco>();
        f->Show();
        return f;
    }
    void Vai(TF_Banco* f, int banco)
    {
        ASSERT_TRUE(f->Q_Banco.Locate(QStringLiteral("CODIGO_BANCO"), Variant(banco)));
    }
    static void Poe(db::Dataset& q, const char* campo, const Variant& v) { q.FieldByName(QString::fromLatin1(campo)).SetValue(v); }
    int Conta(const QString& sql) { return db->value(sql).AsInteger(); }
    void Descarta(ui::Form& e)
    {
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        static_cast<forms::TF_DetailGrid2&>(e).B_Sair->Click();
    }

    std::unique_ptr<test::TestDatabase> db;
};

TEST_F(Bancos, ANewBankGetsItsDefaultsAndTheStoredNameOfItsNumber)
{
    auto* lista = Lista();
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        db::Dataset& q = lista->Q_Banco;
        EXPECT_EQ(q.FieldValues(QStringLiteral("LEIAUTE_PAGFOR")).AsString(), QStringLiteral("CNAB 240"));
        EXPECT_EQ(q.FieldValues(QStringLiteral("DESCRICAO_VENCIMENTO")).AsString(), QStringLiteral("BOM PARA "));
        EXPECT_FALSE(e.DBEdit1->isReadOnly());  // a new bank is never locked
        // A registered number brings its stored name over a typed one.
        Poe(q, "NOME", QStringLiteral("Banco Bradesco S.A."));
        Poe(q, "CODIGO_BANCO", 237);
        e.DBEdit1Exit();
        EXPECT_EQ(q.FieldValues(QStringLiteral("NOME")).AsString(), QStringLiteral("Bradesco"));
        // A number not yet registered empties name and page; the name is typed after it.
        Poe(q, "HOME_PAGE", QStringLiteral("www.bradesco.com.br"));
        Poe(q, "CODIGO_BANCO", 104);
        e.DBEdit1Exit();
        EXPECT_TRUE(q.FieldByName(QStringLiteral("NOME")).IsNull());
        EXPECT_TRUE(q.FieldByName(QStringLiteral("HOME_PAGE")).IsNull());
        e.DBEdit2->setFocus();
        Poe(q, "NOME", QStringLiteral("Caixa Econômica Federal"));
        Poe(q, "NUMERO_INICIAL_REMESSA_PAGFOR", -2);
        e.B_Grava->Click();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 104 AND NOME = 'Caixa Econômica Federal' "
                                   "AND NUMERO_INICIAL_REMESSA_PAGFOR = 1 AND ANO_QUANTIDADE_CASAS = 4 AND LEIAUTE_PAGFOR = 'CNAB 240'")),
              1);
}

TEST_F(Bancos, AHomologatedBankKeepsItsNumberAndName)
{
    auto* lista = Lista();
    Vai(lista, 237);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        EXPECT_TRUE(e.Homologado());
        EXPECT_TRUE(e.DBEdit1->isReadOnly());
        EXPECT_TRUE(e.DBEdit2->isReadOnly());
        EXPECT_FALSE(e.DBCheckBox1->isEnabled());
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        EXPECT_FALSE(e.DBEdit1->isReadOnly());
        EXPECT_TRUE(e.DBCheckBox1->isEnabled());
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
}

TEST_F(Bancos, AStatementHistorySavesTheNewBankFirstAndChecksItsSides)
{
    auto* lista = Lista();
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        Poe(lista->Q_Banco, "CODIGO_BANCO", 341);
        Poe(lista->Q_Banco, "NOME", QStringLiteral("Itaú Unibanco"));
        dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"), [&](ui::Form& f) {
            auto& x = static_cast<TF_Banco_Detalhe_Extrato_Bancario&>(f);
            EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 341")), 1);
            db::Dataset& h = e.Q_Extrato;
            EXPECT_EQ(h.FieldValues(QStringLiteral("CODIGO_BANCO")).AsInteger(), 341);
            EXPECT_EQ(h.FieldValues(QStringLiteral("ATUALIZA_EXTRATO")).AsInteger(), 1);
            EXPECT_EQ(h.FieldValues(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO")).AsInteger(), 0);
            Poe(h, "CODIGO_HISTORICO_BANCARIO", 30);  // a debit history on the credit side
            dialogs.ExpectMessage(QStringLiteral("Histórico Bancário não é do tipo 'Crédito'."));
            EXPECT_THROW(x.DBEdit2Exit(), EAbort);
            Poe(h, "CODIGO_HISTORICO_BANCARIO", 10);
            x.DBEdit2Exit();
            EXPECT_EQ(h.FieldValues(QStringLiteral("DESC_HIST_CRE")).AsString(), QStringLiteral("Depósito em dinheiro"));
            Poe(h, "CODIGO_HISTORICO_BANCARIO_DEB", 30);
            x.DBEdit3Exit();
            dialogs.ExpectMessage(QStringLiteral("Campo descrição precisa ser preenchido."));
            EXPECT_THROW(x.B_Grava->Click(), EAbort);
            Poe(h, "HISTORICO_CORRESPONDENTE", QStringLiteral("TAR DOC/TED"));
            x.B_Grava->Click();
        });
        e.bt_AdicionaExtrato->Click();
        EXPECT_EQ(lista->Q_Banco.State(), db::DataSetState::Edit);  // the bank is back in editing
        e.B_Sair->Click();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 341 "
                                   "AND CODIGO_HISTORICO_BANCARIO = 10 AND CODIGO_HISTORICO_BANCARIO_DEB = 30")),
              1);
}

TEST_F(Bancos, ProductsAreLinkedAndUnlinkedAtOnce)
{
    auto* lista = Lista();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        e.EscolheProduto = [](const QString&, const Variant&) { return Variant(2); };
        e.bt_AdicionaProduto->Click();
        EXPECT_EQ(e.Q_Produto.RecordCount(), 1);
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir o registro ?"), ui::mrNo);
        e.bt_ExcluiProduto->Click();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 1")), 1);
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir o registro ?"), ui::mrYes);
        e.bt_ExcluiProduto->Click();
        EXPECT_TRUE(e.Q_Produto.IsEmpty());
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO")), 0);
}

TEST_F(Bancos, ACheckPositionTypedAndLeftWithSairStaysInTheBankRow)
{
    auto* lista = Lista();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        dialogs.ExpectModal(QStringLiteral("F_Detalhe_Banco_Cheque"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Detalhe_Banco_Cheque&>(f);
            EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes do Ano..."));
            EXPECT_EQ(d.Q_AnoCasas.RecordCount(), 2);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            d.edLinha->setFocus();
            d.edLinha->selectAll();
            QTest::keyClicks(d.edLinha, QStringLiteral("17"));
            d.cbAnoCasas->SetKeyValue(2);
            d.B_Sair->Click();
        });
        e.b_ano->Click();
        EXPECT_EQ(lista->Q_Banco.FieldValues(QStringLiteral("LINHA_ANO")).AsInteger(), 17);
        e.B_Grava->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT LINHA_ANO FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 1")), 17);
}

TEST_F(Bancos, ASecondDefaultTypeIsRefusedAndAMapRowNeedsADictionaryColumn)
{
    auto* lista = Lista();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        ASSERT_TRUE(e.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), Variant(102)));
        dialogs.ExpectModal(QStringLiteral("F_TipoCodBar"), [&](ui::Form& f) {
            auto& t = static_cast<TF_TipoCodBar&>(f);
            EXPECT_TRUE(t.cxGridDBTableView1->GroupCount() == 0);  // no rows yet
            Poe(e.Q_TipoCodBar, "CODIGO_BARRA_PADRAO", 1);
            dialogs.ExpectMessage(QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
            EXPECT_THROW(t.B_Grava->Click(), EAbort);
            Poe(e.Q_TipoCodBar, "CODIGO_BARRA_PADRAO", 0);
            // A map row: numbered after the type's last bar-code row, refused with a lower-case column.
            dialogs.ExpectModal(QStringLiteral("F_Config_Boleto"), [&](ui::Form& c) {
                auto& cfg = static_cast<TF_Config_Boleto&>(c);
                db::Dataset& m = t.Q_Config_Boleto;
                EXPECT_EQ(m.FieldValues(QStringLiteral("ORDEM")).AsInteger(), 1);
                EXPECT_EQ(m.FieldValues(QStringLiteral("TIPO")).AsInteger(), 0);
                Poe(m, "NOME_CAMPO", QStringLiteral("valor_documento"));
                Poe(m, "POSICAO", 10);
                Poe(m, "TAMANHO", 10);
                dialogs.ExpectMessage(QStringLiteral("Nome de Campo Inválido!"));
                cfg.DBEdit2Exit();
                // The save finishes the field first (its exit tells), then refuses the row.
                dialogs.ExpectMessage(QStringLiteral("Nome de Campo Inválido!")).ExpectMessage(QStringLiteral("Nome de Campo Inválido!"));
                EXPECT_THROW(cfg.B_Grava->Click(), EAbort);
                Poe(m, "NOME_CAMPO", QStringLiteral("VALOR_DOCUMENTO"));
                Poe(m, "DESCRICAO", Variant());
                cfg.DBEdit2Exit();
                EXPECT_EQ(m.FieldValues(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("VALOR_DOCUMENTO"));
                cfg.B_Grava->Click();
            });
            t.bt_Adiciona->Click();
            EXPECT_EQ(t.Q_Config_Boleto.RecordCount(), 1);
            t.B_Grava->Click();
        });
        e.bt_ModificaTpCodBar->Click();
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 102 AND ORDEM = 1 "
                                   "AND NOME_CAMPO = 'VALOR_DOCUMENTO'")),
              1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 1 AND CODIGO_BARRA_PADRAO = 1")), 1);
}

TEST_F(Bancos, DeletingATypeWithFieldRowsAsksAndTakesThemTogether)
{
    auto* lista = Lista();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        ASSERT_TRUE(e.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), Variant(101)));
        const QString pergunta = QStringLiteral("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?");
        dialogs.ExpectMessage(pergunta, ui::mrNo);
        e.bt_ExcluirTpCodBar->Click();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 101")), 1);
        dialogs.ExpectMessage(pergunta, ui::mrYes).ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        e.bt_ExcluirTpCodBar->Click();
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 101")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 101")), 0);
}

TEST_F(Bancos, TheCopyRefusesAnUnknownBankAndCopiesTheMapWithoutTheDefaultMark)
{
    auto* lista = Lista();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        ASSERT_TRUE(e.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), Variant(101)));
        dialogs.ExpectModal(QStringLiteral("F_Copia_Config_Boleto"), [&](ui::Form& f) {
            auto& c = static_cast<TF_Copia_Config_Boleto&>(f);
            EXPECT_EQ(c.L_BancoOrigem->text(), QStringLiteral("1 - Banco do Brasil"));
            EXPECT_EQ(c.L_TipoCodBarOrigem->text(), QStringLiteral("101 - Boleto FEBRABAN"));
            c.edtBanco->setText(QStringLiteral("999"));
            dialogs.ExpectMessage(QStringLiteral("Banco Destino informado (999) não encontrado !\rInforme um Banco válido!"));
            c.B_OK->Click();
            EXPECT_TRUE(c.isVisible());
            c.edtBanco->setText(QStringLiteral("237"));
            c.edtBancoExit();
            EXPECT_EQ(c.L_BancoDestino->text(), QStringLiteral("Bradesco"));
            c.B_OK->Click();
        });
        e.b_copiaTpCodBar->Click();
        EXPECT_EQ(e.Q_TipoCodBar.FieldValues(QStringLiteral("ID_TIPO_CODBAR")).AsInteger(), 101);  // back on the origin
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237 AND DESCRICAO = 'Boleto FEBRABAN' "
                                   "AND CODIGO_BARRA_PADRAO = 0")),
              1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 237")), 3);
}

TEST_F(Bancos, ScreenshotOfTheBankEditorsChequeTab)
{
    auto* lista = Lista();
    Vai(lista, 1);
    dialogs.ExpectModal(QStringLiteral("F_Banco_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Banco_Detalhe&>(form);
        e.PageControl1->setCurrentIndex(1);
        const QString pasta = QDir::temp().filePath(QStringLiteral("torka-screens"));
        QDir().mkpath(pasta);
        EXPECT_TRUE(e.grab().save(QDir(pasta).filePath(QStringLiteral("banco-detalhe-cheque.png"))));
        e.PageControl1->setCurrentIndex(2);
        EXPECT_TRUE(e.grab().save(QDir(pasta).filePath(QStringLiteral("banco-detalhe-tipos.png"))));
        ASSERT_TRUE(e.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), Variant(101)));
        dialogs.ExpectModal(QStringLiteral("F_TipoCodBar"), [&](ui::Form& f) {
            auto& t = static_cast<TF_TipoCodBar&>(f);
            EXPECT_EQ(t.cxGridDBTableView1->GroupCount(), 2);  // bar code and digitable line, expanded
            EXPECT_TRUE(f.grab().save(QDir(pasta).filePath(QStringLiteral("tipo-codbar.png"))));
            t.B_Sair->Click();
        });
        e.bt_ModificaTpCodBar->Click();
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
}

} // namespace
} // namespace torka::treasury::testing
