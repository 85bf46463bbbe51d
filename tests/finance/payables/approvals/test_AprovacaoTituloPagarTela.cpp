// The worklist screen under the offscreen platform on the approval fixture: the
// list it opens on, the buttons of the focused row, the refresh that keeps the
// focused item, the footers, the actions on a selection, the timer; and a
// picture of it (TORKA_CAPTURA_TELAS names a folder to write it into).
#include "AprovacaoFixture.h"
#include "RecordingDialogs.h"

#include "finance/payables/approvals/U_AprovacaoTituloPagar.h"
#include "finance/payables/views/AberturasAprovacao.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/values/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace torka::payables::testing {
namespace {

class TelaAprovacao : public AprovacaoFixture {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        AprovacaoFixture::SetUp();
        for (const char* user : {"ANA", "VITOR", "ALICE", "BETO"})
            for (double company : {1.0, 2.0})
                db::oracle::grantCompany(*session, QString::fromLatin1(user), company);
        previous = ui::SetDialogService(&dialogs);
    }
    void TearDown() override
    {
        if (tela)
            ui::FreeAndNil(F_AprovacaoTituloPagar);
        ui::SetDialogService(previous);
        AprovacaoFixture::TearDown();
    }
    TF_AprovacaoTituloPagar& abre(const char* usuario)
    {
        as(usuario);
        ui::CreateForm(F_AprovacaoTituloPagar);
        tela = F_AprovacaoTituloPagar;
        tela->ConfirmaSenha = [] { return true; };
        tela->resize(1280, 720);
        tela->Show();
        return *tela;
    }
    QString chave() { return tela->Q_Titulo.FieldByName(QStringLiteral("CHAVE")).AsString(); }
    QString linhas()
    {
        QStringList l;
        auto* view = tela->cxGridDBTableView1;
        for (int r = 1; r <= tela->Q_Titulo.RecordCount(); ++r)
            l << view->RecordValue(r, QStringLiteral("TIPO")).AsString() + view->RecordValue(r, QStringLiteral("CHAVE")).AsString();
        return l.join(QLatin1Char(' '));
    }
    void seleciona(std::initializer_list<int> rows)
    {
        auto* view = tela->cxGridDBTableView1;
        view->clearSelection();
        for (int r : rows)
            view->selectionModel()->select(view->model()->index(r - 1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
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
    TF_AprovacaoTituloPagar* tela = nullptr;
};

TEST_F(TelaAprovacao, AnApproverOpensOnTheVisaedListWithTheButtonsOfTheFirstRow)
{
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    EXPECT_TRUE(t.AdrockRadioButton2->isChecked());
    EXPECT_EQ(linhas(), QStringLiteral("T30004"));
    EXPECT_FALSE(t.b_vistar->isEnabled());
    EXPECT_TRUE(t.b_Aprovar->isEnabled());
    EXPECT_TRUE(t.SpeedButton3->isEnabled());
    EXPECT_EQ(t.btnDetalhes->text(), QStringLiteral("Detalhes Título Pagar"));
    EXPECT_TRUE(t.Timer1.Enabled());
    EXPECT_EQ(t.Timer1.Interval(), 300000);
    // Company 1 asks two approvals: the numbered columns show, the single one not.
    EXPECT_FALSE(t.cxGridDBTableView1->ColumnByFieldName(QStringLiteral("USUARIO_APROVACAO"))->Visible());
    EXPECT_TRUE(t.cxGridDBTableView1->ColumnByFieldName(QStringLiteral("APROVACAO2"))->Visible());
    EXPECT_FALSE(t.cxGridDBTableView1->ColumnByFieldName(QStringLiteral("APROVACAO3"))->Visible());
    captura("aprovacao_vistados.png");
}

// Under English the worklist's tool bar and pop-up menu, which the screen makes in code, read
// English like the rest of the screen.
TEST_F(TelaAprovacao, TheToolBarAndMenuMadeInCodeFollowTheScreensLanguage)
{
    ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::English);
    struct Volta {
        ~Volta() { ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::Portuguese); }
    } volta;
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    EXPECT_EQ(t.b_Nota->text(), QStringLiteral("&Invoice"));
    EXPECT_EQ(t.btnDetalhes->text(), QStringLiteral("Payable Title Details"));
    EXPECT_EQ(t.b_OrdemCompra->toolTip(), QStringLiteral("Purchase Order"));
    // The tool bar in the order and widths of the screen's file.
    const QList<QWidget*> barra = t.ToolBar1->Controls();
    const std::vector<std::pair<QWidget*, int>> esperados{{t.B_Sair, -1}, {t.b_OrdemCompra, 95}, {t.b_Nota, 85},
                                                          {t.btnDetalhes, 150}, {t.SpeedButton2, 75},
                                                          {t.b_seleciona, 110}, {t.SpeedButton4, 160}};
    ASSERT_EQ(barra.size(), static_cast<qsizetype>(esperados.size()));
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(barra[static_cast<qsizetype>(i)], esperados[i].first) << i;
        if (esperados[i].second > 0)
            EXPECT_EQ(esperados[i].first->width(), esperados[i].second) << i;
    }
    QStringList menu;
    for (ui::MenuItem* a : t.PopupMenu1->Items())
        menu << a->Caption().remove(u'&');
    for (const char* texto : {"Endorse", "Approve", "Reject", "Redirect", "Select All", "Cancellation History"})
        EXPECT_TRUE(menu.contains(QString::fromLatin1(texto))) << texto << " in " << menu.join(u'|').toStdString();
    for (const char* portugues : {"Vistar", "Aprovar", "Nota Fiscal", "Seleciona Todos"})
        EXPECT_FALSE(menu.contains(QString::fromUtf8(portugues))) << portugues;
}

