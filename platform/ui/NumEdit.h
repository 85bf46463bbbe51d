// TNumEdit: a one-line edit for numbers with a fixed number of decimals. While focused it shows
// the plain fixed-point text ("1234,50") and lets only a well-formed number be typed (a letter is
// refused with the amount editors' balloon, AmountInput.h); without the focus it paints the
// number with thousands separators ("1.234,50"), a number without decimals as its digits alone
// (a code: "99999"). The minus key toggles the sign; a pasted text
// that is no number is refused when the focus leaves, with the amount editors' message;
// optional bounds (both 0: none) are checked then too: a value out of bounds calls
// OnOutOfRange (or beeps) and keeps the focus, without OnExit.
#pragma once

#include "platform/ui/DataControls.h"

namespace torka::ui {

class NumEdit : public Edit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TNumEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit")
public:
    explicit NumEdit(QWidget* parent = nullptr);

    // The amount the text holds (AmountInput.h); a text that holds none gives the parse of its
    // digits and first decimal separator, negative when the text begins with "-", every other
    // character ignored; an empty text is 0.
    double Value() const;
    void SetValue(double value);
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    double MinValue = 0;
    double MaxValue = 0;
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool show);
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    NotifyEvent OnOutOfRange;
    // The text painted while the control has no focus.
    QString DisplayText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void FocusEntered() override;
    void FocusLeft() override { update(); }
    bool ExitAllowed() override;

private:
    QString FixedText(double value) const;
    void Refuse();
    int decimals_ = 2;
    bool showSeparator_ = true;
    Qt::Alignment alignment_ = Qt::AlignRight;
};

} // namespace torka::ui
