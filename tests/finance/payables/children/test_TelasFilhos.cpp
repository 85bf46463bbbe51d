// The child pages on screen (offscreen), in the payable editor opened from the list on the demo
// database on disk: the distribution, occurrences and attachments of a title, an installment run
// through "G&erar Parcelas" whose close lists only the run's titles, the cost-line editor's
// account check, the occurrence dialog's complement; a picture of the distribution tab.
#include "FilhosFixture.h"

#include "finance/payables/children/PaginasFilhasTituloPagar.h"
#include "finance/payables/children/U_GerarParcelasContasPagar.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "ui_U_GerarParcelasContasPagar.h"
#include "ui_U_Titulo_Pagar.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"
#include "ui_U_Titulo_Pagar_Detalhe_Anexos.h"
#include "ui_U_Titulo_Pagar_Detalhe_Custo.h"
#include "ui_U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include <QTest>

namespace torka::payables::testing {
namespace {

class TelasFilhos : public FilhosTest {
public:
    void SetUp() override
    {
        FilhosTest::SetUp();
        InstalaFilhosTituloPagar();
        lista = ui::NewForm<TF_Titulo_Pagar>();
        lista->resize(1100, 560);
        lista->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    }
    void TearDown() override
    {
        delete lista;
        InstalaPaginasFilhas(nullptr);
        FilhosTest::TearDown();
    }
    db::Query& Q() { return lista->Q_TituloPagar(); }
    static TF_Titulo_Pagar_Detalhe& Editor(ui::Form& f) { return static_cast<TF_Titulo_Pagar_Detalhe&>(f); }
    static PaginasFilhasTituloPagar& Paginas(TF_Titulo_Pagar_Detalhe& e) { return static_cast<PaginasFilhasTituloPagar&>(*e.filhos); }
    // Opens the editor on a title of the list and runs the script inside it.
    void NoEditor(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& script)
    {
        ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(chave)));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) { script(Editor(form)); });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    }
    TF_Titulo_Pagar* lista = nullptr;
};

TEST_F(TelasFilhos, TheEditorShowsTheTitlesChildren)
{
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto* t = editor.tela.get();
        EXPECT_EQ(t->DBGrid2->Model()->rowCount(), 2);
        EXPECT_EQ(t->L_ValorTitulo->text(), QStringLiteral("12.500,00"));
        EXPECT_EQ(t->L_ADistribuir->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(t->pnlTabelaRateio->isHidden());
        EXPECT_EQ(t->cxGridAnexos->Model()->rowCount(), 1);
        t->PageControl1->SetActivePage(t->TabSheet2);
        editor.resize(900, 680);
        QCoreApplication::processEvents();
        const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
        if (!pasta.isEmpty())
            editor.grab().save(QDir(pasta).filePath(QStringLiteral("titulo_pagar_distribuicao.png")));
        t->PageControl1->SetActivePage(t->tabAnexos);
        EXPECT_TRUE(t->B_ModificaAnexos->isEnabled());
        // The show cleared the exchange closing of this title in reais: the editor asks.
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
}

TEST_F(TelasFilhos, AnInstallmentRunAndTheCloseListOnlyItsTitles)
{
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        dialogs.ExpectModal(QStringLiteral("F_GerarParcelasContasPagar"), [&](ui::Form& form) {
            auto& dialogo = static_cast<TF_GerarParcelasContasPagar&>(form);
            EXPECT_EQ(dialogo.tela->Label7->text(), QStringLiteral("12.500,00"));
            EXPECT_EQ(dialogo.tela->AdrockRadioGroup1->ItemIndex(), 2);
            dialogo.tela->Edit1->SetText(QStringLiteral("2"));
            dialogs.ExpectMessage(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
            dialogs.ExpectMessage(QStringLiteral("Parcelas geradas com sucesso !"));
            QTest::mouseClick(dialogo.B_OK, Qt::LeftButton);
            EXPECT_NE(dialogo.v_new_sequencial, 0);
            QTest::mouseClick(dialogo.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(editor.b_parcela, Qt::LeftButton);
        // The editor now shows the last installment, in edit state, with its copied lines.
        EXPECT_EQ(Q().FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), QStringLiteral("DUP 7001-3"));
        EXPECT_EQ(Q().State(), db::DataSetState::Edit);
        EXPECT_EQ(editor.tela->DBGrid2->Model()->rowCount(), 2);
        EXPECT_TRUE(editor.gerou_parcela);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    QStringList numeros;
    for (Q().First(); !Q().Eof(); Q().Next())
        numeros << Q().FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("DUP 7001-2"), QStringLiteral("DUP 7001-3"), QStringLiteral("DUP 7001/1")}));
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM TORKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'DUP 7001%'")),
              QStringLiteral("3\t37500"));
    // The next search lists what it finds again.
    lista->B_PesquisaClick(nullptr);
    EXPECT_GT(Q().RecordCount(), 3);
}

