// The log pane of the e-document manager's screen (server back-end): while that
// screen exists and is shown, the trip-monitoring form writes its progress lines
// there instead of its own pane. The manager sets F_eDoc while its screen lives.
#pragma once

#include <QColor>
#include <QString>

namespace torka::integrations {

class PainelLogEdoc {
public:
    virtual ~PainelLogEdoc() = default;
    virtual bool Visivel() const = 0;
    // One line in the colour, bold unless the colour is black (0).
    virtual void exibirLog(const QString& texto, const QColor& cor) = 0;
};

// The manager's screen, or nullptr.
PainelLogEdoc*& F_eDoc();

} // namespace torka::integrations
