#pragma once
// Random typing over the editors: what a person does (keys, pastes, clicks on cells, spin
// buttons and open lists) as replayable action lists drawn from a seeded generator, the
// 25 link columns of the demonstration window with the vocabulary each one is typed
// with, and the watchers every family of the typing tests shares.
//
// The environment of a run:
//   TARVIK_TYPING_SEQUENCES, TARVIK_TYPING_SEED  how many sequences per test, the first seed
//   TARVIK_TYPING_ACTIONS (TARVIK_TYPING_START)  replay one action list as a report prints it
//   TARVIK_TYPING_SHRINK       shrink a failing list to the shortest that still fails
//   TARVIK_TYPING_VERBOSE      1: every sequence's report; 2: also the state after each action
#include "app/AppTestUtil.h"
#include "compute/TarvikDateTime.h"
#include "editors/TarvikButtons.h"
#include "editors/TarvikEdit.h"
#include "platform/rtl/DateUtils.h"
#include "support/FixedZones.h"
#include "support/ModalAnswerer.h"
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QWindow>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tarvik::test::typing {

inline std::string Utf8Of(const QString& S)
{
    return S.toStdString();
}

// ============================================================================
// Actions

enum class Act {
    Type,   // Text typed key by key
    Paste,  // Text put on the clipboard, then Ctrl+V
    Key,    // one key with its shift state
    Click,  // a click on cell (A, B): column and row as the host counts them
    Away,   // a click outside the editor's host (another grid, a line edit)
    Editor, // a click on the editor itself (plain layouts)
    Spin,   // a click on spin button A (0 up, 1 down) of the open editor
    Item,   // a click on item A (modulo the count) of the open drop-down list
    Arrow,  // a click on the drop-down arrow of the open picker
    Part,   // a click on part A (modulo the count) of the open composite editor
};

struct Action {
    Act Kind = Act::Key;
    String Text;
    Word VK = 0;
    TShiftState Shift;
    int A = 0, B = 0;
};

inline Action Do(Act Kind, int A = 0, int B = 0)
{
    Action r;
    r.Kind = Kind;
    r.A = A;
    r.B = B;
    return r;
}
inline Action Do(Act Kind, const String& Text)
{
    Action r;
    r.Kind = Kind;
    r.Text = Text;
    return r;
}

struct KeyName {
    const char* Name;
    Word VK;
    TShiftState Shift;
};

inline const std::vector<KeyName>& KeyNames()
{
    static const std::vector<KeyName> names{
        {"enter", VK_RETURN, {}},      {"tab", VK_TAB, {}},         {"shift+tab", VK_TAB, {ssShift}},
        {"esc", VK_ESCAPE, {}},        {"bksp", VK_BACK, {}},       {"del", VK_DELETE, {}},
        {"ctrl+a", u'A', {ssCtrl}},    {"ctrl+n", u'N', {ssCtrl}},  {"left", VK_LEFT, {}},
        {"right", VK_RIGHT, {}},       {"up", VK_UP, {}},           {"down", VK_DOWN, {}},
        {"home", VK_HOME, {}},         {"end", VK_END, {}},         {"pgup", VK_PRIOR, {}},
        {"pgdn", VK_NEXT, {}},         {"f4", VK_F4, {}},           {"alt+down", VK_DOWN, {ssAlt}},
        {"f2", VK_F2, {}},
    };
    return names;
}

inline Action KeyAction(const char* Name)
{
    for (const KeyName& k : KeyNames())
        if (std::string(k.Name) == Name) {
            Action r;
            r.VK = k.VK;
            r.Shift = k.Shift;
            return r;
        }
    ADD_FAILURE() << "no key named " << Name;
    return {};
}

inline std::string Quoted(const String& S)
{
    std::string r = "\"";
    for (Char c : S) {
        if (c == u'"' || c == u'\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            r += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            r += buf;
        }
    }
    return r + '"';
}

inline std::string ToText(const Action& A)
{
    switch (A.Kind) {
    case Act::Type: return Quoted(A.Text);
    case Act::Paste: return "paste" + Quoted(A.Text);
    case Act::Key:
        for (const KeyName& k : KeyNames())
            if (k.VK == A.VK && k.Shift == A.Shift) return k.Name;
        return "key?";
    case Act::Click: return "click(" + std::to_string(A.A) + "," + std::to_string(A.B) + ")";
    case Act::Away: return "away";
    case Act::Editor: return "editor";
    case Act::Spin: return A.A == 0 ? "spin+" : "spin-";
    case Act::Item: return "item(" + std::to_string(A.A) + ")";
    case Act::Arrow: return "arrow";
    case Act::Part: return "part(" + std::to_string(A.A) + ")";
    }
    return "?";
}

inline std::string ToText(const std::vector<Action>& List)
{
    std::string r;
    for (const Action& a : List) r += (r.empty() ? "" : " ") + ToText(a);
    return r;
}

// Reads an action list as ToText writes it.
inline std::vector<Action> Parse(const std::string& Text)
{
    std::vector<Action> r;
    std::size_t i = 0;
    auto quoted = [&](String& Out) {
        ++i; // the opening quote
        while (i < Text.size() && Text[i] != '"') {
            if (Text[i] == '\\' && i + 1 < Text.size()) {
                if (Text[i + 1] == 'u' && i + 5 < Text.size()) {
                    Out += static_cast<Char>(std::stoul(Text.substr(i + 2, 4), nullptr, 16));
                    i += 6;
                    continue;
                }
                ++i;
            }
            Out += static_cast<Char>(static_cast<unsigned char>(Text[i++]));
        }
        ++i; // the closing quote
    };
    auto numbers = [&](const std::string& Word, int& A, int& B) {
        const auto open = Word.find('(');
        std::sscanf(Word.c_str() + open + 1, "%d,%d", &A, &B);
    };
    while (i < Text.size()) {
        if (Text[i] == ' ') {
            ++i;
            continue;
        }
        Action a;
        if (Text[i] == '"') {
            a.Kind = Act::Type;
            quoted(a.Text);
        } else if (Text.compare(i, 6, "paste\"") == 0) {
            a.Kind = Act::Paste;
            i += 5;
            quoted(a.Text);
        } else {
            const std::size_t end = std::min(Text.find(' ', i), Text.size());
            const std::string word = Text.substr(i, end - i);
            i = end;
            if (word.rfind("click(", 0) == 0) {
                a.Kind = Act::Click;
                numbers(word, a.A, a.B);
            } else if (word.rfind("item(", 0) == 0) {
                a.Kind = Act::Item;
                numbers(word, a.A, a.B);
            } else if (word.rfind("part(", 0) == 0) {
                a.Kind = Act::Part;
                numbers(word, a.A, a.B);
            } else if (word == "away") {
                a.Kind = Act::Away;
            } else if (word == "editor") {
                a.Kind = Act::Editor;
            } else if (word == "spin+" || word == "spin-") {
                a.Kind = Act::Spin;
                a.A = word == "spin+" ? 0 : 1;
            } else if (word == "arrow") {
                a.Kind = Act::Arrow;
            } else {
                a = KeyAction(word.c_str());
            }
        }
        r.push_back(a);
    }
    return r;
}

// ============================================================================
// The columns

// What a column edits: it decides what is typed into it and how its cells start.
enum class Kind {
    Text, Pos, Int, Float, Percent, IP, Hex, Lookup, Font, Color, // second grid
    IntSpin, YearSpin, MonthSpin, DOWSpin, MonthCombo, DOWCombo, TZCombo, EMUCombo, Country, // first
    Date, Time, DateTime, Complex, Currency, Fract, // third
};

struct Column {
    const char* Name;
    int Grid;
    Integer Col;
    Kind What;
    TEditLink* (*Link)(TForm1&);
    // A fresh editor of the type the column's link creates, in Parent.
    TWinControl* (*MakeEditor)(QWidget* Parent);
};

template <auto Member>
TEditLink* LinkOf(TForm1& Form)
{
    return Form.*Member;
}

template <auto Member>
TWinControl* EditorOf(QWidget* Parent)
{
    using TLink = std::remove_pointer_t<std::remove_cvref_t<decltype(std::declval<TForm1&>().*Member)>>;
    using TEditor = std::remove_pointer_t<decltype(std::declval<TLink&>().GetEdit())>;
    auto* editor = new TEditor(nullptr);
    editor->SetParent(Parent);
    return editor;
}

template <auto Member>
constexpr Column MakeColumn(const char* Name, int Grid, Integer Col, Kind What)
{
    return Column{Name, Grid, Col, What, &LinkOf<Member>, &EditorOf<Member>};
}

inline void PrintTo(const Column& C, std::ostream* Os)
{
    *Os << C.Name;
}

inline const std::vector<Column>& Columns()
{
    static const std::vector<Column> columns{
        MakeColumn<&TForm1::NuvIntSpinEditLink>("IntSpin", 1, 2, Kind::IntSpin),
        MakeColumn<&TForm1::NuvYearSpinEditLink>("YearSpin", 1, 3, Kind::YearSpin),
        MakeColumn<&TForm1::NuvMonthSpinEditLink>("MonthSpin", 1, 4, Kind::MonthSpin),
        MakeColumn<&TForm1::NuvDOWSpinEditLink>("DOWSpin", 1, 5, Kind::DOWSpin),
        MakeColumn<&TForm1::NuvMonthComboBoxEditLink>("MonthCombo", 1, 6, Kind::MonthCombo),
        MakeColumn<&TForm1::NuvDowComboBoxEditLink>("DOWCombo", 1, 7, Kind::DOWCombo),
        MakeColumn<&TForm1::NuvTZComboBoxEditLink>("TZCombo", 1, 8, Kind::TZCombo),
        MakeColumn<&TForm1::NuvEMUComboBoxEditLink>("EMUCombo", 1, 9, Kind::EMUCombo),
        MakeColumn<&TForm1::NuvCountryComboBoxEditLink>("CountryCombo", 1, 10, Kind::Country),
        MakeColumn<&TForm1::TarvikEditLink>("NuvEdit", 2, 2, Kind::Text),
        MakeColumn<&TForm1::NuvPosEditLink>("PosEdit", 2, 3, Kind::Pos),
        MakeColumn<&TForm1::NuvIntEditLink>("IntEdit", 2, 4, Kind::Int),
        MakeColumn<&TForm1::NuvFloatEditLink>("FloatEdit", 2, 5, Kind::Float),
        MakeColumn<&TForm1::NuvPercentEditLink>("PercentEdit", 2, 6, Kind::Percent),
        MakeColumn<&TForm1::NuvIPEditLink>("IPEdit", 2, 7, Kind::IP),
        MakeColumn<&TForm1::NuvFontComboBoxEditLink>("FontCombo", 2, 8, Kind::Font),
        MakeColumn<&TForm1::NuvColorComboBoxEditLink>("ColorCombo", 2, 9, Kind::Color),
        MakeColumn<&TForm1::NuvHexEditLink>("HexEdit", 2, 10, Kind::Hex),
        MakeColumn<&TForm1::NuvLookUpComboBoxEditLink>("LookupEdit", 2, 11, Kind::Lookup),
        MakeColumn<&TForm1::NuvDateEditLink>("DateEdit", 3, 2, Kind::Date),
        MakeColumn<&TForm1::NuvTimeEditLink>("TimeEdit", 3, 3, Kind::Time),
        MakeColumn<&TForm1::NuvDateTimeEditLink>("DateTimeEdit", 3, 4, Kind::DateTime),
        MakeColumn<&TForm1::NuvComplexEditLink>("ComplexEdit", 3, 5, Kind::Complex),
        MakeColumn<&TForm1::NuvCurrencyEditLink>("CurrencyEdit", 3, 6, Kind::Currency),
        MakeColumn<&TForm1::NuvFractEditLink>("FractEdit", 3, 7, Kind::Fract),
    };
    return columns;
}

inline const Column& ColumnNamed(const std::string& Name)
{
    for (const Column& c : Columns())
        if (Name == c.Name) return c;
    ADD_FAILURE() << "no column " << Name;
    return Columns().front();
}

// The drop-down pickers: a list to open, items to click.
inline bool IsPicker(Kind K)
{
    switch (K) {
    case Kind::Lookup: case Kind::Font: case Kind::Color: case Kind::MonthCombo: case Kind::DOWCombo:
    case Kind::TZCombo: case Kind::EMUCombo: case Kind::Country: return true;
    default: return false;
    }
}

inline bool HasSpinButtons(Kind K)
{
    return K == Kind::IntSpin || K == Kind::YearSpin || K == Kind::MonthSpin || K == Kind::DOWSpin;
}

inline bool IsComposite(Kind K)
{
    return K == Kind::DateTime || K == Kind::Complex;
}

// ============================================================================
// What is typed

inline String S(Char C)
{
    return String(1, C);
}

inline String Lower(const String& Text)
{
    return QString::fromStdU16String(Text).toLower().toStdU16String();
}

// Cell texts of the column (in the regional settings in force) and the words a person
// types into it; neither need be valid.
struct Vocabulary {
    std::vector<String> Samples; // the texts cells start with
    std::vector<String> Words;   // typed or pasted whole
    String Chars;                // typed one at a time
};

inline Vocabulary VocabularyFor(Kind K)
{
    const TFormatSettings& f = FormatSettings;
    const String d = S(f.DecimalSeparator), t = S(f.ThousandSeparator);
    Vocabulary v;
    const String digits = u"0123456789";
    const String signs = u"+-";
    // The demo's cells start empty: so does one in four here.
    auto add = [&](std::initializer_list<String> Samples, std::initializer_list<String> Words, const String& Chars) {
        v.Samples = Samples;
        v.Words = Words;
        v.Words.insert(v.Words.end(), v.Samples.begin(), v.Samples.end());
        v.Chars = Chars;
        v.Samples.erase(std::remove(v.Samples.begin(), v.Samples.end(), String()), v.Samples.end());
        const std::size_t filled = v.Samples.size();
        for (std::size_t i = 0; i < (filled + 2) / 3; ++i) v.Samples.push_back(String());
    };
    const TDateTime when = EncodeDateTime(2011, 6, 15, 14, 30, 15, 0);
    const TDateTime other = EncodeDateTime(1999, 12, 31, 9, 5, 0, 0);
    switch (K) {
    case Kind::Text:
        add({u"abc", u"Hello World", u""}, {u" lead", u"trail  ", u"x", u"A b C"}, digits + u"abcXYZ .-_/!?" + d);
        break;
    case Kind::Pos:
        add({u"42", u"0", u"1234567"}, {u"99999999999", u"007", u"1" + t + u"234"}, digits + signs + d + t + u"e");
        break;
    case Kind::Int:
        add({u"-42", u"17", u"0"}, {u"2147483648", u"-2147483649", u"1" + t + u"000", u"--5"}, digits + signs + d + t);
        break;
    case Kind::Float:
        add({u"1" + d + u"5", u"-3" + d + u"25", u"1000"}, {u"1e308", u"1e400", u"0" + d + u"00001", u"1" + t + u"234" + d + u"5"},
            digits + signs + d + t + u"eE");
        break;
    case Kind::Percent:
        add({u"12" + d + u"5", u"-5", u"100"}, {u"%", u"0" + d + u"001", u"1e3"}, digits + signs + d + t + u"%");
        break;
    case Kind::Currency:
        add({u"1" + d + u"50", u"-3" + d + u"00", u"1000"}, {f.CurrencyString, u"(5" + d + u"00)", u"12" + t + u"345" + d + u"678"},
            digits + signs + d + t + u"()" + f.CurrencyString);
        break;
    case Kind::IP:
        add({u"10.0.0.1", u"192.168.1.254", u"0.0.0.0"}, {u"300.1.1.1", u"1.2.3", u"255.255.255.255", u".."},
            digits + u"..." + t);
        break;
    case Kind::Hex:
        add({u"000000FF", u"DEADBEEF", u"0"}, {u"FFFFFFFFF", u"abc", u"0x1F"}, digits + u"abcdefABCDEFxg");
        break;
    case Kind::IntSpin: add({u"42", u"-7", u"0"}, {u"99999999999", u"-0"}, digits + signs + d + t); break;
    case Kind::YearSpin: add({u"1999", u"2024"}, {u"0", u"99", u"10000", u"-5"}, digits + signs); break;
    case Kind::MonthSpin:
        add({f.ShortMonthNames[2], f.ShortMonthNames[11]}, {f.LongMonthNames[0], u"13", u"xyz"}, digits + u"aeJFMASOND");
        break;
    case Kind::DOWSpin:
        add({f.ShortDayNames[1], f.ShortDayNames[0]}, {f.LongDayNames[3], u"8", u"xyz"}, digits + u"aeoiuMTWFS");
        break;
    case Kind::MonthCombo:
        add({f.LongMonthNames[2], f.LongMonthNames[8]}, {f.ShortMonthNames[4], Lower(f.LongMonthNames[6]), u"ju", u"xyz"},
            u"aeijoruJFMASONDmn ");
        break;
    case Kind::DOWCombo:
        add({f.LongDayNames[1], f.LongDayNames[5]}, {f.ShortDayNames[3], Lower(f.LongDayNames[2]), u"t", u"xyz"},
            u"adehinorstuwyMTWFS ");
        break;
    case Kind::TZCombo:
        add({u"(GMT+01:00) Amsterdam", u"(GMT-05:00) New York"}, {u"(GMT", u"Tokyo", u"(gmt+09:00) tokyo", u"New"},
            u"()GMT+-0159:ANTYok ");
        break;
    case Kind::EMUCombo: add({u"FRF", u"DEM", u"ITL"}, {u"EUR", u"NLG", u"dem", u"xx"}, u"ABDEFGILMNPRSTUe"); break;
    case Kind::Country:
        add({u"Germany", u"France", u"Ghana"}, {u"ger", u"United", u"germany", u"zz"}, u"abceilnrstuyAFGU ");
        break;
    case Kind::Font:
        add({u"DejaVu Sans", u"Liberation Mono"}, {u"Lib", u"DejaVu", u"dejavu sans", u"Nope"}, u"abdeijnorsuDLMS ");
        break;
    case Kind::Color:
        add({u"Red", u"Teal", u"Yellow"}, {u"Ye", u"Blue", u"teal", u"sky blue", u"Sky", u"#FF0000"},
            u"abdeilnoruwyBGRTWY ");
        break;
    case Kind::Lookup: add({u"abc", u"anything", u""}, {u"more", u" "}, u"abcxyz 019"); break;
    case Kind::Date:
        add({DateToStr(when), DateToStr(other), u""},
            {u"2" + S(f.DateSeparator) + u"31" + S(f.DateSeparator) + u"2001", u"99" + S(f.DateSeparator) + u"99",
             u"1" + S(f.DateSeparator) + u"2" + S(f.DateSeparator) + u"3", u"today"},
            digits + S(f.DateSeparator) + S(f.DateSeparator) + u" .-");
        break;
    case Kind::Time:
        add({FormatDateTime(f.ShortTimeFormat, when), FormatDateTime(f.ShortTimeFormat, other)},
            {u"25" + S(f.TimeSeparator) + u"99", f.TimeAMString, f.TimePMString, u"12" + S(f.TimeSeparator) + u"00"},
            digits + S(f.TimeSeparator) + S(f.TimeSeparator) + u" APMapm");
        break;
    case Kind::DateTime:
        add({DateTimeToStr(when), DateTimeToStr(other)}, {DateToStr(when), f.TimePMString, u"13" + S(f.DateSeparator) + u"45"},
            digits + S(f.DateSeparator) + S(f.TimeSeparator) + u" APM");
        break;
    case Kind::Complex:
        add({u"1" + d + u"5 + i-2", u"3 + i4", u"0 + i0"}, {u"1e400", u"-", u"i"}, digits + signs + d + t + u"ie ");
        break;
    case Kind::Fract:
        add({u"2 3/8", u"-1/3", u"5"}, {u"1/0", u"1 2 3", u"99999999999/7", u"0" + d + u"125"}, digits + signs + d + u"// ");
        break;
    }
    return v;
}

// ============================================================================
// Run settings, from the environment

inline bool EnvFlag(const char* Name)
{
    const char* v = std::getenv(Name);
    return v && *v && *v != '0';
}
inline int EnvInt(const char* Name, int Default)
{
    const char* v = std::getenv(Name);
    if (!v || !*v) return Default;
    return static_cast<int>(std::strtol(v, nullptr, 10));
}

// How many sequences each test runs and the first seed: the fixed set CI runs unless
// TARVIK_TYPING_SEQUENCES and TARVIK_TYPING_SEED ask for others.
inline int SequenceCount(int Default)
{
    return EnvInt("TARVIK_TYPING_SEQUENCES", Default);
}
inline std::uint32_t FirstSeed()
{
    const char* v = std::getenv("TARVIK_TYPING_SEED");
    return v && *v ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)) : 1;
}