TEST_F(TelasFilhos, AnIncompleteDistributionKeepsTheEditorOpen)
{
    NoEditor(20011, [&](TF_Titulo_Pagar_Detalhe& editor) {
        dialogs.ExpectMessage(QStringLiteral("O total do rateio custo ( 600,00 ) não confere com o \r\nvalor do título ( 1.000,00 ) !"));
        editor.Close();
        EXPECT_TRUE(editor.isVisible());
        // A line of the 400 left completes it: the cost-line editor proposes the amount.
        auto& paginas = Paginas(editor);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& form) {
            auto& custo = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(form);
            EXPECT_EQ(paginas.custos.Q_Custo_Titulo_Pagar.FieldByName(QStringLiteral("VALOR")).AsFloat(), 400);
            EXPECT_EQ(custo.tela->Label3->text(), QStringLiteral("Empenho"));
            EXPECT_TRUE(custo.tela->Panelhistorico->isVisibleTo(&custo));
            paginas.custos.Q_Custo_Titulo_Pagar.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4103);
            custo.tela->DBEdit3->setText(QStringLiteral("4103"));
            dialogs.ExpectMessage(QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode "
                                                 "não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"));
            EXPECT_THROW(custo.DBEdit3Exit(), EAbort);
            paginas.custos.Q_Custo_Titulo_Pagar.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4101);
            custo.tela->DBEdit3->setText(QStringLiteral("4101"));
            custo.DBEdit3Exit();
            EXPECT_EQ(paginas.custos.Q_Custo_Titulo_Pagar.FieldByName(QStringLiteral("DESCRICAO_EMPENHO")).AsString(),
                      QStringLiteral("(4101) Energia elétrica"));
            paginas.custos.Q_Custo_Titulo_Pagar.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(510);
            QTest::mouseClick(custo.B_Grava, Qt::LeftButton);
        });
        QTest::mouseClick(editor.tela->b_adiciona, Qt::LeftButton);
        EXPECT_EQ(editor.tela->L_ADistribuir->text(), QStringLiteral("0,00"));
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20011")),
              QStringLiteral("1000"));
}

TEST_F(TelasFilhos, TheOccurrenceDialogFollowsTheKind)
{
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto& paginas = Paginas(editor);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&](ui::Form& form) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(form);
            db::Query& q = paginas.ocorrencias.Q_HistoricoOcorrencia;
            EXPECT_FALSE(o.tela->AdrockDBDateTimeEdit1->isEnabled());
            // A date kind keeps the eight digits.
            q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(20002);
            o.DBEdit1Exit();
            EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).AsString(), QStringLiteral("Prorrogação"));
            QTest::keyClicks(o.tela->AdrockMaskEdit1, QStringLiteral("15042030"));
            EXPECT_EQ(q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString(), QStringLiteral("15042030"));
            // The bank instruction starts with the bank's number and may be changed.
            q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(20004);
            o.DBEdit1Exit();
            EXPECT_EQ(q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString(), QStringLiteral("."));
            // A kind reserved to others is refused on leaving the code.
            q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(20006);
            dialogs.ExpectMessage(std::nullopt);
            EXPECT_THROW(o.DBEdit1Exit(), EAbort);
            // The search offers only the kinds the user may give; the chosen one is read at once.
            dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& f) {
                auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
                QStringList codigos;
                for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                    codigos << pesquisa.Query.Fields(1).AsString();
                EXPECT_FALSE(codigos.contains(QStringLiteral("20006")));
                EXPECT_TRUE(codigos.contains(QStringLiteral("20003")));
                ASSERT_TRUE(pesquisa.Query.Locate(QStringLiteral("Código"), Variant(20003)));
                pesquisa.B_OK->Click();
            });
            QTest::mouseClick(o.tela->b_ocorrencia, Qt::LeftButton);
            EXPECT_EQ(q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).AsInteger(), 20003);
            EXPECT_FALSE(o.tela->AdrockMaskEdit1->isEnabled());
            EXPECT_EQ(q.FieldByName(QStringLiteral("COMPLEMENTO")).AsString(), QStringLiteral("."));
            QTest::mouseClick(o.B_Grava, Qt::LeftButton);
        });
        QTest::mouseClick(editor.tela->b_add_ocorrencia, Qt::LeftButton);
        EXPECT_EQ(Q().State(), db::DataSetState::Edit);
        EXPECT_EQ(editor.tela->DBGrid4->Model()->rowCount(), 1);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20001 "
                                   "AND ID_OCORRENCIA_PAGAR = 20003")),
              1);
}

