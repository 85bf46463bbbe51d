#include "platform/report/ReportItems.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/ProduceContext.h"
#include "platform/values/Format.h"
#include "platform/values/SameName.h"

#include <QFile>
#include <algorithm>
#include <typeinfo>
#include <new>

namespace torka::report {

namespace {

int QtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// The data an item reads: its own, else its band's, else the report's. Every data box asks for
// every row.
[[gnu::always_inline]] inline DataPipeline* DataFor(DataPipeline* own, const Band& band)
{
    if (own)
        return own;
    if (band.Data)
        return band.Data;
    return band.Frame().Data;
}

// Resolves an item's data and field once per report run; inlined into the boxes that ask for
// every row.
[[gnu::always_inline]] inline int ResolveField(ProduceContext& context, const Item& item, DataPipeline* own, const QString& fieldName,
                 DataPipeline*& resolved, int& field, int& generation)
{
    DataPipeline* data = DataFor(own, item.Parent());
    if (!data || fieldName.isEmpty())
        return -1;
    if (data != resolved || generation != context.Generation()) {
        field = data->FieldIndex(fieldName);
        resolved = data;
        generation = context.Generation();
    }
    return field;
}

} // namespace

// ---- the items' blocks -------------------------------------------------------------------

namespace {

// Freed item blocks by size, in 16-byte steps, kept for the thread's next items up to a
// total. An item is larger than glibc's fast bins, so each one made and freed went through its
// sorted bins: about three hundred instructions, a third of building and freeing a slip's boxes.
// A block freed on another thread than the one that made it simply joins that thread's store.
class ItemBlocks {
public:
    static constexpr size_t Step = 16;
    static constexpr size_t Largest = 1024;
    static constexpr size_t KeptBytes = size_t{1} << 20;

    ~ItemBlocks()
    {
        for (Free*& head : free_)
            while (head) {
                Free* next = head->Next;
                ::operator delete(head);
                head = next;
            }
    }

    void* Take(size_t size)
    {
        if (size > Largest)
            return ::operator new(size);
        Free*& head = free_[(size - 1) / Step];
        if (!head)
            return ::operator new(Rounded(size));
        Free* block = head;
        head = block->Next;
        kept_ -= Rounded(size);
        return block;
    }

