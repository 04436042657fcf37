#pragma once
// Editors of one unsigned 32-bit value: TNuvIPEdit shows it as a dotted IPv4 address
// ('192.168.1.1'), TNuvHexEdit as hexadecimal digits ('00FF00FF').
#include "editors/TarvikEdit.h"

namespace tarvik {

// Hexadecimal text as HexTextToCardinal reads it (blanks anywhere, an optional "0x" or
// "$" in front). Value is the tolerant reading; the result tells whether the text is hex
// digits that fit 32 bits (blank text counts as 0).
bool ReadHexCardinal(StringView Text, Cardinal& Value);

// ============================================================================
// TNuvLongWordEdit: the value, its bounds and their check, shared by the two editors.
// The bounds are read and written as text in the editor's own form.
class TNuvLongWordEdit : public TNuvBaseEdit {
public:
    using TNuvBaseEdit::TNuvBaseEdit;

    // The value, converted from the text first.
    Cardinal GetAsLongWord();
    void SetAsLongWord(Cardinal Value);
    String GetBoundLower() const { return BoundText(fBoundLower); }
    void SetBoundLower(const String& Value) { fBoundLower = BoundValue(Value); }
    String GetBoundUpper() const { return BoundText(fBoundUpper); }
    void SetBoundUpper(const String& Value) { fBoundUpper = BoundValue(Value); }

    void CheckBounds() override;

protected:
    // A bound as text and back, in the editor's form.
    virtual String BoundText(Cardinal Value) const = 0;
    virtual Cardinal BoundValue(const String& Text) const = 0;

    Cardinal LongWord() const { return FLongWord; }
    void SetLongWord(Cardinal Value) { FLongWord = Value; }
    // Whether the last conversion could read the text. Text it could not read is left as
    // it stands by DisplayValue (the exit then reports it) until a value is set.
    bool TextReadable() const { return fTextReadable; }
    void SetTextReadable(bool Value) { fTextReadable = Value; }

private:
    bool fTextReadable = true;
    Cardinal fBoundLower = 0;
    Cardinal fBoundUpper = 4294967295u;
    Cardinal FLongWord = 0;
};

// ============================================================================
// TNuvIPEdit: a dotted IPv4 address. A component above 255 is an error on exit
// ("IP Address Components must be between 0 and 255"), not while typing.
class TNuvIPEdit : public TNuvLongWordEdit {
public:
    using TNuvLongWordEdit::TNuvLongWordEdit;

    // Digits and ".", at most three of them.
    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;

protected:
    bool AcceptsText(const String& Text) override;
    String BoundText(Cardinal Value) const override;
    // Raises the component error for a component above 255 (while CheckIPComponents).
    Cardinal BoundValue(const String& Text) const override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;
};

// ============================================================================
// TNuvHexEdit: hexadecimal digits, filled with "0" to MaxLength (8) by default.
class TNuvHexEdit : public TNuvLongWordEdit {
public:
    explicit TNuvHexEdit(TComponent* AOwner = nullptr);

    bool GetZeroPad() const { return fZeroPad; }
    void SetZeroPad(bool Value);

    bool IsValidChar(Char Key) override;
    void ConvertText() override;
    void DisplayValue() override;

protected:
    bool AcceptsText(const String& Text) override;
    String BoundText(Cardinal Value) const override;
    Cardinal BoundValue(const String& Text) const override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    bool fZeroPad = true;
};

} // namespace tarvik