TEST_F(TelasFilhos, TheOccurrencesNewButtonSavesTheRowAndStartsTheNextOneAtTheCode)
{
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto& paginas = Paginas(editor);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&](ui::Form& form) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(form);
            db::Query& q = paginas.ocorrencias.Q_HistoricoOcorrencia;
            q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(20003);
            o.DBEdit1Exit();
            // The user leaves the observation for "&Novo": the next occurrence starts at its code.
            o.tela->DBMemo1->setFocus();
            QTest::mouseClick(o.B_Novo, Qt::LeftButton);
            EXPECT_EQ(q.State(), db::DataSetState::Insert);
            EXPECT_EQ(o.focusWidget(), o.tela->DBEdit1);
            // A kind reserved to others is still refused when "&Novo" is pressed from the observation.
            q.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(20006);
            o.tela->DBMemo1->setFocus();
            dialogs.ExpectMessage(std::nullopt);
            QTest::mouseClick(o.B_Novo, Qt::LeftButton);
            EXPECT_EQ(o.focusWidget(), o.tela->DBEdit1);
            q.Cancel();
            o.Close();
        });
        QTest::mouseClick(editor.tela->b_add_ocorrencia, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20001 "
                                   "AND ID_OCORRENCIA_PAGAR = 20006")),
              0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20001 "
                                   "AND ID_OCORRENCIA_PAGAR = 20003")),
              1);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(TelasFilhos, TheRegenerationTakesTheValueBeingTypedFirst)
{
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto* t = editor.tela.get();
        t->PageControl1->SetActivePage(t->TabSheet1);
        // The stored title's value is locked; here it is open as for a title being entered.
        t->DBEdit7->setEnabled(true);
        t->dbMultaPerc->setEnabled(true);
        t->DBEdit7->setFocus();
        t->DBEdit7->selectAll();
        QTest::keyClicks(t->DBEdit7, QStringLiteral("321"));
        Paginas(editor).GeraCustoTituloPagar();
        EXPECT_EQ(editor.focusWidget(), t->dbMultaPerc);
        EXPECT_EQ(Q().FieldByName(QStringLiteral("VALOR")).AsFloat(), 321.0);
        Q().Cancel();
        editor.Close();
    });
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(TelasFilhos, TheUnifiedChartLetsTheAccountDecideTheObject)
{
    Configura(QStringLiteral("PLANO_CONTAS_UNIFICADO"), QStringLiteral("1"));
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto& paginas = Paginas(editor);
        EXPECT_FALSE(editor.tela->pnlTabelaRateio->isHidden());
        paginas.custos.Q_Custo_Titulo_Pagar.Locate(QStringLiteral("CODIGO_OBJETO_CUSTO"), Variant(520));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& form) {
            auto& custo = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(form);
            db::Query& l = paginas.custos.Q_Custo_Titulo_Pagar;
            EXPECT_EQ(custo.tela->Label3->text(), QStringLiteral("Conta Contábil"));
            EXPECT_FALSE(custo.tela->L_Conta_Contabil->isVisibleTo(&custo));
            // Energy allows two objects: the object stays the user's to choose.
            EXPECT_TRUE(custo.tela->b_objeto->isEnabled());
            // Maintenance allows only Abate: it is filled in and locked.
            l.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4102);
            custo.tela->DBEdit3->setText(QStringLiteral("4102"));
            custo.DBEdit3Exit();
            EXPECT_EQ(l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(), 510);
            EXPECT_FALSE(custo.tela->b_objeto->isEnabled());
            EXPECT_TRUE(custo.tela->DBEdit2->ReadOnly());
            // Machines have no cost centre: no object at all.
            custo.verifica_conta_contabil(4103);
            EXPECT_TRUE(l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).IsNull());
            custo.Cancela();
            custo.Close();
        });
        QTest::mouseClick(editor.tela->b_modifica, Qt::LeftButton);
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20001 "
                                   "AND CODIGO_OBJETO_CUSTO = 520")),
              1);
}

