// Users' templates as the database keeps them: the document group's user compared by equality,
// the statements refused unless they only read, run with the pane's values (a list through
// TORKA.CLAUSULA_IN, an internal parameter left without value), one document per record of
// every top-level statement, and a report template printed over its "RBpp_" pipelines.
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "edoc/frame/modelos/ModelosDocumento.h"
#include "edoc/frame/modelos/PacoteZip.h"
#include "edoc/frame/modelos/U_ImprimeDocumento.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/report/Report.h"
#include "platform/report/StoredLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace torka::edoc::testing {
namespace {

QByteArray termo()
{
    return EscrevePacoteZip({
        {QStringLiteral("word/document.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body><w:p><w:r><w:t>Nota &lt;&lt;numero_</w:t></w:r><w:r><w:t>doc</w:t></w:r><w:r><w:t>umento&gt;&gt; de "
         "&lt;&lt;RAZAO_SOCIAL&gt;&gt; [&lt;&lt;INTERNO&gt;&gt;]</w:t></w:r></w:p></w:body></w:document>"},
    });
}

QString corpo(const QString& arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    for (const EntradaZip& e : LePacoteZip(f.readAll(), arquivo))
        if (e.nome == QLatin1String("word/document.xml"))
            return QString::fromUtf8(e.dados)
                .section(QStringLiteral("<w:body>"), 1)
                .remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .trimmed();
    return {};
}

class ModelosDocumentoTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO TORKA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (10, 1)",
                 "INSERT INTO TORKA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (20, 2)",
                 "INSERT INTO TORKA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'ANA')",
                 "INSERT INTO TORKA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (2, 'ANXA')",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, ID_GRUPO_DOCUMENTO_PASTA) "
                 "VALUES (1, 'Termo de Compromisso', 'D', 'C:\\modelos\\..\\termo.docx', 10)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, ID_GRUPO_DOCUMENTO_PASTA) "
                 "VALUES (2, 'Declaração', 'D', 'decl.docx', 20)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, ID_GRUPO_DOCUMENTO_PASTA) "
                 "VALUES (3, 'Relação de Notas', 'R', 10)",
                 // The invoices of the listed numbers, and a second top-level statement with the internal parameter.
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES "
                 "(1, 1, 'NOTAS', 'SELECT NUMERO_DOCUMENTO, RAZAO_SOCIAL FROM TORKA_NFE.NOTA_FISCAL WHERE SERIE = :SERIE AND "
                 "NUMERO_DOCUMENTO IN (SELECT TO_NUMBER(CARACTER) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 3) AND ID_NOTA_FISCAL > 7000 "
                 "ORDER BY NUMERO_DOCUMENTO')",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES "
                 "(2, 1, 'EXTRA', 'SELECT 99 AS NUMERO_DOCUMENTO, ''Avulso'' AS RAZAO_SOCIAL, NVL(:interno, ''sem valor'') AS INTERNO "
                 "FROM DUAL')",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, PESQUISA) "
                 "VALUES (3, 1, 'PESQ', 'SELECT ''1'' AS CODIGO, ''Série única'' AS DESCRICAO FROM DUAL', 1)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES "
                 "(4, 2, 'APAGA', 'SELECT 1 FROM DUAL; DELETE FROM TORKA_NFE.NOTA_FISCAL')",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES "
                 "(5, 3, 'NOTAS', 'SELECT NUMERO_DOCUMENTO FROM TORKA_NFE.NOTA_FISCAL WHERE NUMERO_DOCUMENTO IN "
                 "(SELECT TO_NUMBER(CARACTER) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 3) AND ID_NOTA_FISCAL > 7000 ORDER BY 1')",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, ORDEM) VALUES "
                 "(1, 'ROMANEIOS', 'Notas', 'Lista de Valores', 3)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, VALOR_DEFAULT, ORDEM, "
                 "PESQUISA_DESCRICAO, ID_MODELO_DOCUMENTO_QUERY, TAMANHO) VALUES (1, 'SERIE', 'Série', 'Caracter', '1', 1, 1, 3, 40)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, TIPO, VALOR_DEFAULT, ORDEM, PARAMETRO_INTERNO) "
                 "VALUES (1, 'INTERNO', 'Caracter', 'padrão', 2, 1)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, TIPO, ORDEM) VALUES "
                 "(3, 'NOTAS', 'Lista de Valores', 3)",
             })
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    void gravaModelo(int id, const QByteArray& blob)
    {
        auto dono = db::EngineSession::open(path);
        db::Database outra(QStringLiteral("Dono"));
        outra.SetHandle(dono);
        db::Query q(QStringLiteral("Dono"));
        q.SQL().SetText(QStringLiteral("UPDATE TORKA.MODELO_DOCUMENTO SET MODELO = :M WHERE ID_MODELO_DOCUMENTO = :ID"));
        q.ParamByName(QStringLiteral("M")).SetValue(Variant::blob(blob));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecSQL();
    }
    QTemporaryDir pasta;
};

