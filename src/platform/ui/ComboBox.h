#pragma once
// The combo box (QComboBox) and its item list.
#include "platform/rtl/Strings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ValueFace.h"
#include <QComboBox>
#include <QElapsedTimer>
#include <memory>

namespace tarvik {

// ============================================================================
// Combo box

enum TComboBoxStyle : Byte { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox;
using TDrawItemEvent = std::function<void(TWinControl* Control, Integer Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, Integer Index, Integer& Height)>;

// The item list of a combo box, held in the Qt model. Objects are attached per item.
// With Sorted, Add and AddObject insert in order (case-insensitive); Insert does not.
class TComboBoxStrings : public TStrings {
public:
    explicit TComboBoxStrings(TCustomComboBox* Combo) : fCombo(Combo) {}
    Integer GetCount() const override;
    String Get(Integer Index) const override;
    TObject* GetObject(Integer Index) const override;
    void Put(Integer Index, const String& S) override;
    void PutObject(Integer Index, TObject* AObject) override;
    void InsertObject(Integer Index, const String& S, TObject* AObject) override;
    void Delete(Integer Index) override;
    void Clear() override;
    Integer AddObject(const String& S, TObject* AObject) override;

    bool GetSorted() const { return fSorted; }
    void SetSorted(bool Value);

private:
    TCustomComboBox* fCombo;
    bool fSorted = false;
};

namespace detail {

// The combo box's Qt base: a QComboBox whose list opens below the box, DropDownCount rows
// high, in every style (Qt's Fusion style shows the list of a list style as a menu as
// tall as the screen). QComboBox builds its list (a window, a view, a delegate) as soon as
// it is given a font or a style; until the list is needed, or the box first shows, it is
// not built for that alone: a list built later takes the font then, and the box measures
// itself anew as it first shows.
class TQtComboBox : public QComboBox {
public:
    explicit TQtComboBox(QWidget* Parent);

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The control is made: from now on a change of style reaches QComboBox.
    void Made() { fMaking = false; }

private:
    bool HasList() const;

    bool fMaking = true;
    bool fShown = false;
};

} // namespace detail

// The combo box's face to Qt's property system (ValueFace.h).
class TValueComboBox : public detail::TQtComboBox, public TValueFace {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(bool null READ isNull WRITE setNull NOTIFY nullChanged)

public:
    // Every change of the selection or the edit text is a notice.
    explicit TValueComboBox(QWidget* Parent = nullptr);
    ~TValueComboBox() override;

    QVariant value() { return ReadValue(); }
    void setValue(const QVariant& Value) { WriteValue(Value); }
    bool isNull() { return ReadNull(); }
    void setNull(bool Value) { WriteNull(Value); }

signals:
    void valueChanged(const QVariant& value);
    void nullChanged(bool null);

protected:
    bool event(QEvent* e) override;
    void connectNotify(const QMetaMethod& Signal) override;

private:
    QWidget* FaceWidget() override { return this; }
    bool FaceListened() const override;
    void EmitFaceSignals(bool ValueChanged, const QVariant& Value, bool NullChanged, bool Null) override;

