#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WidgetStyle.h"
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

namespace tarvik {

// ============================================================================
// TComboBoxStrings

namespace {

constexpr int kObjectRole = Qt::UserRole + 1;

} // namespace

Integer TComboBoxStrings::GetCount() const
{
    return fCombo->count();
}

String TComboBoxStrings::Get(Integer Index) const
{
    CheckIndex(Index);
    return fCombo->itemText(Index).toStdU16String();
}

TObject* TComboBoxStrings::GetObject(Integer Index) const
{
    CheckIndex(Index);
    return reinterpret_cast<TObject*>(fCombo->itemData(Index, kObjectRole).value<quintptr>());
}

void TComboBoxStrings::Put(Integer Index, const String& S)
{
    CheckIndex(Index);
    fCombo->setItemText(Index, QString::fromStdU16String(S));
}

void TComboBoxStrings::PutObject(Integer Index, TObject* AObject)
{
    CheckIndex(Index);
    fCombo->setItemData(Index, QVariant::fromValue(reinterpret_cast<quintptr>(AObject)), kObjectRole);
}

void TComboBoxStrings::InsertObject(Integer Index, const String& S, TObject* AObject)
{
    CheckIndex(Index, true);
    // Qt selects the first item put into an empty list box; the platform does not.
    const int before = fCombo->currentIndex();
    const bool wasEmpty = fCombo->count() == 0;
    const QString edit = fCombo->isEditable() ? fCombo->currentText() : QString();
    fCombo->insertItem(Index, QString::fromStdU16String(S),
                       QVariant());
    fCombo->setItemData(Index, QVariant::fromValue(reinterpret_cast<quintptr>(AObject)), kObjectRole);
    if (wasEmpty && before < 0 && fCombo->currentIndex() >= 0) {
        fCombo->setCurrentIndex(-1);
        if (fCombo->isEditable()) fCombo->setEditText(edit);
    }
}

Integer TComboBoxStrings::AddObject(const String& S, TObject* AObject)
{
    Integer index = Count();
    if (fSorted) {
        index = 0;
        while (index < Count() && CompareStrings(Get(index), S) <= 0) ++index;
    }
    InsertObject(index, S, AObject);
    return index;
}

void TComboBoxStrings::Delete(Integer Index)
{
    CheckIndex(Index);
    fCombo->removeItem(Index);
}

void TComboBoxStrings::Clear()
{
    fCombo->clear();
}

void TComboBoxStrings::SetSorted(bool Value)
{
    if (Value == fSorted) return;
    fSorted = Value;
    if (!Value || Count() < 2) return;
    struct Item {
        String S;
        TObject* O;
    };
    std::vector<Item> items;
    for (Integer i = 0; i < Count(); ++i) items.push_back({Get(i), GetObject(i)});
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return CompareStrings(a.S, b.S) < 0; });
    const int current = fCombo->currentIndex();
    const String currentText = current >= 0 ? Get(current) : String();
    const QString edit = fCombo->isEditable() ? fCombo->currentText() : QString();
    for (Integer i = 0; i < Count(); ++i) {
        fCombo->setItemText(i, QString::fromStdU16String(items[static_cast<std::size_t>(i)].S));
        fCombo->setItemData(i, QVariant::fromValue(reinterpret_cast<quintptr>(items[static_cast<std::size_t>(i)].O)),
                            kObjectRole);
    }
    if (current >= 0) fCombo->setCurrentIndex(IndexOf(currentText));
    if (fCombo->isEditable()) fCombo->setEditText(edit);
}

// ============================================================================
// The owner-drawn list's items

