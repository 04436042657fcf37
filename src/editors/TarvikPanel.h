#pragma once
// Panel bases of the composite editors: a panel with position helpers and a font hook,
// and a button panel that wraps one inner edit plus buttons behind an edit-like
// interface. Every operation of the button panel is a hook that the derived editor
// forwards to its inner edit.
#include "appearance/TarvikColorSets.h"
#include "appearance/TarvikUICtrl.h"
#include "globals/TarvikGlobals.h"
#include "platform/ui/ExtCtrls.h"

namespace tarvik {

// ============================================================================
// TNuvCustomPanel
class TNuvCustomPanel : public TCustomPanel, public INuvUIClient {
public:
    explicit TNuvCustomPanel(TComponent* AOwner = nullptr);
    ~TNuvCustomPanel() override;

    TNuvUIClientKind UIClientKind() const override { return eukPanel; }

    // Right = Left + Width, Bottom = Top + Height; setting them moves, never resizes.
    virtual void SetRight(Integer Value);
    virtual Integer GetRight() const;
    virtual void SetBottom(Integer Value);
    virtual Integer GetBottom() const;

    String GetVersion() const { return u"5.6.1"; }
    void SetVersion(const String&) {}

    void CMFontChanged() override;
    void CMParentFontChanged() override;

protected:
    // The panel's font changed; derived editors hand it to their inner controls.
    virtual void FontChanged();

private:
    bool fInParentFontChange = false;
};

// ============================================================================
// TNuvCustomBtnPanel
class TNuvCustomBtnPanel : public TNuvCustomPanel {
public:
    explicit TNuvCustomBtnPanel(TComponent* AOwner = nullptr);
    ~TNuvCustomBtnPanel() override;

    TNuvUIClientKind UIClientKind() const override { return eukButtonPanel; }

    TNuvUICtrl* GetUICtrl() const { return fUICtrl; }
    virtual void SetUICtrl(TNuvUICtrl* Value);
    TNuvUIUsageTypes GetUIUsage() const { return fUIUsage; }
    virtual void SetUIUsage(TNuvUIUsageTypes Value) { fUIUsage = Value; }

    virtual Integer GetSelLength() { return 0; }
    virtual Integer GetSelStart() { return 0; }
    virtual void SetSelLength(Integer) {}
    virtual void SetSelStart(Integer) {}
    virtual String GetSelText() { return String(); }
    virtual void SetSelText(const String&) {}
    virtual bool GetModified() { return false; }
    virtual void SetModified(bool) {}
    virtual String GetText() { return GetCaption(); }
    virtual void SetText(const String& Value) { SetCaption(Value); }
    virtual TNuvEditColorSet* GetColorSet() { return nullptr; }
    virtual void SetColorSet(TNuvEditColorSet*) {}
    virtual void ColorSetChanged();
    virtual void SignChanged();
    virtual void NullChanged();
    void Redraw() override {}
    virtual void RedrawGlyph() {}
    virtual void Clear() {}
    virtual void ClearSelection() {}
    virtual void CopyToClipboard() {}
    virtual void CutToClipboard() {}
    virtual void PasteFromClipboard() {}
    virtual void Undo() {}
    virtual void ClearUndo() {}
    virtual Integer GetSelTextBuf(Char*, Integer) { return 0; }
    virtual void SelectAll() {}
    virtual void SetSelTextBuf(const Char*) {}

    const TNotifyEvent& GetOnColorSetChange() const { return fOnColorSetChange; }
    void SetOnColorSetChange(TNotifyEvent Value) { fOnColorSetChange = std::move(Value); }
    const TKeyEvent& GetOnCNKeyDown() const { return fOnCNKeyDown; }
    void SetOnCNKeyDown(TKeyEvent Value) { fOnCNKeyDown = std::move(Value); }
    const TNotifyEvent& GetOnSignChange() const { return fOnSignChange; }
    void SetOnSignChange(TNotifyEvent Value) { fOnSignChange = std::move(Value); }
    const TNotifyEvent& GetOnNullChange() const { return fOnNullChange; }
    void SetOnNullChange(TNotifyEvent Value) { fOnNullChange = std::move(Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CNKeyDown(Word& Key, TShiftState Shift) override;

    TNuvUICtrl* fUICtrl = nullptr;
    TNuvUIUsageTypes fUIUsage = AllUIUsage;
    TNotifyEvent fOnColorSetChange;
    TKeyEvent fOnCNKeyDown;
    TNotifyEvent fOnSignChange;
    TNotifyEvent fOnNullChange;
};

} // namespace tarvik
