// The cheque printing screen offscreen on the on-disk fixture, as the user goes: the bank
// proposes its own account and the next number, the account's list is read, and a print run
// of three cheques answered Yes prints fronts, back sides and copy vouchers, numbers exactly
// those three and takes them out of the list; answered No it prints and numbers nothing.
#include "ChequesFixture.h"

#include "finance/treasury/U_Impressao_Cheque_Adiciona_Morvial.h"
#include "finance/treasury/U_Impressao_Cheque_Morvial.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QTest>
#include <QDir>

namespace torka::treasury::testing {
namespace {

// Every printout of the screen, kept after the screen let go of it.
class SaidaCompartilhada : public SaidaCheque {
public:
    explicit SaidaCompartilhada(std::shared_ptr<SaidaMemoria> s) : s_(std::move(s)) {}
    bool Prepara(int l, int c, bool o) override { return s_->Prepara(l, c, o); }
    text_printer::TextPrinter& Impressora() override { return s_->Impressora(); }

private:
    std::shared_ptr<SaidaMemoria> s_;
};

class TelaCheques : public ChequesFixture {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        ChequesFixture::SetUp();
        dialogs.SetFailureReporter([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        escopo.emplace(dialogs);
        tela = ui::NewForm<TF_Impressao_Cheque_Morvial>(nullptr);
        tela->NovaSaida = [this] {
            saidas.push_back(std::make_shared<SaidaMemoria>());
            return std::make_unique<SaidaCompartilhada>(saidas.back());
        };
        tela->PerguntaCopia = [](int& copia) {
            copia = 7;
            return true;
        };
        tela->show();
        tela->AdrockSpinEdit1->SetValue(1);
        tela->AdrockSpinEdit1Exit();
        tela->b_executaClick();
    }
    void TearDown() override
    {
        delete tela;
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(QStringLiteral(", ")).toStdString();
        escopo.reset();
        ChequesFixture::TearDown();
    }
    int linhasDaLista() const { return tela->DBGrid1->Model()->rowCount(); }

    ui::ScriptedDialogs dialogs;
    std::optional<ui::DialogServiceScope> escopo;
    TF_Impressao_Cheque_Morvial* tela = nullptr;
    std::vector<std::shared_ptr<SaidaMemoria>> saidas;
};

TEST_F(TelaCheques, TheBankProposesItsAccountAndTheNextNumber)
{
    EXPECT_EQ(tela->Edit2->Text(), QStringLiteral("Banco do Brasil"));
    EXPECT_EQ(tela->Edit1->Text(), QStringLiteral("1234"));
    EXPECT_EQ(tela->Edit3->Text(), QStringLiteral("Centro"));
    EXPECT_EQ(tela->Edit4->Text(), QStringLiteral("BB Movimento"));
    EXPECT_EQ(tela->seq_conta, 100);
    EXPECT_EQ(tela->AdrockSpinEdit3->Value(), 10);
    EXPECT_EQ(tela->AdrockSpinEdit4->Value(), 999999);
    EXPECT_EQ(linhasDaLista(), 5);
    EXPECT_EQ(tela->DBEdit1->Text(), QStringLiteral("1.469,56"));
    EXPECT_TRUE(tela->B_Print->isEnabled());
    tela->resize(890, 560);
    QCoreApplication::processEvents();
    const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
    if (!pasta.isEmpty())
        tela->grab().save(QDir(pasta).filePath(QStringLiteral("impressao_cheques_lista.png")));
}

TEST_F(TelaCheques, APrintRunAnsweredYesPrintsAndNumbersExactlyTheRange)
{
    tela->AdrockSpinEdit4->SetValue(12);
    dialogs.ExpectMessage(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), ui::mrNo);
    tela->B_PrintClick();
    ASSERT_EQ(saidas.size(), 3u) << "frente, verso e cópias";
    EXPECT_EQ(saidas[0]->memoria.PageCount(), 1) << "três cheques numa linha do formulário";
    EXPECT_EQ(saidas[1]->memoria.Page(0).Text(4, 46, 18), QStringLiteral("DUP-1001, NF-88812"));
    EXPECT_EQ(saidas[2]->memoria.Page(0).Text(1, 47, 10), QStringLiteral("Copia: 7/1"));
    EXPECT_EQ(Numeros(), (QStringList{"1:10", "2:11", "3:12", "4:-", "5:-", "6:9"}));
    EXPECT_EQ(tela->clausula_in_movimento, QStringLiteral("1,2,3"));
    EXPECT_EQ(linhasDaLista(), 2);
    EXPECT_EQ(tela->AdrockSpinEdit3->Value(), 13);
}

TEST_F(TelaCheques, APrintRunAnsweredNoPrintsAndNumbersNothing)
{
    dialogs.ExpectMessage(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), ui::mrNo);
    tela->B_PrintClick();
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(Numeros(), (QStringList{"1:-", "2:-", "3:-", "4:-", "5:-", "6:9"}));
    EXPECT_EQ(linhasDaLista(), 5);
}

TEST_F(TelaCheques, TheModifyDialogChangesOnlyThePayeeOfTheWorkRow)
{
    dialogs.ExpectModal(QStringLiteral("F_Impressao_Cheque_Modifica_Morvial"), [](ui::Form& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* nominal = form.findChild<ui::DBEdit*>(QStringLiteral("DBEdit2"));
        ASSERT_NE(nominal, nullptr);
        EXPECT_FALSE(form.findChild<ui::DBEdit*>(QStringLiteral("DBEdit3"))->isEnabled());
        nominal->setFocus();
        nominal->selectAll();
        QTest::keyClicks(nominal, QStringLiteral("Boa Vista Agropecuaria S/A"));
        QTest::mouseClick(static_cast<TF_Detail_Grid&>(form).B_OK, Qt::LeftButton);
    });
    tela->b_modificaClick();
    QStringList nomes;
    for (const ChequeTrabalho& c : TrabalhoCheque::Lista(100))
        if (c.movimento == 1)
            nomes << c.nominal;
    EXPECT_EQ(nomes, QStringList{QStringLiteral("Boa Vista Agropecuaria S/A")});
    EXPECT_EQ(Linhas(QStringLiteral("SELECT NOMINAL FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1")),
              QStringList{QStringLiteral("Agropecuária Boa Vista Ltda")})
        << "o movimento só muda ao imprimir";
}

} // namespace
} // namespace torka::treasury::testing