namespace {

class TComboItemDelegate : public QAbstractItemDelegate {
public:
    explicit TComboItemDelegate(TCustomComboBox* Combo) : QAbstractItemDelegate(Combo), fCombo(Combo) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        TOwnerDrawState state;
        if (Option.state & QStyle::State_Selected) state.Include(odSelected).Include(odFocused);
        if (!(Option.state & QStyle::State_Enabled)) state.Include(odDisabled).Include(odGrayed);
        fCombo->PaintItem(Painter, Option.rect, Index.row(), state);
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const int known = Option.rect.width() > 0 ? Option.rect.width() : fCombo->width();
        return QSize(std::max<int>(known, fCombo->ItemWidthOf(Index.row())), fCombo->ItemHeightOf(Index.row()));
    }

private:
    TCustomComboBox* fCombo;
};

} // namespace

// ============================================================================
// detail::TQtComboBox

namespace detail {

TQtComboBox::TQtComboBox(QWidget* Parent) : QComboBox(Parent)
{
    SetStyleHints(*this, {{QStyle::SH_ComboBox_Popup, 0}});
}

void TQtComboBox::changeEvent(QEvent* e)
{
    const bool font = e->type() == QEvent::FontChange;
    if ((fMaking && (font || e->type() == QEvent::StyleChange)) || (font && !fShown && !HasList())) {
        QWidget::changeEvent(e);
        // What QComboBox does for the font besides the list: the edit field's place.
        QResizeEvent place(size(), size());
        QComboBox::resizeEvent(&place);
        return;
    }
    QComboBox::changeEvent(e);
}

void TQtComboBox::showEvent(QShowEvent* e)
{
    fShown = true;
    QComboBox::showEvent(e);
}

bool TQtComboBox::HasList() const
{
    return findChild<QAbstractItemView*>() != nullptr;
}

} // namespace detail

// ============================================================================
// TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TQtControl<TValueComboBox>(AOwner), fItems(std::make_unique<TComboBoxStrings>(this)),
      fCanvas(std::make_unique<TCanvas>())
{
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    InitColor(clWindow, false);
    InitTabStop(true);
    resize(145, 21);
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (!Destroying()) GuardEvent([&] { UserChose(index); }, this);
    });
    ApplyStyle();
    Made();
}

TCustomComboBox::~TCustomComboBox()
{
    BeginDestroy();
}

namespace {

// Stands in for a completer while an edit field is handed to QComboBox, which would
// otherwise build one of its own for it (see BuildEditField).
QCompleter* StandInCompleter()
{
    static QPointer<QCompleter> standIn;
    if (!standIn) standIn = new QCompleter(qApp);
    return standIn;
}

} // namespace

void TCustomComboBox::BuildEditField()
{
    // Completion is the control's own (CompleteInline): it has to run before the
    // selection follows the text and OnChange reports it. The completer QComboBox gives
    // an edit field that has none would only be dropped, and it costs more than the
    // rest of the combo; the field comes with a stand-in, taken away at once.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(StandInCompleter());
    setLineEdit(edit);
    edit->setCompleter(nullptr);
    edit->setMaxLength(fMaxLength > 0 ? fMaxLength : QtLineEditMaxLength);
    QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString&) {
        if (Destroying()) return;
        // A key's edit is finished once Qt has handled the whole key (QtKeyPress).
        if (fInQtKey) {
            fEditedInKey = true;
            return;
        }
        GuardEvent([&] { EditedByUser(false); }, this);
    });
}

void TCustomComboBox::ApplyStyle()
{
    const bool editable = fStyle == csDropDown || fStyle == csSimple;
    if (editable != isEditable()) {
        const QString t = currentText();
        if (editable) {
            BuildEditField();
            if (currentIndex() < 0) setEditText(t);
        } else {
            // Qt deletes the former edit field later; while the combo is its focus proxy
            // Qt counts the field as focused with the combo, and deleting it would take
            // the focus away from the combo.
            QPointer<QLineEdit> former = lineEdit();
            setEditable(false);
            if (former) former->setFocusProxy(nullptr);
        }
        ApplyTextHint();
    }
    if (fListPrepared) ApplyListDelegate();
    ApplyColorToWidget();
    update();
}

