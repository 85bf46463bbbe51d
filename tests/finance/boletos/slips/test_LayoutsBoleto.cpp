// The four slip layouts, read back from their tables and from the reports built of them: the
// boxes stand where the layouts draw them, and each variant differs from the standard slip
// only where it should.
#include "SlipTeste.h"

#include "finance/boletos/slips/gbCaixasBoleto.h"
#include "platform/report/ReportLayout.h"

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;
using report::LayoutTable;

namespace {

// Compares the four slip layouts with fixed coordinates, first as the tables LayoutBoleto returns
// and then as the reports CriarLayout builds. Rows of Caixa hold the expected place and font of a
// box, and confere finds the box by band and name. altura and temLinha do the same for band
// heights and ruled lines. The standard slip is checked most fully, while the variant tests
// concentrate on what is removed, moved or added. The last two tests tie the tables to the report
// items by name and check when two sets of items may share one box index.
struct Caixa {
    const char* banda;
    const char* nome;
    int x, y, w, h, pt;
    bool negrito;
};

void confere(const LayoutTable& tabela, const Caixa& c)
{
    const report::LayoutBox* b = tabela.FindBox(QString::fromLatin1(c.banda), QString::fromLatin1(c.nome));
    // ASSERT_NE leaves this function before b is dereferenced; the caller's loop still goes on to
    // the next box. Image boxes are listed with size 0 and no bold.
    ASSERT_NE(b, nullptr) << c.nome;
    EXPECT_EQ(b->Left, c.x) << c.nome;
    EXPECT_EQ(b->Top, c.y) << c.nome;
    EXPECT_EQ(b->Width, c.w) << c.nome;
    EXPECT_EQ(b->Height, c.h) << c.nome;
    EXPECT_EQ(b->Size, c.pt) << c.nome;
    EXPECT_EQ(b->Bold, c.negrito) << c.nome;
}

int altura(const LayoutTable& t, const char16_t* banda)
{
    // The band must exist in the table, since the result of FindBand is dereferenced directly.
    return t.FindBand(QString::fromUtf16(banda))->Height;
}

bool temLinha(const LayoutTable& t, const char16_t* banda, report::LayoutLineKind tipo, int em)
{
    for (const auto& l : t.FindBand(QString::fromUtf16(banda))->Lines)
        if (l.Kind == tipo && l.At == em)
            return true;
    return false;
}

TEST(LayoutsBoleto, StandardSlipBandsAndBoxes)
{
    const LayoutTable t = LayoutBoleto(TLayoutBoleto::TBoleto);
    ASSERT_EQ(t.Bands.size(), 4u);
    EXPECT_EQ(altura(t, BandaComprovanteEntrega), 187);
    EXPECT_EQ(altura(t, BandaReciboPagador), 367);
    EXPECT_EQ(altura(t, BandaFichaRegistro), 339);
    EXPECT_EQ(altura(t, BandaFichaCompensacao), 378);
    // The totals catch a box that was added or lost, which the lookups by name below would not
    // notice. The indexes also fix the order of the bands.
    EXPECT_EQ(t.Bands[0].Boxes.size(), 53u);
    EXPECT_EQ(t.Bands[1].Boxes.size(), 84u);
    EXPECT_EQ(t.Bands[2].Boxes.size(), 76u);
    EXPECT_EQ(t.Bands[3].Boxes.size(), 80u);
    // A sample from all four bands. Top may be negative: lblReciboPagador starts 6 units above its
    // band and, being 19 high, ends at 13 inside it.
    const Caixa caixas[] = {
        {"QRBandComprovanteEntrega", "txtCodigoBancoEntrega", 141, 7, 84, 30, 16, true},
        {"QRSubDetail1", "txtLinhaDigitavel", 224, 17, 481, 18, 11, false},
        {"QRSubDetail1", "lblReciboPagador", 226, -6, 481, 19, 10, false},
        {"QRSubDetail1", "txtValorDocumento", 512, 118, 177, 23, 9, true},
        {"QRFichaRegistro", "txtInstrucoes2", 8, 141, 502, 105, 7, false},
        {"bandDetalhe", "txtLinhaDigitavel3", 225, 16, 481, 19, 12, false},
        {"bandDetalhe", "imgCodigoBarras3", 0, 316, 415, 49, 0, false},
        {"bandDetalhe", "txtSacadoAvalistaNome3", 70, 298, 306, 11, 6, true},
    };
    for (const Caixa& c : caixas)
        confere(t, c);
    EXPECT_TRUE(temLinha(t, BandaReciboPagador, report::LayoutLineKind::Cut, 343));
    // The cut line belongs to the payer's receipt; the same position in the last band must stay
    // free of one.
    EXPECT_FALSE(temLinha(t, BandaFichaCompensacao, report::LayoutLineKind::Cut, 343));
}

TEST(LayoutsBoleto, AsbaceSlipEditsTheStandardOne)
{
    const LayoutTable t = LayoutBoleto(TLayoutBoleto::TBoleto021);
    for (const char* nome : {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3", "imgNomeBancoItau", "imgNomeBanco03"})
        for (const auto& b : t.Bands)
            EXPECT_EQ(b.Find(QString::fromLatin1(nome)), nullptr) << nome;
    // The instructions are shortened to make room for the key. In QRSubDetail1 they end at 144 +
    // 96 = 240, exactly where txtChaveASBACE1 begins, so the two boxes have to be moved together.
    const Caixa caixas[] = {
        {"QRBandComprovanteEntrega", "imgNomeBancoEntregaBanestes", 2, 3, 136, 32, 0, false},
        {"QRBandComprovanteEntrega", "QRLabel7", 226, 15, 481, 19, 11, false},
        {"QRSubDetail1", "txtCodigoBanco", 135, 6, 84, 30, 18, true},
        {"QRSubDetail1", "txtInstrucoes", 7, 144, 502, 96, 7, false},
        {"QRSubDetail1", "txtChaveASBACE1", 5, 240, 504, 12, 6, true},
        {"QRFichaRegistro", "txtChaveASBACE2", 5, 236, 504, 12, 6, true},
        {"bandDetalhe", "txtInstrucoes3", 8, 145, 502, 95, 7, false},
        {"bandDetalhe", "txtChaveASBACE3", 5, 239, 504, 12, 6, true},
        // untouched boxes keep the standard place
        {"bandDetalhe", "txtLinhaDigitavel3", 225, 16, 481, 19, 12, false},
    };
    for (const Caixa& c : caixas)
        confere(t, c);
    // confere compares places and fonts but no captions, so wording that differs is checked on its
    // own.
    EXPECT_EQ(t.FindBox(QStringLiteral("QRSubDetail1"), QStringLiteral("lblLocalPagamento"))->Caption,
              QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"));
}

TEST(LayoutsBoleto, CaixaSlipDropsTheCipCellAndAddsItsNotice)
{
    const LayoutTable t = LayoutBoleto(TLayoutBoleto::TBoleto104);
    // The receipt is 23 units higher than the standard 367, which makes room for the notice in
    // QRMemo1.
    EXPECT_EQ(altura(t, BandaReciboPagador), 390);
    EXPECT_EQ(altura(t, BandaFichaCompensacao), 380);
    for (const char* nome : {"txtCIP", "txtCip2", "txtCIP3", "txtLinhaDigitavel", "lblReciboPagador"})
        for (const auto& b : t.Bands)
            EXPECT_EQ(b.Find(QString::fromLatin1(nome)), nullptr) << nome;
    // Without the CIP cell the dividing line at 96 goes and the cells are split anew at 110 and
    // 168. lblCarteira3 fits between them: it runs from 116 to 116 + 46 = 162.
    for (const char16_t* banda : {BandaReciboPagador, BandaFichaRegistro, BandaFichaCompensacao}) {
        EXPECT_FALSE(temLinha(t, banda, report::LayoutLineKind::Vertical, 96));
        EXPECT_TRUE(temLinha(t, banda, report::LayoutLineKind::Vertical, 110));
        EXPECT_TRUE(temLinha(t, banda, report::LayoutLineKind::Vertical, 168));
    }
    // QRMemo1 ends at 343 + 36 = 379, so the cut line passes just below it at 380. At the standard
    // 343 it would run along the top edge of the notice.
    EXPECT_TRUE(temLinha(t, BandaReciboPagador, report::LayoutLineKind::Cut, 380));
    const Caixa caixas[] = {
        {"QRSubDetail1", "txtLinhaDigitavel4", 224, 16, 481, 19, 12, false},
        {"QRSubDetail1", "QRMemo1", 43, 343, 633, 36, 7, false},
        {"QRSubDetail1", "lblReciboSacado", 581, 1, 125, 19, 9, false},
        {"QRSubDetail1", "txtInstrucoes", 7, 144, 500, 105, 6, false},
        {"QRFichaRegistro", "lblFichaCaixa", 222, 11, 483, 19, 12, false},
        {"bandDetalhe", "imgCodigoBarras3", 21, 316, 413, 50, 0, false},
        {"bandDetalhe", "lblCarteira3", 116, 109, 46, 11, 6, false},
        {"QRBandComprovanteEntrega", "txtNomeBancoEntrega", 3, 15, 137, 16, 9, true},
    };
    for (const Caixa& c : caixas)
        confere(t, c);
    EXPECT_EQ(t.FindBox(QStringLiteral("bandDetalhe"), QStringLiteral("lblValorMoeda3"))->Caption, QStringLiteral("xValor"));
    // Only a part of the notice is looked for, so the rest of its wording may change without
    // failing here.
    EXPECT_TRUE(t.FindBox(QStringLiteral("QRSubDetail1"), QStringLiteral("QRMemo1"))->Caption.contains(QLatin1String("0800 726 0101")));
}

TEST(LayoutsBoleto, UnregisteredSlipKeepsTheOlderWording)
{
    const LayoutTable t = LayoutBoleto(TLayoutBoleto::TBoletoSemRegistro);
    EXPECT_EQ(altura(t, BandaReciboPagador), 388);
    // The instalment and the due date stand side by side: txtParcela ends at 519 + 78 = 597 and
    // txtDataVencimento starts at 615, with the vertical line checked below at 603 between them.
    const Caixa caixas[] = {
        {"QRSubDetail1", "QRLabel5", 225, 14, 285, 19, 12, false},
        {"QRSubDetail1", "txtParcela", 519, 46, 78, 17, 9, true},
        {"QRSubDetail1", "txtDataVencimento", 615, 46, 98, 17, 9, true},
        {"QRSubDetail1", "txtCedenteRuaNumeroComplementoBairro", 8, 86, 475, 15, 8, false},
        {"QRFichaRegistro", "txtParcela2", 519, 43, 78, 18, 9, true},
        {"bandDetalhe", "imgCodigoBarras3", 0, 316, 389, 49, 0, false},
        {"bandDetalhe", "txtNomeCedente3", 6, 72, 502, 15, 8, false},
    };
    for (const Caixa& c : caixas)
        confere(t, c);
    EXPECT_EQ(t.FindBox(QStringLiteral("QRSubDetail1"), QStringLiteral("lblSacado"))->Caption, QStringLiteral("Sacado"));
    EXPECT_EQ(t.FindBox(QStringLiteral("QRSubDetail1"), QStringLiteral("lblReciboSacado"))->Caption, QStringLiteral("Recibo do Sacado"));
    // FindBox returns null for a name the band lacks, so this asserts that the variant has no such
    // logo box in its receipt.
    EXPECT_EQ(t.FindBox(QStringLiteral("QRSubDetail1"), QStringLiteral("imgNomeBancoItau")), nullptr);
    EXPECT_TRUE(temLinha(t, BandaReciboPagador, report::LayoutLineKind::Vertical, 603));
}

// Runs on SlipTest because reports are built here, and the fixture sets up the application object
// and a runtime folder first.
TEST_F(SlipTest, EveryBoxOfATableIsAnItemOfTheReportByItsName)
{
    for (TLayoutBoleto layout : {TLayoutBoleto::TBoleto, TLayoutBoleto::TBoleto021, TLayoutBoleto::TBoleto104, TLayoutBoleto::TBoletoSemRegistro}) {
        const LayoutTable tabela = LayoutBoleto(layout);
        const auto r = CriarLayout(layout);
        // The printable width is 190 mm; with units of 1/96 inch that is about 718, not a whole
        // number, hence the floating-point comparison.
        EXPECT_DOUBLE_EQ(r->BandWidth(), 190.0 / report::MmPerPixel);
        for (const auto& banda : tabela.Bands) {
            report::Band* b = r->FindBand(banda.Name);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Height, banda.Height);
            for (const auto& caixa : banda.Boxes) {
                // The search goes from table to report and within the same band, so an item the
                // report has beyond its table would not be noticed.
                report::Item* i = b->Find(caixa.Name);
                ASSERT_NE(i, nullptr) << caixa.Name.toStdString();
                EXPECT_EQ(i->Left, caixa.Left);
                EXPECT_EQ(i->Top, caixa.Top);
            }
        }
    }
}

// Layouts built from the same table rows share their boxes' name strings: a box index made for
// one serves another only where every box has the same name and the same kind (a variant that
// made a logo box a text box must not have its text box cleared as a logo).
TEST(LayoutsBoleto, ABoxIndexServesOnlyBoxesOfTheSameNamesAndKinds)
{
    static const char16_t linha[] = u"imgNomeBancoTeste";
    // fromRawData makes the string refer to the array without copying it, which is how layouts
    // built from the same rows come to share name data. The array is static so that it outlives
    // the strings, and the - 1 drops the closing zero: 18 units, 17 letters.
    const QString nome = QString::fromRawData(reinterpret_cast<const QChar*>(linha), qsizetype(std::size(linha) - 1));
    // The two reports agree in band, name and place and differ only in the kind of their one item,
    // so nothing else can explain a different index.
    report::Report comLogo, comTexto;
    comLogo.AddBand(report::BandKind::Detail, QStringLiteral("faixa"), 40)->Add<report::Image>(nome, 0, 0, 100, 30);
    comTexto.AddBand(report::BandKind::Detail, QStringLiteral("faixa"), 40)->Add<report::Label>(nome, 0, 0, 100, 30);
    // Hands out plain pointers in item order; the reports keep ownership and must outlive the
    // list.
    auto itens = [](const report::Report& r) {
        std::vector<report::Item*> todos;
        for (const auto& i : r.Bands().front()->Items())
            todos.push_back(i.get());
        return todos;
    };
    const auto logo = caixas::indiceDe(itens(comLogo));
    const auto texto = caixas::indiceDe(itens(comTexto));
    EXPECT_NE(logo, texto);
    // The logos are kept as positions in the list given, not as pointers, so an index can serve
    // another report with matching boxes.
    EXPECT_EQ(logo->logos, std::vector<qsizetype>{0});
    // The name still begins with imgNomeBanco, yet a label must not be listed as a logo: the kind
    // decides as well as the name.
    EXPECT_TRUE(texto->logos.empty());
    EXPECT_EQ(caixas::indiceDe(itens(comLogo)), logo);  // the same boxes again: the same index
}

} // namespace
