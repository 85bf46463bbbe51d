// The cheque printing screen offscreen on the on-disk fixture, as the user goes: the bank
// proposes its own account and the next number, the account's list is read, and a print run
// of three cheques answered Yes prints fronts, back sides and copy vouchers, numbers exactly
// those three and takes them out of the list; answered No it prints and numbers nothing.
#include "ChequesFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/treasury/U_Impressao_Cheque_Adiciona_Morvial.h"
#include "finance/treasury/U_Impressao_Cheque_Morvial.h"
#include "finance/treasury/SaidaImpressoraCheque.h"
#include "finance/treasury/U_Relatorio_Recibo.h"
#include "platform/report/PdfTools.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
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

// The screen's buttons stand in the base's tool bar after its own, in the form file's order.
TEST_F(TelaCheques, TheToolBarHoldsTheScreensButtonsInOrder)
{
    QStringList botoes;
    for (QWidget* w : tela->ToolBar1->Controls())
        if (auto* b = qobject_cast<ui::SpeedButton*>(w))
            botoes << b->objectName() + QLatin1Char('=') + b->text();
    const QStringList esperados = {"b_adiciona=&Adiciona", "b_modifica=&Modifica", "b_exclui=&Exclui",
                                   "B_Print=&Cheque", "b_verso=&Verso", "SpeedButton1=Cóp&ia ",
                                   "b_relacao=&Relação", "SpeedButton2=Reci&bo", "B_selecionar=Selecio&nar Todos"};
    ASSERT_GE(botoes.size(), esperados.size());
    EXPECT_EQ(botoes.mid(botoes.size() - esperados.size()), esperados);
    EXPECT_EQ(tela->B_Print->toolTip(), QStringLiteral("Numera e imprime"));
}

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

// "&Relação" lists the print selection: as many listed cheques as the range holds; after a
// run, the cheques still listed.
TEST_F(TelaCheques, TheListOfIssuedChequesIsThePrintSelection)
{
    tela->AdrockSpinEdit4->SetValue(11);
    EXPECT_EQ(tela->MovimentosDaRelacao(), (QList<double>{1, 2}));
    EXPECT_EQ(tela->clausula_in_movimento, QStringLiteral("1,2"));
    tela->AdrockSpinEdit4->SetValue(12);
    dialogs.ExpectMessage(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), ui::mrNo)
        .ExpectMessage(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), ui::mrNo)
        .ExpectMessage(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), ui::mrNo);
    tela->B_PrintClick();
    tela->AdrockSpinEdit3->SetValue(13);
    tela->AdrockSpinEdit4->SetValue(13);
    EXPECT_EQ(tela->MovimentosDaRelacao().size(), 1);
    EXPECT_FALSE(tela->MovimentosDaRelacao().contains(1));
}

TEST_F(TelaCheques, APrintRunAnsweredNoPrintsAndNumbersNothing)
{
    dialogs.ExpectMessage(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), ui::mrNo);
    tela->B_PrintClick();
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(Numeros(), (QStringList{"1:-", "2:-", "3:-", "4:-", "5:-", "6:9"}));
    EXPECT_EQ(linhasDaLista(), 5);
}

