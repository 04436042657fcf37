// The controls: combo box items and events, owner drawing, colours and fonts that
// follow the parent, the paint hook, window styles, panel, speed button, label, form,
// screen cursor and the dialog services.
#include "UiTestUtil.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDialogs.h"
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::test;

namespace {

// Turns a small integer into a TObject pointer, so that items can carry object values that are
// told apart by number. The tests only compare these pointers and never follow them.
TObject* Tag(std::uintptr_t V)
{
    return reinterpret_cast<TObject*>(V);
}

// Grabs what the widget has painted and reads one pixel as a TColor, so checks compare rendered
// output rather than property values. Each call grabs again, so a pixel read after SetBevelOuter
// shows the new bevel.
TColor PixelOf(QWidget* W, int X, int Y)
{
    return QColorToColor(W->grab().toImage().pixelColor(X, Y));
}

} // namespace

// -- Combo box

TEST(ComboBox, ItemsCarryObjectsAndSortedListsInsertInOrder)
{
    TComboBox combo(nullptr);
    TStrings* items = combo.GetItems();
    items->AddObject(u"pear", Tag(3));
    items->AddObject(u"Apple", Tag(1));
    EXPECT_EQ(combo.GetItemIndex(), -1); // adding selects nothing
    // Switching sorting on re-sorts the existing items without regard to case, so "Apple" comes
    // before "pear", and each object moves with its string: Tag(1) is now at index 0.
    combo.SetSorted(true);
    EXPECT_EQ(items->Strings(0), u"Apple");
    EXPECT_EQ(items->Objects(0), Tag(1));
    // With sorting on, AddObject returns the place it chose: "banana" falls between "Apple" and
    // "pear", so the result is 1.
    EXPECT_EQ(items->AddObject(u"banana", Tag(2)), 1);
    items->Insert(0, u"zebra"); // Insert keeps its place
    EXPECT_EQ(items->ToVector(), (std::vector<String>{u"zebra", u"Apple", u"banana", u"pear"}));
    // IndexOf ignores case: "PEAR" finds "pear", which is at 3 after "zebra" was inserted at the
    // front.
    EXPECT_EQ(items->IndexOf(u"PEAR"), 3);
    EXPECT_EQ(items->IndexOfObject(Tag(2)), 2);
    EXPECT_THROW(items->Strings(9), EListError);
    items->Delete(0);
    EXPECT_EQ(items->Count(), 3);
    // Clear empties the item list and the text together.
    combo.Clear();
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(combo.GetText(), u"");
}

TEST(ComboBox, OnChangeFollowsTheUserNotTheCode)
{
    ShownForm f;
    auto* combo = f.Add<TComboBox>(10, 10);
    // csDropDownList has no edit field, so the text can only name an item.
    combo->SetStyle(csDropDownList);
    combo->GetItems()->SetText(u"one\ntwo\nthree");
    std::vector<std::string> events;
    combo->SetOnChange([&](TObject*) { events.push_back("change " + std::to_string(combo->GetItemIndex())); });
    combo->SetOnSelect([&](TObject*) { events.push_back("select"); });
    f.Show();
    combo->SetFocus();

    combo->SetItemIndex(0);
    combo->SetText(u"THREE"); // a list style selects the matching item
    EXPECT_EQ(combo->GetItemIndex(), 2);
    combo->SetText(u"none");
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_TRUE(events.empty());

    combo->SetItemIndex(0);
    // The Down key moves from 0 to 1. OnChange runs first and already reads the new index 1;
    // OnSelect runs after it.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "select"}));
    EXPECT_EQ(combo->GetText(), u"two");
}

