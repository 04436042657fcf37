#pragma once
// The edit control (QLineEdit, with a plain-text view for multi-line use).
#include "platform/rtl/Strings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ValueFace.h"
#include <QLineEdit>
#include <QPointer>

namespace tarvik {

// Qt's own length limit of a line edit; the controls enforce MaxLength themselves, so
// that setting the text from code never truncates it.
constexpr int QtLineEditMaxLength = 32767;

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
class TCustomEdit : public TQtControl<TValueLineEdit> {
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
    // Copies the selected text into Buffer: at most BufSize - 1 code units and a closing
    // 0; returns the number of code units copied.
    virtual Integer GetSelTextBuf(Char* Buffer, Integer BufSize) const;
    // Replaces the selection with the zero-terminated Buffer.
    void SetSelTextBuf(const Char* Buffer);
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
    // The character shown in place of each one of the text; 0 shows the text.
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

    // -- the value face (ValueFace.h): the text as a QString; the edit is never null
    // (null empties it).
    QVariant FaceValue() override;
    void SetFaceValue(const QVariant& Value) override;
    void SetFaceNull(bool Value) override;

protected:
    bool FaceLive() const override { return !Destroying(); }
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
    // The whole context-menu request (DispatchContextMenu); the standard menu is the
    // edit's own.
    void ShowContextMenu(QContextMenuEvent* e);
    void ShowStandardMenu(QContextMenuEvent* e);
    void ApplyPasswordChar(Char Value);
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
    Char fShownPasswordChar = 0;     // the one the edit's style shows (0: Qt's own style)
    TEditLines* fLines = nullptr; // the text area while multi-line
    QString fLinesText;           // its text as last reported
    TNotifyEvent fOnChange;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};

} // namespace tarvik
