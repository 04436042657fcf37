#pragma once
// A small shown form for the editor tests, and a converting editor to drive the exit
// sequence with.
#include "editors/TarvikEdit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Forms.h"
#include "support/TestSupport.h"
#include "ui/UiTestUtil.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <string>

namespace tarvik::test {

// A form of its own, shown and active, with the keyboard and focus steps the editor
// tests use; deleting it frees everything it owns.
class EditorForm : public ShownForm {
public:
    EditorForm() { Form->SetBounds(100, 100, 420, 300); }

    template <class T>
    T* Add(Integer Top, Integer Left = 10)
    {
        return ShownForm::Add<T>(Left, Top);
    }
    void Show()
    {
        ShownForm::Show();
        Settle();
    }
    static void Settle() { test::Settle(); }
    void Focus(TWinControl* C)
    {
        C->SetFocus();
        Settle();
    }
    // The control of ours that holds the focus (null when none).
    static TWinControl* Focused() { return dynamic_cast<TWinControl*>(QApplication::focusWidget()); }
    // A key as the keyboard sends it, to whatever has the focus.
    static void Key(Word VK, TShiftState Shift = {})
    {
        if (QWidget* w = QApplication::focusWidget()) SendKeyClick(w, VK, Shift);
        Settle();
    }
    static void Type(const String& Text)
    {
        if (QWidget* w = QApplication::focusWidget()) SendText(w, Text);
        Settle();
    }
};

// A whole-number editor in the way the converting editors are built: digits only,
// conversion that raises only while the exit sequence checks, display of the value
// without leading zeros, bounds 0..100.
class TTestNumEdit : public TNuvBaseEdit {
public:
    using TNuvBaseEdit::TNuvBaseEdit;

    Integer Value = 0;
    Integer Lower = 0, Upper = 100;
    int Displays = 0;

    bool IsValidChar(Char Key) override { return (Key >= u'0' && Key <= u'9') || Key == u'-'; }

    void ConvertText() override
    {
        const String t = GetText();
        bool ok = false;
        Integer v = Parse(t, ok);
        if (!ok) {
            if (CheckforErrors()) throw EConvertError(u"'" + t + u"' is not a valid whole number");
            v = 0;
        }
        Value = v;
        SetSign(v < 0 ? -1 : v > 0 ? 1 : 0);
    }

    void DisplayValue() override
    {
        ++Displays;
        bool ok = false;
        Parse(GetText(), ok);
        if (GetNull() || !ok) {
            TNuvBaseEdit::DisplayValue();
            return;
        }
        SetText(FromUtf8(std::to_string(Value)));
    }

    void CheckBounds() override
    {
        if (!GetBoundsEnabled()) return;
        const auto type = Value < Lower ? evtBelowLower : Value > Upper ? evtAboveUpper : evtNone;
        ReportBoundsError(type, FromUtf8(std::to_string(type == evtBelowLower ? Lower : Upper)));
    }

private:
    static Integer Parse(const String& T, bool& Ok)
    {
        Ok = false;
        if (T.empty()) {
            Ok = true;
            return 0;
        }
        Integer v = 0;
        std::size_t i = T[0] == u'-' ? 1 : 0;
        if (i == T.size()) return 0;
        for (; i < T.size(); ++i) {
            if (T[i] < u'0' || T[i] > u'9') return 0;
            v = v * 10 + (T[i] - u'0');
        }
        Ok = true;
        return T[0] == u'-' ? -v : v;
    }
};

} // namespace tarvik::test
