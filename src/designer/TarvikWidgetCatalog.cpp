/*
 * Builds the table the Designer plugin reads: one TEditorWidget row per editor, holding the class
 * name a form stores, the editor's own name, an icon file, the tooltip and what's-this texts, and
 * a factory. Each factory is Make instantiated for the designer class, which constructs the editor
 * with no owner and no parent, sets its design mode and only then places it on the parent.
 * EditorWidgets hands the table out as a span over static storage, so references that the plugin
 * keeps into its rows stay valid for the life of the program.
 */
#include "designer/TarvikWidgetCatalog.h"
#include "designer/TarvikFormWidgets.h"
#include <memory>

namespace tarvik::designer {

namespace {

// Designing is set before the editor is placed, so that it never runs as a live control
// inside a form that is being edited.
template <class T>
TControl* Make(QWidget* Parent, bool Designing)
{
    // Built through the parent-only constructor with a null parent, so nothing holds it yet; if
    // SetDesigning or SetParent throws, the unique_ptr deletes it, and release hands it over only
    // once both calls have succeeded.
    std::unique_ptr<T> editor(new T(static_cast<QWidget*>(nullptr)));
    editor->SetDesigning(Designing);
    // With a null Parent the editor stays loose, and only the caller can delete it.
    if (Parent) editor->SetParent(Parent);
    return editor.release();
}

// Name is both stringized and used as a type: TTarvikEdit gives ClassName
// "tarvik::designer::TTarvikEdit", Editor "TTarvikEdit" and Create &Make<TTarvikEdit>, where the
// unqualified name resolves to the designer class of this namespace. The arguments follow the
// field order of TEditorWidget, so a field added there needs a matching argument here.
#define TARVIK_ROW(Name, Icon, Tip, What) {"tarvik::designer::" #Name, #Name, Icon, Tip, What, &Make<Name>}

// Each Name must be a class declared in TarvikFormWidgets.h, and each icon name must be a file
// that the icon tool draws. The plugin creates its widget interfaces in this row order.
const TEditorWidget Rows[] = {
    TARVIK_ROW(TTarvikEdit, "text.png", "Text edit",
               "A single-line text edit whose colours follow its state (read-only, focused, "
               "hot, disabled) and that can be null, showing its null text."),
    TARVIK_ROW(TNuvPosEdit, "posint.png", "Whole number from 0",
               "Takes only the digits of a non-negative whole number, checks optional bounds "
               "when the focus leaves and shows the value with optional grouping."),
    TARVIK_ROW(TNuvIntEdit, "int.png", "Whole number",
               "Takes only the characters of a whole number of either sign, checks optional "
               "bounds when the focus leaves and shows the value with optional grouping."),
    TARVIK_ROW(TNuvPosFloatEdit, "posfloat.png", "Real number from 0",
               "Takes only the characters of a non-negative real number and shows it with the "
               "chosen decimal places, grouping and separators."),
    TARVIK_ROW(TNuvFloatEdit, "float.png", "Real number",
               "Takes only the characters of a real number of either sign and shows it with "
               "the chosen decimal places, grouping, separators and negative layout."),
    TARVIK_ROW(TNuvPercentEdit, "percent.png", "Percentage",
               "A real number shown as a percentage, with the chosen decimal places and "
               "separators."),
    TARVIK_ROW(TNuvHexEdit, "hex.png", "Hexadecimal number",
               "An unsigned 32-bit value typed and shown as hexadecimal digits, filled with "
               "leading zeros."),
    TARVIK_ROW(TNuvIPEdit, "ip.png", "IPv4 address",
               "An unsigned 32-bit value typed and shown as a dotted IPv4 address; a part "
               "above 255 is an error when the focus leaves."),
    TARVIK_ROW(TNuvIntSpinEdit, "intspin.png", "Whole number with arrows",
               "A whole-number edit with up and down arrows that step the value between a "
               "minimum and a maximum, optionally wrapping around."),
    TARVIK_ROW(TNuvCurrencyEdit, "currency.png", "Money amount",
               "A money amount shown with the currency symbol, negative layout and grouping "
               "of the locale or of its own, kept exactly to four decimal places."),
    TARVIK_ROW(TNuvComplexEdit, "complex.png", "Complex number",
               "A complex number edited as a pair of real numbers, either real and imaginary "
               "parts or modulus and argument."),
    TARVIK_ROW(TNuvFractEdit, "fraction.png", "Mixed fraction",
               "A number typed as a mixed fraction (2 3/8) or a decimal number and shown as "
               "either."),
    TARVIK_ROW(TNuvYearEdit, "year.png", "Year",
               "A year typed as digits; a one- or two-digit year is widened to four digits by "
               "the editor's two-digit-year rule."),
    TARVIK_ROW(TNuvMonthEdit, "month.png", "Month",
               "A month typed and shown as its number or its short or long name."),
    TARVIK_ROW(TNuvDOWEdit, "dow.png", "Weekday",
               "A day of the week typed and shown as its number or its short or long name."),
    TARVIK_ROW(TNuvDateEdit, "date.png", "Date",
               "A date typed freely (digits, names, offsets from today), shown in the "
               "locale's short or long form or a pattern of its own, checked against optional "
               "bounds when the focus leaves."),
    TARVIK_ROW(TNuvTimeEdit, "time.png", "Time of day",
               "A time of day shown in the locale's short or long form or a pattern of its "
               "own, with optional bounds."),
    TARVIK_ROW(TNuvDateTimeEdit, "datetime.png", "Date and time",
               "A date and a time of day side by side, edited as one date-time value."),
    TARVIK_ROW(TNuvYearSpinEdit, "yearspin.png", "Year with arrows",
               "A year with up and down arrows that step it between bounds (1900 to 2100 "
               "unless set)."),
    TARVIK_ROW(TNuvMonthSpinEdit, "monthspin.png", "Month with arrows",
               "A month, shown as its number or name, with up and down arrows that step it "
               "and wrap around the year."),
    TARVIK_ROW(TNuvDOWSpinEdit, "dowspin.png", "Weekday with arrows",
               "A day of the week, shown as its number or name, with up and down arrows that "
               "step it and wrap around the week."),
    TARVIK_ROW(TNuvLookUpComboBox, "lookup.png", "Lookup list",
               "A drop-down list of display items, each paired with a value of a parallel "
               "list."),
    TARVIK_ROW(TNuvFontComboBox, "font.png", "Font picker",
               "A drop-down list of the installed fonts, each with an optional sample drawn "
               "in that font."),
    TARVIK_ROW(TNuvColorComboBox, "color.png", "Colour picker",
               "A drop-down list of named colours with a colour box each, and an entry that "
               "opens the colour dialog for any other colour."),
    TARVIK_ROW(TNuvCountryComboBox, "country.png", "Country picker",
               "A drop-down list of the countries of the program's country table, by name."),
    TARVIK_ROW(TNuvMonthComboBox, "monthcombo.png", "Month picker",
               "A drop-down list of the twelve months, as numbers or by name."),
    TARVIK_ROW(TNuvDOWComboBox, "dowcombo.png", "Weekday picker",
               "A drop-down list of the days of the week, as numbers or by name."),
    TARVIK_ROW(TNuvTZComboBox, "timezone.png", "Time zone picker",
               "A drop-down list of the system's time zones."),
    TARVIK_ROW(TNuvEMUComboBox, "emu.png", "Euro-zone currency picker",
               "A drop-down list of the twelve former euro-zone national currencies, by "
               "number, code or name, with each one's euro conversion rate."),
};

#undef TARVIK_ROW

} // namespace

// The span's size comes from the array itself, so adding a row needs no change here.
std::span<const TEditorWidget> EditorWidgets()
{
    return Rows;
}

} // namespace tarvik::designer