TEST_F(ModelosDocumentoTest, OnlyTheUsersOwnGroupsGiveTheirTemplates)
{
    EXPECT_EQ(DescricaoModeloDoUsuario(1), std::optional<QString>(QStringLiteral("Termo de Compromisso")));
    EXPECT_EQ(DescricaoModeloDoUsuario(2), std::nullopt);
    EXPECT_EQ(DescricaoModeloDoUsuario(77), std::nullopt);
    // A "_" in the user's name matches no other user's group.
    db::oracle::OracleDialect::stateOf(*session)->user = "AN_A";
    EXPECT_EQ(DescricaoModeloDoUsuario(2), std::nullopt);
    EXPECT_EQ(DescricaoModeloDoUsuario(1), std::nullopt);
}

TEST_F(ModelosDocumentoTest, OnlyStatementsThatReadAreRun)
{
    for (const char* aceito : {"select 1 from dual", "/* DELETE */ WITH a AS (SELECT 1 X FROM DUAL) SELECT X FROM a",
                               "SELECT 'DELETE; DROP' AS T FROM DUAL;", "SELECT 1 FROM DUAL -- UPDATE\n"})
        EXPECT_NO_THROW(VerificaSomenteLeitura(QString::fromUtf8(aceito), QStringLiteral("M"))) << aceito;
    for (const char* recusado : {"DELETE FROM TORKA_NFE.NOTA_FISCAL", "SELECT 1 FROM DUAL; DELETE FROM T",
                                 "WITH a AS (SELECT 1 FROM DUAL) DELETE FROM T", "SELECT * FROM T FOR UPDATE",
                                 "BEGIN NULL; END;", "  ", "INSERT INTO T SELECT 1 FROM DUAL"})
        EXPECT_THROW(VerificaSomenteLeitura(QString::fromUtf8(recusado), QStringLiteral("M")), Exception) << recusado;

    auto modelo = LeModelo(2);
    ASSERT_TRUE(modelo.has_value());
    try {
        GeraDocumentos(*modelo, ConsultasDoModelo(2), {}, {}, pasta.path());
        ADD_FAILURE() << "not refused";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Declaração\""))) << e.what();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_NFE.NOTA_FISCAL")).AsFloat(), 54.0);
}

TEST_F(ModelosDocumentoTest, EachRecordOfEachTopLevelStatementGetsItsDocument)
{
    gravaModelo(1, termo());
    auto modelo = LeModelo(1);
    ASSERT_TRUE(modelo.has_value());
    const auto parametros = ParametrosDoModelo(1, true);
    ASSERT_EQ(parametros.size(), 3u);
    EXPECT_EQ(ParametrosDoModelo(1, false).size(), 2u);  // the internal one stays out of the pane
    const auto consultas = ConsultasDoModelo(1);
    ASSERT_EQ(consultas.size(), 2u);  // the lookup is no data
    // Three lines of the list: three rows under its key (a stale one cleared first).
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA.CLAUSULA_IN"));
    InsereClausulaIn(3, Variant(QStringLiteral("40")));
    const ValoresParametros valores{{QStringLiteral("ROMANEIOS"), Variant(QStringLiteral("3\r\n1\r\n5"))}};
    const QStringList docs = GeraDocumentos(*modelo, consultas, parametros, valores, pasta.path());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 3")).AsFloat(), 3.0);
    ASSERT_EQ(docs.size(), 4);
    EXPECT_EQ(QFileInfo(docs[0]).fileName(), QStringLiteral("termo0.docx"));
    EXPECT_EQ(QFileInfo(docs[0]).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());
    EXPECT_EQ(corpo(docs[0]), QStringLiteral("Nota 1 de CLIENTE 1 [<<INTERNO>>]"));
    EXPECT_EQ(corpo(docs[1]), QStringLiteral("Nota 3 de CLIENTE 3 [<<INTERNO>>]"));
    EXPECT_EQ(corpo(docs[2]), QStringLiteral("Nota 5 de CLIENTE 5 [<<INTERNO>>]"));
    EXPECT_EQ(corpo(docs[3]), QStringLiteral("Nota 99 de Avulso [sem valor]"));
}

