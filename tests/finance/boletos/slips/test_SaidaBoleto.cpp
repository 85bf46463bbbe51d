// The slip's roads out: the PDF file (one A4 page, its text in the right boxes, a bar code that
// a reader decodes to the title's 44 digits), the preview, the printer, the page pictures.
#include "SlipTeste.h"

#include "platform/report/PdfFile.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportOutput.h"
#include "platform/values/Format.h"

#include <QCryptographicHash>
#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

// Fake printers and preview for one test.
class Dispositivos {
public:
    explicit Dispositivos(QStringList instaladas)
    {
        anterior_ = Impressoras();
        Impressoras().Instaladas = [instaladas] { return instaladas; };
        Impressoras().Imprimir = [this](report::Report& r, const QString& impressora) {
            impressas << impressora;
            paginas = r.Prepare().PageCount();
        };
        previewAnterior_ = report::SetPreviewHandler([this](report::Report& r) { vistas << r.Title; });
    }
    ~Dispositivos()
    {
        Impressoras() = anterior_;
        report::SetPreviewHandler(previewAnterior_);
    }
    QStringList impressas, vistas;
    int paginas = 0;

private:
    ImpressorasBoleto anterior_;
    report::PreviewHandler previewAnterior_;
};

QString soDigitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// The text of the first code ZXingReader's one-line output reports (empty when none).
QString lido(const QString& saida)
{
    const auto m = QRegularExpression(QStringLiteral("ITF \"(\\d+)\"")).match(saida);
    return m.hasMatch() ? m.captured(1) : saida;
}

// The 44 digits ZXing reads from the bar code cut out of page 1 of the PDF (300 dpi).
QString codigoLidoDoPdf(const QString& pdf, double topoMm, const QString& pasta)
{
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (leitor.isEmpty())
        return QStringLiteral("<sem ZXingReader>");
    const QString prefixo = pasta + QStringLiteral("/pagina");
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                         prefixo});
    const QImage pagina(prefixo + QStringLiteral(".png"));
    if (pagina.isNull())
        return QStringLiteral("<sem página>");
    const double pxMm = 300 / 25.4;
    // The bar code box and a margin of white around it.
    const QRect corte(0, qRound((topoMm - 3) * pxMm), qRound(130 * pxMm), qRound(20 * pxMm));
    const QString recorte = pasta + QStringLiteral("/barras.png");
    pagina.copy(corte).save(recorte);
    return lido(executa(leitor, {QStringLiteral("-format"), QStringLiteral("ITF"), QStringLiteral("-1"), recorte}));
}

const Palavra* procura(const std::vector<Palavra>& palavras, const QString& texto, double abaixoDe)
{
    for (const Palavra& p : palavras)
        if (p.texto == texto && p.y0 > abaixoDe)
            return &p;
    return nullptr;
}

struct CasoPdf {
    const char* nome;
    std::function<std::unique_ptr<TgbTitulo>()> titulo;
    double barrasX;  // left edge of the bar code box, units from the band's left edge
};