TEST_F(TelasFilhos, AFileAttachedThroughTheTabIsStoredWithItsContent)
{
    const QString caminho = pasta.filePath(QStringLiteral("orçamento final.pdf"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300000, 'x'));
    }
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](ui::Form& form) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(form);
            dialogs.ExpectOpenFile(caminho);
            QTest::mouseClick(a.tela->B_Anexo, Qt::LeftButton);
            EXPECT_EQ(a.tela->edtArquivo->text(), QStringLiteral("orçamento final.pdf"));
            Paginas(editor).anexos.Q_TituloPagarAnexos.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Orçamento"));
            QTest::mouseClick(a.B_Grava, Qt::LeftButton);
        });
        editor.tela->PageControl1->SetActivePage(editor.tela->tabAnexos);
        QTest::mouseClick(editor.tela->B_AdicionaAnexos, Qt::LeftButton);
        EXPECT_EQ(editor.tela->cxGridAnexos->Model()->rowCount(), 2);
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT DESCRICAO, NOME_ARQUIVO, ARQUIVO FROM TORKA_FIN.TITULO_PAGAR_ANEXOS "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = 20001 AND DESCRICAO = 'Orçamento'")),
              QStringLiteral("Orçamento	orçamento final.pdf	<blob 300000 bytes>"));
}

TEST_F(TelasFilhos, AnOccurrenceDeletedFromTheTabAndItsObservationShown)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.HISTORICO_OCORRENCIA SET OBSERVACAO = 'Abatimento combinado por telefone' "
                           "WHERE ID_HISTORICO_OCORRENCIA = 20001"));
    NoEditor(20011, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto* t = editor.tela.get();
        t->PageControl1->SetActivePage(t->TabSheet5);
        ASSERT_EQ(t->DBGrid4->Model()->rowCount(), 1);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Ocorrencia"), [&](ui::Form& form) {
            EXPECT_EQ(form.findChild<ui::Memo*>(QStringLiteral("mObservacao"))->Text(), QStringLiteral("Abatimento combinado por telefone"));
            form.Close();
        });
        Paginas(editor).MostraObservacao();
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        QTest::mouseClick(t->b_del_ocorrencia, Qt::LeftButton);
        EXPECT_EQ(t->DBGrid4->Model()->rowCount(), 0);
        EXPECT_EQ(Q().State(), db::DataSetState::Edit);
        // The distribution is completed elsewhere so that the editor may close.
        Executa(QStringLiteral("UPDATE TORKA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 1000 WHERE SEQUENCIAL_TITULO_PAGAR = 20011"));
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20011")),
              QStringLiteral("0"));
}

