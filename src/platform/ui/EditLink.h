#pragma once
// The in-place editor protocol (TEditLink): an adapter between an editor control and a
// host that edits cells with it, the string grid (Grids.h) or an item delegate
// (EditLinkHost.h). The links and their hosts need this alone, not the grid.
#include "platform/ui/Controls.h"
#include "platform/ui/EditLinkHost.h"
#include <memory>

namespace tarvik {

class TAdvStringGrid;

enum TEditStyle : Byte { esInplace, esPopup };

// An adapter between an editor control and the in-place editing of a host (the grid, or
// an item delegate: TEditLinkHost). When an edit starts with this link, the host calls,
// in this order:
//   CreateEditor(grid), SetRect(cell), SetVisible(true), SetCellProps(colour, font),
//   SetProperties(), the grid's OnGetEditorProp, SetEditorValue(cell text),
//   SetFocus(true), then delivers the typed character (if typing started the edit) to
//   the focused control inside GetEditControl().
// When the edit ends: GetEditorValue() becomes the cell text, SetVisible(false), and
// DestroyEditor() once control has returned to the event loop (the editor may be in the
// middle of its own key or exit handling when the edit ends).
// The editor reports its key-downs to EditKeyDown (its OnKeyDown) and calls HideEditor
// when it is left (its OnExit). The host also ends the edit by itself when the focus
// moves to another control of the window outside the whole editor.
class TEditLink : public TComponent {
public:
    explicit TEditLink(TComponent* AOwner);
    ~TEditLink() override;

    // -- persisted settings
    TEditStyle GetEditStyle() const { return fEditStyle; }
    void SetEditStyle(TEditStyle Value) { fEditStyle = Value; }
    bool GetAutoPopupWidth() const { return fAutoPopupWidth; }
    void SetAutoPopupWidth(bool Value) { fAutoPopupWidth = Value; }
    Integer GetPopupLeft() const { return fPopupLeft; }
    void SetPopupLeft(Integer Value) { fPopupLeft = Value; }
    Integer GetPopupTop() const { return fPopupTop; }
    void SetPopupTop(Integer Value) { fPopupTop = Value; }
    Integer GetPopupWidth() const { return fPopupWidth; }
    void SetPopupWidth(Integer Value) { fPopupWidth = Value; }
    Integer GetPopupHeight() const { return fPopupHeight; }
    void SetPopupHeight(Integer Value) { fPopupHeight = Value; }
    bool GetWantKeyLeftRight() const { return fWantKeyLeftRight; }
    void SetWantKeyLeftRight(bool Value) { fWantKeyLeftRight = Value; }
    bool GetWantKeyUpDown() const { return fWantKeyUpDown; }
    void SetWantKeyUpDown(bool Value) { fWantKeyUpDown = Value; }
    bool GetWantKeyHomeEnd() const { return fWantKeyHomeEnd; }
    void SetWantKeyHomeEnd(bool Value) { fWantKeyHomeEnd = Value; }
    bool GetWantKeyPriorNext() const { return fWantKeyPriorNext; }
    void SetWantKeyPriorNext(bool Value) { fWantKeyPriorNext = Value; }
    bool GetWantKeyReturn() const { return fWantKeyReturn; }
    void SetWantKeyReturn(bool Value) { fWantKeyReturn = Value; }
    bool GetWantKeyEscape() const { return fWantKeyEscape; }
    void SetWantKeyEscape(bool Value) { fWantKeyEscape = Value; }
    // Tag: TComponent's.

    // -- run time: the host and cell of the current (or last) edit
    TEditLinkHost* GetHost() const { return fHostAlive.expired() ? nullptr : fHost; }
    // The host when it is a grid.
    TAdvStringGrid* GetGrid() const;
    Integer GetEditCol() const { return fEditCol; }
    Integer GetEditRow() const { return fEditRow; }
    // The cell's text when the edit started (what Esc restores).
    const String& GetOriginalText() const { return fOriginalText; }

    // -- virtual operations
    // Ends the edit on Tab, Enter, Esc, Page Up/Down, End and the arrows unless the link
    // wants the key (WantKey...); Home never ends it. Esc first reloads the editor with
    // the cell's original text. An ending key is swallowed and the grid then moves as
    // it does for that key.
    virtual void EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    virtual TWinControl* GetEditControl();
    // AParent is the grid: owner of the new editor and its Qt parent (AParent->Widget()).
    // A host that is no control (an item delegate) passes null and places the editor
    // in its view itself; the link then frees the editor.
    virtual void CreateEditor(TWinControl* AParent);
    virtual void DestroyEditor();
    // True: shows, enables and focuses the edit control; Tab then reaches its key-down.
    virtual void SetFocus(bool Value);
    // Places the edit control on R (parent coordinates) less the grid line.
    virtual void SetRect(TRect R);
    virtual void SetVisible(bool Value);
    virtual void SetProperties();
    virtual void SetCellProps(TColor AColor, TFont* AFont);
    virtual String GetEditorValue();
    virtual void SetEditorValue(const String& S);

    // Ends the edit in progress with this link: the editor's value becomes the cell
    // text and the host hides the editor. Does nothing when this link is not editing.
    void HideEditor();

private:
    friend class TEditLinkHost;

    TEditStyle fEditStyle = esInplace;
    bool fAutoPopupWidth = false;
    Integer fPopupLeft = -1;
    Integer fPopupTop = -1;
    Integer fPopupWidth = 0;
    Integer fPopupHeight = 0;
    bool fWantKeyLeftRight = false;
    bool fWantKeyUpDown = false;
    bool fWantKeyHomeEnd = false;
    bool fWantKeyPriorNext = false;
    bool fWantKeyReturn = false;
    bool fWantKeyEscape = false;

    TEditLinkHost* fHost = nullptr;
    std::weak_ptr<int> fHostAlive;
    Integer fEditCol = -1;
    Integer fEditRow = -1;
    String fOriginalText;
    // Tab routing of the current edit (SetFocus): whether it is on, and what to restore.
    bool fRouted = false;
    bool fHadWantTabs = false;
};

} // namespace tarvik