TEST_F(ModelosDocumentoTest, AReportTemplatePrintsOverItsStatementsPipelines)
{
    report::StoredLayout l;
    report::StoredBand detalhe{QStringLiteral("detalhe"), report::BandKind::Detail, 6};
    report::StoredBox numero;
    numero.Kind = report::StoredBoxKind::Field;
    numero.Width = 30;
    numero.Height = 5;
    numero.Pipeline = QStringLiteral("RBpp_NOTAS");
    numero.Field = QStringLiteral("NUMERO_DOCUMENTO");
    detalhe.Boxes.push_back(numero);
    l.Bands.push_back(detalhe);
    l.Pipeline = QStringLiteral("RBpp_NOTAS");
    gravaModelo(3, report::WriteStoredLayout(l));
    auto modelo = LeModelo(3);
    ASSERT_TRUE(modelo.has_value() && modelo->relatorio());
    RelatorioModelo r = MontaRelatorioModelo(*modelo, ConsultasDoModelo(3), ParametrosDoModelo(3, true),
                                             {{QStringLiteral("NOTAS"), Variant(QStringLiteral("7\n2"))}});
    EXPECT_EQ(r.relatorio->Prepare().PageTexts(0), (QStringList{QStringLiteral("2"), QStringLiteral("7")}));
}

struct ShellGravado : ShellArquivos {
    QStringList abertos;
    bool abre(const QString& arquivo) override
    {
        abertos << arquivo;
        return true;
    }
    bool imprime(const QString&) override { return false; }
};

class ImprimeDocumentoTest : public ModelosDocumentoTest {
protected:
    void SetUp() override
    {
        ModelosDocumentoTest::SetUp();
        gravaModelo(1, termo());
        DefineShell(&shell);
        tela = std::make_unique<TF_ImprimeDocumento>();
        tela->impressora.disponivel = [this] { return libreOffice; };
        tela->impressora.imprime = [this](const QString& arquivo, const QString& impressora, int copias) {
            impressos << QStringLiteral("%1 %2 %3").arg(QFileInfo(arquivo).fileName(), impressora).arg(copias);
        };
        tela->impressora.trabalhosNaFila = [this](const QString&) { return fila > 0 ? fila-- : 0; };
        tela->impressora.espera = [this](int ms) { esperado += ms; };
    }
    void TearDown() override
    {
        tela.reset();
        DefineShell(nullptr);
        // The viewed documents' folder stays for the desktop's programs; the test's goes.
        for (const QString& aberto : shell.abertos)
            QFileInfo(aberto).absoluteDir().removeRecursively();
        ModelosDocumentoTest::TearDown();
    }
    ShellGravado shell;
    std::unique_ptr<TF_ImprimeDocumento> tela;
    bool libreOffice = true;
    QStringList impressos;
    int fila = 0;
    int esperado = 0;
};

const QString Concluido = QStringLiteral("Processo Concluído!");

