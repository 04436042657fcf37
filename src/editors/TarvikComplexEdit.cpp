/*
 * Edits a complex number as two float edits between optional bracket labels, showing either the
 * real and imaginary parts or the modulus and argument. The stored fComplex is authoritative.
 * DisplayParts writes it into the parts and records the text each part then shows, and PartExit
 * compares a part's text on leaving with that record, so only a number the user changed alters
 * fComplex. The null state lives in fNull and is mirrored into both parts, with fUpdating muting
 * the parts' notices while the panel changes them itself. Part key, mouse, change and null events
 * are routed to the panel's handlers, and most settings are forwarded to both parts.
 */
#include "editors/TarvikComplexEdit.h"
#include "compute/TarvikComplex.h"
#include <algorithm>

namespace tarvik {

namespace {

// The design width 121 is the right bracket's left edge 114 plus its width 7; the height is one
// part's height.
constexpr Integer kDesignWidth = 121, kPartHeight = 21;

TLabel* MakeLabel(TNuvComplexEdit* Panel, const String& Caption, Integer Left, Integer Top, Integer Width,
                  Integer Height)
{
    auto* label = new TLabel(Panel);
    label->SetParent(Panel);
    label->SetAutoSize(false);
    label->SetCaption(Caption);
    label->GetFont()->SetHeight(-21);
    label->SetBounds(Left, Top, Width, Height);
    return label;
}

// A number of the editor. Its exit processing shows the number in the editor's format,
// so it notes the text it was left with first: the editor tells a typed number from the
// one it showed by that text.
class TNuvComplexPart final : public TNuvFloatEdit {
public:
    using TNuvFloatEdit::TNuvFloatEdit;

