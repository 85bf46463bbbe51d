// The payables list and the title editor on screen (offscreen), on the demo database on disk:
// a title entered and saved through "&Grava" and changed through the list with its audit row,
// both read back by another process; the number and species checks of "&Grava"; the currency
// exit; a visaed title opened read-only and closed untouched; the listing's totals read back
// from its PDF; pictures of both screens.
#include "TitulosPagarFixture.h"

#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QComboBox>
#include <QTest>

#include <array>
#include <map>

namespace torka::payables::testing {
namespace {

class TelasTitulos : public TitulosPagarTest {
public:
    void SetUp() override
    {
        TitulosPagarTest::SetUp();
        lista = ui::NewForm<TF_Titulo_Pagar>();
        lista->resize(1100, 560);
        lista->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
    }
    void TearDown() override
    {
        delete lista;
        TitulosPagarTest::TearDown();
    }
    db::Query& Q() { return lista->Q_TituloPagar(); }
    db::Field& F(const char* nome) { return Q().FieldByName(QLatin1String(nome)); }
    static TF_Titulo_Pagar_Detalhe& Editor(ui::Form& f) { return static_cast<TF_Titulo_Pagar_Detalhe&>(f); }
    // A picture of a screen into the folder of TORKA_SCREENSHOTS (nothing without it).
    static void Captura(QWidget& tela, const QString& nome)
    {
        const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
        if (!pasta.isEmpty())
            tela.grab().save(QDir(pasta).filePath(nome));
    }
    QString Banco(const QString& sql) { return OutroProcesso(sql); }

    TF_Titulo_Pagar* lista = nullptr;
};

TEST_F(TelasTitulos, TheListShowsTheVisibleOpenTitlesWithTheirComputedValues)
{
    ASSERT_TRUE(Q().Active());
    EXPECT_EQ(lista->tela->ComboBox1->count(), 14);
    EXPECT_EQ(lista->tela->ComboBox2->count(), 9);
    lista->tela->ComboBox1->setCurrentIndex(9);
    EXPECT_EQ(lista->tela->ComboBox2->count(), 6);
    EXPECT_EQ(lista->tela->Combo_Empresa->currentText(), "<Todas>");
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20011)));
    EXPECT_DOUBLE_EQ(F("VALOR_ATUALIZADO").AsFloat(), 940);
    EXPECT_DOUBLE_EQ(F("VALOR_ABERTO").AsFloat(), 950);
    EXPECT_EQ(F("SITUACAO").AsString(), "Pendente");
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20009)));
    EXPECT_DOUBLE_EQ(F("VALOR_TITULO").AsFloat(), 8000 * 5.25);
    EXPECT_EQ(F("CIFRA").AsString(), "US$");
    Captura(*lista, QStringLiteral("lista_titulos_pagar.png"));
}

