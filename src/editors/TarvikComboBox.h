#pragma once
// The root of every drop-down picker: state colours through a combo colour set, the flat
// frame, coloured list items, the link to the UI controller, read-only behaviour that
// reverts selection changes, one-time item loading and Enter-as-Tab. The lookup combo
// pairs its display items with a parallel list of values.
#include "appearance/TarvikColorSets.h"
#include "appearance/TarvikUICtrl.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/StdCtrls.h"
#include <memory>

namespace tarvik {

// ============================================================================
// TNuvCustomComboBox
class TNuvCustomComboBox : public TCustomComboBox, public INuvUIClient {
public:
    explicit TNuvCustomComboBox(TComponent* AOwner = nullptr);
    ~TNuvCustomComboBox() override;

    // -- controller notices (INuvUIClient)
    TNuvUIClientKind UIClientKind() const override { return eukComboBox; }
    void UpdateColorSet() override;
    void Redraw() override;
    void Display() override;

    void BeginUpdate() { fInUpdate = true; }
    void EndUpdate();
    bool DecideSpecial();
    bool ValueStored() const { return fStoreValue; }

    TNuvComboColorSet* GetColorSet() const { return fColorSet.get(); }
    void SetColorSet(const TNuvComboColorSet* Value);
    // The set in force for state colours, frame, hot tracking and list items: the
    // controller's whenever it has one (whatever UIUsage says), else the own set.
    TNuvBaseEditColorSet* ActiveColorSet() const;

    TNuvUICtrl* GetUICtrl() const { return fUICtrl; }
    virtual void SetUICtrl(TNuvUICtrl* Value);
    TNuvUIUsageTypes GetUIUsage() const { return fUIUsage; }
    virtual void SetUIUsage(TNuvUIUsageTypes Value);

    bool GetReadOnly() const { return fReadOnly; }
    virtual void SetReadOnly(bool Value);
    bool GetStoreValue() const { return fStoreValue; }
    void SetStoreValue(bool Value) { fStoreValue = Value; }
    bool GetItemIndexChange() const { return fItemIndexChange; }
    void SetItemIndexChange(bool Value) { fItemIndexChange = Value; }
    bool IsLoaded() const { return fLoaded; }
    bool IsEditFocused() const { return fFocused; }
    bool IsMouseOver() const { return fMouseOver; }

    void SetStyle(TComboBoxStyle Value) override;
    Integer GetItemIndex() const override;
    void SetItemIndex(Integer Value) override;

    virtual String GetVersion() const { return u"5.6.1"; }
    virtual void SetVersion(const String&) {}
    void SetFont(const TFont* Value) override;
    virtual TFont* GetFont() const { return TCustomComboBox::GetFont(); }

    virtual void SetRight(Integer Value);
    virtual Integer GetRight() const;
    virtual void SetBottom(Integer Value);
    virtual Integer GetBottom() const;

    // The text trimmed of code units of 32 or less, and its case forms.
    String TrimmedText() const;
    String LowerText() const;
    String UpperText() const;
    String ProperText() const;

    // Enter-as-Tab in force (the controller's with eutNavigation, else the global).
    bool EnterAsTabInForce() const;

    virtual void ColorSetChanged(TObject* Sender);
    virtual void ColorSetFlatChanged(TObject* Sender);
    virtual void ColorSetParentColor(TObject* Sender);
    virtual void ColorSetParentFont(TObject* Sender);
    virtual bool IsValidChar(Char Key) { return Key >= 32; }
    virtual void FilterKey(Char& Key);
    // Derived pickers fill Items here; LoadItemsOnce runs it once.
    virtual void LoadItems() {}
    virtual void LoadItemsOnce();

    void ApplyColors(bool Invalidate);
    void SetParent(QWidget* AParent) override;
    void DoEnter() override;
    void DoExit() override;

    // -- callbacks (OnEnter, OnExit and OnMouseEnter are the platform's)
    const TNotifyEvent& GetOnColorSetChange() const { return fOnColorSetChange; }
    void SetOnColorSetChange(TNotifyEvent Value) { fOnColorSetChange = std::move(Value); }
    const TNotifyEvent& GetOnMouseExit() const { return GetOnMouseLeave(); }
    void SetOnMouseExit(TNotifyEvent Value) { SetOnMouseLeave(std::move(Value)); }
    const TNuvSpecialColorEvent& GetOnSpecialColor() const { return fOnSpecialColor; }
    void SetOnSpecialColor(TNuvSpecialColorEvent Value) { fOnSpecialColor = std::move(Value); }

    void CMMouseEnter() override;
    void CMMouseLeave() override;
    void CMEnabledChanged() override;
    void CMFontChanged() override;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateWnd(const TCreateParams& Params) override;
    void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) override;
    void Change() override;
    void DropDown() override;
    void KeyPress(Char& Key) override;
    void WMNCPaint(TCanvas& Canvas) override;
    void ApplyEditReadOnly();

    std::unique_ptr<TNuvComboColorSet> fColorSet;
    TNuvUICtrl* fUICtrl = nullptr;
    TNuvUIUsageTypes fUIUsage = AllUIUsage;
    bool fReadOnly = false;
    Integer fOldItemIndex = -1;
    bool fMouseOver = false;
    bool fItemIndexChange = false;
    bool fInUpdate = false;
    bool fStoreValue = true;
    TNotifyEvent fOnColorSetChange;
    TNuvSpecialColorEvent fOnSpecialColor;
    bool fLoaded = false;
    bool fFocused = false;

private:
    bool fApplyingColors = false;
};

// ============================================================================
// TNuvLookUpComboBox: display items paired with a parallel list of values.
class TNuvLookUpComboBox : public TNuvCustomComboBox {
public:
    explicit TNuvLookUpComboBox(TComponent* AOwner = nullptr);
    ~TNuvLookUpComboBox() override;

    TStrings* GetValues() const { return fValues.get(); }
    virtual void SetValues(const TStrings* Value);
    String GetAsItem() const { return GetText(); }
    void SetAsItem(const String& Value);
    virtual String GetAsValue() const;
    virtual void SetAsValue(const String& Value);

    void Clear() override;

private:
    std::unique_ptr<TStringList> fValues;
};

} // namespace tarvik