    const String& TextLeft() const { return fTextLeft; }
    void DoExit() override
    {
        // The text is captured before the base exit reformats it, because PartExit compares this
        // text with the one DisplayParts recorded.
        fTextLeft = WindowText();
        TNuvFloatEdit::DoExit();
    }

private:
    String fTextLeft;
};

} // namespace

// ============================================================================
// Construction

TNuvComplexEdit::TNuvComplexEdit(TComponent* AOwner) : Base(AOwner)
{
    CreateParts();
    SetBevelOuter(bvNone);
    // The base setter is called directly, because the own SetTabStop forwards to the parts and
    // updates fTabStop; only the panel stops being a tab stop.
    TNuvCustomPanel::SetTabStop(false);
    SetBounds(GetLeft(), GetTop(), kDesignWidth, kPartHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Both parts start at 0. DisplayParts then shows fComplex and records the shown texts.
    fRealEdit->SetAsFloat(0);
    fImaginaryEdit->SetAsFloat(0);
    DisplayParts();
}

void TNuvComplexEdit::CreateParts()
{
    // The design layout runs: bracket 0–7, real 7–58, comma 58–63, imaginary 63–114, bracket
    // 114–121. The brackets sit 4 pixels higher and are 25 tall.
    fLeftBracketLabel = MakeLabel(this, u"(", 0, -4, 7, 25);

    fRealEdit = new TNuvComplexPart(this);
    fRealEdit->SetParent(this);
    fRealEdit->SetParentFont(true);
    fRealEdit->SetBounds(7, 0, 51, kPartHeight);
    fRealEdit->SetAlignment(taRightJustify);
    fRealEdit->SetTabOrder(0);

    fCommaLabel = MakeLabel(this, u",", 58, 0, 5, kPartHeight);

    fImaginaryEdit = new TNuvComplexPart(this);
    fImaginaryEdit->SetParent(this);
    fImaginaryEdit->SetParentFont(true);
    fImaginaryEdit->SetBounds(63, 0, 51, kPartHeight);
    fImaginaryEdit->SetAlignment(taRightJustify);
    fImaginaryEdit->SetTabOrder(1);

    fRightBracketLabel = MakeLabel(this, u")", 114, -4, 7, 25);

    for (TNuvFloatEdit* part : {fRealEdit, fImaginaryEdit}) {
        // Part changes and exits go to the panel's handlers, which keep fComplex and the null
        // state in step.
        part->SetOnChange([this](TObject* Sender) { PartChange(Sender); });
        part->SetOnExit([this](TObject* Sender) { PartExit(Sender); });
        // The panel's key callbacks, whatever they are when the key comes.
        part->SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) {
            // The panel's handler is fetched when the key arrives, so a handler assigned later
            // still applies.
            RoutePartKeyDown(GetOnKeyDown(), {fRealEdit, fImaginaryEdit}, Sender, Key, Shift);
        });
        part->SetOnKeyUp([this](TObject* Sender, Word& Key, TShiftState Shift) {
            if (const TKeyEvent& handler = GetOnKeyUp()) handler(Sender, Key, Shift);
        });
        part->SetOnKeyPress([this](TObject* Sender, Char& Key) {
            if (const TKeyPressEvent& handler = GetOnKeyPress()) handler(Sender, Key);
        });
        part->SetOnNullChange([this](TObject*) { NullChanged(); });
        // Tab is the composite's: it moves between the numbers.
        part->SetWantTabs(true);
    }
    // Only the real part reports colour-set changes; PartColorSetChange copies its set to the
    // imaginary part.
    fRealEdit->SetOnColorSetChange([this](TObject* Sender) { PartColorSetChange(Sender); });
    // The mouse callbacks of the panel reach it from the numbers and the labels too.
    for (TControl* child : std::initializer_list<TControl*>{fLeftBracketLabel, fRealEdit, fCommaLabel, fImaginaryEdit,
                                                            fRightBracketLabel}) {
        child->SetOnClick([this](TObject* Sender) {
            if (GetOnClick()) GetOnClick()(Sender);
        });
        child->SetOnDblClick([this](TObject* Sender) {
            if (GetOnDblClick()) GetOnDblClick()(Sender);
        });
        child->SetOnMouseDown([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
            if (GetOnMouseDown()) GetOnMouseDown()(Sender, Button, Shift, X, Y);
        });
        child->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
            if (GetOnMouseUp()) GetOnMouseUp()(Sender, Button, Shift, X, Y);
        });
        child->SetOnMouseMove([this](TObject* Sender, TShiftState Shift, Integer X, Integer Y) {
            if (GetOnMouseMove()) GetOnMouseMove()(Sender, Shift, X, Y);
        });
    }
}

TNuvComplexEdit::~TNuvComplexEdit()
{
    BeginDestroy();
    // The part callbacks capture this. They are detached before the parts are deleted, so none
    // reaches a half-destroyed panel.
    Unbind(fImaginaryEdit);
    Unbind(fRealEdit);
    // Each member is nulled as it is deleted, so Notification and the null checks in Layout see it
    // as gone.
    delete std::exchange(fRightBracketLabel, nullptr);
    delete std::exchange(fImaginaryEdit, nullptr);
    delete std::exchange(fCommaLabel, nullptr);
    delete std::exchange(fRealEdit, nullptr);
    delete std::exchange(fLeftBracketLabel, nullptr);
}

void TNuvComplexEdit::Unbind(TNuvFloatEdit* Part)
{
    if (!Part) return;
    Part->SetOnChange(nullptr);
    Part->SetOnExit(nullptr);
    Part->SetOnKeyDown(nullptr);
    Part->SetOnKeyUp(nullptr);
    Part->SetOnKeyPress(nullptr);
    Part->SetOnNullChange(nullptr);
    Part->SetOnColorSetChange(nullptr);
}

