#pragma once
// The root of every drop-down picker: state colours through a combo colour set, the flat
// frame, coloured list items, the link to the UI controller, read-only behaviour that
// reverts selection changes, one-time item loading and Enter-as-Tab. The lookup combo
// pairs its display items with a parallel list of values.
#include "editors/TarvikUIClient.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/StdCtrls.h"
#include <memory>

namespace tarvik {

// ============================================================================
// TNuvCustomComboBox
class TNuvCustomComboBox : public TNuvColoredClient<TCustomComboBox, TNuvComboColorSet, TNuvBaseEditColorSet> {
    using Base = TNuvColoredClient<TCustomComboBox, TNuvComboColorSet, TNuvBaseEditColorSet>;

public:
    explicit TNuvCustomComboBox(TComponent* AOwner = nullptr);
    ~TNuvCustomComboBox() override;

    // -- controller notices (INuvUIClient)
    TNuvUIClientKind UIClientKind() const override { return eukComboBox; }
    void Display() override { Invalidate(); }

    bool ValueStored() const { return fStoreValue; }

    // The set in force for state colours, frame, hot tracking and list items: the
    // controller's whenever it has one (whatever UIUsage says), else the own set.
    TNuvBaseEditColorSet* ActiveColorSet() const override;

    bool GetReadOnly() const { return fReadOnly; }
    virtual void SetReadOnly(bool Value);
    bool GetStoreValue() const { return fStoreValue; }
    void SetStoreValue(bool Value) { fStoreValue = Value; }
    bool GetItemIndexChange() const { return fItemIndexChange; }
    void SetItemIndexChange(bool Value) { fItemIndexChange = Value; }
    bool IsLoaded() const { return fLoaded; }

    void SetStyle(TComboBoxStyle Value) override;
    Integer GetItemIndex() const override;
    void SetItemIndex(Integer Value) override;

    void SetFont(const TFont* Value) override;
    virtual TFont* GetFont() const { return TCustomComboBox::GetFont(); }

    // The text trimmed of code units of 32 or less, and its case forms.
    String TrimmedText() const;
    String LowerText() const;
    String UpperText() const;
    String ProperText() const;

    // Enter-as-Tab in force (the controller's with eutNavigation, else the global).
    bool EnterAsTabInForce() const;

    virtual bool IsValidChar(Char Key) { return Key >= 32; }
    virtual void FilterKey(Char& Key);
    // Derived pickers fill Items here; LoadItemsOnce runs it once.
    virtual void LoadItems() {}
    virtual void LoadItemsOnce();

    void SetParent(QWidget* AParent) override;
    void DoEnter() override;
    void DoExit() override;

    // Whether the picker's value is one of its entries (months, zones, countries...),
    // rather than any text. Such a picker takes the entry its edited text names (exactly,
    // or as the only entry starting with it) and refuses, on leaving, a typed text that
    // names none.
    virtual bool ListOnly() const { return false; }

    // -- the value face (ValueFace.h; each picker's value in TarvikQtValue.h): no choice
    // is the invalid QVariant, and null selects no item. A typed text the picker will
    // refuse gives the value it had on entry.
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    void SetFaceNull(bool Value) override;

    // -- callbacks (OnEnter, OnExit and OnMouseEnter are the platform's)

    void CMFontChanged() override;

protected:
    TNuvLookState LookState() override;
    void StateColors(const TNuvBaseEditColorSet& Set, const TNuvLookState& Look, TColor& Color, TColor& FontColor,
                     TFontStyles& FontStyle) const override;
    void PaintFrame(const TNuvBaseEditColorSet& Set, const TNuvLookState& Look) override;
    void UpdateEnded() override;

    void Loaded() override;
    void CreateWnd(const TCreateParams& Params) override;
    void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) override;
    void Change() override;
    void DropDown() override;
    void KeyPress(Char& Key) override;
    void ApplyEditReadOnly();
    Integer ItemOfText(const String& Text) override;
    // The only entry that starts with Text (any letter case), else -1.
    Integer OnlyItemStartingWith(const String& Text) const;
    // A list-only picker's text, typed since entry, that names no entry.
    bool TypedTextNamesNoEntry();

    // The value, invalid for no choice: the text here (none while no item is selected
    // and the text is empty).
    virtual QVariant QtValue();
    // Takes a value that is not null; false when the picker cannot take it (it then
    // stays as it is).
    virtual bool SetQtValue(const QVariant& Value);
    // Shows no choice (the null value): no item selected.
    virtual void ClearChoice();

private:
    bool fReadOnly = false;
    Integer fOldItemIndex = -1;
    bool fItemIndexChange = false;
    bool fStoreValue = true;
    bool fLoaded = false;
    String fEnterText;
    QVariant fEnterValue;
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

protected:
    // With values, the value is an item's paired value: only the items can be chosen.
    bool ListOnly() const override { return fValues->Count() > 0; }
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    std::unique_ptr<TStringList> fValues;
};

extern template class TNuvUIClient<TCustomComboBox>;
extern template class TNuvColoredClient<TCustomComboBox, TNuvComboColorSet, TNuvBaseEditColorSet>;

} // namespace tarvik
