#pragma once
// The edit control, the combo box and the label.
#include "platform/rtl/Strings.h"
#include "platform/ui/Controls.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace tarvik {

class TEditLines;

// ============================================================================
// TCustomEdit: an edit (QLineEdit), single-line unless its window style carries
// ES_MULTILINE; a multi-line edit keeps its text in a plain-text view laid over the line
// edit (EditLines.h) and reads and writes lines separated by '\n' (CR LF and CR given to
// SetText or pasted become '\n'). Enter (and Ctrl+Enter) typed into a multi-line edit
// inserts a line break, Tab one when the edit wants tabs.
//
// Text changes from the keyboard pass the key pipeline of TWinControl; the default
// character handling inserts printable characters (respecting ReadOnly, MaxLength,
// CharCase and NumbersOnly) and runs the control characters: Ctrl+A select all, Ctrl+C
// copy, Ctrl+V paste (WMPaste), Ctrl+X cut (WMCut), Ctrl+Z undo, Backspace. Shift+Insert
// pastes and Shift+Delete cuts through the same two hooks, as do the context menu and
// middle-click paste; a derived control refuses them by not calling the base.
// MaxLength limits typing and pasting only: SetText keeps a longer text whole.
class TCustomEdit : public TQtControl<QLineEdit> {
public:
    explicit TCustomEdit(TComponent* AOwner = nullptr);
    ~TCustomEdit() override;

    // The window text. Text, ReadOnly, MaxLength and Clear are virtual so that editors
    // built on the edit keep their meaning when reached through a TCustomEdit; the edit's
    // own code works on the window text and calls its own versions.
    virtual String GetText() const;
    virtual void SetText(const String& Value);
    Integer GetTextLen() const { return static_cast<Integer>(EditText().size()); }

    // Selection: positions count from 0; without a selection SelStart is the caret.
    Integer GetSelStart() const;
    void SetSelStart(Integer Value);
    Integer GetSelLength() const;
    void SetSelLength(Integer Value);
    String GetSelText() const;
    void SetSelText(const String& Value);
    void SelectAll();
    void ClearSelection();
    virtual void Clear();

    virtual Integer GetMaxLength() const { return fMaxLength; }
    virtual void SetMaxLength(Integer Value);
    bool GetReadOnly() const { return fReadOnly; }
    virtual void SetReadOnly(bool Value);
    // Set by every edit the user makes (typing, paste, cut, undo); SetText leaves it.
    bool GetModified() const { return fModified; }
    void SetModified(bool Value) { fModified = Value; }
    bool GetAutoSelect() const { return fAutoSelect; }
    void SetAutoSelect(bool Value) { fAutoSelect = Value; }
    // With AutoSize the height follows the font.
    bool GetAutoSize() const { return fAutoSize; }
    virtual void SetAutoSize(bool Value);
    TAlignment GetAlignment() const { return fAlignment; }
    void SetAlignment(TAlignment Value);
    Char GetPasswordChar() const { return fPasswordChar; }
    void SetPasswordChar(Char Value);
    TBorderStyle GetBorderStyle() const { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TEditCharCase GetCharCase() const { return fCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool GetNumbersOnly() const { return fNumbersOnly; }
    void SetNumbersOnly(bool Value);
    String GetTextHint() const;
    void SetTextHint(const String& Value);
    bool GetHideSelection() const { return fHideSelection; }
    void SetHideSelection(bool Value) { fHideSelection = Value; }

    bool CanUndo() const;
    void Undo();
    void ClearUndo();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    const TNotifyEvent& GetOnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }

    // Whether the window style currently makes the edit multi-line.
    bool StyleMultiLine() const { return fLines != nullptr; }

protected:
    // Every text change, from the user or from code (EN_CHANGE).
    virtual void Change();
    // Paste and cut requests (WM_PASTE, WM_CUT); the base does them.
    virtual void WMPaste();
    virtual void WMCut();
    // The text a paste would insert: the clipboard's, or the selection clipboard's while a
    // middle click pastes.
    QString PasteSourceText() const;
    void DoEnter() override;

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd(const TCreateParams& Params) override;
    void DefaultKeyDown(QKeyEvent* Event, Word Key) override;
    void DefaultKeyChar(Char Key) override;
    void CMFontChanged() override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    void AdjustHeight();

    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Keys the edit leaves to the platform go to the text area of a multi-line edit.
    void QtKeyPress(QKeyEvent* e) override;

private:
    friend class TEditLines;
    // The text and selection wherever they live (line edit or multi-line view).
    QString EditText() const;
    void SetEditText(const QString& Value);
    int CaretPosition() const;
    int SelectionStartPosition() const; // -1 without a selection
    QString SelectedEditText() const;
    bool HasSelection() const;
    void SelectRange(int Start, int Length);
    void ReplaceSelection(const QString& Value);
    void SetQtReadOnly(bool Value);
    void SetMultiLineView(bool On);
    void PlaceLines();
    void ShowContextMenu(QContextMenuEvent* e);
    // A middle click pastes the selection clipboard where it lands; false for other
    // clicks (or without a selection clipboard).
    bool MiddleClickPaste(const QMouseEvent& e);
    void PasteSelectionAt(const QPoint& Pos);

    void InsertText(const QString& Text);
    QString ApplyCharCase(QString Value) const;

    Integer fMaxLength = 0;
    bool fReadOnly = false;
    bool fModified = false;
    bool fAutoSelect = true;
    bool fAutoSize = true;
    bool fHideSelection = true;
    bool fNumbersOnly = false;
    bool fInSetText = false;
    bool fPasteFromSelection = false;
    TAlignment fAlignment = taLeftJustify;
    Char fPasswordChar = 0;
    TBorderStyle fBorderStyle = bsSingle;
    TEditCharCase fCharCase = ecNormal;
    // in force from the window style
    TEditCharCase fStyleCharCase = ecNormal;
    bool fStyleNumbers = false;
    TEditLines* fLines = nullptr; // the text area while multi-line
    QString fLinesText;           // its text as last reported
    TNotifyEvent fOnChange;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};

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

// A combo box (QComboBox). csDropDown and csSimple have an edit field; the list styles
// do not. The owner-drawn styles draw every item, and the closed box, through DrawItem
// with a canvas (Canvas), state odComboBoxEdit for the box.
//
// OnChange follows the user: typing into the edit field and choosing an item (mouse,
// arrows, wheel, type-ahead) run Change; choosing also runs Select. Setting ItemIndex or
// Text from code runs neither.
class TCustomComboBox : public TQtControl<QComboBox> {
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
    bool GetAutoDropDown() const { return fAutoDropDown; }
    void SetAutoDropDown(bool Value) { fAutoDropDown = Value; }
    bool GetAutoCloseUp() const { return fAutoCloseUp; }
    void SetAutoCloseUp(bool Value) { fAutoCloseUp = Value; }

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

