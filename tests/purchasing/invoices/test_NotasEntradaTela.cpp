// The invoice screens on the road a user takes: the approval screens' opening shows the invoice
// read only with the tabs of its category and origin and writes nothing to the file, whatever
// is typed; the entry date locks once the invoice has titles or material items; the change
// history lists the invoice's rows; the export writes the chosen notes' XML and never over a
// file already there.
#include "NotasFixture.h"

#include "edoc/GerenciadorDeTeste.h"

#include "core/U_TORKA.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/db/dialect/Packages.h"
#include "platform/db/packages/DatabasePackages.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/AberturaNotaEntrada.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/forms/C_FiltroGlobal.h"
#include "platform/report/PdfTools.h"
#include "purchasing/invoices/U_ExportarDocumentos.h"
#include "SourceDir.h"
#include "purchasing/invoices/U_HistoricoAlteracaoNFEntrada.h"
#include "purchasing/invoices/U_NotasEntrada.h"
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"
#include "ui_U_ExportarDocumentos.h"
#include "ui_U_NotasEntrada.h"
#include "ui_U_NotasEntradaDetalhe.h"

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <functional>

namespace torka::purchasing::testing {
namespace {

const Variant kLivro(DateTime::fromDate(2026, 10, 5));

// The item and tax tabs shown, by their names.
QString Abas(TF_NotasEntradaDetalhe& e)
{
    QStringList s;
    for (ui::TabSheet* t : {e.tela->TabSheet1, e.tela->TabSheet2, e.tela->TabSheet10, e.tela->TabSheet7, e.tela->TabSheet8,
                            e.tela->TabSheet4, e.tela->TabSheet3, e.tela->TabSheet5, e.tela->TabSheet6, e.tela->TabSheet9})
        if (t->TabVisible())
            s << t->objectName();
    return s.join(QLatin1Char(' '));
}

class TelaNotaTest : public NotasTest {
protected:
    // Opens the invoice as the approval screens do and runs the step on the editor.
    bool Visualiza(double nota, const std::function<void(TF_NotasEntradaDetalhe&)>& passo)
    {
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
            passo(static_cast<TF_NotasEntradaDetalhe&>(form));
            form.Close();
        });
        return AbreNotaEntradaConsulta(nullptr, 1, kLivro, nota);
    }
    void Altera(double nota, const std::function<void(TF_NotasEntradaDetalhe&)>& passo)
    {
        std::unique_ptr<TF_NotasEntrada> criada(ui::NewForm<TF_NotasEntrada>());
        TF_NotasEntrada& lista = *criada;
        FiltroNotas f;
        f.empresa = 1;
        f.dataInicial = f.dataFinal = kLivro;
        f.chave = nota;
        lista.dados.Abre(f);
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
            passo(static_cast<TF_NotasEntradaDetalhe&>(form));
            form.Close();
        });
        lista.F_NotasEntradaDetalhe->AlteraRegistro(lista.Q_Nota_Entrada());
    }
};

TEST_F(TelaNotaTest, TheApprovalRoadShowsTheInvoiceReadOnlyWithTheTabsOfItsKind)
{
    struct Caso {
        double nota;
        const char* abas;
        const char* parte;
    };
    const Caso casos[] = {
        // No cost-system date is set up: the "Financeiro" tab stays hidden.
        {800, "TabSheet1 TabSheet2 TabSheet3", "Fornecedor"},   // stock purchase in the fiscal book
        {801, "TabSheet1 TabSheet10 TabSheet3", "Fornecedor"},  // services on a debit account
        {803, "TabSheet1 TabSheet4 TabSheet3", "Cliente"},      // a customer return
        {804, "TabSheet1 TabSheet8 TabSheet3", "Fornecedor"},   // cattle-species items
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        const QByteArray antes = Arquivo();
        const long long mudancas = session->totalChanges();
        const bool aberta = Visualiza(c.nota, [&](TF_NotasEntradaDetalhe& e) {
            EXPECT_EQ(Abas(e).toStdString(), c.abas);
            EXPECT_EQ(e.tela->lblParte->text(), QLatin1String(c.parte));
            EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger(), static_cast<int>(c.nota));
            EXPECT_FALSE(e.B_Grava->isEnabled());
            EXPECT_FALSE(e.Grava1->isVisible());
            EXPECT_TRUE(e.tela->DBEdit4->isReadOnly()) << "the header is read only";
            EXPECT_FALSE(e.tela->DBEdit_Descontos->isEnabled()) << "and so are the pages";
            EXPECT_TRUE(e.tela->DBEdit_ChaveAcessoNFe->isReadOnly());
            EXPECT_FALSE(e.tela->cbUF->isEnabled());
            // What is typed anyway goes with the close, unasked.
            e.MainTable->FieldByName(QStringLiteral("NOTA_ENTRADA")).SetAsInteger(4321);
            e.MainTable->FieldByName(QStringLiteral("DESCONTOS")).SetAsFloat(99);
        });
        EXPECT_TRUE(aberta);
        EXPECT_EQ(session->totalChanges(), mudancas);
        EXPECT_EQ(Arquivo(), antes) << "viewing an invoice writes nothing";
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.LOG_TORKA")).AsInteger(), 0);
}