TEST_F(SlipTest, PdfOfEachLayoutHoldsTheSlipInItsBoxes)
{
    const CasoPdf casos[] = {
        {"TBoleto 341", [] { return tituloItau(); }, 0},
        {"TBoleto104", [] { return tituloCaixa(); }, 21},
        {"TBoleto021", [] { return tituloDoBanco("021"); }, 0},
        {"TBoletoSemRegistro", [] {
             auto t = tituloDoBanco("399");
             t->CobrancaRegistrada = 0;
             return t;
         }, 0},
        {"TBoleto 237", [] { return tituloDoBanco("237"); }, 0},
        {"TBoleto 033", [] { return tituloDoBanco("033"); }, 0},
    };
    QTemporaryDir pasta;
    for (const CasoPdf& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = c.titulo();
        t->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("0");
        QStringList mensagem;
        const QString pdf = GerarPDF(*t, QStringLiteral("X"), QStringLiteral("A"), mensagem);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const QString info = executa(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QLatin1String("595.276 x 841.89")) || info.contains(QLatin1String("595 x 842"))) << info.toStdString();

        const TgbCobCodBar codigo = t->CodigoBarra();
        const QString linha = codigo.LinhaDigitavel();
        const auto palavras = palavrasPdf(pdf);
        // The compensation slip follows the payer's receipt: 5 mm + its height.
        const double recibo = EscolherLayout(*t) == TLayoutBoleto::TBoleto104 ? 390 : EscolherLayout(*t) == TLayoutBoleto::TBoletoSemRegistro ? 388 : 367;
        const double topo = 5 * 72 / 25.4 + pontos(recibo);
        const double esquerda = 10 * 72 / 25.4;
        // The digitable line: its first group right of the bank code box, in the slip's top row.
        const Palavra* grupo = procura(palavras, linha.section(u' ', 0, 0), topo);
        ASSERT_NE(grupo, nullptr) << linha.toStdString();
        EXPECT_GT(grupo->y0, topo);
        EXPECT_LT(grupo->y1, topo + pontos(40));
        EXPECT_GT(grupo->x0, esquerda + pontos(220));
        // The whole line is there, in order.
        QString pagina;
        for (const Palavra& p : palavras)
            pagina += p.texto + u' ';
        EXPECT_TRUE(pagina.contains(linha)) << pagina.toStdString();
        // Due date and value in the right-hand column of the compensation slip.
        const QString vencimento = FormatDateTime(QStringLiteral("dd/mm/yyyy"), t->DataVencimento);
        int vistos = 0;
        for (const Palavra& p : palavras) {
            if (p.y0 < topo)
                continue;
            if (p.texto == vencimento || p.texto == FormatCurr(QStringLiteral("#,##0.00"), t->ValorDocumento)) {
                EXPECT_GT(p.x0, esquerda + pontos(510)) << p.texto.toStdString();
                ++vistos;
            }
            if (p.texto == QStringLiteral("AÇOUGUE")) {
                EXPECT_LT(p.x0, esquerda + pontos(512));
                EXPECT_GT(p.y0, topo + pontos(250));
                ++vistos;
            }
        }
        EXPECT_EQ(vistos, 3);
        // The bar code decodes to the title's 44 digits.
        EXPECT_EQ(codigoLidoDoPdf(pdf, (topo + pontos(316)) * 25.4 / 72, pasta.path()), codigo.Codigo);
        QFile::remove(pdf);
    }
}

TEST_F(SlipTest, PublishedBoletosPrintTheirOwnLines)
{
    QStringList mensagem;
    auto itau = tituloItau();
    auto caixa = tituloCaixa();
    for (auto* t : {itau.get(), caixa.get()}) {
        const QString pdf = GerarPDF(*t, QStringLiteral("X"), QStringLiteral("A"), mensagem);
        const QString texto = executa(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        const QString esperada = QString::fromUtf16(t == itau.get() ? LinhaItau : LinhaCaixa);
        EXPECT_TRUE(texto.contains(esperada)) << texto.toStdString();
        QFile::remove(pdf);
    }
}

TEST_F(SlipTest, BarCodeAtFebrabanDimensions)
{
    for (TLayoutBoleto layout : {TLayoutBoleto::TBoleto, TLayoutBoleto::TBoleto104, TLayoutBoleto::TBoletoSemRegistro}) {
        const report::LayoutTable tabela = LayoutBoleto(layout);
        const report::LayoutBox* caixa = tabela.FindBox(QStringLiteral("bandDetalhe"), QStringLiteral("imgCodigoBarras3"));
        ASSERT_NE(caixa, nullptr);
        TgbCobCodBar cb;
        cb.Codigo = QStringLiteral("34191745400000087001090000360186077219852000");
        const QImage barras = cb.Imagem();
        // 405 modules: start, 22 pairs of 18, stop; the narrow bar is one module.
        ASSERT_EQ(barras.width(), 405);
        const double estreita = caixa->Width * report::MmPerPixel / barras.width();
        EXPECT_GE(estreita, 0.25);
        EXPECT_LE(estreita, 0.33);
        EXPECT_NEAR(caixa->Height * report::MmPerPixel, 13.0, 0.3);
        // Quiet zone: at least ten narrow bars of white on either side (the page margin on the left).
        EXPECT_GE(10.0 + caixa->Left * report::MmPerPixel, 10 * estreita);
    }
}

TEST_F(SlipTest, PdfNamesAreUniqueAndPrivate)
{
    auto t = tituloItau();
    t->NumeroDocumento = QStringLiteral("../../x y");
    QStringList m;
    const QString a = GerarPDF(*t, QStringLiteral("X"), QStringLiteral("A"), m);
    const QString b = GerarPDF(*t, QStringLiteral("X"), QStringLiteral("A"), m);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    const QFileInfo pasta(QFileInfo(a).absolutePath());
    EXPECT_EQ(pasta.absoluteFilePath(), QFileInfo(PastaPdfBoletos()).absoluteFilePath());
    EXPECT_EQ(pasta.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QStringLiteral("Tit00003601______x_y")));
    EXPECT_FALSE(QFileInfo(a).fileName().contains(u'/'));
    QFile::remove(a);
    QFile::remove(b);
}