// The regional settings of a sequence, drawn from its seed.
inline const char* LocaleFor(std::uint32_t Seed)
{
    static const char* locales[] = {"en_US", "de_DE", "en_US", "fr_FR"};
    return locales[Seed % 4];
}

// ============================================================================
// The generator

// What the generator needs to know of the moment.
struct Moment {
    bool Editing = false;   // an edit of the column is open
    bool ListOpen = false;  // a drop-down list is open
    bool OnColumn = false;  // the keyboard is on a cell of the column that is not being edited
    bool Elsewhere = false; // the keyboard is somewhere the sequence has no business
};

// The cells a family clicks, as its host counts them.
struct Geometry {
    std::vector<int> Cols; // the columns under test
    int MinCol, MaxCol;    // the columns clicked now and then
    int MinRow, MaxRow;
    bool Cells = true; // false: a plain layout (the editor and its neighbour)
};

class Generator {
public:
    Generator(std::uint32_t Seed, Kind K, const Vocabulary& V, Geometry G) : fRng(Seed), fKind(K), fVocab(V), fGeo(G) {}

    int Int(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(fRng); }
    bool Chance(int Percent) { return Int(0, 99) < Percent; }
    template <class T>
    const T& Pick(const std::vector<T>& List)
    {
        return List[static_cast<std::size_t>(Int(0, static_cast<int>(List.size()) - 1))];
    }

