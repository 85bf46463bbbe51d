// The attachments of a payable title: the cleaned file names, the runnable types, the row's
// checks, a 5 MB file stored with its row and read back byte for byte by another process over
// its second session, and the opening through the desktop, which asks first for runnable types
// and says when writing or opening fails.
#include "FilhosFixture.h"

#include "core/U_TORKA_Arquivos.h"
#include "finance/payables/children/AnexosTitulo.h"
#include "finance/payables/children/NotasEntradaTitulo.h"
#include "finance/payables/children/U_Titulo_Pagar_Notas_Entrada.h"
#include "platform/ui/DBGrid.h"
#include "ui_U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "ui_U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/values/Exceptions.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace torka::payables::testing {
namespace {

TEST(NomeSeguroDoAnexo, NeverAFolderAndTheExtensionKept)
{
    struct Caso {
        const char *guardado, *esperado;
    };
    const Caso casos[] = {
        {"nota fiscal.v2.pdf", "nota_fiscal_v2.pdf"},
        {"relatorio.pdf.pdf", "relatorio.pdf"},  // the extension's text is taken out earlier too
        {"../x.sh", "___x.sh"},
        {"..\\..\\boot.ini", "______boot.ini"},
        {"C:/Windows/notepad.exe", "C__Windows_notepad.exe"},
        {"a.b/../../evil", "a_b_____.evil"},
        {"recibo", "recibo"},
        {".pdf", "anexo.pdf"},
        {"a|b?c*\"d\".txt", "a_b_c__d_.txt"},
    };
    for (const Caso& c : casos) {
        const QString nome = NomeSeguroDoAnexo(QString::fromUtf8(c.guardado));
        EXPECT_EQ(nome, QString::fromUtf8(c.esperado)) << c.guardado;
        EXPECT_FALSE(nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.startsWith(QLatin1Char('.')));
    }
    EXPECT_EQ(LimpaNomeArquivo(QStringLiteral("a b\"c%d*e,f.g/h:i<j>k?l\\m|n")), QStringLiteral("a_b_c_d_e_f_g_h_i_j_k_l_m_n"));
}

TEST(TipoExecutavel, ScriptsAndProgramsAreAskedFor)
{
    for (const char* nome : {"x.sh", "instala.EXE", "macro.vbs", "run.desktop", "a.py", "setup.msi", "ferramenta.jar"})
        EXPECT_TRUE(TipoExecutavel(QLatin1String(nome))) << nome;
    for (const char* nome : {"nota.pdf", "foto.jpg", "planilha.xlsx", "leia", "texto.txt"})
        EXPECT_FALSE(TipoExecutavel(QLatin1String(nome))) << nome;
}

// The desktop's opener, recording instead of starting programs.
class ShellGravador : public ShellArquivos {
public:
    bool abre(const QString& arquivo) override
    {
        abertos << arquivo;
        return aceita;
    }
    bool imprime(const QString&) override { return false; }
    QStringList abertos;
    bool aceita = true;
};

class AnexosTest : public FilhosTest {
public:
    void SetUp() override
    {
        FilhosTest::SetUp();
        DefineShell(&shell);
        titulos = std::make_unique<TituloPagarDataset>();
        anexos = std::make_unique<AnexosTitulo>(*titulos);
        titulos->AbreTitulo(20011);
        anexos->Reabre();
    }
    void TearDown() override
    {
        anexos.reset();
        titulos.reset();
        DefineShell(nullptr);
        FilhosTest::TearDown();
    }
    db::Query& A() { return anexos->Q_TituloPagarAnexos; }
    // A file of the fixture's folder with these bytes.
    QString Arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Stores an attachment as the dialog does: the row, the picked file, the save.
    double Anexa(const QString& nome, const QString& caminho, const QString& descricao = QStringLiteral("Documento"))
    {
        A().Insert();
        A().FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
        A().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
        anexos->arquivoAnexado = caminho;
        const double id = A().FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).AsFloat();
        A().Post();
        return id;
    }
    static QByteArray Aleatorios(int tamanho)
    {
        QByteArray bytes(tamanho, Qt::Uninitialized);
        QRandomGenerator gerador(37);
        for (char& b : bytes) b = static_cast<char>(gerador.bounded(256));
        return bytes;
    }
    ShellGravador shell;
    std::unique_ptr<TituloPagarDataset> titulos;
    std::unique_ptr<AnexosTitulo> anexos;
};