// The field combo names each field by its caption, the grid's own where the grid shows the
// field, and the caption chosen searches that field.
TEST_F(TelasTitulos, TheFieldComboShowsCaptionsAndSearchesTheirColumn)
{
    QComboBox& campos = *lista->tela->ComboBox1;
    for (int i = 0; i < campos.count(); ++i)
        EXPECT_FALSE(campos.itemText(i).contains(u'_')) << campos.itemText(i).toStdString();
    struct Coluna { int item; const char* campo; };
    const Coluna colunas[] = {{0, "NUMERO_TITULO"}, {1, "SEQUENCIAL_TITULO_PAGAR"}, {2, "CODIGO_ESPECIE"},
                              {3, "NUMERO_TITULO_BANCO"}, {4, "RAZAO_SOCIAL_FORNECEDOR"}, {7, "DATA_VENCIMENTO"},
                              {8, "DATA_BAIXA"}, {9, "VALOR"}, {11, "NUMERO_ORDEM_VENDA"}};
    ui::DBGrid& grade = *lista->tela->DBGrid1;
    for (const Coluna& c : colunas) {
        int coluna = -1;
        for (int k = 0; k < grade.ColumnCount(); ++k)
            if (grade.Column(k).FieldName == QLatin1String(c.campo))
                coluna = k;
        ASSERT_GE(coluna, 0) << c.campo;
        EXPECT_EQ(campos.itemText(c.item), grade.Model()->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString()) << c.campo;
    }
    campos.setCurrentIndex(campos.findText(QStringLiteral("Número")));
    lista->tela->ComboBox2->setCurrentIndex(lista->tela->ComboBox2->findText(QStringLiteral("Contendo")));
    lista->tela->Word_Search->setText(QStringLiteral("7001"));
    lista->tela->B_Pesquisa->Click();
    ASSERT_EQ(Q().RecordCount(), 1);
    EXPECT_EQ(F("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 20001);
}

TEST_F(TelasTitulos, ANewTitleIsEnteredAndSavedThroughGravaForAnotherProcessToRead)
{
    int chave = 0;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        EXPECT_EQ(Q().State(), db::DataSetState::Insert);
        EXPECT_EQ(editor.tela->RG_Origem->Items().size(), 7);
        EXPECT_FALSE(editor.tela->RG_Origem->ItemEnabled(2));  // Adiantamento
        EXPECT_FALSE(editor.tela->RG_Origem->ItemEnabled(6));  // Folha Pagamento
        chave = F("SEQUENCIAL_TITULO_PAGAR").AsInteger();
        F("CODIGO_FORNECEDOR").SetAsInteger(501);
        editor.DBEdit2Exit();
        EXPECT_EQ(F("RAZAO_SOCIAL_FORNECEDOR").AsString(), "Curtume São José Ltda");
        editor.tela->DBEdit1->setText(QString::fromUtf8("Nº 55ª-São"));
        editor.DBEdit1Exit();
        EXPECT_EQ(F("NUMERO_TITULO").AsString(), "N. 55.-Sao");
        F("VALOR").SetAsFloat(500);
        F("JUROS_MULTA").SetAsFloat(2);
        editor.dbMultaPercExit();
        EXPECT_DOUBLE_EQ(F("MULTA").AsFloat(), 10);
        F("JUROS_MORA").SetAsFloat(1);
        editor.dbMoraPercExit();
        F("VALOR_JUROS").SetAsFloat(7);
        editor.DBEdit12Exit();
        EXPECT_DOUBLE_EQ(F("MORA_DIARIA").AsFloat(), 0);  // the fixed interest left last wins
        F("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(5)));
        editor.DBDateEdit2Exit();
        EXPECT_FALSE(F("DATA_VENCIMENTO").IsNull());
        editor.DBEdit7Exit();
        EXPECT_DOUBLE_EQ(F("VALOR_TITULO").AsFloat(), 500);
        EXPECT_DOUBLE_EQ(F("VALOR_LIQUIDO").AsFloat(), 507);
        Captura(form, QStringLiteral("editor_titulo_pagar.png"));
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Banco(QStringLiteral("SELECT NUMERO_TITULO, VALOR, MULTA, MORA_DIARIA, VALOR_JUROS, ORIGEM, USUARIO_CRIACAO FROM "
                                   "TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              "N. 55.-Sao\t500\t10\t0\t7\tD\tJOAO");
}

TEST_F(TelasTitulos, GravaRefusesAnEmptyNumberOrSpeciesBeforeSavingAnything)
{
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        F("RAZAO_SOCIAL_FORNECEDOR").SetAsString(QStringLiteral("X"));
        dialogs.ExpectMessage(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"));
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
        F("NUMERO_TITULO").SetAsString(QStringLiteral("A1"));
        F("CODIGO_ESPECIE").Clear();
        dialogs.ExpectMessage(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
        EXPECT_EQ(Q().State(), db::DataSetState::Insert);
        // Leaving the currency empty warns and keeps the focus there.
        editor.tela->DBEdit4->setText(QString());
        F("CODIGO_INDICE").Clear();
        dialogs.ExpectMessage(QStringLiteral("Moeda Inválida"));
        EXPECT_THROW(editor.DBEdit4Exit(), torka::EAbort);
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        editor.Close();
    });
    const QString antes = Banco(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR"));
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(Banco(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR")), antes);
}

TEST_F(TelasTitulos, AChangeFromTheListIsSavedWithItsAuditRowInOneTransaction)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 0"));
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20001)));
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        EXPECT_EQ(Q().State(), db::DataSetState::Edit);
        // The list on screen locks the value, number and supplier of a stored title.
        EXPECT_FALSE(editor.tela->DBEdit7->isEnabled());
        EXPECT_FALSE(editor.tela->DBEdit2->isEnabled());
        F("OBSERVACAO").SetAsString(QStringLiteral("Pagar na sexta"));
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Banco(QStringLiteral("SELECT OBSERVACAO FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20001")),
              "Pagar na sexta");
    const QString log = Banco(QStringLiteral("SELECT ACTION, OBSERVACAO FROM TORKA.LOG_TORKA"));
    EXPECT_TRUE(log.startsWith(QStringLiteral("Alteração\tChave: 20001; Emissao: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Valor: 12.500,00"))) << log.toStdString();
}

TEST_F(TelasTitulos, AVisaedTitleLockedByTheCompanyOpensReadOnlyAndClosesUntouched)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, "
                           "USUARIO, DATA) VALUES (20903, 20003, 'V', 'MARIA', SYSDATE)"));
    QTest::mouseClick(lista->tela->B_Pesquisa, Qt::LeftButton);
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20003)));
    const QString antes = Banco(QStringLiteral("SELECT * FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20003"));
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        EXPECT_EQ(Q().State(), db::DataSetState::Browse);
        EXPECT_FALSE(editor.AtivaOuDesativa);
        EXPECT_FALSE(editor.tela->DBEdit4->isEnabled());
        editor.Close();
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_EQ(Q().State(), db::DataSetState::Browse);
    EXPECT_FALSE(Q().UpdatesPending());
    EXPECT_EQ(Banco(QStringLiteral("SELECT * FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20003")), antes);
}