namespace torka::treasury::testing {
namespace {

// The add dialog: an unnumbered cheque taken out of the list comes back; the printed ones
// need both dates of their period; a numbered cheque of the period joins the list again.
TEST_F(TelaCheques, TheAddDialogBringsChequesBackIntoTheList)
{
    TrabalhoCheque::Remove(3);
    tela->AbreLista();
    ASSERT_EQ(linhasDaLista(), 4);
    dialogs.ExpectModal(QStringLiteral("F_Impressao_Cheque_Adiciona_Morvial"), [&](ui::Form& form) {
        auto& d = static_cast<TF_Impressao_Cheque_Adiciona_Morvial&>(form);
        EXPECT_FALSE(d.AdrockDateTimeEdit1->isEnabled());
        d.b_executaClick();
        ASSERT_EQ(d.Q_Cheques.RecordCount(), 1);
        d.B_OKClick();
        EXPECT_EQ(linhasDaLista(), 5) << "a lista da tela acompanha";
        EXPECT_EQ(d.Q_Cheques.RecordCount(), 0);

        d.AdrockRadioGroup1->SetItemIndex(1);
        d.AdrockRadioGroup1Click();
        EXPECT_TRUE(d.AdrockDateTimeEdit1->isEnabled());
        d.b_executaClick();
        d.AdrockDateTimeEdit1->SetDate(Variant(DateTime::fromDate(2024, 3, 1)));
        d.AdrockDateTimeEdit2->SetDate(Variant(DateTime::fromDate(2024, 3, 31)));
        d.b_executaClick();
        ASSERT_EQ(d.Q_Cheques.RecordCount(), 1);
        EXPECT_EQ(d.Q_Cheques.FieldByName(QStringLiteral("DOCUMENTO")).AsString(), QStringLiteral("9"));
        d.B_OKClick();
        form.Close();
    });
    dialogs.ExpectMessage(QStringLiteral("Período inicial e/ou final não pode ficar em branco !"));
    tela->b_adicionaClick();
    EXPECT_EQ(linhasDaLista(), 6);
}

} // namespace
} // namespace torka::treasury::testing