void TNuvComplexEdit::Notification(TComponent* AComponent, TOperation Operation)
{
    Base::Notification(AComponent, Operation);
    // Only removals matter; each removed child is nulled so no later call reaches it.
    if (Operation != opRemove || !AComponent) return;
    // A child freed by someone else is never touched again.
    if (AComponent == static_cast<TComponent*>(fRealEdit)) fRealEdit = nullptr;
    if (AComponent == static_cast<TComponent*>(fImaginaryEdit)) fImaginaryEdit = nullptr;
    if (AComponent == static_cast<TComponent*>(fLeftBracketLabel)) fLeftBracketLabel = nullptr;
    if (AComponent == static_cast<TComponent*>(fCommaLabel)) fCommaLabel = nullptr;
    if (AComponent == static_cast<TComponent*>(fRightBracketLabel)) fRightBracketLabel = nullptr;
}

// ============================================================================
// Layout

void TNuvComplexEdit::Layout()
{
    // SetClientHeight and SetBounds can resize the panel and come back here; fInLayout stops that.
    // Missing children also stop the layout.
    if (fInLayout || Destroying() || !fRealEdit || !fImaginaryEdit || !fCommaLabel || !fLeftBracketLabel ||
        !fRightBracketLabel)
        return;
    TFlagScope busy(fInLayout);
    if (fAutoSize) SetClientHeight(fRealEdit->GetHeight());
    const Integer comma = fCommaLabel->GetWidth();
    Integer left = 0, width = 0;
    if (fShowBrackets) {
        left = fLeftBracketLabel->GetWidth();
        // With brackets, client width 121, comma 5 and brackets 7 each, each number gets
        // (121-5-7-7)/2 = 51. Without brackets it gets (121-5)/2 = 58.
        width = (GetClientWidth() - comma - left - fRightBracketLabel->GetWidth()) / 2;
    } else {
        width = (GetClientWidth() - comma) / 2;
    }
    // A panel narrower than its labels gives zero-width numbers instead of negative widths.
    width = std::max<Integer>(width, 0);
    fRealEdit->SetBounds(left, 0, width, GetClientHeight());
    fCommaLabel->SetLeft(fRealEdit->GetLeft() + fRealEdit->GetWidth());
    fImaginaryEdit->SetBounds(fCommaLabel->GetLeft() + comma, 0, width, fRealEdit->GetHeight());
    // A hidden right bracket is left where it was.
    if (fShowBrackets) fRightBracketLabel->SetLeft(fImaginaryEdit->GetLeft() + fImaginaryEdit->GetWidth());
}

void TNuvComplexEdit::Resize()
{
    Layout();
    Base::Resize();
}

void TNuvComplexEdit::Loaded()
{
    Base::Loaded();
    // Lays out again once streamed properties such as ShowBrackets and AutoSize are known.
    Resize();
}

void TNuvComplexEdit::SetShowBrackets(bool Value)
{
    if (Value == fShowBrackets) return;
    fShowBrackets = Value;
    fLeftBracketLabel->SetVisible(Value);
    fRightBracketLabel->SetVisible(Value);
    Layout();
}

void TNuvComplexEdit::SetAutoSize(bool Value)
{
    if (Value == fAutoSize) return;
    fAutoSize = Value;
    // Both parts size themselves, and FontChanged then fits the panel height to the real part.
    fRealEdit->SetAutoSize(Value);
    fImaginaryEdit->SetAutoSize(Value);
    FontChanged();
}

void TNuvComplexEdit::FontChanged()
{
    Base::FontChanged();
    if (!fRealEdit || !fImaginaryEdit) return;
    // The numbers take the panel's font again.
    for (TNuvFloatEdit* part : {fRealEdit, fImaginaryEdit}) {
        // Switching ParentFont off and on again makes each part copy the panel's current font.
        part->SetParentFont(false);
        part->SetParentFont(true);
    }
    if (fAutoSize) SetClientHeight(fRealEdit->GetHeight());
}

QSize TNuvComplexEdit::sizeHint() const
{
    // Width stays at the design width; height follows the real part only with AutoSize.
    return QSize(kDesignWidth, fAutoSize && fRealEdit ? fRealEdit->GetHeight() : GetHeight());
}