// The list's own buttons with their hints and keys; "Novo" and "Exclui" are not offered.
TEST_F(TelaNotaTest, TheListsButtonsCarryTheirHintsAndKeys)
{
    std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
    const struct {
        const char* botao;
        const char* dica;
        const char* tecla;
    } casos[] = {
        {"B_eDoc", "Abrir gerenciador eDoc", "Ctrl+E"},
        {"B_CartaCorrecao", "Impressão da Carta de Correção", "Ctrl+R"},
        {"B_Historico", "Exibir Histórico de Alteração", "Ctrl+H"},
        {"B_Eventos", "Exibir Histórico de Alteração", ""},
        {"B_Exportar", "Exportar o XML ou a Danfe da Nota", ""},
        {"B_Visualizar", "Visualizar Danfe da Nota", ""},
    };
    for (const auto& c : casos) {
        auto* b = lista->findChild<QAbstractButton*>(QLatin1String(c.botao));
        ASSERT_NE(b, nullptr) << c.botao;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.dica)) << c.botao;
        if (*c.tecla)  // the others keep their caption's Alt key
            EXPECT_EQ(b->shortcut().toString(), QString::fromLatin1(c.tecla)) << c.botao;
    }
    EXPECT_EQ(lista->Altera1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return)) << lista->Altera1->shortcut().toString().toStdString();
    EXPECT_FALSE(lista->B_Novo->isVisible());
    EXPECT_FALSE(lista->Novo1->isVisible());
    // The grid: the NF-e key as its last, hidden column; a selected row white on dark blue.
    auto* grade = lista->findChild<ui::DBGrid*>(QStringLiteral("gridNotas"));
    ASSERT_NE(grade, nullptr);
    const int ultima = grade->model()->columnCount() - 1;
    EXPECT_EQ(grade->Column(ultima).FieldName, QStringLiteral("ID_NOTA_FISCAL"));
    EXPECT_TRUE(grade->isColumnHidden(ultima));
    EXPECT_EQ(grade->palette().color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(grade->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
}

// On show the state boxes take their captions and font colours from the database, in either of
// the two ways it names a colour; a colour it names otherwise leaves the box's own.
TEST_F(TelaNotaTest, TheStateBoxesTakeTheDatabasesCaptionsAndColours)
{
    const auto cor = [](ui::CheckBox* c) { return c->palette().color(QPalette::WindowText); };
    const QColor comum = QApplication::palette().color(QPalette::WindowText);
    {
        std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
        lista->OnShow(lista.get());
        EXPECT_EQ(lista->tela->CkbCanceladas->text(), QStringLiteral("* Canceladas"));
        EXPECT_EQ(cor(lista->tela->CkbCanceladas), QColor(0xFF, 0, 0));
        EXPECT_EQ(cor(lista->tela->CkbDenegadas), QColor(0x80, 0, 0x80));
        EXPECT_EQ(cor(lista->tela->CkbFechadas), comum);
    }
    auto& registro = db::oracle::PackageRegistry::instance();
    registro.define("TORKA_NFE.DESCRICAO_SITUACAO_TELAS", [](db::oracle::OracleSession&, std::vector<db::oracle::SqlValue>& a) {
        const std::string situacao = a[0].toText();
        a[1] = db::oracle::SqlValue::of(std::string(situacao == "C" ? "$000080FF" : situacao == "R" ? "clNavy" : "verde"));
        a[0] = db::oracle::SqlValue::of("Notas " + situacao);
        return db::oracle::SqlValue::null();
    }, "test probe");
    struct Restaura {
        ~Restaura() { db::oracle::registerNotaEntradaRoutines(db::oracle::PackageRegistry::instance()); }
    } restaura;
    std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
    lista->OnShow(lista.get());
    const struct {
        ui::CheckBox* caixa;
        const char* legenda;
        QColor cor;
    } casos[] = {
        {lista->tela->CkbCanceladas, "Notas C", QColor(0xFF, 0x80, 0x00)},  // "$00BBGGRR"
        {lista->tela->CkbDenegadas, "Notas R", QColor(0, 0, 0x80)},
        {lista->tela->CkbFechadas, "Notas F", comum},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.caixa->text(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(cor(c.caixa), c.cor) << c.legenda;
    }
}

// The editor marks a supply invoice for the database at show: an ordinary purchase is one, a
// customer return and a producer's invoice are not; the mark is cleared with the editor.
TEST_F(TelaNotaTest, TheEditorMarksASupplyInvoiceForTheDatabaseAndClearsTheMarkWhenItGoes)
{
    auto& registro = db::oracle::PackageRegistry::instance();
    std::vector<double> marcas;
    registro.define("TORKA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", [&](db::oracle::OracleSession&, std::vector<db::oracle::SqlValue>& a) {
        marcas.push_back(a.at(0).number());
        return db::oracle::SqlValue::null();
    }, "test probe");
    struct Restaura {
        ~Restaura() { db::oracle::registerNotaEntradaRoutines(db::oracle::PackageRegistry::instance()); }
    } restaura;
    const struct {
        double nota;
        double marca;
    } casos[] = {{800, 1}, {803, 0}, {804, 0}};
    for (const auto& c : casos) {
        marcas.clear();
        Altera(c.nota, [](TF_NotasEntradaDetalhe&) {});
        ASSERT_EQ(marcas.size(), 2u) << c.nota;
        EXPECT_EQ(marcas[0], c.marca) << c.nota << " at show";
        EXPECT_EQ(marcas[1], 0) << c.nota << " cleared with the editor";
    }
}

// Opened, the invoice row shows its values in the money look and its access key with the
// separators, typed back into its 44 digits; for a Paraguayan company the number takes the
// company's document mask.
TEST_F(TelaNotaTest, TheInvoiceRowShowsItsValuesKeyAndNumberInTheirFormats)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 1234567.5, SUBSTITUICAO_ICMS = 0.5 "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, MASCARA_NUMERO_DOCUMENTO) "
                                   "VALUES (1, '000-000-0000000')"));
    const struct {
        int pais;
        const char* numero;
    } casos[] = {{1058, "1234"}, {5860, "000-000-0001234"}};
    for (const auto& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = %1").arg(c.pais));
        std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
        FiltroNotas f;
        f.empresa = 1;
        f.dataInicial = f.dataFinal = kLivro;
        f.chave = 800;
        lista->dados.Abre(f);
        db::Query& q = lista->Q_Nota_Entrada();
        ASSERT_FALSE(q.IsEmpty());
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_TOTAL")).DisplayText(), QStringLiteral("1.234.567,50")) << c.pais;
        EXPECT_EQ(q.FieldByName(QStringLiteral("SUBSTITUICAO_ICMS")).DisplayText(), QStringLiteral("0,50")) << c.pais;
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOTA_ENTRADA")).DisplayText(), QString::fromLatin1(c.numero)) << c.pais;
        db::Field& chave = q.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"));
        EXPECT_EQ(chave.Text(), QStringLiteral("35-2610-11.222.333/0001-81-55-001-000001234-112345678-7"));
        q.Edit();
        chave.SetText(QStringLiteral("35-2610-11.222.333/0001-81-55-001-000001234-112345678-7"));
        EXPECT_EQ(chave.AsString(), QString::fromLatin1(kChaveNota800));
        q.Cancel();
    }
}