TEST_F(ImprimeDocumentoTest, ThePaneHoldsTheParametersOfTheUsersTemplate)
{
    dialogs.ExpectMessage(QStringLiteral("Informe um modelo antes !!!"));
    tela->B_VisualizaClick(tela->B_Visualiza);

    tela->edtDocumento->setText(QStringLiteral("2"));
    dialogs.ExpectMessage(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
    EXPECT_THROW(tela->edtDocumentoExit(), EAbort);
    EXPECT_EQ(tela->lblDocumento->text(), QStringLiteral("<Nenhum>"));

    tela->edtDocumento->setText(QStringLiteral("1"));
    tela->edtDocumentoExit();
    EXPECT_EQ(tela->lblDocumento->text(), QStringLiteral("Termo de Compromisso"));
    EXPECT_NE(tela->gbParametros->findChild<QLineEdit*>(QStringLiteral("SERIE")), nullptr);
    EXPECT_NE(tela->gbParametros->findChild<QPlainTextEdit*>(QStringLiteral("ROMANEIOS")), nullptr);
    EXPECT_EQ(tela->gbParametros->findChild<QWidget*>(QStringLiteral("INTERNO")), nullptr);
    EXPECT_EQ(tela->gbParametros->height(), 25 + 25 + 25 + 28);
    EXPECT_EQ(tela->valoresDoPainel().value(QStringLiteral("SERIE")).AsString(), QStringLiteral("1"));
    // The typed code shows its description from the parameter's lookup.
    auto* serie = tela->gbParametros->findChild<QLineEdit*>(QStringLiteral("SERIE"));
    emit serie->editingFinished();
    EXPECT_EQ(tela->gbParametros->findChild<QLabel*>(QStringLiteral("lblPsqSERIE"))->text(), QStringLiteral("Série única"));
    EXPECT_NE(tela->gbParametros->findChild<QToolButton*>(QStringLiteral("psqSERIE")), nullptr);
}

TEST_F(ImprimeDocumentoTest, WithoutTheScreenTheDocumentsAreViewedOrPrintedOnTheChosenPrinter)
{
    dialogs.ExpectMessage(Concluido);
    tela->VisualizaDocumentoSemTela(1, {{QStringLiteral("romaneios"), QStringLiteral("1\r\n3")}}, tela->B_Visualiza);
    ASSERT_EQ(shell.abertos.size(), 3);
    EXPECT_EQ(corpo(shell.abertos[1]), QStringLiteral("Nota 3 de CLIENTE 3 [<<INTERNO>>]"));

    // The print dialog cancelled: nothing printed, no message.
    dialogs.ExpectPrint(false);
    tela->ImprimeDocumentoSemTela(1, {{QStringLiteral("ROMANEIOS"), QStringLiteral("5")}}, tela->B_Visualiza);
    EXPECT_TRUE(impressos.isEmpty());

    fila = 3;
    dialogs.ExpectPrint(true, 2, QStringLiteral("Laser")).ExpectMessage(Concluido);
    tela->ImprimeDocumentoSemTela(1, {{QStringLiteral("ROMANEIOS"), QStringLiteral("5")}}, tela->B_Visualiza);
    EXPECT_EQ(impressos, (QStringList{QStringLiteral("termo0.docx Laser 2"), QStringLiteral("termo1.docx Laser 2")}));
    EXPECT_EQ(esperado, 500 + 3 * 500 + 500);  // the queue emptied after three looks

    // The queue that never empties is waited for no longer than the setting says.
    fila = 1000000;
    esperado = 0;
    impressos.clear();
    dialogs.ExpectPrint(true, 1, QStringLiteral("Laser")).ExpectMessage(Concluido);
    tela->ImprimeDocumentoSemTela(1, {{QStringLiteral("ROMANEIOS"), QStringLiteral("5")}}, tela->B_Visualiza);
    EXPECT_EQ(esperado, 2 * EsperaMaximaSpoolerMs());

    libreOffice = false;
    dialogs.ExpectMessage(std::nullopt);
    tela->ImprimeDocumentoSemTela(1, {}, tela->B_Visualiza);
    EXPECT_TRUE(dialogs.Calls().back().text.contains(QStringLiteral("LibreOffice")));
}

// A template of a group the user is not in is refused on every road: the field's exit
// however often it runs, both buttons after it, and the screenless prints.
TEST_F(ImprimeDocumentoTest, ATemplateOfAnotherGroupIsRefusedOnEveryRoad)
{
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, ID_GRUPO_DOCUMENTO_PASTA) "
        "VALUES (4, 'Outro', 'D', 'outro.docx', 20)"));
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES "
        "(7, 4, 'NOTAS', 'SELECT NUMERO_DOCUMENTO, RAZAO_SOCIAL FROM TORKA_NFE.NOTA_FISCAL')"));
    gravaModelo(4, termo());
    const QString recusa = QStringLiteral("Atenção! Documento não localizado. Por favor verifique.");

    tela->edtDocumento->setText(QStringLiteral("4"));
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.ExpectMessage(recusa);
        EXPECT_THROW(tela->edtDocumentoExit(), EAbort) << vez;
        EXPECT_EQ(tela->lblDocumento->text(), QStringLiteral("<Nenhum>"));
    }
    for (QObject* botao : {static_cast<QObject*>(tela->B_Visualiza), static_cast<QObject*>(tela->B_Imprime)}) {
        dialogs.ExpectMessage(recusa);
        tela->B_VisualizaClick(botao);
    }
    dialogs.ExpectMessage(recusa);
    tela->VisualizaDocumentoSemTela(4, {}, tela->B_Visualiza);
    dialogs.ExpectMessage(recusa);
    tela->ImprimeDocumentoSemTela(4, {}, tela->B_Visualiza);
    EXPECT_TRUE(shell.abertos.isEmpty()) << shell.abertos.join(u' ').toStdString();
    EXPECT_TRUE(impressos.isEmpty());

    // A template of the user's own, typed after it, is taken.
    tela->edtDocumento->setText(QStringLiteral("1"));
    tela->edtDocumentoExit();
    EXPECT_EQ(tela->lblDocumento->text(), QStringLiteral("Termo de Compromisso"));
}