QSize TNuvComplexEdit::minimumSizeHint() const
{
    // Room for a few digits in each number.
    const Integer labels = fCommaLabel ? fCommaLabel->GetWidth() : 5;
    const Integer brackets = fShowBrackets && fLeftBracketLabel ? fLeftBracketLabel->GetWidth() * 2 : 0;
    // For example, comma 5 and brackets 7 each give 5 + 14 + 60 = 79 pixels.
    return QSize(labels + brackets + 2 * 30, sizeHint().height());
}

// ============================================================================
// Focus

bool TNuvComplexEdit::Focused() const
{
    // The panel counts as focused when either number has focus.
    return (fRealEdit && fRealEdit->Focused()) || (fImaginaryEdit && fImaginaryEdit->Focused());
}

void TNuvComplexEdit::SetFocus()
{
    if (fRealEdit && fRealEdit->CanFocus())
        fRealEdit->SetFocus();
    else
        Base::SetFocus();
}

void TNuvComplexEdit::WMSetFocus()
{
    Base::WMSetFocus();
    // Focus that arrives at the panel is passed on to the real number.
    if (fRealEdit && fRealEdit->CanFocus()) fRealEdit->Widget()->setFocus(Qt::OtherFocusReason);
}

// ============================================================================
// Value

String TNuvComplexEdit::ShownText(const TNuvFloatEdit* Part)
{
    return Part ? Part->WindowText() : String();
}

void TNuvComplexEdit::DisplayParts()
{
    // A null editor keeps the parts' null display and does not write the value into them.
    if (fNull || !fRealEdit || !fImaginaryEdit) return;
    if (fComplexDisplay == ectXY) {
        fRealEdit->SetAsFloat(fComplex.Real);
        fImaginaryEdit->SetAsFloat(fComplex.Imaginary);
    } else {
        // In polar display the first number is the modulus and the second the argument.
        fRealEdit->SetAsFloat(ComplexModulus(fComplex));
        fImaginaryEdit->SetAsFloat(ComplexArgument(fComplex));
    }
    // These texts are what NumberChanged compares against on exit.
    fShownReal = ShownText(fRealEdit);
    fShownImaginary = ShownText(fImaginaryEdit);
    ValueNotice();
}

void TNuvComplexEdit::SetAsComplex(const TNuvComplex& Value)
{
    TValueScope scope(*this);
    // An equal value still goes on when null, so setting it leaves the null state.
    if (ComplexEqual(Value, fComplex) && !fNull) return;
    fComplex = Value;
    SetNull(false);
    DisplayParts();
}

void TNuvComplexEdit::SetRealPortion(Extended Value)
{
    if (Value == fComplex.Real && !fNull) return;
    fComplex.Real = Value;
    SetNull(false);
    DisplayParts();
}

void TNuvComplexEdit::SetImaginaryPortion(Extended Value)
{
    if (Value == fComplex.Imaginary && !fNull) return;
    fComplex.Imaginary = Value;
    SetNull(false);
    DisplayParts();
}

Extended TNuvComplexEdit::GetAbsoluteValue() const
{
    return ComplexModulus(fComplex);
}

void TNuvComplexEdit::SetAbsoluteValue(Extended Value)
{
    if (Value == GetAbsoluteValue() && !fNull) return;
    // The argument is kept and only the modulus changes.
    fComplex = PolarToComplex(Value, GetAmplitude());
    SetNull(false);
    DisplayParts();
}

Extended TNuvComplexEdit::GetAmplitude() const
{
    return ComplexArgument(fComplex);
}

void TNuvComplexEdit::SetAmplitude(Extended Value)
{
    if (Value == GetAmplitude() && !fNull) return;
    // Raises for an angle too large before anything changes.
    fComplex = PolarToComplex(GetAbsoluteValue(), Value);
    SetNull(false);
    DisplayParts();
}