    void Give(void* block, size_t size)
    {
        if (size > Largest || kept_ + Rounded(size) > KeptBytes) {
            ::operator delete(block);
            return;
        }
        Free*& head = free_[(size - 1) / Step];
        head = new (block) Free{head};
        kept_ += Rounded(size);
    }

private:
    struct Free {
        Free* Next;
    };
    static size_t Rounded(size_t size) { return (size + Step - 1) / Step * Step; }

public:
    // The size a block of an item of that size is made at.
    static size_t BlockSize(size_t size) { return size > Largest ? size : Rounded(size); }

private:
    Free* free_[Largest / Step] = {};
    size_t kept_ = 0;
};

// The thread's store, made on its first item and freed when the thread ends (after which its
// items go straight back). Reached by one load from the thread's own block: the general model
// of a shared library's thread variables calls the loader twice for every item.
[[gnu::tls_model("initial-exec")]] thread_local ItemBlocks* threadBlocks = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local bool threadEnded = false;

struct EndOfThread {
    ~EndOfThread()
    {
        delete threadBlocks;
        threadBlocks = nullptr;
        threadEnded = true;
    }
};

ItemBlocks* Blocks()
{
    if (threadBlocks || threadEnded)
        return threadBlocks;
    thread_local EndOfThread end;  // frees the store when the thread ends
    (void)end;
    threadBlocks = new ItemBlocks;
    return threadBlocks;
}

// Under AddressSanitizer the blocks go straight back, so a freed item is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool KeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KeepBlocks = false;
#else
constexpr bool KeepBlocks = true;
#endif
#else
constexpr bool KeepBlocks = true;
#endif

} // namespace

void* Item::operator new(size_t size)
{
    ItemBlocks* blocks = KeepBlocks ? Blocks() : nullptr;
    // Made at its step's size even when not taken from a store: another thread may keep it.
    return blocks ? blocks->Take(size) : ::operator new(ItemBlocks::BlockSize(size));
}

void Item::operator delete(void* block, size_t size)
{
    ItemBlocks* blocks = KeepBlocks ? Blocks() : nullptr;
    if (blocks)
        blocks->Give(block, size);
    else
        ::operator delete(block);
}

Item::~Item() = default;

void Item::SetBounds(double left, double top, double width, double height)
{
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

namespace {

// A left-aligned one-line text of words (a caption, a text field) wider than its fixed box, cut
// after the last whole character that leaves room for an ellipsis and a blank before the box's
// edge: a clip alone would still let the text run up to the next box (read as one word with it)
// and leave half a letter. Numbers, dates and aligned texts keep their whole text, clipped: a
// cut number would read as another. words is asked only of a text that does not fit.
QString FittedText(ProduceContext& context, int style, const FontSpec& font, const QString& text, double width,
                   TextQuestion words)
{
    if (width <= 0 || context.SurelyFitsMm(style, font, text, width) || context.TextWidthMm(style, font, text) <= width ||
        !words())
        return text;
    const QString mark(QChar(0x2026));
    const double room = width - context.TextWidthMm(style, font, QStringLiteral(" "));
    const auto fits = [&](qsizetype n) {
        QString cut = text.left(n);
        while (!cut.isEmpty() && cut.back().isSpace())
            cut.chop(1);
        return context.TextWidthMm(style, font, cut + mark) <= room;
    };
    qsizetype low = 0, high = text.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    QString cut = text.left(low);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut.isEmpty() ? QString() : cut + mark;
}

} // namespace

void Item::ProduceText(ProduceContext& context, QString text, bool justify, double height, TextQuestion words)
{
    double x = context.OriginX + context.Mm(Left);
    double w = context.Mm(Width);
    if (AlignToBand) {
        // Right or centre across the band; left keeps its own place.
        if (TextAlignment != Alignment::Left) {
            x = context.OriginX;
            w = context.BandWidthMm;
        }
    }
    double h = height >= 0 ? height : context.Mm(Height);
    int flags = QtAlignment(TextAlignment) | Qt::AlignTop;
    if (WordWrap)
        flags |= Qt::TextWordWrap;
    const bool clip = !AutoSize;
    const int style = context.TextStyleFor(style_, Font, Transparent ? QColor() : Background, flags, justify, clip);
    const bool oneLine = !WordWrap && !justify;
    if (oneLine || h <= 0)
        h = std::max(h, context.LineHeightMm(style));
    if (oneLine && !AutoSize && words && TextAlignment == Alignment::Left && !AlignToBand)
        text = FittedText(context, style, Font, text, w, words);
    // A text surely within its box keeps it as it is: shaping it is asked only of the others
    // (a page number's text is new on every page, and measuring it was most of the footer).
    if (oneLine && AutoSize && !context.SurelyFitsMm(style, Font, text, w)) {
        const double needed = context.TextWidthMm(style, Font, text);
        if (needed > w) {
            if (TextAlignment == Alignment::Right)
                x -= needed - w;
            else if (TextAlignment == Alignment::Center)
                x -= (needed - w) / 2;
            w = needed;
        }
    }
    // Filled in where it stays: a box made apart and moved in costs a copy and a destruction.
    PreparedItem& box = context.NewBox();
    box.ItemKind = PreparedItem::Kind::Text;
    box.Style = style;
    box.Rect = QRectF(x, context.OriginY + context.Mm(Top), w, h);
    box.Text = std::move(text);
    box.Name = Name;
}

void Label::Produce(ProduceContext& context, double)
{
    ProduceText(context, Caption, false, -1, [] { return true; });
}

// ---- data text -------------------------------------------------------------------------

QString DataText::CurrentText(ProduceContext& context)
{
    const int field = ResolveField(context, *this, Data, FieldName, resolved_, field_, generation_);
    if (field < 0)
        return QString();
    // A kept value is of a row there is (none past the last): the end is asked only of the others.
    if (const Variant* kept = resolved_->StoredValue(field))
        return context.ValueText(*kept, DisplayFormat);
    if (resolved_->Eof())
        return QString();
    return DisplayFormat.isEmpty() ? resolved_->DisplayText(field) : context.ValueText(resolved_->Value(field), DisplayFormat);
}

void DataText::Produce(ProduceContext& context, double)
{
    ProduceText(context, CurrentText(context), false, -1, [&] {
        const int field = ResolveField(context, *this, Data, FieldName, resolved_, field_, generation_);
        if (field < 0 || resolved_->Eof())
            return false;
        const Variant* kept = resolved_->StoredValue(field);
        return (kept ? kept->type() : resolved_->Value(field).type()) == VarType::String;
    });
}

// ---- memo ------------------------------------------------------------------------------

QString Memo::currentText(ProduceContext& context)
{
    if (FieldName.isEmpty())
        return Lines;
    const int field = ResolveField(context, *this, Data, FieldName, resolved_, field_, generation_);
    return field < 0 || resolved_->Eof() ? QString() : resolved_->DisplayText(field);
}

double Memo::NeededHeight(ProduceContext& context)
{
    if (!Stretch)
        return Top + Height;
    const double widthPx = context.Mm(Width) / ProduceContext::MmPerLayoutPixel();
    const double neededMm = context.WrappedHeightPx(Font, widthPx, currentText(context)) * ProduceContext::MmPerLayoutPixel();
    return Top + std::max(Height, context.FromMillimeters(neededMm));
}

void Memo::Produce(ProduceContext& context, double bandHeight)
{
    double height = context.Mm(Height);
    if (Stretch)
        height = context.Mm(std::max(Height, NeededHeight(context) - Top));
    (void)bandHeight;
    ProduceText(context, currentText(context), Justify, height);
}

// ---- system data -------------------------------------------------------------------------

void SystemDataItem::Produce(ProduceContext& context, double)
{
    QString value;
    switch (Data) {
    case SystemData::Date: value = DateToStr(context.Issued()); break;
    case SystemData::Time: value = TimeToStr(context.Issued()); break;
    case SystemData::DateTime: value = DateTimeToStr(context.Issued()); break;
    case SystemData::PageNumber: value = QString::number(context.PageNumber); break;
    case SystemData::ReportTitle: value = context.Frame.Title; break;
    case SystemData::PageCount: break;
    }
    ProduceText(context, Text + value);
    if (Data == SystemData::PageCount)
        context.Page->Items.back().NeedsCount = PreparedItem::Count::PageCount;
}

// ---- image -------------------------------------------------------------------------------

void Image::SetPicture(const QImage& picture)
{
    picture_ = picture.isNull() ? nullptr : std::make_shared<const QImage>(picture);
}

bool Image::LoadFromFile(const QString& path)
{
    QImage picture;
    if (!picture.load(path))
        return false;
    SetPicture(picture);
    return true;
}

namespace {

void ProducePicture(ProduceContext& context, const Item& item, std::shared_ptr<const QImage> picture,
                    bool stretch, bool center, bool smooth)
{
    if (!picture || picture->isNull())
        return;
    QRectF box(context.OriginX + context.Mm(item.Left), context.OriginY + context.Mm(item.Top),
               context.Mm(item.Width), context.Mm(item.Height));
    if (!stretch) {
        const QSizeF own(picture->width() * MmPerPixel, picture->height() * MmPerPixel);
        QRectF placed(box.topLeft(), own);
        if (center)
            placed.moveCenter(box.center());
        // A picture larger than its box is cut at the box.
        box = placed.intersected(box);
        if (box.isEmpty())
            return;
        const QRectF source((box.left() - placed.left()) / MmPerPixel, (box.top() - placed.top()) / MmPerPixel,
                            box.width() / MmPerPixel, box.height() / MmPerPixel);
        picture = std::make_shared<const QImage>(picture->copy(source.toAlignedRect()));
    }
    PreparedItem out;
    out.ItemKind = PreparedItem::Kind::Image;
    out.Style = context.PictureStyle(smooth);
    out.Rect = box;
    out.Name = item.Name;
    out.Image = std::move(picture);
    context.Emit(std::move(out));
}

} // namespace

void Image::Produce(ProduceContext& context, double)
{
    std::shared_ptr<const QImage> picture = picture_;
    const int field = ResolveField(context, *this, Data, FieldName, resolved_, field_, generation_);
    if (field >= 0) {
        picture.reset();
        if (!resolved_->Eof()) {
            const Variant value = resolved_->Value(field);
            QImage read;
            if (!value.isNull() && read.loadFromData(value.AsBlob()))
                picture = std::make_shared<const QImage>(read);
        }
    }
    ProducePicture(context, *this, std::move(picture), Stretch, Center, true);
}

// ---- shape -------------------------------------------------------------------------------

void Shape::Produce(ProduceContext& context, double)
{
    const double x = context.OriginX + context.Mm(Left);
    const double y = context.OriginY + context.Mm(Top);
    const double w = context.Mm(Width);
    const double h = context.Mm(Height);
    PreparedItem out;
    out.Style = context.ShapeStyle(Color, context.Mm(PenWidth), Pen);
    out.Name = Name;
    switch (Kind) {
    case ShapeKind::HorizontalLine:
        out.ItemKind = PreparedItem::Kind::Line;
        out.Rect = QRectF(x, y + h / 2, w, 0);
        break;
    case ShapeKind::VerticalLine:
        out.ItemKind = PreparedItem::Kind::Line;
        out.Rect = QRectF(x + w / 2, y, 0, h);
        break;
    case ShapeKind::Rectangle:
        out.ItemKind = PreparedItem::Kind::Frame;
        out.Rect = QRectF(x, y, w, h);
        break;
    }
    context.Emit(std::move(out));
}

// ---- bar code ----------------------------------------------------------------------------

void BarCode::Produce(ProduceContext& context, double)
{
    QString code = Code;
    const int field = ResolveField(context, *this, Data, FieldName, resolved_, field_, generation_);
    if (field >= 0)
        code = resolved_->Eof() ? QString() : resolved_->DisplayText(field);
    if (code.isEmpty() || !Picture)
        return;
    ProducePicture(context, *this, std::make_shared<const QImage>(Picture(code)), true, false, false);
}

} // namespace torka::report

namespace torka::report {

// ---- check box ---------------------------------------------------------------------------

bool CheckBox::IsChecked(ProduceContext& context)
{
    const int field = ResolveField(context, *this, Data, FieldName, resolved_, field_, generation_);
    if (field < 0)
        return Checked;
    if (resolved_->Eof())
        return false;
    const Variant value = resolved_->Value(field);
    if (value.type() == VarType::Boolean)
        return value.AsBoolean();
    return !value.isNull() && value.AsString().trimmed().compare(BooleanTrue, Qt::CaseInsensitive) == 0;
}

void CheckBox::Produce(ProduceContext& context, double)
{
    const double side = context.Mm(Height > 0 ? std::min(Width > 0 ? Width : Height, Height) : Width);
    const double x = context.OriginX + context.Mm(Left);
    const double y = context.OriginY + context.Mm(Top);
    PreparedStyle style;
    style.Color = Font.Color;
    style.PenWidth = 0.25;
    const int index = context.AddStyle(style);
    PreparedItem frame;
    frame.ItemKind = PreparedItem::Kind::Frame;
    frame.Style = index;
    frame.Rect = QRectF(x, y, side, side);
    frame.Name = Name;
    context.Emit(std::move(frame));
    if (IsChecked(context)) {
        // The cross: corner to corner, the second line drawn from the bottom left up.
        const double inset = side * 0.2;
        const QRectF inner(x + inset, y + inset, side - 2 * inset, side - 2 * inset);
        for (const QRectF& line : {inner, QRectF(inner.left(), inner.bottom(), inner.width(), -inner.height())}) {
            PreparedItem mark;
            mark.ItemKind = PreparedItem::Kind::Line;
            mark.Style = index;
            mark.Rect = line;
            mark.Name = Name;
            context.Emit(std::move(mark));
        }
    }
    if (!Caption.isEmpty()) {
        const double left = Left, width = Width;
        Left = Left + context.FromMillimeters(side + 1.0);
        Width = std::max(0.0, width - context.FromMillimeters(side + 1.0));
        ProduceText(context, Caption);
        Left = left;
        Width = width;
    }
}

// ---- the band ------------------------------------------------------------------------------

Band::Band(ReportFrame& report, BandKind kind, QString name, double height)
    : Name(std::move(name)), Kind(kind), Height(height), report_(report)
{
}

Band::~Band() = default;

template <class T>
bool Band::takeAs(Item& item, const Item& other)
{
    // Each kind by its own type only: a kind defined elsewhere would keep what it adds.
    if (typeid(item) != typeid(T) || typeid(other) != typeid(T))
        return false;
    static_cast<T&>(item) = static_cast<const T&>(other);
    return true;
}

bool Band::TakeItems(const Band& from)
{
    // An item brought to the front (a slip's logo over its name box) goes back to its place:
    // every setting is then taken place by place, so which of two items of one name stands
    // where does not matter.
    if (!PutBackInOrderOf(items_, from.items_))
        return false;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = *items_[i];
        const Item& other = *from.items_[i];
        if (item.ItemType() != other.ItemType())
            return false;
        bool taken = false;
        switch (item.ItemType()) {
        case Item::Type::Label: taken = takeAs<Label>(item, other); break;
        case Item::Type::DataText: taken = takeAs<DataText>(item, other); break;
        case Item::Type::Memo: taken = takeAs<Memo>(item, other); break;
        case Item::Type::SystemData: taken = takeAs<SystemDataItem>(item, other); break;
        case Item::Type::Image: taken = takeAs<Image>(item, other); break;
        case Item::Type::Shape: taken = takeAs<Shape>(item, other); break;
        case Item::Type::BarCode: taken = takeAs<BarCode>(item, other); break;
        case Item::Type::CheckBox: taken = takeAs<CheckBox>(item, other); break;
        case Item::Type::Calculated:
        case Item::Type::SubReport: break;
        }
        if (!taken)
            return false;
    }
    return true;
}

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
    label->AutoSize = false;
    return label;
}

DataText* Band::AddFixedField(const QString& field, double left, double top, double width, double height,
                              double fontSize, bool bold, const QString& format)
{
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
    std::erase_if(items_, [item](const std::unique_ptr<Item>& held) { return held.get() == item; });
}

void Band::BringToFront(Item* item)
{
    auto it = std::find_if(items_.begin(), items_.end(), [item](const std::unique_ptr<Item>& held) { return held.get() == item; });
    if (it != items_.end())
        std::rotate(it, it + 1, items_.end());
}

double Band::RightmostEdge() const
{
    double edge = 0;
    for (const auto& item : items_)
        edge = std::max(edge, item->Right());
    return edge;
}

} // namespace torka::report
