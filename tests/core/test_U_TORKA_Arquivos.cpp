#include "core/U_TORKA_Arquivos.h"
#include "core/ImprimeQString.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QFile>
#include <QImage>
#include <QSysInfo>
#include <QTemporaryDir>

#define POINTERHOLDER_TRANSITION 4  // qpdf: std::shared_ptr only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

using namespace torka;

namespace {

// A one-page-per-width PDF: the width of each page tells where it came from.
void EscrevePdf(const QString& caminho, const std::vector<int>& larguras)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper paginas(pdf);
    for (int largura : larguras) {
        auto pagina = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + std::to_string(largura) +
            " 100] /Resources << >> >>"));
        paginas.addPage(QPDFPageObjectHelper(pagina), false);
    }
    const QByteArray nome = QFile::encodeName(caminho);  // read again by write()
    QPDFWriter escritor(pdf, nome.constData());
    escritor.write();
}

std::vector<int> LargurasDasPaginas(const QString& caminho)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(caminho).constData());
    std::vector<int> larguras;
    for (auto& pagina : QPDFPageDocumentHelper(pdf).getAllPages())
        larguras.push_back(int(pagina.getMediaBox().getArrayItem(2).getNumericValue()));
    return larguras;
}

class ShellGravador : public ShellArquivos {
public:
    QStringList chamadas;
    bool resposta = true;
    bool abre(const QString& arquivo) override
    {
        chamadas << "open " + arquivo;
        return resposta;
    }
    bool imprime(const QString& arquivo) override
    {
        chamadas << "print " + arquivo;
        return resposta;
    }
};

class DestinoGravador : public DestinoImagemBlob {
public:
    bool editando = true;
    QString campo;
    QByteArray bytes;
    int cargas = 0;
    bool emEdicaoOuInsercao() const override { return editando; }
    void carregaBlob(const QString& c, const QByteArray& b) override
    {
        campo = c;
        bytes = b;
        ++cargas;
    }
};

} // namespace

TEST(MesclaPDFTest, PaginasNaOrdemDaLista)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath("a.pdf"), b = pasta.filePath("b.pdf"), c = pasta.filePath("c.pdf");
    EscrevePdf(a, {101, 102});
    EscrevePdf(b, {201});
    EscrevePdf(c, {301, 302, 303});

    const QString nome = QString("torka-mescla-%1.pdf").arg(QCoreApplication::applicationPid());
    const QString saida = MesclaPDF({c, a, b}, nome);
    EXPECT_EQ(saida, PastaTemporaria() + nome);
    EXPECT_EQ(LargurasDasPaginas(saida), (std::vector<int>{301, 302, 303, 101, 102, 201}));
    QFile::remove(saida);
}

TEST(MesclaPDFTest, ErrosELimites)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath("a.pdf");
    EscrevePdf(a, {100});
    const QString naoPdf = pasta.filePath("texto.pdf");
    QFile f(naoPdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto nao e um PDF");
    f.close();

    const QString nome = QString("torka-mescla-erro-%1.pdf").arg(QCoreApplication::applicationPid());
    EXPECT_THROW(MesclaPDF({a, pasta.filePath("nao-existe.pdf")}, nome), Exception);
    EXPECT_THROW(MesclaPDF({a, naoPdf}, nome), Exception);
    EXPECT_FALSE(QFile::exists(PastaTemporaria() + nome));
    // The output stays in the temporary folder.
    EXPECT_THROW(MesclaPDF({a}, "../fora.pdf"), Exception);
    EXPECT_THROW(MesclaPDF({a}, "/tmp/x.pdf"), Exception);
    EXPECT_THROW(MesclaPDF({a}, ""), Exception);
    // An empty list writes nothing and leaves no stale file under that name.
    QFile velho(PastaTemporaria() + nome);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    EXPECT_EQ(MesclaPDF({}, nome), PastaTemporaria() + nome);
    EXPECT_FALSE(QFile::exists(PastaTemporaria() + nome));
}

