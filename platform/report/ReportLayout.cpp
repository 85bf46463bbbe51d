#include "platform/report/ReportLayout.h"

#include "platform/report/Report.h"
#include "platform/report/ReportCalc.h"
#include "platform/values/Exceptions.h"

#include <QHash>
#include <algorithm>
#include <string>

namespace torka::report {

namespace {

// A table's text without a copy of its characters: a run of slips builds the same layout for
// every slip, and each of its boxes' names and captions counted its shares of one string as it
// was built, copied and freed (a tenth of building the layout).
QString text(const char16_t* s)
{
    return s ? QString::fromRawData(reinterpret_cast<const QChar*>(s), static_cast<qsizetype>(std::char_traits<char16_t>::length(s)))
             : QString();
}

LayoutBox boxOf(const LayoutBoxRow& row)
{
    LayoutBox box;
    box.Name = text(row.Name);
    box.Kind = row.Kind;
    box.Left = row.Left;
    box.Top = row.Top;
    box.Width = row.Width;
    box.Height = row.Height;
    box.Size = row.Size;
    box.Bold = row.Bold;
    box.Align = row.Align;
    box.Caption = text(row.Caption);
    box.Rule = row.Rule;
    return box;
}

std::vector<LayoutBox>::iterator findBox(LayoutBand& band, const char16_t* name)
{
    const QString wanted = text(name);
    auto it = std::find_if(band.Boxes.begin(), band.Boxes.end(), [&](const LayoutBox& b) { return b.Name == wanted; });
    if (it == band.Boxes.end())
        throw Exception(QStringLiteral("O leiaute não tem a caixa %1 na banda %2.").arg(wanted, band.Name));
    return it;
}

// The names of a band's frame lines, "linha<band>_1" on. A run of slips builds the same
// layout for every slip, and writing the names out again was a tenth of building it: they are
// kept per thread, by band, and shared by every report built.
const std::vector<QString>& LineNames(const QString& band, size_t count)
{
    thread_local QHash<QString, std::vector<QString>> kept;
    auto it = kept.find(band);
    // The key is a copy of its own: a band's name points at its table's characters, and the
    // library the table is in may be unloaded while the thread keeps the names.
    if (it == kept.end())
        it = kept.insert(QString(band.constData(), band.size()), {});
    std::vector<QString>& names = *it;
    if (names.size() < count) {
        const QString prefix = QStringLiteral("linha") + band + u'_';
        for (size_t n = names.size(); n < count; ++n)
            names.push_back(prefix + QString::number(n + 1));
    }
    return names;
}

} // namespace

const LayoutBox* LayoutBand::Find(const QString& name) const
{
    for (const LayoutBox& box : Boxes)
        if (box.Name == name)
            return &box;
    return nullptr;
}

LayoutTable::LayoutTable(std::span<const LayoutBandRow> bands)
{
    for (const LayoutBandRow& row : bands) {
        LayoutBand band;
        band.Name = text(row.Name);
        band.Kind = row.Kind;
        band.Height = row.Height;
        for (const LayoutBoxRow& box : row.Boxes)
            band.Boxes.push_back(boxOf(box));
        band.Lines.assign(row.Lines.begin(), row.Lines.end());
        Bands.push_back(std::move(band));
    }
}

LayoutBand& LayoutTable::band(const char16_t* name)
{
    const QString wanted = text(name);
    for (LayoutBand& b : Bands)
        if (b.Name == wanted)
            return b;
    throw Exception(QStringLiteral("O leiaute não tem a banda %1.").arg(wanted));
}

const LayoutBand* LayoutTable::FindBand(const QString& name) const
{
    for (const LayoutBand& b : Bands)
        if (b.Name == name)
            return &b;
    return nullptr;
}

const LayoutBox* LayoutTable::FindBox(const QString& bandName, const QString& box) const
{
    const LayoutBand* b = FindBand(bandName);
    return b ? b->Find(box) : nullptr;
}

void LayoutTable::Apply(std::span<const LayoutEdit> edits)
{
    for (const LayoutEdit& edit : edits) {
        LayoutBand& b = band(edit.Band);
        switch (edit.Kind) {
        case LayoutEditKind::Add:
            if (b.Find(text(edit.Box.Name)))
                throw Exception(QStringLiteral("O leiaute já tem a caixa %1 na banda %2.").arg(text(edit.Box.Name), b.Name));
            b.Boxes.push_back(boxOf(edit.Box));
            break;
        case LayoutEditKind::Replace:
            *findBox(b, edit.Box.Name) = boxOf(edit.Box);
            break;
        case LayoutEditKind::Remove:
            b.Boxes.erase(findBox(b, edit.Box.Name));
            break;
        case LayoutEditKind::Move: {
            LayoutBox& box = *findBox(b, edit.Box.Name);
            box.Left = edit.Box.Left;
            box.Top = edit.Box.Top;
            box.Width = edit.Box.Width;
            box.Height = edit.Box.Height;
            break;
        }
        case LayoutEditKind::Caption:
            findBox(b, edit.Box.Name)->Caption = text(edit.Box.Caption);
            break;
        case LayoutEditKind::Font: {
            LayoutBox& box = *findBox(b, edit.Box.Name);
            box.Size = edit.Box.Size;
            box.Bold = edit.Box.Bold;
            box.Align = edit.Box.Align;
            break;
        }
        case LayoutEditKind::Height:
            b.Height = edit.BandHeight;
            break;
        case LayoutEditKind::Lines:
            b.Lines.assign(edit.Lines.begin(), edit.Lines.end());
            break;
        case LayoutEditKind::AddLine:
            b.Lines.push_back(edit.Line);
            break;
        case LayoutEditKind::RemoveLine: {
            const auto removed = std::erase_if(b.Lines, [&](const LayoutLineRow& l) {
                return l.Kind == edit.Line.Kind && l.At == edit.Line.At;
            });
            if (removed == 0)
                throw Exception(QStringLiteral("O leiaute não tem a linha %1 na banda %2.").arg(edit.Line.At).arg(b.Name));
            break;
        }
        }
    }
}

void BuildReport(const LayoutTable& table, Report& report)
{
    for (const LayoutBand& layoutBand : table.Bands) {
        Band* band = report.AddBand(layoutBand.Kind, layoutBand.Name, layoutBand.Height);
        band->Reserve(layoutBand.Boxes.size() + layoutBand.Lines.size());
        for (const LayoutBox& box : layoutBand.Boxes) {
            Item* item = nullptr;
            switch (box.Kind) {
            case LayoutBoxKind::Text: {
                auto* label = band->Add<Label>(box.Name, box.Left, box.Top, box.Width, box.Height);
                label->Caption = box.Caption;
                label->WordWrap = true;
                item = label;
                break;
            }
            case LayoutBoxKind::Memo: {
                auto* memo = band->Add<Memo>(box.Name, box.Left, box.Top, box.Width, box.Height);
                memo->Lines = box.Caption;
                item = memo;
                break;
            }
            case LayoutBoxKind::Picture:
                band->Add<Image>(box.Name, box.Left, box.Top, box.Width, box.Height)->Stretch = true;
                break;
            case LayoutBoxKind::BarCode:
                band->Add<BarCode>(box.Name, box.Left, box.Top, box.Width, box.Height);
                break;
            case LayoutBoxKind::Sum:
            case LayoutBoxKind::Count: {
                auto* calc = band->Add<DBCalc>(box.Name, box.Left, box.Top, box.Width, box.Height);
                calc->Calc = box.Kind == LayoutBoxKind::Sum ? CalcType::Sum : CalcType::Count;
                const qsizetype mask = box.Caption.indexOf(u';');
                calc->FieldName = mask < 0 ? box.Caption : box.Caption.left(mask);
                if (mask >= 0)
                    calc->DisplayFormat = box.Caption.mid(mask + 1);
                item = calc;
                break;
            }
            case LayoutBoxKind::CheckBox: {
                auto* check = band->Add<CheckBox>(box.Name, box.Left, box.Top, box.Width, box.Height);
                check->Caption = box.Caption;
                item = check;
                break;
            }
            }
            if (item) {
                item->AutoSize = false;
                item->Transparent = false;
                item->Background = ColorWhite;
                item->Font.Family = QStringLiteral("Arial");
                item->Font.Size = box.Size > 0 ? box.Size : 10;
                item->Font.Bold = box.Bold;
                item->TextAlignment = box.Align;
            }
        }
        const std::vector<QString>& lineNames = LineNames(layoutBand.Name, layoutBand.Lines.size());
        size_t n = 0;
        for (const LayoutLineRow& line : layoutBand.Lines) {
            auto* shape = band->Add<Shape>(lineNames[n++]);
            shape->PenWidth = 1;
            switch (line.Kind) {
            case LayoutLineKind::Horizontal:
                shape->Kind = ShapeKind::HorizontalLine;
                shape->SetBounds(line.From, line.At, line.To - line.From, 0);
                break;
            case LayoutLineKind::Vertical:
                shape->Kind = ShapeKind::VerticalLine;
                shape->SetBounds(line.At, line.From, 0, line.To - line.From);
                break;
            case LayoutLineKind::Cut:
                shape->Kind = ShapeKind::HorizontalLine;
                shape->Pen = LineStyle::Dot;
                shape->SetBounds(0, line.At, report.BandWidth(), 0);
                break;
            }
        }
    }
}

} // namespace torka::report