TEST(ComboBox, TypingIntoTheEditFieldRunsTheKeyPipelineAndOnChange)
{
    ShownForm f;
    auto* combo = f.Add<TComboBox>(10, 10);
    combo->GetItems()->Add(u"alpha");
    int changes = 0;
    std::vector<Char> typed;
    combo->SetOnChange([&](TObject*) { ++changes; });
    combo->SetOnKeyPress([&](TObject*, Char& K) {
        typed.push_back(K);
        // Setting K to 0 swallows the key: '!' is recorded in typed, giving 4 entries, but it is
        // not inserted and raises no OnChange. That leaves "abc" and 3 changes.
        if (K == u'!') K = 0;
    });
    f.Show();
    combo->SetFocus();
    QTest::keyClicks(combo, "ab!c");
    EXPECT_EQ(combo->GetText(), u"abc");
    EXPECT_EQ(combo->GetItemIndex(), -1);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(typed.size(), 4u);
    combo->SetText(u"alpha"); // from code: no change notice, index stays
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(combo->GetItemIndex(), -1);
}

namespace {

// Records each DrawItem call and fills the given rectangle with red, so the test can see that
// painting went through the override.
class DrawnCombo : public TComboBox {
public:
    using TComboBox::TComboBox;
    std::vector<std::pair<Integer, TOwnerDrawState>> Calls;

protected:
    void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) override
    {
        Calls.push_back({Index, State});
        GetCanvas()->GetBrush()->SetColor(clRed);
        GetCanvas()->FillRect(Rect);
    }
};

} // namespace

TEST(ComboBox, OwnerDrawnBoxIsDrawnThroughDrawItem)
{
    ShownForm f;
    auto* combo = f.Add<DrawnCombo>(10, 10);
    // csOwnerDrawFixed sends item painting to DrawItem. Every item then has the height set on the
    // next line, which ItemHeightOf(0) confirms.
    combo->SetStyle(csOwnerDrawFixed);
    combo->SetItemHeight(17);
    combo->GetItems()->Add(u"first");
    combo->GetItems()->Add(u"second");
    combo->SetItemIndex(1);
    f.Show();
    QImage img = combo->grab().toImage();
    ASSERT_FALSE(combo->Calls.empty());
    // The last paint drew the selected item, 1, into the closed box's edit area, which the state
    // marks with odComboBoxEdit.
    EXPECT_EQ(combo->Calls.back().first, 1);
    EXPECT_TRUE(combo->Calls.back().second.Contains(odComboBoxEdit));
    EXPECT_EQ(QColorToColor(img.pixelColor(combo->width() / 3, combo->height() / 2)), clRed);
    EXPECT_EQ(combo->ItemHeightOf(0), 17);

    std::vector<std::string> events;
    combo->SetOnDropDown([&](TObject*) { events.push_back("drop"); });
    combo->SetOnCloseUp([&](TObject*) { events.push_back("close"); });
    // Opening and closing the list from code raises OnDropDown and then OnCloseUp, each once; item
    // changes made from code raise no OnChange.
    combo->SetDroppedDown(true);
    EXPECT_TRUE(combo->GetDroppedDown());
    combo->SetDroppedDown(false);
    EXPECT_EQ(events, (std::vector<std::string>{"drop", "close"}));
}

// -- Colours and fonts

TEST(ControlAppearance, ParentColourAndFontFollowTheParent)
{
    // The owner is on the stack and frees the panel and the edit it owns when the test ends.
    TComponent owner(nullptr);
    auto* panel = new TPanel(&owner);
    auto* edit = new TEdit(&owner);
    EXPECT_EQ(edit->GetColor(), clWindow);
    EXPECT_FALSE(edit->GetParentColor());
    edit->SetParent(panel);
    // Turning ParentColor on takes the parent's colour at once (a panel defaults to clBtnFace).
    // Later panel colours follow, down to the Qt palette's Base role: clYellow is 255,255,0.
    edit->SetParentColor(true);
    EXPECT_EQ(edit->GetColor(), clBtnFace);
    panel->SetColor(clYellow);
    EXPECT_EQ(edit->GetColor(), clYellow);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 0));
    edit->SetColor(clAqua); // an own colour ends the link
    EXPECT_FALSE(edit->GetParentColor());
    panel->SetColor(clGreen);
    EXPECT_EQ(edit->GetColor(), clAqua);

    // ParentFont starts on, and changing a parent font property reaches the child without ending
    // the link.
    EXPECT_TRUE(edit->GetParentFont());
    panel->GetFont()->SetStyle({fsItalic});
    EXPECT_TRUE(edit->GetFont()->GetStyle().Contains(fsItalic));
    EXPECT_TRUE(edit->GetParentFont());
    // An own font change ends the link, and the font colour goes into the palette's Text role.
    edit->GetFont()->SetColor(clRed);
    EXPECT_FALSE(edit->GetParentFont());
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    panel->GetFont()->SetHeight(-20);
    EXPECT_NE(edit->GetFont()->GetHeight(), -20);
    // Turning ParentFont on again copies the parent's current font, so the height of -20 set while
    // unlinked now arrives.
    edit->SetParentFont(true);
    EXPECT_EQ(edit->GetFont()->GetHeight(), -20);
}