TEST_F(TelasFilhos, TheCostLineSearchesOfferTheUsersAccountsObjectsAndHistories)
{
    NoEditor(20011, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto& paginas = Paginas(editor);
        db::Query& linha = paginas.custos.Q_Custo_Titulo_Pagar;
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& form) {
            auto& custo = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(form);
            QStringList oferecidos;
            QString escolha;
            custo.ExecutaPesquisa = [&](const forms::PedidoPesquisa& pedido) {
                db::Query q(QStringLiteral("Data_Base"));
                q.SQL().SetText(pedido.SQL);
                q.Open();
                oferecidos.clear();
                for (; !q.Eof(); q.Next())
                    oferecidos << q.Fields(pedido.ResultField - 1).AsString();
                return oferecidos.contains(escolha) ? Variant(escolha) : Variant();
            };
            // Budget items: the financial ones linked to the user's objects; 4103 is not.
            escolha = QStringLiteral("4101");
            QTest::mouseClick(custo.tela->b_empenho, Qt::LeftButton);
            EXPECT_TRUE(oferecidos.contains(QStringLiteral("4101")));
            EXPECT_FALSE(oferecidos.contains(QStringLiteral("4103")));
            EXPECT_EQ(linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString(), QStringLiteral("4101"));
            EXPECT_EQ(linha.FieldByName(QStringLiteral("DESCRICAO_EMPENHO")).AsString(), QStringLiteral("(4101) Energia elétrica"));
            // Objects: the user's, linked to the line's budget item.
            escolha = QStringLiteral("520");
            QTest::mouseClick(custo.tela->b_objeto, Qt::LeftButton);
            EXPECT_TRUE(oferecidos.contains(QStringLiteral("510")));
            EXPECT_EQ(linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(), 520);
            EXPECT_FALSE(linha.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).AsString().isEmpty());
            // Histories: the code and its id.
            escolha = QStringLiteral("102");
            QTest::mouseClick(custo.tela->btn_historico, Qt::LeftButton);
            EXPECT_EQ(linha.FieldByName(QStringLiteral("CODIGO_HISTORICO")).AsInteger(), 102);
            EXPECT_EQ(linha.FieldByName(QStringLiteral("ID_HISTORICO")).AsInteger(), 2);
            EXPECT_EQ(linha.FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString(), QStringLiteral("Provisão de despesa"));
            // Nothing picked leaves the line as it is.
            escolha = QStringLiteral("nenhum");
            QTest::mouseClick(custo.tela->b_empenho, Qt::LeftButton);
            EXPECT_EQ(linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString(), QStringLiteral("4101"));
            QTest::mouseClick(custo.B_Grava, Qt::LeftButton);
        });
        QTest::mouseClick(editor.tela->b_adiciona, Qt::LeftButton);
        // The installment dialog's collection place: the permitted companies.
        auto* parcelas = paginas.F_GerarParcelasContasPagar;
        ASSERT_NE(parcelas, nullptr);
        QStringList empresas;
        parcelas->ExecutaPesquisa = [&](const forms::PedidoPesquisa& pedido) {
            db::Query q(QStringLiteral("Data_Base"));
            q.SQL().SetText(pedido.SQL);
            for (q.Open(); !q.Eof(); q.Next())
                empresas << q.Fields(pedido.ResultField - 1).AsString();
            return Variant(1);
        };
        parcelas->B_LocalClick();
        EXPECT_TRUE(empresas.contains(QStringLiteral("1")));
        EXPECT_FALSE(empresas.contains(QStringLiteral("2")));
        EXPECT_EQ(parcelas->tela->EditEmpresaLocal->Text(), QStringLiteral("1"));
        EXPECT_FALSE(parcelas->tela->Label10->text().isEmpty());
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ID_HISTORICO, VALOR FROM TORKA_FIN.CUSTO_TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = 20011 AND CODIGO_OBJETO_CUSTO = 520")),
              QStringLiteral("4101\t520\t2\t400"));
}

