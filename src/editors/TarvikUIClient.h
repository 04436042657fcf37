#pragma once
// What the suite's controls share around the appearance controller, written once for the
// three kinds of control that carry it (the edit, the combo box and the panels):
//   TNuvPlaced          Right/Bottom and the version text;
//   TNuvUIClient        the controller link with its UIUsage flags, the focused, hot and
//                       update state;
//   TNuvColoredClient   adds an own colour set, its notices, the special-colour decision
//                       and the ApplyColors skeleton that turns the state into colours and
//                       the flat frame.
// They sit between a platform control (TCustomEdit, TCustomComboBox, TNuvCustomPanel) and
// the suite's root class of that kind; the roots supply only what differs (which set is
// in force, which colour routine and frame fit the control).
#include "appearance/TarvikColorSets.h"
#include "appearance/TarvikLookState.h"
#include "appearance/TarvikUICtrl.h"
#include "globals/TarvikGlobals.h"
#include "platform/ui/Controls.h"
#include <memory>
#include <type_traits>

namespace tarvik {

// The version text every editor, panel and combo reports.
inline const String EditorVersion = u"5.6.1";

// Whether Control shows its special colours now, by the special colour type of the set
// in force: the controller's set (whose OnSpecialColor decides) while Control takes its
// colours from UICtrl, else OwnSet (OnSpecialColor decides).
bool DecideSpecialColors(TControl& Control, TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage,
                         const TNuvBaseStartEditColorSet& OwnSet, const TNuvSpecialColorEvent& OnSpecialColor);

// The background the state colours start from: Own, or Parent (when there is one) where
// Set has no read-write colour, as if ParentColor went off and on again.
inline TColor StateStartColor(const TNuvBaseStartEditColorSet& Set, TColor Own, TColor Parent)
{
    return Set.GetRWColor() == clNone && Parent != clNone ? Parent : Own;
}

// Puts computed state colours on Control. This also runs inside paints: an unchanged
// colour is ignored by SetColor, so nothing is touched (and ParentColor stays on).
void ApplyStateColors(TControl& Control, TColor Color, TColor FontColor, TFontStyles FontStyle);

// Whether a read-only control leaves the tab order: the controller's setting while
// Control takes its navigation from UICtrl, else the global default.
bool NoTabStopOnReadOnlyFor(const TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage);

// ============================================================================
// Right and Bottom (Right = Left + Width, Bottom = Top + Height; setting them moves the
// control, never resizes it) and the version text, for every root of the suite.
struct TNuvPlacedTag {};

template <class TBase>
class TNuvPlaced : public TBase, public TNuvPlacedTag {
public:
    explicit TNuvPlaced(TComponent* AOwner) : TBase(AOwner) {}

    virtual void SetRight(Integer Value)
    {
        if (Value != GetRight()) this->SetLeft(Value - this->GetWidth());
    }
    virtual Integer GetRight() const { return this->GetLeft() + this->GetWidth(); }
    virtual void SetBottom(Integer Value)
    {
        if (Value != GetBottom()) this->SetTop(Value - this->GetHeight());
    }
    virtual Integer GetBottom() const { return this->GetTop() + this->GetHeight(); }

    String GetVersion() const { return EditorVersion; }
    void SetVersion(const String&) {}
};

// TBase itself when it is placed already (the suite's panel), else TNuvPlaced<TBase>.
template <class TBase>
using TNuvPlacedBase = std::conditional_t<std::is_base_of_v<TNuvPlacedTag, TBase>, TBase, TNuvPlaced<TBase>>;

// ============================================================================
template <class TBase>
class TNuvUIClient : public TNuvPlacedBase<TBase>, public INuvUIClient {
    using Placed = TNuvPlacedBase<TBase>;

public:
    explicit TNuvUIClient(TComponent* AOwner) : Placed(AOwner) {}
    ~TNuvUIClient() override
    {
        this->BeginDestroy();
        SetUICtrlLink(*this, fUICtrl, nullptr);
    }

    TNuvUIClientKind UIClientKind() const override { return eukPanel; }