// Under English the heads of the list's and the cost grid's columns, which the screen makes in
// code, read English too, as the head the user sees, shown or hidden by his role.
TEST_F(TelaAprovacao, TheGridHeadsMadeInCodeFollowTheScreensLanguage)
{
    ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::English);
    struct Volta {
        ~Volta() { ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::Portuguese); }
    } volta;
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    const auto cabecas = [](ui::CxGridDBTableView& v) {
        QStringList r;
        for (int i = 0; i < v.ColumnCount(); ++i)
            r << v.Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return r;
    };
    EXPECT_EQ(cabecas(*t.cxGridDBTableView1),
              (QStringList{"Co.", "Type", "Kind", "Description", "Issue", "Due Date", "Amount", "Updated", "Created", "Visa",
                           "Approval", "1st Approval", "2nd Approval", "3rd Approval", "Key", "TYPE", "Closing"}));
    EXPECT_EQ(cabecas(*t.cxGridDBTableView2), (QStringList{"Account", "Description", "Cost Object", "Description", "Amount"}));
    EXPECT_EQ(t.cxGridDBTableView1->ColumnByFieldName(QStringLiteral("CODIGO_EMPRESA"))->SelectionCaption(),
              QStringLiteral("Selected Titles Total"));
}

TEST_F(TelaAprovacao, AVisaGiverOpensOnThePendingList)
{
    exec(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO) "
                        "VALUES (2, 1, 1)"));
    TF_AprovacaoTituloPagar& t = abre("VITOR");
    EXPECT_TRUE(t.AdrockRadioButton1->isChecked());
    EXPECT_EQ(linhas(), QStringLiteral("M30001 I30001 O30001 T30001 T30002 T30005"));
    EXPECT_TRUE(t.b_vistar->isEnabled());
    EXPECT_FALSE(t.b_Aprovar->isEnabled()) << "a visa giver never finds Aprovar enabled on a fresh list";
    EXPECT_EQ(t.btnDetalhes->text(), QStringLiteral("Detalhes Movimento"));
}