TEST_F(SlipTest, RefusedTitleWritesNoFile)
{
    auto t = tituloItau();
    t->NossoNumero = QStringLiteral("0");
    const QStringList antes = QDir(PastaPdfBoletos()).entryList(QDir::Files);
    QStringList m{QStringLiteral("anterior")};
    EXPECT_EQ(mensagemDe([&] { GerarPDF(*t, QStringLiteral("I"), QStringLiteral("X"), m); }),
              QStringLiteral("Nosso Número em branco ou Inválido (0)!"));
    EXPECT_EQ(QDir(PastaPdfBoletos()).entryList(QDir::Files), antes);
}

TEST_F(SlipTest, OperationAndOriginChooseWhatElseHappens)
{
    struct Caso {
        const char* operacao;
        const char* origem;
        QStringList impressas;
        int vistas;
    };
    const Caso casos[] = {
        {"X", "M", {}, 0},
        {"Imprimir", "M", {QStringLiteral("Microsoft Print to PDF")}, 0},
        {"I", "A", {QString()}, 0},
        {"imprimir", "M", {}, 0},
        {"Visualizar", "A", {}, 1},
        {"", "M", {}, 0},
    };
    for (const Caso& c : casos) {
        Dispositivos d({QStringLiteral("Laser do Financeiro"), QStringLiteral("Microsoft Print to PDF"), QStringLiteral("Outro PDF")});
        auto t = tituloItau();
        QStringList m;
        const QString pdf = GerarPDF(*t, QString::fromLatin1(c.operacao), QString::fromLatin1(c.origem), m);
        EXPECT_EQ(d.impressas, c.impressas) << c.operacao;
        EXPECT_EQ(d.vistas.size(), c.vistas) << c.operacao;
        QFile::remove(pdf);
    }
    Dispositivos semPdf({QStringLiteral("Laser")});
    auto t = tituloItau();
    QStringList m;
    QFile::remove(GerarPDF(*t, QStringLiteral("I"), QStringLiteral("M"), m));
    EXPECT_EQ(semPdf.impressas, QStringList{QString()});
    Imprimir(*t);
    Visualizar(*t);
    EXPECT_EQ(semPdf.impressas.size(), 2);
    ASSERT_EQ(semPdf.vistas.size(), 1);
    EXPECT_TRUE(semPdf.vistas[0].startsWith(QStringLiteral(" Cobrança - NF4512/1")));
}

TEST_F(SlipTest, OptionalBandsAndPages)
{
    struct Caso {
        bool entrega, ficha;
        int paginas;
    };
    for (const Caso& c : {Caso{false, false, 1}, Caso{true, false, 1}, Caso{false, true, 1}, Caso{true, true, 2}}) {
        auto t = tituloItau();
        t->ImprimeComprovanteEntrega = c.entrega ? TImprimeComprovanteEntrega::aSim : TImprimeComprovanteEntrega::aNao;
        t->ImprimeFichaRegistro = c.ficha ? TImprimeFichaRegistro::tSim : TImprimeFichaRegistro::tNao;
        auto r = preenchido(*t);
        const report::PreparedReport p = r->Prepare();
        ASSERT_EQ(p.PageCount(), c.paginas);
        // The compensation slip is always on the first page, whole.
        EXPECT_EQ(p.ItemsNamed(0, QStringLiteral("txtLinhaDigitavel3")).size(), 1u);
        EXPECT_EQ(p.ItemsNamed(0, QStringLiteral("imgCodigoBarras3")).size(), 1u);
        EXPECT_EQ(p.ItemsNamed(0, QStringLiteral("txtLinhaDigitavel3"))[0]->Rect.top() > 100, true);
        if (c.paginas == 2) {
            EXPECT_EQ(p.ItemsNamed(1, QStringLiteral("txtInstrucoes2")).size(), 1u);
            EXPECT_TRUE(p.ItemsNamed(0, QStringLiteral("txtInstrucoes2")).empty());
        }
        EXPECT_EQ(p.ItemsNamed(0, QStringLiteral("QRLabel7")).size(), c.entrega ? 1u : 0u);
    }
}

