/*
 * Implements TCustomEdit as a QLineEdit that, when its window style asks for several lines, keeps
 * its text in a TEditLines view laid over itself. The private helpers (EditText, SelectRange,
 * ReplaceSelection and the like) send each read and write to the view while fLines is set, and to
 * the line edit otherwise. Property setters store a field and call RecreateWnd; CreateParams turns
 * the fields into style bits, and CreateWnd applies those bits to Qt and sets fStyleCharCase and
 * fStyleNumbers, which the insert path reads. Typed characters, paste, cut, the context menu,
 * middle clicks and input-method commits all end in InsertText, WMPaste or WMCut, which apply
 * read-only, case, NumbersOnly and MaxLength.
 */
#include "platform/ui/Edit.h"
#include "platform/ui/EditLines.h"
#include "platform/ui/WidgetStyle.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <climits>

namespace tarvik {

TCustomEdit::TCustomEdit(TComponent* AOwner) : TQtControl<TValueLineEdit>(AOwner)
{
    QLineEdit::setMaxLength(QtLineEditMaxLength);
    setAcceptDrops(false);
    InitColor(clWindow, false);
    InitTabStop(true);
    resize(121, 21);
    // While multi-line, the view's own connection reports changes, so this one stays silent and
    // Change fires once per edit.
    QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
        if (!Destroying() && !fLines) GuardEvent([&] { Change(); }, this);
    });
    // textEdited comes only from user edits, not from setText, so in single-line mode code changes
    // leave Modified alone.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString&) { fModified = true; });
    AdjustHeight();
}

TCustomEdit::~TCustomEdit()
{
    // Destroying() turns true here, and the change lambdas and event overrides test it, so no
    // Change or hook runs during teardown.
    BeginDestroy();
    if (fLines) {
        // Disconnecting before the delete keeps the view's textChanged, emitted while it is torn
        // down, from reaching this edit.
        QObject::disconnect(fLines, nullptr, this, nullptr);
        delete fLines;
        fLines = nullptr;
    }
}

// -- where the text lives

QString TCustomEdit::EditText() const
{
    return fLines ? fLines->Text() : text();
}

void TCustomEdit::SetEditText(const QString& Value)
{
    if (!fLines) {
        setText(Value);
        return;
    }
    // SetSelection clamps INT_MAX to the document length, so anchor and caret both land at the end
    // with nothing selected.
    fLines->SetText(Value);
    fLines->SetSelection(INT_MAX, INT_MAX);
}

int TCustomEdit::CaretPosition() const
{
    return fLines ? fLines->CaretPosition() : cursorPosition();
}

int TCustomEdit::SelectionStartPosition() const
{
    return fLines ? fLines->SelectionStart() : selectionStart();
}

QString TCustomEdit::SelectedEditText() const
{
    return fLines ? fLines->SelectedText() : selectedText();
}

bool TCustomEdit::HasSelection() const
{
    return fLines ? fLines->HasSelectedText() : hasSelectedText();
}

// A Length of 0 only places the caret; the view takes an anchor and an end, clamped to its text.
void TCustomEdit::SelectRange(int Start, int Length)
{
    if (fLines) fLines->SetSelection(Start, Start + Length);
    else if (Length > 0) setSelection(Start, Length);
    else setCursorPosition(Start);
}

void TCustomEdit::ReplaceSelection(const QString& Value)
{
    if (fLines) fLines->Insert(Value);
    else insert(Value);
}

void TCustomEdit::SetQtReadOnly(bool Value)
{
    QLineEdit::setReadOnly(Value);
    if (fLines) fLines->setReadOnly(Value);
}