void TNuvComplexEdit::SetComplexDisplay(TNuvComplexType Value)
{
    if (Value == fComplexDisplay) return;
    fComplexDisplay = Value;
    DisplayParts();
}

String TNuvComplexEdit::XYStr() const
{
    return ComplexToXYText(fComplex, fDecimals);
}

String TNuvComplexEdit::PairStr() const
{
    return ComplexToPairText(fComplex, fDecimals);
}

String TNuvComplexEdit::PolarPairStr() const
{
    return ComplexToPolarPairText(fComplex, fDecimals);
}

void TNuvComplexEdit::Add(const TNuvComplex& Z)
{
    // The arithmetic does not touch the null state; while null the new value is stored but not
    // shown.
    fComplex = ComplexAdd(fComplex, Z);
    DisplayParts();
}

void TNuvComplexEdit::Subtract(const TNuvComplex& Z)
{
    fComplex = ComplexSubtract(fComplex, Z);
    DisplayParts();
}

void TNuvComplexEdit::Multiply(const TNuvComplex& Z)
{
    fComplex = ComplexMultiply(fComplex, Z);
    DisplayParts();
}

void TNuvComplexEdit::Divide(const TNuvComplex& Z)
{
    fComplex = ComplexDivide(fComplex, Z);
    DisplayParts();
}

void TNuvComplexEdit::Conjugate()
{
    fComplex = ComplexConjugate(fComplex);
    DisplayParts();
}

void TNuvComplexEdit::Zero()
{
    // Each setter leaves null and redisplays on its own.
    SetRealPortion(0);
    SetImaginaryPortion(0);
}

void TNuvComplexEdit::Unity()
{
    SetRealPortion(1);
    SetImaginaryPortion(0);
}

void TNuvComplexEdit::ImaginaryUnit()
{
    SetRealPortion(0);
    SetImaginaryPortion(1);
}

// ============================================================================
// Part events

bool TNuvComplexEdit::NumberChanged(TNuvFloatEdit* Part) const
{
    const bool first = Part == fRealEdit;
    // An untouched number is no change even if its rounded value differs. For example, with 2
    // decimals, 1.2345 shows "1.23", and leaving it alone keeps 1.2345.
    if (static_cast<TNuvComplexPart*>(Part)->TextLeft() == (first ? fShownReal : fShownImaginary)) return false;
    Extended shown = first ? fComplex.Real : fComplex.Imaginary;
    if (fComplexDisplay == ectPolar) shown = first ? ComplexModulus(fComplex) : ComplexArgument(fComplex);
    // A different text with the same value, such as "1.230" for "1.23", is no change either.
    return Part->GetAsFloat() != shown;
}

void TNuvComplexEdit::PartExit(TObject* Sender)
{
    auto* part = dynamic_cast<TNuvFloatEdit*>(Sender);
    // Null numbers and senders other than the two parts are ignored.
    if (!part || part->GetNull() || (part != fRealEdit && part != fImaginaryEdit)) return;
    const bool first = part == fRealEdit;
    // Only a number the user changed moves the value: one passed through would move it
    // by the rounding of its display.
    if (!NumberChanged(part)) return;
    if (fComplexDisplay == ectXY) {
        (first ? fComplex.Real : fComplex.Imaginary) = part->GetAsFloat();
        // What the number shows now is the stored part.
        (first ? fShownReal : fShownImaginary) = ShownText(part);
        ValueNotice();
        return;
    }
    // In polar display a new modulus keeps the argument and a new argument keeps the modulus. Both
    // numbers are then shown again from the recomputed value.
    const Extended typed = part->GetAsFloat();
    fComplex = first ? PolarToComplex(typed, ComplexArgument(fComplex))
                     : PolarToComplex(ComplexModulus(fComplex), typed);
    DisplayParts();
}