TEST_F(TelasTitulos, TheListingPrintsTheBoxesAndTheTotalsPerCurrency)
{
    const QString pdf = pasta.filePath(QStringLiteral("listagem.pdf"));
    auto anterior = report::SetPreviewHandler([&](report::Report& r) { r.ExportPdf(pdf); });
    lista->tela->CheckBox3->SetChecked(true);
    QTest::mouseClick(lista->tela->B_Pesquisa, Qt::LeftButton);
    QTest::mouseClick(lista->B_Print, Qt::LeftButton);
    report::SetPreviewHandler(anterior);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Listagem de Títulos a Pagar")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vr. Atualizado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DUP 7001/1")));
    // The open titles of the demo the user sees (all but the settled ones and the payroll, whose
    // species he may not use): value, open value and paid value summed per currency (a US$
    // title is not added to the R$ ones), and the updated value, in R$ on every row, once.
    std::map<QString, std::array<double, 3>> porMoeda;
    QStringList moedas;
    double atualizado = 0;
    for (Q().First(); !Q().Eof(); Q().Next()) {
        const QString moeda = F("CIFRA").AsString().trimmed();
        if (!moedas.contains(moeda))
            moedas << moeda;
        auto& somas = porMoeda[moeda];
        somas[0] += F("VALOR").AsFloat();
        somas[1] += F("VALOR_ABERTO").AsFloat();
        somas[2] += F("VALOR_PAGO").AsFloat();
        atualizado += F("VALOR_ATUALIZADO").AsFloat();
    }
    EXPECT_TRUE(moedas.contains(QStringLiteral("US$"))) << "the demo lists a dollar title";
    QStringList linhasTotal;
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(QStringLiteral("Total")))
            linhasTotal << l.simplified();
    auto br = [](double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); };
    QStringList esperadas;
    for (const QString& moeda : moedas) {
        const auto& somas = porMoeda[moeda];
        esperadas << QStringLiteral("Total %1 %2 %3 %4").arg(moeda, br(somas[0]), br(somas[1]), br(somas[2]));
    }
    esperadas << QStringLiteral("Total atualizado (R$) %1").arg(br(atualizado));
    EXPECT_EQ(linhasTotal, esperadas);
}

