// The manual transfer dialog offscreen, opened from the bank movements list: the
// exchange row between currencies and its direction, the refusals with their
// messages, and a transfer recorded and listed on the list's day.
#include "finance/treasury/U_Movimento_Bancario_Novo.h"
#include "finance/treasury/U_Transferencia_Manual.h"

#include "TreasuryFixture.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScreenTest.h"

#include <QTest>

namespace torka::treasury::testing {
namespace {

class TransferenciaNaTela : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db = std::make_unique<test::TestDatabase>();
        SemeiaTesouraria(*db);
        db->exec(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 5.25)"));
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        db.reset();
    }
    TF_Transferencia_Manual* Dialogo()
    {
        auto* d = ui::NewForm<TF_Transferencia_Manual>();
        d->Show();
        d->SetDados(QStringLiteral("1001"), 100, 1, DateTime::fromDate(2026, 12, 15));
        return d;
    }
    void Conta(TF_Transferencia_Manual* d, const char* empresa, const char* conta)
    {
        d->edEmpresa->setFocus();
        QTest::keyClicks(d->edEmpresa, QString::fromLatin1(empresa));
        d->edEmpresaExit();
        d->edConta->setFocus();
        QTest::keyClicks(d->edConta, QString::fromLatin1(conta));
        d->edContaExit();
    }
    std::unique_ptr<test::TestDatabase> db;
};

TEST_F(TransferenciaNaTela, TheExchangeRowFollowsTheDestinationCurrency)
{
    auto* d = Dialogo();
    Conta(d, "2", "3003");
    EXPECT_FALSE(d->CambioVisivel());  // reais to reais
    d->edEmpresa->clear();
    d->edConta->clear();
    Conta(d, "1", "2002");
    EXPECT_DOUBLE_EQ(d->ContaDialogo, 200);
    EXPECT_TRUE(d->CambioVisivel());
    EXPECT_EQ(d->L_Indice->text(), QStringLiteral("Dólar Comercial"));
    EXPECT_DOUBLE_EQ(d->edtCambio->Value().AsFloat(), 5.25);
    // Receiving: the destination is the list's account in reais, which has no quotation: 1.
    d->RadioEnviarReceber->ClickItem(1);
    EXPECT_TRUE(d->CambioVisivel());
    EXPECT_EQ(d->L_Indice->text(), QStringLiteral("Real"));
    EXPECT_DOUBLE_EQ(d->edtCambio->Value().AsFloat(), 1.0);
}

TEST_F(TransferenciaNaTela, RefusalsKeepTheDialogOpen)
{
    auto* d = Dialogo();
    // Company 3 is not one the user may work in.
    d->edEmpresa->setFocus();
    QTest::keyClicks(d->edEmpresa, QStringLiteral("3"));
    dialogs.ExpectMessage(QStringLiteral("Código Empresa Inexistente! "));
    EXPECT_THROW(d->edEmpresaExit(), EAbort);
    d->edEmpresa->clear();
    Conta(d, "1", "2002");
    dialogs.ExpectMessage(QStringLiteral("Informe o valor correto / válido para a transferência!"));
    d->B_OKClick();
    d->edValor->SetValue(100.0);
    QTest::keyClicks(d->edHistorico, QStringLiteral("10"));  // not a transfer history
    dialogs.ExpectMessage(QStringLiteral("Informe um histórico de transferência!"));
    d->B_OKClick();
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")).AsInteger(), 0);
}

TEST_F(TransferenciaNaTela, FromTheListATransferIsRecordedAndListed)
{
    auto* lista = ui::NewForm<TF_Movimento_Bancario_Novo>();
    lista->Show();
    lista->AdrockDateTimeEdit1->SetDate(DateTime::fromDate(2026, 12, 15));
    QTest::keyClicks(lista->Edit2, QStringLiteral("1001"));
    lista->Edit2Exit();
    dialogs.ExpectModal(QStringLiteral("F_Transferencia_Manual"), [this](ui::Form& form) {
        auto& d = static_cast<TF_Transferencia_Manual&>(form);
        Conta(&d, "1", "2002");
        QTest::keyClicks(d.edHistorico, QStringLiteral("50"));
        d.edValor->SetValue(1050.0);
        dialogs.ExpectMessage(QStringLiteral("Deseja executar essa Transferência Bancária?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Transferência Bancária Concluída!"));
        d.B_OKClick();
    });
    lista->b_transferenciaClick();
    EXPECT_EQ(lista->Q_Movimento_Bancario.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(lista->Saldos().ValorDebito, 1050);
    EXPECT_DOUBLE_EQ(db->value(QStringLiteral("SELECT VALOR FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 200")).AsFloat(), 200);
}

} // namespace
} // namespace torka::treasury::testing

namespace torka::treasury::testing {
namespace {

TEST_F(TransferenciaNaTela, TheAccountSearchListsTheCompanysActiveAccountsAndSetsTheExchangeRow)
{
    auto* d = Dialogo();
    d->edEmpresa->setText(QStringLiteral("1"));
    d->edEmpresaExit();
    QStringList listadas;
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::PesquisaGlobalBase&>(form);
        for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
            listadas << pesquisa.Query.FieldByName(QStringLiteral("Número Conta")).AsString();
        pesquisa.Query.First();
        while (pesquisa.Query.FieldByName(QStringLiteral("ID")).AsInteger() != 200)
            pesquisa.Query.Next();
        pesquisa.B_OK->Click();
    });
    d->b_contaClick();
    listadas.sort();
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("1001"), QStringLiteral("2002")}));  // 5005 is inactive
    EXPECT_DOUBLE_EQ(d->ContaDialogo, 200);
    EXPECT_EQ(d->edConta->text(), QStringLiteral("2002"));
    EXPECT_TRUE(d->CambioVisivel());  // reais to dollars, as a typed account would
    EXPECT_DOUBLE_EQ(d->edtCambio->Value().AsFloat(), 5.25);
}

// A quotation of four decimals is shown as it is taken: the rate on the screen is the rate the
// transfer posts.
TEST_F(TransferenciaNaTela, TheRateShownIsTheRateUsed)
{
    db->exec(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_INDICE SET VALOR = 5.4155 WHERE CODIGO_INDICE = 2"));
    auto* d = Dialogo();
    Conta(d, "1", "2002");
    ASSERT_TRUE(d->CambioVisivel());
    EXPECT_DOUBLE_EQ(d->edtCambio->Value().AsFloat(), 5.4155);
    EXPECT_FALSE(d->edtCambio->hasFocus());
    EXPECT_EQ(d->edtCambio->text(), QStringLiteral("5,4155"));
}

TEST_F(TransferenciaNaTela, TheCompanySearchOffersOnlyPermittedCompanies)
{
    auto* d = Dialogo();
    QStringList listadas;
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        pesquisa.B_Pesquisa->Click();
        for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
            listadas << pesquisa.Query.FieldByName(QStringLiteral("Código")).AsString();
        pesquisa.Query.First();
        pesquisa.B_OK->Click();
    });
    d->b_EmpresaClick();
    listadas.sort();
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));  // company 3 is not the user's
    EXPECT_FALSE(d->edEmpresa->text().isEmpty());
    EXPECT_NE(d->L_NomeEmpresa->text(), QStringLiteral("-"));
}

} // namespace
} // namespace torka::treasury::testing
