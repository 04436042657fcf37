/*
 * Describes each colour-set level as a static table of field rows, each built by templates from a
 * member pointer, its property setter and a default, and uses those tables to load defaults, copy
 * between sets and read or write fields as integers. A level's Fields() is its base's table
 * followed by its own, so one walk covers the whole chain. Constructors and LoadDefaults put
 * defaults straight into the fields, while Assign copies level by level and fires the change
 * events once, at the end. The painting helpers derive frame, background and font colours from a
 * look state and draw flattened frames, keeping the canvas's pen and brush as found. While
 * fUpdating is set, OnChange and OnFlatChange are held back.
 */
#include "appearance/TarvikColorSets.h"
#include "appearance/TarvikFolders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <type_traits>
#include <vector>

namespace tarvik {

namespace {
// Short access to the shared defaults variable, which the colour-resolving methods below read as
// fallbacks.
const TNuvColorSetDefaults& Def() { return ColorSetDefaults; }

// -- Field tables

template <class M>
struct TMemberOf;
// Splits a pointer to data member into the class that declares it and the member's type, so a row
// knows which level to cast a set to.
template <class C, class T>
struct TMemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
template <class F>
struct TSetterOf;
// Splits a one-argument setter into its class and argument type; TFieldAccess then requires that
// argument type to equal the field's type exactly.
template <class C, class T>
struct TSetterOf<void (C::*)(T)> {
    using Class = C;
    using Arg = T;
};

// The highest ordinal of each enumeration a colour set holds.
template <class E>
constexpr Integer HighestOrdinal = -1;
// Setting an ordinal above the value given here is dropped by SetValue, so an enumerator added
// after it needs this value moved too.
template <>
constexpr Integer HighestOrdinal<TNuvSpecialColorType> = escAutoPopup;
template <>
constexpr Integer HighestOrdinal<TNuvLabelStyle> = elsSunken;
template <>
constexpr Integer HighestOrdinal<TNuvGroupFrameStyle> = egfsRound;

// bool is tested first so it does not count as an integer, and TFontStyles before the enum test;
// any other type becomes ecfInteger.
template <class T>
constexpr TNuvColorSetFieldType FieldTypeOf()
{
    if constexpr (std::is_same_v<T, bool>) return ecfBoolean;
    else if constexpr (std::is_same_v<T, TFontStyles>) return ecfFontStyle;
    else if constexpr (std::is_enum_v<T>) return ecfOrdinal;
    else return ecfInteger;
}

// Booleans become 0 or 1 and font styles their bit mask; everything else is cast.
template <class T>
Integer ToInteger(T Value)
{
    if constexpr (std::is_same_v<T, bool>) return Value ? 1 : 0;
    else if constexpr (std::is_same_v<T, TFontStyles>) return FontStylesToMask(Value);
    else return static_cast<Integer>(Value);
}

// Any non-zero value reads as true; enumerations are cast without a range check, which SetValue
// does before calling this.
template <class T>
T FromInteger(Integer Value)
{
    if constexpr (std::is_same_v<T, bool>) return Value != 0;
    else if constexpr (std::is_same_v<T, TFontStyles>) return FontStylesFromMask(Value);
    else return static_cast<T>(Value);
}

// The row of one field: Member is the field, Setter its property setter, Default a
// member of TNuvColorSetDefaults (the default variable) or a fixed start value.
template <auto Member, auto Setter, auto Default, TNuvColorSetFieldType Type>
struct TFieldAccess {
    using Holder = typename TMemberOf<decltype(Member)>::Class;
    using Value = typename TMemberOf<decltype(Member)>::Type;
    using Level = typename TSetterOf<decltype(Setter)>::Class;
    using Arg = typename TSetterOf<decltype(Setter)>::Arg;
    // Field and setter must agree on type, so the value FromInteger makes can be handed straight
    // to the setter.
    static_assert(std::is_same_v<Value, Arg>);
    // An ordinal field without a HighestOrdinal specialisation sees the default of -1 and stops
    // the build here.
    static_assert(Type != ecfOrdinal || HighestOrdinal<Value> >= 0, "an enumeration without its highest ordinal");

