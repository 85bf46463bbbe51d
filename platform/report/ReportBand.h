// A band of a report: a strip as wide as the page's printable width, of a kind that says where
// it prints, holding its items. BeforePrint may refuse the band for this time (print = false)
// or change its items; a band that does not fit on the page moves to the next one.
#pragma once

#include "platform/report/ReportItems.h"

#include <functional>
#include <memory>
#include <vector>

namespace torka::report {

class Report;

class Band {
public:
    Band(Report& report, BandKind kind, QString name, double height);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    QString Name;
    BandKind Kind;
    double Height;
    bool Enabled = true;
    QColor Color;  // invalid or white: no background
    // Sub-detail bands run this data once per detail row; other bands may name the data their
    // data items read when it is not the report's.
    DataPipeline* Data = nullptr;
    // Group header and footer: the field whose change of value starts a group.
    QString GroupField;

    std::function<void(Band& band, bool& print)> BeforePrint;
    std::function<void(Band& band)> AfterPrint;

    Report& Owner() const { return report_; }
    double Width() const;

    template <class T>
    T* Add(const QString& name, double left = 0, double top = 0, double width = 0, double height = 0)
    {
        auto item = std::make_unique<T>(*this);
        T* raw = item.get();
        raw->Name = name;
        raw->SetBounds(left, top, width, height);
        items_.push_back(std::move(item));
        return raw;
    }
    // A caption in a box of the size given (not widened to its text).
    Label* AddFixedLabel(const QString& name, double left, double top, double width, double height,
                         const QString& caption, double fontSize, bool bold = false);
    // The text of a field (item "txt" and the field's name) in a box of the size given, through
    // the display format when one is given.
    DataText* AddFixedField(const QString& field, double left, double top, double width, double height,
                            double fontSize, bool bold = false, const QString& format = {});
    const std::vector<std::unique_ptr<Item>>& Items() const { return items_; }
    // Makes room for that many items at once (a layout knows how many boxes its band holds).
    void Reserve(size_t count) { items_.reserve(count); }
    Item* Find(const QString& name) const;
    template <class T>
    T* Find(const QString& name) const { return dynamic_cast<T*>(Find(name)); }
    // Removes and frees the item.
    void Remove(Item* item);
    // Draws the item after every other item of the band (over them).
    void BringToFront(Item* item);
    // The right edge of the rightmost item (0 when empty).
    double RightmostEdge() const;

private:
    Report& report_;
    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace torka::report
