// The screens' wait for another workstation's write lock: after a quarter of a second a
// small dialog says who holds the lock and for how long it has been waited for, and offers
// "Desistir"; the screens keep painting meanwhile (the wait runs the event loop, while the
// dialog keeps input from every other window). The dialog goes when the wait ends. A wait
// with no screen shown (a job) or outside the screens' thread ends after thirty seconds, as
// the bounded wait does; one on a screen ends after five minutes at the latest.
#pragma once

#include "platform/db/LockHolder.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace torka::ui {

class LockWaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit LockWaitDialog(QWidget* parent);
    // The dialog's text for a wait.
    static QString Text(const db::LockWait& wait);
    void Show(const db::LockWait& wait);
    bool GaveUp() const { return gaveUp_; }
    QPushButton* Desistir() const { return desistir_; }

private:
    QLabel* texto_;
    QPushButton* desistir_;
    QTimer* fim_;
    bool gaveUp_ = false;
};

// The handler the screens give the database layer (SetLockWaitHandler).
bool WaitForLockOnScreen(const db::LockWait& wait);
// The dialog of the wait under way, nullptr when none is shown.
LockWaitDialog* CurrentLockWaitDialog();

} // namespace torka::ui
