/*
 * Implements a spin editor: a panel that holds one edit field and, stacked on its right, two
 * repeating buttons that step a whole number within a range. TNuvSpinPanel owns the layout and
 * passes its settings and events on to the field. Button clicks and the arrow and page keys go
 * through Step or SpinStep to ToValue, which clamps the number and hands it to the subclass's
 * SetSpinValue. TNuvBaseSpinEdit uses a TNuvIntEdit as the field and keeps fMin..fMax, correcting
 * the field whenever the range or the value changes. TNuvIntSpinEdit adds an unbounded flag that
 * any explicit bound clears. A subclass calls InitField before the field-dependent members do
 * anything, and the panel forgets any part that is freed elsewhere.
 */
#include "editors/TarvikSpinEdit.h"
#include <QPointer>
#include <algorithm>
#include <limits>

namespace tarvik {

namespace {

// Default height of the panel and the field, in pixels.
constexpr Integer kFieldHeight = 21;
// Width of the button column beside the field.
constexpr Integer kButtonWidth = 16;
// Only the keyboard modifiers, so that mouse-button bits in Shift do not change how Tab is
// handled.
constexpr TShiftState KeyboardShifts{ssShift, ssAlt, ssCtrl};

} // namespace

// Saturates at a bound, and wraps only when the value already sits on that bound. With Min 0, Max
// 10 and step 3: 9 goes to 10; 10 then goes to 0 with Wrap, or stays at 10 without.
Int64 SpinStep(Int64 Value, Int64 Delta, Int64 Min, Int64 Max, bool Wrap)
{
    const Int64 n = Value + Delta;
    if (n > Max) return Wrap && Value == Max ? Min : Max;
    if (n < Min) return Wrap && Value == Min ? Max : Min;
    return n;
}

// ============================================================================
// TNuvSpinPanel

TNuvSpinPanel::TNuvSpinPanel(TComponent* AOwner) : TNuvCustomBtnPanel(AOwner)
{
    // Each button repeats while held, takes its interval from fInterval, and calls StepUp or
    // StepDown according to the Up flag it captures.
    auto makeButton = [this](Integer Top, Integer Height, const char16_t* Glyph, bool Up) {
        auto* b = new TNuvSpeedBtn(this);
        b->SetParent(this);
        b->SetBounds(0, Top, kButtonWidth, Height);
        b->LoadGlyphFromResource(Glyph);
        b->SetRepeatable(true);
        b->SetInterval(fInterval);
        b->SetOnClick([this, Up](TObject* Sender) {
            if (Up)
                StepUp(Sender);
            else
                StepDown(Sender);
        });
        return b;
    };
    // The buttons split kFieldHeight: 11 px on top and 10 px from y = 11. Layout recomputes this
    // split from the real height later.
    fUpBtn = makeButton(0, 11, u"UPGLYPH", true);
    fDownBtn = makeButton(11, 10, u"DOWNGLYPH", false);

    SetHeight(kFieldHeight);
    SetCaption(u" ");
    SetBevelOuter(bvNone);
    // The panel itself takes no tab stop. The focus belongs to the field.
    TNuvCustomBtnPanel::SetTabStop(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TNuvSpinPanel::~TNuvSpinPanel()
{
    // BeginDestroy comes first, so the Destroying() guards in Layout, Redraw and the handlers stop
    // work. Unbind then removes the callbacks that capture this before any part is deleted.
    BeginDestroy();
    Unbind();
    // Each pointer is cleared before its delete, so code running during the delete sees no part.
    delete std::exchange(fField, nullptr);
    delete std::exchange(fUpBtn, nullptr);
    delete std::exchange(fDownBtn, nullptr);
}

void TNuvSpinPanel::Unbind()
{
    // Clears every handler that InitField installed on the field.
    if (fField) {
        fField->SetOnChange(nullptr);
        fField->SetOnEnter(nullptr);
        fField->SetOnExit(nullptr);
        fField->SetOnKeyDown(nullptr);
        fField->SetOnKeyPress(nullptr);
        fField->SetOnColorSetChange(nullptr);
        fField->SetOnSignChange(nullptr);
        fField->SetOnNullChange(nullptr);
        fField->SetOnNull(nullptr);
    }
    for (TNuvSpeedBtn* b : {fUpBtn, fDownBtn})
        if (b) b->SetOnClick(nullptr);
}

void TNuvSpinPanel::InitField(TNuvBaseEdit* Field, Integer Width)
{
    // Stored first, so that the handlers and Layout below find the field.
    fField = Field;
    Field->SetParent(this);
    Field->SetParentFont(true);
    Field->SetBounds(0, 0, Width, kFieldHeight);
    Field->SetAlignment(fAlignment);
    Field->SetTabOrder(0);
    // Tab reaches the key handler, so that a grid sees it end the edit (EditKeyDown).
    Field->SetWantTabs(true);
    Field->SetArrowsStepValue(fArrows);
    // The focus the panel is given goes to the field; and a click on a spin button
    // (which takes no focus) leaves the focus where it is, instead of handing it to the
    // nearest focusable control around the panel (a grid, which would end its edit).
    setFocusProxy(Field->Widget());
    Field->SetOnChange([this](TObject*) {
        ValueNotice();
        if (fOnChange) fOnChange(this);
    });
    Field->SetOnEnter([this](TObject* Sender) { EditEnter(Sender); });
    Field->SetOnExit([this](TObject* Sender) { EditExit(Sender); });
    Field->SetOnKeyDown([this](TObject* Sender, Word& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); });
    Field->SetOnKeyPress([this](TObject* Sender, Char& Key) { EditKeyPress(Sender, Key); });
    Field->SetOnColorSetChange([this](TObject*) { ColorSetChanged(); });
    Field->SetOnSignChange([this](TObject*) { SignChanged(); });
    Field->SetOnNullChange([this](TObject*) { NullChanged(); });
    Field->SetOnNull([this](TObject*) {
        if (fOnNull) fOnNull(this);
    });
    // Panel width is the field plus the button column: 71 + 16 = 87 for the base spin edit.
    SetWidth(Width + kButtonWidth);
    Layout();
    Redraw();
}

void TNuvSpinPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TNuvCustomBtnPanel::Notification(AComponent, Operation);
    // Only removals matter. Each part that is freed elsewhere is forgotten.
    if (Operation != opRemove || !AComponent) return;
    // A part freed by someone else is never touched again.
    if (AComponent == static_cast<TComponent*>(fField)) fField = nullptr;
    if (AComponent == static_cast<TComponent*>(fUpBtn)) fUpBtn = nullptr;
    if (AComponent == static_cast<TComponent*>(fDownBtn)) fDownBtn = nullptr;
}

// -- layout

void TNuvSpinPanel::Layout()
{
    // fInLayout blocks re-entry, since SetHeight and SetBounds can resize the panel and call
    // Layout again. TFlagScope resets the flag on exit.
    if (fInLayout || !fField || !fUpBtn || !fDownBtn || Destroying()) return;
    TFlagScope busy(fInLayout);
    if (fAutoSize) SetHeight(fField->GetHeight());
    const Integer h = GetHeight();
    const Integer buttons = fDownBtn->GetWidth();
    // The field is never given a negative width when the panel is narrower than the buttons.
    const Integer field = std::max<Integer>(GetWidth() - buttons, 0);
    fField->SetBounds(0, 0, field, h);
    // The down button takes half the height, rounded down, and the up button the rest: a height of
    // 21 gives 11 and 10.
    const Integer down = h / 2;
    fUpBtn->SetBounds(field, 0, buttons, h - down);
    fDownBtn->SetBounds(field, h - down, buttons, down);
    updateGeometry();
}

void TNuvSpinPanel::Resize()
{
    Layout();
    TNuvCustomBtnPanel::Resize();
}

void TNuvSpinPanel::Loaded()
{
    TNuvCustomBtnPanel::Loaded();
    Layout();
}

void TNuvSpinPanel::SetAutoSize(bool Value)
{
    if (Value == fAutoSize) return;
    fAutoSize = Value;
    if (fField) fField->SetAutoSize(Value);
    Layout();
}

void TNuvSpinPanel::FontChanged()
{
    TNuvCustomBtnPanel::FontChanged();
    if (!fField) return;
    // The field takes the panel's font again.
    fField->SetParentFont(false);
    fField->SetParentFont(true);
    Layout();
}

QSize TNuvSpinPanel::sizeHint() const
{
    // With AutoSize, the height follows the field.
    return QSize(GetWidth(), fAutoSize && fField ? fField->GetHeight() : GetHeight());
}

// -- settings

void TNuvSpinPanel::SetInterval(Cardinal Value)
{
    if (Value == fInterval) return;
    fInterval = Value;
    for (TNuvSpeedBtn* b : {fUpBtn, fDownBtn})
        if (b) b->SetInterval(Value);
}

void TNuvSpinPanel::SetArrows(bool Value)
{
    if (Value == fArrows) return;
    fArrows = Value;
    if (fField) fField->SetArrowsStepValue(Value);
}

void TNuvSpinPanel::SetAlignment(TAlignment Value)
{
    if (Value == fAlignment) return;
    fAlignment = Value;
    if (fField) fField->SetAlignment(Value);
}

void TNuvSpinPanel::SetReadOnly(bool Value)
{
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    if (fField) fField->SetReadOnly(Value);
}

void TNuvSpinPanel::SetTabStop(bool Value)
{
    if (Value == fTabStop) return;
    fTabStop = Value;
    if (fField) fField->SetTabStop(Value);
}

void TNuvSpinPanel::SetNull(bool Value)
{
    if (Value == fNull) return;
    fNull = Value;
    if (fField) fField->SetNull(Value);
    ValueNotice();
}

bool TNuvSpinPanel::GetEnabled() const
{
    // Reports the up button's state, since SetEnabled sets every part together.
    return fUpBtn ? fUpBtn->GetEnabled() : TNuvCustomBtnPanel::GetEnabled();
}

void TNuvSpinPanel::SetEnabled(bool Value)
{
    for (TNuvSpeedBtn* b : {fUpBtn, fDownBtn})
        if (b) b->SetEnabled(Value);
    if (fField) fField->SetEnabled(Value);
    // Each part is switched first, then the enabled change is processed.
    CMEnabledChanged();
}

void TNuvSpinPanel::SetUICtrl(TNuvUICtrl* Value)
{
    TNuvCustomBtnPanel::SetUICtrl(Value);
    if (fField) fField->SetUICtrl(Value);
    Redraw();
}

void TNuvSpinPanel::SetUIUsage(TNuvUIUsageTypes Value)
{
    TNuvCustomBtnPanel::SetUIUsage(Value);
    if (fField) fField->SetUIUsage(Value);
    Redraw();
}

void TNuvSpinPanel::Redraw()
{
    if (!fField || Destroying()) return;
    const TNuvUICtrl* ctrl = GetUICtrl();
    // Buttons are flat if the UI control's colour set says so. Without such a colour set, the
    // field's colour set decides.
    const bool flat = ctrl && ctrl->GetColorSet() ? ctrl->GetColorSet()->GetFlatBtns()
                                                  : fField->GetColorSet()->GetFlatBtns();
    for (TNuvSpeedBtn* b : {fUpBtn, fDownBtn})
        if (b) b->SetFlat(flat);
    fField->Redraw();
}

void TNuvSpinPanel::ColorSetChanged()
{
    TNuvCustomBtnPanel::ColorSetChanged();
    Redraw();
}

void TNuvSpinPanel::NullChanged()
{
    // Picks up a null change that the field made itself, so fNull stays in step with the field.
    if (fField) fNull = fField->GetNull();
    ValueNotice();
    TNuvCustomBtnPanel::NullChanged();
}

void TNuvSpinPanel::SetOnSpecialColor(TNuvSpecialColorEvent Value)
{
    if (fField) fField->SetOnSpecialColor(Value);
    TNuvCustomBtnPanel::SetOnSpecialColor(std::move(Value));
}

void TNuvSpinPanel::SetOnClick(TNotifyEvent Value)
{
    fField->SetOnClick(Value);
    TNuvCustomBtnPanel::SetOnClick(std::move(Value));
}

void TNuvSpinPanel::SetOnDblClick(TNotifyEvent Value)
{
    fField->SetOnDblClick(Value);
    TNuvCustomBtnPanel::SetOnDblClick(std::move(Value));
}

void TNuvSpinPanel::SetOnMouseDown(TMouseEvent Value)
{
    fField->SetOnMouseDown(Value);
    TNuvCustomBtnPanel::SetOnMouseDown(std::move(Value));
}

void TNuvSpinPanel::SetOnMouseUp(TMouseEvent Value)
{
    fField->SetOnMouseUp(Value);
    TNuvCustomBtnPanel::SetOnMouseUp(std::move(Value));
}

void TNuvSpinPanel::SetOnMouseMove(TMouseMoveEvent Value)
{
    fField->SetOnMouseMove(Value);
    // Mouse moves over the buttons reach the same handler as moves over the field.
    for (TNuvSpeedBtn* b : {fUpBtn, fDownBtn})
        if (b) b->SetOnMouseMove(Value);
    TNuvCustomBtnPanel::SetOnMouseMove(std::move(Value));
}

// -- focus

void TNuvSpinPanel::SetFocus()
{
    // Hands the focus to the field when it can take it, and to the panel otherwise.
    if (fField && fField->CanFocus())
        fField->SetFocus();
    else
        TNuvCustomBtnPanel::SetFocus();
}

void TNuvSpinPanel::WMSetFocus()
{
    TNuvCustomBtnPanel::WMSetFocus();
    if (fField && fField->CanFocus()) fField->Widget()->setFocus(Qt::OtherFocusReason);
}

void TNuvSpinPanel::EditEnter(TObject*) {}

void TNuvSpinPanel::EditExit(TObject*)
{
    // An entry out of range (or no number) is corrected as the field is left.
    SpinValue();
}

// -- stepping

void TNuvSpinPanel::ToValue(Int64 V)
{
    // Every path that sets the number passes through this clamp before SetSpinValue.
    SetSpinValue(std::clamp(V, SpinMin(), SpinMax()));
}

void TNuvSpinPanel::Step(TObject* Sender, bool Up, Int64 Delta)
{
    if (fReadOnly || !fField) return;
    // With StepsTakeFocus, the field gains the focus before the value changes.
    if (StepsTakeFocus() && fField->CanFocus() && !fField->Focused()) fField->SetFocus();
    // The before-click handler may destroy the panel. The QPointer and the checks after it stop
    // any work on a dead panel.
    QPointer<QWidget> alive(this);
    if (const TNotifyEvent& before = Up ? fOnUpClick : fOnDownClick) before(Sender);
    if (!alive || Destroying() || !fField) return;
    // Steps from the current value, corrected into range, and clamps the result again.
    ToValue(SpinStep(SpinValue(), Delta, SpinMin(), SpinMax(), fWrap));
    if (const TNotifyEvent& after = Up ? fOnAfterUpClick : fOnAfterDownClick) after(Sender);
}

void TNuvSpinPanel::StepUp(TObject* Sender)
{
    Step(Sender, true, fStep);
}

void TNuvSpinPanel::StepDown(TObject* Sender)
{
    Step(Sender, false, -static_cast<Int64>(fStep));
}

void TNuvSpinPanel::EditKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The user's key handler runs first and may zero Key or destroy the panel, so both are checked
    // before any stepping.
    QPointer<QWidget> alive(this);
    if (!fReadOnly) {
        if (const TKeyEvent& handler = GetOnKeyDown()) handler(Sender, Key, Shift);
        if (!alive || Destroying() || !fField) return;
        // A key the handler took (one that ended a grid's edit) steps nothing.
        if (Key != 0 && Shift.Contains(ssCtrl)) {
            // Ctrl+PgUp jumps to the maximum and Ctrl+PgDn to the minimum.
            if (Key == VK_PRIOR) ToValue(SpinMax());
            else if (Key == VK_NEXT) ToValue(SpinMin());
        } else if (Key != 0) {
            switch (Key) {
            // PgUp and PgDn step by fPageStep, with the same wrap rule as the buttons.
            case VK_PRIOR: ToValue(SpinStep(SpinValue(), fPageStep, SpinMin(), SpinMax(), fWrap)); break;
            case VK_NEXT: ToValue(SpinStep(SpinValue(), -static_cast<Int64>(fPageStep), SpinMin(), SpinMax(), fWrap)); break;
            case VK_UP:
                // The arrow keys click the buttons, so the before- and after-click handlers fire
                // as they would for a mouse click.
                if (fUpBtn) fUpBtn->Click();
                break;
            case VK_DOWN:
                if (fDownBtn) fDownBtn->Click();
                break;
            default: break;
            }
        }
        if (!alive || Destroying() || !fField) return;
    }
    // A Tab that nobody took moves on as it would from a single editor.
    const TShiftState keys = Shift & KeyboardShifts;
    // A read-only panel still moves on with Tab. Key is zeroed so the field does not act on it,
    // and Shift+Tab moves backwards.
    if (Key == VK_TAB && !keys.Contains(ssCtrl) && !keys.Contains(ssAlt)) {
        Key = 0;
        FocusNextControl(*fField, keys.Contains(ssShift));
    }
}

