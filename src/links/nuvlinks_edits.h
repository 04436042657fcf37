#pragma once
// The links of the single-line editors: the plain text link and the converting links of
// the number, hexadecimal and IP editors. Each cell text goes into the editor's Text,
// which reads it leniently and shows it in its format; the cell gets the text back as
// the editor shows it after its exit processing. Also the spin links, which exchange the
// spinner's value as plain decimal text.
#include "editors/TarvikEdit.h"
#include "editors/TarvikHexIPEdit.h"
#include "editors/TarvikNumEdit.h"
#include "editors/TarvikSpinEdit.h"
#include "links/NuvEditorLink.h"
#include "platform/rtl/SysUtils.h"

namespace tarvik {

// Compiled once, in nuvlinks_edits.cpp.
extern template class TNuvEditorLink<TTarvikEdit>;
extern template class TNuvEditorLink<TNuvPosEdit>;
extern template class TNuvEditorLink<TNuvIntEdit>;
extern template class TNuvEditorLink<TNuvFloatEdit>;
extern template class TNuvEditorLink<TNuvPercentEdit>;
extern template class TNuvEditorLink<TNuvIPEdit>;
extern template class TNuvEditorLink<TNuvHexEdit>;
extern template class TNuvEditorLink<TNuvIntSpinEdit>;

// ============================================================================
// TTarvikEditLink: edits a cell with the plain text editor TTarvikEdit. Everything is
// the template's: Null, controller and flags in; the editor's Text out (trimmed by the
// editor's exit processing when the focus leaves it).
class TTarvikEditLink : public TNuvEditorLink<TTarvikEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;
};

// ============================================================================
// TNuvNumEditLink: the separator settings that every number editor's link hands over.
template <class TEditor>
class TNuvNumEditLink : public TNuvEditorLink<TEditor> {
public:
    using TNuvEditorLink<TEditor>::TNuvEditorLink;

    bool GetCustomSeparators() const { return fCustomSeparators; }
    void SetCustomSeparators(bool Value) { fCustomSeparators = Value; }
    Char GetCustomThousands() const { return fCustomThousands; }
    void SetCustomThousands(Char Value) { fCustomThousands = Value; }
    bool GetShowThousandSeparators() const { return fShowThousandSeparators; }
    void SetShowThousandSeparators(bool Value) { fShowThousandSeparators = Value; }

protected:
    void ApplySettings(TEditor& Edit) override
    {
        Edit.SetCustomSeparators(fCustomSeparators);
        Edit.SetShowThousandSeparators(fShowThousandSeparators);
        Edit.SetCustomThousands(fCustomThousands);
    }

private:
    bool fCustomSeparators = false;
    Char fCustomThousands = 0;
    bool fShowThousandSeparators = false;
};

class TNuvPosEditLink : public TNuvNumEditLink<TNuvPosEdit> {
public:
    using TNuvNumEditLink::TNuvNumEditLink;
};

class TNuvIntEditLink : public TNuvNumEditLink<TNuvIntEdit> {
public:
    using TNuvNumEditLink::TNuvNumEditLink;
};

// DecimalPlaces is passed on as a byte (its low 8 bits).
class TNuvFloatEditLink : public TNuvNumEditLink<TNuvFloatEdit> {
public:
    using TNuvNumEditLink::TNuvNumEditLink;

    Integer GetDecimalPlaces() const { return fDecimalPlaces; }
    void SetDecimalPlaces(Integer Value) { fDecimalPlaces = Value; }
    bool GetTrimTrailingZeroes() const { return fTrimTrailingZeroes; }
    void SetTrimTrailingZeroes(bool Value) { fTrimTrailingZeroes = Value; }

protected:
    void ApplySettings(TNuvFloatEdit& Edit) override;

private:
    Integer fDecimalPlaces = 4;
    bool fTrimTrailingZeroes = false;
};

// Every editor it creates shows the percent sign: creating one sets ShowPercent.
class TNuvPercentEditLink : public TNuvNumEditLink<TNuvPercentEdit> {
public:
    using TNuvNumEditLink::TNuvNumEditLink;

    Char GetCustomDecimal() const { return fCustomDecimal; }
    void SetCustomDecimal(Char Value) { fCustomDecimal = Value; }
    Integer GetDecimalPlaces() const { return fDecimalPlaces; }
    void SetDecimalPlaces(Integer Value) { fDecimalPlaces = Value; }
    bool GetShowPercent() const { return fShowPercent; }
    void SetShowPercent(bool Value) { fShowPercent = Value; }

protected:
    TNuvPercentEdit* CreateEdit(TComponent* AOwner) override;
    void ApplySettings(TNuvPercentEdit& Edit) override;

private:
    Char fCustomDecimal = 0;
    Integer fDecimalPlaces = 2;
    bool fShowPercent = true;
};