// The rows a field's search offers: its statement run with its bound values (the word search
// with "%"), the result column of each row as text.
QStringList OferecidosPelaPesquisa(const PesquisaDeCampo& p)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(p.sql);
    for (const auto& [nome, valor] : p.parametros)
        q.ParamByName(nome).SetValue(valor);
    if (p.buscaPorPalavra)
        q.ParamByName(QStringLiteral("WordSearch")).SetAsString(QStringLiteral("%"));
    q.Open();
    QStringList valores;
    for (; !q.Eof(); q.Next())
        valores << q.Fields(p.resultado - 1).AsString();
    return valores;
}

// One search button: the value the user picks, the field it fills and what the field's exit
// then shows.
struct BotaoDePesquisa {
    CampoPesquisado campo;
    const char* escolhido;
    const char* coluna;
    const char* derivado;  // the column the exit fills, nullptr where the field has no exit
    const char* esperado;
};

TEST_F(TelasTitulos, EachSearchButtonOffersItsRowsAndWritesThePickedValueThroughTheFieldsExit)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (20001, 'FO')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR) "
                           "VALUES (20008, 20001, 1, 502)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR) "
                           "VALUES (20009, 20001, 1, 501)"));
    Executa(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET ID_ENTIDADE = 9500 + CODIGO_FORNECEDOR - 500 "
                           "WHERE CODIGO_FORNECEDOR IN (501, 503)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                           "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO) "
                           "VALUES (9001, 9501, 9503, 237, '2372', '8', '12345', '6', 'J')"));
    const BotaoDePesquisa botoes[] = {
        {CampoPesquisado::Empresa, "1", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", nullptr},
        {CampoPesquisado::Local, "1", "CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_LOCAL", nullptr},
        {CampoPesquisado::Especie, "TIT", "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", nullptr},
        {CampoPesquisado::Fornecedor, "502", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", nullptr},
        {CampoPesquisado::Indice, "2", "CODIGO_INDICE", "DESCRICAO_INDICE", nullptr},
        {CampoPesquisado::Banco, "237", "CODIGO_BANCO", "NOME_BANCO", "Bradesco"},
        {CampoPesquisado::Contrato, "20008", "ID_CONTRATO", nullptr, nullptr},
    };
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        QStringList oferecidos;
        QString escolha;
        editor.ExecutaPesquisa = [&](const PesquisaDeCampo& p) {
            oferecidos = OferecidosPelaPesquisa(p);
            return oferecidos.contains(escolha) ? Variant(escolha) : Variant();
        };
        for (const BotaoDePesquisa& b : botoes) {
            SCOPED_TRACE(b.coluna);
            escolha = QLatin1String(b.escolhido);
            editor.PesquisaCampo(b.campo);
            EXPECT_TRUE(oferecidos.contains(escolha)) << oferecidos.join(u',').toStdString();
            EXPECT_EQ(F(b.coluna).AsString(), escolha);
            if (b.derivado) {
                EXPECT_FALSE(F(b.derivado).AsString().isEmpty());
                if (b.esperado) EXPECT_EQ(F(b.derivado).AsString(), QString::fromUtf8(b.esperado));
            }
        }
        // The contracts offered are those of the title's supplier or of none.
        editor.PesquisaCampo(CampoPesquisado::Contrato);
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("20009")));
        // Species are those the user may use only.
        escolha = QStringLiteral("IMP");
        editor.PesquisaCampo(CampoPesquisado::Especie);
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("IMP")));
        EXPECT_EQ(F("CODIGO_ESPECIE").AsString(), "TIT");
        // Payees: the entities the supplier's accounts pay, with their bank data.
        F("CODIGO_FORNECEDOR").SetAsInteger(501);
        escolha = QStringLiteral("503");
        editor.PesquisaCampo(CampoPesquisado::Favorecido);
        EXPECT_EQ(oferecidos, QStringList{QStringLiteral("503")});
        EXPECT_EQ(F("RAZAO_FAVORECIDO").AsString(), "Embalagens Paulista S.A.");
        EXPECT_EQ(F("BANCO_FAV").AsString(), "237-Bradesco");
        EXPECT_EQ(F("CODIGO_AGENCIA_FAV").AsString(), "2372-8");
        EXPECT_EQ(F("CONTA_CORRENTE_FAV").AsString(), "12345-6");
        EXPECT_EQ(editor.tela->lblCNPJ->text(), "CNPJ");
        // A payee the supplier's accounts do not pay is refused on leaving the field.
        F("CODIGO_FAVORECIDO").SetAsInteger(502);
        dialogs.ExpectMessage(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"));
        EXPECT_THROW(editor.edtFavorecidoExit(), torka::EAbort);
        EXPECT_TRUE(F("RAZAO_FAVORECIDO").IsNull());
        // The payee search needs the supplier.
        F("CODIGO_FORNECEDOR").Clear();
        EXPECT_THROW(editor.PesquisaCampo(CampoPesquisado::Favorecido), torka::Exception);
        Q().Cancel();
        editor.Close();
    });
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    const QStringList erros = TakeHandlerErrors();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// The sales-order panel shows on a title settled by compensation against a receivable of its
// creditor as a client; its label names the title's order as the list moves and after the
// order's search (F3 in the field) or typing.
TEST_F(TelasTitulos, ACompensatedTitleShowsItsSalesOrderWhichTheSearchAndTheFieldChange)
{
    for (const char* sql : {
             "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, ID_ORDEM_VENDA, DESCRICAO) VALUES (91, 4601, 'OV 4601 Hong Kong')",
             "INSERT INTO TORKA_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, ID_ORDEM_VENDA, DESCRICAO) VALUES (92, 4602, 'OV 4602 Santiago')",
             "UPDATE TORKA_FIN.TITULO_PAGAR SET ID_ORDEM_VENDA = 4601 WHERE SEQUENCIAL_TITULO_PAGAR = 20001",
         })
        Executa(QString::fromUtf8(sql));
    // The settling ERP's transactions: title 20001 paid by a compensation ("CD") with a
    // receipt and a liquidation of the same transaction; 20003 by a bank payment type.
    for (const char* sql : {
             "INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, RECEBER) VALUES (901, 'Compensação', 'CD', 1, 1)",
             "INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR, RECEBER) VALUES (902, 'Banco', 'B', 1, 1)",
             "INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
             "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (931, 99001, 901, 100, 100, TRUNC(SYSDATE))",
             "INSERT INTO TORKA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, DATA) VALUES (941, TRUNC(SYSDATE))",
             "INSERT INTO TORKA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, DATA) VALUES (942, TRUNC(SYSDATE))",
             "INSERT INTO TORKA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA) VALUES (951, 941, 901)",
             "INSERT INTO TORKA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA) VALUES (952, 942, 902)",
             "INSERT INTO TORKA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (961, 20001, 100)",
             "INSERT INTO TORKA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (962, 20003, 100)",
             "INSERT INTO TORKA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR, ID_TRANSACAO_TITULO_PAGAR, "
             "SEQUENCIAL_RECEBIMENTO_FATURA, ID_TRANSACAO_LIQUIDACAO) VALUES (971, 961, 931, 941)",
             "INSERT INTO TORKA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR, ID_TRANSACAO_TITULO_PAGAR, "
             "SEQUENCIAL_RECEBIMENTO_FATURA, ID_TRANSACAO_LIQUIDACAO) VALUES (972, 962, 931, 942)",
             "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) SELECT 501, 'Curtume São José Ltda' FROM DUAL "
             "WHERE NOT EXISTS (SELECT 1 FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 501)",
         })
        ExecutaComoDono(QString::fromUtf8(sql));
    QTest::mouseClick(lista->tela->B_Pesquisa, Qt::LeftButton);
    struct Caso {
        int chave;
        bool painel;
        const char* ordem;
    };
    // 20003's transaction is a bank payment; 20005 has none.
    for (const Caso& c : {Caso{20001, true, "OV 4601 Hong Kong"}, Caso{20003, false, ""}, Caso{20005, false, ""}}) {
        SCOPED_TRACE(c.chave);
        ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(c.chave)));
        EXPECT_EQ(lista->F_Titulo_Pagar_Detalhe->tela->lblOrdemVenda->text(), QString::fromUtf8(c.ordem));
        bool painel = !c.painel;
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
            auto& editor = Editor(form);
            painel = editor.tela->pnlOrdemVenda->isVisibleTo(&editor);
            if (c.chave == 20001) {
                // The search offers the orders and writes the one picked; the label follows.
                QStringList oferecidos;
                editor.ExecutaPesquisa = [&](const PesquisaDeCampo& p) {
                    oferecidos = OferecidosPelaPesquisa(p);
                    return Variant(QStringLiteral("4602"));
                };
                QTest::keyClick(editor.tela->edtOrdemExp, Qt::Key_F3);
                EXPECT_TRUE(oferecidos.contains(QStringLiteral("4601")) && oferecidos.contains(QStringLiteral("4602")))
                    << oferecidos.join(u',').toStdString();
                EXPECT_EQ(F("ID_ORDEM_VENDA").AsInteger(), 4602);
                EXPECT_EQ(editor.tela->lblOrdemVenda->text(), QStringLiteral("OV 4602 Santiago"));
                // A number of no order empties the label; F3 waits for an enabled button.
                F("ID_ORDEM_VENDA").SetAsInteger(4999);
                editor.edtOrdemExpExit();
                EXPECT_EQ(editor.tela->lblOrdemVenda->text(), QString());
                editor.tela->btnOrdemVenda->setEnabled(false);
                oferecidos.clear();
                QTest::keyClick(editor.tela->edtOrdemExp, Qt::Key_F3);
                EXPECT_TRUE(oferecidos.isEmpty());
            }
            Q().Cancel();
            editor.Close();
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_EQ(painel, c.painel);
    }
    // The creditor must be a client too.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 501"));
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20001)));
    bool painel = true;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        painel = Editor(form).tela->pnlOrdemVenda->isVisibleTo(&form);
        Q().Cancel();
        form.Close();
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_FALSE(painel);
    const QStringList erros = TakeHandlerErrors();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(TelasTitulos, LeavingTheInvoiceOriginUnlinksTheInvoicesWithTheSaveAndNotOnCancel)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 70061 WHERE SEQUENCIAL_TITULO_PAGAR = 20004"));
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (70061, 20004)"));
    const QString vinculo = QStringLiteral(
        "SELECT T.ORIGEM, T.SEQUENCIAL_NOTA_ENTRADA, (SELECT COUNT(*) FROM TORKA_MAT.VENCIMENTOS_NOTA V "
        "WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) FROM TORKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = 20004");
    const QString pergunta = QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?");
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20004)));
    auto escolheOutrasDespesas = [&](TF_Titulo_Pagar_Detalhe& editor) {
        F("ORIGEM").SetAsString(QStringLiteral("D"));
        ASSERT_EQ(editor.tela->RG_Origem->ItemIndex(), 3);
        editor.RG_OrigemClick();
    };
    // No: the group goes back to the invoices; Yes, then cancel: nothing leaves.
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        EXPECT_TRUE(editor.tela->TabSheet6->TabVisible());
        dialogs.ExpectMessage(pergunta, ui::mrNo);
        escolheOutrasDespesas(editor);
        EXPECT_EQ(editor.tela->RG_Origem->ItemIndex(), 0);
        EXPECT_EQ(F("ORIGEM").AsString(), "M");
        dialogs.ExpectMessage(pergunta, ui::mrYes);
        escolheOutrasDespesas(editor);
        EXPECT_FALSE(editor.tela->TabSheet6->TabVisible());
        EXPECT_EQ(Banco(vinculo), "M\t70061\t1");
        Q().Cancel();
        editor.Close();
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Banco(vinculo), "M\t70061\t1");
    // Yes and save: the title and its unlinking are written together.
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20004)));
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        dialogs.ExpectMessage(pergunta, ui::mrYes);
        escolheOutrasDespesas(editor);
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Banco(vinculo), "D\t\t0");
}

