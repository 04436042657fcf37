// The complex editor: the "(x, y)" panel and its layout, the value in both displays, the
// focus moving between the two numbers without leaving the editor, the editor's own key
// and exit callbacks, polar editing that stores what it shows, and the editor in a plain
// Qt layout.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "NumEditTestUtil.h"
#include "compute/TarvikComplex.h"
#include "editors/TarvikComplexEdit.h"
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace tarvik::test {
namespace {

constexpr Extended kNear = 1e-15L;

class ComplexEdit : public ::testing::Test {
protected:
    void Open(std::function<void(TNuvComplexEdit&)> Setup = nullptr)
    {
        UseEnglishFormat();
        Edit = F.Add<TNuvComplexEdit>(10);
        Edit->SetWidth(200);
        Edit->SetOnExit([this](TObject* Sender) { Exits.push_back(Sender); });
        Edit->SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState) {
            if (Key == VK_TAB) TabsSeen.push_back(Sender);
        });
        if (Setup) Setup(*Edit);
        Other = F.Add<TTarvikEdit>(60);
        F.Show();
        F.Focus(Edit);
        Messages.Clear();
    }
    // The text the panel reads as, left to right.
    String Reads() const
    {
        String s;
        for (TControl* c : std::initializer_list<TControl*>{Edit->LeftBracketLabel(), Edit->RealEdit(),
                                                            Edit->CommaLabel(), Edit->ImaginaryEdit(),
                                                            Edit->RightBracketLabel()}) {
            if (!c->GetVisible()) continue;
            if (auto* l = dynamic_cast<TLabel*>(c)) s += l->GetCaption() == u"," ? u", " : l->GetCaption();
            else s += static_cast<TNuvFloatEdit*>(c)->WindowText();
        }
        return s;
    }
    static void Near(const TNuvComplex& Z, Extended Real, Extended Imaginary)
    {
        EXPECT_NEAR(double(Z.Real), double(Real), 1e-12);
        EXPECT_NEAR(double(Z.Imaginary), double(Imaginary), 1e-12);
    }

    // The editor's callbacks record here until the form is gone.
    GlobalsGuard Guard;
    AnsweredMessages Messages;
    std::vector<TObject*> Exits, TabsSeen;
    EditorForm F;
    TNuvComplexEdit* Edit = nullptr;
    TTarvikEdit* Other = nullptr;
};

TEST_F(ComplexEdit, ReadsLikeAPairAndLaysOutItsParts)
{
    Open();
    EXPECT_EQ(Reads(), u"(0.0000, 0.0000)");
    EXPECT_EQ(Edit->XYStr(), u"0.0000 + i0.0000");
    EXPECT_EQ(Edit->GetHeight(), Edit->RealEdit()->GetHeight());
    EXPECT_EQ(Edit->RealEdit()->GetAlignment(), taRightJustify);
    EXPECT_EQ(QApplication::focusWidget(), Edit->RealEdit()->Widget());
    Edit->SetAsComplex({3, -4});
    EXPECT_EQ(Reads(), u"(3.0000, -4.0000)");
    EXPECT_EQ(Edit->PairStr(), u"(3.0000, -4.0000)");
    EXPECT_EQ(Edit->PolarPairStr(), u"(5.0000, 5.3559)");
    SaveArtifact(F.Form->grab(), "complex-edit.png");

    // The numbers share the room between the labels.
    const Integer comma = Edit->CommaLabel()->GetWidth();
    const Integer brackets = Edit->LeftBracketLabel()->GetWidth() + Edit->RightBracketLabel()->GetWidth();
    const Integer room = Edit->GetClientWidth() - comma;
    EXPECT_EQ(Edit->RealEdit()->GetWidth(), (room - brackets) / 2);
    EXPECT_EQ(Edit->ImaginaryEdit()->GetLeft(), Edit->CommaLabel()->GetLeft() + comma);
    Edit->SetShowBrackets(false);
    EXPECT_EQ(Edit->RealEdit()->GetLeft(), 0);
    EXPECT_EQ(Edit->RealEdit()->GetWidth(), room / 2);
    EXPECT_EQ(Edit->ImaginaryEdit()->GetWidth(), room / 2);
    EXPECT_EQ(Reads(), u"3.0000, -4.0000");
    Edit->SetWidth(300);
    EXPECT_EQ(Edit->RealEdit()->GetWidth(), (Edit->GetClientWidth() - comma) / 2);
}