    TNuvUICtrl* GetUICtrl() const { return fUICtrl; }
    // Links to Value (register for its notices and its removal notice); UICtrlChanged
    // follows when the link changed.
    virtual void SetUICtrl(TNuvUICtrl* Value)
    {
        if (!SetUICtrlLink(*this, fUICtrl, Value) || this->Destroying()) return;
        UICtrlChanged();
    }
    TNuvUIUsageTypes GetUIUsage() const { return fUIUsage; }
    virtual void SetUIUsage(TNuvUIUsageTypes Value)
    {
        if (Value == fUIUsage) return;
        fUIUsage = Value;
        UIUsageChanged();
    }

    // While updating, colour work waits; EndUpdate does it once.
    void BeginUpdate() { fInUpdate = true; }
    void EndUpdate()
    {
        fInUpdate = false;
        UpdateEnded();
    }
    bool InUpdate() const { return fInUpdate; }
    // The state the look follows.
    bool IsEditFocused() const { return fFocused; }
    bool IsMouseOver() const { return fMouseOver; }

    const TNotifyEvent& GetOnMouseExit() const { return this->GetOnMouseLeave(); }
    void SetOnMouseExit(TNotifyEvent Value) { this->SetOnMouseLeave(std::move(Value)); }
    const TNotifyEvent& GetOnColorSetChange() const { return fOnColorSetChange; }
    void SetOnColorSetChange(TNotifyEvent Value) { fOnColorSetChange = std::move(Value); }
    const TNuvSpecialColorEvent& GetOnSpecialColor() const { return fOnSpecialColor; }
    void SetOnSpecialColor(TNuvSpecialColorEvent Value) { fOnSpecialColor = std::move(Value); }

protected:
    // True when the group's settings come from the controller.
    bool UsesCtrl(TNuvUIUsageType Group) const { return UsesUICtrl(fUICtrl, fUIUsage, Group); }

    // Hooks of the roots: a new controller was linked, the usage flags changed, an
    // update ended.
    virtual void UICtrlChanged() {}
    virtual void UIUsageChanged() {}
    virtual void UpdateEnded() {}

    void SetEditFocused(bool Value) { fFocused = Value; }
    void SetMouseOver(bool Value) { fMouseOver = Value; }

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        Placed::Notification(AComponent, Operation);
        // Only the pointer is compared: the controller is half destroyed by now.
        if (Operation == opRemove && AComponent != nullptr && AComponent == static_cast<TComponent*>(fUICtrl))
            SetUICtrl(nullptr);
    }

    TNotifyEvent fOnColorSetChange;
    TNuvSpecialColorEvent fOnSpecialColor;

private:
    TNuvUICtrl* fUICtrl = nullptr;
    TNuvUIUsageTypes fUIUsage = AllUIUsage;
    bool fFocused = false;
    bool fMouseOver = false;
    bool fInUpdate = false;
};

// ============================================================================
// TOwnSet is the colour set the control owns; TActiveSet the common type of the sets that
// can be in force (the own one, or the controller's complete set).
template <class TBase, class TOwnSet, class TActiveSet>
class TNuvColoredClient : public TNuvUIClient<TBase> {
public:
    explicit TNuvColoredClient(TComponent* AOwner) : TNuvUIClient<TBase>(AOwner), fColorSet(std::make_unique<TOwnSet>())
    {
        fColorSet->SetOnChange([this](TObject* Sender) { ColorSetChanged(Sender); });
        fColorSet->SetOnFlatChange([this](TObject* Sender) { ColorSetFlatChanged(Sender); });
        fColorSet->SetOnParentColor([this](TObject* Sender) { ColorSetParentColor(Sender); });
        fColorSet->SetOnParentFont([this](TObject* Sender) { ColorSetParentFont(Sender); });
    }
    ~TNuvColoredClient() override
    {
        this->BeginDestroy();
        fColorSet->SetOnChange(nullptr);
        fColorSet->SetOnFlatChange(nullptr);
        fColorSet->SetOnParentColor(nullptr);
        fColorSet->SetOnParentFont(nullptr);
    }