TEST(ShellTest, AbreEImprimeSoArquivosExistentes)
{
    ShellGravador shell;
    DefineShell(&shell);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("nota.pdf");
    EscrevePdf(arquivo, {100});

    EXPECT_FALSE(AbreArquivo(pasta.filePath("falta.pdf")));
    EXPECT_FALSE(ImprimeArquivo(pasta.filePath("falta.pdf")));
    EXPECT_FALSE(AbreArquivo(""));
    EXPECT_FALSE(AbreArquivo(pasta.path()));  // a folder is not a file
    EXPECT_TRUE(shell.chamadas.isEmpty());

    EXPECT_TRUE(AbreArquivo(arquivo));
    EXPECT_TRUE(ImprimeArquivo(arquivo));
    EXPECT_EQ(shell.chamadas, (QStringList{"open " + arquivo, "print " + arquivo}));
    shell.resposta = false;
    EXPECT_FALSE(AbreArquivo(arquivo));
    DefineShell(nullptr);
    EXPECT_NE(&ShellAtual(), &shell);
}

// The merge's library is present here: the installation says so only when asked to.
TEST(ModulosTest, InstalaPDFSplitMergeChecksTheMergeLibrary)
{
    class Grava : public ui::DialogService {
    public:
        ui::DialogAnswer Execute(const ui::DialogCall& call) override
        {
            textos << call.text;
            return {ui::mrOk};
        }
        QStringList textos;
    } dialogos;
    ui::DialogServiceScope scope(dialogos);
    InstalaPDFSplitMerge(false);
    EXPECT_TRUE(dialogos.textos.isEmpty()) << dialogos.textos.join(u'\n').toStdString();
    InstalaPDFSplitMerge(true);
    EXPECT_EQ(dialogos.textos, QStringList{QStringLiteral("DLL libqpdf.so.29 registrada com sucesso!")});
}

TEST(ModulosTest, DLLDisponivel)
{
    EXPECT_TRUE(DLLDisponivel("PDFSplitMerge.DLL"));
    EXPECT_TRUE(DLLDisponivel("pdfkit.dll"));
    EXPECT_TRUE(DLLDisponivel(TORKA_MODULO_IE));
    EXPECT_FALSE(DLLDisponivel("/nao/existe.so"));
    EXPECT_FALSE(DLLDisponivel(""));
    // A bare name is not looked up on the search path.
    EXPECT_FALSE(DLLDisponivel("libc.so.6"));
}

TEST(ImagemBlobTest, BitmapViraJpegEJpegFicaComoEsta)
{
    QTemporaryDir pasta;
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    const QString bmp = pasta.filePath("foto.BmP");
    ASSERT_TRUE(imagem.save(bmp, "BMP"));
    const QString jpg = pasta.filePath("foto.jpg");
    ASSERT_TRUE(imagem.save(jpg, "JPEG"));

    DestinoGravador destino;
    CarregaImagemBlob(destino, "FOTO", bmp);
    EXPECT_EQ(destino.campo, "FOTO");
    ASSERT_GE(destino.bytes.size(), 2);
    EXPECT_TRUE(destino.bytes.startsWith("\xFF\xD8"));  // JPEG start-of-image
    QImage lida;
    ASSERT_TRUE(lida.loadFromData(destino.bytes, "JPEG"));
    EXPECT_EQ(lida.size(), QSize(40, 20));

    QFile original(jpg);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    CarregaImagemBlob(destino, "FOTO", jpg);
    EXPECT_EQ(destino.bytes, original.readAll());
}

TEST(ImagemBlobTest, ForaDeEdicaoNadaAcontece)
{
    DestinoGravador destino;
    destino.editando = false;
    CarregaImagemBlob(destino, "FOTO", "/nao/existe.jpg");
    EXPECT_EQ(destino.cargas, 0);
}

TEST(ImagemBlobTest, ArquivoQueNaoEhJpeg)
{
    QTemporaryDir pasta;
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    const QString png = pasta.filePath("foto.jpg");
    ASSERT_TRUE(imagem.save(png, "PNG"));
    DestinoGravador destino;
    EXPECT_THROW(CarregaImagemBlob(destino, "FOTO", png), Exception);
    EXPECT_THROW(CarregaImagemBlob(destino, "FOTO", pasta.filePath("falta.bmp")), Exception);
    EXPECT_EQ(destino.cargas, 0);
}