TEST_F(AnexosTest, AnAttachmentNeedsAFileAndADescription)
{
    A().Insert();
    A().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Contrato"));
    dialogs.ExpectMessage(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
    EXPECT_THROW(A().Post(), EAbort);
    A().FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(QStringLiteral("contrato.pdf"));
    A().FieldByName(QStringLiteral("DESCRICAO")).Clear();
    dialogs.ExpectMessage(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."));
    EXPECT_THROW(A().Post(), EAbort);
    A().Cancel();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 20011")), 0);
}

TEST_F(AnexosTest, AFiveMegabyteFileIsReadBackWholeByAnotherProcess)
{
    const QByteArray bytes = Aleatorios(5 * 1024 * 1024);
    const double id = Anexa(QStringLiteral("planta da câmara.dwg"), Arquivo(QStringLiteral("planta.dwg"), bytes));
    EXPECT_TRUE(anexos->arquivoAnexado.isEmpty());
    EXPECT_FALSE(A().UpdatesPending());
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM TORKA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 20011")),
              QStringLiteral("planta da câmara.dwg\t<blob 5242880 bytes>"));

    // This program run again as a process of its own opens the database, reads the attachment
    // over its second session and writes it out.
    const QString saida = pasta.filePath(QStringLiteral("lido.bin"));
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TORKA_ANEXO_BASE"), arquivo);
    ambiente.insert(QStringLiteral("TORKA_ANEXO_ID"), QString::number(id, 'f', 0));
    ambiente.insert(QStringLiteral("TORKA_ANEXO_SAIDA"), saida);
    ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    p.setProcessEnvironment(ambiente);
    p.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
            {QStringLiteral("--gtest_filter=AnexoOutroProcesso.DISABLED_LeOAnexo"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    QFile lido(saida);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lido.readAll() == bytes);
}

// Run only by the test above, in a process of its own.
TEST(AnexoOutroProcesso, DISABLED_LeOAnexo)
{
    db::Database base(QStringLiteral("Data_Base"));
    const QString arquivo = qEnvironmentVariable("TORKA_ANEXO_BASE");
    base.Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO", "PASSWORD=Segredo1"});
    base.Open();
    const ConteudoAnexo anexo = LeAnexo(qEnvironmentVariable("TORKA_ANEXO_ID").toDouble());
    ASSERT_TRUE(anexo.encontrado);
    QFile saida(qEnvironmentVariable("TORKA_ANEXO_SAIDA"));
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
    saida.write(anexo.bytes);
}

TEST_F(AnexosTest, AFileThatCannotBeReadStoresNothing)
{
    A().Insert();
    A().FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(QStringLiteral("sumiu.pdf"));
    A().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Comprovante"));
    anexos->arquivoAnexado = pasta.filePath(QStringLiteral("sumiu.pdf"));
    dialogs.ExpectMessage(QStringLiteral("Não foi possível ler o arquivo ") + anexos->arquivoAnexado + QStringLiteral("."));
    EXPECT_THROW(A().Post(), EAbort);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 20011")), 0);
}

TEST_F(AnexosTest, OpeningWritesTheFileUnderItsCleanedNameAndAsksForRunnableTypes)
{
    const double id = Anexa(QStringLiteral("../x.sh"), Arquivo(QStringLiteral("x.sh"), QByteArray("#!/bin/sh\necho oi\n")));
    const QString esperado = AnexosTitulo::PastaAnexos() + QStringLiteral("___x.sh");
    QFile::remove(esperado);
    const QString pergunta = QStringLiteral("O arquivo \"___x.sh\" é de um tipo que pode executar programas no computador. "
                                            "Deseja abri-lo mesmo assim?");
    dialogs.ExpectMessage(pergunta, ui::mrNo);
    EXPECT_TRUE(anexos->AbreAnexo(id).isEmpty());
    EXPECT_TRUE(shell.abertos.isEmpty());
    dialogs.ExpectMessage(pergunta, ui::mrYes);
    EXPECT_EQ(anexos->AbreAnexo(id), esperado);
    EXPECT_EQ(shell.abertos, QStringList{esperado});
    EXPECT_FALSE(QFile::exists(QFileInfo(AnexosTitulo::PastaAnexos()).dir().filePath(QStringLiteral("x.sh"))));
    QFile escrito(esperado);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), QByteArray("#!/bin/sh\necho oi\n"));
}

TEST_F(AnexosTest, WritingOrOpeningThatFailsIsSaid)
{
    const double id = Anexa(QStringLiteral("nota.pdf"), Arquivo(QStringLiteral("nota.pdf"), QByteArray("%PDF-1.4")));
    const QString caminho = AnexosTitulo::PastaAnexos() + QStringLiteral("nota.pdf");
    shell.aceita = false;
    QFile::remove(caminho);
    dialogs.ExpectMessage(QStringLiteral("Não foi possível abrir o arquivo ") + caminho + QStringLiteral("."));
    EXPECT_TRUE(anexos->AbreAnexo(id).isEmpty());
    // A folder where the file should go cannot be written over.
    QFile::remove(caminho);
    ASSERT_TRUE(QDir().mkpath(caminho));
    dialogs.ExpectMessage(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral("."));
    EXPECT_TRUE(anexos->AbreAnexo(id).isEmpty());
    QDir(caminho).removeRecursively();
}

