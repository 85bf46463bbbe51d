/*
 * Turns a report layout into XML and back, and builds a report's bands and items from one.
 * LayoutReader goes through the tokens once, forward: Read takes the root, readPage and readBand
 * its children, readBox the boxes. Each of these consumes its element's end tag, so that the
 * calling loop goes on with the next sibling. A refusal is thrown as Exception in the middle of
 * that pass, so no half-read layout is returned. BuildStoredLayout needs no XML: it works on a
 * finished StoredLayout and resolves its pipeline names to the objects the caller passes in.
 */
#include "platform/report/StoredLayout.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <tuple>

namespace torka::report {

namespace {

// Compared letter for letter by both Read and IsStoredLayout; with another value here, layouts
// already stored would count as foreign.
const QString Root = QStringLiteral("torka-layout");

// The words of the stored form for each value, written and read through the same tables.
template <class E>
struct Word {
    E Value;
    // Must end in a zero character, since QString::fromUtf16 and QStringView are given no length
    // and count up to it.
    const char16_t* Text;
};

// These words are the element names of the boxes, so changing one turns boxes already stored into
// unknown elements. In the other tables a changed word makes LayoutReader::word refuse the old
// value.
constexpr Word<StoredBoxKind> BoxWords[] = {
    {StoredBoxKind::Label, u"label"}, {StoredBoxKind::Field, u"field"},     {StoredBoxKind::Memo, u"memo"},
    {StoredBoxKind::System, u"system"}, {StoredBoxKind::Line, u"line"},     {StoredBoxKind::Frame, u"frame"},
    {StoredBoxKind::Picture, u"picture"},
};
constexpr Word<BandKind> BandWords[] = {
    {BandKind::Title, u"title"},           {BandKind::PageHeader, u"page-header"}, {BandKind::ColumnHeader, u"column-header"},
    {BandKind::GroupHeader, u"group-header"}, {BandKind::Detail, u"detail"},      {BandKind::SubDetail, u"sub-detail"},
    {BandKind::GroupFooter, u"group-footer"}, {BandKind::Summary, u"summary"},    {BandKind::PageFooter, u"page-footer"},
};
constexpr Word<Alignment> AlignWords[] = {{Alignment::Left, u"left"}, {Alignment::Center, u"center"}, {Alignment::Right, u"right"}};
constexpr Word<SystemData> SystemWords[] = {
    {SystemData::Date, u"date"},          {SystemData::Time, u"time"},         {SystemData::DateTime, u"date-time"},
    {SystemData::PageNumber, u"page"},    {SystemData::PageCount, u"pages"},   {SystemData::ReportTitle, u"title"},
};
constexpr Word<LineStyle> PenWords[] = {{LineStyle::Solid, u"solid"}, {LineStyle::Dash, u"dash"}, {LineStyle::Dot, u"dot"}};
constexpr Word<PaperSize> PaperWords[] = {
    {PaperSize::A4, u"a4"}, {PaperSize::Letter, u"letter"}, {PaperSize::Legal, u"legal"}, {PaperSize::Custom, u"custom"}};
constexpr Word<Orientation> OrientationWords[] = {{Orientation::Portrait, u"portrait"}, {Orientation::Landscape, u"landscape"}};
constexpr Word<Unit> UnitWords[] = {{Unit::Millimeters, u"mm"}, {Unit::Pixels, u"px"}};

// Linear search from value to word; LayoutReader::word is the way back.
template <class E, size_t N>
QString wordOf(const Word<E> (&words)[N], E value)
{
    for (const auto& w : words)
        if (w.Value == value)
            return QString::fromUtf16(w.Text);
    // A value with no row in its table gives an empty string. As an attribute it would be read
    // back as the fallback, not refused, so a new enumerator needs its row at the same time.
    return {};
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

void writeFont(QXmlStreamWriter& xml, const FontSpec& font)
{
    // A default FontSpec is the reference for what may be left out. readBox starts from the same
    // defaults, so changing them in FontSpec also changes how layouts stored without a family or
    // colour are read.
    const FontSpec plain;
    if (font.Family != plain.Family)
        xml.writeAttribute(QStringLiteral("font"), font.Family);
    // Written even when it is the default, so a stored size does not depend on FontSpec's default.
    xml.writeAttribute(QStringLiteral("size"), number(font.Size));
    if (font.Bold)
        xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    if (font.Italic)
        xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
    if (font.Underline)
        xml.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
    if (font.Color != plain.Color)
        xml.writeAttribute(QStringLiteral("color"), font.Color.name());
}

// Writes one box as an element named after its kind, with the attributes that kind uses. Members
// that belong to another kind are left out, and readBox gives them their defaults.
void writeBox(QXmlStreamWriter& xml, const StoredBox& box)
{
    xml.writeStartElement(wordOf(BoxWords, box.Kind));
    xml.writeAttribute(QStringLiteral("name"), box.Name);
    xml.writeAttribute(QStringLiteral("left"), number(box.Left));
    xml.writeAttribute(QStringLiteral("top"), number(box.Top));
    xml.writeAttribute(QStringLiteral("width"), number(box.Width));
    xml.writeAttribute(QStringLiteral("height"), number(box.Height));
    switch (box.Kind) {
    case StoredBoxKind::Line:
    case StoredBoxKind::Frame:
        xml.writeAttribute(QStringLiteral("pen"), wordOf(PenWords, box.Pen));
        xml.writeAttribute(QStringLiteral("pen-width"), number(box.PenWidth));
        break;
    case StoredBoxKind::Picture:
        xml.writeAttribute(QStringLiteral("pipeline"), box.Pipeline);
        xml.writeAttribute(QStringLiteral("field"), box.Field);
        if (box.Stretch)
            xml.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        break;
    // Labels, fields, memos and system data share this branch. A new kind without its own case
    // would be written as text too.
    default:
        writeFont(xml, box.Font);
        xml.writeAttribute(QStringLiteral("align"), wordOf(AlignWords, box.Align));
        if (box.Kind == StoredBoxKind::System)
            xml.writeAttribute(QStringLiteral("data"), wordOf(SystemWords, box.System));
        if (box.Kind == StoredBoxKind::Field || box.Kind == StoredBoxKind::Memo) {
            if (!box.Pipeline.isEmpty())
                xml.writeAttribute(QStringLiteral("pipeline"), box.Pipeline);
            if (!box.Field.isEmpty())
                xml.writeAttribute(QStringLiteral("field"), box.Field);
        }
        if (!box.Format.isEmpty())
            xml.writeAttribute(QStringLiteral("format"), box.Format);
        if (box.Stretch)
            xml.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        // The text is the element's content, not an attribute, and must come after the attributes:
        // once characters are written the start tag is closed.
        if (!box.Text.isEmpty())
            xml.writeCharacters(box.Text);
    }
    xml.writeEndElement();
}

// Reads one stored layout; every refusal names the layout.
class LayoutReader {
public:
    // The name given by the caller is the one used in this reader's messages, even when the blob
    // carries a name of its own.
    LayoutReader(const QByteArray& blob, const QString& name) : xml_(blob), name_(name) {}

    // Checks root and version before anything else is interpreted. The reader only moves forward,
    // so one LayoutReader serves one Read.
    StoredLayout Read()
    {
        StoredLayout layout;
        layout.Name = name_;
        // Only the first element of the document may be the root; the name is not searched for
        // deeper down.
        if (!nextElement() || xml_.name() != Root)
            foreign();
        // toInt gives 0 for a missing or non-numeric version, so both are refused as foreign
        // together with 0 and negative numbers. With CurrentVersion 1, a "2" gets the message
        // about a newer version instead.
        const int version = attribute(u"version").toInt();
        if (version < 1)
            foreign();
        if (version > StoredLayout::CurrentVersion)
            throw Exception(QStringLiteral("O layout \"%1\" foi gravado por uma versão mais nova do sistema (formato %2) e não "
                                           "pode ser aberto por esta.")
                                .arg(name_)
                                .arg(version));
        // A name stored in the blob wins over the caller's, which stays only when the attribute is
        // missing or empty.
        if (const QString stored = attribute(u"name"); !stored.isEmpty())
            layout.Name = stored;
        // The root's attributes have to be read before nextChild moves on, because the stream
        // reader holds only those of the current start element.
        layout.Units = word(UnitWords, u"unit", Unit::Millimeters);
        layout.Pipeline = attribute(u"data");
        while (nextChild()) {
            // Page and bands may come in any order. A second page element is read over the first,
            // while bands pile up in document order.
            if (xml_.name() == u"page")
                readPage(layout.Page);
            else if (xml_.name() == u"band")
                layout.Bands.push_back(readBand());
            else
                unknown();
        }
        if (xml_.hasError())
            broken();
        return layout;
    }

private:
    // For input that is not this format at all: another root, no usable version, a DTD, an
    // unresolved entity, or XML that fails before its first element.
    [[noreturn]] void foreign() const
    {
        throw Exception(QStringLiteral("O layout \"%1\" não está no formato do Gerador de Relatórios deste sistema (foi "
                                       "desenhado em outro gerador) e não pode ser aberto. Desenhe-o novamente.")
                            .arg(name_));
    }
    // For a document that was accepted by its root but whose XML breaks later on; line and reason
    // come from the stream reader.
    [[noreturn]] void broken() const
    {
        throw Exception(QStringLiteral("O layout \"%1\" está danificado (linha %2: %3).")
                            .arg(name_)
                            .arg(xml_.lineNumber())
                            .arg(xml_.errorString()));
    }
    // Takes the name from the reader's current token, so it must be called while the offending
    // start element is still current.
    [[noreturn]] void unknown() const
    {
        throw Exception(QStringLiteral("O layout \"%1\" tem o elemento desconhecido <%2> (linha %3) e não pode ser aberto.")
                            .arg(name_, xml_.name().toString())
                            .arg(xml_.lineNumber()));
    }

    // The next start element at any depth; false at the end. A document type declaration (and
    // with it any entity) has no place in a layout.
    bool nextElement()
    {
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                foreign();
        }
        // Nothing has identified the blob as a layout yet, so a parse error here, as binary data
        // would give, is reported as a foreign format and not as damage.
        if (xml_.hasError())
            foreign();
        return false;
    }
    // The next child element of the current one; false at its end.
    bool nextChild()
    {
        // Text, comments and processing instructions between elements are passed over, including
        // the indentation the writer adds.
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            // The first end tag met is taken as the parent's. That holds only if the previous
            // child was read to its own end tag, which readPage, readBand and readBox each do.
            if (token == QXmlStreamReader::EndElement)
                return false;
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                foreign();
        }
        if (xml_.hasError())
            broken();
        return false;
    }

