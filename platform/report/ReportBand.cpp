/*
 * Builds and looks up the items of a band. The add helpers create an item through Add and then set
 * the properties a fixed-size box needs, returning a pointer the caller may adjust further.
 * Lookup, removal and reordering all work on the one list that owns the items, so its order
 * decides which of two equally named items is found.
 */
#include "platform/report/ReportBand.h"

#include "platform/report/Report.h"
#include "platform/values/SameName.h"

#include <algorithm>

namespace torka::report {

Band::Band(Report& report, BandKind kind, QString name, double height)
    : Name(std::move(name)), Kind(kind), Height(height), report_(report)
{
}

Band::~Band() = default;

double Band::Width() const
{
    return report_.BandWidth();
}

Label* Band::AddFixedLabel(const QString& name, double left, double top, double width, double height,
                          const QString& caption, double fontSize, bool bold)
{
    auto* label = Add<Label>(name, left, top, width, height);
    label->Caption = caption;
    label->Font.Size = fontSize;
    label->Font.Bold = bold;
    // With AutoSize off the box keeps the given width; otherwise a longer one-line text would
    // widen it when produced.
    label->AutoSize = false;
    return label;
}

DataText* Band::AddFixedField(const QString& field, double left, double top, double width, double height,
                              double fontSize, bool bold, const QString& format)
{
    // The item is named after its field: "Total" gives "txtTotal", the name Find then needs.
    auto* text = Add<DataText>(QStringLiteral("txt") + field, left, top, width, height);
    text->FieldName = field;
    text->Font.Size = fontSize;
    text->Font.Bold = bold;
    text->AutoSize = false;
    text->DisplayFormat = format;
    return text;
}

Item* Band::Find(const QString& name) const
{
    for (const auto& item : items_)
        if (SameName(item->Name, name))
            return item.get();
    return nullptr;
}

void Band::Remove(Item* item)
{
    // The list owns its items, so erasing one destroys it and pointers to it dangle. A pointer the
    // band does not hold changes nothing.
    std::erase_if(items_, [item](const std::unique_ptr<Item>& held) { return held.get() == item; });
}

void Band::BringToFront(Item* item)
{
    auto it = std::find_if(items_.begin(), items_.end(), [item](const std::unique_ptr<Item>& held) { return held.get() == item; });
    // Moves the item to the end while the others keep their order: A, B, C with A chosen becomes
    // B, C, A.
    if (it != items_.end())
        std::rotate(it, it + 1, items_.end());
}

double Band::RightmostEdge() const
{
    // Starting at 0 makes an empty band answer 0, never a negative edge.
    double edge = 0;
    for (const auto& item : items_)
        edge = std::max(edge, item->Right());
    return edge;
}

} // namespace torka::report
