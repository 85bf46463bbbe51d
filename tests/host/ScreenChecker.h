// A dialog service for the host's windows as a careful clerk meets them: each question
// answered (inputs from a table of the demo's keys, everything else cancelled or acknowledged),
// each screen shown checked inside the screen with its buttons (none covering a control, every
// grid head a caption, every caption whole, every choice seen), pictured in $TORKA_SCREENSHOTS when set, and closed.
// A script given for a screen acts on it first (selects a row, opens an editor, shows a tab);
// a screen without one opens the editors of its list from their usual buttons, once.
#pragma once

#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTextDocument>

#include <functional>
#include <map>

namespace torka::host::testing {

// Answers every question of the screens as a careful clerk does (inputs from a table of the
// demo's keys, everything else cancelled or acknowledged) and checks each screen shown.
class ScreenChecker : public ui::DialogService {
public:
    explicit ScreenChecker(QString entry) : entry_(std::move(entry)) {}

    // The pictures' names begin with it.
    QString picturePrefix = QStringLiteral("janela-");
    // The scripts by the screen's object name.
    std::map<QString, std::function<void(ui::Form&)>> scripts;

    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        ui::DialogAnswer answer;
        switch (call.kind) {
        case ui::DialogKind::Input: {
            const auto typed = kInputs.find(call.text);
            answer.result = typed == kInputs.end() ? ui::mrCancel : ui::mrOk;
            answer.value = typed == kInputs.end() ? call.value : typed->second;
            break;
        }
        case ui::DialogKind::Message:
            messages << call.text;
            answer.result = (call.buttons & ui::mbCancel) ? ui::mrCancel : (call.buttons & ui::mbNo) ? ui::mrNo : ui::mrOk;
            break;
        default:
            answer.result = ui::mrCancel;
        }
        return answer;
    }