TEST_F(TelaAprovacao, TheRefreshKeepsTheFocusedItemAndTheRowsMoveTheButtons)
{
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    t.AdrockRadioButton1->click();
    ASSERT_EQ(linhas(), QStringLiteral("M30001 I30001 O30001 T30001 T30002 T30003 T30005"));
    t.Q_Titulo.MoveBy(1);
    EXPECT_EQ(chave(), QStringLiteral("30001"));
    EXPECT_TRUE(t.b_Aprovar->isEnabled()) << "an instruction is approved without visa";
    EXPECT_EQ(t.btnDetalhes->text(), QStringLiteral("Detalhes Instrução"));
    t.Q_Titulo.MoveBy(4);
    EXPECT_EQ(chave(), QStringLiteral("30003"));
    EXPECT_FALSE(t.b_vistar->isEnabled()) << "her own title";
    t.Timer1.Tick();
    EXPECT_EQ(chave(), QStringLiteral("30003"));
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = 30003"));
    t.SpeedButton1->Click();
    EXPECT_EQ(t.Q_Titulo.RecNo(), 1) << "the item left the list: the first row";
}

// "&Nota Fiscal" of a title with an invoice opens the invoice screen, and is disabled with a
// hint while the installation has none.
TEST_F(TelaAprovacao, TheInvoiceButtonOpensTheInvoiceScreenOnlyWhereThereIsOne)
{
    exec(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SITUACAO, DATA_LIVRO) "
                        "VALUES (9001, 1, 'F', DATE '2026-11-01')"));
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 9001 WHERE SEQUENCIAL_TITULO_PAGAR = 30001"));
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    t.AdrockRadioButton1->click();
    t.Q_Titulo.MoveBy(3);
    ASSERT_EQ(t.Q_Titulo.FieldByName(QStringLiteral("TIPO")).AsString() + chave(), QStringLiteral("T30001"));
    EXPECT_FALSE(t.b_Nota->isEnabled());
    EXPECT_EQ(t.b_Nota->toolTip(), QString::fromUtf8(views::kNotaEntradaIndisponivel));
    struct Tela {
        ~Tela() { views::AbreNotaEntrada() = nullptr; }
    } instalada;
    int empresa = 0;
    double nota = 0;
    views::AbreNotaEntrada() = [&](QWidget*, int e, const Variant&, double n) {
        empresa = e;
        nota = n;
    };
    t.Q_Titulo.MoveBy(-1);
    t.Q_Titulo.MoveBy(1);
    ASSERT_TRUE(t.b_Nota->isEnabled());
    t.b_Nota->Click();
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(nota, 9001);
}

TEST_F(TelaAprovacao, FootersCountSumAndSelectionLine)
{
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    t.AdrockRadioButton1->click();
    auto* view = t.cxGridDBTableView1;
    const int emp = view->ColumnByFieldName(QStringLiteral("CODIGO_EMPRESA"))->Index();
    const int valor = view->ColumnByFieldName(QStringLiteral("VALOR"))->Index();
    EXPECT_FALSE(view->FooterPending()) << "a list within the first batch shows its totals with its first page";
    EXPECT_EQ(view->FooterShownText(emp), QStringLiteral("7"));
    EXPECT_EQ(view->FooterText(emp), QStringLiteral("7"));
    EXPECT_EQ(view->FooterShownText(valor), QStringLiteral("2.575,50"));
    seleciona({4});
    EXPECT_FALSE(view->FooterMultiLine());
    seleciona({4, 7});
    EXPECT_TRUE(view->FooterMultiLine());
    EXPECT_EQ(view->SelectionFooterText(emp), QStringLiteral("Total Títulos selecionados"));
    EXPECT_EQ(view->SelectionFooterText(valor), QStringLiteral("2.000,50"));
    EXPECT_EQ(t.Q_Titulo.FieldByName(QStringLiteral("DATA_VENCIMENTO")).DisplayText(), QStringLiteral("10/11/2026"));
    captura("aprovacao_financeiro.png");
}

