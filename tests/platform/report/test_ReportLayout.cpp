// Report layouts as data: a table of bands, boxes and frame lines, the edits a variant makes
// of it, and the report the builder makes of the table.
#include "ReportFixtures.h"

#include "platform/report/ReportCalc.h"
#include "platform/report/ReportLayout.h"
#include "platform/values/Exceptions.h"

using namespace torka;
using namespace torka::report;

namespace {

using K = LayoutBoxKind;
using A = Alignment;
using L = LayoutLineKind;

// After name and kind come left, top, width, height, font size, bold, alignment, caption and the
// number read back as Rule. A null caption leaves the box without text.
const LayoutBoxRow Caixas[] = {
    {u"titulo", K::Text, 10, 5, 200, 20, 12, true, A::Center, u"Título", 0},
    {u"valor", K::Text, 300, 5, 100, 20, 9, false, A::Right, nullptr, 4},
    {u"obs", K::Memo, 10, 30, 400, 40, 7, false, A::Left, u"linha 1\nlinha 2", 2},
    {u"logo", K::Picture, 0, 0, 50, 20, 0, false, A::Left, nullptr, 3},
    {u"barras", K::BarCode, 0, 80, 300, 40, 0, false, A::Left, nullptr, 18},
};
// Lines have no name. The first number is the position (At), from the top for a horizontal line
// and from the left for a vertical one; the other two are where it starts and ends.
const LayoutLineRow Linhas[] = {{L::Horizontal, 28, 0, 700}, {L::Vertical, 290, 0, 28}, {L::Cut, 130, 0, 718}};
const LayoutBandRow Bandas[] = {{u"faixa", BandKind::Summary, 140, Caixas, Linhas}};

const LayoutLineRow OutrasLinhas[] = {{L::Horizontal, 10, 0, 100}};
// An edit names its band first and then a box by name, or a line by its kind and position, as in
// the removal of the vertical line at 290.
const LayoutEdit Edicoes[] = {
    LayoutEdit::Remove(u"faixa", u"logo"),
    LayoutEdit::Move(u"faixa", u"valor", 310, 6, 90, 18),
    LayoutEdit::Caption(u"faixa", u"titulo", u"Outro título"),
    LayoutEdit::Font(u"faixa", u"titulo", 8, false, A::Left),
    LayoutEdit::Add(u"faixa", {u"chave", K::Text, 5, 120, 300, 12, 6, true, A::Left, nullptr, 12}),
    LayoutEdit::Replace(u"faixa", {u"obs", K::Memo, 8, 31, 390, 30, 6, false, A::Left, nullptr, 2}),
    LayoutEdit::Height(u"faixa", 150),
    LayoutEdit::RemoveLine(u"faixa", L::Vertical, 290),
    LayoutEdit::AddLine(u"faixa", {L::Vertical, 280, 0, 28}),
};

TEST(ReportLayout, TableHoldsItsRows)
{
    const LayoutTable t(Bandas);
    ASSERT_EQ(t.Bands.size(), 1u);
    const LayoutBox* titulo = t.FindBox(QStringLiteral("faixa"), QStringLiteral("titulo"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->Caption, QStringLiteral("Título"));
    EXPECT_EQ(titulo->Size, 12);
    EXPECT_EQ(t.FindBox(QStringLiteral("faixa"), QStringLiteral("valor"))->Rule, 4);
    // A name that is not in the band gives a null pointer and no exception, unlike an edit of a
    // missing box.
    EXPECT_EQ(t.FindBox(QStringLiteral("faixa"), QStringLiteral("nada")), nullptr);
    EXPECT_EQ(t.Bands[0].Lines.size(), 3u);
}

TEST(ReportLayout, EditsChangeOnlyWhatTheyName)
{
    LayoutTable t(Bandas);
    // Apply changes this table in place; the expectations below look at the fields an edit names
    // and at those it must leave alone.
    t.Apply(Edicoes);
    const LayoutBand& b = t.Bands[0];
    EXPECT_EQ(b.Height, 150);
    EXPECT_EQ(b.Find(QStringLiteral("logo")), nullptr);
    const LayoutBox* valor = b.Find(QStringLiteral("valor"));
    EXPECT_EQ(valor->Left, 310);
    EXPECT_EQ(valor->Height, 18);
    EXPECT_EQ(valor->Size, 9);  // the font stays
    EXPECT_EQ(valor->Align, A::Right);
    const LayoutBox* titulo = b.Find(QStringLiteral("titulo"));
    EXPECT_EQ(titulo->Caption, QStringLiteral("Outro título"));
    EXPECT_EQ(titulo->Left, 10);
    EXPECT_EQ(titulo->Size, 8);
    EXPECT_FALSE(titulo->Bold);
    EXPECT_EQ(b.Boxes.back().Name, QStringLiteral("chave"));
    // Replace takes the whole new row, so its null caption wipes the two lines of text that obs
    // had before.
    EXPECT_EQ(b.Find(QStringLiteral("obs"))->Caption, QString());
    // Added lines go to the end, as added boxes do.
    EXPECT_EQ(b.Lines.back().At, 280);
    EXPECT_EQ(std::count_if(b.Lines.begin(), b.Lines.end(), [](const LayoutLineRow& l) { return l.At == 290; }), 0);
    // The table it departs from is untouched.
    EXPECT_NE(LayoutTable(Bandas).FindBox(QStringLiteral("faixa"), QStringLiteral("logo")), nullptr);

    // The table holds three lines here (three, less the one at 290, plus the one at 280), and the
    // single new row takes the place of them all.
    const LayoutEdit linhas[] = {LayoutEdit::ReplaceLines(u"faixa", OutrasLinhas)};
    t.Apply(linhas);
    ASSERT_EQ(t.Bands[0].Lines.size(), 1u);
}

TEST(ReportLayout, EditOfAMissingBandBoxOrLineRaises)
{
    // Apply takes an array, so each case is an array of one edit: an unknown box, an unknown band,
    // a position without a line, and an added box whose name is already taken.
    const LayoutEdit erradas[][1] = {
        {LayoutEdit::Remove(u"faixa", u"nenhuma")},
        {LayoutEdit::Move(u"outra", u"titulo", 0, 0, 1, 1)},
        {LayoutEdit::RemoveLine(u"faixa", L::Horizontal, 999)},
        {LayoutEdit::Add(u"faixa", {u"titulo", K::Text, 0, 0, 1, 1, 6, false, A::Left, nullptr, 0})},
    };
    for (const auto& e : erradas) {
        // A fresh table for each case keeps one failed edit from affecting the next.
        LayoutTable t(Bandas);
        EXPECT_THROW(t.Apply(e), Exception);
    }
}

// Gives the tests that build and prepare a real report the set-up of ReportTest, under a suite
// name of their own; the plain table tests above do without it.
class ReportLayoutBuild : public torka::testing::ReportTest {};

TEST_F(ReportLayoutBuild, BuilderMakesItemsInTableOrderThenLines)
{
    Report r;
    // The table's numbers arrive in the items unchanged, 140 as the band's height and 290 as a
    // line's left, so the report's unit has to be the one they were written in.
    r.Units = Unit::Pixels;
    BuildReport(LayoutTable(Bandas), r);
    Band* b = r.FindBand(QStringLiteral("faixa"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Kind, BandKind::Summary);
    EXPECT_EQ(b->Height, 140);
    // Five boxes and three lines. The lines come after the boxes at 5, 6 and 7 in table order and
    // have no name to search for, so they are reached by index below.
    ASSERT_EQ(b->Items().size(), 8u);
    EXPECT_EQ(b->Items()[0]->Name, QStringLiteral("titulo"));
    auto* titulo = r.FindItem<Label>(QStringLiteral("titulo"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->Caption, QStringLiteral("Título"));
    EXPECT_TRUE(titulo->Font.Bold);
    EXPECT_EQ(titulo->TextAlignment, A::Center);
    EXPECT_FALSE(titulo->Transparent);
    // With no automatic size the label keeps the width and height given in the table, whatever its
    // caption.
    EXPECT_FALSE(titulo->AutoSize);
    EXPECT_EQ(r.FindItem<Memo>(QStringLiteral("obs"))->Lines, QStringLiteral("linha 1\nlinha 2"));
    EXPECT_TRUE(r.FindItem<Image>(QStringLiteral("logo"))->Stretch);
    EXPECT_NE(r.FindItem<BarCode>(QStringLiteral("barras")), nullptr);
    auto* corte = dynamic_cast<Shape*>(b->Items()[7].get());
    ASSERT_NE(corte, nullptr);
    // A cut line becomes a dotted shape as wide as the band.
    EXPECT_EQ(corte->Pen, LineStyle::Dot);
    EXPECT_DOUBLE_EQ(corte->Width, r.BandWidth());
    auto* vertical = dynamic_cast<Shape*>(b->Items()[6].get());
    EXPECT_EQ(vertical->Kind, ShapeKind::VerticalLine);
    EXPECT_EQ(vertical->Left, 290);
    // The height is the line's end less its start, 28 - 0.
    EXPECT_EQ(vertical->Height, 28);
}

TEST_F(ReportLayoutBuild, BringToFrontAndMoveBandToEnd)
{
    Report r;
    Band* a = r.AddBand(BandKind::Summary, QStringLiteral("a"), 10);
    Band* b = r.AddBand(BandKind::Summary, QStringLiteral("b"), 10);
    auto* baixo = a->Add<Label>(QStringLiteral("baixo"), 0, 0, 20, 5);
    baixo->Caption = QStringLiteral("baixo");
    a->Add<Label>(QStringLiteral("cima"), 0, 0, 20, 5)->Caption = QStringLiteral("cima");
    // The order of Items() is also the painting order, so bringing an item to the front means
    // moving it to the end of the list.
    a->BringToFront(baixo);
    EXPECT_EQ(a->Items().back().get(), baixo);
    // Both bands are summaries and print in the order of Bands(), so this puts a after b although
    // it was added first.
    r.MoveBandToEnd(a);
    EXPECT_EQ(r.Bands().back().get(), a);
    const PreparedReport p = r.Prepare();
    ASSERT_EQ(p.PageCount(), 1);
    // Band b printed first, then a, whose "baixo" paints last.
    EXPECT_LT(p.ItemsNamed(0, QStringLiteral("baixo"))[0]->Rect.top(), 100);
    EXPECT_EQ(p.Pages[0].Items.back().Name, QStringLiteral("baixo"));
    (void)b;
}

} // namespace

namespace {

// A listing drawn as a table: a detail row, a footer per company with its sum and count, and
// a summary with the report's sum and a check box.
const LayoutBoxRow Linha[] = {{u"titulo", K::Text, 0, 0, 100, 18, 8, false, A::Left, nullptr, 1}};
// For a sum the caption is not printed text: the part before the semicolon becomes the field and
// the rest the display format. The count gives a field alone.
const LayoutBoxRow Rodape[] = {
    {u"soma", K::Sum, 200, 0, 100, 18, 8, true, A::Right, u"VALOR;#,##0.00", 0},
    {u"quantos", K::Count, 320, 0, 60, 18, 8, false, A::Right, u"VALOR", 0},
};
const LayoutBoxRow Resumo[] = {
    {u"total", K::Sum, 200, 0, 100, 18, 8, true, A::Right, u"VALOR;#,##0.00", 0},
    {u"abertos", K::CheckBox, 0, 0, 120, 14, 8, false, A::Left, u"Abertos", 0},
};
const LayoutBandRow Listagem[] = {
    {u"Detalhe", BandKind::Detail, 20, Linha, {}},
    {u"RodapeEmpresa", BandKind::GroupFooter, 20, Rodape, {}},
    {u"Resumo", BandKind::Summary, 20, Resumo, {}},
};

} // namespace

TEST_F(ReportLayoutBuild, SumCountAndCheckBoxBoxesOfATable)
{
    Report r;
    r.Units = Unit::Pixels;
    RecordPipeline rows({QStringLiteral("EMPRESA"), QStringLiteral("VALOR")});
    for (auto [empresa, valor] : {std::pair{1, "10,50"}, {1, "20,25"}, {2, "100,00"}})
        rows.AddRecord({Variant(empresa), Variant(Currency::fromString(QString::fromUtf8(valor)))});
    r.Data = &rows;
    BuildReport(LayoutTable(Listagem), r);
    // The footer band of the table becomes the group's footer.
    r.AddGroup(QStringLiteral("EMPRESA"), nullptr, r.FindBand(QStringLiteral("RodapeEmpresa")));
    // The table's row has no place for the checked state, so it is set on the item once that is
    // built.
    r.FindItem<CheckBox>(QStringLiteral("abertos"))->Checked = true;
    auto* soma = r.FindItem<DBCalc>(QStringLiteral("soma"));
    ASSERT_NE(soma, nullptr);
    EXPECT_EQ(soma->FieldName, QStringLiteral("VALOR"));
    EXPECT_EQ(soma->DisplayFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(r.FindItem<DBCalc>(QStringLiteral("quantos"))->Calc, CalcType::Count);
    const PreparedReport prepared = r.Prepare();
    QStringList somas, quantos;
    for (const PreparedItem* item : prepared.ItemsNamed(0, QStringLiteral("soma")))
        somas << item->Text;
    for (const PreparedItem* item : prepared.ItemsNamed(0, QStringLiteral("quantos")))
        quantos << item->Text;
    // The footer's sum is 10,50 + 20,25 = 30,75 and starts again for company 2. The same
    // calculation in the summary band runs through all three rows and gives 130,75.
    EXPECT_EQ(somas, (QStringList{"30,75", "100,00"}));
    EXPECT_EQ(quantos, (QStringList{"2", "1"}));
    EXPECT_EQ(prepared.ItemsNamed(0, QStringLiteral("total")).at(0)->Text, QStringLiteral("130,75"));
    EXPECT_EQ(prepared.ItemsNamed(0, QStringLiteral("abertos")).size(), 4u);  // frame, cross, caption
}