    // A missing attribute and an empty one both come back as an empty string; callers treat them
    // alike.
    QString attribute(QStringView name) const { return xml_.attributes().value(name.toString()).toString(); }
    // Reads a number that must not be negative or above 100000. "0" and "100000" pass, while "-1",
    // "100000.5" and "12,5" raise Exception with the attribute and line.
    double length(QStringView name, double fallback = 0) const
    {
        const QStringView text = xml_.attributes().value(name.toString());
        // An empty attribute counts as absent and is not a bad number.
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || value < 0 || value > 100000)
            throw Exception(QStringLiteral("O layout \"%1\" tem o valor inválido \"%2\" em %3 (linha %4).")
                                .arg(name_, text.toString(), name.toString())
                                .arg(xml_.lineNumber()));
        return value;
    }
    // Only the exact text "1" sets a flag; "true" or "yes" reads as false without an error.
    bool flag(QStringView name) const { return xml_.attributes().value(name.toString()) == u"1"; }
    // Finds the enum value for an attribute's word, matching letter case exactly. Absent or empty
    // gives the fallback; any other word not in the table is refused, so a misspelling does not
    // silently become the default.
    template <class E, size_t N>
    E word(const Word<E> (&words)[N], QStringView name, E fallback) const
    {
        const QStringView text = xml_.attributes().value(name.toString());
        if (text.isEmpty())
            return fallback;
        for (const auto& w : words)
            if (text == QStringView(w.Text))
                return w.Value;
        throw Exception(QStringLiteral("O layout \"%1\" tem o valor inválido \"%2\" em %3 (linha %4).")
                            .arg(name_, text.toString(), name.toString())
                            .arg(xml_.lineNumber()));
    }