// A list longer than the grid's first batch: the first page comes with the footer blank and
// the totals are added up from the list's statement in turns of the event loop, the grid
// reading no row more than it shows; then the footer shows the totals of every row, the
// updated value's as the package gives it row by row over the whole list read at once. A
// refresh computes them again; "Seleciona Todos" selects every row, read first.
TEST_F(TelaAprovacao, TheFooterShowsTheWholeListsTotalsOnceTheRestIsRead)
{
    session->exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
        "INSERT INTO torka_fin__titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, sequencial_especie_titulo, "
        "data_emissao, data_vencimento, valor, origem, usuario_criacao, situacao_aprovacao) "
        "SELECT 40000 + i, 1, 'NF ' || i, 1, '2026-11-01 00:00:00', date('2027-01-01', '+' || (i % 30) || ' days') || ' 00:00:00', "
        "100 + i * 0.01, 'D', 'ANA', 'N' FROM n;"
        "INSERT INTO torka_fin__custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, valor) "
        "SELECT sequencial_titulo_pagar, sequencial_titulo_pagar, '3101', valor FROM torka_fin__titulo_pagar "
        "WHERE sequencial_titulo_pagar > 40000;");
    const auto atualizadoDaLista = [] {
        db::Query q(QStringLiteral("Data_Base"));
        PreparaListaAprovacao(q, FiltroLista{ListaSituacao::Pendentes, 0, 0, {}, {}});
        q.Open();
        double soma = 0;
        for (; !q.Eof(); q.Next())
            soma += q.FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat();
        return FormatFloat(QStringLiteral("##,###,##0.00"), soma);
    };
    exec(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO, APROVACAO_TITULO) "
                        "VALUES (2, 1, 1)"));
    TF_AprovacaoTituloPagar& t = abre("VITOR");
    auto* view = t.cxGridDBTableView1;
    const int emp = view->ColumnByFieldName(QStringLiteral("CODIGO_EMPRESA"))->Index();
    const int valor = view->ColumnByFieldName(QStringLiteral("VALOR"))->Index();
    const int atualizado = view->ColumnByFieldName(QStringLiteral("VALOR_ATUALIZADO"))->Index();
    const auto espera = [view] {
        for (int voltas = 0; view->FooterPending() && voltas < 10000; ++voltas)
            QCoreApplication::processEvents();
    };
    // The visa giver opens on the pending list; the refresh finds the focused first row at once.
    ASSERT_TRUE(t.AdrockRadioButton1->isChecked());
    for (int rodada = 0; rodada < 2; ++rodada) {
        if (rodada == 1)
            t.Timer1.Tick();
        SCOPED_TRACE(rodada == 0 ? "opened" : "refreshed");
        ASSERT_TRUE(view->FooterPending());
        EXPECT_LT(view->model()->rowCount(), 456);
        for (int coluna : {emp, valor, atualizado})
            EXPECT_EQ(view->FooterShownText(coluna), QString());
        espera();
        ASSERT_FALSE(view->FooterPending());
        EXPECT_LT(view->model()->rowCount(), 456) << "the totals read no rows into the grid";
        EXPECT_FALSE(t.Q_Titulo.AllRowsRead());
        EXPECT_EQ(view->FooterShownText(emp), QStringLiteral("456"));
        // 2,275.50 of the fixture's items he sees and 45,000 + 0.01 x (1 + ... + 450) of the new titles.
        EXPECT_EQ(view->FooterShownText(valor), QStringLiteral("48.290,25"));
        EXPECT_EQ(view->FooterShownText(atualizado), atualizadoDaLista());
    }
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = 40450"));
    t.SpeedButton1->Click();
    EXPECT_TRUE(view->FooterPending());
    t.b_seleciona->Click();
    EXPECT_EQ(view->SelectedCount(), 455);
    EXPECT_TRUE(view->FooterMultiLine());
    EXPECT_FALSE(view->FooterPending()) << "every row was read to be selected";
    EXPECT_EQ(view->FooterShownText(emp), QStringLiteral("455"));
    EXPECT_EQ(view->FooterShownText(valor), QStringLiteral("48.185,75"));
    EXPECT_EQ(view->SelectionFooterText(valor), QStringLiteral("48.185,75"));
    EXPECT_EQ(view->SelectionFooterText(atualizado), atualizadoDaLista());
}