class NotaEntradaTest : public FilhosTest {
public:
    void SetUp() override
    {
        FilhosTest::SetUp();
        // Invoice 7001 with NF 55120/2 (20004) as its own title and 20001 tied by its due dates;
        // 20011 pays a settlement that covers it. 20001 and 20011 carry one attachment each.
        Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ORIGEM) VALUES (7001, 1, 'M')"));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 7001 WHERE SEQUENCIAL_TITULO_PAGAR IN (20004, 20011)"));
        Executa(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, "
                               "NOME_ARQUIVO, ARQUIVO) VALUES (20001, 7001, 'DANFE', 'danfe.pdf', NULL)"));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
                               "NOME_ARQUIVO) VALUES (20002, 20011, 'Acordo', 'acordo.pdf')"));
        Executa(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO (ID_ACERTO) VALUES (1)"));
        Executa(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 7001)"));
        Executa(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 20011)"));
    }
    QStringList Linhas(const QString& sql, std::initializer_list<const char*> campos)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsInteger(7001);
        q.Open();
        QStringList linhas;
        for (; !q.Eof(); q.Next()) {
            QStringList l;
            for (const char* c : campos) l << q.FieldByName(QLatin1String(c)).AsString();
            linhas << l.join(QLatin1Char('|'));
        }
        return linhas;
    }
};

TEST_F(NotaEntradaTest, AnAttachmentReachedTwiceIsListedOnce)
{
    // 20011 carries the invoice key and pays the settlement: two parts reach its attachment.
    EXPECT_EQ(Linhas(SqlAnexosNotaEntrada(), {"TIPO", "ORIGEM", "NOME_ARQUIVO", "ID_ANEXO"}),
              (QStringList{QStringLiteral("N|Nota Entrada|danfe.pdf|20001"), QStringLiteral("T|Título - DUP 7002/1|acordo.pdf|20002")}));
    // Tied by the due dates, the titles that only carry the key are left out, 20001 comes in.
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (7001, 20001)"));
    EXPECT_EQ(Linhas(SqlAnexosNotaEntrada(), {"TIPO", "ID_ANEXO"}),
              (QStringList{QStringLiteral("N|20001"), QStringLiteral("T|20001"), QStringLiteral("T|20002")}));
    // A title's file is read from the titles' table even where an invoice file has its key.
    EXPECT_EQ(LeAnexoDaNota(QStringLiteral("T"), 20001).nome, QStringLiteral("pedido 7001.pdf"));
    EXPECT_EQ(LeAnexoDaNota(QStringLiteral("N"), 20001).nome, QStringLiteral("danfe.pdf"));
}

TEST_F(NotaEntradaTest, TheDueDatesOfAnInvoice)
{
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (7001, 20001)"));
    // 20011 is tied by the due dates to another invoice: only its key points here.
    Executa(QStringLiteral("INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) VALUES (7002, 20011)"));
    EXPECT_EQ(Linhas(SqlVencimentosNotaEntrada(), {"SEQUENCIAL_TITULO_PAGAR", "ORIGEM", "CODIGO_ESPECIE", "VALOR"}),
              (QStringList{QStringLiteral("20001|Outras Despesas|DUP|12500"), QStringLiteral("20004|Notas de Entradas|DUP|48760")}));
}

TEST_F(NotaEntradaTest, TheDueDatesShowWhatWasPaidOfATitleNotYetSettled)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET VALOR_PAGO = 8760, DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 20004"));
    EXPECT_EQ(Linhas(SqlVencimentosNotaEntrada(), {"SEQUENCIAL_TITULO_PAGAR", "VALOR", "VALOR_LIQUIDADO"}),
              (QStringList{QStringLiteral("20011|1000|0"), QStringLiteral("20004|48760|8760")}));
}

TEST_F(NotaEntradaTest, TheInvoiceViewsOnScreen)
{
    ShellGravador shell;
    DefineShell(&shell);
    Executa(QStringLiteral("UPDATE TORKA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = NULL"));
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
    MostraAnexosNotaEntrada(nullptr, 7999);
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](ui::Form& form) {
        auto& lista = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(form);
        EXPECT_EQ(lista.tela->cxGridAnexos->Model()->rowCount(), 2);
        lista.Q_NotaEntradaAnexos.Last();
        EXPECT_EQ(lista.AbreArquivoAtual(), AnexosTitulo::PastaAnexos() + QStringLiteral("acordo.pdf"));
        lista.Close();
    });
    MostraAnexosNotaEntrada(nullptr, 7001);
    EXPECT_EQ(shell.abertos.size(), 1);
    DefineShell(nullptr);

    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"), [&](ui::Form& form) {
        auto& v = static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(form);
        EXPECT_EQ(v.tela->DBGrid1->Model()->rowCount(), 2);
        EXPECT_EQ(v.Q_VencimentosNotaEntrada.FieldByName(QStringLiteral("VALOR")).DisplayText(), QStringLiteral("1.000,00"));  // DUP 7002/1 comes first
        v.Close();
    });
    std::unique_ptr<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> vencimentos(ui::NewForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>());
    vencimentos->pb_Sequencial_Nota_Entrada = 7001;
    vencimentos->ShowModal();
}

} // namespace
} // namespace torka::payables::testing
