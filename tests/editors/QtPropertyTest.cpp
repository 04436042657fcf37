// Every editor as Qt's item views and QDataWidgetMapper see it: a USER property "value"
// (typed QVariant, invalid while null), a "null" property and the change signals.
#include "EditorsTestUtil.h"
#include "compute/TarvikCountries.h"
#include "editors/TarvikColorComboBox.h"
#include "editors/TarvikComplexEdit.h"
#include "editors/TarvikCountryComboBox.h"
#include "editors/TarvikCurrComboBox.h"
#include "editors/TarvikCurrEdit.h"
#include "editors/TarvikDateTimeComboBox.h"
#include "editors/TarvikDateTimeEdit.h"
#include "editors/TarvikDateTimeSpinEdit.h"
#include "editors/TarvikFontComboBox.h"
#include "editors/TarvikFractionEdit.h"
#include "editors/TarvikHexIPEdit.h"
#include "editors/TarvikQtValue.h"
#include "editors/TarvikSpinEdit.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/TimeZoneSource.h"
#include "support/FixedZones.h"
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDateTime>
#include <QFormLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <complex>
#include <functional>
#include <memory>
#include <optional>

namespace tarvik::test {
namespace {

using Complex = std::complex<double>;

std::string Show(const QVariant& V)
{
    QString s;
    QDebug(&s) << V;
    return s.toStdString();
}

// Same type and same value (an invalid QVariant only equals another).
::testing::AssertionResult SameValue(const QVariant& Actual, const QVariant& Expected)
{
    if (Actual.isValid() == Expected.isValid()
        && (!Actual.isValid() || (Actual.metaType() == Expected.metaType() && Actual == Expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "value " << Show(Actual) << ", expected " << Show(Expected);
}

// What the editor shows: its text, or its parts' texts joined by " | ".
QString ShownText(QWidget* W)
{
    if (auto* e = qobject_cast<QLineEdit*>(W)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(W)) return c->currentText();
    QStringList parts;
    for (QLineEdit* e : W->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) parts << e->text();
    return parts.join(u" | ");
}

// One kind of editor: how to make it, a model value with the text it shows, keys that
// change it (the editor has the focus) and the value they leave.
struct ValueCase {
    const char* Name;
    std::function<TWinControl*(TComponent*)> Make;
    QVariant ModelValue;
    const char16_t* Shown;
    std::function<void()> Edit;
    QVariant Typed;
    bool Zones = false; // needs the fixed zone table
};

void PrintTo(const ValueCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

const ValueCase& CaseNamed(const char* Name);

template <class T>
std::function<TWinControl*(TComponent*)> Maker()
{
    return [](TComponent* Owner) { return new T(Owner); };
}

void Keys(std::initializer_list<Word> VKs)
{
    for (Word k : VKs) EditorForm::Key(k);
}

const std::vector<ValueCase>& Cases()
{
    static const std::vector<ValueCase> cases{
        {"TarvikEdit", Maker<TTarvikEdit>(), QString("abc"), u"abc", [] { Keys({VK_END}); EditorForm::Type(u"d"); },
         QString("abcd")},
        {"PosEdit", Maker<TNuvPosEdit>(), qlonglong(42), u"42", [] { Keys({VK_END}); EditorForm::Type(u"7"); },
         qlonglong(427)},
        {"IntEdit", Maker<TNuvIntEdit>(), qlonglong(-42), u"-42", [] { Keys({VK_END}); EditorForm::Type(u"7"); },
         qlonglong(-427)},
        {"PosFloatEdit", Maker<TNuvPosFloatEdit>(), 1.5, u"1.5000", [] { Keys({VK_HOME}); EditorForm::Type(u"2"); },
         21.5},
        {"FloatEdit", Maker<TNuvFloatEdit>(), -1.5, u"-1.5000",
         [] {
             Keys({VK_END, VK_BACK, VK_BACK, VK_BACK, VK_BACK});
             EditorForm::Type(u"25");
         },
         -1.25},
        {"PercentEdit", Maker<TNuvPercentEdit>(), 0.125, u"12.50", [] { Keys({VK_HOME}); EditorForm::Type(u"3"); },
         3.125},
        {"HexEdit", Maker<TNuvHexEdit>(), qlonglong(255), u"000000FF",
         [] {
             Keys({VK_HOME, VK_DELETE});
             EditorForm::Type(u"A");
         },
         qlonglong(0xA00000FF)},
        {"IPEdit", Maker<TNuvIPEdit>(), QString("10.0.0.1"), u"10.0.0.1",
         [] { Keys({VK_END}); EditorForm::Type(u".0"); }, QString("10.0.0.10")},
        {"IntSpinEdit", Maker<TNuvIntSpinEdit>(), qlonglong(42), u"42", [] { Keys({VK_UP}); }, qlonglong(43)},
        {"CurrencyEdit", Maker<TNuvCurrencyEdit>(), 1.5, u"1.50", [] { Keys({VK_HOME}); EditorForm::Type(u"2"); },
         21.5},
        {"ComplexEdit", Maker<TNuvComplexEdit>(), QVariant::fromValue(Complex(1.5, -2)), u"1.5000 | -2.0000",
         [] { Keys({VK_HOME}); EditorForm::Type(u"1"); }, QVariant::fromValue(Complex(11.5, -2))},
        {"FractEdit", Maker<TNuvFractEdit>(), QString("2 3/8"), u"2 3/8",
         [] { Keys({VK_END}); EditorForm::Type(u"1"); }, QString("2 3/81")},
        {"YearEdit", Maker<TNuvYearEdit>(), 1999, u"1999", [] { Keys({VK_END, VK_BACK}); EditorForm::Type(u"8"); },
         1998},
        {"MonthEdit", Maker<TNuvMonthEdit>(), 3, u"3", [] { Keys({VK_END, VK_BACK}); EditorForm::Type(u"4"); }, 4},
        {"DOWEdit", Maker<TNuvDOWEdit>(), 2, u"2", [] { Keys({VK_END, VK_BACK}); EditorForm::Type(u"5"); }, 5},
        {"DateEdit", Maker<TNuvDateEdit>(), QDate(2011, 6, 15), u"6/15/2011",
         [] { Keys({VK_END, VK_BACK}); EditorForm::Type(u"2"); }, QDate(2012, 6, 15)},
        // The short time hides the seconds; the editor keeps them while it shows its text.
        {"TimeEdit", Maker<TNuvTimeEdit>(), QTime(14, 30, 15), u"2:30 PM",
         [] { Keys({VK_HOME}); EditorForm::Type(u"1"); }, QTime(12, 30)},
        {"DateTimeEdit", Maker<TNuvDateTimeEdit>(), QDateTime(QDate(2011, 6, 15), QTime(14, 30, 15)),
         u"6/15/2011 | 2:30 PM", [] { Keys({VK_END, VK_BACK}); EditorForm::Type(u"2"); },
         QDateTime(QDate(2012, 6, 15), QTime(14, 30, 15))},
        {"YearSpinEdit", Maker<TNuvYearSpinEdit>(), 1999, u"1999", [] { Keys({VK_UP}); }, 2000},
        {"MonthSpinEdit", Maker<TNuvMonthSpinEdit>(), 3, u"Mar", [] { Keys({VK_UP}); }, 4},
        {"DOWSpinEdit", Maker<TNuvDOWSpinEdit>(), 2, u"Mon", [] { Keys({VK_DOWN}); }, 1},
        {"LookUpComboBox",
         [](TComponent* Owner) {
             auto* c = new TNuvLookUpComboBox(Owner);
             TStringList items, values;
             for (const char16_t* s : {u"One", u"Two", u"Three"}) items.Add(s);
             for (const char16_t* s : {u"1", u"2", u"3"}) values.Add(s);
             c->SetItems(&items);
             c->SetValues(&values);
             return c;
         },
         QString("2"), u"Two", [] { Keys({VK_DOWN}); }, QString("3")},
        // Families the project's font packages install; typing searches the sorted list.
        {"FontComboBox", Maker<TNuvFontComboBox>(), QString("DejaVu Sans"), u"DejaVu Sans",
         [] { EditorForm::Type(u"Liberation"); }, QString("Liberation Mono")},
        {"ColorComboBox", Maker<TNuvColorComboBox>(), QColor(255, 0, 0), u"Red", [] { EditorForm::Type(u"Yel"); },
         QColor(255, 255, 0)},
        // The country file installed beside the test programs, sorted by name.
        {"CountryComboBox", Maker<TNuvCountryComboBox>(), QString("DE"), u"Germany", [] { Keys({VK_DOWN}); },
         QString("GH")},
        {"MonthComboBox", Maker<TNuvMonthComboBox>(), 3, u"March", [] { Keys({VK_DOWN}); }, 4},
        {"DOWComboBox", Maker<TNuvDOWComboBox>(), 2, u"Monday", [] { Keys({VK_DOWN}); }, 3},
        {"TZComboBox", Maker<TNuvTZComboBox>(), QString("Europe/Amsterdam"), u"(GMT+01:00) Amsterdam",
         [] { Keys({VK_DOWN}); }, QString("Asia/Tokyo"), true},
        {"EMUComboBox", Maker<TNuvEMUComboBox>(), QString("FRF"), u"FRF", [] { Keys({VK_DOWN}); }, QString("DEM")},
    };
    return cases;
}

const ValueCase& CaseNamed(const char* Name)
{
    for (const ValueCase& c : Cases())
        if (std::string(c.Name) == Name) return c;
    throw std::runtime_error(Name);
}

// The editor in a plain Qt window, before another widget to leave it for; a mapper binds
// it to column 0 of a two-row model: row 0 holds the case's value, row 1 nothing.
class QtValueFixture : public ::testing::TestWithParam<ValueCase> {
protected:
    // Zones are set up before Make runs, because the TZComboBox case needs the fixed zone table
    // before its editor is created.
    void SetUp() override
    {
        UseEnglishFormat();
        if (GetParam().Zones) zones.emplace();
        // The layout is created on the window, so the window is its parent and it is destroyed
        // with the window.
        auto* layout = new QVBoxLayout(&window);
        // The editor is made without an owner and then given the window as its parent, so the
        // window's destruction frees it.
        editor = GetParam().Make(nullptr);
        editor->SetParent(&window);
        after = new QLineEdit(&window);
        layout->addWidget(editor->Widget());
        layout->addWidget(after);
        // The window is shown and made active, and focus is settled, before any model data exists,
        // so no mapping is written while the window is still hidden.
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Settle();
        // Both rows get an item, but only row 0 receives data; row 1 is the record with no value
        // that the round-trip test uses to make the editor null.
        model.setItem(0, 0, new QStandardItem);
        model.setItem(1, 0, new QStandardItem);
        model.setData(model.index(0, 0), GetParam().ModelValue);
        mapper.setModel(&model);
        // With ManualSubmit, the model changes only when a test calls submit(); the auto-submit
        // test switches this policy itself.
        mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
        // addMapping with no property name uses the widget's USER property, which the meta-object
        // test checks is "value".
        mapper.addMapping(W(), 0);
    }
    // TearDown runs before the members are destroyed.
    void TearDown() override
    {
        // The mapping is dropped first, so the mapper stops talking to the widget before the
        // window and editor are destroyed; Settle then drains any pending events.
        mapper.clearMapping();
        Settle();
    }

    // Every property the tests read or write goes through the Qt widget behind the editor, not the
    // editor object itself.
    QWidget* W() const { return editor->Widget(); }
    // An invalid QVariant here means the editor is null.
    QVariant Value() const { return W()->property("value"); }
    // toBool turns a missing or invalid "null" property into false.
    bool Null() const { return W()->property("null").toBool(); }
    // The focus is settled before keys are sent, so key events reach the editor and not the
    // previous focus widget.
    void FocusEditor()
    {
        editor->SetFocus();
        Settle();
    }
    // Reads the model directly, which lets a test see whether a submit actually wrote the value.
    QVariant ModelAt(int Row) const { return model.data(model.index(Row, 0)); }

    // Members are destroyed in reverse order of declaration. So the mapper goes before the model,
    // and the window, with its editor, goes before the zones and the globals guard.
    GlobalsGuard globals;
    // This stays empty unless the case sets Zones; emplace in SetUp builds the table only for
    // those cases.
    std::optional<ZoneTable> zones;
    QWidget window;
    // This is a raw pointer; the window deletes the editor as its Qt child.
    TWinControl* editor = nullptr; // the window's child: it goes with the window
    // This is the widget the focus leaves the editor for; the signals and auto-submit tests move
    // the focus here.
    QLineEdit* after = nullptr;
    QStandardItemModel model;
    QDataWidgetMapper mapper;
};

using QtValueRoundTrip = QtValueFixture;

// Runs in four stages: model to editor, keys to model, null in both directions, and a value set
// from code.
TEST_P(QtValueRoundTrip, ModelToEditorKeysToModelAndNullBothWays)
{
    const ValueCase& c = GetParam();
    // toFirst loads row 0 into the editor through the mapping.
    mapper.toFirst();
    Settle();
    // SameValue also checks the type, so for IntEdit a model qlonglong(-42) must come back as
    // qlonglong, not int.
    EXPECT_TRUE(SameValue(Value(), c.ModelValue));
    EXPECT_FALSE(Null());
    EXPECT_EQ(ShownText(W()), QString::fromStdU16String(c.Shown));

    // The user edits; the mapper submits while the editor still has the focus.
    FocusEditor();
    // Keys are sent while the editor has the focus. For example, in HexEdit, Home then Delete
    // turns "000000FF" into "00000FF", and typing "A" gives "A00000FF", that is 0xA00000FF.
    c.Edit();
    EXPECT_TRUE(SameValue(Value(), c.Typed));
    // Submits while the editor still holds the focus. The value must already be in the "value"
    // property; it cannot wait until the editor is left.
    ASSERT_TRUE(mapper.submit());
    EXPECT_TRUE(SameValue(ModelAt(0), c.Typed));

    // A record without a value makes the editor null, and back.
    mapper.toNext();
    Settle();
    EXPECT_TRUE(SameValue(Value(), QVariant()));
    EXPECT_TRUE(Null());
    // Back on row 0, the editor must show the typed value that the earlier submit wrote into the
    // model.
    mapper.toFirst();
    Settle();
    EXPECT_TRUE(SameValue(Value(), c.Typed));

    // Null set on the editor reaches the model as no value.
    W()->setProperty("null", true);
    EXPECT_TRUE(Null());
    ASSERT_TRUE(mapper.submit());
    EXPECT_TRUE(SameValue(ModelAt(0), QVariant()));

    // And a value written from code leaves the null state.
    W()->setProperty("value", c.ModelValue);
    EXPECT_FALSE(Null());
    EXPECT_TRUE(SameValue(Value(), c.ModelValue));
}

using QtValueSignals = QtValueFixture;

// Counts valueChanged and nullChanged signals across a code write, a repeated write, keystrokes,
// leaving the editor and going null.
TEST_P(QtValueSignals, OncePerRealChangeAndNeverForTheSameValue)
{
    const ValueCase& c = GetParam();
    // Sets the editor to null before the spies exist, so the first write below is a real change
    // from null.
    W()->setProperty("value", QVariant()); // a known start: null
    QSignalSpy values(W(), SIGNAL(valueChanged(QVariant)));
    QSignalSpy nulls(W(), SIGNAL(nullChanged(bool)));
    // isValid is false if the widget has no signal with that signature, so these checks stop the
    // test before counts are read from a spy that is not listening.
    ASSERT_TRUE(values.isValid());
    ASSERT_TRUE(nulls.isValid());

    // Leaving null for a value gives exactly one signal of each kind.
    W()->setProperty("value", c.ModelValue);
    ASSERT_EQ(values.count(), 1);
    // takeFirst removes the recorded signal, so the later zero counts look only at what follows.
    EXPECT_TRUE(SameValue(values.takeFirst().at(0).value<QVariant>(), c.ModelValue));
    ASSERT_EQ(nulls.count(), 1);
    EXPECT_FALSE(nulls.takeFirst().at(0).toBool());

    // The same value again, and the null state it already left: nothing.
    W()->setProperty("value", c.ModelValue);
    W()->setProperty("null", false);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(nulls.count(), 0);

    // Keys: each signal carries a new value, the last one the typed value.
    FocusEditor();
    // An edit may emit several signals, one per step. For example, in FloatEdit, four Backspaces
    // turn "-1.5000" into "-1.", and then "2" and "5" follow.
    c.Edit();
    ASSERT_GE(values.count(), 1);
    // Each recorded value is compared with the one before it, the first with the model value, so
    // no signal repeats a value.
    for (int i = 0; i < values.count(); ++i) {
        const QVariant before = i == 0 ? c.ModelValue : values.at(i - 1).at(0).value<QVariant>();
        EXPECT_FALSE(SameValue(values.at(i).at(0).value<QVariant>(), before)) << "signal " << i << " repeats";
    }
    EXPECT_TRUE(SameValue(values.last().at(0).value<QVariant>(), c.Typed));
    // Editing never passes through null, so no nullChanged signal may appear.
    EXPECT_EQ(nulls.count(), 0);
    // Cleared so that the next check counts only what happens when the editor is left.
    values.clear();

    // Leaving the editor keeps the typed value: no signal.
    after->setFocus();
    Settle();
    EXPECT_EQ(values.count(), 0);
    EXPECT_TRUE(SameValue(Value(), c.Typed));

    // Going null emits one valueChanged, with an invalid value, and one nullChanged.
    W()->setProperty("null", true);
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(nulls.count(), 1);
    // Writing an invalid value to an editor that is already null changes nothing, so both counts
    // stay at 1.
    W()->setProperty("value", QVariant());
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(nulls.count(), 1);
}

using QtValueAutoSubmit = QtValueFixture;

// QDataWidgetMapper's own policy: the value goes to the model as the focus leaves the
// editor (a composite: as it leaves the whole composite, once its exit is done).
TEST_P(QtValueAutoSubmit, LeavingTheEditorCommitsTheTypedValue)
{
    const ValueCase& c = GetParam();
    // Overrides the fixture's ManualSubmit for this test only.
    mapper.setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    mapper.toFirst();
    // The focus is settled before typing, so the mapper sees the focus leave the editor later.
    FocusEditor();
    c.Edit();
    // Under AutoSubmit, nothing reaches the model while the focus stays inside the editor.
    EXPECT_TRUE(SameValue(ModelAt(0), c.ModelValue)); // still editing
    // A mouse click moves the focus to the line edit, as a user would, rather than through
    // setFocus.
    QTest::mouseClick(after, Qt::LeftButton);
    Settle();
    // If the focus did not land on the line edit, the model check below would say nothing, so the
    // test stops here.
    ASSERT_EQ(QApplication::focusWidget(), after);
    EXPECT_TRUE(SameValue(ModelAt(0), c.Typed));
}

// Uses the case name as the test-name suffix. These names must be unique and made only of letters,
// digits and underscores, which the names in Cases are.
std::string CaseName(const ::testing::TestParamInfo<ValueCase>& Info)
{
    return Info.param.Name;
}

// The same case list is used by three suites, so each editor kind runs the round-trip, signals and
// auto-submit tests.
INSTANTIATE_TEST_SUITE_P(EveryEditor, QtValueRoundTrip, ::testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(EveryEditor, QtValueSignals, ::testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(EveryEditor, QtValueAutoSubmit, ::testing::ValuesIn(Cases()), CaseName);

// Qt's log while a test runs.
class LogCapture {
public:
    // Installs this handler and keeps the previous one; the destructor reinstalls it, so capturing
    // lasts only for this object's lifetime.
    LogCapture() { fPrevious = qInstallMessageHandler(&LogCapture::Handler); }
    ~LogCapture() { qInstallMessageHandler(fPrevious); }
    // This static list is shared by every instance and kept between tests, so a test clears it
    // after installing the handler.
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }

private:
    // The message type and context are ignored; every Qt message, of any level, is appended as
    // plain text.
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& Text) { Lines() << Text; }
    QtMessageHandler fPrevious;
};

// One character typed into a null editor leaves the null state and gives the value in
// one step: one signal each, not one for the value the null display stood for first.
struct OneKeyCase {
    // Name picks a ValueCase, so that the case's Make builds the editor.
    const char* Name;
    // The text typed into the null editor.
    const char16_t* Key;
    // The value expected from the single valueChanged signal.
    QVariant Value;
};

class OneKeyFixture : public ::testing::TestWithParam<OneKeyCase> {};

TEST_P(OneKeyFixture, ACharacterTypedIntoANullEditorSignalsOnce)
{
    // The globals guard is declared first, so it is destroyed last, after the form and its editor.
    GlobalsGuard globals;
    UseEnglishFormat();
    const OneKeyCase& k = GetParam();
    EditorForm form;
    // The editor is owned by the form, unlike in the fixture, where it has no owner and is given a
    // parent.
    TWinControl* editor = CaseNamed(k.Name).Make(form.Form);
    editor->SetParent(form.Form);
    form.Show();
    QWidget* w = editor->Widget();
    // Null is set and the editor focused before the spies exist, so neither step is counted.
    w->setProperty("null", true);
    form.Focus(editor);
    QSignalSpy values(w, SIGNAL(valueChanged(QVariant)));
    QSignalSpy nulls(w, SIGNAL(nullChanged(bool)));
    // A single keystroke must give one valueChanged and one nullChanged. For example, "5" in
    // IntEdit gives qlonglong(5).
    EditorForm::Type(k.Key);
    ASSERT_EQ(values.count(), 1);
    EXPECT_TRUE(SameValue(values.at(0).at(0).value<QVariant>(), k.Value));
    ASSERT_EQ(nulls.count(), 1);
    EXPECT_FALSE(nulls.at(0).at(0).toBool());
}

INSTANTIATE_TEST_SUITE_P(NullEditors, OneKeyFixture,
                         ::testing::Values(OneKeyCase{"TarvikEdit", u"x", QString("x")},
                                           OneKeyCase{"IntEdit", u"5", qlonglong(5)},
                                           OneKeyCase{"FloatEdit", u"5", 5.0},
                                           OneKeyCase{"CurrencyEdit", u"5", 5.0},
                                           OneKeyCase{"FractEdit", u"5", QString("5")},
                                           OneKeyCase{"YearEdit", u"5", 5},
                                           OneKeyCase{"IntSpinEdit", u"5", qlonglong(5)}),
                         [](const ::testing::TestParamInfo<OneKeyCase>& I) { return std::string(I.param.Name); });

// The editors' own setters: a value set on a null editor signals once, whatever steps
// the editor takes to show it.
struct SetterCase {
    // Name picks a ValueCase, so that the case's Make builds the editor.
    const char* Name;
    // Calls one of the editor's own setters, not the Qt property.
    std::function<void(TWinControl*)> Set;
    // The value the single valueChanged signal must carry.
    QVariant Value;
};

class QtValueSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(QtValueSetters, ASetterOnANullEditorSignalsOnce)
{
    GlobalsGuard globals;
    UseEnglishFormat();
    const SetterCase& k = GetParam();
    EditorForm form;
    TWinControl* editor = CaseNamed(k.Name).Make(form.Form);
    editor->SetParent(form.Form);
    form.Show();
    QWidget* w = editor->Widget();
    // Null is set before the spy exists, so this step is not counted.
    w->setProperty("null", true);
    QSignalSpy values(w, SIGNAL(valueChanged(QVariant)));
    k.Set(editor);
    ASSERT_EQ(values.count(), 1);
    EXPECT_TRUE(SameValue(values.at(0).at(0).value<QVariant>(), k.Value));
    // The second call passes the same value, so the count must stay at 1.
    k.Set(editor);
    EXPECT_EQ(values.count(), 1);
}

// Wraps a setter that takes the concrete editor type.
template <class T>
std::function<void(TWinControl*)> Setter(std::function<void(T&)> F)
{
    // dynamic_cast to a reference throws std::bad_cast if the editor that Make builds for this
    // Name is not a T.
    return [F](TWinControl* E) { F(dynamic_cast<T&>(*E)); };
}

INSTANTIATE_TEST_SUITE_P(
    Editors, QtValueSetters,
    ::testing::Values(
        SetterCase{"IntEdit", Setter<TNuvIntEdit>([](auto& E) { E.SetAsInt64(42); }), qlonglong(42)},
        SetterCase{"DateEdit", Setter<TNuvDateEdit>([](auto& E) { E.SetDate(EncodeDate(2011, 6, 15)); }),
                   QDate(2011, 6, 15)},
        SetterCase{"DateTimeEdit",
                   Setter<TNuvDateTimeEdit>([](auto& E) { E.SetAsDateTime(EncodeDateTime(2011, 6, 15, 14, 30, 15, 0)); }),
                   QDateTime(QDate(2011, 6, 15), QTime(14, 30, 15))},
        SetterCase{"ComplexEdit", Setter<TNuvComplexEdit>([](auto& E) { E.SetAsComplex({1.5, -2}); }),
                   QVariant::fromValue(Complex(1.5, -2))},
        SetterCase{"IntSpinEdit", Setter<TNuvIntSpinEdit>([](auto& E) { E.SetValue(42); }), qlonglong(42)},
        SetterCase{"MonthComboBox", Setter<TNuvMonthComboBox>([](auto& E) { E.SetMonth(3); }), 3},
        SetterCase{"ColorComboBox", Setter<TNuvColorComboBox>([](auto& E) { E.SetSelectColor(clRed); }),
                   QColor(255, 0, 0)}),
    [](const ::testing::TestParamInfo<SetterCase>& I) { return std::string(I.param.Name); });

// A value an editor cannot take leaves it null, never showing what it showed before,
// and says so on Qt's log.
struct RefusedCase {
    // Name picks a ValueCase, whose Make builds the editor and whose ModelValue is set first.
    const char* Name;
    // The value the editor is expected to refuse.
    QVariant Value;
};

class QtValueRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(QtValueRefused, LeavesTheEditorNullWithAWarning)
{
    // The guard is declared before the zone table, so the table is destroyed before the globals it
    // guards are restored.
    GlobalsGuard globals;
    UseEnglishFormat();
    // The table is built for every case here, since TZComboBox is among them.
    ZoneTable zones;
    const RefusedCase& r = GetParam();
    const ValueCase& c = CaseNamed(r.Name);
    EditorForm form;
    TWinControl* editor = c.Make(form.Form);
    editor->SetParent(form.Form);
    form.Show();
    QWidget* w = editor->Widget();
    // A good value is set first, so the check that the shown text changed means something.
    w->setProperty("value", c.ModelValue);
    ASSERT_TRUE(SameValue(w->property("value"), c.ModelValue));
    // Capturing starts only after setup, so only messages from the refused write are counted.
    LogCapture log;
    LogCapture::Lines().clear();
    // A refused write must make the editor null, change what it shows, and log exactly one
    // warning.
    w->setProperty("value", r.Value);
    EXPECT_TRUE(SameValue(w->property("value"), QVariant()));
    EXPECT_TRUE(w->property("null").toBool());
    EXPECT_NE(ShownText(w), QString::fromStdU16String(c.Shown));
    ASSERT_EQ(LogCapture::Lines().size(), 1);
    EXPECT_TRUE(LogCapture::Lines().front().contains(u"cannot take the value"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, QtValueRefused,
    ::testing::Values(RefusedCase{"IntEdit", QString("abc")}, RefusedCase{"IntEdit", 2.5},
                      RefusedCase{"HexEdit", qlonglong(-1)}, RefusedCase{"IPEdit", QString("10.0.0.256")},
                      RefusedCase{"CurrencyEdit", 1e300}, RefusedCase{"FractEdit", QString("1/0")},
                      RefusedCase{"MonthEdit", 13}, RefusedCase{"DateEdit", QString("15.6.2011")},
                      RefusedCase{"DateEdit", QDate(10000, 1, 1)}, RefusedCase{"TimeEdit", 3},
                      RefusedCase{"DateTimeEdit", QPointF(1, 2)}, RefusedCase{"ComplexEdit", QString("1+2i")},
                      RefusedCase{"IntSpinEdit", QString("x")}, RefusedCase{"LookUpComboBox", QString("9")},
                      RefusedCase{"FontComboBox", QString("No Such Family")},
                      RefusedCase{"ColorComboBox", QString("no colour")},
                      RefusedCase{"CountryComboBox", QString("XX")}, RefusedCase{"MonthComboBox", 0},
                      RefusedCase{"TZComboBox", QString("Mars/Olympus")}, RefusedCase{"EMUComboBox", QString("EUR")}),
    [](const ::testing::TestParamInfo<RefusedCase>& I) {
        // An index is appended because some Names repeat: IntEdit and DateEdit appear twice each.
        return std::string(I.param.Name) + "_" + std::to_string(I.index);
    });

// The plain text editor's value is the text as leaving keeps it: trimmed, and null when
// blank with BlankIsNull.
TEST(QtValueText, TheValueIsTheTextAsLeavingKeepsIt)
{
    GlobalsGuard globals;
    EditorForm form;
    // The first TTarvikEdit placed on the form.
    auto* edit = form.Add<TTarvikEdit>(10);
    edit->SetBlankIsNull(true);
    form.Show();
    form.Focus(edit);
    QWidget* w = edit->Widget();
    QSignalSpy values(w, SIGNAL(valueChanged(QVariant)));
    // The trailing blank is trimmed from the value, so typing "ab " emits values only for "a" and
    // "ab".
    EditorForm::Type(u"ab ");
    EXPECT_TRUE(SameValue(w->property("value"), QString("ab")));
    EXPECT_EQ(values.count(), 2); // "a", "ab": the blank changes nothing
    // Three Backspaces clear "ab " to empty text, which BlankIsNull turns into null.
    EditorForm::Key(VK_BACK);
    EditorForm::Key(VK_BACK);
    EditorForm::Key(VK_BACK);
    EXPECT_TRUE(SameValue(w->property("value"), QVariant()));
    EXPECT_TRUE(w->property("null").toBool());
}

// Zero and the empty text are values, not null; so is the value a model row writes
// through the mapper.
TEST(QtValueText, ZeroAndEmptyTextAreValues)
{
    // Checks that zero and empty text count as values, not as null.
    GlobalsGuard globals;
    EditorForm form;
    auto* number = form.Add<TNuvIntEdit>(10);
    auto* text = form.Add<TTarvikEdit>(40);
    form.Show();
    // Each pair is copied into the loop; the widget pointers stay valid because the form owns both
    // editors.
    for (auto [w, v] : {std::pair<QWidget*, QVariant>{number->Widget(), qlonglong(0)},
                        std::pair<QWidget*, QVariant>{text->Widget(), QString("")}}) {
        // Each editor starts null, so clearing null must come from the value write alone.
        w->setProperty("null", true);
        w->setProperty("value", v);
        EXPECT_FALSE(w->property("null").toBool());
        EXPECT_TRUE(SameValue(w->property("value"), v));
    }
}

// The plain controls answer with their text and are never null.
TEST(QtValuePlainControls, TextIsTheValueAndNullEmptiesIt)
{
    // This test has no GlobalsGuard, unlike the others in this file.
    EditorForm form;
    auto* edit = form.Add<TEdit>(10);
    auto* combo = form.Add<TComboBox>(40);
    auto* panel = form.Add<TPanel>(70);
    combo->GetItems()->Add(u"one");
    combo->GetItems()->Add(u"two");
    form.Show();
    // Each control takes "two" as its text, and "null" clears that text instead of making it null.
    for (QWidget* w : {edit->Widget(), combo->Widget(), panel->Widget()}) {
        SCOPED_TRACE(w->metaObject()->className());
        QSignalSpy values(w, SIGNAL(valueChanged(QVariant)));
        w->setProperty("value", QString("two"));
        EXPECT_TRUE(SameValue(w->property("value"), QString("two")));
        EXPECT_EQ(values.count(), 1);
        w->setProperty("null", true);
        // The value becomes empty text, not an invalid QVariant, and "null" reads back false.
        EXPECT_TRUE(SameValue(w->property("value"), QString("")));
        EXPECT_FALSE(w->property("null").toBool());
        // Clearing the text is a real change, so it emits a second valueChanged.
        EXPECT_EQ(values.count(), 2);
    }
    EXPECT_EQ(edit->GetText(), u"");
    // For the combo box, the null write leaves no item selected.
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(panel->GetCaption(), u"");
}

// Every editor in one plain Qt form, bound by one mapper to the columns of one record.
TEST(QtValueForm, OneMapperFillsAFormOfEveryEditor)
{
    // Builds one form holding every editor and checks that a single mapper fills them all from one
    // model row.
    GlobalsGuard globals;
    UseEnglishFormat();
    ZoneTable zones;
    QWidget window;
    auto* layout = new QFormLayout(&window);
    // One row, with one column per case, in the order of Cases; the column for each case is its
    // position in that list.
    QStandardItemModel model(1, static_cast<int>(Cases().size()));
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    std::vector<TWinControl*> editors;
    for (const ValueCase& c : Cases()) {
        // Made without an owner and then parented to the window, which frees every editor when it
        // is destroyed.
        TWinControl* e = c.Make(nullptr);
        e->SetParent(&window);
        layout->addRow(QString::fromLatin1(c.Name), e->Widget());
        // The count of editors added so far equals the column index for the case being added.
        const int column = static_cast<int>(editors.size());
        model.setData(model.index(0, column), c.ModelValue);
        mapper.addMapping(e->Widget(), column);
        editors.push_back(e);
    }
    window.show();
    // This waits only for the window to be exposed, not activated, since no keys are sent in this
    // test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // toFirst writes every column into its editor in one step.
    mapper.toFirst();
    Settle();
    for (std::size_t i = 0; i < editors.size(); ++i) {
        SCOPED_TRACE(Cases()[i].Name);
        EXPECT_TRUE(SameValue(editors[i]->Widget()->property("value"), Cases()[i].ModelValue));
        EXPECT_EQ(ShownText(editors[i]->Widget()), QString::fromStdU16String(Cases()[i].Shown));
    }
    // Saves a grab of the filled form as an image artifact.
    EXPECT_TRUE(SaveArtifact(window.grab(), "qt_value_form.png"));
}

// The properties as Qt's meta-object system reports them, for every editor class.
TEST(QtValueMetaObject, EveryEditorHasTheValueAsUserPropertyNullAndSignals)
{
    // Checks how Qt's meta-object system reports the value and null properties for each editor
    // class.
    GlobalsGuard globals;
    ZoneTable zones;
    // These are listed by class name, separately from Cases, so each class is checked once without
    // a value or keys.
    const std::vector<std::pair<const char*, std::function<TWinControl*(TComponent*)>>> editors{
        {"TTarvikEdit", Maker<TTarvikEdit>()},
        {"TNuvPosEdit", Maker<TNuvPosEdit>()},
        {"TNuvIntEdit", Maker<TNuvIntEdit>()},
        {"TNuvPosFloatEdit", Maker<TNuvPosFloatEdit>()},
        {"TNuvFloatEdit", Maker<TNuvFloatEdit>()},
        {"TNuvPercentEdit", Maker<TNuvPercentEdit>()},
        {"TNuvHexEdit", Maker<TNuvHexEdit>()},
        {"TNuvIPEdit", Maker<TNuvIPEdit>()},
        {"TNuvIntSpinEdit", Maker<TNuvIntSpinEdit>()},
        {"TNuvCurrencyEdit", Maker<TNuvCurrencyEdit>()},
        {"TNuvComplexEdit", Maker<TNuvComplexEdit>()},
        {"TNuvFractEdit", Maker<TNuvFractEdit>()},
        {"TNuvYearEdit", Maker<TNuvYearEdit>()},
        {"TNuvMonthEdit", Maker<TNuvMonthEdit>()},
        {"TNuvDOWEdit", Maker<TNuvDOWEdit>()},
        {"TNuvDateEdit", Maker<TNuvDateEdit>()},
        {"TNuvTimeEdit", Maker<TNuvTimeEdit>()},
        {"TNuvDateTimeEdit", Maker<TNuvDateTimeEdit>()},
        {"TNuvYearSpinEdit", Maker<TNuvYearSpinEdit>()},
        {"TNuvMonthSpinEdit", Maker<TNuvMonthSpinEdit>()},
        {"TNuvDOWSpinEdit", Maker<TNuvDOWSpinEdit>()},
        {"TNuvLookUpComboBox", Maker<TNuvLookUpComboBox>()},
        {"TNuvFontComboBox", Maker<TNuvFontComboBox>()},
        {"TNuvColorComboBox", Maker<TNuvColorComboBox>()},
        {"TNuvCountryComboBox", Maker<TNuvCountryComboBox>()},
        {"TNuvMonthComboBox", Maker<TNuvMonthComboBox>()},
        {"TNuvDOWComboBox", Maker<TNuvDOWComboBox>()},
        {"TNuvTZComboBox", Maker<TNuvTZComboBox>()},
        {"TNuvEMUComboBox", Maker<TNuvEMUComboBox>()},
    };
    for (const auto& [name, make] : editors) {
        SCOPED_TRACE(name);
        // The editor has no owner and no parent, so the unique_ptr is its only owner.
        std::unique_ptr<TWinControl> editor(make(nullptr));
        const QMetaObject* meta = editor->Widget()->metaObject();
        // userProperty is the property that QDataWidgetMapper and item delegates read and write
        // when no property name is given.
        const QMetaProperty user = meta->userProperty();
        EXPECT_STREQ(user.name(), "value");
        // The type is QVariant, so one property can carry every editor's value type, and an
        // invalid value means null.
        EXPECT_EQ(user.metaType(), QMetaType::fromType<QVariant>());
        EXPECT_TRUE(user.isWritable());
        EXPECT_TRUE(user.hasNotifySignal());
        EXPECT_EQ(user.notifySignal().methodSignature(), QByteArray("valueChanged(QVariant)"));
        // indexOfProperty returns -1 when the property is missing, so the check below stops before
        // property(-1) is used.
        const int null = meta->indexOfProperty("null");
        ASSERT_GE(null, 0);
        EXPECT_EQ(meta->property(null).metaType(), QMetaType::fromType<bool>());
        EXPECT_EQ(meta->property(null).notifySignal().methodSignature(), QByteArray("nullChanged(bool)"));
        // Freed while a receiver listens: nothing reaches it on the way out.
        QSignalSpy spy(editor->Widget(), SIGNAL(valueChanged(QVariant)));
        // Puts the editor in a known null state, so the count taken next is settled.
        editor->Widget()->setProperty("value", QVariant());
        const int before = spy.count();
        // Deleting the editor while the spy listens must add no valueChanged signal.
        editor.reset();
        EXPECT_EQ(spy.count(), before);
    }
}

} // namespace
} // namespace tarvik::test