    QMetaObject::Connection fIndexNotice, fTextNotice;
};

// A combo box (QComboBox). csDropDown and csSimple have an edit field; the list styles
// do not. The owner-drawn styles draw every item, and the closed box, through DrawItem
// with a canvas (Canvas), state odComboBoxEdit for the box.
//
// OnChange follows the user: typing into the edit field and choosing an item (mouse,
// arrows, wheel, type-ahead) run Change; choosing also runs Select. Setting ItemIndex or
// Text from code runs neither.
//
// Typing moves the selection with the text: after each change the user makes to the edit
// field, ItemIndex is the item the text equals (the case-insensitive search of IndexOf),
// -1 when there is none; Change runs after that, so OnChange sees the new index. With
// AutoComplete a character typed at the end of the text completes it inline from the
// first item that starts with it; the completion is selected, so the next character
// replaces it and Backspace removes it. The list styles have no text: there the
// characters typed within AutoCompleteDelay ms of each other select the first item that
// starts with them, a later one starts a new search; without AutoComplete each character
// selects the next item that starts with it. AutoDropDown opens the list as typing
// starts. While the list is open, typing and the edit keys still go to the edit field
// and the list's cursor follows the text; with AutoCloseUp the list closes as soon as
// typing or an arrow key chooses an item (without it, the arrows move the list's cursor
// and Enter or a click chooses). Enter, Tab and Shift+Tab in the open list choose the
// item under its cursor and close the list, then go on as in the closed box, so the
// form, or the grid the box edits a cell of, sees them.
//
// The focus arriving by anything but a click selects the whole text of the edit field,
// so typing replaces it.
//
// The open list keeps the list look (the window colours, or those DrawItem paints)
// whatever colours the closed box shows. The list is made ready as it first opens.
class TCustomComboBox : public TQtControl<TValueComboBox> {
public:
    explicit TCustomComboBox(TComponent* AOwner = nullptr);
    ~TCustomComboBox() override;

    TComboBoxStyle GetStyle() const { return fStyle; }
    virtual void SetStyle(TComboBoxStyle Value);

    TStrings* GetItems() const { return fItems.get(); }
    virtual void SetItems(const TStrings* Value);
    virtual Integer GetItemIndex() const;
    virtual void SetItemIndex(Integer Value);
    // The edit field's text (list styles: the selected item's text). Setting it on a list
    // style selects the matching item (none when absent).
    String GetText() const;
    void SetText(const String& Value);

    Integer GetDropDownCount() const;
    void SetDropDownCount(Integer Value);
    Integer GetItemHeight() const { return fItemHeight; }
    virtual void SetItemHeight(Integer Value);
    bool GetDroppedDown() const { return fDroppedDown; }
    void SetDroppedDown(bool Value);
    bool GetSorted() const;
    void SetSorted(bool Value);
    TEditCharCase GetCharCase() const { return fCharCase; }
    void SetCharCase(TEditCharCase Value) { fCharCase = Value; }
    Integer GetMaxLength() const { return fMaxLength; }
    void SetMaxLength(Integer Value);
    bool GetAutoComplete() const { return fAutoComplete; }
    void SetAutoComplete(bool Value) { fAutoComplete = Value; }
    Integer GetAutoCompleteDelay() const { return fAutoCompleteDelay; }
    void SetAutoCompleteDelay(Integer Value) { fAutoCompleteDelay = Value < 0 ? 0 : Value; }
    bool GetAutoDropDown() const { return fAutoDropDown; }
    void SetAutoDropDown(bool Value) { fAutoDropDown = Value; }
    bool GetAutoCloseUp() const { return fAutoCloseUp; }
    void SetAutoCloseUp(bool Value) { fAutoCloseUp = Value; }
    // Shown greyed in the empty edit field (list styles: while no item is selected).
    const String& GetTextHint() const { return fTextHint; }
    void SetTextHint(const String& Value);

    Integer GetSelStart() const;
    void SetSelStart(Integer Value);
    Integer GetSelLength() const;
    void SetSelLength(Integer Value);
    String GetSelText() const;
    void SelectAll();
    virtual void Clear();

    // The drawing surface of the item being drawn (unattached outside drawing).
    TCanvas* GetCanvas() const { return fCanvas.get(); }

    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }
    const TNotifyEvent& GetOnSelect() const { return fOnSelect; }
    void SetOnSelect(TNotifyEvent Value) { fOnSelect = std::move(Value); }
    const TNotifyEvent& GetOnDropDown() const { return fOnDropDown; }
    void SetOnDropDown(TNotifyEvent Value) { fOnDropDown = std::move(Value); }
    const TNotifyEvent& GetOnCloseUp() const { return fOnCloseUp; }
    void SetOnCloseUp(TNotifyEvent Value) { fOnCloseUp = std::move(Value); }
    const TDrawItemEvent& GetOnDrawItem() const { return fOnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent Value) { fOnDrawItem = std::move(Value); }
    const TMeasureItemEvent& GetOnMeasureItem() const { return fOnMeasureItem; }
    void SetOnMeasureItem(TMeasureItemEvent Value) { fOnMeasureItem = std::move(Value); }