    // Lengths that are absent keep the value PageSetup started with. That is the normal case for
    // width and height, which are written for custom paper only.
    void readPage(PageSetup& page)
    {
        page.Paper = word(PaperWords, u"paper", PaperSize::A4);
        page.CustomWidth = length(u"width", page.CustomWidth);
        page.CustomHeight = length(u"height", page.CustomHeight);
        page.PageOrientation = word(OrientationWords, u"orientation", Orientation::Portrait);
        page.LeftMargin = length(u"left", page.LeftMargin);
        page.TopMargin = length(u"top", page.TopMargin);
        page.RightMargin = length(u"right", page.RightMargin);
        page.BottomMargin = length(u"bottom", page.BottomMargin);
        // A page has no children, but the call is also what consumes its end tag. Without it
        // Read's loop would take that tag as the root's end and stop before the bands that follow.
        if (nextChild())
            unknown();
    }

    // Attributes first, then boxes, since nextChild leaves the band's start tag behind. The loop
    // ends on the band's own end tag.
    StoredBand readBand()
    {
        StoredBand band;
        band.Name = attribute(u"name");
        band.Kind = word(BandWords, u"kind", BandKind::Detail);
        band.Height = length(u"height");
        band.Pipeline = attribute(u"pipeline");
        band.GroupField = attribute(u"group");
        while (nextChild())
            band.Boxes.push_back(readBox());
        return band;
    }