TEST_F(ComplexEdit, ValueSettersAndArithmetic)
{
    Open();
    Edit->SetComplexDisplay(ectPolar);
    Edit->SetAsComplex({0, 1});
    EXPECT_EQ(Reads(), u"(1.0000, 1.5708)");
    Edit->SetComplexDisplay(ectXY);
    Edit->SetAsComplex({3, 4});
    Edit->SetAbsoluteValue(2);
    Near(Edit->GetAsComplex(), 1.2L, 1.6L);
    Edit->SetAmplitude(HalfPiValue);
    Near(Edit->GetAsComplex(), 0, 2);
    EXPECT_THROW(Edit->SetAmplitude(1e19L), EMathError);
    Near(Edit->GetAsComplex(), 0, 2);
    Edit->SetAsComplex({1, 2});
    Edit->Conjugate();
    EXPECT_EQ(Reads(), u"(1.0000, -2.0000)");
    Edit->Multiply({0, 1});
    Near(Edit->GetAsComplex(), 2, 1);
    EXPECT_THROW(Edit->Divide({0, 0}), EMathError);
    Near(Edit->GetAsComplex(), 2, 1);
    // Zero, Unity and ImaginaryUnit clear the null state.
    // (Lambdas, not member pointers: GCC's alignment sanitizer misreads a call through a
    // member pointer taken from a braced list.)
    using Op = void (*)(TNuvComplexEdit&);
    for (auto [op, re, im] : {std::tuple<Op, int, int>{[](TNuvComplexEdit& e) { e.Zero(); }, 0, 0},
                              std::tuple<Op, int, int>{[](TNuvComplexEdit& e) { e.Unity(); }, 1, 0},
                              std::tuple<Op, int, int>{[](TNuvComplexEdit& e) { e.ImaginaryUnit(); }, 0, 1}}) {
        Edit->SetNull(true);
        EXPECT_EQ(Edit->RealEdit()->WindowText(), u"<empty>");
        op(*Edit);
        EXPECT_FALSE(Edit->GetNull());
        Near(Edit->GetAsComplex(), re, im);
    }
    // More decimals show the stored value, not the one the numbers held.
    Edit->SetAsComplex({1.23456L, 0});
    Edit->SetDecimalPlaces(5);
    EXPECT_EQ(Reads(), u"(1.23456, 0.00000)");
}

TEST_F(ComplexEdit, TabMovesBetweenTheNumbersAndLeavingStoresBoth)
{
    Open();
    TypeScript(u"{All}2.5");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), Edit->ImaginaryEdit());
    EXPECT_TRUE(Exits.empty()); // still inside the editor
    TypeScript(u"{All}-1");
    EditorForm::Key(VK_TAB, {ssShift});
    EXPECT_EQ(EditorForm::Focused(), Edit->RealEdit());
    EXPECT_TRUE(Exits.empty());
    EditorForm::Key(VK_TAB);
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(Exits, std::vector<TObject*>{Edit});
    Near(Edit->GetAsComplex(), 2.5L, -1);
    EXPECT_EQ(Reads(), u"(2.5000, -1.0000)");
    // The panel's OnKeyDown saw the Tab that left, from the second number; the inner Tabs
    // were the panel's own.
    EXPECT_EQ(TabsSeen, std::vector<TObject*>{Edit->ImaginaryEdit()});
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(ComplexEdit, PolarEditingStoresWhatItShows)
{
    Open([](TNuvComplexEdit& e) {
        e.SetComplexDisplay(ectPolar);
        e.SetAsComplex({3, 4});
    });
    EXPECT_EQ(Reads(), u"(5.0000, 0.9273)");
    // Passing through changes nothing: the value is not moved by the display's rounding.
    EditorForm::Key(VK_TAB);
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(Edit->GetAsComplex().Real, 3);
    EXPECT_EQ(Edit->GetAsComplex().Imaginary, 4);
    // A new modulus keeps the direction.
    F.Focus(Edit);
    TypeScript(u"{All}10");
    EditorForm::Key(VK_TAB);
    Near(Edit->GetAsComplex(), 6, 8);
    EXPECT_EQ(Reads(), u"(10.0000, 0.9273)");
    // A new argument keeps the length: the angle as shown (to four places) is the one
    // stored, and it shows as the angle from 0 to 2 pi it stands for.
    TypeScript(u"{All}-1.57079");
    EditorForm::Key(VK_TAB);
    const TNuvComplex down = PolarToComplex(10, -1.5708L);
    Near(Edit->GetAsComplex(), down.Real, down.Imaginary);
    EXPECT_EQ(Reads(), u"(10.0000, 4.7124)");
    // A negative modulus is a length: what is shown and stored is its magnitude.
    F.Focus(Edit);
    TypeScript(u"{All}-2");
    EditorForm::Key(VK_TAB);
    Near(Edit->GetAsComplex(), down.Real / 5, down.Imaginary / 5);
    EXPECT_EQ(Reads(), u"(2.0000, 4.7124)");
    // An angle too large is reported and the edit stays.
    TypeScript(u"{All}10000000000000000000");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(Messages.Messages().size(), 1u);
    EXPECT_EQ(Messages.Messages()[0].Text, u"Angle Magnitude Too Large");
    EXPECT_EQ(EditorForm::Focused(), Edit->ImaginaryEdit());
    Near(Edit->GetAsComplex(), down.Real / 5, down.Imaginary / 5);
}