void TCustomComboBox::PrepareList()
{
    if (!fListPrepared) {
        fListPrepared = true;
        // The open list gets the keyboard; typing is passed on from there (ListKey).
        view()->installEventFilter(this);
        ApplyListDelegate();
    }
    KeepListLook();
    FitListWidth();
}

// QComboBox opens an editable box's list only as wide as the box: in a narrow grid cell
// long entries ("(UTC+10:00) Australia/Melbourne") would show cut in the middle. The
// list is as wide as its widest entry, within the screen.
void TCustomComboBox::FitListWidth()
{
    QAbstractItemView* v = view();
    const int widest = v->sizeHintForColumn(modelColumn());
    int w = widest + 2 * v->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    if (const QScreen* s = screen()) {
        // The list window's frame lies around the list.
        const auto* window = qobject_cast<const QFrame*>(v->parentWidget());
        w = std::min(w, s->availableGeometry().width() - 2 * (window ? window->frameWidth() : 0));
    }
    v->setMinimumWidth(widest > 0 ? w : 0);
}

void TCustomComboBox::ApplyListDelegate()
{
    if (IsOwnerDraw()) {
        if (!dynamic_cast<TComboItemDelegate*>(itemDelegate())) setItemDelegate(new TComboItemDelegate(this));
    } else if (dynamic_cast<TComboItemDelegate*>(itemDelegate())) {
        setItemDelegate(new QStyledItemDelegate(this));
    }
}

void TCustomComboBox::KeepListLook()
{
    // QComboBox hands the box's palette to its list window on every change; the list
    // keeps the application's, every entry set so that none is inherited from the box.
    QWidget* list = view()->parentWidget();
    QPalette pal = QApplication::palette(view());
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            pal.setBrush(group, role, pal.brush(group, role));
        }
    if (list->palette() == pal && list->palette().resolveMask() == pal.resolveMask()) return;
    list->setPalette(pal);
}

void TCustomComboBox::changeEvent(QEvent* e)
{
    TQtControl<TValueComboBox>::changeEvent(e);
    if (e->type() == QEvent::PaletteChange && fListPrepared && !Destroying()) KeepListLook();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (Value == fStyle) return;
    fStyle = Value;
    ApplyStyle();
}

void TCustomComboBox::SetItems(const TStrings* Value)
{
    if (Value) fItems->Assign(*Value);
}

Integer TCustomComboBox::GetItemIndex() const
{
    return currentIndex();
}

void TCustomComboBox::SetItemIndex(Integer Value)
{
    if (Value < -1 || Value >= count()) Value = -1;
    if (Value == currentIndex()) return;
    setCurrentIndex(Value);
}

String TCustomComboBox::GetText() const
{
    return currentText().toStdU16String();
}

void TCustomComboBox::SetText(const String& Value)
{
    if (isEditable()) {
        if (currentText().toStdU16String() == Value) return;
        setEditText(QString::fromStdU16String(Value));
        return;
    }
    SetItemIndex(fItems->IndexOf(Value));
}

Integer TCustomComboBox::GetDropDownCount() const
{
    return maxVisibleItems();
}

void TCustomComboBox::SetDropDownCount(Integer Value)
{
    setMaxVisibleItems(Value < 1 ? 1 : Value);
}

void TCustomComboBox::SetItemHeight(Integer Value)
{
    if (Value < 1 || Value == fItemHeight) return;
    fItemHeight = Value;
    if (IsOwnerDraw()) {
        if (fListPrepared) view()->doItemsLayout();
        update();
    }
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (Value == fDroppedDown) return;
    if (Value) showPopup();
    else hidePopup();
}

bool TCustomComboBox::GetSorted() const
{
    return fItems->GetSorted();
}

void TCustomComboBox::SetSorted(bool Value)
{
    fItems->SetSorted(Value);
}