// Adding the label through a Qt layout gives it a Qt parent without SetParent. The control still
// reports the host as its parent and picks up the host's 14-point font.
TEST(ControlAppearance, PlacingIntoAQtLayoutRunsTheParentSetter)
{
    QWidget host;
    host.setFont(QFont(QStringLiteral("Monospace"), 14));
    TComponent owner(nullptr);
    auto* label = new TLabel(&owner);
    host.setLayout(new QVBoxLayout);
    host.layout()->addWidget(label);
    EXPECT_EQ(label->GetParent(), &host);
    EXPECT_EQ(label->GetFont()->GetSize(), 14);
}

namespace {

// The frame hook draws a red one-pixel outline. CreateParams ORs Extra.Style into the inherited
// style, so a test can add window-style bits before RecreateWnd.
class FramedEdit : public TEdit {
public:
    using TEdit::TEdit;
    bool CanvasOutsidePaint = true;
    int Frames = 0;
    TCreateParams Extra;

protected:
    void WMNCPaint(TCanvas& Canvas) override
    {
        ++Frames;
        EXPECT_EQ(GetPaintCanvas(), &Canvas);
        Canvas.GetBrush()->SetColor(clRed);
        Canvas.FrameRect(Rect(0, 0, GetWidth(), GetHeight()));
    }
    void CreateParams(TCreateParams& Params) override
    {
        // The base runs first so that the inherited style bits stay; Extra only adds bits.
        TEdit::CreateParams(Params);
        Params.Style |= Extra.Style;
    }
};

} // namespace

TEST(ControlAppearance, PaintHookDrawsOverThePlatformPainting)
{
    ShownForm f;
    auto* edit = f.Add<FramedEdit>(10, 10);
    f.Show();
    EXPECT_EQ(edit->GetPaintCanvas(), nullptr);
    QImage img = edit->grab().toImage();
    EXPECT_GE(edit->Frames, 1);
    // Both corners are red because the frame hook paints on top of the platform's painting of the
    // edit.
    EXPECT_EQ(QColorToColor(img.pixelColor(0, 0)), clRed);
    EXPECT_EQ(QColorToColor(img.pixelColor(edit->width() - 1, edit->height() - 1)), clRed);
}

namespace {

// A scroll-area control (as list boxes are): its content is painted by the viewport.
class ScrollProbe : public TQtControl<QListWidget> {
public:
    using TQtControl<QListWidget>::TQtControl;
    int Paints = 0, Frames = 0;

protected:
    void Paint(TCanvas& Canvas) override
    {
        ++Paints;
        Canvas.GetBrush()->SetColor(clRed);
        // Content is painted in viewport coordinates at the viewport's size, while the frame hook
        // covers the whole widget.
        Canvas.FillRect(Rect(0, 0, viewport()->width(), viewport()->height()));
    }
    void WMNCPaint(TCanvas& Canvas) override
    {
        ++Frames;
        Canvas.GetBrush()->SetColor(clBlue);
        Canvas.FillRect(Rect(0, 0, width(), height()));
    }
};

} // namespace

