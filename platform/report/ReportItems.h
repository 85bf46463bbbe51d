// The boxes of a band: labels, data texts, stretching memos, system data, pictures, shapes and
// bar codes, each at Left, Top, Width, Height in the report's unit from the band's top left
// corner, created, moved and hidden at run time (Enabled) and changed by BeforePrint between
// rows; and, at the end, the band itself, which makes and frees them and which they read.
#pragma once

#include "platform/report/ReportFrame.h"
#include "platform/report/ReportTypes.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace torka::report {

class Band;
class DataPipeline;
class ProduceContext;

// The width a single line of text takes in a font, in the unit given (measured as the pages
// lay their boxes out): what a layout needs to size a box that must hold its whole text.
double TextWidth(const FontSpec& font, const QString& text, Unit unit);

// A question of no arguments passed down to be asked later in the same call: the caller's own
// callable, by reference. Every text box of a page hands one to the text layout, and a
// std::function made and destroyed for each cost a tenth of laying a listing's cell out.
class TextQuestion {
public:
    TextQuestion() = default;
    template <class Callable>
        requires(!std::is_same_v<std::remove_cvref_t<Callable>, TextQuestion>)
    TextQuestion(const Callable& callable)  // NOLINT(google-explicit-constructor): a lambda passes as it is
        : callable_(&callable), ask_([](const void* c) { return static_cast<bool>((*static_cast<const Callable*>(c))()); })
    {
    }
    explicit operator bool() const { return ask_ != nullptr; }
    bool operator()() const { return ask_(callable_); }

private:
    const void* callable_ = nullptr;
    bool (*ask_)(const void*) = nullptr;
};

class Item {
public:
    // What kind of box an item is. The engine and the layouts ask it of every box of every
    // page; a dynamic_cast that fails compares type names across the shared libraries, several
    // times the cost of laying the box out.
    enum class Type : unsigned char { Label, DataText, Memo, SystemData, Image, Shape, BarCode, CheckBox, Calculated, SubReport };

    virtual ~Item();
    Item(const Item&) = delete;
    // Items come and go by the hundred with every report built (a run of slips builds and frees
    // some 370 a slip): their blocks are kept by the thread that frees them for its next items
    // (see ReportItems.cpp).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Enabled = true;
    FontSpec Font;
    Alignment TextAlignment = Alignment::Left;
    // The alignment is taken across the whole band instead of the item's own width.
    bool AlignToBand = false;
    // The text is not cut at the item's width (it grows with its text). A fixed box clips its
    // text; one line aligned left of a caption or a text field that passes it is cut at a whole
    // character, with an ellipsis (numbers and dates are never cut).
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = true;
    QColor Background = ColorWhite;

    Band& Parent() const { return *band_.band; }
    Type ItemType() const { return type_; }
    double Right() const { return Left + Width; }
    void SetBounds(double left, double top, double width, double height);

    // The height the item needs for the current row, in the report's unit (stretching memos).
    virtual double NeededHeight(ProduceContext&) { return Top + Height; }
    // Adds the item's boxes for the current row; origin is the band's corner in millimetres.
    virtual void Produce(ProduceContext& context, double bandHeight) = 0;

protected:
    Item(Band& band, Type type) : band_{&band}, type_(type) {}
    // Takes the settings of another item of the same kind, as they stand, keeping its own band
    // (see Band::TakeItems).
    Item& operator=(const Item&) = default;
    // The text box of the item (millimetres), by its alignment rules. A one-line box is never
    // lower than its font's line; an AutoSize one also widens to its text, from the side its
    // alignment keeps (a right-aligned text grows to the left).
    // words says whether the text is one of words that a fixed box may cut (see AutoSize);
    // none: it is never cut.
    void ProduceText(ProduceContext& context, QString text, bool justify = false, double height = -1, TextQuestion words = {});

private:
    // The band an item is in: an item given another's settings stays in its own.
    struct BandOf {
        Band* band;
        BandOf& operator=(const BandOf&) { return *this; }
    };
    BandOf band_;
    Type type_;
    // The text style the item had last (see ProduceContext::TextStyleFor): reused while font,
    // flags and background stay. The run's list holds the look it stands for, so the item keeps
    // no copy of its own.
    TextStyleSeen style_;
};

class Label : public Item {
public:
    explicit Label(Band& band) : Item(band, Type::Label) {}
    QString Caption;
    void Produce(ProduceContext& context, double bandHeight) override;

protected:
    friend class Band;
    Label& operator=(const Label&) = default;
};

// The text of a field of the band's data (or of Data, when set), through DisplayFormat when given.
class DataText : public Item {
public:
    explicit DataText(Band& band) : Item(band, Type::DataText) {}
    DataPipeline* Data = nullptr;
    QString FieldName;
    QString DisplayFormat;
    // The text of the current row.
    QString CurrentText(ProduceContext& context);
    void Produce(ProduceContext& context, double bandHeight) override;

private:
    DataPipeline* resolved_ = nullptr;
    int field_ = -1;
    int generation_ = 0;

protected:
    friend class Band;
    DataText& operator=(const DataText&) = default;
};

// A text of several lines (Lines, or a field's text), wrapped at its width, left or justified;
// with Stretch the box and its band grow to hold every line.
class Memo : public Item {
public:
    explicit Memo(Band& band) : Item(band, Type::Memo) { AutoSize = false; WordWrap = true; }
    QString Lines;
    DataPipeline* Data = nullptr;
    QString FieldName;
    bool Stretch = false;
    bool Justify = false;
    double NeededHeight(ProduceContext& context) override;
    void Produce(ProduceContext& context, double bandHeight) override;

private:
    QString currentText(ProduceContext& context);
    DataPipeline* resolved_ = nullptr;
    int field_ = -1;
    int generation_ = 0;

protected:
    friend class Band;
    Memo& operator=(const Memo&) = default;
};