TEST_F(TelaNotaTest, AnInvoiceTheListDoesNotShowIsNotOpened)
{
    dialogs.ExpectMessage(QStringLiteral("Nota de entrada não encontrada ou não permitida para este usuário."));
    EXPECT_FALSE(AbreNotaEntradaConsulta(nullptr, 1, kLivro, 805)) << "an open invoice is never listed";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 1 WHERE ID_CATEGORIA = 2"));
    dialogs.ExpectMessage(std::nullopt);
    EXPECT_FALSE(AbreNotaEntradaConsulta(nullptr, 1, kLivro, 801)) << "a category the user may not see";
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.CATEGORIA_ENTRADA_USUARIO (ID_CATEGORIA, USUARIO) VALUES (2, 'ANA')"));
    EXPECT_TRUE(Visualiza(801, [](TF_NotasEntradaDetalhe&) {}));
}

TEST_F(TelaNotaTest, AParaguayanCompanyShowsTheStampPanelAndIva)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
    for (double nota : {800.0, 801.0})
        Visualiza(nota, [&](TF_NotasEntradaDetalhe& e) {
            EXPECT_FALSE(e.tela->PnlControleTimbrado->isHidden());
            EXPECT_EQ(e.tela->gbIcmsIpi->title(), QStringLiteral("IVA"));
            EXPECT_FALSE(e.tela->btnModificaImposto->isEnabled());
            const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
            if (!pasta.isEmpty()) {
                e.resize(900, 640);
                e.grab().save(QDir(pasta).filePath(QStringLiteral("nota_entrada_%1.png").arg(nota)));
            }
        });
}