TEST(ControlAppearance, ScrollAreaPaintsItsContentOnTheViewport)
{
    ShownForm f;
    auto* list = f.Add<ScrollProbe>(10, 10);
    list->SetBounds(10, 10, 120, 80);
    f.Show();
    QImage img = list->grab().toImage();
    EXPECT_GE(list->Paints, 1);
    EXPECT_GE(list->Frames, 1);
    // The viewport's geometry is relative to the list, which matches the coordinates of the
    // grabbed image.
    const QPoint inside = list->viewport()->geometry().center();
    EXPECT_EQ(QColorToColor(img.pixelColor(inside)), clRed);
    // A positive viewport offset means a band at (0,0) lies outside the viewport, where only the
    // frame hook paints blue. The red centre shows the frame did not cover the content.
    ASSERT_GT(list->viewport()->x(), 0); // there is a frame to paint
    EXPECT_EQ(QColorToColor(img.pixelColor(0, 0)), clBlue);
    EXPECT_EQ(list->GetPaintCanvas(), nullptr);
}

namespace {

// An editor in the way the suite's editors extend the edit: its own text rules.
class ShadowEdit : public TEdit {
public:
    using TEdit::TEdit;
    std::vector<std::string> Calls;
    // Each override changes the value in a visible way (brackets, "!", doubling), so results show
    // whether the derived code ran.
    String GetText() const override { return u"[" + TEdit::GetText() + u"]"; }
    void SetText(const String& Value) override
    {
        Calls.push_back("SetText");
        TEdit::SetText(Value + u"!");
    }
    void SetReadOnly(bool Value) override
    {
        Calls.push_back("SetReadOnly");
        TEdit::SetReadOnly(Value);
    }
    Integer GetMaxLength() const override { return TEdit::GetMaxLength() * 2; }
    void SetMaxLength(Integer Value) override
    {
        Calls.push_back("SetMaxLength");
        TEdit::SetMaxLength(Value);
    }
    void Clear() override
    {
        Calls.push_back("Clear");
        TEdit::Clear();
    }
};

} // namespace

TEST(Edit, CallsThroughTheBaseReachTheDerivedEditor)
{
    ShownForm f;
    auto* shadow = f.Add<ShadowEdit>(10, 10);
    // Calls go through a TCustomEdit reference, so the results show virtual dispatch reaching
    // ShadowEdit.
    TCustomEdit& edit = *shadow;
    edit.SetText(u"ab");
    // "ab" is stored as "ab!" and read back as "[ab!]".
    EXPECT_EQ(edit.GetText(), u"[ab!]");
    edit.SetReadOnly(true);
    edit.SetMaxLength(4);
    // The base stores 4, and the override reads back 8.
    EXPECT_EQ(edit.GetMaxLength(), 8);
    edit.Clear();
    // The edit's own code works on the window text, not through the derived rules.
    EXPECT_EQ(shadow->text(), QString());
    EXPECT_EQ(shadow->Calls, (std::vector<std::string>{"SetText", "SetReadOnly", "SetMaxLength", "Clear"}));
}

TEST(ControlAppearance, RecreateWndAppliesTheWindowStyle)
{
    ShownForm f;
    auto* edit = f.Add<FramedEdit>(10, 10);
    f.Show();
    EXPECT_TRUE(edit->alignment() & Qt::AlignLeft);
    edit->Extra.Style = ES_RIGHT | ES_READONLY | ES_UPPERCASE;
    // RecreateWnd re-runs CreateParams and maps the ES_ bits onto the Qt widget: ES_RIGHT gives
    // right alignment and ES_READONLY makes it read-only.
    edit->RecreateWnd();
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_TRUE(edit->isReadOnly());
    // Extra is cleared first because the test expects SetAlignment to rebuild the style through
    // CreateParams. Read-only is gone afterwards because ES_READONLY is no longer added.
    edit->Extra.Style = 0;
    edit->SetAlignment(taCenter);
    EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(edit->isReadOnly());
    edit->SetBorderStyle(bsNone);
    EXPECT_FALSE(edit->hasFrame());
}

// -- Panel, speed button, label

