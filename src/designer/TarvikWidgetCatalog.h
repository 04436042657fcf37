#pragma once
// What Qt Designer offers of the suite: one row per editor, read by the Designer plugin's
// one generic widget interface (plugin/), so that adding an editor is adding a row.
#include "platform/ui/Control.h"
#include <QWidget>
#include <span>

namespace tarvik::designer {

// The group of Designer's widget box that holds the editors.
inline constexpr char WidgetGroup[] = "Tarvik";
// The header that code generated from a form includes for every editor.
inline constexpr char WidgetHeader[] = "designer/TarvikFormWidgets.h";

struct TEditorWidget {
    // The class a form stores and generated code constructs (TarvikFormWidgets.h).
    const char* ClassName;
    // The suite's editor it is.
    const char* Editor;
    // File name of its icon among the plugin's resources.
    const char* Icon;
    const char* ToolTip;
    const char* WhatsThis;
    // Makes the editor without an owner on Parent (may be null); Designing marks it (and
    // what it owns) as being edited in a form, which turns off hot tracking and focus
    // colours and makes some setters warn about misuse.
    TControl* (*Create)(QWidget* Parent, bool Designing);
};

std::span<const TEditorWidget> EditorWidgets();

} // namespace tarvik::designer