TEST_F(TelaNotaTest, AnElectricityModelTakesTheCompanysConnectionAndAStampNumberNamesTheSuppliersStamp)
{
    for (const char* linha :
         {"INSERT INTO TORKA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO) VALUES (1, 2, 3)",
          "INSERT INTO TORKA_FIS.TIPO_LIGACAO_ENERGIA (CODIGO, DESCRICAO) VALUES (2, 'TRIFASICO')",
          "INSERT INTO TORKA_FIS.GRUPO_TENSAO_ENERGIA (CODIGO, DESCRICAO) VALUES (3, 'B1 RESIDENCIAL')",
          "INSERT INTO TORKA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, DATA_VALIDADE) "
          "VALUES (41, 10, '12345678', DATE '2027-01-31')"})
        ExecutaComoDono(QString::fromUtf8(linha));
    Altera(801, [&](TF_NotasEntradaDetalhe& e) {
        db::Dataset& q = *e.MainTable;
        const auto campo = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString().toStdString(); };
        EXPECT_TRUE(e.tela->pnlNotaEnergiaEletrica->isHidden());
        EXPECT_EQ(e.tela->cbTipoLigacao->Items(), QStringList{QStringLiteral("2 - TRIFASICO")});
        q.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).SetAsString(QStringLiteral("06"));
        e.tela->DBEdit_Modelo->OnExit(e.tela->DBEdit_Modelo);
        EXPECT_FALSE(e.tela->pnlNotaEnergiaEletrica->isHidden());
        EXPECT_EQ(campo("CODIGO_TIPO_LIGACAO") + "/" + campo("CODIGO_GRUPO_TENSAO"), "2/3") << "the company's defaults";
        e.Grava();
        q.Edit();
        // Another model zeroes both.
        q.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).SetAsString(QStringLiteral("01"));
        e.tela->DBEdit_Modelo->OnExit(e.tela->DBEdit_Modelo);
        EXPECT_EQ(campo("CODIGO_TIPO_LIGACAO") + "/" + campo("CODIGO_GRUPO_TENSAO"), "0/0");

        q.FieldByName(QStringLiteral("NUMERO_TIMBRADO")).SetAsString(QStringLiteral("999"));
        dialogs.ExpectMessage(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
        EXPECT_THROW(e.tela->edtNumeroTimbrado->OnExit(e.tela->edtNumeroTimbrado), EAbort);
        q.FieldByName(QStringLiteral("NUMERO_TIMBRADO")).SetAsString(QStringLiteral("12345678"));
        e.tela->edtNumeroTimbrado->OnExit(e.tela->edtNumeroTimbrado);
        EXPECT_EQ(campo("ID_CONTROLE_TIMBRADO"), "41");
        EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_VALIDADE")).AsDateTime().toQDate(), QDate(2027, 1, 31));
        q.Cancel();
        e.MainTable->CancelUpdates();
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_TIPO_LIGACAO || '/' || CODIGO_GRUPO_TENSAO || '/' || NVL(ID_CONTROLE_TIMBRADO, 0) "
                                   "FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801"))
                  .AsString(),
              QStringLiteral("2/3/0"));
}