TEST_F(SlipTest, SlipPicturesAreMonochromeAndReadable)
{
    auto t = tituloItau();
    t->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    const QImage boleto = ImagemBoleto(*t);
    EXPECT_EQ(boleto.size(), QSize(794, 1123));
    EXPECT_EQ(boleto.depth(), 1);
    const QImage ficha = ImagemFichaCompensacao(*t);
    EXPECT_EQ(ficha.width(), 794);
    EXPECT_EQ(ficha.height(), 1123 - 720);
    EXPECT_EQ(ficha.depth(), 1);
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (leitor.isEmpty())
        GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ficha.png"));
    ASSERT_TRUE(ficha.save(arquivo));
    EXPECT_EQ(lido(executa(leitor, {QStringLiteral("-format"), QStringLiteral("ITF"), QStringLiteral("-1"), arquivo})), t->CodigoBarra().Codigo);
}

// The slip as laid out for a payer with a long name, on each layout: every one-line text
// fits its box in the metrics of the font it is laid out with (no caption wraps and loses
// words under the box below), the payer's name keeps whole words on its one line, and
// the local-payment text is drawn after the caption box above it.
TEST_F(SlipTest, TextsFitTheirBoxesAndLongNamesKeepWholeWords)
{
    const QString nome = QStringLiteral("Distribuidora de Carnes e Derivados Frigoríficos do Interior Paulista e Sul "
                                        "de Minas Gerais Comércio Atacadista Ltda");
    int slips = 0;
    const report::PreviewHandler anterior = report::SetPreviewHandler([&](report::Report& r) {
        ++slips;
        int nomes = 0;
        for (const auto& band : r.Bands()) {
            int legenda = -1, texto = -1, i = 0;
            for (const auto& item : band->Items()) {
                ++i;
                auto* label = dynamic_cast<report::Label*>(item.get());
                if (!label)
                    continue;
                if (label->Name.startsWith(QLatin1String("lblLocalPagamento")))
                    legenda = i;
                if (label->Name.startsWith(QLatin1String("txtLocalPagamento")))
                    texto = i;
                if (!label->Enabled || label->Caption.trimmed().isEmpty() || label->Caption.contains(u'\n'))
                    continue;
                const double largura = report::TextWidth(label->Font, label->Caption, r.Units);
                if (label->Name.startsWith(QLatin1String("txtSacadoNome"))) {
                    ++nomes;
                    EXPECT_LE(largura, label->Width) << r.Name.toStdString() << " " << label->Name.toStdString();
                    EXPECT_FALSE(label->WordWrap) << label->Name.toStdString();
                    const QString esperado = nome.toUpper();
                    EXPECT_TRUE(esperado.startsWith(label->Caption)) << label->Caption.toStdString();
                    EXPECT_TRUE(label->Caption == esperado || esperado.at(label->Caption.size()) == u' ')
                        << "cut mid-word: " << label->Caption.toStdString();
                } else if (label->WordWrap && largura > label->Width) {
                    // Wider than its box: only a box tall enough for the lines it wraps into.
                    EXPECT_GE(label->Height, 2 * label->Font.Size) << r.Name.toStdString() << " " << label->Name.toStdString()
                                                                   << ": " << label->Caption.toStdString();
                }
            }
            if (legenda > 0 && texto > 0)
                EXPECT_LT(legenda, texto) << r.Name.toStdString() << " " << band->Name.toStdString();
        }
        EXPECT_GT(nomes, 0) << r.Name.toStdString();
    });
    for (const char* banco : {"341", "104", "021", "001", "237", "399"}) {
        auto t = tituloDoBanco(banco);
        t->Sacado.Nome = nome;
        if (qstrcmp(banco, "399") == 0)
            t->CobrancaRegistrada = 0;  // the unregistered layout, "CNR - COBRANÇA NÃO REGISTRADA"
        Visualizar(*t);
    }
    report::SetPreviewHandler(anterior);
    EXPECT_EQ(slips, 6);
}