void TNuvSpinPanel::EditKeyPress(TObject* Sender, Char& Key)
{
    if (const TKeyPressEvent& handler = GetOnKeyPress()) handler(Sender, Key);
    // When the field cannot be typed into, printable characters (code 32 and above) are dropped.
    // Control keys such as Backspace still pass.
    if (!fEditorEnabled && Key >= 32) Key = 0;
}

// ============================================================================
// TNuvBaseSpinEdit

TNuvBaseSpinEdit::TNuvBaseSpinEdit(TComponent* AOwner) : TNuvSpinPanel(AOwner), fValueEdit(new TNuvIntEdit(this))
{
    // The field's exit raises no conversion error: the spinner corrects what it holds.
    fValueEdit->SetIgnoreConvertError(true);
    // The field is 71 px wide, so the panel is 87 px.
    InitField(fValueEdit, 71);
    fValueEdit->SetAsInt64(0);
}

Integer TNuvBaseSpinEdit::GetValue()
{
    const Int64 read = fValueEdit->GetAsInt64();
    // Reading corrects as well: with Min 1 and Max 10, a field holding 15 returns 10 and is set to
    // show 10.
    const Int64 v = std::clamp(read, fMin, fMax);
    if (v != read) fValueEdit->SetAsInt64(v);
    return static_cast<Integer>(v);
}