// ============================================================================
// TNuvBoundTextEditLink: the bounds, as text in the editor's own form, and their switch.
// They start as the editor's own (the whole 32-bit range).
template <class TEditor>
class TNuvBoundTextEditLink : public TNuvEditorLink<TEditor> {
public:
    TNuvBoundTextEditLink(TComponent* AOwner, String Lower, String Upper)
        : TNuvEditorLink<TEditor>(AOwner), fBoundLower(std::move(Lower)), fBoundUpper(std::move(Upper))
    {
    }

    const String& GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(const String& Value) { fBoundLower = Value; }
    const String& GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(const String& Value) { fBoundUpper = Value; }
    bool GetBoundsEnabled() const { return fBoundsEnabled; }
    void SetBoundsEnabled(bool Value) { fBoundsEnabled = Value; }

protected:
    void ApplySettings(TEditor& Edit) override
    {
        Edit.SetBoundLower(fBoundLower);
        Edit.SetBoundUpper(fBoundUpper);
        Edit.SetBoundsEnabled(fBoundsEnabled);
    }

private:
    String fBoundLower, fBoundUpper;
    bool fBoundsEnabled = false;
};

class TNuvIPEditLink : public TNuvBoundTextEditLink<TNuvIPEdit> {
public:
    explicit TNuvIPEditLink(TComponent* AOwner) : TNuvBoundTextEditLink(AOwner, u"0.0.0.0", u"255.255.255.255") {}
};

class TNuvHexEditLink : public TNuvBoundTextEditLink<TNuvHexEdit> {
public:
    explicit TNuvHexEditLink(TComponent* AOwner) : TNuvBoundTextEditLink(AOwner, u"00000000", u"FFFFFFFF") {}
};

// ============================================================================
// TNuvBaseSpinEditLink: the links of the number spinners. Each editor is made to blend
// into its cell (a flat frame and the window colour in every state of its own colour
// set) and takes the height its field needs. The cell holds the spinner's number as
// plain decimal text: an empty cell opens on 0 (as the spinner's bounds allow it), and a
// cell text that is no 32-bit integer raises "'<text>' is not a valid integer value", so
// the edit does not start and the cell keeps its text.
template <class TEditor>
class TNuvBaseSpinEditLink : public TNuvEditorLink<TEditor> {
public:
    using TNuvEditorLink<TEditor>::TNuvEditorLink;

    String GetEditorValue() override
    {
        if (!this->fEdit) return this->GetOriginalText();
        return IntToStr(EditorNumber(*this->fEdit));
    }
    void SetEditorValue(const String& S) override
    {
        if (!this->fEdit) return;
        SetEditorNumber(*this->fEdit, S.empty() ? 0 : StrToInt(S));
    }

protected:
    void SetupEditor(TEditor& Edit) override
    {
        Edit.SetHeight(0);
        TNuvEditColorSet* set = Edit.GetColorSet();
        set->SetFlat(true);
        set->SetBorderFocusColor(clWindow);
        set->SetBorderColor(clWindow);
        set->SetFocusColor(clWindow);
        set->SetROColor(clWindow);
        set->SetRWColor(clWindow);
    }
    // The spinner's number, and setting it from the cell.
    virtual Integer EditorNumber(TEditor& Edit) = 0;
    virtual void SetEditorNumber(TEditor& Edit, Integer Value) = 0;
};

// TNuvIntSpinEditLink: the link's Null is not handed over.
class TNuvIntSpinEditLink : public TNuvBaseSpinEditLink<TNuvIntSpinEdit> {
public:
    using TNuvBaseSpinEditLink::TNuvBaseSpinEditLink;

    bool GetShowThousandSeparators() const { return fShowThousandSeparators; }
    void SetShowThousandSeparators(bool Value) { fShowThousandSeparators = Value; }

protected:
    void ApplySettings(TNuvIntSpinEdit& Edit) override { Edit.SetShowThousandSeparators(fShowThousandSeparators); }
    bool HandsNull() const override { return false; }
    Integer EditorNumber(TNuvIntSpinEdit& Edit) override { return Edit.GetValue(); }
    void SetEditorNumber(TNuvIntSpinEdit& Edit, Integer Value) override { Edit.SetValue(Value); }

private:
    bool fShowThousandSeparators = false;
};

} // namespace tarvik