    // Expects the box's start tag as the current token and returns with its end tag consumed.
    // Attributes are read without regard to the kind, each with a default, so a label simply gets
    // the default pen.
    StoredBox readBox()
    {
        StoredBox box;
        // The element's name is the box's kind; a name outside BoxWords is refused before its
        // attributes are looked at.
        const auto kind = std::find_if(std::begin(BoxWords), std::end(BoxWords),
                                       [&](const auto& w) { return xml_.name() == QStringView(w.Text); });
        if (kind == std::end(BoxWords))
            unknown();
        box.Kind = kind->Value;
        box.Name = attribute(u"name");
        box.Left = length(u"left");
        box.Top = length(u"top");
        box.Width = length(u"width");
        box.Height = length(u"height");
        if (const QString family = attribute(u"font"); !family.isEmpty())
            box.Font.Family = family;
        // Without a size attribute the font keeps FontSpec's default size.
        box.Font.Size = length(u"size", box.Font.Size);
        box.Font.Bold = flag(u"bold");
        box.Font.Italic = flag(u"italic");
        box.Font.Underline = flag(u"underline");
        if (const QString color = attribute(u"color"); !color.isEmpty())
            box.Font.Color = QColor::fromString(color);
        box.Align = word(AlignWords, u"align", Alignment::Left);
        // On a box "data" is a word from SystemWords; on the root the same attribute name holds a
        // pipeline.
        box.System = word(SystemWords, u"data", SystemData::PageNumber);
        box.Pipeline = attribute(u"pipeline");
        box.Field = attribute(u"field");
        box.Format = attribute(u"format");
        box.Pen = word(PenWords, u"pen", LineStyle::Solid);
        box.PenWidth = length(u"pen-width", 1);
        box.Stretch = flag(u"stretch");
        // The box's text: characters only; an element inside a box is unknown.
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            // Appended, not assigned, because the stream reader may deliver one text in several
            // pieces, for example around a comment or CDATA section.
            if (token == QXmlStreamReader::Characters)
                box.Text += xml_.text();
            else if (token == QXmlStreamReader::EndElement)
                break;
            else if (token == QXmlStreamReader::StartElement)
                unknown();
            else if (token == QXmlStreamReader::EntityReference)
                foreign();
        }
        // The loop also ends when the XML breaks off inside the box; without this check the box
        // would be returned with its text cut short.
        if (xml_.hasError())
            broken();
        return box;
    }

    QXmlStreamReader xml_;
    QString name_;
};

// Walks all entries because a QHash lookup would be sensitive to letter case: "Itens" has to find
// "ITENS". If two keys differ only in case, either may be returned, as QHash has no fixed order.
// No match raises Exception; null is not used to report one.
DataPipeline* pipelineNamed(const NamedPipelines& pipelines, const QString& name, const QString& layout)
{
    for (auto it = pipelines.begin(); it != pipelines.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    throw Exception(QStringLiteral("O layout \"%1\" lê os dados \"%2\", que este relatório não oferece.").arg(layout, name));
}

// Settings common to labels, fields and system data. Memos do not come through here: they get font
// and alignment in BuildStoredLayout, and their AutoSize is left alone.
void applyText(Item& item, const StoredBox& box)
{
    item.Font = box.Font;
    item.TextAlignment = box.Align;
    item.AutoSize = false;
}

} // namespace

bool StoredLayout::operator==(const StoredLayout& other) const
{
    // The page is compared through a tuple of the members listed here, so a member added to
    // PageSetup is ignored by the comparison until it is listed too. Lengths are compared exactly,
    // without tolerance.
    const auto page = [](const PageSetup& p) {
        return std::tuple(p.Paper, p.CustomWidth, p.CustomHeight, p.PageOrientation, p.LeftMargin, p.TopMargin, p.RightMargin,
                          p.BottomMargin);
    };
    return Name == other.Name && Units == other.Units && page(Page) == page(other.Page) && Pipeline == other.Pipeline &&
           Bands == other.Bands;
}