    void showPopup() override;
    void hidePopup() override;
    void DoEnter() override;

    // -- the value face (ValueFace.h): the text as a QString; the combo box is never
    // null (null selects no item and empties the edit field).
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    void SetFaceNull(bool Value) override;

    // Qt glue for the item delegate.
    void PaintItem(QPainter* Painter, const QRect& Rect, Integer Index, TOwnerDrawState State);
    Integer ItemHeightOf(Integer Index);
    Integer ItemWidthOf(Integer Index);
    bool IsOwnerDraw() const { return fStyle == csOwnerDrawFixed || fStyle == csOwnerDrawVariable; }

protected:
    bool FaceLive() const override { return !Destroying(); }
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // Draws one item: the base paints the background and the item's text (with
    // OnDrawItem assigned, that callback draws instead). The canvas comes prepared with
    // the control's font and colour, or the highlight colours for a selected item.
    virtual void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(Integer Index, Integer& Height);
    // The width an owner-drawn item needs in the open list; 0 (the default) when only
    // its drawing knows: the item then gets the box's width.
    virtual Integer MeasureItemWidth(Integer Index) { return 0; }
    // The item the edited text selects while the user types: the item of that name.
    virtual Integer ItemOfText(const String& Text);

    void DefaultKeyChar(Char Key) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    void ApplyColorToWidget() override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Keys the pipeline leaves to Qt: typing completes, searches and drops the list down.
    void QtKeyPress(QKeyEvent* e) override;
    // Keys that reach the open list.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void UserChose(int Index);
    void BuildEditField();
    void ApplyStyle();
    // Readies the list for opening: key filter, item delegate of the style, list look.
    void PrepareList();
    void ApplyListDelegate();
    void KeepListLook();
    void FitListWidth();
    void ApplyTextHint();
    // The user changed the edit field's text; Typed: by typing a character.
    void EditedByUser(bool Typed);
    void CompleteInline();
    void SelectItemOfText();
    // A character typed into a list style: SearchKey tells which keys search.
    bool SearchKey(const QKeyEvent& E) const;
    void SearchList(QChar Key);
    // The open list's cursor goes to the selected item, else to the first one that starts
    // with the text.
    void FollowInList();
    bool ListKey(QKeyEvent* E);
    // Enter, Tab and Shift+Tab in the open list.
    static bool ListEndingKey(const QKeyEvent& E);
    void ChooseAndPassOn(const QKeyEvent& E);

    std::unique_ptr<TComboBoxStrings> fItems;
    std::unique_ptr<TCanvas> fCanvas;
    TComboBoxStyle fStyle = csDropDown;
    Integer fItemHeight = 16;
    Integer fMaxLength = 0;
    TEditCharCase fCharCase = ecNormal;
    bool fDroppedDown = false;
    bool fListPrepared = false;
    bool fAutoComplete = true;
    bool fAutoDropDown = false;
    bool fAutoCloseUp = false;
    Integer fAutoCompleteDelay = 500;
    String fTextHint;
    bool fInQtKey = false;     // a key is being handed to Qt
    bool fEditedInKey = false; // and it changed the text
    QString fSearch;           // the list styles' search and when it was last extended
    QElapsedTimer fSearchClock;
    TNotifyEvent fOnChange, fOnSelect, fOnDropDown, fOnCloseUp;
    TDrawItemEvent fOnDrawItem;
    TMeasureItemEvent fOnMeasureItem;
};

class TComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
};

} // namespace tarvik