    // The first action: the person starts on the column.
    Action Start()
    {
        if (!fGeo.Cells) return Do(Act::Editor);
        return ClickOn(Pick(fGeo.Cols));
    }

    Action Next(const Moment& M)
    {
        const bool picker = IsPicker(fKind);
        // Out of the column and not editing it: mostly back to it.
        if (!M.Editing && !M.ListOpen && (M.Elsewhere || !M.OnColumn) && Chance(75))
            return fGeo.Cells ? ClickOn(Pick(fGeo.Cols)) : Do(Act::Editor);
        for (;;) {
            const int r = Int(0, 999);
            if (r < 300) {
                return Do(Act::Type, TypedText());
            }
            if (r < 360) {
                return Do(Act::Type, Pick(fVocab.Words));
            }
            if (r < 400) {
                return Do(Act::Paste, Chance(50) ? Pick(fVocab.Words) : TypedText());
            }
            if (r < 460) return KeyAction("bksp");
            if (r < 490) return KeyAction("del");
            if (r < 520) return KeyAction("ctrl+a");
            if (r < 535) return KeyAction("ctrl+n");
            if (r < 580) return KeyAction("enter");
            if (r < 605) {
                return KeyAction("tab");
            }
            if (r < 620) {
                return KeyAction("shift+tab");
            }
            if (r < 655) return KeyAction("esc");
            if (r < 715) {
                static const char* arrows[] = {"left", "right", "up", "down"};
                return KeyAction(arrows[Int(0, 3)]);
            }
            if (r < 735) return KeyAction(Chance(50) ? "home" : "end");
            if (r < 750) return KeyAction(Chance(50) ? "pgup" : "pgdn");
            if (r < 770) return KeyAction("f4");
            if (r < 785) return KeyAction("alt+down");
            if (r < 790) return KeyAction("f2");
            if (r < 850) {
                if (!fGeo.Cells) return Do(Chance(60) ? Act::Away : Act::Editor);
                if (Chance(15)) return Do(Act::Away);
                return ClickOn(Chance(70) ? Pick(fGeo.Cols) : Int(fGeo.MinCol, fGeo.MaxCol));
            }
            if (r < 900) {
                if (!HasSpinButtons(fKind)) continue;
                return Do(Act::Spin, Int(0, 1));
            }
            if (r < 960) {
                if (!picker) continue;
                if (!M.ListOpen && Chance(60)) return Do(Act::Arrow);
                return Do(Act::Item, Int(0, 40));
            }
            if (!IsComposite(fKind)) continue;
            return Do(Act::Part, Int(0, 3));
        }
    }