// First band with exactly this name, letter case included, or null. The pointer goes into the
// Bands vector, so adding or removing bands can leave it dangling.
StoredBand* StoredLayout::FindBand(const QString& name)
{
    auto it = std::find_if(Bands.begin(), Bands.end(), [&](const StoredBand& b) { return b.Name == name; });
    return it == Bands.end() ? nullptr : &*it;
}

QStringList StoredLayout::Pipelines() const
{
    QStringList names;
    // Names differing only in letter case count as one, as in pipelineNamed, and the first
    // spelling is kept. A layout over "Notas" with a band over "Itens" and a box reading "NOTAS"
    // gives "Notas", "Itens".
    const auto add = [&](const QString& name) {
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    add(Pipeline);
    for (const StoredBand& band : Bands) {
        add(band.Pipeline);
        for (const StoredBox& box : band.Boxes)
            add(box.Pipeline);
    }
    return names;
}

// Members at their default or empty are partly left out, so each omission here relies on the
// reader's fallback for that attribute being the same value.
QByteArray WriteStoredLayout(const StoredLayout& layout)
{
    QByteArray blob;
    QXmlStreamWriter xml(&blob);
    // Indentation adds whitespace between elements, which nextChild skips on reading.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(Root);
    xml.writeAttribute(QStringLiteral("version"), QString::number(StoredLayout::CurrentVersion));
    xml.writeAttribute(QStringLiteral("name"), layout.Name);
    xml.writeAttribute(QStringLiteral("unit"), wordOf(UnitWords, layout.Units));
    if (!layout.Pipeline.isEmpty())
        xml.writeAttribute(QStringLiteral("data"), layout.Pipeline);

    const PageSetup& page = layout.Page;
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("paper"), wordOf(PaperWords, page.Paper));
    // The custom size is dropped for the named papers, so after a round trip such a page has
    // PageSetup's default custom size.
    if (page.Paper == PaperSize::Custom) {
        xml.writeAttribute(QStringLiteral("width"), number(page.CustomWidth));
        xml.writeAttribute(QStringLiteral("height"), number(page.CustomHeight));
    }
    xml.writeAttribute(QStringLiteral("orientation"), wordOf(OrientationWords, page.PageOrientation));
    xml.writeAttribute(QStringLiteral("left"), number(page.LeftMargin));
    xml.writeAttribute(QStringLiteral("top"), number(page.TopMargin));
    xml.writeAttribute(QStringLiteral("right"), number(page.RightMargin));
    xml.writeAttribute(QStringLiteral("bottom"), number(page.BottomMargin));
    xml.writeEndElement();

    for (const StoredBand& band : layout.Bands) {
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("name"), band.Name);
        xml.writeAttribute(QStringLiteral("kind"), wordOf(BandWords, band.Kind));
        xml.writeAttribute(QStringLiteral("height"), number(band.Height));
        if (!band.Pipeline.isEmpty())
            xml.writeAttribute(QStringLiteral("pipeline"), band.Pipeline);
        if (!band.GroupField.isEmpty())
            xml.writeAttribute(QStringLiteral("group"), band.GroupField);
        for (const StoredBox& box : band.Boxes)
            writeBox(xml, box);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return blob;
}

// Decides on the first element alone and does not look at the version: a layout of version 2 gives
// true here and is still refused by ReadStoredLayout.
bool IsStoredLayout(const QByteArray& blob)
{
    QXmlStreamReader xml(blob);
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            return xml.name() == Root;
        // A DTD comes before the root, so it ends the search early, in line with the reader's
        // refusal. Invalid means the bytes are not well-formed XML, which includes an empty blob.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::Invalid)
            return false;
    }
    return false;
}

StoredLayout ReadStoredLayout(const QByteArray& blob, const QString& name)
{
    // Whitespace alone counts as empty too. This must come before the reader, which would refuse
    // such a blob as foreign.
    if (blob.trimmed().isEmpty()) {
        StoredLayout empty;
        empty.Name = name;
        return empty;
    }
    return LayoutReader(blob, name).Read();
}

