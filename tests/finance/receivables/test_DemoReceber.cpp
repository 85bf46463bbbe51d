// The demo database's receivables: every demo file loads on the schema, and the list shows
// the demo titles of both companies by origin and state as the host's user sees them.
#include "finance/receivables/ConsultasTituloReceber.h"
#include "finance/receivables/HistoricoTituloReceber.h"
#include "finance/receivables/TituloReceberDados.h"
#include "ReceberFixture.h"

#include <QDir>
#include <map>

namespace torka::receivables::testing {
namespace {

class DemoReceber : public ui::testing::ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        arquivo = pasta.filePath(QStringLiteral("demo.db"));
        Modelo().copyTo(arquivo);
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, QStringLiteral("USER NAME=GERENTE"),
                                              QStringLiteral("PASSWORD=Demo1234")});
        database->Open();
    }
    void TearDown() override {
        database.reset();
        ScreenTest::TearDown();
    }
    // The demo database with the demo's user in both companies, made once for the program.
    static test::DatabaseModel& Modelo() {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runSeedScripts(dono, test::sourcePath(QStringLiteral("db/demo")));
            db::oracle::createUser(dono, "GERENTE", "Demo1234");
            db::oracle::grantRole(dono, "GERENTE", "TORKA_USER");
            db::oracle::grantCompany(dono, "GERENTE", 1);
            db::oracle::grantCompany(dono, "GERENTE", 2);
        });
        return modelo;
    }
    // Origin and state of the demo titles (2001-2999) the list shows for a company.
    std::map<QString, int> Contagem(int empresa, const char* a, const char* l, const char* v) {
        TituloReceberDados dados;
        dados.Abre(empresa, 0, QString::fromUtf8(a), QString::fromUtf8(l), QString::fromUtf8(v));
        std::map<QString, int> r;
        for (db::Query& q = dados.Q_Titulo_Receber; !q.Eof(); q.Next()) {
            const int chave = q.FieldValues(QStringLiteral("CHAVE")).AsInteger();
            if (chave >= 2000 && chave < 3000)
                ++r[q.FieldValues(QStringLiteral("ORIGEM")).AsString()];
        }
        return r;
    }
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
};

TEST_F(DemoReceber, BothCompaniesHaveTitlesOfEveryOriginAndState)
{
    const std::map<QString, int> todos = Contagem(0, "S", "S", "S");
    for (const char* origem : {"D", "P", "F", "T", "A", "O"})
        EXPECT_GT(todos.count(QString::fromUtf8(origem)), 0u) << origem;
    const auto soma = [](const std::map<QString, int>& m) {
        int n = 0;
        for (const auto& [origem, quantos] : m)
            n += quantos;
        return n;
    };
    EXPECT_EQ(soma(todos), 18);
    EXPECT_EQ(soma(Contagem(2, "S", "S", "S")), 6);
    EXPECT_EQ(soma(Contagem(0, "N", "S", "N")), 3);   // settled
    EXPECT_EQ(soma(Contagem(0, "N", "N", "S")), 4);   // open and overdue
    EXPECT_EQ(soma(Contagem(0, "S", "N", "N")), 11);  // open, not yet due
}

TEST_F(DemoReceber, TheDollarTitleAndTheBoletoProblemShow)
{
    TituloReceberDados dados;
    dados.Abre(0, 2012, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("CIFRA")).AsString(), QStringLiteral("US$"));
    EXPECT_NEAR(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("VALOR_CONVERTIDO")).AsFloat(), 42000 * 5.4321, 1e-6);
    dados.Abre(0, 2014, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("QTDE_INCONSISTENCIAS")).AsInteger(), 1);
    EXPECT_EQ(dados.Q_Titulo_Receber.FieldValues(QStringLiteral("GERADO")).AsString(), QStringLiteral("Não"));
}

