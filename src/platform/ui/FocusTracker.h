#pragma once
// Enter and exit processing per window. Qt reports each focus change once for the whole
// application; the tracker keeps, for every window, the chain of windowed controls that
// currently contain the focus, and on a change runs DoExit on the controls the focus left
// (innermost first) and DoEnter on those it reached (outermost first). Switching windows
// or opening a popup runs neither. A failed DoExit puts the focus back on its control.
#include <QPointer>
#include <QWidget>
#include <vector>

namespace tarvik {

class TFocusTracker {
public:
    // Connects to the application's focus notices once per QApplication.
    static void Ensure();
    static void Changed(QWidget* Now);

private:
    struct WindowChain {
        QPointer<QWidget> Window;
        std::vector<QPointer<QWidget>> Entered; // outermost first
    };
    static std::vector<WindowChain>& Chains()
    {
        static std::vector<WindowChain> chains;
        return chains;
    }
};

} // namespace tarvik