void TCustomEdit::SetMultiLineView(bool On)
{
    // Asking for the mode already in force does nothing.
    if (On == (fLines != nullptr)) return;
    if (On) {
        const QString t = text();
        fLines = new TEditLines(this);
        fLines->setPlaceholderText(placeholderText());
        fLines->setReadOnly(isReadOnly());
        SetEditText(t); // before the change notice is connected: moving the text changes nothing
        // Seeds the baseline the change handler compares against, so the moved text is not
        // reported as a change.
        fLinesText = fLines->Text();
        {
            // The text now lives only in the view; the line edit is emptied without emitting
            // signals.
            QSignalBlocker block(static_cast<QLineEdit*>(this));
            setText(QString());
        }
        QObject::connect(fLines, &QPlainTextEdit::textChanged, this, [this] {
            if (Destroying() || !fLines) return;
            // The view also reports layout and format changes: only text changes count.
            QString now = fLines->Text();
            if (now == fLinesText) return;
            fLinesText = std::move(now);
            // SetText holds fInSetText, so only edits made in the view itself mark the edit as
            // modified.
            if (!fInSetText) fModified = true;
            GuardEvent([&] { Change(); }, this);
        });
        // An edit that already has the focus tells the new view, so it shows its caret at once.
        if (hasFocus()) fLines->SetFocused(true, Qt::OtherFocusReason);
        return;
    }
    // The view may be running one of its own handlers: it goes once that returns.
    TEditLines* lines = fLines;
    // Cleared first, so the helpers below already read and write the line edit.
    fLines = nullptr;
    const QString t = lines->Text();
    QObject::disconnect(lines, nullptr, this, nullptr);
    lines->hide();
    lines->deleteLater();
    // The text is the same as the user saw it, so restoring it into the line edit fires no Change.
    QSignalBlocker block(static_cast<QLineEdit*>(this));
    setText(t);
}

void TCustomEdit::PlaceLines()
{
    if (!fLines) return;
    // The view sits inside the line edit's frame: with a frame width of 2 and a 121x21 edit it
    // gets (2,2) and 117x17.
    const int f = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    fLines->PlaceIn(rect().adjusted(f, f, -f, -f));
}

void TCustomEdit::resizeEvent(QResizeEvent* e)
{
    TQtControl<TValueLineEdit>::resizeEvent(e);
    if (!Destroying()) PlaceLines();
}

void TCustomEdit::QtKeyPress(QKeyEvent* e)
{
    // Keys the platform handles reach the view while multi-line; otherwise the line edit handles
    // them.
    if (fLines) fLines->EditKey(e);
    else TQtControl<TValueLineEdit>::QtKeyPress(e);
}

// -- text and selection

String TCustomEdit::GetText() const
{
    return EditText().toStdU16String();
}

void TCustomEdit::SetText(const String& Value)
{
    // Case and line breaks are applied before the comparison, so with upper case, "ab" over the
    // text "AB" changes nothing and fires no Change.
    QString q = ApplyCharCase(QString::fromStdU16String(Value));
    if (fLines) q = TEditLines::NormalizeBreaks(std::move(q));
    if (q == EditText()) return;
    // Marks this change as one made from code for the view's change handler.
    TFlagScope inSetText(fInSetText);
    SetEditText(q);
}

QString TCustomEdit::ApplyCharCase(QString Value) const
{
    // The case in force comes from the window style, so a new CharCase takes effect only after
    // RecreateWnd reaches CreateWnd.
    switch (fStyleCharCase) {
    case ecUpperCase: return std::move(Value).toUpper();
    case ecLowerCase: return std::move(Value).toLower();
    default: return Value;
    }
}

Integer TCustomEdit::GetSelStart() const
{
    // SelectionStartPosition gives -1 without a selection; the caret stands in then.
    const int start = SelectionStartPosition();
    return start >= 0 ? start : CaretPosition();
}

void TCustomEdit::SetSelStart(Integer Value)
{
    Integer n = static_cast<Integer>(EditText().size());
    // Out-of-range values are pinned: on a 5-character text, 9 puts the caret at 5.
    SelectRange(std::clamp(Value, 0, n), 0);
}

Integer TCustomEdit::GetSelLength() const
{
    return static_cast<Integer>(SelectedEditText().size());
}

void TCustomEdit::SetSelLength(Integer Value)
{
    Integer start = GetSelStart();
    Integer n = static_cast<Integer>(EditText().size());
    // The length fits what lies after the start: start 3 in a 5-character text, 10 selects 2.
    SelectRange(start, std::clamp(Value, 0, n - start));
}

String TCustomEdit::GetSelText() const
{
    return SelectedEditText().toStdU16String();
}

void TCustomEdit::SetSelText(const String& Value)
{
    // Replacing the selection from code works on a read-only edit too.
    const QString v = ApplyCharCase(QString::fromStdU16String(Value));
    if (fLines) {
        fLines->Insert(v); // the view's cursor edits whatever its read-only state
        return;
    }
    // Read-only is lifted only for the insert and restored, so the Qt state matches fReadOnly
    // afterwards.
    bool ro = isReadOnly();
    if (ro) QLineEdit::setReadOnly(false);
    insert(v);
    if (ro) QLineEdit::setReadOnly(true);
}