    void ModalShown(ui::Form& form) override
    {
        const QString name = form.objectName().isEmpty() ? QString::fromLatin1(form.metaObject()->className()) : form.objectName();
        shown << name;
        QCoreApplication::processEvents();
        Check(form, name);
        if (const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS"); !folder.isEmpty())
            form.grab().save(QDir(folder).filePath(picturePrefix + name + QStringLiteral(".png")));
        if (const auto script = scripts.find(name); script != scripts.end()) {
            ++depth_;
            script->second(form);
            --depth_;
            QCoreApplication::processEvents();
        } else if (depth_ == 0)
            // A list opens its editor from its own button: that window is checked too, once.
            for (const char* button : kOpeners)
                if (auto* b = form.findChild<QAbstractButton*>(QLatin1String(button)); b && b->isVisible() && b->isEnabled()) {
                    ++depth_;
                    b->click();
                    --depth_;
                    QCoreApplication::processEvents();
                }
        form.AbortModal(ui::mrCancel);
    }

    QStringList shown;
    QStringList failures;
    QStringList messages;

private:
    void Check(QWidget& window, const QString& name)
    {
        const QRect screen = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        if (!screen.contains(frame))
            failures << QStringLiteral("%1 > %2: window %3,%4 %5×%6 outside the screen %7×%8")
                            .arg(entry_, name).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(screen.width()).arg(screen.height());
        const QRect client = QRect(window.mapToGlobal(QPoint(0, 0)), window.size());
        const auto visibleRect = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
        for (const QAbstractButton* b : buttons) {
            if (!b->isVisibleTo(&window) || b->window() != &window || qobject_cast<const QCheckBox*>(b) ||
                qobject_cast<const QRadioButton*>(b) || b->size().isEmpty())
                continue;
            const QRect r = VisiblePart(*b);
            if (!r.isValid())
                continue;  // scrolled out of sight: the scroll area reaches it
            if (!client.contains(r) || !screen.contains(r))
                failures << QStringLiteral("%1 > %2: button %3 (%4) outside the window or the screen")
                                .arg(entry_, name, b->objectName(), b->text());
            // A button drawn over a check box, an edit or a list hides it from the clerk.
            for (const QWidget* other : window.findChildren<QWidget*>()) {
                if (!other->isVisibleTo(&window) || other->window() != &window || other->isAncestorOf(b) ||
                    b->isAncestorOf(other))
                    continue;
                if (!qobject_cast<const QCheckBox*>(other) && !qobject_cast<const QLineEdit*>(other) &&
                    !qobject_cast<const QComboBox*>(other) && !qobject_cast<const QRadioButton*>(other))
                    continue;
                if (r.intersects(VisiblePart(*other)))
                    failures << QStringLiteral("%1 > %2: button %3 (%4) covers %5")
                                    .arg(entry_, name, b->objectName(), b->text(), other->objectName());
            }
        }
        // A grid's heads are captions: a head that is its column's own name is one the screen
        // left to the database.
        for (const QTableView* grid : window.findChildren<QTableView*>()) {
            if (!grid->isVisibleTo(&window) || !grid->model())
                continue;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const QString head = grid->model()->headerData(c, Qt::Horizontal).toString();
                if (!grid->horizontalHeader()->isSectionHidden(c) && kColumnName.match(head).hasMatch())
                    failures << QStringLiteral("%1 > %2: grid %3 heads a column %4").arg(entry_, name, grid->objectName(), head);
            }
        }
        // Every caption is shown whole: a label's text, a check box's and a choice's fit their width.
        for (const QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&window) || w->window() != &window || !VisiblePart(*w).isValid())
                continue;
            QString text;
            int needed = 0;
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                text = label->text();
                if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text) || qobject_cast<const ui::DBText*>(label))
                    continue;
                needed = label->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 2 * label->margin();
                if (needed > label->contentsRect().width())
                    failures << QStringLiteral("%1 > %2: caption %3 (%4) is cut: %5 of its %6 pixels shown")
                                    .arg(entry_, name, w->objectName(), text).arg(label->contentsRect().width()).arg(needed);
            } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
                const auto* choice = static_cast<const QAbstractButton*>(w);
                text = choice->text();
                needed = choice->sizeHint().width();
                if (!text.isEmpty() && needed > choice->width())
                    failures << QStringLiteral("%1 > %2: caption %3 (%4) is cut: %5 of its %6 pixels shown")
                                    .arg(entry_, name, w->objectName(), text).arg(choice->width()).arg(needed);
            }
        }
        // Each choice of a group can be seen.
        for (const QRadioButton* item : window.findChildren<QRadioButton*>())
            if (item->isVisibleTo(&window) && item->window() == &window &&
                (item->height() < item->fontMetrics().height() || !VisiblePart(*item).isValid()) &&
                VisiblePart(*item->parentWidget()).isValid())
                failures << QStringLiteral("%1 > %2: choice %3 (%4) is not seen")
                                .arg(entry_, name, item->objectName(), item->text());
    }

    // The part of a widget its parents let be seen, in global coordinates.
    static QRect VisiblePart(const QWidget& w)
    {
        QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
        for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        return r;
    }

    // A database column's name: capitals, digits and underscores, with an underscore.
    inline static const QRegularExpression kColumnName{QStringLiteral("^[A-Z][A-Z0-9]*_[A-Z0-9_]+$")};
    inline static const std::map<QString, QString> kInputs = {
        {QStringLiteral("Romaneio:"), QStringLiteral("77")},
        {QStringLiteral("Pecuarista (entidade):"), QStringLiteral("99001")},
        {QStringLiteral("Propriedade rural (id):"), QStringLiteral("99101")},
    };
    // The buttons of a list that open its editor or a screen of it.
    static constexpr const char* kOpeners[] = {"B_Novo", "b_Novo", "btnNovo", "B_Altera", "B_Detalhe", "btnDetalhes", "B_eDoc"};

    QString entry_;
    int depth_ = 0;
};

} // namespace torka::host::testing
