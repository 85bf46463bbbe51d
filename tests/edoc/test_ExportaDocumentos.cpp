// The export of NF-e XML and DANFE from the notes under key 25: files named by the key, the zip
// of several, the merged DANFE opened for viewing, and the stops and silences of its edges.
#include "EdocFixture.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/frame/ExportaDocumentos.h"
#include "platform/report/PdfTools.h"
#include "platform/system/ArquivoZip.h"
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace torka::edoc {
namespace {

using testing::EdocTest;

const QString kChaves[] = {QStringLiteral("35241212345678000195550010000012351123456797"),
                           QStringLiteral("35241212345678000195550010000012361123456790"),
                           QStringLiteral("35241212345678000195550010000012371123456785")};

class Abridor : public ShellArquivos {
public:
    bool abre(const QString& arquivo) override
    {
        abertos << arquivo;
        return true;
    }
    bool imprime(const QString&) override { return false; }
    QStringList abertos;
};

class ExportaTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        DefineShell(&shell);
        QFile f(test::sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/danfe/nfe-autorizada.xml")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        xml = QString::fromUtf8(f.readAll());
        for (int i = 0; i < 3; ++i)
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, "
                                           "ARQUIVO_NFE) VALUES (%1, 1, '%2', '%3')")
                                .arg(9900 + i)
                                .arg(kChaves[i], QString(xml).replace(u'\'', QStringLiteral("''"))));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO) "
                                       "VALUES (9910, 1, '35241212345678000195550010000012381123456780')"));
        QDir(CaminhoTemporario()).removeRecursively();
    }
    void TearDown() override
    {
        DefineShell(nullptr);
        EdocTest::TearDown();
    }
    void Lista(std::initializer_list<int> ids)
    {
        LimpaClausulaIn(kChaveClausulaDocumentos);
        for (int id : ids)
            InsereClausulaIn(kChaveClausulaDocumentos, Variant(id));
    }
    QStringList Arquivos(const QString& pasta) const
    {
        return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The zip's entries as "name size method", read by zipinfo, and whether unzip -t finds it sound.
    QStringList Entradas(const QString& zip) const
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip});
        p.waitForFinished();
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        p.start(QStringLiteral("zipinfo"), {QStringLiteral("-1"), zip});
        p.waitForFinished();
        QStringList nomes = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        nomes.sort();
        return nomes;
    }
    Abridor shell;
    QString xml;
    QTemporaryDir pasta;
};

