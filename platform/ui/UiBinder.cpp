#include "platform/ui/UiBinder.h"

#include "platform/ui/Containers.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAware.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/values/Exceptions.h"

#include <QColor>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace torka::ui {

namespace {

template <class E, std::size_t N>
E NamedValue(const QWidget* control, const char* property, const std::pair<const char*, E> (&names)[N]) {
    const QString text = control->property(property).toString();
    for (const auto& [name, value] : names)
        if (text == QLatin1String(name)) return value;
    throw Exception(QStringLiteral("O controle %1 tem o valor \"%2\" em %3, que a tela não conhece.")
                        .arg(control->objectName(), text, QLatin1String(property)));
}

constexpr std::pair<const char*, Align> kAligns[] = {{"None", Align::None},     {"Top", Align::Top},
                                                     {"Bottom", Align::Bottom}, {"Left", Align::Left},
                                                     {"Right", Align::Right},   {"Client", Align::Client}};
constexpr std::pair<const char*, BevelCut> kCuts[] = {
    {"None", BevelCut::None}, {"Lowered", BevelCut::Lowered}, {"Raised", BevelCut::Raised}};
constexpr std::pair<const char*, BevelShape> kShapes[] = {
    {"Box", BevelShape::Box},           {"Frame", BevelShape::Frame},       {"TopLine", BevelShape::TopLine},
    {"BottomLine", BevelShape::BottomLine}, {"LeftLine", BevelShape::LeftLine}, {"RightLine", BevelShape::RightLine}};

constexpr std::pair<const char*, CharCase> kCases[] = {
    {"Normal", CharCase::Normal}, {"Upper", CharCase::Upper}, {"Lower", CharCase::Lower}};

bool Has(const QWidget* control, const char* property) { return control->property(property).isValid(); }

// The background colour a control (or the form) names in its "color" property.
void ApplyColor(QWidget* control) {
    if (!Has(control, "color")) return;
    const QVariant value = control->property("color");
    const QColor color = value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>()
                                                                           : QColor::fromString(value.toString());
    if (!color.isValid())
        throw Exception(QStringLiteral("O controle %1 tem uma cor que a tela não conhece.").arg(control->objectName()));
    SetColor(control, color);
}

// The buttons a .ui file puts in a tool bar, side by side in the file's order after the bar's
// own, the hidden ones taking no place (as the bar lays out the buttons it makes itself).
void ArrangeFileButtons(ToolBar& bar) {
    const QList<QWidget*> own = bar.Controls();
    int left = 0;
    for (QWidget* control : own)
        if (control->isVisibleTo(&bar)) left = std::max(left, control->x() + control->width());
    for (QObject* child : bar.children()) {
        auto* button = qobject_cast<QWidget*>(child);
        if (!button || own.contains(button) || !button->isVisibleTo(&bar)) continue;
        button->move(left, 0);
        left += button->width();
    }
}

// Controls that show a data source: the data-aware ones, the grids and the navigators.
bool Bindable(QWidget* control) {
    return dynamic_cast<DataAware*>(control) || qobject_cast<DBGrid*>(control) ||
           qobject_cast<CxGridDBTableView*>(control) || qobject_cast<DBNavigator*>(control) ||
           qobject_cast<DBCtrlGrid*>(control);
}

// The form's named controls, parents before children, in the order setupUi made them.
void NamedControls(QWidget* parent, QList<QWidget*>& controls) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) controls.push_back(widget);
        NamedControls(widget, controls);
    }
}

// A grid's columns as the file lists them: "FIELD|Caption" or "FIELD|Caption|width".
std::vector<GridColumn> FileColumns(const QWidget* control) {
    std::vector<GridColumn> columns;
    for (const QString& entry : control->property("columns").toStringList()) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        bool width = true;
        if (parts.size() == 3) parts[2].toInt(&width);
        if (parts.size() < 2 || parts.size() > 3 || parts[0].trimmed().isEmpty() || !width)
            throw Exception(QStringLiteral("O controle %1 tem a coluna \"%2\", que a tela não conhece.")
                                .arg(control->objectName(), entry));
        GridColumn c;
        c.FieldName = parts[0].trimmed();
        c.Caption = parts[1];
        if (parts.size() == 3) c.Width = parts[2].toInt();
        columns.push_back(std::move(c));
    }
    return columns;
}

} // namespace

UiBinder& UiBinder::DataSource(const QString& name, db::DataSource* source) {
    sources_[name] = source;
    return *this;
}

UiBinder& UiBinder::Within(QWidget* part) {
    part_ = part;
    return *this;
}

db::DataSource* UiBinder::SourceNamed(const QString& control, const char* property, const QString& name) const {
    const auto found = sources_.find(name);
    if (found == sources_.end())
        throw Exception(QStringLiteral("O controle %1 pede a fonte de dados \"%2\" em %3, que a tela não deu.")
                            .arg(control, name, QLatin1String(property)));
    return found->second;
}

