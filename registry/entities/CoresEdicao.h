// The background colours of the registry's edits: typed (the window's), switched off (the
// menu's or the button face's, as each screen has it), and a key already given (the light 3-D
// one).
#pragma once

#include <QColor>

namespace torka::registry {

inline const QColor kCorJanela{Qt::white};
inline const QColor kCorMenu{240, 240, 240};
inline const QColor kCorBotao{240, 240, 240};
inline const QColor kCor3DLight{227, 227, 227};

} // namespace torka::registry
