#pragma once
// The links of the single-line editors: the plain text link and the converting links of
// the number, hexadecimal and IP editors. Each cell text goes into the editor's Text,
// which reads it leniently and shows it in its format; the cell gets the text back as
// the editor shows it after its exit processing.
#include "editors/TarvikEdit.h"
#include "editors/TarvikHexIPEdit.h"
#include "editors/TarvikNumEdit.h"
#include "links/NuvEditorLink.h"

namespace tarvik {

// Compiled once, in nuvlinks_edits.cpp.
extern template class TNuvEditorLink<TTarvikEdit>;
extern template class TNuvEditorLink<TNuvPosEdit>;
extern template class TNuvEditorLink<TNuvIntEdit>;
extern template class TNuvEditorLink<TNuvFloatEdit>;
extern template class TNuvEditorLink<TNuvPercentEdit>;
extern template class TNuvEditorLink<TNuvIPEdit>;
extern template class TNuvEditorLink<TNuvHexEdit>;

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

} // namespace tarvik