void UiBinder::Apply() {
    QList<QWidget*> named;
    if (part_) {
        if (!part_->objectName().isEmpty()) named.push_back(part_);
        NamedControls(part_, named);
    } else {
        ApplyColor(&form_);
        NamedControls(&form_, named);
    }
    // Only the controls that are not components yet: those a base form made are its own, and
    // an heir's binder leaves them as they are.
    QList<QWidget*> controls;
    for (QWidget* control : named)
        if (!form_.Components().contains(control)) controls.push_back(control);
    // A control moved into another only once that one is a component (a base's, made before).
    auto componentControl = [this](const QWidget* control, const char* property) {
        return qobject_cast<QWidget*>(form_.FindComponent(control->property(property).toString()));
    };
    // Every name a control gives is checked before anything is bound, so a refused screen is
    // left as setupUi made it.
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        for (const char* property : {"dataSource", "listSource"})
            if (Has(control, property)) SourceNamed(name, property, control->property(property).toString());
        if (Has(control, "dataSource") && !Bindable(control))
            throw Exception(QStringLiteral("O controle %1 não se liga a uma fonte de dados.").arg(name));
        if (Has(control, "popupMenu") && !qobject_cast<PopupMenu*>(form_.FindComponent(control->property("popupMenu").toString())))
            throw Exception(QStringLiteral("O controle %1 pede o menu \"%2\", que a tela não tem.")
                                .arg(name, control->property("popupMenu").toString()));
        if (Has(control, "toolBar") && !qobject_cast<ToolBar*>(componentControl(control, "toolBar")))
            throw Exception(QStringLiteral("O controle %1 pede a barra de ferramentas \"%2\", que a tela não tem.")
                                .arg(name, control->property("toolBar").toString()));
        if (Has(control, "parentControl") && !componentControl(control, "parentControl"))
            throw Exception(QStringLiteral("O controle %1 pede o controle \"%2\", que a tela não tem.")
                                .arg(name, control->property("parentControl").toString()));
        if (Has(control, "columns") && !qobject_cast<DBGrid*>(control))
            throw Exception(QStringLiteral("O controle %1 não é uma grade de colunas.").arg(name));
        if (Has(control, "columns")) FileColumns(control);
    }
    for (QWidget* control : controls) form_.AddComponent(control, control->objectName());
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        if (Has(control, "toolBar")) qobject_cast<ToolBar*>(componentControl(control, "toolBar"))->AddControl(control);
        if (Has(control, "parentControl")) Reparent(control, componentControl(control, "parentControl"));
        if (Has(control, "align")) SetAlign(control, NamedValue(control, "align", kAligns));
        ApplyColor(control);
        if (auto* panel = qobject_cast<Panel*>(control); panel && Has(control, "bevelOuter"))
            panel->SetBevelOuter(NamedValue(control, "bevelOuter", kCuts));
        if (auto* bevel = qobject_cast<Bevel*>(control); bevel && Has(control, "bevelShape"))
            bevel->Shape = NamedValue(control, "bevelShape", kShapes);
        if (auto* edit = qobject_cast<Edit*>(control)) {
            if (Has(control, "charCase")) edit->SetCharCase(NamedValue(control, "charCase", kCases));
            if (Has(control, "passwordChar")) {
                const QString mascara = control->property("passwordChar").toString();
                edit->SetPasswordChar(mascara.isEmpty() ? QChar() : mascara.front());
            }
        }
        if (Has(control, "tag")) SetTag(control, control->property("tag").toInt());
        if (auto* radio = qobject_cast<RadioGroup*>(control); radio && Has(control, "items"))
            radio->SetItems(control->property("items").toStringList());
        if (auto* bar = qobject_cast<ToolBar*>(control)) ArrangeFileButtons(*bar);

        const bool readOnly = control->property("dataReadOnly").toBool();
        db::DataSource* source = Has(control, "dataSource")
                                     ? SourceNamed(name, "dataSource", control->property("dataSource").toString())
                                     : nullptr;
        if (auto* aware = dynamic_cast<DataAware*>(control)) {
            if (source) aware->Bind(source, control->property("dataField").toString());
            if (Has(control, "dataReadOnly")) aware->SetReadOnly(readOnly);
        } else if (auto* grid = qobject_cast<DBGrid*>(control)) {
            if (Has(control, "columns")) grid->SetColumns(FileColumns(control));
            if (source) grid->SetDataSource(source);
            if (Has(control, "dataReadOnly")) grid->SetReadOnly(readOnly);
        } else if (auto* view = qobject_cast<CxGridDBTableView*>(control)) {
            if (source) view->SetDataSource(source);
        } else if (auto* navigator = qobject_cast<DBNavigator*>(control)) {
            if (source) navigator->SetDataSource(source);
        } else if (auto* ctrlGrid = qobject_cast<DBCtrlGrid*>(control)) {
            if (source) ctrlGrid->SetDataSource(source);
        }
        if (auto* lookup = qobject_cast<DBLookupComboBox*>(control); lookup && Has(control, "listSource"))
            lookup->SetList(SourceNamed(name, "listSource", control->property("listSource").toString()),
                            control->property("keyField").toString(), control->property("listField").toString());

        if (Has(control, "popupMenu")) {
            const QString menuName = control->property("popupMenu").toString();
            qobject_cast<PopupMenu*>(form_.FindComponent(menuName))->AttachTo(control);
        }
    }
}

} // namespace torka::ui