void TNuvComplexEdit::PartChange(TObject* Sender)
{
    // A paste into a null number leaves the number's null state without a notice.
    if (fNull && !fUpdating)
        if (auto* part = dynamic_cast<TNuvFloatEdit*>(Sender); part && !part->GetNull()) LeaveNullFrom(part);
    ValueNotice();
    // The second argument is 0 for the real number and 1 otherwise.
    if (fOnChange) fOnChange(this, Sender == fRealEdit ? 0 : 1);
}

void TNuvComplexEdit::PartColorSetChange(TObject*)
{
    if (!IsLoading() && fOnColorSetChange) fOnColorSetChange(this);
    // Keeps the imaginary number on the real number's colour set.
    if (fRealEdit && fImaginaryEdit) fImaginaryEdit->SetColorSet(fRealEdit->GetColorSet());
}

// ============================================================================
// Null

void TNuvComplexEdit::NullChanged()
{
    // Null changes made by the panel itself, with fUpdating set, are not the user's and are
    // ignored.
    if (fUpdating || !fRealEdit || !fImaginaryEdit) return;
    // A key typed into a number of a null editor: what is typed is the value.
    if (fNull && fRealEdit->GetNull() != fImaginaryEdit->GetNull()) {
        LeaveNullFrom(fRealEdit->GetNull() ? fImaginaryEdit : fRealEdit);
        return;
    }
    // The panel is null when either number is.
    const bool null = fRealEdit->GetNull() || fImaginaryEdit->GetNull();
    if (null == fNull) return;
    SetNull(null);
    if (!IsLoading() && fOnNullChange) fOnNullChange(this);
}

void TNuvComplexEdit::LeaveNullFrom(TNuvFloatEdit* Part)
{
    if (Part != fRealEdit && Part != fImaginaryEdit) return;
    TNuvFloatEdit* other = Part == fRealEdit ? fImaginaryEdit : fRealEdit;
    fNull = false;
    // The untyped half of the value becomes 0.
    fComplex = TNuvComplex{0, 0};
    {
        // fUpdating keeps the other number's SetAsFloat from running PartChange or NullChanged
        // back into this.
        TFlagScope updating(fUpdating);
        // 0 is 0 in either display.
        other->SetAsFloat(0);
    }
    // The typed number showed nothing of the value: whatever it is left with was typed.
    (Part == fRealEdit ? fShownReal : fShownImaginary).clear();
    (Part == fRealEdit ? fShownImaginary : fShownReal) = ShownText(other);
    ValueNotice();
    if (!IsLoading() && fOnNullChange) fOnNullChange(this);
}

void TNuvComplexEdit::SetNull(bool Value)
{
    if (Value == fNull) return;
    fNull = Value;
    if (fRealEdit && fImaginaryEdit) {
        // Muting the parts' notices keeps their SetNull from calling NullChanged back into this.
        TFlagScope updating(fUpdating);
        fRealEdit->SetNull(Value);
        fImaginaryEdit->SetNull(Value);
    }
    // Leaving the null state shows the value again.
    DisplayParts();
    ValueNotice();
}

String TNuvComplexEdit::GetNullStr() const
{
    // The real number's string stands for both; SetNullStr keeps the two the same.
    return fRealEdit->GetNullStr();
}

void TNuvComplexEdit::SetNullStr(const String& Value)
{
    fRealEdit->SetNullStr(Value);
    fImaginaryEdit->SetNullStr(Value);
}

void TNuvComplexEdit::SetOnNull(TNotifyEvent Value)
{
    fOnNull = Value;
    fRealEdit->SetOnNull(Value);
    // The handler is copied into the real number and then moved into the imaginary one.
    fImaginaryEdit->SetOnNull(std::move(Value));
}

// ============================================================================
// Forwarded settings

void TNuvComplexEdit::SetDecimalPlaces(Byte Value)
{
    if (Value == fDecimals) return;
    fDecimals = Value;
    fRealEdit->SetDecimalPlaces(Value);
    fImaginaryEdit->SetDecimalPlaces(Value);
    // The numbers held the value at the old decimals: show it from the stored value.
    DisplayParts();
}