    // The own colour set; setting copies the given one.
    TOwnSet* GetColorSet() const { return fColorSet.get(); }
    void SetColorSet(const TOwnSet* Value)
    {
        if (Value && Value != fColorSet.get()) fColorSet->Assign(*Value);
    }
    // The set in force for the state colours and the frame.
    virtual TActiveSet* ActiveColorSet() const = 0;

    // -- controller notices
    void UpdateColorSet() override { ApplyColors(true); }
    // The own set decides, whichever set is in force.
    void Redraw() override
    {
        if (fColorSet->GetFlat())
            ApplyColors(true);
        else
            this->RecreateWnd();
    }

    // Whether the special colours apply now.
    bool DecideSpecial()
    {
        return DecideSpecialColors(*this, this->GetUICtrl(), this->GetUIUsage(), *fColorSet, this->fOnSpecialColor);
    }

    // Computes the state colours, applies them and draws the flat frame.
    void ApplyColors(bool Invalidate)
    {
        if (this->InUpdate() || fApplyingColors || this->Destroying()) return;
        TFlagScope applying(fApplyingColors);
        const TActiveSet& set = *ActiveColorSet();
        TNuvLookState look = LookState();
        TColor color = StateStartColor(set, this->GetColor(), this->ParentColorValue());
        TColor fontColor = this->GetFont()->GetColor();
        TFontStyles fontStyle = this->GetFont()->GetStyle();
        StateColors(set, look, color, fontColor, fontStyle);
        ApplyStateColors(*this, color, fontColor, fontStyle);
        if (set.GetFlat()) {
            // At design time the frame shows the resting state.
            if (this->IsDesigning()) look.Focused = look.Hot = false;
            PaintFrame(set, look);
        }
        if (Invalidate) this->Invalidate();
    }

    virtual void ColorSetChanged(TObject*)
    {
        if (!this->IsLoading() && this->fOnColorSetChange) this->fOnColorSetChange(this);
        ApplyColors(true);
    }
    virtual void ColorSetFlatChanged(TObject*) { Redraw(); }
    virtual void ColorSetParentColor(TObject*)
    {
        if (this->IsDesigning() || this->IsLoading()) return;
        this->SetParentColor(false);
        this->SetParentColor(true);
    }
    virtual void ColorSetParentFont(TObject*)
    {
        if (this->IsDesigning() || this->IsLoading()) return;
        this->SetParentFont(true);
    }

    void CMMouseEnter() override
    {
        this->SetMouseOver(true);
        if (ActiveColorSet()->GetHotTracking()) ApplyColors(true);
        TBase::CMMouseEnter();
    }
    void CMMouseLeave() override
    {
        this->SetMouseOver(false);
        if (ActiveColorSet()->GetHotTracking()) ApplyColors(true);
        TBase::CMMouseLeave();
    }
    void CMEnabledChanged() override
    {
        TBase::CMEnabledChanged();
        ApplyColors(true);
    }

protected:
    // The state the colours follow now.
    virtual TNuvLookState LookState() = 0;
    // The colours of Set for Look, starting from the current ones.
    virtual void StateColors(const TActiveSet& Set, const TNuvLookState& Look, TColor& Color, TColor& FontColor,
                             TFontStyles& FontStyle) const = 0;
    // Draws the flat frame of Set for Look over the control.
    virtual void PaintFrame(const TActiveSet& Set, const TNuvLookState& Look) = 0;

    bool ApplyingColors() const { return fApplyingColors; }
    TOwnSet& OwnColorSet() const { return *fColorSet; }

    void UICtrlChanged() override { this->RecreateWnd(); }
    void UIUsageChanged() override { this->RecreateWnd(); }
    void UpdateEnded() override { ApplyColors(true); }

    // The frame is drawn over the control after Qt painted it.
    void WMNCPaint(TCanvas& Canvas) override
    {
        TBase::WMNCPaint(Canvas);
        ApplyColors(false);
    }
    void CreateWnd(const TCreateParams& Params) override
    {
        TBase::CreateWnd(Params);
        ApplyColors(false);
    }

private:
    std::unique_ptr<TOwnSet> fColorSet;
    bool fApplyingColors = false;
};

} // namespace tarvik