class SystemDataItem : public Item {
public:
    explicit SystemDataItem(Band& band) : Item(band, Type::SystemData) {}
    SystemData Data = SystemData::DateTime;
    QString Text;  // printed before the value
    void Produce(ProduceContext& context, double bandHeight) override;

protected:
    friend class Band;
    SystemDataItem& operator=(const SystemDataItem&) = default;
};

// A picture: set directly, loaded from a file, or read from a blob field for every row. With
// Stretch it fills the box; otherwise it keeps its own size (96 dpi), centred when Center is set.
class Image : public Item {
public:
    explicit Image(Band& band) : Item(band, Type::Image) {}
    void SetPicture(const QImage& picture);
    bool LoadFromFile(const QString& path);
    void ClearPicture() { picture_.reset(); }
    bool HasPicture() const { return picture_ && !picture_->isNull(); }
    DataPipeline* Data = nullptr;
    QString FieldName;
    bool Stretch = false;
    bool Center = false;
    int Tag = 0;  // free for the report's own use
    void Produce(ProduceContext& context, double bandHeight) override;

private:
    std::shared_ptr<const QImage> picture_;
    DataPipeline* resolved_ = nullptr;
    int field_ = -1;
    int generation_ = 0;

protected:
    friend class Band;
    Image& operator=(const Image&) = default;
};

// Lines and frames; a dotted line marks where a slip is cut. PenWidth in the report's unit.
class Shape : public Item {
public:
    explicit Shape(Band& band) : Item(band, Type::Shape) {}
    ShapeKind Kind = ShapeKind::Rectangle;
    LineStyle Pen = LineStyle::Solid;
    double PenWidth = 1;
    QColor Color = ColorBlack;
    void Produce(ProduceContext& context, double bandHeight) override;

protected:
    friend class Band;
    Shape& operator=(const Shape&) = default;
};

// A bar code: the code (Code, or a field's text) drawn by Picture, stretched to the box without
// smoothing so the bars keep their proportions.
class BarCode : public Item {
public:
    explicit BarCode(Band& band) : Item(band, Type::BarCode) {}
    QString Code;
    DataPipeline* Data = nullptr;
    QString FieldName;
    std::function<QImage(const QString& code)> Picture;
    void Produce(ProduceContext& context, double bandHeight) override;

private:
    DataPipeline* resolved_ = nullptr;
    int field_ = -1;
    int generation_ = 0;

protected:
    friend class Band;
    BarCode& operator=(const BarCode&) = default;
};

} // namespace torka::report

namespace torka::report {

// A check box: a square frame, crossed when checked. Checked, or a field: a Boolean field's
// value, or a text field equal (letter case ignored) to BooleanTrue. Caption, when given, is
// printed at the right of the box.
class CheckBox : public Item {
public:
    explicit CheckBox(Band& band) : Item(band, Type::CheckBox) {}
    bool Checked = false;
    DataPipeline* Data = nullptr;
    QString FieldName;
    QString BooleanTrue = QStringLiteral("S");
    QString Caption;
    // Whether the box shows checked on the current row.
    bool IsChecked(ProduceContext& context);
    void Produce(ProduceContext& context, double bandHeight) override;

private:
    DataPipeline* resolved_ = nullptr;
    int field_ = -1;
    int generation_ = 0;

protected:
    friend class Band;
    CheckBox& operator=(const CheckBox&) = default;
};

// An item that holds a report of its own (SubReport): when the item's band prints, the engine
// runs that report from the item's top.
class NestedReport : public Item {
public:
    virtual Report& Child() = 0;
    bool NewPage = false;

protected:
    explicit NestedReport(Band& band) : Item(band, Type::SubReport) {}
};

// A band of a report: a strip as wide as the page's printable width, of a kind that says where
// it prints, holding its items. BeforePrint may refuse the band for this time (print = false)
// or change its items; a band that does not fit on the page moves to the next one.
class Band {
public:
    Band(ReportFrame& report, BandKind kind, QString name, double height);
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

    Report& Owner() const { return report_.TheReport(); }
    // What the band's items read of its report.
    ReportFrame& Frame() const { return report_; }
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
    // Gives each item the settings of the item at its place in the other band, as they stand
    // (a slip layout made the one it was built as again). False when the other band has
    // another number of items, or one of another type at some place, or of a kind that
    // takes no settings (a calculated one, one holding a report, one defined elsewhere): the
    // items are then left partly set.
    bool TakeItems(const Band& from);

private:
    // The settings of an item of exactly that type; false for any other type.
    template <class T>
    static bool takeAs(Item& item, const Item& other);

    ReportFrame& report_;
    std::vector<std::unique_ptr<Item>> items_;
};

// Puts the held bands or items back in the order of another list's names (an item brought to
// the front, a band moved last): each place gets the first one after it of that place's name.
// False when a list has another length or some name is not found.
template <class T>
bool PutBackInOrderOf(std::vector<std::unique_ptr<T>>& held, const std::vector<std::unique_ptr<T>>& order)
{
    if (held.size() != order.size())
        return false;
    const auto sameName = [](const QString& a, const QString& b) {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    };
    for (auto at = held.begin(); at != held.end(); ++at) {
        const QString& name = order[static_cast<size_t>(at - held.begin())]->Name;
        if (sameName((*at)->Name, name))
            continue;
        auto found = at + 1;
        while (found != held.end() && !sameName((*found)->Name, name))
            ++found;
        if (found == held.end())
            return false;
        std::rotate(at, found, found + 1);
    }
    return true;
}

} // namespace torka::report