    // A member-pointer default is read from ColorSetDefaults at each call, so later changes to
    // that variable reach later loads; a constant such as escNone or Integer{1} is used as given.
    static Integer DefaultValue()
    {
        if constexpr (std::is_member_object_pointer_v<decltype(Default)>)
            return ToInteger(ColorSetDefaults.*Default);
        else
            return ToInteger(Default);
    }
    // Reads the raw field through the level that declares it; no setter or event is involved.
    static Integer Get(const TNuvColorSet& Set) { return ToInteger(static_cast<const Holder&>(Set).*Member); }
    // Writes through the property setter, so the setter's side effects take place; an ordinal out
    // of range is dropped, e.g. TNuvLabelStyle with elsSunken + 1 leaves the field unchanged.
    static void SetValue(TNuvColorSet& Set, Integer V)
    {
        if constexpr (Type == ecfOrdinal)
            if (V < 0 || V > HighestOrdinal<Value>) return;
        (static_cast<Level&>(Set).*Setter)(FromInteger<Value>(V));
    }
    // Writes the field directly, skipping the setter and its events, as loading defaults needs;
    // only here are frame sizes clamped, so 0 becomes 1 and 5 becomes 2.
    static void Put(TNuvColorSet& Set, Integer V)
    {
        if constexpr (Type == ecfFrameSize) V = std::clamp<Integer>(V, 1, 2);
        static_cast<Holder&>(Set).*Member = FromInteger<Value>(V);
    }
    // Copies the raw member from one set to the other, with no conversion and no events.
    static void Copy(TNuvColorSet& Dest, const TNuvColorSet& Source)
    {
        static_cast<Holder&>(Dest).*Member = static_cast<const Holder&>(Source).*Member;
    }
};

// Type defaults to what FieldTypeOf derives from the member's type; TARVIK_SIZE_FIELD passes
// ecfFrameSize instead. Each distinct Member gets its own TFieldAccess instantiation, hence its
// own functions.
template <auto Member, auto Setter, auto Default,
          TNuvColorSetFieldType Type = FieldTypeOf<typename TMemberOf<decltype(Member)>::Type>()>
constexpr TNuvColorSetField Field(const char* Name, TNuvMsg Key)
{
    using A = TFieldAccess<Member, Setter, Default, Type>;
    // The initialiser order has to follow the member order of TNuvColorSetField.
    return {Name, Key, Type, &A::DefaultValue, &A::Get, &A::SetValue, &A::Put, &A::Copy};
}

// A level's fields after those of its base.
template <class Level, class Base>
TNuvColorSetFields JoinFields()
{
    // Built on the first call for each Level and Base pair; since Base::Fields() itself joins its
    // own base, the result holds the whole chain from TNuvColorSet down.
    static const std::vector<TNuvColorSetField> all = [] {
        std::vector<TNuvColorSetField> v(Base::Fields().begin(), Base::Fields().end());
        v.insert(v.end(), Level::OwnFields().begin(), Level::OwnFields().end());
        return v;
    }();
    // The static vector lives until the program ends, so the returned view stays valid for every
    // caller.
    return all;
}

} // namespace

// Property P of the class named Level in scope: field fP, setter SetP, settings key KeyP.
#define TARVIK_FIELD(P, Default) Field<&Level::f##P, &Level::Set##P, Default>(#P, TNuvMsg::Key##P)
// As TARVIK_FIELD, but the row's type is ecfFrameSize, so Put clamps the value to one or two
// lines.
#define TARVIK_SIZE_FIELD(P, Default) \
    Field<&Level::f##P, &Level::Set##P, Default, ecfFrameSize>(#P, TNuvMsg::Key##P)
// A row whose key is TNuvColorSetField::NoKey, marking a field that is not stored.
#define TARVIK_UNSTORED_FIELD(P, Default) Field<&Level::f##P, &Level::Set##P, Default>(#P, TNuvColorSetField::NoKey)
// The combo set and the complete set publish the same list colours.
#define TARVIK_LIST_FIELDS                                                                          \
    TARVIK_FIELD(ListColor, &D::ListColor), TARVIK_FIELD(ListFontColor, &D::ListFontColor),          \
        TARVIK_FIELD(ListHighlightColor, &D::ListHighlightColor),                                    \
        TARVIK_FIELD(ListHighlightFontColor, &D::ListHighlightFontColor),                            \
        TARVIK_FIELD(XPThemesCombos, &D::XPThemesCombos)

namespace {

// The frame painters borrow the canvas of a paint in progress; its pen and brush are
// given back as they were, also when drawing fails.
class TCanvasToolsKeeper {
public:
    // Takes copies of the canvas's current pen and brush.
    explicit TCanvasToolsKeeper(TCanvas& Canvas) : fCanvas(Canvas)
    {
        fPen.Assign(*Canvas.GetPen());
        fBrush.Assign(*Canvas.GetBrush());
    }
    // Puts the saved pen and brush back on every way out of the painter's scope, including an
    // exception.
    ~TCanvasToolsKeeper()
    {
        fCanvas.SetPen(&fPen);
        fCanvas.SetBrush(&fBrush);
    }
    // A copy would put the tools back a second time.
    TCanvasToolsKeeper(const TCanvasToolsKeeper&) = delete;
    TCanvasToolsKeeper& operator=(const TCanvasToolsKeeper&) = delete;

private:
    TCanvas& fCanvas;
    TPen fPen;
    TBrush fBrush;
};

// FrameRect draws with the brush, which is why the colour goes on the brush, not the pen.
void FrameWith(TCanvas& Canvas, const TRect& R, TColor Color)
{
    Canvas.GetBrush()->SetStyle(bsSolid);
    Canvas.GetBrush()->SetColor(Color);
    Canvas.FrameRect(R);
}

// The frame of one or two lines (Size), from the outside in; R ends inside it.
void FrameBorder(TCanvas& Canvas, TRect& R, TColor Color, Integer Size)
{
    // Traced for R = (0,0,100,20) and Size 2: rings at R and at (1,1,99,19), leaving R =
    // (2,2,98,18). Any Size other than 2 draws one ring.
    FrameWith(Canvas, R, Color);
    InflateRect(R, -1, -1);
    if (Size == 2) {
        FrameWith(Canvas, R, Color);
        InflateRect(R, -1, -1);
    }
}

// Width of a vertical scroll bar, which is also the width of a combo's drop-down button.
Integer VScrollBarWidth()
{
    // The style is only asked for under a widgets QApplication; otherwise, or without a style, 16
    // is used.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        if (QStyle* style = QApplication::style()) return style->pixelMetric(QStyle::PM_ScrollBarExtent);
    return 16;
}

TRect WindowRect(const TControl& Control)
{
    // The control's whole area in its own coordinates, with the origin at its top left.
    return Rect(0, 0, Control.GetWidth(), Control.GetHeight());
}
} // namespace

// ---------------------------------------------------------------------------------------
// TNuvColorSet

TNuvColorSet::TNuvColorSet()
{
    // A new set raises nothing: each level loads its own defaults as it is built.
    fUpdating = true;
    // Base-class constructors run first, so each level's constructor loads only its own table; Put
    // raises no events.
    LoadFieldDefaults(OwnFields());
    // Set after the load, which does not touch this flag, so a new set counts as holding its
    // defaults.
    fColor_Defaults = true;
    fUpdating = false;
}

TNuvColorSetFields TNuvColorSet::OwnFields()
{
    using Level = TNuvColorSet;
    using D = TNuvColorSetDefaults;
    // Static, so the rows are built once and the returned view stays valid.
    static const TNuvColorSetField fields[] = {
        TARVIK_FIELD(Flat, &D::Flat),
        TARVIK_FIELD(HotTracking, &D::HotTracking),
        TARVIK_FIELD(ShowFocus, &D::ShowFocus),
        TARVIK_SIZE_FIELD(BorderSize, &D::BorderSize),
        TARVIK_FIELD(BorderColor, &D::BorderColor),
        TARVIK_FIELD(BorderFocusColor, &D::BorderFocusColor),
        TARVIK_FIELD(BorderHotColor, &D::BorderHotColor),
        TARVIK_FIELD(BorderDisabledColor, &D::BorderDisabledColor),
    };
    return fields;
}

// The root level has no base, so its full table is its own table.
TNuvColorSetFields TNuvColorSet::Fields()
{
    return OwnFields();
}

void TNuvColorSet::LoadFieldDefaults(TNuvColorSetFields Table)
{
    // Put skips the setters, so loading defaults raises no change events and leaves
    // fColor_Defaults as it was.
    for (const TNuvColorSetField& f : Table) f.Put(*this, f.Default());
}

void TNuvColorSet::CopyFields(TNuvColorSetFields Table, const TNuvColorSet& Source)
{
    // Raw copies per field; the events are left to the caller, as Assign does at the end.
    for (const TNuvColorSetField& f : Table) f.Copy(*this, Source);
}

void TNuvColorSet::LoadDefaults()
{
    LoadFieldDefaults(OwnFields());
}

// Reloads the defaults, marks the set as holding them and then fires OnChange and OnFlatChange
// once.
void TNuvColorSet::SetColor_Defaults()
{
    LoadDefaults();
    fColor_Defaults = true;
    DoFlatChange();
}

void TNuvColorSet::SetSet_Defaults(bool Value)
{
    // Setting false only clears the flag and keeps the present values; true also reloads the
    // defaults.
    fColor_Defaults = Value;
    if (Value) SetColor_Defaults();
}

void TNuvColorSet::Assign(const TPersistent& Source)
{
    auto* src = dynamic_cast<const TNuvColorSet*>(&Source);
    // A source that is no colour set is passed on to TPersistent::Assign.
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    // Derived levels copy their own fields before calling up, so this, the last step, is where the
    // events fire once for the whole copy.
    CopyFields(OwnFields(), *src);
    fColor_Defaults = false;
    DoFlatChange();
}

void TNuvColorSet::SetFlat(bool Value)
{
    Update(fFlat, Value, true);
}

void TNuvColorSet::DoChange()
{
    // Held back while an update is open or a new set is being built.
    if (!fUpdating && fOnChange) fOnChange(this);
}

void TNuvColorSet::DoFlatChange()
{
    // OnChange fires before OnFlatChange.
    DoChange();
    if (!fUpdating && fOnFlatChange) fOnFlatChange(this);
}

void TNuvColorSet::DoParentColor()
{
    // Unlike the change events, these are not held back by fUpdating.
    if (fOnParentColor) fOnParentColor(this);
}

void TNuvColorSet::DoParentFont()
{
    if (fOnParentFont) fOnParentFont(this);
}

void TNuvColorSet::BeginUpdate()
{
    fUpdating = true;
}

// No nesting count: one EndUpdate ends any number of BeginUpdate calls, and it fires both events
// even when nothing changed.
void TNuvColorSet::EndUpdate()
{
    fUpdating = false;
    DoFlatChange();
}

TColor TNuvColorSet::GetFrameColor(const TNuvLookState& Look) const
{
    // The base colour falls back from the border colour to the focus colour, then to
    // clWindowFrame.
    TColor base = Resolve(fBorderColor, Def().BorderColor);
    if (base == clNone) base = Resolve(fBorderFocusColor, Def().BorderFocusColor);
    if (base == clNone) base = clWindowFrame;

    // A state colour of clNone falls back to the base colour.
    auto orBase = [base](TColor c) { return c == clNone ? base : c; };
    // Priority: disabled, then read-only, then focused when ShowFocus is on, then hot when
    // HotTracking is on; a disabled, focused control gets the disabled colour, and a read-only one
    // never shows focus or hot colours.
    if (!Look.Enabled) return orBase(Resolve(fBorderDisabledColor, Def().BorderDisabledColor));
    if (Look.ReadOnly) return base;
    if (Look.Focused && fShowFocus) return orBase(Resolve(fBorderFocusColor, Def().BorderFocusColor));
    if (Look.Hot && fHotTracking) return orBase(Resolve(fBorderHotColor, Def().BorderHotColor));
    return base;
}

TColor TNuvColorSet::GetFocusFrameColor() const
{
    // Falls back from the focus colour to the border colour, then to clWindowFrame.
    TColor c = Resolve(fBorderFocusColor, Def().BorderFocusColor);
    if (c == clNone) c = Resolve(fBorderColor, Def().BorderColor);
    return c == clNone ? clWindowFrame : c;
}

// ---------------------------------------------------------------------------------------
// TNuvBaseStartEditColorSet

TNuvBaseStartEditColorSet::TNuvBaseStartEditColorSet()
{
    // Runs after the base constructor and adds this level's defaults.
    LoadFieldDefaults(OwnFields());
}

TNuvColorSetFields TNuvBaseStartEditColorSet::OwnFields()
{
    using Level = TNuvBaseStartEditColorSet;
    using D = TNuvColorSetDefaults;
    // The special variants start from the plain colours' variables.
    static const TNuvColorSetField fields[] = {
        TARVIK_UNSTORED_FIELD(SpecialColorType, escNone),
        TARVIK_FIELD(RWColor, &D::RWColor),
        TARVIK_FIELD(ROColor, &D::ROColor),
        TARVIK_FIELD(FocusColor, &D::FocusColor),
        TARVIK_FIELD(HotColor, &D::HotColor),
        TARVIK_FIELD(DisabledColor, &D::DisabledColor),
        TARVIK_FIELD(RWSpecialColor, &D::RWColor),
        TARVIK_FIELD(ROSpecialColor, &D::ROColor),
        TARVIK_FIELD(FocusSpecialColor, &D::FocusColor),
        TARVIK_FIELD(HotSpecialColor, &D::HotColor),
    };
    return fields;
}

TNuvColorSetFields TNuvBaseStartEditColorSet::Fields()
{
    // This level's rows follow the TNuvColorSet rows.
    return JoinFields<TNuvBaseStartEditColorSet, TNuvColorSet>();
}

void TNuvBaseStartEditColorSet::LoadDefaults()
{
    TNuvColorSet::LoadDefaults();
    LoadFieldDefaults(OwnFields());
}

void TNuvBaseStartEditColorSet::Assign(const TPersistent& Source)
{
    // Own fields first; the chain then ends in TNuvColorSet::Assign, which fires the events once.
    AssignLevel<TNuvBaseStartEditColorSet>(Source);
    TNuvColorSet::Assign(Source);
}

void TNuvBaseStartEditColorSet::GetEditColor(const TNuvLookState& Look, TColor& EditColor) const
{
    const bool Special = Look.Special;
    // Starts from the read-write colour, the special variant when Look.Special is set; the states
    // below follow the same priority as GetFrameColor, and the disabled state has no special
    // variant.
    Apply(EditColor, Special ? fRWSpecialColor : fRWColor, Def().RWColor);

    if (!Look.Enabled)
        Apply(EditColor, fDisabledColor, Def().DisabledColor);
    else if (Look.ReadOnly)
        Apply(EditColor, Special ? fROSpecialColor : fROColor, Def().ROColor);
    else if (Look.Focused && fShowFocus)
        Apply(EditColor, Special ? fFocusSpecialColor : fFocusColor, Def().FocusColor);
    else if (Look.Hot && fHotTracking)
        Apply(EditColor, Special ? fHotSpecialColor : fHotColor, Def().HotColor);
}

// ---------------------------------------------------------------------------------------
// TNuvBaseEditColorSet

TNuvBaseEditColorSet::TNuvBaseEditColorSet()
{
    LoadFieldDefaults(OwnFields());
}

TNuvColorSetFields TNuvBaseEditColorSet::OwnFields()
{
    using Level = TNuvBaseEditColorSet;
    using D = TNuvColorSetDefaults;
    // The special variants start from the plain fonts' variables.
    static const TNuvColorSetField fields[] = {
        TARVIK_FIELD(RWFontColor, &D::RWFontColor),
        TARVIK_FIELD(ROFontColor, &D::ROFontColor),
        TARVIK_FIELD(FocusFontColor, &D::FocusFontColor),
        TARVIK_FIELD(HotFontColor, &D::HotFontColor),
        TARVIK_FIELD(RWSpecialFontColor, &D::RWFontColor),
        TARVIK_FIELD(ROSpecialFontColor, &D::ROFontColor),
        TARVIK_FIELD(FocusSpecialFontColor, &D::FocusFontColor),
        TARVIK_FIELD(HotSpecialFontColor, &D::HotFontColor),
        TARVIK_FIELD(RWFontStyle, &D::RWFontStyle),
        TARVIK_FIELD(ROFontStyle, &D::ROFontStyle),
        TARVIK_FIELD(FocusFontStyle, &D::FocusFontStyle),
        TARVIK_FIELD(HotFontStyle, &D::HotFontStyle),
        TARVIK_FIELD(RWSpecialFontStyle, &D::RWFontStyle),
        TARVIK_FIELD(ROSpecialFontStyle, &D::ROFontStyle),
        TARVIK_FIELD(FocusSpecialFontStyle, &D::FocusFontStyle),
        TARVIK_FIELD(HotSpecialFontStyle, &D::HotFontStyle),
    };
    return fields;
}

TNuvColorSetFields TNuvBaseEditColorSet::Fields()
{
    return JoinFields<TNuvBaseEditColorSet, TNuvBaseStartEditColorSet>();
}

void TNuvBaseEditColorSet::LoadDefaults()
{
    TNuvBaseStartEditColorSet::LoadDefaults();
    LoadFieldDefaults(OwnFields());
}

void TNuvBaseEditColorSet::Assign(const TPersistent& Source)
{
    AssignLevel<TNuvBaseEditColorSet>(Source);
    TNuvBaseStartEditColorSet::Assign(Source);
}

void TNuvBaseEditColorSet::GetColorStates(const TNuvLookState& Look, TColor& Color, TColor& FontColor,
                                          TFontStyles& FontStyle) const
{
    // A disabled look returns with FontColor and FontStyle as the caller passed them.
    GetEditColor(Look, Color);
    if (!Look.Enabled) return;
    const bool Special = Look.Special;

    const TColor rw = Special ? fRWSpecialFontColor : fRWFontColor;
    if (Look.ReadOnly) {
        // A read-only look tries the read-only font colour, then the read-write one; when both
        // resolve to clNone, FontColor keeps the caller's value.
        TColor c = Resolve(Special ? fROSpecialFontColor : fROFontColor, Def().ROFontColor);
        // Without a read-only font colour the read-write one is used.
        if (c == clNone) c = Resolve(rw, Def().RWFontColor);
        if (c != clNone) FontColor = c;
        // The style is set in every enabled branch, never left as the caller's.
        FontStyle = Special ? fROSpecialFontStyle : fROFontStyle;
    } else if (Look.Focused && fShowFocus) {
        Apply(FontColor, Special ? fFocusSpecialFontColor : fFocusFontColor, Def().FocusFontColor);
        FontStyle = Special ? fFocusSpecialFontStyle : fFocusFontStyle;
    } else if (Look.Hot && fHotTracking) {
        Apply(FontColor, Special ? fHotSpecialFontColor : fHotFontColor, Def().HotFontColor);
        FontStyle = Special ? fHotSpecialFontStyle : fHotFontStyle;
    } else {
        Apply(FontColor, rw, Def().RWFontColor);
        FontStyle = Special ? fRWSpecialFontStyle : fRWFontStyle;
    }
}

void TNuvBaseEditColorSet::FlattenComboControl(TControl& Control, TNuvComboFrameStyle Style,
                                               const TNuvLookState& Look, TColor Color, TColor FontColor,
                                               TFontStyles FontStyle) const
{
    // Draws at once only when the control offers a paint canvas; otherwise it asks for a repaint
    // so that the next paint draws the frame.
    if (TCanvas* canvas = Control.GetPaintCanvas())
        FlattenComboControl(*canvas, WindowRect(Control), Style, Look, Color, FontColor, FontStyle);
    else
        Control.Invalidate();
}

void TNuvBaseEditColorSet::FlattenComboControl(TCanvas& Canvas, const TRect& Window, TNuvComboFrameStyle Style,
                                               const TNuvLookState& Look, TColor Color, TColor FontColor,
                                               TFontStyles FontStyle) const
{
    // The themed frame of the platform stays when the set asks for it. This runs in the
    // frame hook of every paint: unreadable theme settings count as not themed instead
    // of raising an error box on each repaint.
    if (fXPThemesCombos) {
        // An exception from the theme query counts as not themed, so the frame is painted.
        bool themed = false;
        try {
            themed = ThemesActive(String());
        } catch (const Exception&) {
            themed = false;
        }
        if (themed) return;
    }

    // Past this point the canvas's pen and brush are put back on every exit.
    TCanvasToolsKeeper keep(Canvas);
    const TColor frame = GetFrameColor(Look);
    // The drop-down button is taken to be one scroll bar wide.
    const Integer w = VScrollBarWidth();
    TRect r = Window;
    if (Style != ecsSimple) {
        // Flatten the drop-down button's raised edge.
        TRect b = Rect(r.Right - w - 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
        for (int i = 0; i < 3; ++i) {
            if (i > 0) InflateRect(b, -1, -1);
            FrameWith(Canvas, b, clBtnFace);
        }
    }
    // The border, then one ring in the background colour just inside it.
    FrameBorder(Canvas, r, frame, fBorderSize);
    FrameWith(Canvas, r, Color);
    // The line between the text and the button.
    InflateRect(r, 2, 2);
    r.Right -= w + 2;
    FrameWith(Canvas, r, frame);
}

// ---------------------------------------------------------------------------------------
// TNuvEditColorSet

TNuvEditColorSet::TNuvEditColorSet()
{
    // Shared with LoadDefaults so both keep the rule that a line edit is also flat.
    LoadOwnDefaults();
}

TNuvColorSetFields TNuvEditColorSet::OwnFields()
{
    using Level = TNuvEditColorSet;
    using D = TNuvColorSetDefaults;
    static const TNuvColorSetField fields[] = {
        TARVIK_FIELD(NumDiff, &D::NumDiff),
        TARVIK_FIELD(LineEdit, &D::LineEdit),
        TARVIK_FIELD(FlatBtns, &D::FlatBtns),
        TARVIK_FIELD(NumPosFontColor, &D::NumPosFontColor),
        TARVIK_FIELD(NumNegFontColor, &D::NumNegFontColor),
        TARVIK_FIELD(NumPosFontStyle, &D::NumPosFontStyle),
        TARVIK_FIELD(NumNegFontStyle, &D::NumNegFontStyle),
    };
    return fields;
}

TNuvColorSetFields TNuvEditColorSet::Fields()
{
    return JoinFields<TNuvEditColorSet, TNuvBaseEditColorSet>();
}

void TNuvEditColorSet::LoadOwnDefaults()
{
    LoadFieldDefaults(OwnFields());
    // The line-only look is a kind of flat look.
    if (fLineEdit) fFlat = true;
}

void TNuvEditColorSet::LoadDefaults()
{
    TNuvBaseEditColorSet::LoadDefaults();
    // The base levels load Flat first; loading this level afterwards lets LineEdit force Flat on
    // top of it.
    LoadOwnDefaults();
}

void TNuvEditColorSet::Assign(const TPersistent& Source)
{
    AssignLevel<TNuvEditColorSet>(Source);
    TNuvBaseEditColorSet::Assign(Source);
}

void TNuvEditColorSet::SetFlat(bool Value)
{
    // An unchanged value returns without events; any real change clears fColor_Defaults.
    if (fFlat == Value) return;
    fFlat = Value;
    // Turning Flat off also turns LineEdit off, keeping the rule that a line edit is flat.
    if (!Value) fLineEdit = false;
    fColor_Defaults = false;
    DoFlatChange();
}

void TNuvEditColorSet::SetLineEdit(bool Value)
{
    if (fLineEdit == Value) return;
    fLineEdit = Value;
    // The same rule from the other side: a line edit turns Flat on.
    if (Value) fFlat = true;
    fColor_Defaults = false;
    DoFlatChange();
}

void TNuvEditColorSet::GetNumericColorStates(const TNuvLookState& Look, TColor& Color, TColor& FontColor,
                                             TFontStyles& FontStyle) const
{
    GetColorStates(Look, Color, FontColor, FontStyle);
    // With NumDiff off or a zero sign, the states from GetColorStates stand. A disabled look still
    // gets the sign colours and styles, as the early return in GetColorStates does not reach this
    // method.
    if (!fNumDiff || Look.Sign == 0) return;
    if (Look.Sign < 0) {
        Apply(FontColor, fNumNegFontColor, Def().NumNegFontColor);
        FontStyle = fNumNegFontStyle;
    } else {
        Apply(FontColor, fNumPosFontColor, Def().NumPosFontColor);
        FontStyle = fNumPosFontStyle;
    }
}

void TNuvEditColorSet::FlattenControl(TControl& Control, const TNuvLookState& Look, TColor Color, TColor FontColor,
                                      TFontStyles FontStyle) const
{
    if (TCanvas* canvas = Control.GetPaintCanvas())
        FlattenControl(*canvas, WindowRect(Control), Look, Color, FontColor, FontStyle);
    else
        Control.Invalidate();
}

void TNuvEditColorSet::FlattenControl(TCanvas& Canvas, const TRect& Window, const TNuvLookState& Look, TColor Color,
                                      TColor FontColor, TFontStyles FontStyle) const
{
    TCanvasToolsKeeper keep(Canvas);
    const TColor frame = GetFrameColor(Look);
    TRect r = Window;
    // Traced for r = (0,0,100,20): background rings at r and at (1,1,99,19), r = (2,2,98,18); the
    // line runs from (0,19) to (100,19) with pen width BorderSize, and the final background ring
    // lies at (2,2,98,17).
    if (fLineEdit) {
        // Only a line under the text: the edge is painted over in the background.
        FrameWith(Canvas, r, Color);
        InflateRect(r, -1, -1);
        FrameWith(Canvas, r, Color);
        InflateRect(r, -1, -1);
        Canvas.GetPen()->SetStyle(psSolid);
        Canvas.GetPen()->SetColor(frame);
        Canvas.GetPen()->SetWidth(fBorderSize);
        Canvas.MoveTo(r.Left - 2, r.Bottom + 1);
        Canvas.LineTo(r.Right + 2, r.Bottom + 1);
        r.Bottom -= 1;
    } else {
        // The border, after which r lies inside it for the background ring below.
        FrameBorder(Canvas, r, frame, fBorderSize);
    }
    FrameWith(Canvas, r, Color);
}

// ---------------------------------------------------------------------------------------
// TNuvComboColorSet

TNuvComboColorSet::TNuvComboColorSet()
{
    // Adds the list colours after the base levels' defaults.
    LoadFieldDefaults(OwnFields());
}

TNuvColorSetFields TNuvComboColorSet::OwnFields()
{
    using Level = TNuvComboColorSet;
    using D = TNuvColorSetDefaults;
    // The same list rows as TNuvCompleteColorSet's, built from one macro.
    static const TNuvColorSetField fields[] = {TARVIK_LIST_FIELDS};
    return fields;
}

TNuvColorSetFields TNuvComboColorSet::Fields()
{
    return JoinFields<TNuvComboColorSet, TNuvBaseEditColorSet>();
}

void TNuvComboColorSet::LoadDefaults()
{
    TNuvBaseEditColorSet::LoadDefaults();
    LoadFieldDefaults(OwnFields());
}

void TNuvComboColorSet::Assign(const TPersistent& Source)
{
    // A complete set holds the same list colours.
    if (auto* src = dynamic_cast<const TNuvCompleteColorSet*>(&Source))
        CopyFields(OwnFields(), *src);
    else
        AssignLevel<TNuvComboColorSet>(Source);
    // The base levels are then assigned from the same source, ending with the events fired once.
    TNuvBaseEditColorSet::Assign(Source);
}

// ---------------------------------------------------------------------------------------
// TNuvCompleteColorSet

TNuvCompleteColorSet::TNuvCompleteColorSet()
{
    LoadFieldDefaults(OwnFields());
}

// The GroupFrameWidth row starts from the fixed value 1, not from a defaults member.
TNuvColorSetFields TNuvCompleteColorSet::OwnFields()
{
    using Level = TNuvCompleteColorSet;
    using D = TNuvColorSetDefaults;
    // The line colours are not stored.
    static const TNuvColorSetField fields[] = {
        TARVIK_LIST_FIELDS,
        TARVIK_SIZE_FIELD(BoxFrameSize, &D::BoxFrameSize),
        TARVIK_FIELD(BoxFrameColor, &D::BoxFrameColor),
        TARVIK_FIELD(BoxFrameFocusColor, &D::BoxFrameFocusColor),
        TARVIK_FIELD(BoxFrameHotColor, &D::BoxFrameHotColor),
        TARVIK_FIELD(BoxFrameDisabledColor, &D::BoxFrameDisabledColor),
        TARVIK_FIELD(BoxNullColor, &D::BoxNullColor),
        TARVIK_FIELD(ItemRWColor, &D::ItemRWColor),
        TARVIK_FIELD(ItemROColor, &D::ItemROColor),
        TARVIK_FIELD(ItemFocusColor, &D::ItemFocusColor),
        TARVIK_FIELD(ItemHotColor, &D::ItemHotColor),
        TARVIK_FIELD(ItemDisabledColor, &D::ItemDisabledColor),
        TARVIK_FIELD(MarkRWColor, &D::MarkRWColor),
        TARVIK_FIELD(MarkROColor, &D::MarkROColor),
        TARVIK_FIELD(MarkFocusColor, &D::MarkFocusColor),
        TARVIK_FIELD(MarkHotColor, &D::MarkHotColor),
        TARVIK_FIELD(MarkDisabledColor, &D::MarkDisabledColor),
        TARVIK_FIELD(ItemRWFontStyle, &D::ItemRWFontStyle),
        TARVIK_FIELD(ItemROFontStyle, &D::ItemROFontStyle),
        TARVIK_FIELD(ItemFocusFontStyle, &D::ItemFocusFontStyle),
        TARVIK_FIELD(ItemHotFontStyle, &D::ItemHotFontStyle),
        TARVIK_FIELD(ItemStyle, &D::ItemStyle),
        TARVIK_FIELD(HeadingStyle, &D::HeadingStyle),
        TARVIK_FIELD(HeadingColor, &D::HeadingColor),
        TARVIK_FIELD(HeadingFocusColor, &D::HeadingFocusColor),
        TARVIK_FIELD(HeadingHotColor, &D::HeadingHotColor),
        TARVIK_FIELD(HeadingDisabledColor, &D::HeadingDisabledColor),
        TARVIK_FIELD(HeadingBkColor, &D::HeadingBkColor),
        TARVIK_FIELD(HeadingFocusBkColor, &D::HeadingFocusBkColor),
        TARVIK_FIELD(HeadingHotBkColor, &D::HeadingHotBkColor),
        TARVIK_FIELD(HeadingDisabledBkColor, &D::HeadingDisabledBkColor),
        TARVIK_FIELD(HeadingFontStyle, &D::HeadingFontStyle),
        TARVIK_FIELD(HeadingFocusFontStyle, &D::HeadingFocusFontStyle),
        TARVIK_FIELD(HeadingHotFontStyle, &D::HeadingHotFontStyle),
        TARVIK_FIELD(GroupFrameStyle, egfsNormal),
        TARVIK_FIELD(GroupFrameWidth, Integer{1}),
        TARVIK_UNSTORED_FIELD(LineColor, &D::LineColor),
        TARVIK_UNSTORED_FIELD(LineHotColor, &D::LineHotColor),
        TARVIK_UNSTORED_FIELD(LineDisabledColor, &D::LineDisabledColor),
    };
    return fields;
}

TNuvColorSetFields TNuvCompleteColorSet::Fields()
{
    // Joins onto TNuvEditColorSet, so the rows run from TNuvColorSet through the edit levels and
    // end with this table.
    return JoinFields<TNuvCompleteColorSet, TNuvEditColorSet>();
}

void TNuvCompleteColorSet::LoadDefaults()
{
    TNuvEditColorSet::LoadDefaults();
    LoadFieldDefaults(OwnFields());
}

void TNuvCompleteColorSet::Assign(const TPersistent& Source)
{
    // A combo set gives its list colours.
    if (auto* src = dynamic_cast<const TNuvComboColorSet*>(&Source))
        CopyFields(TNuvComboColorSet::OwnFields(), *src);
    else
        AssignLevel<TNuvCompleteColorSet>(Source);
    // The edit levels and the base are then assigned from the same source.
    TNuvEditColorSet::Assign(Source);
}

#undef TARVIK_FIELD
#undef TARVIK_SIZE_FIELD
#undef TARVIK_UNSTORED_FIELD
#undef TARVIK_LIST_FIELDS

} // namespace tarvik
