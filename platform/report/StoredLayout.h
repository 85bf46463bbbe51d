// Report layouts that users draw and keep in the database (the LAYOUT or MODELO blob of a
// template row): page, bands and boxes, each box a fixed caption, a field of a named data
// pipeline, a memo, system data, a line or frame, or a picture of a blob field.
//
// Stored form: a small XML document, versioned by its root ("torka-layout", version 1). It is
// data only: no script, no expression, no statement; a box names a pipeline and a field, and
// what feeds the pipeline is the caller's. A blob in any other form (a layout drawn by another
// report engine, a binary form file) is refused with a message naming the layout, and so is an
// element this version does not know; attributes it does not know are ignored. Lengths are in
// the layout's unit (millimetres or 96-dpi pixels), from the band's top left corner.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace torka::report {

class DataPipeline;
class Report;

enum class StoredBoxKind { Label, Field, Memo, System, Line, Frame, Picture };

struct StoredBox {
    StoredBoxKind Kind = StoredBoxKind::Label;
    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    FontSpec Font;
    Alignment Align = Alignment::Left;
    // A label's caption, a memo's fixed lines, the text printed before system data.
    QString Text;
    // A field, memo or picture read from a pipeline: its name ("RBpp_NotaFiscal") and field.
    QString Pipeline;
    QString Field;
    QString Format;  // display mask of a field
    SystemData System = SystemData::PageNumber;
    // Lines: horizontal when wider than high, else vertical; frames draw the whole box.
    LineStyle Pen = LineStyle::Solid;
    double PenWidth = 1;
    bool Stretch = false;  // memos grow with their text; pictures fill their box

    bool operator==(const StoredBox&) const = default;
};

struct StoredBand {
    QString Name;
    BandKind Kind = BandKind::Detail;
    double Height = 0;
    // The pipeline a sub-detail band runs over.
    QString Pipeline;
    // Group header and footer: the field whose change starts a group (header and footer of a
    // group name the same field).
    QString GroupField;
    std::vector<StoredBox> Boxes;

    bool operator==(const StoredBand&) const = default;
};

struct StoredLayout {
    static constexpr int CurrentVersion = 1;

    QString Name;
    Unit Units = Unit::Millimeters;
    PageSetup Page;
    // The pipeline the detail band runs over (one row: one detail).
    QString Pipeline;
    std::vector<StoredBand> Bands;

    bool operator==(const StoredLayout& other) const;
    StoredBand* FindBand(const QString& name);
    // The names of the pipelines the layout reads, each once, in order of first use.
    QStringList Pipelines() const;
};

// The stored form of the layout (UTF-8 XML).
QByteArray WriteStoredLayout(const StoredLayout& layout);
// Reads a stored layout; name is the layout's name as the caller knows it (DESCRICAO), for the
// messages. A blob not in this form, of a newer version, or with an unknown element or a bad
// number raises Exception naming the layout. An empty blob is an empty layout of that name.
StoredLayout ReadStoredLayout(const QByteArray& blob, const QString& name);
// Whether the blob is in this stored form (its root element), without reading it all.
bool IsStoredLayout(const QByteArray& blob);

// The pipelines a layout is printed with, by name (letter case ignored when looked up).
using NamedPipelines = QHash<QString, DataPipeline*>;

// Adds the layout's page, bands and boxes to the report and binds every box to its pipeline.
// A pipeline the layout names and the caller does not give raises Exception naming it.
void BuildStoredLayout(const StoredLayout& layout, Report& report, const NamedPipelines& pipelines);

} // namespace torka::report