Integer TCustomEdit::GetSelTextBuf(Char* Buffer, Integer BufSize) const
{
    if (!Buffer || BufSize <= 0) return 0;
    const QString sel = SelectedEditText();
    // With BufSize 4 and the selection "hello", 3 code units "hel" are copied, Buffer[3] is 0 and
    // 3 is returned; a null Buffer or a size of 0 or less writes nothing.
    const Integer n = std::min(static_cast<Integer>(sel.size()), BufSize - 1);
    std::copy_n(sel.utf16(), n, Buffer);
    Buffer[n] = 0;
    return n;
}

void TCustomEdit::SetSelTextBuf(const Char* Buffer)
{
    SetSelText(Buffer ? String(Buffer) : String());
}

void TCustomEdit::SelectAll()
{
    if (fLines) fLines->selectAll();
    else selectAll();
}

void TCustomEdit::ClearSelection()
{
    // Unlike SetSelText, clearing refuses a read-only edit.
    if (isReadOnly() || !HasSelection()) return;
    if (fLines) fLines->DeleteSelection();
    else del();
}

void TCustomEdit::Clear()
{
    // Qualified, so Clear empties the window text even when a derived class overrides SetText.
    TCustomEdit::SetText(String());
}

void TCustomEdit::SetMaxLength(Integer Value)
{
    // Negative values become 0, which InsertText treats as no limit.
    fMaxLength = Value < 0 ? 0 : Value;
}

void TCustomEdit::SetReadOnly(bool Value)
{
    fReadOnly = Value;
    // ReadOnly takes effect at once; fReadOnly also feeds CreateParams when the window is
    // recreated.
    SetQtReadOnly(Value);
}

void TCustomEdit::SetAutoSize(bool Value)
{
    if (Value == fAutoSize) return;
    fAutoSize = Value;
    AdjustHeight();
}

void TCustomEdit::AdjustHeight()
{
    // A multi-line edit keeps the height it was given.
    if (!fAutoSize || fLines) return;
    Integer h = sizeHint().height();
    // Only a positive hint that differs from the current height is applied.
    if (h > 0 && h != GetHeight()) SetHeight(h);
}

void TCustomEdit::CMFontChanged()
{
    TQtControl<TValueLineEdit>::CMFontChanged();
    AdjustHeight();
}

void TCustomEdit::SetAlignment(TAlignment Value)
{
    if (Value == fAlignment) return;
    fAlignment = Value;
    // This setter and the four like it below recreate the window, so CreateParams and CreateWnd
    // apply the new value.
    RecreateWnd();
}

void TCustomEdit::ApplyPasswordChar(Char Value)
{
    if (Value == fShownPasswordChar) return;
    fShownPasswordChar = Value;
    // Qt draws a password edit's characters with the one its style names.
    if (Value) SetStyleHints(*this, {{QStyle::SH_LineEdit_PasswordCharacter, Value}});
    else SetStyleHints(*this, {});
}

void TCustomEdit::SetPasswordChar(Char Value)
{
    if (Value == fPasswordChar) return;
    fPasswordChar = Value;
    RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    if (Value == fBorderStyle) return;
    fBorderStyle = Value;
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase Value)
{
    if (Value == fCharCase) return;
    fCharCase = Value;
    RecreateWnd();
}

void TCustomEdit::SetNumbersOnly(bool Value)
{
    if (Value == fNumbersOnly) return;
    fNumbersOnly = Value;
    RecreateWnd();
}

String TCustomEdit::GetTextHint() const
{
    return placeholderText().toStdU16String();
}

void TCustomEdit::SetTextHint(const String& Value)
{
    setPlaceholderText(QString::fromStdU16String(Value));
    if (fLines) fLines->setPlaceholderText(placeholderText());
}

