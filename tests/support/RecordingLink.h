#pragma once
// An edit link that records each call its host (a grid, the item delegate) makes on it,
// so the order of the protocol shows in the test.
#include "platform/ui/Grids.h"
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::test {

using Log = std::vector<std::string>;

// The calls a host makes on a link.
enum class LinkCall {
    CreateEditor,
    SetRect,
    SetVisible,
    SetCellProps,
    SetProperties,
    SetEditorValue,
    SetFocus,
    GetEditorValue,
    DestroyEditor
};

// TLink does the work; this only writes "CreateEditor", "SetVisible(1)",
// "SetEditorValue(abc)", "GetEditorValue=abc" ... to the log. An entry is written as the
// call starts, so calls the link makes on itself follow it; GetEditorValue's is written
// when the value is known.
template <class TLink>
class RecordingLink : public TLink {
public:
    RecordingLink(TComponent* AOwner, Log& L) : TLink(AOwner), fLog(L) {}

    // Records only these calls from now on (every call by default).
    void RecordOnly(std::initializer_list<LinkCall> Calls) { fOnly = Calls; }
    // Whether GetEditorValue's entry carries the value it returned.
    bool ShowValue = true;
    // Something about the link as a call left it ("null=1"), added to the call's entry
    // when the call returns; an empty text adds nothing.
    std::function<std::string(LinkCall)> Note;

    void CreateEditor(TWinControl* AParent) override
    {
        Recorded(LinkCall::CreateEditor, "CreateEditor", [&] { TLink::CreateEditor(AParent); });
    }
    void SetRect(TRect R) override { Recorded(LinkCall::SetRect, "SetRect", [&] { TLink::SetRect(R); }); }
    void SetVisible(bool Value) override
    {
        Recorded(LinkCall::SetVisible, Value ? "SetVisible(1)" : "SetVisible(0)", [&] { TLink::SetVisible(Value); });
    }
    void SetCellProps(TColor AColor, TFont* AFont) override
    {
        Recorded(LinkCall::SetCellProps, "SetCellProps", [&] { TLink::SetCellProps(AColor, AFont); });
    }
    void SetProperties() override { Recorded(LinkCall::SetProperties, "SetProperties", [&] { TLink::SetProperties(); }); }
    void SetEditorValue(const String& S) override
    {
        Recorded(LinkCall::SetEditorValue, "SetEditorValue(" + ToUtf8(S) + ")", [&] { TLink::SetEditorValue(S); });
    }
    void SetFocus(bool Value) override
    {
        Recorded(LinkCall::SetFocus, Value ? "SetFocus(1)" : "SetFocus(0)", [&] { TLink::SetFocus(Value); });
    }
    String GetEditorValue() override
    {
        const String v = TLink::GetEditorValue();
        Recorded(LinkCall::GetEditorValue, ShowValue ? "GetEditorValue=" + ToUtf8(v) : "GetEditorValue", [] {});
        return v;
    }
    void DestroyEditor() override
    {
        Recorded(LinkCall::DestroyEditor, "DestroyEditor", [&] { TLink::DestroyEditor(); });
    }

private:
    // Writes Entry, runs the call, then adds the note on what the call left.
    template <class F>
    void Recorded(LinkCall Call, std::string Entry, F&& Run)
    {
        if (!fOnly.empty() && !fOnly.count(Call)) {
            Run();
            return;
        }
        fLog.push_back(std::move(Entry));
        const std::size_t at = fLog.size() - 1;
        Run();
        if (!Note || at >= fLog.size()) return;
        const std::string note = Note(Call);
        if (!note.empty()) fLog[at] += " " + note;
    }

    Log& fLog;
    std::set<LinkCall> fOnly;
};

} // namespace tarvik::test
