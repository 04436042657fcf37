#pragma once
// Every editor that Designer offers and what a new one shows, for the Designer tests.
// Text: "" empty, "*" some text (today's date, a locale's format), else exactly that; a
// composite gives its fields' texts split by "|".
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tarvik::test {

constexpr int NotAList = -1, SomeItems = -2, AnyItems = -3;

struct EditorCase {
    const char* Editor;
    const char* QtBase;
    const char* Text;
    int Items; // a picker's item count, SomeItems (at least one) or AnyItems; else NotAList
};

inline const EditorCase kEditorCases[] = {
    {"TTarvikEdit", "QLineEdit", "", NotAList},
    {"TNuvPosEdit", "QLineEdit", "", NotAList},
    {"TNuvIntEdit", "QLineEdit", "", NotAList},
    {"TNuvPosFloatEdit", "QLineEdit", "", NotAList},
    {"TNuvFloatEdit", "QLineEdit", "", NotAList},
    {"TNuvPercentEdit", "QLineEdit", "", NotAList},
    {"TNuvHexEdit", "QLineEdit", "", NotAList},
    {"TNuvIPEdit", "QLineEdit", "", NotAList},
    {"TNuvIntSpinEdit", "QFrame", "0", NotAList},
    {"TNuvCurrencyEdit", "QLineEdit", "*", NotAList},
    {"TNuvComplexEdit", "QFrame", "*|*", NotAList},
    {"TNuvFractEdit", "QLineEdit", "0", NotAList},
    {"TNuvYearEdit", "QLineEdit", "*", NotAList},
    {"TNuvMonthEdit", "QLineEdit", "*", NotAList},
    {"TNuvDOWEdit", "QLineEdit", "*", NotAList},
    {"TNuvDateEdit", "QLineEdit", "*", NotAList},
    {"TNuvTimeEdit", "QLineEdit", "*", NotAList},
    {"TNuvDateTimeEdit", "QFrame", "*|*", NotAList},
    {"TNuvYearSpinEdit", "QFrame", "*", NotAList},
    {"TNuvMonthSpinEdit", "QFrame", "*", NotAList},
    {"TNuvDOWSpinEdit", "QFrame", "*", NotAList},
    {"TNuvLookUpComboBox", "QComboBox", "", 0},
    {"TNuvFontComboBox", "QComboBox", "", SomeItems},
    {"TNuvColorComboBox", "QComboBox", "Black", SomeItems},
    {"TNuvCountryComboBox", "QComboBox", "", AnyItems},
    {"TNuvMonthComboBox", "QComboBox", "*", 12},
    {"TNuvDOWComboBox", "QComboBox", "*", 7},
    {"TNuvTZComboBox", "QComboBox", "", SomeItems},
    {"TNuvEMUComboBox", "QComboBox", "", 12},
};

inline void PrintTo(const EditorCase& C, std::ostream* Os)
{
    *Os << C.Editor;
}

inline std::string CaseName(const ::testing::TestParamInfo<EditorCase>& I)
{
    return I.param.Editor;
}

// What the editor shows: an edit's text, a picker's current text, a composite's fields'
// texts joined by "|".
inline QString ShownText(const QWidget* W)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(W)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(W)) return combo->currentText();
    QStringList fields;
    for (const QLineEdit* edit : W->findChildren<QLineEdit*>()) fields << edit->text();
    return fields.join(u'|');
}

// The editor W shows what a new editor of case C shows and holds its items.
inline ::testing::AssertionResult IsNewEditor(const EditorCase& C, const QWidget* W)
{
    const QString shown = ShownText(W);
    const QStringList want = QString::fromLatin1(C.Text).split(u'|');
    const QStringList got = shown.split(u'|');
    bool ok = want.size() == got.size();
    for (qsizetype i = 0; ok && i < want.size(); ++i)
        ok = want[i] == u"*" ? !got[i].isEmpty() : want[i] == got[i];
    if (!ok) return ::testing::AssertionFailure() << "shows \"" << shown.toStdString() << "\", expected \"" << C.Text << '"';
    if (!W->inherits(C.QtBase)) return ::testing::AssertionFailure() << "is no " << C.QtBase;
    if (auto* combo = qobject_cast<const QComboBox*>(W)) {
        const int n = combo->count();
        if ((C.Items >= 0 && n != C.Items) || (C.Items == SomeItems && n == 0) || C.Items == NotAList)
            return ::testing::AssertionFailure() << "has " << n << " items, expected " << C.Items;
    }
    return ::testing::AssertionSuccess();
}

} // namespace tarvik::test