void TCustomComboBox::SetMaxLength(Integer Value)
{
    fMaxLength = Value < 0 ? 0 : Value;
    if (QLineEdit* e = lineEdit()) e->setMaxLength(fMaxLength > 0 ? fMaxLength : QtLineEditMaxLength);
}

Integer TCustomComboBox::GetSelStart() const
{
    QLineEdit* e = lineEdit();
    if (!e) return 0;
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void TCustomComboBox::SetSelStart(Integer Value)
{
    if (QLineEdit* e = lineEdit()) e->setCursorPosition(std::clamp(Value, 0, static_cast<Integer>(e->text().size())));
}

Integer TCustomComboBox::GetSelLength() const
{
    QLineEdit* e = lineEdit();
    return e ? static_cast<Integer>(e->selectedText().size()) : 0;
}

void TCustomComboBox::SetSelLength(Integer Value)
{
    QLineEdit* e = lineEdit();
    if (!e) return;
    Integer start = GetSelStart();
    Integer len = std::clamp(Value, 0, static_cast<Integer>(e->text().size()) - start);
    if (len == 0) e->setCursorPosition(start);
    else e->setSelection(start, len);
}

String TCustomComboBox::GetSelText() const
{
    QLineEdit* e = lineEdit();
    return e ? e->selectedText().toStdU16String() : String();
}

void TCustomComboBox::SelectAll()
{
    if (QLineEdit* e = lineEdit()) e->selectAll();
}

void TCustomComboBox::Clear()
{
    fItems->Clear();
    if (isEditable()) setEditText(QString());
}

void TCustomComboBox::showPopup()
{
    if (Destroying()) {
        QComboBox::showPopup();
        return;
    }
    GuardEvent([&] { DropDown(); }, this);
    if (!Destroying()) PrepareList();
    fDroppedDown = true;
    QComboBox::showPopup();
}

void TCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (Destroying()) return;
    if (!fDroppedDown) return;
    fDroppedDown = false;
    GuardEvent([&] { CloseUp(); }, this);
}

void TCustomComboBox::UserChose(int)
{
    QPointer<QWidget> alive(this);
    Change();
    if (alive && !Destroying()) Select();
    // The pick is complete: what Change and Select made of it is the value.
    if (alive && !Destroying()) ValueNotice();
}

QVariant TCustomComboBox::FaceValue()
{
    return QString::fromStdU16String(GetText());
}

void TCustomComboBox::SetFaceValue(const QVariant& Value)
{
    if (IsNullValue(Value)) SetFaceNull(true);
    else SetText(Value.toString().toStdU16String());
}

void TCustomComboBox::SetFaceNull(bool Value)
{
    if (!Value) return;
    SetItemIndex(-1);
    if (isEditable()) SetText(String());
}

void TCustomComboBox::Change()
{
    if (fOnChange) fOnChange(this);
}

void TCustomComboBox::Select()
{
    if (fOnSelect) fOnSelect(this);
}

void TCustomComboBox::DropDown()
{
    if (fOnDropDown) fOnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (fOnCloseUp) fOnCloseUp(this);
}

void TCustomComboBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State)
{
    if (fOnDrawItem) {
        fOnDrawItem(this, Index, Rect, State);
        return;
    }
    fCanvas->FillRect(Rect);
    if (Index >= 0 && Index < count()) {
        String s = fItems->Get(Index);
        Integer y = Rect.Top + (Rect.Height() - fCanvas->TextHeight(s)) / 2;
        fCanvas->TextOut(Rect.Left + 2, y, s);
    }
}

void TCustomComboBox::MeasureItem(Integer Index, Integer& Height)
{
    if (fOnMeasureItem) fOnMeasureItem(this, Index, Height);
}

Integer TCustomComboBox::ItemWidthOf(Integer Index)
{
    Integer w = 0;
    if (!Destroying()) GuardEvent([&] { w = MeasureItemWidth(Index); }, this);
    return w;
}