TEST(Panel, RaisedBevelAndCaption)
{
    ShownForm f;
    auto* panel = f.Add<TPanel>(10, 10);
    // At 60×30 the bottom-right pixel is (59, 29).
    panel->SetBounds(10, 10, 60, 30);
    EXPECT_EQ(panel->GetColor(), clBtnFace);
    EXPECT_FALSE(panel->GetTabStop());
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
    f.Show();
    // A raised bevel is light at the top left and shadowed at the bottom right, with the face
    // colour inside. ColorToRGB resolves the system colours so they can be compared with painted
    // pixels.
    EXPECT_EQ(PixelOf(panel, 0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelOf(panel, 59, 29), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(panel, 5, 5), ColorToRGB(clBtnFace));
    // A lowered bevel swaps the two edge colours.
    panel->SetBevelOuter(bvLowered);
    EXPECT_EQ(PixelOf(panel, 0, 0), ColorToRGB(clBtnShadow));
    panel->SetBorderStyle(bsSingle);
    EXPECT_EQ(panel->GetClientWidth(), 58);
}

TEST(SpeedButton, ClicksOncePerPressAndRepeatsWhileHeld)
{
    ShownForm f;
    auto* btn = f.Add<TSpeedButton>(10, 10);
    int clicks = 0;
    btn->SetOnClick([&](TObject* S) {
        EXPECT_EQ(S, btn);
        ++clicks;
    });
    TBitmap glyph;
    // A plain white 9×7 bitmap is enough to give the button a non-null icon.
    glyph.SetSize(9, 7);
    glyph.GetCanvas()->GetBrush()->SetColor(clWhite);
    glyph.GetCanvas()->FillRect(Rect(0, 0, 9, 7));
    btn->SetGlyph(&glyph);
    EXPECT_FALSE(btn->icon().isNull());
    EXPECT_EQ(btn->focusPolicy(), Qt::NoFocus);
    f.Show();

    QTest::mouseClick(btn, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Click from code raises OnClick just as a mouse click does.
    btn->Click();
    EXPECT_EQ(clicks, 2);

    clicks = 0;
    // With a 20 ms interval, a 200 ms hold leaves room for several repeats. The check asks only
    // for a lower bound, so it does not depend on exact timer timing.
    btn->SetRepeatInterval(20);
    btn->SetAutoRepeat(true);
    QTest::mousePress(btn, Qt::LeftButton);
    QTest::qWait(200);
    QTest::mouseRelease(btn, Qt::LeftButton);
    EXPECT_GE(clicks, 2); // at least one repeat and the release
}

TEST(Label, AutoSizeFollowsTheCaption)
{
    TComponent owner(nullptr);
    auto* label = new TLabel(&owner);
    label->SetCaption(u"x");
    Integer narrow = label->GetWidth();
    label->SetCaption(u"a much longer caption");
    EXPECT_GT(label->GetWidth(), narrow);
    // AutoSize is on by default, so the width followed the caption; once it is off, the width
    // stays at 10 whatever the caption.
    label->SetAutoSize(false);
    label->SetWidth(10);
    label->SetCaption(u"another long caption");
    EXPECT_EQ(label->GetWidth(), 10);
}

// -- Form, screen, services

TEST(Form, CreateAndDestroyNoticesRunOnce)
{
    std::vector<std::string> events;
    // The form has no owner so that the test can delete it and watch OnDestroy.
    auto* form = new TForm(nullptr);
    form->SetOnCreate([&](TObject*) { events.push_back("create"); });
    form->SetOnDestroy([&](TObject*) { events.push_back("destroy"); });
    form->SetCaption(u"Caption");
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    // The handlers are set before AfterConstruction, which raises OnCreate; the later Show adds no
    // second notice.
    form->AfterConstruction();
    form->Show(); // created already: no second notice
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Caption"));
    EXPECT_EQ(form->GetClientWidth(), 300);
    form->Close(); // a form that is not the main form hides
    EXPECT_FALSE(form->isVisible());
    // Deleting the form raises OnDestroy once, so the log holds exactly two events.
    delete form;
    EXPECT_EQ(events, (std::vector<std::string>{"create", "destroy"}));
}

TEST(ScreenCursor, OverridesTheCursorAndServesTheRuntime)
{
    // Any cursor other than crDefault becomes a Qt override cursor: crHourGlass gives WaitCursor
    // and crIBeam gives IBeamCursor.
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crIBeam);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    // One crDefault leaves no override behind, even after two cursors were set.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Installing the services routes the runtime's cursor to the screen.
    TMessageBoxService box = SetMessageBoxService({});
    TCursorService cursor = SetCursorService({});
    InstallUiServices();
    // Once the services are installed, the runtime's SetScreenCursor reaches Screen, and
    // GetScreenCursor reads the same value back.
    SetScreenCursor(crHourGlass);
    EXPECT_EQ(Screen->GetCursor(), crHourGlass);
    EXPECT_EQ(GetScreenCursor(), crHourGlass);
    SetScreenCursor(crDefault);
    SetMessageBoxService(box);
    SetCursorService(cursor);
}

TEST(ColorDialog, CustomColoursRoundTripThroughTheDialogService)
{
    TColorDialog dlg(nullptr);
    // Entries are name=RRGGBB hex. "ColorB=zz" is not hex and "Other" is not a colour name.
    dlg.GetCustomColors()->SetText(u"ColorA=FF0000\nColorC=00ff80\nColorB=zz\nOther=1");
    auto parsed = TColorDialog::ParseCustomColors(*dlg.GetCustomColors());
    // A parsed entry lands in the slot given by its name's letter. FF0000 lists red first, while
    // TColor keeps red in the low byte; the unparsable B slot holds clNone, and "Other" is
    // ignored.
    EXPECT_EQ(parsed[0], clRed);
    EXPECT_EQ(parsed[1], clNone);
    EXPECT_EQ(parsed[2], RGB(0, 255, 128));

    dlg.SetColor(clBlue);
    TColor started = clNone;
    bool confirm = false;
    // The service gets the colour and the 16 custom slots by reference. Returning false cancels,
    // and the dialog keeps everything it had.
    TColorDialogService previous = SetColorDialogService([&](TColor& C, std::array<TColor, 16>& Custom) {
        started = C;
        if (!confirm) return false;
        C = clLime;
        Custom[3] = clNavy;
        return true;
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(started, clBlue);
    EXPECT_EQ(dlg.GetColor(), clBlue);
    // After the cancel, the custom list still holds its four raw lines, the bad ones included.
    EXPECT_EQ(dlg.GetCustomColors()->Count(), 4);

    confirm = true;
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.GetColor(), clLime);
    // A confirmed dialog rewrites the list with one entry for each of the 16 slots, in upper-case
    // RRGGBB.
    ASSERT_EQ(dlg.GetCustomColors()->Count(), 16);
    EXPECT_EQ(dlg.GetCustomColors()->Strings(0), u"ColorA=FF0000");
    // Slot B, which held clNone, is written as FFFFFF.
    EXPECT_EQ(dlg.GetCustomColors()->Strings(1), u"ColorB=FFFFFF");
    EXPECT_EQ(dlg.GetCustomColors()->Strings(2), u"ColorC=00FF80");
    // clNavy is 0x800000 as a TColor, which is written in RRGGBB order as 000080.
    EXPECT_EQ(dlg.GetCustomColors()->Strings(3), u"ColorD=000080");
    SetColorDialogService(previous);
}

// -- Notices and the context menu

namespace {

// Logs each notice and then passes it on to the base, so the default handling still runs.
class NoticeEdit : public TEdit {
public:
    using TEdit::TEdit;
    std::vector<std::string> Notices;

protected:
    void CMEnabledChanged() override
    {
        Notices.push_back("enabled");
        TEdit::CMEnabledChanged();
    }
    void CMFontChanged() override
    {
        Notices.push_back("font");
        TEdit::CMFontChanged();
    }
    void CMMouseEnter() override
    {
        Notices.push_back("mouse enter");
        TEdit::CMMouseEnter();
    }
    void CMMouseLeave() override
    {
        Notices.push_back("mouse leave");
        TEdit::CMMouseLeave();
    }
};

} // namespace

TEST(ControlNotices, EnabledFontAndMouseNoticesRunOncePerChange)
{
    ShownForm f;
    auto* edit = f.Add<NoticeEdit>(10, 10);
    f.Show();
    // Notices raised while the form was being shown are dropped before counting starts.
    edit->Notices.clear();
    int hovers = 0;
    edit->SetOnMouseEnter([&](TObject*) { ++hovers; });
    edit->SetEnabled(false);
    // A second SetEnabled(false) changes nothing and adds no notice, so the three calls give two
    // "enabled" entries.
    edit->SetEnabled(false);
    edit->SetEnabled(true);
    edit->GetFont()->SetStyle({fsBold});
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(edit, &enter);
    QCoreApplication::sendEvent(edit, &enter); // still inside: no second notice
    EXPECT_TRUE(edit->MouseInControl());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(edit, &leave);
    EXPECT_EQ(edit->Notices, (std::vector<std::string>{"enabled", "enabled", "font", "mouse enter", "mouse leave"}));
    // OnMouseEnter ran once, matching the single "mouse enter" notice.
    EXPECT_EQ(hovers, 1);
}

TEST(ControlNotices, ContextMenuRequestsCanBeRefusedOrShowThePopupMenu)
{
    ShownForm f;
    auto* edit = f.Add<TEdit>(10, 10);
    f.Show();
    bool refuse = true;
    std::vector<TPoint> asked;
    edit->SetOnContextPopup([&](TObject*, TPoint P, bool& Handled) {
        asked.push_back(P);
        Handled = refuse;
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(3, 4), edit->mapToGlobal(QPoint(3, 4)));
    QCoreApplication::sendEvent(edit, &request);
    // A handler that sets Handled shows no menu at all.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    refuse = false;
    TPopupMenu menu(nullptr);
    int popups = 0;
    menu.SetOnPopup([&](TObject*) { ++popups; });
    menu.Add(u"Item");
    edit->SetPopupMenu(&menu);
    menu.SetAutoPopup(false); // without AutoPopup the platform's own menu shows
    QCoreApplication::sendEvent(edit, &request);
    EXPECT_EQ(popups, 0);
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
    menu.SetAutoPopup(true);
    QCoreApplication::sendEvent(edit, &request);
    EXPECT_EQ(popups, 1);
    // With AutoPopup on, the menu raises OnPopup once and records the edit as the control that
    // opened it.
    EXPECT_EQ(menu.GetPopupComponent(), edit);
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
    // OnContextPopup ran for all three requests, the refused one included.
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], Point(3, 4));
    // The menu is a local destroyed before the form, so the edit is detached from it first.
    edit->SetPopupMenu(nullptr);
}

TEST(ApplicationObject, RunShowsTheMainFormAndFreesTheFormsAfterwards)
{
    TForm* main = nullptr;
    std::vector<std::string> events;
    // The first form created becomes the main form and is owned by Application.
    Application->CreateForm(main);
    EXPECT_EQ(Application->GetMainForm(), main);
    EXPECT_EQ(main->GetOwner(), static_cast<TComponent*>(Application));
    // The QPointer turns null once the widget is deleted, which shows that Run freed the form.
    QPointer<QWidget> watch(main);
    main->SetOnShow([&](TObject*) {
        events.push_back("show");
        // Terminate is queued with a zero timer, so it runs from the event loop that Run is
        // serving, after OnShow has returned.
        QTimer::singleShot(0, [] { Application->Terminate(); });
    });
    main->SetOnDestroy([&](TObject*) { events.push_back("destroy"); });
    Application->Run();
    EXPECT_EQ(events, (std::vector<std::string>{"show", "destroy"}));
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(Application->GetMainForm(), nullptr);
}