TEST_F(DemoReceber, TheCommissionAndTheExchangeContractReceiptShow)
{
    ComissaoTitulo comissao;
    comissao.Abre(2006);
    ASSERT_EQ(comissao.Q_Comissao.RecordCount(), 1);
    EXPECT_EQ(comissao.Q_Comissao.FieldValues(QStringLiteral("RAZAO_SOCIAL")).AsString(), QStringLiteral("Representações Oeste Ltda"));
    EXPECT_EQ(comissao.Q_Comissao.FieldByName(QStringLiteral("VALOR_COMISSAO")).DisplayText(), QStringLiteral("562,53"));
    const ResumoRecebido r = SomaRecebido(2012);
    EXPECT_EQ(r.estrangeira1.cents(), 1000000);
    EXPECT_EQ(r.nacional.cents(), 5432100);
}

} // namespace
} // namespace torka::receivables::testing

#include "finance/boletos/complementary/BoletoComplementar.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "finance/receivables/BoletosTituloReceber.h"
#include "core/notifications/U_Notify.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/boletos/registration/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "core/reports/U_Preview.h"
#include "platform/report/PdfPages.h"
#include "platform/report/ReportViewer.h"
#include "core/U_TORKA.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QProcess>

namespace torka::receivables::testing {
namespace {

class DemoBoletos : public DemoReceber {
public:
    int Conta(const QString& sql) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.Fields(0).AsInteger();
    }
    void Executa(const QString& sql) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    QString Texto(const QString& sql) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }
    double Valor(const QString& sql) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
    }
    // The merged output of a run is kept, not opened.
    static void SemAbrir(boletos::geracao::TF_eDocImpressaoBoleto& edoc) {
        edoc.EntregarMesclado = [](const QString&, bool) { return true; };
    }
};

TEST_F(DemoBoletos, ADemoTitlesBoletoIsGeneratedAndMailedThroughTheForm)
{
    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 1003.0);
    {
        boletos::geracao::TF_eDocImpressaoBoleto edoc;
        SemAbrir(edoc);
        edoc.Empresa = 1;
        EXPECT_TRUE(edoc.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, DateTime::today(), QString(), true, false, false))
            << edoc.Log().join(QLatin1Char('\n')).toStdString();
    }
    ASSERT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1003")), 1);
    dialogs.ExpectModal(QStringLiteral("F_Notify"), [this](ui::Form& form) {
        auto& n = static_cast<edoc::TF_Notify&>(form);
        EXPECT_EQ(n.cmbRemetente->currentText(), QStringLiteral("cobranca@frigorifico-demo.com.br"));
        EXPECT_FALSE(n.qryDestinatario.FieldByName(QStringLiteral("EMAIL")).AsString().isEmpty());
        EXPECT_EQ(n.lvAnexos->topLevelItemCount(), 1);
        dialogs.ExpectMessage(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Notificações Geradas com Sucesso!"));
        n.btnEnviar->Click();
    });
    EXPECT_TRUE(EnviaBoleto(nullptr, 1003));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO N JOIN TORKA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
                                   "WHERE N.ENVIADO = 0 AND N.ID_PROCESSO_NOTIFICACAO = 1")),
              1);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