    // The plain ending of a sequence.
    Action Ending()
    {
        if (!fGeo.Cells) return Do(Act::Away);
        if (Chance(50)) return KeyAction("enter");
        return ClickOn(Pick(fGeo.Cols));
    }

private:
    Action ClickOn(int Col)
    {
        return Do(Act::Click, Col, Int(fGeo.MinRow, fGeo.MaxRow));
    }
    String TypedText()
    {
        String s;
        const int n = Int(1, 4);
        for (int i = 0; i < n; ++i) {
            const int r = Int(0, 99);
            if (r < 65)
                s += fVocab.Chars[static_cast<std::size_t>(Int(0, static_cast<int>(fVocab.Chars.size()) - 1))];
            else if (r < 80)
                s += static_cast<Char>(u'0' + Int(0, 9));
            else if (r < 97)
                s += static_cast<Char>(Int(32, 126));
            else {
                static const Char others[] = {u'\u00E9', u'\u00FC', u'\u20AC', u'\u00A0', u'\u202F', u'\u00DF'};
                s += others[Int(0, 5)];
            }
        }
        return s;
    }

    std::mt19937 fRng;
    Kind fKind;
    const Vocabulary& fVocab;
    Geometry fGeo;
};

// ============================================================================
// Looking at the editors

inline void Collect(QWidget* W, std::vector<QWidget*>& Out, const std::function<bool(QWidget*)>& Wanted)
{
    if (!W) return;
    if (Wanted(W)) Out.push_back(W);
    for (QObject* o : W->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) Collect(c, Out, Wanted);
}

