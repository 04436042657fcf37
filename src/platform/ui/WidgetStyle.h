#pragma once
// A control's own answers to a few of the style's hints (the character a password edit
// shows, whether a combo's list opens as a menu); everything else comes from a copy of
// the application's style. Controls that ask for the same answers share one style
// object, which lives as long as the application.
#include <QStyle>
#include <vector>

class QWidget;

namespace tarvik {

struct TStyleHint {
    QStyle::StyleHint Hint;
    int Value;
};
using TStyleHints = std::vector<TStyleHint>;

// Gives Widget the style that answers Hints; no hints give it back the application's
// style (when it had one of these).
void SetStyleHints(QWidget& Widget, TStyleHints Hints);

} // namespace tarvik