TEST_F(TelasTitulos, TheCloseHoldsAChangedTitleToItsCostLinesMinimumTermUnlessAConversionMadeIt)
{
    // The collection place asks no minimum; the budget item of title 20001's cost lines asks
    // 45 days, and the title runs 30.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0, ID_PARAMETRO = 1 WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 4101, 45)"));
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20001)));
    bool recusou = false;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        editor.NO_Update = true;  // the close asks nothing, so the change stays pending
        F("OBSERVACAO").SetAsString(QStringLiteral("Prazo curto"));
        editor.tela->PageControl1->SetActivePage(editor.tela->TabSheet5);
        dialogs.ExpectMessage(QStringLiteral("O prazo de vencimento deve ser maior que 45 dias!"));
        editor.Close();
        QCoreApplication::processEvents();  // the modal loop's close check
        recusou = editor.isVisible();
        EXPECT_EQ(editor.tela->PageControl1->ActivePage(), editor.tela->TabSheet1);
        // A title a conversion made is not held to the term.
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
                               "SEQUENCIAL_TITULO_DESTINO) VALUES (1, 20002, 20001)"));
        editor.Close();
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(recusou);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(TelasTitulos, TheCloseLetsATitleReleasedForTheUserThroughItsMinimumTerm)
{
    // Title 20001 runs 30 days against its budget item's 45; a release of its supplier and
    // number lets it close, but only for the user it was given to.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0, ID_PARAMETRO = 1 WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 4101, 45)"));
    auto libera = [&](const char* usuario) {
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                               "USUARIO_LIBERADO) SELECT CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, '%1' "
                               "FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20001")
                    .arg(QLatin1String(usuario)));
    };
    libera("MARIA");
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20001)));
    bool recusouSemLiberacao = false, fechouLiberado = false;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        editor.NO_Update = true;  // the close asks nothing, so the change stays pending
        F("OBSERVACAO").SetAsString(QStringLiteral("Prazo liberado"));
        dialogs.ExpectMessage(QStringLiteral("O prazo de vencimento deve ser maior que 45 dias!"));
        editor.Close();
        QCoreApplication::processEvents();  // the modal loop's close check
        recusouSemLiberacao = editor.ModalResult() == ui::mrNone;
        libera("joao");  // the user's name as typed in the release
        editor.Close();
        QCoreApplication::processEvents();
        fechouLiberado = editor.ModalResult() != ui::mrNone;
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(recusouSemLiberacao);
    EXPECT_TRUE(fechouLiberado);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(TelasTitulos, TheCollectionPlaceOfAStoredTitleFollowsItsDueDateSituationAndIntegration)
{
    struct Caso {
        int diasAteVencer;
        const char* situacao;
        const char* recno;
        bool habilitado;
    };
    const Caso casos[] = {
        {1, "P", "", false},
        {20, "P", "", true},
        {1, "N", "", true},
        {1, "P", "123", true},  // integrated from the former system
    };
    for (const Caso& c : casos) {
        // The approval situation is the packages' to write: set as the owner.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + %1, SITUACAO_APROVACAO = '%2', "
                               "NUMERO_RECNO_DATAFLEX = '%3' WHERE SEQUENCIAL_TITULO_PAGAR = 20001")
                    .arg(c.diasAteVencer)
                    .arg(QLatin1String(c.situacao), QLatin1String(c.recno)));
        QTest::mouseClick(lista->tela->B_Pesquisa, Qt::LeftButton);
        ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20001)));
        bool habilitado = !c.habilitado;
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
            auto& editor = Editor(form);
            habilitado = editor.tela->DBEdit13->isEnabled();
            EXPECT_EQ(editor.tela->B_Local->isEnabled(), habilitado);
            Q().Cancel();
            editor.Close();
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
        EXPECT_EQ(habilitado, c.habilitado) << c.diasAteVencer << " " << c.situacao << " " << c.recno;
    }
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(TelasTitulos, AContractsTitleHasNoNewButtonAndTheOthersCloseUp)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'T' WHERE SEQUENCIAL_TITULO_PAGAR = 20001"));
    QTest::mouseClick(lista->tela->B_Pesquisa, Qt::LeftButton);
    ASSERT_TRUE(Q().Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), Variant(20001)));
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = Editor(form);
        EXPECT_FALSE(editor.B_Novo->isVisibleTo(&editor));
        EXPECT_FALSE(editor.Novo1->isEnabled());
        EXPECT_TRUE(editor.Novo1->shortcut().isEmpty());
        EXPECT_EQ(editor.B_Grava->x(), editor.B_Novo->x());  // "&Grava" takes the place of "&Novo"
        Q().Cancel();
        editor.Close();
    });
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

} // namespace
} // namespace torka::payables::testing