Integer TCustomComboBox::ItemHeightOf(Integer Index)
{
    Integer h = fItemHeight;
    if (fStyle == csOwnerDrawVariable && !Destroying()) GuardEvent([&] { MeasureItem(Index, h); }, this);
    return h < 1 ? 1 : h;
}

void TCustomComboBox::PaintItem(QPainter* Painter, const QRect& Rect, Integer Index, TOwnerDrawState State)
{
    if (Destroying()) return;
    fCanvas->Attach(Painter);
    struct Detach {
        TCanvas* c;
        ~Detach() { c->Attach(nullptr); }
    } detach{fCanvas.get()};
    Painter->save();
    // The box shows the control's colours; the open list keeps the list look.
    const bool inBox = State.Contains(odComboBoxEdit);
    fCanvas->SetFont(GetFont());
    if (!inBox) fCanvas->GetFont()->SetColor(clWindowText);
    fCanvas->GetBrush()->SetColor(inBox ? GetColor() : clWindow);
    fCanvas->GetBrush()->SetStyle(bsSolid);
    fCanvas->GetPen()->SetColor(fCanvas->GetFont()->GetColor());
    if (State.Contains(odSelected)) {
        fCanvas->GetBrush()->SetColor(clHighlight);
        fCanvas->GetFont()->SetColor(clHighlightText);
    }
    const TRect r = TRect::FromQRect(Rect);
    GuardEvent(
        [&] {
            if (Index >= 0) DrawItem(Index, r, State);
            else fCanvas->FillRect(r);
        },
        this);
    if (State.Contains(odFocused) && !State.Contains(odNoFocusRect)) fCanvas->DrawFocusRect(r);
    Painter->restore();
}