void TNuvBaseSpinEdit::SetValue(Integer Value)
{
    const Int64 v = std::clamp<Int64>(Value, fMin, fMax);
    // The field is written only when the number actually differs.
    if (fValueEdit->GetAsInt64() != v) fValueEdit->SetAsInt64(v);
}

void TNuvBaseSpinEdit::EditExit(TObject* Sender)
{
    TNuvSpinPanel::EditExit(Sender);
    // After correction, a field that is not null shows its number in its display format.
    if (!fValueEdit->GetNull()) fValueEdit->DisplayValue();
}

void TNuvBaseSpinEdit::SetSpinValue(Int64 V)
{
    fValueEdit->SetAsInt64(V);
}

void TNuvBaseSpinEdit::SetMax(Integer Value)
{
    if (Value == fMax) return;
    fMax = Value;
    // Lowering Max below Min drags Min down with it, so fMin ≤ fMax holds. The nested SetMin finds
    // Value == fMax and does not call back.
    if (fValueEdit->GetAsInt64() > Value) fValueEdit->SetAsInt64(Value);
    if (Value < fMin) SetMin(Value);
}

void TNuvBaseSpinEdit::SetMin(Integer Value)
{
    if (Value == fMin) return;
    fMin = Value;
    // Raising Min above Max likewise lifts Max.
    if (fValueEdit->GetAsInt64() < Value) fValueEdit->SetAsInt64(Value);
    if (Value > fMax) SetMax(Value);
}

// ============================================================================
// TNuvIntSpinEdit

void TNuvIntSpinEdit::SetMax(Integer Value)
{
    if (Value == GetMax()) return;
    // Any bound other than the extreme of Integer ends unbounded mode.
    if (Value != std::numeric_limits<Integer>::max()) fUnbounded = false;
    TNuvBaseSpinEdit::SetMax(Value);
}

void TNuvIntSpinEdit::SetMin(Integer Value)
{
    if (Value == GetMin()) return;
    if (Value != std::numeric_limits<Integer>::min()) fUnbounded = false;
    TNuvBaseSpinEdit::SetMin(Value);
}

void TNuvIntSpinEdit::SetUnbounded(bool Value)
{
    fUnbounded = Value;
    // Turning the flag on sets the full Integer range. Turning it off only clears the flag, and
    // the bounds stay as they are.
    if (Value) StoreBounds(std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
}

} // namespace tarvik