TEST(ImagemBlobTest, NoDatasetSoEmEdicaoOuInsercao)
{
    QTemporaryDir pasta;
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    const QString bmp = pasta.filePath("logo.bmp");
    ASSERT_TRUE(imagem.save(bmp, "BMP"));

    db::MemoryDataset dataset;
    dataset.AddField("ID", db::FieldType::Integer);
    dataset.AddField("FOTO", db::FieldType::Blob);
    dataset.Open();
    dataset.Append();
    dataset.FieldByName("ID").SetValue(1);
    dataset.Post();

    CarregaImagemBlob(dataset, "FOTO", bmp);  // browse state: nothing happens
    EXPECT_TRUE(dataset.FieldByName("FOTO").IsNull());

    dataset.Edit();
    CarregaImagemBlob(dataset, "FOTO", bmp);
    dataset.Post();
    const QByteArray bytes = dataset.FieldByName("FOTO").AsBytes();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    QImage lida;
    EXPECT_TRUE(lida.loadFromData(bytes, "JPEG"));
}

TEST(PastasTest, ContrapartidasLinux)
{
    EXPECT_TRUE(PastaTemporaria().endsWith(u'/'));
    EXPECT_FALSE(PastaTemporaria().endsWith("//"));
    EXPECT_FALSE(PastaDadosComuns().isEmpty());
    EXPECT_FALSE(PastaDadosComuns().endsWith(u'/'));
    EXPECT_EQ(PastaEspecial(CSIDL_SYSTEM), DiretorioSistema());
    EXPECT_FALSE(DiretorioSistema().isEmpty());
    EXPECT_EQ(PastaEspecial(0x7777), "");
}

TEST(AmbienteTest, NomeComputadorCliente)
{
    const QString local = QSysInfo::machineHostName().left(15).toUpper();
    struct { const char* cliente; QString esperado; } casos[] = {
        {"Console", local},         {"MS Sans Serif", local}, {"", local},
        {"abc", local},             {"est?cao", local},       {"esta\xC3\xBF" "cao", local},
        {"  estacao01  ", "ESTACAO01"}, {"caixa-ção", QString::fromUtf8("CAIXA-çãO")},
    };
    const QByteArray anterior = qgetenv("ClientName");
    for (const auto& c : casos) {
        qputenv("ClientName", c.cliente);
        EXPECT_EQ(NomeComputadorCliente(), c.esperado) << c.cliente;
    }
    qunsetenv("ClientName");
    EXPECT_EQ(NomeComputadorCliente(), local);
    if (!anterior.isEmpty())
        qputenv("ClientName", anterior);
}