// Visa on a selection holding her own title and items of every kind: the others are
// visaed, her own row is skipped and listed.
TEST_F(TelaAprovacao, VisaOnASelectionListsTheSkippedRows)
{
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    t.AdrockRadioButton1->click();
    seleciona({1, 3, 4, 6});
    t.b_vistar->Click();
    EXPECT_EQ(records("SEQUENCIAL_MOVIMENTO_BANCARIO", 30001), QStringLiteral("V:ALICE"));
    EXPECT_EQ(records("ID_HISTORICO_OCORRENCIA", 30001), QStringLiteral("V:ALICE"));
    EXPECT_EQ(records("SEQUENCIAL_TITULO_PAGAR", 30001), QStringLiteral("V:ALICE"));
    EXPECT_EQ(records("SEQUENCIAL_TITULO_PAGAR", 30003), QString());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Itens não processados:\r\nTítulo 30003: item criado pelo próprio usuário."));
    EXPECT_EQ(linhas(), QStringLiteral("I30001 T30002 T30003 T30005"));
    EXPECT_TRUE(t.Timer1.Enabled());
}

TEST_F(TelaAprovacao, CancelledPasswordChangesNothing)
{
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    t.AdrockRadioButton1->click();
    t.ConfirmaSenha = [] { return false; };
    seleciona({1});
    t.b_vistar->Click();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO")), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace torka::payables::testing

namespace torka::payables::testing {
namespace {

TEST_F(TelaAprovacao, TheMovementEntryShowsTheFocusedMovementReadOnly)
{
    exec(QStringLiteral("INSERT INTO TORKA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, COMPENSACAO) "
                        "VALUES ('DB', 'Débito', 'D', 0)"));
    exec(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME_CONTA, ATIVA) "
                        "VALUES (2, 1, '2002', 'Conta Tarifas', 'S')"));
    TF_AprovacaoTituloPagar& t = abre("ALICE");
    t.AdrockRadioButton1->click();
    ASSERT_EQ(t.Q_Titulo.FieldByName(QStringLiteral("TIPO")).AsString() + chave(), QStringLiteral("M30001"));
    QString documento;
    bool gravaHabilitada = true;
    bool historicoAberto = true;
    dialogs.onModal = [&](ui::Form& f) {
        if (f.objectName() != QLatin1String("F_Movimento_Bancario_Detalhe_Novo"))
            return;
        documento = f.findChild<QLineEdit*>(QStringLiteral("DBEdit2"))->text();
        gravaHabilitada = f.findChild<QToolButton*>(QStringLiteral("B_Grava"))->isEnabled();
        auto* historico = f.findChild<QLineEdit*>(QStringLiteral("DBEdit4"));
        historicoAberto = historico->isEnabled() && !historico->isReadOnly();
    };
    ui::MenuItem* entrada = nullptr;
    for (ui::MenuItem* item : t.PopupMenu1->Items())
        if (item->objectName() == QLatin1String("MovimentoBancario1"))
            entrada = item;
    ASSERT_NE(entrada, nullptr);
    ASSERT_TRUE(entrada->Enabled());
    entrada->Click();
    EXPECT_EQ(documento, QStringLiteral("TAR-11"));
    EXPECT_FALSE(gravaHabilitada);
    EXPECT_FALSE(historicoAberto);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 30001 "
                                   "AND DOCUMENTO = 'TAR-11' AND SITUACAO_APROVACAO = 'N'")),
              QStringLiteral("1"));
}

} // namespace
} // namespace torka::payables::testing
