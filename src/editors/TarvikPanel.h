#pragma once
// Panel bases of the composite editors: a panel with position helpers and a font hook,
// and a button panel that wraps one inner edit plus buttons behind an edit-like
// interface. The button panel forwards that interface to the inner edit that a derived
// editor names through InnerEdit(); without one, each operation has a neutral answer.
#include "editors/TarvikUIClient.h"
#include "platform/ui/ExtCtrls.h"

namespace tarvik {

class TNuvCustomEdit;

// The key-down of a part of a composite editor (a panel whose parts take Tab for
// themselves): Tab and Shift+Tab move to the next or previous of Parts and stay inside;
// any other key, and a Tab past the first or last part, goes to OnKeyDown with the part
// as sender (the grid's link ends the edit there); a Tab out that nobody took then moves
// the focus on from the part, as it would from a single editor.
void RoutePartKeyDown(const TKeyEvent& OnKeyDown, std::initializer_list<TWinControl*> Parts, TObject* Sender,
                      Word& Key, TShiftState Shift);

// ============================================================================
// TNuvCustomPanel
class TNuvCustomPanel : public TNuvPlaced<TCustomPanel> {
public:
    explicit TNuvCustomPanel(TComponent* AOwner = nullptr);
    ~TNuvCustomPanel() override;

    void CMFontChanged() override;
    void CMParentFontChanged() override;

    // A composite keeps what its parts hold only when each part's exit would: a part
    // with text it refuses makes the whole not acceptable.
    bool FaceAcceptable() override;

protected:
    // The panel's font changed; derived editors hand it to their inner controls.
    virtual void FontChanged();
    // The focus came into the panel: the value it holds now is the one to report while
    // a part holds text it refuses.
    void DoEnter() override;
    // The focus left the whole panel: an event filter on it learns so (ReportFocusLeft).
    void DoExit() override;
    // The face value Compute gives while the panel is acceptable; else the last value it
    // gave, never one made up from what a part refuses.
    template <class F>
    QVariant AcceptedFaceValue(F&& Compute)
    {
        if (FaceAcceptable()) fAcceptedValue = Compute();
        return fAcceptedValue;
    }

private:
    bool fInParentFontChange = false;
    QVariant fAcceptedValue;
};

// ============================================================================
// TNuvCustomBtnPanel
class TNuvCustomBtnPanel : public TNuvUIClient<TNuvCustomPanel> {
public:
    explicit TNuvCustomBtnPanel(TComponent* AOwner = nullptr);
    ~TNuvCustomBtnPanel() override;

    TNuvUIClientKind UIClientKind() const override { return eukButtonPanel; }

    // The edit the panel wraps; the derived editor names it.
    virtual TNuvCustomEdit* InnerEdit() const { return nullptr; }

    // -- the edit-like interface, forwarded to InnerEdit()
    virtual Integer GetSelLength();
    virtual Integer GetSelStart();
    virtual void SetSelLength(Integer Value);
    virtual void SetSelStart(Integer Value);
    virtual String GetSelText();
    virtual void SetSelText(const String& Value);
    virtual bool GetModified();
    virtual void SetModified(bool Value);
    // Without an inner edit the text is the panel's caption.
    virtual String GetText();
    virtual void SetText(const String& Value);
    virtual TNuvEditColorSet* GetColorSet();
    // Copies Value into the inner edit's colour set.
    virtual void SetColorSet(const TNuvEditColorSet* Value);
    virtual void ColorSetChanged();
    virtual void SignChanged();
    virtual void NullChanged();
    void Redraw() override;
    virtual void RedrawGlyph() {}
    virtual void Clear();
    virtual void ClearSelection();
    virtual void CopyToClipboard();
    virtual void CutToClipboard();
    virtual void PasteFromClipboard();
    virtual void Undo();
    virtual void ClearUndo();
    // Copies at most BufSize - 1 code units of the selected text and a terminating 0;
    // returns the number of code units copied.
    virtual Integer GetSelTextBuf(Char* Buffer, Integer BufSize);
    virtual void SelectAll();
    // Replaces the selection with the zero-terminated Buffer.
    virtual void SetSelTextBuf(const Char* Buffer);

    const TKeyEvent& GetOnCNKeyDown() const { return fOnCNKeyDown; }
    void SetOnCNKeyDown(TKeyEvent Value) { fOnCNKeyDown = std::move(Value); }
    const TNotifyEvent& GetOnSignChange() const { return fOnSignChange; }
    void SetOnSignChange(TNotifyEvent Value) { fOnSignChange = std::move(Value); }
    const TNotifyEvent& GetOnNullChange() const { return fOnNullChange; }
    void SetOnNullChange(TNotifyEvent Value) { fOnNullChange = std::move(Value); }

protected:
    void CNKeyDown(Word& Key, TShiftState Shift) override;

private:
    TKeyEvent fOnCNKeyDown;
    TNotifyEvent fOnSignChange;
    TNotifyEvent fOnNullChange;
};

extern template class TNuvUIClient<TNuvCustomPanel>;

} // namespace tarvik