// The line edits of an editor that a person sees (the editor itself, its field, its parts).
inline std::vector<QWidget*> LineEdits(QWidget* Editor)
{
    std::vector<QWidget*> r;
    Collect(Editor, r, [](QWidget* W) {
        return qobject_cast<QLineEdit*>(W) && W->isVisible() && !qobject_cast<QComboBox*>(W->parentWidget());
    });
    return r;
}

inline std::vector<QWidget*> SpinButtons(QWidget* Editor)
{
    std::vector<QWidget*> r;
    Collect(Editor, r, [](QWidget* W) { return dynamic_cast<TNuvSpeedBtn*>(W) && W->isVisible(); });
    return r;
}

// What the editor shows: its line edits' texts, or the picker's text.
inline String ShownText(QWidget* Editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(Editor)) return combo->currentText().toStdU16String();
    String r;
    for (QWidget* w : LineEdits(Editor)) {
        if (!r.empty()) r += u'|';
        r += static_cast<QLineEdit*>(w)->text().toStdU16String();
    }
    return r;
}

// The text a one-line editor holds as its cell text: empty while it shows the null text.
inline String LineText(QWidget* Line)
{
    if (auto* e = dynamic_cast<TNuvCustomEdit*>(Line)) return e->GetText();
    return static_cast<QLineEdit*>(Line)->text().toStdU16String();
}