// On demo titles with a boleto and the bank-withdrawal instruction: an open one is
// substituted (a new title of its open value, whose own boleto is then generated, and which
// gets no substitute of its own); one received in part is complemented by a title of what
// is left.
TEST_F(DemoBoletos, ADemoTitlesBoletoIsSubstitutedAndAnotherComplemented)
{
    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    const auto gera = [](double titulo) {
        LimpaClausulaIn(10);
        InsereClausulaIn(10, titulo);
        boletos::geracao::TF_eDocImpressaoBoleto edoc;
        SemAbrir(edoc);
        edoc.Empresa = 1;
        return edoc.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, DateTime::today(), QString(), true, false, false);
    };
    ASSERT_TRUE(gera(1003));
    ASSERT_TRUE(gera(1004));
    for (int t : {1003, 1004})
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) VALUES (%1, 4)").arg(t));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 200, VALOR_PAGO = 200 WHERE SEQUENCIAL_TITULO_RECEBER = 1004"));
    const auto recusa = [](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const ETituloRecusado& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(recusa([] { ConfereSubstituicao(LeSituacaoBoleto(1003)); }), QString());
    EXPECT_EQ(recusa([] { ConfereComplemento(LeSituacaoBoleto(1004)); }), QString());

    const auto novo = [this](double origem, const char* processo, const char* numero) {
        boletos::complementar::DadosComplementar d;
        d.Origem = origem;
        d.NumeroTitulo = QString::fromLatin1(numero);
        d.EspecieCobranca = 2;
        d.Banco = 237;
        d.NumeroConta = Texto(QStringLiteral("SELECT MIN(C.NUMERO_CONTA) FROM TORKA_FIN.CONTA_CORRENTE C JOIN TORKA_FIN.AGENCIA A "
                                             "ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
                                             "WHERE C.CODIGO_BANCO = 237 AND C.CODIGO_EMPRESA = 1"));
        d.ContaCorrente = Conta(QStringLiteral("SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM TORKA_FIN.CONTA_CORRENTE "
                                               "WHERE CODIGO_BANCO = 237 AND CODIGO_EMPRESA = 1 AND NUMERO_CONTA = '%1'").arg(d.NumeroConta));
        d.Vencimento = DateTime::today() + 30;
        d.OrigemProcesso = QString::fromLatin1(processo);
        d.ValorAtualizado = false;
        dialogs.ExpectMessage(std::nullopt);
        return boletos::complementar::GeraTituloComplementar(d);
    };
    const double substituto = novo(1003, "S", "45003-S");
    ASSERT_GT(substituto, 0);
    EXPECT_EQ(Texto(QStringLiteral("SELECT NUMERO_TITULO || ' ' || VALOR || ' ' || CODIGO_BANCO FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(substituto)),
              QStringLiteral("45003-S 876,5 237"));
    EXPECT_TRUE(gera(substituto));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(substituto)), 1);
    EXPECT_TRUE(recusa([substituto] { ConfereSubstituicao(LeSituacaoBoleto(substituto)); })
                    .startsWith(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado")));

    const double complemento = novo(1004, "C", "45004-C");
    ASSERT_GT(complemento, 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(complemento)),
                     1002 - 200);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

// The clerk's road on the demo: the list's Boleto button for a marked title, its boleto
// dialog's Visualiza, the slip in the library's own preview, and from there the print dialog.
TEST_F(DemoBoletos, TheListsBoletoIsShownInTheOwnPreviewAndPrintedFromThere)
{
    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo());
    lista->setAttribute(Qt::WA_DeleteOnClose, false);
    lista->Dados.Abre(1, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    db::Query& q = lista->Q_Titulo_Receber;
    lista->Dados.vSelecao = true;
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(QStringLiteral("CHECK")).SetValue(q.FieldValues(QStringLiteral("CHAVE")).AsInteger() == 1003 ? 1 : 0);
        q.Post();
    }
    lista->Dados.vSelecao = false;
    const QString impresso = pasta.filePath(QStringLiteral("impresso.pdf"));
    int paginas = 0;
    dialogs.ExpectMessage(TF_Titulo_Receber_Novo::PerguntaBoletos(1), ui::mrYes);
    dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [](ui::Form& form) {
        auto& d = static_cast<plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(form);
        d.edtDataBase->SetDate(DateTime::today());
        d.mmJustificativa->SetText(QStringLiteral("Boleto pedido pelo cliente"));
        d.B_Visualiza->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
    dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& form) {
        QApplication::processEvents();
        auto& f = static_cast<reports::TF_Preview&>(form);
        paginas = f.ppViewer1->PageCount();
        // The slip in the preview, for a look ($TORKA_SCREENSHOTS).
        if (const QString fotos = qEnvironmentVariable("TORKA_SCREENSHOTS"); !fotos.isEmpty()) {
            QDir().mkpath(fotos);
            f.resize(900, 1000);
            f.grab().save(QDir(fotos).filePath(QStringLiteral("TF_Preview_boleto.png")));
        }
        dialogs.ExpectPrintToFile(impresso);
        f.B_Imprime->Click();
        form.Close();
    });
    lista->b_BoletoClick(nullptr);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1003")), 1);
    EXPECT_EQ(paginas, 1);
    ASSERT_TRUE(QFileInfo::exists(impresso));
    EXPECT_EQ(report::ReadPdfPages(impresso, 72).PageCount(), 1);
    // The slip printed is the stored one as written: its text (the digitable line) is text.
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {impresso, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString linha = Texto(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1003"));
    ASSERT_FALSE(linha.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains(linha)) << linha.toStdString();
}

// The editor's road on the demo: title 1001 (approved, its fields locked) is saved and gets
// its boleto from the boleto tab, shown in the library's own preview.
TEST_F(DemoBoletos, TheEditorsBoletoTabGeneratesTheDemoTitlesBoleto)
{
    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo());
    lista->setAttribute(Qt::WA_DeleteOnClose, false);
    lista->Show();
    lista->Dados.Abre(1, 0, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
    ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), Variant(1001)));
    int paginas = 0;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        e.PageControl1->SetActivePage(e.TabBoleto);
        ASSERT_TRUE(e.btnAtualizaBoleto->isEnabled());
        dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [&](ui::Form& f) {
            auto& d = static_cast<plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
            d.edtDataBase->SetDate(DateTime::today());
            d.mmJustificativa->SetText(QStringLiteral("Boleto pedido pelo cliente"));
            dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& p) {
                QApplication::processEvents();
                paginas = static_cast<reports::TF_Preview&>(p).ppViewer1->PageCount();
                p.Close();
            });
            d.B_Visualiza->Click();
            f.Close();
        });
        e.btnAtualizaBoleto->Click();
        e.B_Sair->Click();
    });
    lista->B_Altera->Click();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1001")), 1);
    EXPECT_EQ(paginas, 1);
}