TEST_F(TelaNotaTest, TheEntryDateLocksOnceTheInvoiceHasTitlesOrMaterialItems)
{
    struct Caso {
        const char* nome;
        const char* linha;
        bool habilitada;
    };
    const Caso casos[] = {
        {"no titles, no items", nullptr, true},
        {"an item without material", "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 801)",
         true},
        {"a material item", "UPDATE TORKA_MAT.ITEM_ENTRADA SET SEQUENCIAL_MATERIAL = 7001", false},
        {"a title through the due dates",
         "DELETE FROM TORKA_MAT.ITEM_ENTRADA; INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, "
         "SEQUENCIAL_TITULO_PAGAR) VALUES (801, 1)",
         false},
        {"a title through its own invoice key",
         "DELETE FROM TORKA_MAT.VENCIMENTOS_NOTA; INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
         "VALOR, SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 1, 320, 801)",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.linha)
            for (const QString& s : QString::fromUtf8(c.linha).split(QStringLiteral("; ")))
                ExecutaComoDono(s);
        Altera(801, [&](TF_NotasEntradaDetalhe& e) { EXPECT_EQ(e.tela->DBDateEdit_Entrada->isEnabled(), c.habilitada); });
    }
    // A customer return is not touched by the lock.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 803"));
    Altera(803, [&](TF_NotasEntradaDetalhe& e) { EXPECT_TRUE(e.tela->DBDateEdit_Entrada->isEnabled()); });
}

TEST_F(TelaNotaTest, TheHistoryListsTheInvoicesRows)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, "
                                   "NOME_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_NOVO) VALUES (800, DATE '2026-10-07', 'BETO', "
                                   "'NOTA_ENTRADA', 'SERIE', '1', '2')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, "
                                   "NOME_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_NOVO) VALUES (800, DATE '2026-10-06', 'ANA', "
                                   "'NOTA_ENTRADA', 'DESCONTOS', '0', '") +
                    QString(300, QLatin1Char('9')) + QStringLiteral("')"));
    for (double nota : {800.0, 801.0}) {
        TF_HistoricoAlteracaoNFEntrada tela;
        tela.SetSequencialNota(nota);
        QStringList linhas;
        dialogs.ExpectModal(QStringLiteral("F_HistoricoAlteracaoNFEntrada"), [&](ui::Form& form) {
            for (tela.Q_Historico.First(); !tela.Q_Historico.Eof(); tela.Q_Historico.Next())
                linhas << tela.Q_Historico.FieldByName(QStringLiteral("NOME_CAMPO")).AsString() + QLatin1Char(':') +
                              QString::number(tela.Q_Historico.FieldByName(QStringLiteral("VALOR_NOVO")).AsString().size());
            form.Close();
        });
        tela.ShowModal();
        const QStringList esperadas = nota == 800 ? QStringList{QStringLiteral("DESCONTOS:255"), QStringLiteral("SERIE:1")} : QStringList{};
        EXPECT_EQ(linhas, esperadas) << nota;
    }
}

TEST_F(TelaNotaTest, TheExportListsTheChosenNotesAndKeepsFilesAlreadyThere)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, ARQUIVO_NFE) VALUES "
                                   "(9801, '35261011222333000181550010000099991000000017', '<nfeProc>9801</nfeProc>')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc>9800</nfeProc>' WHERE ID_NOTA_FISCAL = 9800"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES (9802, '1')"));
    const auto naClausula = [this] {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 25")).AsInteger();
    };
    EXPECT_FALSE(ListaNotasParaExportar({9800, 9802, 9801})) << "one note without its XML stops them all";
    EXPECT_EQ(naClausula(), 0);
    ASSERT_TRUE(ListaNotasParaExportar({9800, 9801}));
    EXPECT_EQ(naClausula(), 2);

    QTemporaryDir pasta;
    const QString existente = pasta.filePath(QStringLiteral("35261011222333000181550010000099991000000017.xml"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("o arquivo do usuário");
    }
    const ResultadoExportacao r = ExportaXmlNotas(pasta.path());
    EXPECT_EQ(r.gravados, 1);
    EXPECT_EQ(r.mantidos, QStringList{QStringLiteral("35261011222333000181550010000099991000000017.xml")});
    QFile novo(pasta.filePath(QStringLiteral("35261011222333000181550010000012341123456787.xml")));
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_EQ(novo.readAll(), QByteArray("<nfeProc>9800</nfeProc>"));
    QFile velho(existente);
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), QByteArray("o arquivo do usuário"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

TEST_F(TelaNotaTest, TheExportScreenZipsTheChosenNotesXml)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, ARQUIVO_NFE) VALUES "
                                   "(9801, '35261011222333000181550010000099991000000017', '<nfeProc>9801</nfeProc>')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc>9800</nfeProc>' WHERE ID_NOTA_FISCAL = 9800"));
    ASSERT_TRUE(ListaNotasParaExportar({9800, 9801}));
    QTemporaryDir pasta;
    dialogs.ExpectModal(QStringLiteral("F_ExportarDocumentos"), [&](ui::Form& form) {
        auto& tela = static_cast<TF_ExportarDocumentos&>(form);
        tela.tela->edtPasta->setText(pasta.path());
        dialogs.ExpectMessage(QStringLiteral("XML(s) exportado(s) com sucesso!"));
        tela.B_Exportar->Click();
        form.Close();
    });
    TF_ExportarDocumentos tela;
    tela.pCarregarParametros(2, 1, QString());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ArquivosCompactados - XML.zip")});
}