TEST_F(TelasFilhos, AStoredOccurrenceWritesTheTitlesAuditRowWithItsSave)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 0"));
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto& paginas = Paginas(editor);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&](ui::Form& form) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(form);
            paginas.ocorrencias.Q_HistoricoOcorrencia.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(20003);
            o.DBEdit1Exit();
            QTest::mouseClick(o.B_Grava, Qt::LeftButton);
        });
        QTest::mouseClick(editor.tela->b_add_ocorrencia, Qt::LeftButton);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
    const QString log = OutroProcesso(QStringLiteral("SELECT OBSERVACAO FROM TORKA.LOG_TORKA WHERE ACTION = 'Ocorrência'"));
    EXPECT_TRUE(log.startsWith(QStringLiteral("Chave: 20001; Emissao: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("; Local de cobrança: 1"))) << log.toStdString();
}

TEST_F(TelasFilhos, ANewValueOfAnInvoiceTitleRegeneratesItsLinesInsideTheSave)
{
    // NF 55120/2 (48760.00) is the title of invoice 7001 of 97520.00: 60 % energy, 40 %
    // maintenance, both on Abate.
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ORIGEM, DATA_ENTRADA, "
                           "VALOR_TOTAL) VALUES (7001, 1, 'M', TRUNC(SYSDATE) - 3, 97520)"));
    const QString custosDaNota = QStringLiteral(
        "INSERT INTO TORKA_MAT.NOTA_ENTRADA_CUSTO (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
        "SELECT 7001, 4101, 510, 58512 FROM DUAL UNION ALL SELECT 7001, 4102, 510, 39008 FROM DUAL");
    Executa(custosDaNota);
    Configura(QStringLiteral("DATA_SISTEMA_CUSTO_NE"), QStringLiteral("DATE '2020-01-01'"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 7001 WHERE SEQUENCIAL_TITULO_PAGAR = 20004"));
    QTest::mouseClick(lista->tela->B_Pesquisa, Qt::LeftButton);
    const QString gravado = QStringLiteral(
        "SELECT T.VALOR, C.CODIGO_EMPENHO, C.VALOR FROM TORKA_FIN.TITULO_PAGAR T LEFT JOIN TORKA_FIN.CUSTO_TITULO_PAGAR C "
        "ON C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR WHERE T.SEQUENCIAL_TITULO_PAGAR = 20004 ORDER BY C.CODIGO_EMPENHO");
    const QString antes = OutroProcesso(gravado);
    NoEditor(20004, [&](TF_Titulo_Pagar_Detalhe& editor) {
        // The value is written with the save, not when it is typed; a failing regeneration
        // is shown and the save goes on with the lines as stored (none), so the close then
        // holds the title to its incomplete distribution.
        Executa(QStringLiteral("DELETE FROM TORKA_MAT.NOTA_ENTRADA_CUSTO"));
        Q().FieldByName(QStringLiteral("VALOR")).SetAsFloat(10000.01);
        editor.DBEdit7Exit();
        EXPECT_EQ(OutroProcesso(gravado), antes);
        dialogs.ExpectMessage(QStringLiteral("Erro ao atualizar a Distribuição Financeira. (ORA-20001: A Nota de Entrada não possui "
                                             "Distribuição Financeira.)"));
        dialogs.ExpectMessage(QStringLiteral("O total do rateio custo ( 0,00 ) não confere com o \r\nvalor do título ( 10.000,01 ) !"));
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
        QCoreApplication::processEvents();  // the modal loop's close check
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(OutroProcesso(gravado), QStringLiteral("10000.01"));
        EXPECT_EQ(Q().State(), db::DataSetState::Edit);
        // With the invoice's distribution back, the next save regenerates the lines.
        Executa(custosDaNota);
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(OutroProcesso(gravado), QStringLiteral("10000.01\t4101\t6000.01\n10000.01\t4102\t4000"));
}

TEST_F(TelasFilhos, TheReturnPayableIsPrefilledAndItsCostLineKeptOnlyWhenTheCloseIsAnsweredYes)
{
    const QString linhas = QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM TORKA_FIN.CUSTO_TITULO_PAGAR "
                                          "WHERE SEQUENCIAL_TITULO_PAGAR = %1 ORDER BY CODIGO_OBJETO_CUSTO");
    double chave = 0;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        db::Query& titulo = *editor.MainTable;
        auto campo = [&titulo](const char* nome) -> db::Field& { return titulo.FieldByName(QLatin1String(nome)); };
        // The return's company, client, value and the server's date; one return, one payable.
        EXPECT_EQ(titulo.State(), db::DataSetState::Insert);
        EXPECT_EQ(campo("CODIGO_EMPRESA").AsInteger(), 1);
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").AsInteger(), 501);
        EXPECT_EQ(campo("RAZAO_SOCIAL_FORNECEDOR").AsString(), QStringLiteral("Curtume São José Ltda"));
        EXPECT_DOUBLE_EQ(campo("VALOR").AsFloat(), 350);
        EXPECT_EQ(campo("DATA_EMISSAO").AsDateTime().toQDate(), QDate::currentDate());
        EXPECT_FALSE(editor.B_Novo->isEnabled());
        EXPECT_FALSE(editor.Novo1->isEnabled());
        campo("NUMERO_TITULO").SetAsString(QStringLiteral("DEV 77"));
        campo("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(10)));
        editor.DBDateEdit2Exit();
        auto& paginas = Paginas(editor);
        db::Query& custo = paginas.custos.Q_Custo_Titulo_Pagar;
        // Two lines through the tab; the close keeps the first on Yes and leaves the second on No.
        auto linha = [&](int objeto, double valor, ui::ModalResult resposta) {
            dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&, objeto, valor, resposta](ui::Form& f) {
                custo.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4101);
                custo.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(objeto);
                custo.FieldByName(QStringLiteral("VALOR")).SetAsFloat(valor);
                dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), resposta);
                f.Close();
            });
            QTest::mouseClick(editor.tela->b_adiciona, Qt::LeftButton);
        };
        linha(510, 350, ui::mrYes);
        chave = campo("SEQUENCIAL_TITULO_PAGAR").AsFloat();
        EXPECT_EQ(OutroProcesso(linhas.arg(chave)), QStringLiteral("4101\t510\t350"));
        linha(520, 10, ui::mrNo);
        EXPECT_EQ(OutroProcesso(linhas.arg(chave)), QStringLiteral("4101\t510\t350"));
        custo.Cancel();
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
    });
    const double gravado = TituloPagarDaDevolucao(nullptr, 1, 501, 350);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    ASSERT_NE(chave, 0);
    EXPECT_EQ(gravado, chave);
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR FROM TORKA_FIN.TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              QStringLiteral("DEV 77\t1\t501\t350"));
    EXPECT_EQ(OutroProcesso(linhas.arg(chave)), QStringLiteral("4101\t510\t350"));
}