// Whether the editor shows a value: a picker's text, or a line that is neither empty nor
// showing the null text.
inline bool ShowsAValue(QWidget* Editor)
{
    if (!Editor) return false;
    if (auto* combo = qobject_cast<QComboBox*>(Editor)) return !combo->currentText().isEmpty();
    const std::vector<QWidget*> lines = LineEdits(Editor);
    return std::any_of(lines.begin(), lines.end(), [](QWidget* L) { return !LineText(L).empty(); });
}

// The texts of an editor's lines, to tell later what the one with the focus held.
class LineTexts {
public:
    void Take(QWidget* Editor)
    {
        fTexts.clear();
        for (QWidget* w : LineEdits(Editor)) fTexts.emplace_back(w, static_cast<QLineEdit*>(w)->text());
    }
    // A refused exit gives the focus back to the line that refused: it shows what was
    // typed into it (the other lines may have been written in their format by then).
    // Empty when it does, else what it shows and what it held.
    std::string Kept() const
    {
        QWidget* f = QApplication::focusWidget();
        for (const auto& [w, text] : fTexts)
            if (w == f && static_cast<QLineEdit*>(f)->text() != text)
                return Utf8Of(static_cast<QLineEdit*>(f)->text()) + ", not what was typed, " + Utf8Of(text);
        return {};
    }

private:
    std::vector<std::pair<QPointer<QWidget>, QString>> fTexts;
};