TEST_F(TelaNotaTest, TheListsExportNeedsAChosenNote)
{
    TF_NotasEntrada lista;
    lista.qryGrid.Close();
    dialogs.ExpectMessage(QStringLiteral("Selecione ao menos uma nota para continuar."));
    EXPECT_THROW(lista.ExportarClick(), EAbort);
}

// The files the list hands the desktop to open.
struct ShellDeTeste : ShellArquivos {
    bool abre(const QString& arquivo) override
    {
        abertos << arquivo;
        return true;
    }
    bool imprime(const QString&) override { return true; }
    QStringList abertos;
};

TEST_F(TelaNotaTest, TheListShowsTheChosenNotesDanfeAndItsFilterNarrowsTheGrid)
{
    QFile f(test::sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/danfe/nfe-autorizada.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '%1' WHERE ID_NOTA_FISCAL = 9800")
                        .arg(QString::fromUtf8(f.readAll()).replace(u'\'', QStringLiteral("''"))));
    ShellDeTeste shell;
    DefineShell(&shell);
    {
        TF_NotasEntrada lista;
        lista.OnShow(&lista);
        lista.tela->dtInicial->SetDate(kLivro);
        lista.tela->dtFinal->SetDate(kLivro);
        lista.ExecutaConsulta1->OnClick(nullptr);
        ASSERT_GT(lista.qryGrid.RecordCount(), 1);
        ASSERT_TRUE(lista.qryGrid.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 800));
        lista.qryGrid.Edit();
        lista.qryGrid.FieldByName(QStringLiteral("SELECAO")).SetAsInteger(1);
        lista.qryGrid.Post();
        // The DANFE drawn by the kit from the note's XML, merged and opened.
        dialogs.ExpectMessage(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."));
        lista.VisualizarClick();
        ASSERT_EQ(shell.abertos.size(), 1);
        EXPECT_EQ(torka::testing::PdfPageCount(shell.abertos[0]), 1);
        EXPECT_TRUE(torka::testing::PdfText(shell.abertos[0]).contains(QStringLiteral("DANFE")));

        // The filter over the invoices; the grid shows what it left.
        dialogs.ExpectModal(QStringLiteral("F_FiltroGlobal"), [](ui::Form& form) {
            auto& dlg = static_cast<forms::TF_FiltroGlobal&>(form);
            dlg.SetCriterio(QStringLiteral("NOTA_ENTRADA = 501"));
            dlg.B_OK->Click();
        });
        lista.B_Filtro->Click();
        ASSERT_EQ(lista.qryGrid.RecordCount(), 1);
        EXPECT_EQ(lista.qryGrid.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger(), 801);
        EXPECT_EQ(lista.Q_Nota_Entrada().RecordCount(), 1);
    }
    DefineShell(nullptr);
}

TEST_F(TelaNotaTest, TheListOpensTheCompanysManagerOnTheInvoicesNFe)
{
    QStringList chamadas;
    edoc::InstalaGerenciadorNativo([&] { return std::make_unique<edoc::testing::GerenciadorDeTeste>(QStringLiteral("nativo"), &chamadas); });
    for (double nota : {800.0, 801.0}) {
        TF_NotasEntrada lista;
        lista.qryGrid.Close();
        FiltroNotas f;
        f.empresa = 1;
        f.dataInicial = f.dataFinal = kLivro;
        f.chave = nota;
        lista.dados.Abre(f);
        if (nota == 801.0)
            dialogs.ExpectMessage(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
        lista.eDocClick();
    }
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("Ex_F_Nota_Entrada_Novo"), QStringLiteral("gerenciarNFe 9800")}));
    edoc::LiberaGerenciadoresEdoc();
    edoc::InstalaGerenciadorNativo(nullptr);
}

} // namespace
} // namespace torka::purchasing::testing