TEST_F(TelasFilhos, ThePopUpMenusRunTheEnabledButtonsAndADoubleClickChangesTheLine)
{
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        auto* t = editor.tela.get();
        auto nomes = [](QWidget* grade) {
            QStringList n;
            for (ui::MenuItem* item : ui::PopupMenu::Of(grade)->Items())
                n << item->objectName() + QLatin1Char('=') + item->shortcut().toString();
            return n.join(QLatin1Char(' '));
        };
        EXPECT_EQ(ui::PopupMenu::Of(t->DBGrid2), editor.PopupMenu2);  // the items the approval mode switches off
        EXPECT_EQ(nomes(t->DBGrid2), QStringLiteral("Adiciona1=Ins Modifica1=Alt+Return Exclui1=Ctrl+Del"));
        EXPECT_EQ(nomes(t->DBGrid4), QStringLiteral("AdicionaOcorrencia1=Ins ExcluiOcorrencia1=Ctrl+Del"));
        EXPECT_EQ(nomes(t->cxGridAnexos), QStringLiteral("AdicionaAnexo1=Ins ModificaAnexo1=Alt+Return ExcluiAnexo1=Ctrl+Del"));
        auto& custos = Paginas(editor).custos.Q_Custo_Titulo_Pagar;
        const double linha = custos.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).AsFloat();
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& form) {
            EXPECT_EQ(custos.State(), db::DataSetState::Edit);
            EXPECT_EQ(custos.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).AsFloat(), linha);
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            form.Close();
        });
        t->DBGrid2->OnDblClick(t->DBGrid2);
        // A disabled button's item does nothing.
        t->b_modifica->setEnabled(false);
        ui::PopupMenu::Of(t->DBGrid2)->Items()[1]->Click();
        t->b_modifica->setEnabled(true);
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& form) {
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            form.Close();
        });
        ui::PopupMenu::Of(t->DBGrid2)->Items()[1]->Click();
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
}

TEST_F(TelasFilhos, F3InTheRateTableFieldSearchesTheRateTables)
{
    NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
        QString sql;
        editor.ExecutaPesquisa = [&sql](const PesquisaDeCampo& p) {
            sql = p.sql;
            return Variant(7);
        };
        QTest::keyClick(editor.tela->Edit2, Qt::Key_F3);
        EXPECT_TRUE(sql.contains(QStringLiteral("FROM TORKA_GER.TABELA_RATEIO"))) << sql.toStdString();
        EXPECT_EQ(editor.tela->Edit2->Text(), QStringLiteral("7"));
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
    });
}