TEST_F(ComplexEdit, EitherNumberNullMakesTheValueNull)
{
    std::vector<TObject*> changes;
    Open([&](TNuvComplexEdit& e) { e.SetOnNullChange([&](TObject* S) { changes.push_back(S); }); });
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(Edit->GetNull());
    EXPECT_TRUE(Edit->ImaginaryEdit()->GetNull());
    EXPECT_EQ(changes, std::vector<TObject*>{Edit});
    // A value set leaves the null state and shows in both numbers.
    Edit->SetRealPortion(7);
    EXPECT_FALSE(Edit->GetNull());
    EXPECT_EQ(Reads(), u"(7.0000, 0.0000)");
}

// With fewer decimals than the value has, a number passed through keeps its full value;
// a number typed is taken as it then shows.
TEST_F(ComplexEdit, ANumberNotTypedKeepsItsFullValue)
{
    Open([](TNuvComplexEdit& e) {
        e.SetDecimalPlaces(0);
        e.SetAsComplex({1.5L, -2.25L});
    });
    EXPECT_EQ(Reads(), u"(2, -2)");
    EditorForm::Key(VK_TAB);
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(Edit->GetAsComplex().Real, 1.5L);
    EXPECT_EQ(Edit->GetAsComplex().Imaginary, -2.25L);
    F.Focus(Edit);
    TypeScript(u"{All}1.75");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(Edit->GetAsComplex().Real, 2);
    EXPECT_EQ(Edit->GetAsComplex().Imaginary, -2.25L);
}

// Typing after Ctrl+N: the number typed into leaves the null state and takes the value
// with it; the other number shows 0.
TEST_F(ComplexEdit, TypingAfterCtrlNIsTheValue)
{
    std::vector<TObject*> changes;
    Open([&](TNuvComplexEdit& e) {
        e.SetAsComplex({1.5L, -2.25L});
        e.SetOnNullChange([&](TObject* S) { changes.push_back(S); });
    });
    EditorForm::Key(VK_TAB);
    EditorForm::Key('N', {ssCtrl});
    ASSERT_TRUE(Edit->GetNull());
    EditorForm::Type(u"9");
    EXPECT_FALSE(Edit->GetNull());
    EXPECT_FALSE(Edit->RealEdit()->GetNull() || Edit->ImaginaryEdit()->GetNull());
    EXPECT_EQ(changes, (std::vector<TObject*>{Edit, Edit}));
    EXPECT_EQ(Reads(), u"(0.0000, 9)");
    F.Focus(Other);
    Near(Edit->GetAsComplex(), 0, 9);
    EXPECT_EQ(Reads(), u"(0.0000, 9.0000)");
}

// In a plain Qt window: Tab enters the first number, moves to the second and then on to
// the next widget of the window; the editor's exit comes once, as the focus leaves it.
TEST(ComplexEditPlain, WorksInAQtLayout)
{
    GlobalsGuard guard;
    UseEnglishFormat();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* edit = new TNuvComplexEdit(nullptr);
    edit->SetParent(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(edit->Widget());
    layout->addWidget(after);
    int exits = 0;
    edit->SetOnExit([&](TObject*) { ++exits; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(edit->GetHeight(), edit->RealEdit()->GetHeight());
    EXPECT_GT(edit->RealEdit()->GetWidth(), 30);

    before->setFocus();
    Settle();
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), edit->RealEdit()->Widget());
    EditorForm::Type(u"1.5");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), edit->ImaginaryEdit()->Widget());
    EditorForm::Type(u"2");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(edit->GetAsComplex().Real, 1.5L);
    EXPECT_EQ(edit->GetAsComplex().Imaginary, 2);
    // Back in from behind: Shift+Tab reaches the second number.
    EditorForm::Key(VK_TAB, {ssShift});
    EXPECT_EQ(QApplication::focusWidget(), edit->ImaginaryEdit()->Widget());
    EditorForm::Key(VK_TAB, {ssShift});
    EXPECT_EQ(QApplication::focusWidget(), edit->RealEdit()->Widget());
    EditorForm::Key(VK_TAB, {ssShift});
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(exits, 2);
}

} // namespace
} // namespace tarvik::test