void TCustomComboBox::paintEvent(QPaintEvent* e)
{
    if (Destroying() || !IsOwnerDraw()) {
        TQtControl<TValueComboBox>::paintEvent(e);
        return;
    }
    {
        QStylePainter p(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.currentText.clear();
        opt.currentIcon = QIcon();
        p.drawComplexControl(QStyle::CC_ComboBox, opt);
        QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState state{odComboBoxEdit};
        if (hasFocus() && !fDroppedDown) state.Include(odSelected).Include(odFocused);
        if (!isEnabled()) state.Include(odDisabled).Include(odGrayed);
        PaintItem(&p, r, currentIndex(), state);
    }
    DispatchPaint(e);
}

void TCustomComboBox::ApplyColorToWidget()
{
    TQtControl<TValueComboBox>::ApplyColorToWidget();
    QColor c = ColorToQColor(GetColor());
    if (!c.isValid()) return;
    QPalette pal = palette();
    if (pal.color(QPalette::Active, QPalette::Button) != c || !pal.isBrushSet(QPalette::Active, QPalette::Button)) {
        pal.setColor(QPalette::Button, c);
        setPalette(pal);
    }
}

void TCustomComboBox::SetTextHint(const String& Value)
{
    if (Value == fTextHint) return;
    fTextHint = Value;
    ApplyTextHint();
}

void TCustomComboBox::ApplyTextHint()
{
    const QString hint = QString::fromStdU16String(fTextHint);
    QLineEdit* e = lineEdit();
    if (e) e->setPlaceholderText(hint);
    if (placeholderText() == hint) return;
    // Qt selects the first item when the hint of a box without a selection goes away.
    const int index = currentIndex();
    const QString text = e ? e->text() : QString();
    setPlaceholderText(hint);
    if (currentIndex() == index) return;
    setCurrentIndex(index);
    if (e && e->text() != text) e->setText(text);
}

namespace {

// A key that types a printable character (not a control character or a shortcut).
bool TypesCharacter(const QKeyEvent& E)
{
    const QString t = E.text();
    if (t.size() != 1 || (E.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const char16_t c = t.at(0).unicode();
    return c >= 32 && c != 127;
}

} // namespace

void TCustomComboBox::QtKeyPress(QKeyEvent* e)
{
    QPointer<QWidget> alive(this);
    const bool typing = TypesCharacter(*e);
    if (typing && fAutoDropDown && !fDroppedDown && count() > 0) {
        showPopup();
        if (!alive || Destroying()) return;
    }
    if (!lineEdit()) {
        // Qt's own type-ahead of the list styles gives way to the search with the delay.
        if (SearchKey(*e)) SearchList(e->text().at(0));
        else TQtControl<TValueComboBox>::QtKeyPress(e);
        return;
    }
    fInQtKey = true;
    fEditedInKey = false;
    TQtControl<TValueComboBox>::QtKeyPress(e); // arrows may choose an item and run user code
    if (!alive || Destroying()) return;
    fInQtKey = false;
    if (fEditedInKey) EditedByUser(typing);
}

void TCustomComboBox::EditedByUser(bool Typed)
{
    QPointer<QWidget> alive(this);
    if (Typed && fAutoComplete) CompleteInline();
    SelectItemOfText();
    if (fDroppedDown) {
        if (fAutoCloseUp && Typed && currentIndex() >= 0) hidePopup();
        else FollowInList();
        if (!alive || Destroying()) return;
    }
    Change();
}

void TCustomComboBox::CompleteInline()
{
    QLineEdit* e = lineEdit();
    const QString typed = e->text();
    // Only typing at the end of the text completes it.
    if (typed.isEmpty() || e->hasSelectedText() || e->cursorPosition() != typed.size()) return;
    const int row = findText(typed, Qt::MatchStartsWith);
    if (row < 0) return;
    QString rest = itemText(row).mid(typed.size());
    if (rest.isEmpty()) return;
    if (fCharCase == ecUpperCase) rest = rest.toUpper();
    else if (fCharCase == ecLowerCase) rest = rest.toLower();
    e->setText(typed + rest);
    e->setSelection(static_cast<int>(typed.size()), static_cast<int>(rest.size()));
}

void TCustomComboBox::SelectItemOfText()
{
    QLineEdit* e = lineEdit();
    const QString text = e->text();
    const int row = ItemOfText(text.toStdU16String());
    if (row == currentIndex()) return;
    // Qt puts the item's text into the edit field: the text stays as the user has it.
    const int start = e->selectionStart();
    const int length = static_cast<int>(e->selectedText().size());
    const int cursor = e->cursorPosition();
    setCurrentIndex(row);
    if (e->text() != text) e->setText(text);
    if (start >= 0 && length > 0) e->setSelection(start, length);
    else e->setCursorPosition(cursor);
}

Integer TCustomComboBox::ItemOfText(const String& Text)
{
    return fItems->IndexOf(Text);
}

bool TCustomComboBox::SearchKey(const QKeyEvent& E) const
{
    if (!TypesCharacter(E)) return false;
    // Space opens the list, as in Qt, unless it goes on with a search.
    if (E.key() != Qt::Key_Space) return true;
    return fAutoComplete && !fSearch.isEmpty() && fSearchClock.isValid() && fSearchClock.elapsed() < fAutoCompleteDelay;
}

void TCustomComboBox::SearchList(QChar Key)
{
    int row = -1;
    if (fAutoComplete) {
        if (!fSearchClock.isValid() || fSearchClock.elapsed() >= fAutoCompleteDelay) fSearch.clear();
        fSearchClock.start();
        fSearch += Key;
        row = findText(fSearch, Qt::MatchStartsWith);
    } else {
        const int n = count();
        for (int i = 1; i <= n && row < 0; ++i) {
            const int r = (currentIndex() + i) % n;
            if (itemText(r).startsWith(Key, Qt::CaseInsensitive)) row = r;
        }
    }
    if (row < 0 || row == currentIndex()) return;
    QPointer<QWidget> alive(this);
    setCurrentIndex(row);
    if (fDroppedDown) {
        if (fAutoCloseUp) hidePopup();
        else FollowInList();
        if (!alive || Destroying()) return;
    }
    UserChose(row);
}

void TCustomComboBox::FollowInList()
{
    int row = currentIndex();
    if (row < 0 && lineEdit() && !lineEdit()->text().isEmpty()) row = findText(lineEdit()->text(), Qt::MatchStartsWith);
    view()->setCurrentIndex(row >= 0 ? model()->index(row, modelColumn(), rootModelIndex()) : QModelIndex());
}

bool TCustomComboBox::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!Destroying() && fDroppedDown && Watched == view()) {
        if (Event->type() == QEvent::KeyPress) return ListKey(static_cast<QKeyEvent*>(Event));
        // Qt's list takes Enter at this stage and keeps it; the key press does it here.
        if (Event->type() == QEvent::ShortcutOverride && ListEndingKey(*static_cast<QKeyEvent*>(Event))) {
            Event->accept();
            return true;
        }
    }
    return TQtControl<TValueComboBox>::eventFilter(Watched, Event);
}

bool TCustomComboBox::ListEndingKey(const QKeyEvent& E)
{
    if (E.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int key = E.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void TCustomComboBox::ChooseAndPassOn(const QKeyEvent& E)
{
    QPointer<QWidget> alive(this);
    // Only a marked item is chosen: a list opened on an empty box has a current row but
    // marks none, and the key must not choose what nobody marked.
    const QModelIndex at = view()->currentIndex();
    const QItemSelectionModel* marks = view()->selectionModel();
    const bool marked = at.isValid() && (at.flags() & Qt::ItemIsEnabled) && marks && marks->isSelected(at);
    const int row = marked ? at.row() : -1;
    hidePopup();
    if (!alive || Destroying()) return;
    if (row >= 0) {
        // As a click on the item: typed text that names it in another letter case takes
        // the item's own.
        if (row != currentIndex()) setCurrentIndex(row);
        else if (QLineEdit* e = lineEdit(); e && e->text() != itemText(row)) e->setText(itemText(row));
        emit activated(row);
        if (!alive || Destroying()) return;
        emit textActivated(itemText(row));
        if (!alive || Destroying()) return;
    }
    // The key goes on to the closed box, where the key-down pipeline (and Qt's focus
    // chain for Tab) handles it.
    QKeyEvent again(QEvent::KeyPress, E.key(), E.modifiers(), E.text(), E.isAutoRepeat(), E.count());
    QCoreApplication::sendEvent(this, &again);
}

bool TCustomComboBox::ListKey(QKeyEvent* E)
{
    const int key = E->key();
    const bool plain = !(E->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool typing = lineEdit() ? TypesCharacter(*E) : SearchKey(*E);
    const bool editKey = lineEdit() && plain
                         && (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right);
    if (typing || editKey) {
        DispatchKeyPress(E);
        return true;
    }
    if (ListEndingKey(*E)) {
        ChooseAndPassOn(*E);
        return true;
    }
    const bool arrow = plain && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown);
    if (arrow && fAutoCloseUp) {
        // The arrow chooses the next item, as it does in the closed box.
        QPointer<QWidget> alive(this);
        hidePopup();
        if (alive && !Destroying()) DispatchKeyPress(E);
        return true;
    }
    return false;
}

void TCustomComboBox::DoEnter()
{
    // As the platform's combo box does; a click places the caret itself.
    if (QLineEdit* e = lineEdit(); e && LastFocusReason() != Qt::MouseFocusReason) e->selectAll();
    TQtControl<TValueComboBox>::DoEnter();
}

void TCustomComboBox::DefaultKeyChar(Char Key)
{
    if (Key >= 32 && fCharCase != ecNormal) {
        QChar c(Key);
        Key = (fCharCase == ecUpperCase ? c.toUpper() : c.toLower()).unicode();
    }
    TQtControl<TValueComboBox>::DefaultKeyChar(Key);
}

} // namespace tarvik
