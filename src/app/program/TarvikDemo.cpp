// The demonstration program: the main window with three grids of in-place editors.
#include "app/DisplayCheck.h"
#include "app/FirstPaint.h"
#include "app/Main.h"
#include "editors/TarvikFontList.h"
#include <cstdio>
#include <cstdlib>

using namespace tarvik;

int main(int argc, char** argv)
{
    const TDisplayChoice display = ChooseDisplay(CurrentDisplayEnvironment());
    if (!display.Usable) {
        std::fprintf(stderr, "tarvik-demo: %s\n", display.Problem.c_str());
        return 2;
    }
    if (!display.Platform.empty()) setenv("QT_QPA_PLATFORM", display.Platform.c_str(), 1);

    Application->Initialize(argc, argv);
    // The display's and the printer's fonts are enumerated once, at start.
    ScreenFontList();
    try {
        Application->CreateForm(Form1);
    } catch (...) {
        // As the platform does for an error in a form's creation: show it, carry on.
        Application->HandleException(Form1);
    }
    if (!Application->GetMainForm()) return 1;
    // For the start-up benchmark and the clean-exit test only.
    if (std::getenv(kFirstPaintVariable)) new TFirstPaintProbe(Application->GetMainForm());
    Application->Run();
    Form1 = nullptr;
    return 0;
}