// The open drop-down list, if any.
inline QAbstractItemView* OpenList()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->findChild<QAbstractItemView*>() : nullptr;
}

// ============================================================================
// The person's hands

class Hands {
public:
    Hands()
    {
        // Clicks on a list that just opened count at once, as after a person's pause.
        fOldInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(kInterval);
        fSince.start();
    }
    ~Hands() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(fOldInterval); }
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;

    static void Key(Word VK, TShiftState Shift) { PressKey(VK, Shift); }
    // Each character goes where the keyboard is at that moment.
    static void Type(const String& Text)
    {
        for (Char c : Text) TypeKeys(String(1, c));
    }
    static void Paste(const String& Text)
    {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(Text));
        PressKey(u'V', {ssCtrl});
    }
    // A click where the screen shows W's point At: through the window system, so it
    // reaches whatever is on top there (an editor over its cell, an open list).
    static void Click(QWidget* W, QPoint At)
    {
        QWindow* window = W->window()->windowHandle();
        if (!window) return;
        const QPoint p = window->mapFromGlobal(W->mapToGlobal(At));
        QTest::mouseMove(window, p);
        QTest::mouseClick(window, Qt::LeftButton, {}, p);
        Settle();
    }
    // A click in the middle of a grid cell, as a person makes it.
    static void ClickCell(TAdvStringGrid& Grid, Integer ACol, Integer ARow)
    {
        Click(Grid.viewport(), Grid.visualRect(Grid.model()->index(ARow - 1, ACol - 1)).center());
    }
    // A click on the picker's drop-down arrow.
    void Arrow(QWidget* Editor)
    {
        auto* combo = qobject_cast<QComboBox*>(Editor);
        if (!combo || !combo->isVisible()) return;
        Click(combo, QPoint(combo->width() - 6, combo->height() / 2));
        fSince.restart();
    }
    // A click on item Index (modulo the count) of the open list.
    void Item(int Index)
    {
        QAbstractItemView* list = OpenList();
        if (!list || !list->model() || list->model()->rowCount() == 0) return;
        const int rows = list->model()->rowCount();
        const QModelIndex mi = list->model()->index(Index % rows, 0);
        list->scrollTo(mi);
        const qint64 wait = kInterval + 20 - fSince.elapsed();
        if (wait > 0) QTest::qWait(static_cast<int>(wait));
        Click(list->viewport(), list->visualRect(mi).center());
    }
    // The list opened now (by a key or a click): its first clicks wait the interval.
    void ListOpened() { fSince.restart(); }
    static void Spin(QWidget* Editor, int Which)
    {
        const std::vector<QWidget*> buttons = SpinButtons(Editor);
        if (buttons.size() < 2) return;
        QWidget* b = buttons[static_cast<std::size_t>(Which) % buttons.size()];
        Click(b, b->rect().center());
    }
    static void Part(QWidget* Editor, int Which)
    {
        const std::vector<QWidget*> parts = LineEdits(Editor);
        if (parts.empty()) return;
        QWidget* p = parts[static_cast<std::size_t>(Which) % parts.size()];
        Click(p, p->rect().center());
    }

    static constexpr int kInterval = 60;

private:
    int fOldInterval = 400;
    QElapsedTimer fSince;
};

// ============================================================================
// Findings

// Errors that reach the event loop: the suite's own conversion and math errors are the
// ones a person is meant to see; anything else is a fault.
class ErrorWatch {
public:
    ErrorWatch()
    {
        Application->SetOnException([this](TObject*, const std::exception_ptr& Error) {
            try {
                std::rethrow_exception(Error);
            } catch (const EConvertError&) {
            } catch (const EMathError&) {
            } catch (...) {
                Stray.push_back(ToUtf8(TApplication::ExceptionMessage(Error)));
            }
            Application->ShowException(Error);
        });
    }
    ~ErrorWatch() { Application->SetOnException({}); }
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;

    std::vector<std::string> Stray;
};

} // namespace tarvik::test::typing