TEST_F(ExportaTest, TheFourCasesWriteWhereTheyShould)
{
    // One note's XML into the folder, no zip.
    Lista({9900});
    dialogs.ExpectMessage(QStringLiteral("XML(s) exportado(s) com sucesso!"));
    ExportaDocumentos(true, 0, 1, QString(), pasta.path(), 1);
    EXPECT_EQ(Arquivos(pasta.path()), QStringList{kChaves[0] + QStringLiteral(".xml")});
    QFile um(pasta.filePath(kChaves[0] + QStringLiteral(".xml")));
    ASSERT_TRUE(um.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(um.readAll()), xml);

    // Three XML: written to the temporary folder and zipped into the folder with bare names.
    QTemporaryDir xmls;
    Lista({9900, 9901, 9902});
    dialogs.ExpectMessage(QStringLiteral("XML(s) exportado(s) com sucesso!"));
    ExportaDocumentos(true, 0, 1, QString(), xmls.path() + u'/', 3);
    EXPECT_EQ(Arquivos(xmls.path()), QStringList{QStringLiteral("ArquivosCompactados - XML.zip")});
    const QString zipXml = xmls.filePath(QStringLiteral("ArquivosCompactados - XML.zip"));
    EXPECT_EQ(Entradas(zipXml), (QStringList{kChaves[0] + ".xml", kChaves[1] + ".xml", kChaves[2] + ".xml"}));
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zipXml, kChaves[1] + QStringLiteral(".xml")});
    p.waitForFinished();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), xml);

    // Three DANFEs: the PDFs in the temporary folder, their zip in the folder.
    QTemporaryDir danfes;
    dialogs.ExpectMessage(QStringLiteral("Danfe(s) exportado(s) com sucesso!"));
    ExportaDocumentos(true, 1, 1, QString(), danfes.path(), 3);
    EXPECT_EQ(Arquivos(danfes.path()), QStringList{QStringLiteral("ArquivosCompactados - Danfe.zip")});
    EXPECT_EQ(Entradas(danfes.filePath(QStringLiteral("ArquivosCompactados - Danfe.zip"))),
              (QStringList{kChaves[0] + ".pdf", kChaves[1] + ".pdf", kChaves[2] + ".pdf"}));
    for (const QString& chave : kChaves)
        EXPECT_TRUE(QFileInfo::exists(CaminhoTemporario() + chave + QStringLiteral(".pdf"))) << chave.toStdString();
    EXPECT_EQ(QFileInfo(CaminhoTemporario()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // Three DANFEs for viewing: merged, opened, no success message.
    dialogs.ExpectMessage(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."));
    ExportaDocumentos(false, 1, 1, QString(), CaminhoTemporario(), 3);
    ASSERT_EQ(shell.abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(shell.abertos[0]).fileName().startsWith(QStringLiteral("Danfe")));
    EXPECT_EQ(torka::testing::PdfPageCount(shell.abertos[0]), 3);
    EXPECT_FALSE(QFileInfo::exists(CaminhoTemporario() + QStringLiteral("ArquivosCompactados - Danfe.zip")));
}

TEST_F(ExportaTest, EdgesWriteNothingOrStopAtTheNote)
{
    // Nothing chosen: no file, no empty zip, no message.
    Lista({});
    ExportaDocumentos(true, 0, 1, QString(), pasta.path(), 2);
    ExportaDocumentos(true, 1, 1, QString(), pasta.path(), 0);
    EXPECT_TRUE(Arquivos(pasta.path()).isEmpty());

    // Another file type draws the DANFE and says nothing at the end.
    Lista({9901});
    ExportaDocumentos(true, 2, 1, QString(), pasta.path(), 1);
    EXPECT_EQ(Arquivos(pasta.path()), QStringList{kChaves[1] + QStringLiteral(".pdf")});
    EXPECT_TRUE(torka::testing::PdfText(pasta.filePath(kChaves[1] + QStringLiteral(".pdf"))).contains(QStringLiteral("DANFE")));

    // A note without stored XML is refused by its key: no empty file, no success message.
    struct Caso {
        int tipo;
        int quantidade;
    } casos[] = {{0, 1}, {1, 1}, {0, 2}};
    for (const Caso& c : casos) {
        QTemporaryDir alvo;
        Lista({9910});
        try {
            ExportaDocumentos(true, c.tipo, 1, QString(), alvo.path(), c.quantidade);
            ADD_FAILURE() << "exported a note without XML: " << c.tipo;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("35241212345678000195550010000012381123456780"))) << e.what();
        }
        for (const QString& nome : Arquivos(alvo.path()))
            EXPECT_FALSE(nome.endsWith(QStringLiteral(".xml")) || nome.endsWith(QStringLiteral(".pdf"))) << nome.toStdString();
    }
    // A DANFE the kit cannot draw comes back under the export's own words.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nada/>' WHERE ID_NOTA_FISCAL = 9910"));
    Lista({9910});
    try {
        ExportaDocumentos(true, 1, 1, QString(), pasta.path(), 1);
        ADD_FAILURE() << "drew a DANFE of no NF-e";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(" Falha ao obter a DANFE da NFe!\r"))) << e.what();
    }
}

} // namespace
} // namespace torka::edoc

namespace torka::edoc {
namespace {

TEST(ArquivoZip, AnArchiveLeftUnclosedLeavesTheOldFileAndNoPartOfTheNew)
{
    QTemporaryDir pasta;
    const QString zip = pasta.filePath(QStringLiteral("a.zip"));
    {
        QFile velho(zip);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    {
        system::ArquivoZip z(zip);
        z.Adiciona(QStringLiteral("pasta/x.xml"), QByteArray(5000, 'x'));
        // dropped here, as when the export stops half-way
    }
    QFile lido(zip);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.zip")});

    system::ArquivoZip z(zip);
    z.Adiciona(QStringLiteral("pasta/x.xml"), QByteArray(5000, 'x'));
    z.Adiciona(QStringLiteral("vazio.txt"), QByteArray());
    z.Fecha();
    QProcess p;
    p.start(QStringLiteral("zipinfo"), {QStringLiteral("-l"), zip});
    p.waitForFinished();
    const QString listagem = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(listagem.contains(QRegularExpression(QStringLiteral("5000\\s+\\S+\\s+\\d+\\s+defN\\s+\\S+\\s+\\S+\\s+x\\.xml"))))
        << listagem.toStdString();
    EXPECT_TRUE(listagem.contains(QStringLiteral("vazio.txt")));
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip});
    p.waitForFinished();
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

} // namespace
} // namespace torka::edoc
