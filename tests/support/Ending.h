#pragma once
// The ways a person ends an edit, named for parameterised tests. Each suite lists the
// endings it runs and says itself what each one does in its window.
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tarvik::test {

enum class Ending {
    Enter,
    Tab,
    ShiftTab,
    BareBacktab, // the Backtab key without Shift, as some input methods send it
    ArrowToGrid, // Down, left to the grid by the link
    ArrowsAsTab, // Down, which the editor takes as Tab (the controller's arrows-as-Tab)
    OtherCell,   // a click on another cell of the same grid or view
    OtherGrid,   // a click on a cell of another grid
    OutsideGrid, // a click into a control beside the grid
    OutsideView, // a click into a control beside the item view
    ClickOther,  // a click into another control of a plain form
    ClickSave,   // a click on the form's Save button
};

inline const char* Name(Ending E)
{
    switch (E) {
    case Ending::Enter: return "Enter";
    case Ending::Tab: return "Tab";
    case Ending::ShiftTab: return "ShiftTab";
    case Ending::BareBacktab: return "BareBacktab";
    case Ending::ArrowToGrid: return "ArrowToGrid";
    case Ending::ArrowsAsTab: return "ArrowsAsTab";
    case Ending::OtherCell: return "OtherCell";
    case Ending::OtherGrid: return "OtherGrid";
    case Ending::OutsideGrid: return "OutsideGrid";
    case Ending::OutsideView: return "OutsideView";
    case Ending::ClickOther: return "ClickOther";
    case Ending::ClickSave: return "ClickSave";
    }
    return "";
}

inline void PrintTo(Ending E, std::ostream* Os) { *Os << Name(E); }

// The test-name suffix of a suite parameterised by the ending alone.
inline std::string EndingName(const ::testing::TestParamInfo<Ending>& I) { return Name(I.param); }

} // namespace tarvik::test