TEST(TextoTest, TextoEmUmaLinhaESeparaTexto)
{
    EXPECT_EQ(TextoEmUmaLinha("  um \r\n dois\n\ttres \r quatro\r\n"), "um dois tres quatro");
    EXPECT_EQ(TextoEmUmaLinha(""), "");
    EXPECT_EQ(TextoEmUmaLinha("a\n\nb"), "a  b");  // an empty line still adds its blank

    EXPECT_EQ(SeparaTexto("a;b\r\nc;d", ";"), (QStringList{"a", "bc", "d"}));
    EXPECT_EQ(SeparaTexto("", ";"), QStringList{});
    EXPECT_EQ(SeparaTexto("\r\n", ";"), QStringList{});
    EXPECT_EQ(SeparaTexto("a,b;c", ",;"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(SeparaTexto("a;;b;", ";"), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(SeparaTexto("abc", ";"), QStringList{"abc"});
}

TEST(TextoTest, CaracteresENomesDeArquivo)
{
    EXPECT_EQ(RemoveCaracteres(QString::fromUtf8("Atenção! Ok: <x>?")), QString::fromUtf8("Atenão Ok x"));
    EXPECT_EQ(NomeArquivoValido("C:/pasta\\a*b?\"c\"<d>|e"), "C--pasta-a-b--c--d--e");
    EXPECT_EQ(NomeArquivoValido("12:30/2024"), "12-30-2024");
    EXPECT_TRUE(CaracteresValidos(""));
    EXPECT_TRUE(CaracteresValidos("Az09_-."));
    EXPECT_FALSE(CaracteresValidos("a b"));
    EXPECT_FALSE(CaracteresValidos(QString::fromUtf8("ção")));
    EXPECT_FALSE(CaracteresValidos("a@b"));
}

TEST(TextoTest, ValidaEmail)
{
    struct { const char* email; bool valido; } casos[] = {
        {"", true},
        {"   ", true},
        {"sem-arroba.com.br", false},
        {"@dominio.com", false},
        {"a@ab.cd", true},        // five-character domain, dot third from the end
        {"a@b.com", true},
        {"a@bc.d", false},        // domain shorter than five
        {"a@bcd.e", false},       // dot second from the end
        {"a@bcde.", false},       // dot last
        {"a@bcdef", false},       // no dot
        {"nome.sobrenome@empresa.com.br", true},
        {"a@b@c.com", false},     // a second at sign
        {"jose silva@x.com.br", false},
        {"jo\xC3\xA3o@x.com.br", false},
        {"a;b@x.com.br", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.email)), c.valido) << c.email;
}

TEST(TextoTest, IIfENomeMes)
{
    EXPECT_EQ(IIf(true, 1, 2), Variant(1));
    EXPECT_EQ(IIf(false, "a", "b"), Variant("b"));
    EXPECT_EQ(IIf(Variant(0), 1, 2), Variant(2));
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(12), "Dezembro");
    EXPECT_EQ(NomeMes(13), "");
}

TEST(CifraTest, DecifraDevolveOTexto)
{
    const QString textos[] = {"", "a", "senha do banco", QString::fromUtf8("Ação ¡þ çÇ"),
                              QString(300, u'x'), QString(1, QChar(0)) + "z"};
    for (const QString& t : textos) {
        for (const QString& chave : {QString(), QString("chave do cliente")}) {
            const QString cifrado = CriptografaTexto("E", t, chave);
            EXPECT_EQ(cifrado.size(), 2 + 2 * t.size());
            EXPECT_TRUE(QRegularExpression("^[0-9A-F]*$").match(cifrado).hasMatch());
            EXPECT_EQ(CriptografaTexto("D", cifrado, chave), t);
        }
    }
}

TEST(CifraTest, FormaModoEChave)
{
    EXPECT_EQ(CriptografaTexto("e", "abc", ""), "");
    EXPECT_EQ(CriptografaTexto("X", "abc", ""), "");
    EXPECT_EQ(CriptografaTexto("D", "", ""), "");
    // The random lead pair changes the output, not what it deciphers to.
    QSet<QString> saidas;
    for (int i = 0; i < 20; ++i)
        saidas.insert(CriptografaTexto("E", "mesmo texto", ""));
    EXPECT_GT(saidas.size(), 1);
    // Another key does not give the text back.
    const QString cifrado = CriptografaTexto("E", "segredo", "um");
    EXPECT_NE(CriptografaTexto("D", cifrado, "outro"), "segredo");
    // The installation's key takes part too.
    DefineChaveInternaCifra("chave da instalacao");
    EXPECT_NE(CriptografaTexto("D", cifrado, "um"), "segredo");
    EXPECT_EQ(CriptografaTexto("D", CriptografaTexto("E", "segredo", "um"), "um"), "segredo");
    DefineChaveInternaCifra("");
    EXPECT_EQ(CriptografaTexto("D", cifrado, "um"), "segredo");
    EXPECT_EQ(ChaveInternaCifra().size(), 47);
    // Characters beyond the cipher's range become "?".
    EXPECT_EQ(CriptografaTexto("D", CriptografaTexto("E", QString::fromUtf8("a€ÿb"), ""), ""), "a??b");
    EXPECT_THROW(CriptografaTexto("D", "ABC", ""), EConvertError);
    EXPECT_THROW(CriptografaTexto("D", "00ZZ", ""), EConvertError);
    EXPECT_THROW(CriptografaTexto("D", "00+1", ""), EConvertError);
}