// The slips of a run fit each their own texts: a payer's name too long for its box, after
// slips of the same layout whose names fitted, is still made to fit.
TEST_F(SlipTest, EachSlipOfARunFitsItsOwnTexts)
{
    const QString longo = QStringLiteral("Distribuidora de Carnes e Derivados Frigoríficos do Interior Paulista e Sul "
                                         "de Minas Gerais Comércio Atacadista Ltda");
    QStringList nomes;
    const report::PreviewHandler anterior = report::SetPreviewHandler([&](report::Report& r) {
        for (const auto& band : r.Bands())
            for (const auto& item : band->Items()) {
                auto* label = dynamic_cast<report::Label*>(item.get());
                if (!label || !label->Name.startsWith(QLatin1String("txtSacadoNome")))
                    continue;
                EXPECT_LE(report::TextWidth(label->Font, label->Caption, r.Units), label->Width) << label->Caption.toStdString();
                nomes << label->Caption;
            }
    });
    for (const QString& nome : {QStringLiteral("Ana"), QStringLiteral("Ana"), longo, QStringLiteral("Ana"), longo}) {
        auto t = tituloDoBanco("341");
        t->Sacado.Nome = nome;
        Visualizar(*t);
    }
    report::SetPreviewHandler(anterior);
    ASSERT_FALSE(nomes.isEmpty());
    EXPECT_EQ(nomes.count(QStringLiteral("ANA")) * 5, nomes.size() * 3) << nomes.join(u'|').toStdString();
    for (const QString& n : nomes)
        EXPECT_TRUE(n == u"ANA" || (longo.toUpper().startsWith(n) && n.size() < longo.size())) << n.toStdString();
}

} // namespace

namespace torka::boletos::teste {

// Fixed titles' slips, each in a file of its own and all in one merged file (the Itaú slip
// twice, its bar code made again), keep their exact bytes but the moment each file was made:
// how the writer goes about them may change, what it writes may not. The checksums hold for
// the faces the machine measures the standard fonts by (its fontconfig's Helvetica).
TEST_F(SlipTest, SlipFilesAndTheirMergeKeepTheirBytes)
{
    const auto semData = [](const QString& arquivo) {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        QByteArray b = f.readAll();
        const qsizetype em = b.indexOf("/CreationDate (D:");
        if (em >= 0)
            b.remove(em, b.indexOf(')', em) - em);
        return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
    };
    const std::function<std::unique_ptr<TgbTitulo>()> titulos[] = {
        [] { return tituloItau(); }, [] { return tituloCaixa(); }, [] { return tituloDoBanco("237"); }, [] { return tituloItau(); }};
    const QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    std::vector<std::shared_ptr<const report::PreparedReport>> preparados;
    QStringList somas;
    for (size_t i = 0; i < std::size(titulos); ++i) {
        auto t = titulos[i]();
        t->DataProcessamento = DateTime::fromDate(2016, 1, 12);
        auto r = preenchido(*t);
        // The processing date boxes show the day the slip is filled: fixed to the day the
        // checksums were taken, so that they hold on any other day.
        for (const auto& band : r->Bands())
            for (const auto& item : band->Items())
                if (auto* label = dynamic_cast<report::Label*>(item.get());
                    label && label->Name.startsWith(QLatin1String("txtDataProcessamento")) && !label->Caption.isEmpty())
                    label->Caption = QStringLiteral("25/12/2026");
        preparados.push_back(std::make_shared<const report::PreparedReport>(r->Prepare()));
        const QString arquivo = pasta.filePath(QStringLiteral("boleto-%1.pdf").arg(i));
        report::WritePdf(*preparados.back(), arquivo);
        somas << semData(arquivo);
    }
    const QString mesclado = pasta.filePath(QStringLiteral("mesclado.pdf"));
    {
        report::StandardPdfWriter juntos(mesclado);
        for (const auto& p : preparados)
            ASSERT_TRUE(juntos.Add(*p));
        juntos.Finish();
    }
    somas << semData(mesclado);
    // SHA-256 of the Itaú, Caixa, Bradesco and Itaú slips' files, then of the merged file.
    const QStringList esperadas = {
        QStringLiteral("62c0fce6eb67f186f9a1eeebe430933c83cf1ed459a22e7187e55725ad44c641"),
        QStringLiteral("5733329d1e4802cdcbad4951288d463badff432a5d2123def802dfbd60bff2aa"),
        QStringLiteral("682906d9f458b88e31cf662bb82ec7983d27d65cc13f48cdbc655c21ba46ab1a"),
        QStringLiteral("62c0fce6eb67f186f9a1eeebe430933c83cf1ed459a22e7187e55725ad44c641"),
        QStringLiteral("a4faf3130e18926328e6d79625c44d3712eb5af88ed2a336e15975b96f036757"),
    };
    EXPECT_EQ(somas, esperadas);
}

} // namespace torka::boletos::teste