void TCustomEdit::CreateParams(TCreateParams& Params)
{
    TQtControl<TValueLineEdit>::CreateParams(Params);
    // Every edit scrolls horizontally; alignment, border, case and the other bits follow the
    // fields.
    Params.Style |= ES_AUTOHSCROLL;
    if (fAlignment == taRightJustify) Params.Style |= ES_RIGHT;
    else if (fAlignment == taCenter) Params.Style |= ES_CENTER;
    if (fBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
    if (fReadOnly) Params.Style |= ES_READONLY;
    if (fPasswordChar) Params.Style |= ES_PASSWORD;
    if (fCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
    if (fCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
    if (fNumbersOnly) Params.Style |= ES_NUMBER;
    if (!fHideSelection) Params.Style |= ES_NOHIDESEL;
}

void TCustomEdit::CreateWnd(const TCreateParams& Params)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (Params.Style & ES_RIGHT) h = Qt::AlignRight;
    else if (Params.Style & ES_CENTER) h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignVCenter);
    // Either a client edge or a plain border gives the line edit a frame.
    setFrame((Params.ExStyle & WS_EX_CLIENTEDGE) || (Params.Style & WS_BORDER));
    const bool password = (Params.Style & ES_PASSWORD) != 0;
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    ApplyPasswordChar(password ? fPasswordChar : Char(0));
    // A password edit has a single line.
    const bool wasMultiLine = fLines != nullptr;
    // This class's CreateParams adds no ES_MULTILINE; the bit comes only with the Params passed
    // in.
    SetMultiLineView((Params.Style & ES_MULTILINE) && !password);
    // Back to one line: AutoSize gives it the single-line height again.
    if (wasMultiLine && !fLines) AdjustHeight();
    if (fLines) fLines->SetAlignment(h);
    SetQtReadOnly((Params.Style & ES_READONLY) != 0);
    PlaceLines();
    // InsertText, DefaultKeyChar and ApplyCharCase read these, not the property fields.
    fStyleCharCase = (Params.Style & ES_UPPERCASE) ? ecUpperCase : (Params.Style & ES_LOWERCASE) ? ecLowerCase : ecNormal;
    fStyleNumbers = (Params.Style & ES_NUMBER) != 0;
    // SetText puts the text in the case now in force (and leaves it when it already is).
    if (fStyleCharCase != ecNormal) TCustomEdit::SetText(TCustomEdit::GetText());
}

bool TCustomEdit::CanUndo() const
{
    return fLines ? fLines->document()->isUndoAvailable() : isUndoAvailable();
}

void TCustomEdit::Undo()
{
    // Undo is refused on a read-only edit, as are cut, paste and Backspace.
    if (isReadOnly()) return;
    if (fLines) fLines->undo();
    else undo();
}

void TCustomEdit::ClearUndo()
{
    if (fLines) {
        fLines->document()->clearUndoRedoStacks();
        return;
    }
    // Setting the text clears Qt's undo history; keep text, caret and selection.
    int start = selectionStart();
    int len = static_cast<int>(selectedText().size());
    int cursor = cursorPosition();
    {
        QSignalBlocker block(static_cast<QLineEdit*>(this));
        setText(text());
    }
    if (start >= 0 && len > 0) setSelection(start, len);
    else setCursorPosition(cursor);
}

void TCustomEdit::CopyToClipboard()
{
    // In password mode the line edit never copies its text; the view is never a password edit.
    if (fLines) fLines->copy();
    else if (echoMode() == QLineEdit::Normal) copy();
}

void TCustomEdit::CutToClipboard()
{
    WMCut();
}

void TCustomEdit::PasteFromClipboard()
{
    WMPaste();
}

QString TCustomEdit::PasteSourceText() const
{
    QClipboard* cb = QGuiApplication::clipboard();
    // No clipboard gives an empty paste.
    if (!cb) return {};
    return cb->text(fPasteFromSelection ? QClipboard::Selection : QClipboard::Clipboard);
}

void TCustomEdit::InsertText(const QString& Text)
{
    if (isReadOnly()) return;
    QString t = Text;
    if (fLines) {
        t = TEditLines::NormalizeBreaks(std::move(t));
    } else {
        // A single line: stop at the first line break.
        const auto br = std::find_if(t.cbegin(), t.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
        // A single line keeps only what precedes the first break: "12\r\n34" inserts "12".
        t.truncate(static_cast<int>(br - t.cbegin()));
    }
    t = ApplyCharCase(std::move(t));
    // NumbersOnly rejects the whole insert if any character is not a digit; line breaks pass.
    if (fStyleNumbers) {
        for (QChar c : t)
            if (!c.isDigit() && c != QChar(u'\n')) return;
    }
    if (fMaxLength > 0) {
        // Room counts the selection as freed: limit 10, text 8, 3 selected gives 5, so "abcdefg"
        // inserts "abcde".
        int room = fMaxLength - static_cast<int>(EditText().size()) + static_cast<int>(SelectedEditText().size());
        if (room <= 0) return;
        if (t.size() > room) t.truncate(room);
    }
    // An empty insert over a selection still runs and deletes the selected text.
    if (t.isEmpty() && !HasSelection()) return;
    ReplaceSelection(t);
}

void TCustomEdit::WMPaste()
{
    if (isReadOnly()) return;
    InsertText(PasteSourceText());
}

void TCustomEdit::WMCut()
{
    if (isReadOnly() || !HasSelection()) return;
    if (fLines) fLines->cut();
    else if (echoMode() == QLineEdit::Normal) cut();
}

void TCustomEdit::Change()
{
    // The value face hears of the change before the OnChange handler runs.
    ValueNotice();
    if (fOnChange) fOnChange(this);
}

QVariant TCustomEdit::FaceValue()
{
    return QString::fromStdU16String(GetText());
}

void TCustomEdit::SetFaceValue(const QVariant& Value)
{
    SetText(IsNullValue(Value) ? String() : Value.toString().toStdU16String());
}

void TCustomEdit::SetFaceNull(bool Value)
{
    // Passing false changes nothing; the edit has no null state to leave.
    if (Value) SetText(String());
}

void TCustomEdit::DoEnter()
{
    // A mouse click places the caret itself, so only keyboard and other focus changes select
    // everything.
    if (fAutoSelect && LastFocusReason() != Qt::MouseFocusReason) SelectAll();
    TQtControl<TValueLineEdit>::DoEnter();
}

void TCustomEdit::DefaultKeyDown(QKeyEvent* Event, Word Key)
{
    const TShiftState shift = Event ? ShiftStateFromQt(Event->modifiers()) : TShiftState{};
    const bool s = shift.Contains(ssShift), c = shift.Contains(ssCtrl);
    // Shift+Insert pastes and Ctrl+Insert copies; Insert with both or neither modifier is
    // swallowed.
    if (Key == VK_INSERT) {
        if (s && !c) WMPaste();
        else if (c && !s) CopyToClipboard();
        return;
    }
    if (Key == VK_DELETE) {
        if (s && !c) {
            WMCut();
            return;
        }
        // Delete on a read-only edit is swallowed before the base handler sees it.
        if (isReadOnly()) return;
    }
    TQtControl<TValueLineEdit>::DefaultKeyDown(Event, Key);
}

void TCustomEdit::DefaultKeyChar(Char Key)
{
    switch (Key) {
    case 1: SelectAll(); return;
    case 3: CopyToClipboard(); return;
    // Ctrl+V always pastes from the clipboard, never from the selection clipboard.
    case 22: fPasteFromSelection = false; WMPaste(); return;
    case 24: WMCut(); return;
    case 26: Undo(); return;
    case 8:
        if (isReadOnly()) return;
        if (fLines) fLines->Backspace();
        else backspace();
        return;
    case 127:
        if (!isReadOnly()) {
            // Ctrl+Backspace is replayed as a key press through QtKeyPress, so the line edit or
            // the view applies its own binding.
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_Backspace, Qt::ControlModifier);
            QtKeyPress(&ev);
        }
        return;
    case 9:
    case 10:
    case 13:
        // Line breaks (and tabs, which reach here only when the edit wants them) belong
        // to a multi-line edit; a single-line edit ignores them.
        if (fLines) InsertText(Key == 9 ? QStringLiteral("\t") : QStringLiteral("\n"));
        return;
    default: break;
    }
    if (Key < 32) return; // Esc and the other control characters type nothing
    if (isReadOnly()) return;
    // Typed characters must be ASCII digits, a stricter test than InsertText's isDigit.
    if (fStyleNumbers && !(Key >= u'0' && Key <= u'9')) return;
    InsertText(QString(QChar(Key)));
}

void TCustomEdit::focusInEvent(QFocusEvent* e)
{
    if (fLines) {
        TQtControl<TValueLineEdit>::focusInEvent(e);
        if (!Destroying() && fLines) fLines->SetFocused(true, e->reason());
        return;
    }
    // Qt selects everything on keyboard focus; AutoSelect decides that here.
    int start = selectionStart();
    int len = static_cast<int>(selectedText().size());
    int cursor = cursorPosition();
    TQtControl<TValueLineEdit>::focusInEvent(e);
    if (Destroying()) return;
    if (start >= 0 && len > 0) setSelection(start, len);
    else if (hasSelectedText()) {
        deselect();
        setCursorPosition(cursor);
    }
}

void TCustomEdit::focusOutEvent(QFocusEvent* e)
{
    TQtControl<TValueLineEdit>::focusOutEvent(e);
    if (!Destroying() && fLines) fLines->SetFocused(false, e->reason());
}

bool TCustomEdit::MiddleClickPaste(const QMouseEvent& e)
{
    QClipboard* cb = QGuiApplication::clipboard();
    // Any other button, or a platform without a selection clipboard, leaves the click to Qt.
    if (e.button() != Qt::MiddleButton || !cb || !cb->supportsSelection()) return false;
    // Middle-click paste goes through the paste hook like every other paste.
    PasteSelectionAt(e.position().toPoint());
    return true;
}

void TCustomEdit::PasteSelectionAt(const QPoint& Pos)
{
    if (fLines) {
        // The caret moves to the click point first, so the paste lands where the click was.
        const int p = fLines->PositionAt(Pos);
        fLines->SetSelection(p, p);
    } else {
        setCursorPosition(cursorPositionAt(Pos));
    }
    GuardEvent(
        [&] {
            // The flag makes PasteSourceText read the selection clipboard for this paste only.
            TFlagScope fromSelection(fPasteFromSelection);
            WMPaste();
        },
        this);
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The line edit's own handler is skipped, so Qt does not paste a second time, but the release
    // still reaches the control's mouse hooks.
    if (!Destroying() && MiddleClickPaste(*e)) {
        e->accept();
        if (!Destroying()) DispatchMouseRelease(e);
        return;
    }
    TQtControl<TValueLineEdit>::mouseReleaseEvent(e);
}

void TCustomEdit::contextMenuEvent(QContextMenuEvent* e)
{
    if (Destroying()) {
        // During teardown Qt shows its plain menu and no hook runs.
        QLineEdit::contextMenuEvent(e);
        return;
    }
    ShowContextMenu(e);
}

void TCustomEdit::ShowContextMenu(QContextMenuEvent* e)
{
    // ShowStandardMenu is handed over as the default action for the request.
    DispatchContextMenu(e, [this, e] { ShowStandardMenu(e); });
}

namespace {

// An entry of Qt's standard edit menu. The text area names its entries; the line edit of
// Qt 6.4 does not, and its entries are known by their caption (translated as Qt does,
// without the shortcut after the tab).
bool IsStandardEntry(const QAction& Action, const char* Name, const char* LineEditCaption)
{
    // A named entry is matched by name, an unnamed one by its caption up to the tab.
    if (Action.objectName() == QLatin1String(Name)) return true;
    return Action.objectName().isEmpty()
           && Action.text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", LineEditCaption);
}

} // namespace

void TCustomEdit::ShowStandardMenu(QContextMenuEvent* e)
{
    // The standard menu, with paste and cut routed through the hooks.
    QMenu* menu = fLines ? fLines->createStandardContextMenu(fLines->viewport()->mapFrom(this, e->pos()))
                         : createStandardContextMenu();
    // The menu deletes itself once it closes, since nothing else keeps it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* a : menu->actions()) {
        if (IsStandardEntry(*a, "edit-paste", QT_TRANSLATE_NOOP("QLineEdit", "&Paste"))) {
            // Qt's own handler is removed and enabled is recomputed, so paste runs only through
            // WMPaste; cut keeps Qt's enabled state.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            a->setEnabled(!isReadOnly() && !PasteSourceText().isEmpty());
            QObject::connect(a, &QAction::triggered, this, [this] { GuardEvent([&] { WMPaste(); }, this); });
        } else if (IsStandardEntry(*a, "edit-cut", QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"))) {
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, this, [this] { GuardEvent([&] { WMCut(); }, this); });
        }
    }
    menu->popup(e->globalPos());
}

void TCustomEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // Events with nothing committed, such as preedit updates, go to Qt unchanged.
    if (Destroying() || e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // Committed text is typed character by character through the key pipeline.
    const QString commit = e->commitString();
    // Qt gets the preedit and the replacement range without the commit, so the composition updates
    // but nothing is inserted here.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    rest.setCommitString(QString(), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&rest);
    GuardEvent(
        [&] {
            // A character handler may delete the edit; the guard stops the loop before it touches
            // a dead widget.
            QPointer<QWidget> alive(this);
            for (QChar c : commit) {
                if (!alive || Destroying()) return;
                PerformChar(c.unicode());
            }
        },
        this);
}

} // namespace tarvik