// The screen's own printer: each printout asks the print set-up dialog, which starts on the
// queue chosen last; the pages go raw to that queue through "lp" (no shell) or, printing to a
// file, as text into it. A cancelled dialog prints and numbers nothing; a queue that refuses
// the cheques numbers nothing either.
TEST_F(TelaCheques, EachPrintoutAsksThePrinterAndACancelledOneNumbersNothing)
{
    struct Envio {
        QString programa;
        QStringList argumentos;
        QByteArray bytes;
    };
    std::vector<Envio> envios;
    bool aceita = true;
    tela->NovaSaida = [&] {
        return std::make_unique<SaidaImpressoraCheque>(&tela->FilaCheques, [&](const QString& p, const QStringList& a, const QByteArray& b) {
            envios.push_back({p, a, b});
            return aceita;
        });
    };
    tela->AdrockSpinEdit4->SetValue(12);

    dialogs.ExpectMessage(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), ui::mrYes).ExpectPrint(false);
    tela->B_PrintClick();
    EXPECT_TRUE(envios.empty());
    EXPECT_EQ(Numeros(), (QStringList{"1:-", "2:-", "3:-", "4:-", "5:-", "6:9"}));
    EXPECT_EQ(linhasDaLista(), 5);

    aceita = false;
    dialogs.ExpectMessage(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), ui::mrYes).ExpectPrint(true, 1, QStringLiteral("Matricial"));
    EXPECT_THROW(tela->B_PrintClick(), Exception);
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(Numeros(), (QStringList{"1:-", "2:-", "3:-", "4:-", "5:-", "6:9"})) << "a fila recusou: nada numerado";
    EXPECT_EQ(tela->FilaCheques, QStringLiteral("Matricial"));

    aceita = true;
    envios.clear();
    const QString arquivo = pasta.filePath(QStringLiteral("copias.txt"));
    const std::size_t antes = dialogs.Calls().size();
    dialogs.ExpectMessage(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), ui::mrYes)
        .ExpectPrint(true, 3)   // the queue it starts on; one copy of each cheque whatever is asked
        .ExpectMessage(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), ui::mrYes)
        .ExpectPrint(true, 1, QStringLiteral("Versos"))
        .ExpectMessage(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), ui::mrYes)
        .ExpectPrintToFile(arquivo)
        .ExpectMessage(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), ui::mrNo);
    tela->B_PrintClick();
    std::vector<QString> filasIniciais;
    for (std::size_t i = antes; i < dialogs.Calls().size(); ++i)
        if (dialogs.Calls()[i].kind == ui::DialogKind::Print)
            filasIniciais.push_back(dialogs.Calls()[i].value);
    EXPECT_EQ(filasIniciais, (std::vector<QString>{QStringLiteral("Matricial"), QStringLiteral("Matricial"), QStringLiteral("Versos")}));
    ASSERT_EQ(envios.size(), 2u) << "frente e verso; as cópias foram para o arquivo";
    for (const Envio& e : envios)
        EXPECT_EQ(e.programa, QStringLiteral("lp"));
    EXPECT_EQ(envios[0].argumentos, (QStringList{"-o", "raw", "-d", "Matricial"}));
    EXPECT_EQ(envios[1].argumentos, (QStringList{"-o", "raw", "-d", "Versos"}));
    EXPECT_EQ(envios[0].bytes.count("(CEM REAIS"), 1);
    EXPECT_TRUE(envios[0].bytes.contains(QByteArray("\x1b" "0"))) << "1/8 de polegada";
    EXPECT_TRUE(envios[1].bytes.contains("DUP-1001, NF-88812"));
    QFile copias(arquivo);
    ASSERT_TRUE(copias.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(copias.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Copia: 7/1"))) << texto.left(300).toStdString();
    EXPECT_FALSE(texto.contains(QChar(0x1b)));
    EXPECT_EQ(Numeros(), (QStringList{"1:10", "2:11", "3:12", "4:-", "5:-", "6:9"}));
    EXPECT_EQ(tela->FilaCheques, QStringLiteral("Versos"));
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

// "Reci&bo": without a marked row the user is told and nothing opens; with two rows marked
// the receipt dialog asks for the printer once per button and gives the receipts of exactly
// those cheques, to the preview or to the printer's file.
TEST_F(TelaCheques, TheReceiptsAreThoseOfTheMarkedChequesAndThePrinterIsAskedOnce)
{
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"));
    tela->SpeedButton2Click();

    auto* selecao = tela->DBGrid1->selectionModel();
    for (int linha : {0, 4})
        selecao->select(tela->DBGrid1->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(tela->MovimentosMarcados(), (QList<double>{1, 5}));
    const QString visto = pasta.filePath(QStringLiteral("recibos_vistos.pdf"));
    const QString impresso = pasta.filePath(QStringLiteral("recibos_impressos.pdf"));
    int previas = 0;
    const report::PreviewHandler anterior = report::SetPreviewHandler([&](report::Report& r) {
        ++previas;
        r.ExportPdf(visto);
    });
    dialogs.ExpectModal(QStringLiteral("F_Relatorio_Recibo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Relatorio_Recibo&>(f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Impressão de Recibos"));
        const QString capturas = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!capturas.isEmpty())
            d.grab().save(QDir(capturas).filePath(QStringLiteral("impressao_recibos.png")));
        dialogs.ExpectPrint(true);
        d.B_ImprimeClick(false);
        dialogs.ExpectPrintToFile(impresso);
        d.B_ImprimeClick(true);
        dialogs.ExpectPrint(false);
        d.B_ImprimeClick(true);  // cancelled: nothing printed
        f.Close();
    });
    tela->SpeedButton2Click();
    report::SetPreviewHandler(anterior);
    EXPECT_EQ(previas, 1);
    for (const QString& pdf : {visto, impresso}) {
        const QString texto = torka::testing::PdfText(pdf);
        EXPECT_EQ(texto.count(QStringLiteral("RECIBO")), 2) << pdf.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Agropecuária Boa Vista Ltda")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Estância Santa Rita")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Bezerra")));
    }
}