    // Qt glue for the item delegate.
    void PaintItem(QPainter* Painter, const QRect& Rect, Integer Index, TOwnerDrawState State);
    Integer ItemHeightOf(Integer Index);
    bool IsOwnerDraw() const { return fStyle == csOwnerDrawFixed || fStyle == csOwnerDrawVariable; }

protected:
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // Draws one item: the base paints the background and the item's text (with
    // OnDrawItem assigned, that callback draws instead). The canvas comes prepared with
    // the control's font and colour, or the highlight colours for a selected item.
    virtual void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State);
    virtual void MeasureItem(Integer Index, Integer& Height);

    void DefaultKeyChar(Char Key) override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    void ApplyColorToWidget() override;
    void paintEvent(QPaintEvent* e) override;

private:
    void UserChose(int Index);
    void ConnectEdit();
    void ApplyStyle();

    std::unique_ptr<TComboBoxStrings> fItems;
    std::unique_ptr<TCanvas> fCanvas;
    TComboBoxStyle fStyle = csDropDown;
    Integer fItemHeight = 16;
    Integer fMaxLength = 0;
    TEditCharCase fCharCase = ecNormal;
    bool fDroppedDown = false;
    bool fAutoComplete = true;
    bool fAutoDropDown = false;
    bool fAutoCloseUp = false;
    TNotifyEvent fOnChange, fOnSelect, fOnDropDown, fOnCloseUp;
    TDrawItemEvent fOnDrawItem;
    TMeasureItemEvent fOnMeasureItem;
};

class TComboBox : public TCustomComboBox {
public:
    using TCustomComboBox::TCustomComboBox;
};

// ============================================================================
// TLabel: a text (QLabel). With AutoSize it takes the size of its caption.

enum TTextLayout : Byte { tlTop, tlCenter, tlBottom };

class TLabel : public TQtControl<QLabel, TControl> {
public:
    explicit TLabel(TComponent* AOwner = nullptr);

    String GetCaption() const;
    void SetCaption(const String& Value);
    TAlignment GetAlignment() const { return fAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout GetLayout() const { return fLayout; }
    void SetLayout(TTextLayout Value);
    bool GetAutoSize() const { return fAutoSize; }
    void SetAutoSize(bool Value);
    bool GetWordWrap() const { return wordWrap(); }
    void SetWordWrap(bool Value);
    bool GetTransparent() const { return fTransparent; }
    void SetTransparent(bool Value);

protected:
    void CMFontChanged() override;
    void ApplyColorToWidget() override;

private:
    void AdjustBounds();
    void ApplyAlignment();

    TAlignment fAlignment = taLeftJustify;
    TTextLayout fLayout = tlTop;
    bool fAutoSize = true;
    bool fTransparent = false;
};

} // namespace tarvik