// Adds to the report: bands it already has are not removed here. The pipelines are stored as plain
// pointers, so they remain the caller's and must outlive their use by the report.
void BuildStoredLayout(const StoredLayout& layout, Report& report, const NamedPipelines& pipelines)
{
    report.Name = layout.Name;
    report.Units = layout.Units;
    report.Page = layout.Page;
    // When the layout names no main pipeline, report.Data keeps what the caller set.
    if (!layout.Pipeline.isEmpty())
        report.Data = pipelineNamed(pipelines, layout.Pipeline, layout.Name);
    // Every pipeline is looked up before the first band is added, so a missing one leaves
    // the report as it was.
    for (const QString& used : layout.Pipelines())
        pipelineNamed(pipelines, used, layout.Name);

    // Header and footer of a group are separate bands that may lie far apart, so they are
    // collected by field name and joined after the loop.
    QHash<QString, std::pair<Band*, Band*>> groups;
    // Keeps the order in which fields first appear, which the hash does not. Headers for CLIENTE
    // and NOTA followed by footers for NOTA and CLIENTE give CLIENTE, NOTA.
    QStringList groupOrder;
    for (const StoredBand& stored : layout.Bands) {
        Band* band = report.AddBand(stored.Kind, stored.Name, stored.Height);
        band->Reserve(stored.Boxes.size());
        if (!stored.Pipeline.isEmpty())
            band->Data = pipelineNamed(pipelines, stored.Pipeline, layout.Name);
        if (stored.Kind == BandKind::GroupHeader || stored.Kind == BandKind::GroupFooter) {
            if (!groups.contains(stored.GroupField))
                groupOrder << stored.GroupField;
            // A new entry starts with both pointers null, so a group with only a header has a null
            // footer. A second header for the same field replaces the first in the pair.
            auto& pair = groups[stored.GroupField];
            (stored.Kind == BandKind::GroupHeader ? pair.first : pair.second) = band;
        }
        for (const StoredBox& box : stored.Boxes) {
            // Null when the box names no pipeline. The name is looked up for each kind of box,
            // though only fields, memos and pictures use the result.
            DataPipeline* data = box.Pipeline.isEmpty() ? nullptr : pipelineNamed(pipelines, box.Pipeline, layout.Name);
            // There is no default case: a new StoredBoxKind needs its own here, or its boxes would
            // add nothing to the band.
            switch (box.Kind) {
            case StoredBoxKind::Label: {
                auto* label = band->Add<Label>(box.Name, box.Left, box.Top, box.Width, box.Height);
                applyText(*label, box);
                label->Caption = box.Text;
                break;
            }
            case StoredBoxKind::Field: {
                auto* text = band->Add<DataText>(box.Name, box.Left, box.Top, box.Width, box.Height);
                applyText(*text, box);
                text->Data = data;
                text->FieldName = box.Field;
                text->DisplayFormat = box.Format;
                break;
            }
            // The stored text goes into Lines even when the memo also has a pipeline and field.
            case StoredBoxKind::Memo: {
                auto* memo = band->Add<Memo>(box.Name, box.Left, box.Top, box.Width, box.Height);
                memo->Font = box.Font;
                memo->TextAlignment = box.Align;
                memo->Lines = box.Text;
                memo->Data = data;
                memo->FieldName = box.Field;
                memo->Stretch = box.Stretch;
                break;
            }
            case StoredBoxKind::System: {
                auto* system = band->Add<SystemDataItem>(box.Name, box.Left, box.Top, box.Width, box.Height);
                applyText(*system, box);
                system->Data = box.System;
                system->Text = box.Text;
                break;
            }
            case StoredBoxKind::Line:
            case StoredBoxKind::Frame: {
                auto* shape = band->Add<Shape>(box.Name, box.Left, box.Top, box.Width, box.Height);
                // A line's direction follows from its box: 50 by 0 is horizontal, 0 by 40
                // vertical, and equal sides count as horizontal.
                shape->Kind = box.Kind == StoredBoxKind::Frame ? ShapeKind::Rectangle
                              : box.Width >= box.Height       ? ShapeKind::HorizontalLine
                                                              : ShapeKind::VerticalLine;
                shape->Pen = box.Pen;
                shape->PenWidth = box.PenWidth;
                break;
            }
            case StoredBoxKind::Picture: {
                auto* picture = band->Add<Image>(box.Name, box.Left, box.Top, box.Width, box.Height);
                picture->Data = data;
                picture->FieldName = box.Field;
                picture->Stretch = box.Stretch;
                break;
            }
            }
        }
    }
    // Runs after all bands exist, since AddGroup takes header and footer in one call and the
    // footer usually comes later in the layout.
    for (const QString& field : groupOrder)
        report.AddGroup(field, groups[field].first, groups[field].second);
}

} // namespace torka::report