// The bank, agency and account searches: each lists its own rows by word, and the chosen
// value runs its input's exit (the bank proposes its account, the account its next number).
TEST_F(TelaCheques, TheSearchesFillTheInputAndRunItsExit)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, '0042', 'Lins')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (237, '0042', 'Outro banco')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
                           "CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (400, 1, 1, '0042', '4004', 'BB Lins', 'S')"));
    // Picks the row whose first column is `valor`; records the first column of every row.
    auto escolhe = [this](const char* dialogo, QStringList& linhas, const QString& valor) {
        dialogs.ExpectModal(QString::fromLatin1(dialogo), [&linhas, valor](ui::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal&>(f);
            EXPECT_TRUE(p.WordSearch);
            p.B_Pesquisa->Click();
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                linhas << p.Query.Fields(0).AsString() + QLatin1Char(' ') + p.Query.Fields(1).AsString();
            ASSERT_TRUE(p.Query.Locate(p.Query.Fields(0).FieldName(), Variant(valor)));
            p.B_OK->Click();
        });
    };
    QStringList bancos, agencias, contas;
    escolhe("F_PesquisaGlobal", bancos, QStringLiteral("1"));
    tela->b_contaClick();
    EXPECT_EQ(bancos, (QStringList{QStringLiteral("1 Banco do Brasil"), QStringLiteral("237 Bradesco")}));
    EXPECT_EQ(tela->Edit4->Text(), QStringLiteral("BB Movimento")) << "o banco propõe a sua conta";

    escolhe("F_PesquisaGlobal", agencias, QStringLiteral("0042"));
    tela->SpeedButton3Click();
    EXPECT_EQ(agencias, (QStringList{QStringLiteral("0042 Lins"), QStringLiteral("1234 Centro")})) << "só as do banco, pelo código";
    EXPECT_EQ(tela->Edit3->Text(), QStringLiteral("Lins"));

    escolhe("F_PesquisaGlobal", contas, QStringLiteral("4004"));
    tela->SpeedButton4Click();
    EXPECT_EQ(contas, QStringList{QStringLiteral("4004 BB Lins")});
    EXPECT_EQ(tela->Edit4->Text(), QStringLiteral("BB Lins"));
    EXPECT_EQ(tela->seq_conta, 400);

    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& f) { static_cast<forms::TF_PesquisaGlobal&>(f).B_Cancela->Click(); });
    tela->b_contaClick();
    EXPECT_EQ(tela->seq_conta, 400) << "cancelada, nada muda";
}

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