void TNuvComplexEdit::SetAlignment(TAlignment Value)
{
    if (Value == fAlignment) return;
    fAlignment = Value;
    fRealEdit->SetAlignment(Value);
    fImaginaryEdit->SetAlignment(Value);
}

void TNuvComplexEdit::SetReadOnly(bool Value)
{
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    fRealEdit->SetReadOnly(Value);
    fImaginaryEdit->SetReadOnly(Value);
}

void TNuvComplexEdit::SetTabStop(bool Value)
{
    if (Value == fTabStop) return;
    fTabStop = Value;
    fRealEdit->SetTabStop(Value);
    fImaginaryEdit->SetTabStop(Value);
}

// Defines a getter that reads the real number and a setter that writes both numbers.
#define NUV_BOTH_PARTS(Name)                                                                                          \
    bool TNuvComplexEdit::Get##Name() const { return fRealEdit->Get##Name(); }                                        \
    void TNuvComplexEdit::Set##Name(bool Value)                                                                       \
    {                                                                                                                 \
        fRealEdit->Set##Name(Value);                                                                                  \
        fImaginaryEdit->Set##Name(Value);                                                                             \
    }

NUV_BOTH_PARTS(BlankWhenZero)
NUV_BOTH_PARTS(BlankWhenNull)
NUV_BOTH_PARTS(BlankIsNull)
NUV_BOTH_PARTS(AllowKbdNull)
NUV_BOTH_PARTS(AutoSelect)
NUV_BOTH_PARTS(AutoSelectClick)
NUV_BOTH_PARTS(FullAccuracy)
NUV_BOTH_PARTS(FullAccuracyEdit)
NUV_BOTH_PARTS(TrimTrailingZeroes)
#undef NUV_BOTH_PARTS

TNuvEditColorSet* TNuvComplexEdit::GetColorSet() const
{
    return fRealEdit->GetColorSet();
}

void TNuvComplexEdit::SetColorSet(const TNuvEditColorSet* Value)
{
    fRealEdit->SetColorSet(Value);
    fImaginaryEdit->SetColorSet(Value);
}

bool TNuvComplexEdit::GetEnabled() const
{
    return fRealEdit->GetEnabled();
}

void TNuvComplexEdit::SetEnabled(bool Value)
{
    // All five children take the state, so the labels grey out with the numbers.
    for (TControl* child : std::initializer_list<TControl*>{fLeftBracketLabel, fRealEdit, fCommaLabel, fImaginaryEdit,
                                                            fRightBracketLabel})
        child->SetEnabled(Value);
    CMEnabledChanged();
}

void TNuvComplexEdit::SetUICtrl(TNuvUICtrl* Value)
{
    Base::SetUICtrl(Value);
    // During destruction the parts are left alone.
    if (Destroying()) return;
    // The parts receive the controller as the base stored it, read back through GetUICtrl.
    for (TNuvFloatEdit* part : {fRealEdit, fImaginaryEdit})
        if (part) part->SetUICtrl(GetUICtrl());
}

void TNuvComplexEdit::SetUIUsage(TNuvUIUsageTypes Value)
{
    Base::SetUIUsage(Value);
    for (TNuvFloatEdit* part : {fRealEdit, fImaginaryEdit})
        if (part) part->SetUIUsage(Value);
}

void TNuvComplexEdit::SetOnSpecialColor(TNuvSpecialColorEvent Value)
{
    // The handler is copied into the real number and moved into the imaginary one.
    fRealEdit->SetOnSpecialColor(Value);
    fImaginaryEdit->SetOnSpecialColor(std::move(Value));
}

void TNuvComplexEdit::Redraw()
{
    fRealEdit->Redraw();
    fImaginaryEdit->Redraw();
}

void TNuvComplexEdit::Clear()
{
    fRealEdit->Clear();
    fImaginaryEdit->Clear();
}

} // namespace tarvik