// A title an entry taxation generated: header and tabs locked, only its lines changed,
// a modality removed, its observations written and its occurrences kept; the next title
// the same editor opens has its controls back.
TEST_F(TelasFilhos, ATaxationsTitleIsLockedButItsLinesAndOccurrencesAndTheNextTitleIsNot)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 20001"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
                           "MODALIDADE_PAGAMENTO, FINALIDADE_DOC, CODIGO_BANCO_MODALIDADE, VALOR) VALUES (9101, 20001, '01', '20', 1, 100)"));
    lista->B_PesquisaClick(nullptr);
    auto estado = [](TF_Titulo_Pagar_Detalhe& editor) {
        auto* t = editor.tela.get();
        QStringList s;
        for (auto [nome, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
                 {"origem", t->RG_Origem}, {"fornecedor", t->b_Fornecedor}, {"favorecido", t->btnFavorecido},
                 {"parcela", editor.b_parcela}, {"adiciona", t->b_adiciona}, {"modifica", t->b_modifica},
                 {"exclui", t->b_exclui}, {"linhas", t->DBGrid2}, {"observacao", t->DBMemo1}, {"pagfor", t->DBMemo2},
                 {"ocorrencia+", t->b_add_ocorrencia}, {"ocorrencia-", t->b_del_ocorrencia}, {"ocorrencias", t->DBGrid4},
                 {"anexo+", t->B_AdicionaAnexos}, {"modalidade+", t->SpeedButton1}, {"modalidade", t->SpeedButton2},
                 {"modalidade-", t->SpeedButton3}})
            if (w->isEnabled())
                s << QLatin1String(nome);
        for (auto [nome, e] : std::initializer_list<std::pair<const char*, QWidget*>>{
                 {"valor", t->DBEdit7}, {"numero", t->DBEdit1}, {"juros", t->DBEdit16}})
            if (!dynamic_cast<ui::DataAware&>(*e).ReadOnly() && e->isEnabled())
                s << QLatin1String(nome);
        return s.join(QLatin1Char(' ')).toStdString();
    };
    // The enabled controls with the modality tab shown, and the editor left.
    auto abre = [&](const std::string& esperado) {
        NoEditor(20001, [&](TF_Titulo_Pagar_Detalhe& editor) {
            editor.tela->PageControl1->SetActivePage(editor.tela->TabSheet4);
            EXPECT_EQ(estado(editor), esperado);
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
        });
    };
    abre("modifica linhas observacao pagfor ocorrencia+ ocorrencia- ocorrencias modalidade modalidade-");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 20001"));
    lista->B_PesquisaClick(nullptr);
    // Origin, supplier, number and value stay closed by the edit of a listed title itself.
    abre("parcela adiciona modifica exclui linhas observacao pagfor ocorrencia+ ocorrencia- ocorrencias anexo+ "
         "modalidade+ modalidade modalidade- juros");
}

// After an occurrence is stored or deleted the title is read again, and whatever state the
// fields were in, its identifying fields are closed and the invoice tab follows the origin:
// hidden on a miscellaneous title, shown on an invoice's.
TEST_F(TelasFilhos, AnOccurrenceClosesTheIdentifyingFieldsAndShowsTheInvoiceTabByOrigin)
{
    const struct {
        int chave;
        bool abaNotas;
    } casos[] = {{20001, false}, {20004, true}};
    // The invoice's title distributed in full, so that the editor may close.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, VALOR) VALUES (29001, 20004, '3101001', '510', 48760)"));
    for (const auto& caso : casos) {
        NoEditor(caso.chave, [&](TF_Titulo_Pagar_Detalhe& editor) {
            auto* t = editor.tela.get();
            auto& paginas = Paginas(editor);
            const std::initializer_list<QWidget*> identificacao = {t->RG_Origem, t->DBEdit20, t->b_Empresa, t->DBEdit15,
                                                                   t->B_Especie, t->DBEdit1, t->DBDateEdit2, t->DBDateEdit3,
                                                                   t->DBEdit4, t->b_indice, t->DBEdit7, t->DBEdit2,
                                                                   t->b_Fornecedor};
            // The opposite of what the reading must leave.
            for (QWidget* w : identificacao)
                w->setEnabled(true);
            t->TabSheet6->SetTabVisible(!caso.abaNotas);
            dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&](ui::Form& form) {
                auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(form);
                paginas.ocorrencias.Q_HistoricoOcorrencia.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(20003);
                o.DBEdit1Exit();
                QTest::mouseClick(o.B_Grava, Qt::LeftButton);
            });
            QTest::mouseClick(t->b_add_ocorrencia, Qt::LeftButton);
            EXPECT_EQ(Q().State(), db::DataSetState::Edit) << caso.chave;
            for (QWidget* w : identificacao)
                EXPECT_FALSE(w->isEnabled()) << caso.chave << " " << w->objectName().toStdString();
            EXPECT_EQ(t->TabSheet6->TabVisible(), caso.abaNotas) << caso.chave;
            // The lines were read again, with the title's key.
            EXPECT_EQ(paginas.custos.Q_Custo_Titulo_Pagar.Active(), true);
            QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
        });
    }
}

} // namespace
} // namespace torka::payables::testing