// F3 in a field that has a search, a text or a list, runs that search.
TEST_F(ImprimeDocumentoTest, F3InAFieldWithASearchRunsIt)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.MODELO_DOCUMENTO_PARAMETRO SET PESQUISA_DESCRICAO = 1, ID_MODELO_DOCUMENTO_QUERY = 3 "
                                   "WHERE NOME = 'ROMANEIOS'"));
    tela->edtDocumento->setText(QStringLiteral("1"));
    tela->edtDocumentoExit();
    auto* serie = tela->gbParametros->findChild<QLineEdit*>(QStringLiteral("SERIE"));
    auto* lista = tela->gbParametros->findChild<QPlainTextEdit*>(QStringLiteral("ROMANEIOS"));
    ASSERT_TRUE(serie && lista);
    serie->clear();
    for (QWidget* campo : {static_cast<QWidget*>(serie), static_cast<QWidget*>(lista)}) {
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"),
                            [](ui::Form& f) { static_cast<forms::TF_PesquisaGlobal5&>(f).B_OKClick(nullptr); });
        QTest::keyClick(campo, Qt::Key_F3);
        EXPECT_TRUE(dialogs.Pending().isEmpty()) << campo->objectName().toStdString();
    }
    EXPECT_EQ(serie->text(), QStringLiteral("1"));
    EXPECT_EQ(tela->gbParametros->findChild<QLabel*>(QStringLiteral("lblPsqSERIE"))->text(), QStringLiteral("Série única"));
    EXPECT_EQ(lista->toPlainText(), QStringLiteral("1"));
    // Another key types as it always did.
    QTest::keyClick(serie, Qt::Key_2);
    EXPECT_EQ(serie->text(), QStringLiteral("12"));
}

// A list's lookup statement names another field of the pane (":SERIE"): it is bound to that
// field's text, never spliced into the statement.
TEST_F(ImprimeDocumentoTest, AListsLookupIsBoundToTheOtherPaneFieldsValues)
{
    ExecutaComoDono(QStringLiteral(
        "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, PESQUISA) "
        "VALUES (6, 1, 'PESQ_NOTAS', 'SELECT NUMERO_DOCUMENTO, RAZAO_SOCIAL FROM TORKA_NFE.NOTA_FISCAL WHERE SERIE = :serie AND "
        "ID_NOTA_FISCAL BETWEEN 7001 AND 7003 ORDER BY 1', 1)"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.MODELO_DOCUMENTO_PARAMETRO SET PESQUISA_DESCRICAO = 1, ID_MODELO_DOCUMENTO_QUERY = 6 "
                                   "WHERE NOME = 'ROMANEIOS'"));
    tela->edtDocumento->setText(QStringLiteral("1"));
    tela->edtDocumentoExit();
    auto* serie = tela->gbParametros->findChild<QLineEdit*>(QStringLiteral("SERIE"));
    auto* lista = tela->gbParametros->findChild<QPlainTextEdit*>(QStringLiteral("ROMANEIOS"));
    auto* botao = tela->gbParametros->findChild<QToolButton*>(QStringLiteral("psqROMANEIOS"));
    ASSERT_TRUE(serie && lista && botao);
    const struct {
        const char* serie;
        int linhas;
    } casos[] = {{"1", 3}, {"1' OR '1' = '1", 0}, {"9", 0}};
    for (const auto& c : casos) {
        serie->setText(QString::fromUtf8(c.serie));
        int linhas = -1;
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&linhas](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(f);
            linhas = pesquisa.Query.RecordCount();
            if (linhas > 0)
                pesquisa.B_OKClick(nullptr);
            else
                pesquisa.AbortModal(ui::mrCancel);
        });
        botao->click();
        EXPECT_EQ(linhas, c.linhas) << c.serie;
    }
    // The first search's first row went to the list.
    EXPECT_EQ(lista->toPlainText(), QStringLiteral("1"));
}

} // namespace
} // namespace torka::edoc::testing