TEST_F(DemoBoletos, ThePefinViewRemovesItsTemporaryTitleAlsoWhenTheBoletoFails)
{
    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA) VALUES (90, 1, 77)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, CODIGO_EMPRESA, INDICADOR_TIPO_COMUNICADO, "
                           "DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_BASE) VALUES "
                           "(91, 90, 1, 'B', TRUNC(SYSDATE), TRUNC(SYSDATE) + 10, 880.50, 2, 'PEFIN-10', TRUNC(SYSDATE))"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (91, 1005)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) VALUES (91, 1006)"));
    const int titulos = Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER"));
    PefinDoTitulo pefin;
    pefin.Abre(1005);
    ASSERT_EQ(pefin.Q_BoletoSerasa.RecordCount(), 1);
    EXPECT_EQ(pefin.Q_OrigemSerasa.RecordCount(), 2);
    // A batch not yet closed.
    try {
        VisualizaBoletoPefin(pefin, 1, false, SemAbrir);
        ADD_FAILURE() << "an open batch was viewed";
    } catch (const ETituloRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa 77 ainda não foi fechada. Por favor, verifique!"));
    }
    Executa(QStringLiteral("UPDATE TORKA_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = SYSDATE, USUARIO_FECHAMENTO = 'GERENTE' WHERE ID_SERASA_PEFIN = 90"));
    pefin.Abre(1005);
    EXPECT_TRUE(VisualizaBoletoPefin(pefin, 1, false, SemAbrir));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), titulos);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 91 AND SEQUENCIAL_TITULO_GERADO IS NULL")), 1);

    // The boleto fails (a kind without a bank account behind it): nothing of the temporary title stays.
    Executa(QStringLiteral("UPDATE TORKA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO SET SEQUENCIAL_TITULO_RECEBER = 1014 WHERE SEQUENCIAL_TITULO_RECEBER = 1005"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO SET SEQUENCIAL_TITULO_RECEBER = 1015 WHERE SEQUENCIAL_TITULO_RECEBER = 1006"));
    pefin.Abre(1014);
    ASSERT_EQ(pefin.Q_BoletoSerasa.RecordCount(), 1);
    bool gerou = true;
    QString recusa;
    try {
        gerou = VisualizaBoletoPefin(pefin, 1, true, SemAbrir);
    } catch (const ETituloRecusado& e) {
        // The run's own error for the title reaches the screen.
        recusa = e.Message();
        gerou = false;
    } catch (const Exception&) {
        gerou = false;
    }
    EXPECT_FALSE(gerou);
    EXPECT_FALSE(recusa.isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), titulos);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 91 AND SEQUENCIAL_TITULO_GERADO IS NULL")), 1);
}

} // namespace
} // namespace torka::receivables::testing
