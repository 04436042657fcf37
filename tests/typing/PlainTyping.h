/*
 * Hosts one editor of a column in a small Qt window with a line edit below it, and checks random
 * typing against the editor's "value" property rather than any cell. Open records the starting
 * value and text while the focus sits on the line edit. Before notes whether the focus was in the
 * editor, and After records the value on each entry; OnBox and After compare any message's
 * backdrop with that value. End leaves the editor through growing tries. Final visits a changed
 * editor again, presses Enter and leaves, expecting no message and no change, with fChecking
 * keeping OnBox quiet meanwhile.
 */
#pragma once
// Typing into one editor of a plain Qt layout: the editor and a line edit below it that
// takes the focus. The editor's value (its Qt "value" property, what a mapper would
// submit) is what it stores.
#include "TypingRun.h"
#include <QVBoxLayout>

namespace tarvik::test::typing {

class PlainRun : public TypingRun {
public:
    using TypingRun::TypingRun;

protected:
    Geometry Geo() const override { return {{}, 0, 0, 0, 0, false}; }

    void Open(Generator&, const Vocabulary&) override
    {
        fWindow = std::make_unique<QWidget>();
        fWindow->move(0, 0);
        fWindow->resize(320, 160);
        auto* layout = new QVBoxLayout(fWindow.get());
        fEditor = column.MakeEditor(fWindow.get());
        fNeighbour = new QLineEdit(fWindow.get());
        layout->addWidget(fEditor->Widget());
        layout->addWidget(fNeighbour);
        layout->addStretch();
        fWindow->show();
        QApplication::setActiveWindow(fWindow.get());
        if (!QTest::qWaitForWindowActive(fWindow.get())) Fail("the window did not become active");
        // The focus starts outside so that entering the editor is an action: After sets fEntered
        // only when the focus moves in, and a message before that fails in OnBox.
        fNeighbour->setFocus();
        Settle();
        // Taken after Settle; Final returns at once when both the value and the shown text still
        // match these.
        fInitialValue = Value();
        fInitialShown = ShownText(Editor());
        fEntered = false;
        fChecking = false;
    }

    void Close() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        fWindow.reset();
        fEditor = nullptr;
        Settle();
    }

    QWidget* Editor() const { return fEditor->Widget(); }
    QVariant Value() const { return Editor()->property("value"); }
    bool FocusIn() const
    {
        QWidget* f = QApplication::focusWidget();
        // Focus in an open list's window counts as inside, since a picker's list takes the
        // keyboard while its edit goes on.
        return f && (f == Editor() || Editor()->isAncestorOf(f) || (OpenList() && f->window() == OpenList()->window()));
    }
    static std::string Show(const QVariant& V)
    {
        // An invalid variant reads "(null)"; otherwise the text and its type name, as "5 (int)".
        if (!V.isValid()) return "(null)";
        return Utf8Of(V.toString()) + " (" + V.typeName() + ")";
    }

    Moment Now() override
    {
        Moment m;
        m.Editing = FocusIn();
        m.ListOpen = OpenList() != nullptr;
        // With no cells, OnColumn keeps its default and Elsewhere is just the opposite of Editing.
        m.Elsewhere = !m.Editing;
        return m;
    }
    QWidget* OpenEditor() override { return Editor(); }

    void Click(const Action& A) override
    {
        if (A.Kind == Act::Away) {
            Hands::Click(fNeighbour, fNeighbour->rect().center());
        } else if (A.Kind == Act::Editor) {
            // Where a person clicks into it: its (first) line, else its middle.
            const std::vector<QWidget*> lines = LineEdits(Editor());
            // A combo is clicked near its left edge at half height, on its text; other editors on
            // their first line edit's centre, or their own centre if they have none.
            QWidget* target = qobject_cast<QComboBox*>(Editor()) || lines.empty() ? Editor() : lines.front();
            Hands::Click(target, qobject_cast<QComboBox*>(target) ? QPoint(8, target->height() / 2)
                                                                  : target->rect().center());
        }
    }

    void Before() override
    {
        fWasIn = FocusIn();
        fTyped.Take(Editor());
    }

    void OnBox() override
    {
        if (fChecking) return;
        if (!fEntered) {
            Fail("a message came up before the editor was ever entered");
            return;
        }
        const QVariant now = Value();
        if (now != fEntryValue)
            Fail("behind the message the value is " + Show(now) + ", not " + Show(fEntryValue) + " as on entry");
    }

    void After(const Action& A, int Boxes) override
    {
        const std::string where = " after " + ToText(A);
        if (Boxes > 0) {
            if (!FocusIn()) Fail("the refused editor lost the focus" + where);
            const QVariant now = Value();
            if (now != fEntryValue)
                Fail("after the message the value is " + Show(now) + ", not " + Show(fEntryValue) + where);
            if (const std::string changed = fTyped.Kept(); !changed.empty())
                Fail("after the message the editor shows " + changed + where);
            if (Boxes > 1) Fail("one refusal showed " + std::to_string(Boxes) + " messages" + where);
        }
        // A picker left without a word holds the entry it shows, or shows none (or an
        // entry that stands for none, as "No Colour").
        const auto* combo = qobject_cast<const QComboBox*>(Editor());
        // Checked only on the step that moved the focus out with no message: a combo with no
        // current entry and no value must not still show text.
        if (fWasIn && !FocusIn() && Boxes == 0 && combo && combo->currentIndex() < 0 && !Value().isValid() &&
            !ShownText(Editor()).empty())
            Fail("left showing " + Utf8(ShownText(Editor())) + ", it holds no value, without a word" + where);
        // Each time the focus moves in, fEntryValue is replaced, so a refusal is compared with the
        // value of the latest entry.
        if (!fWasIn && FocusIn() && Boxes == 0) {
            fEntered = true;
            fEntryValue = Value();
        }
    }

    void End(Generator&) override
    {
        // At most two Esc presses close an open list first; any failure stops the ending.
        for (int i = 0; i < 2 && OpenList() && failures.empty(); ++i) Perform(KeyAction("esc"));
        if (!failures.empty()) return;
        if (!FocusIn()) return;
        // Leaving; a refused text is given up as a person gives it up: undo, then
        // clearing, then null.
        const std::vector<std::vector<const char*>> tries{
            {"away"}, {"esc", "away"}, {"esc", "esc", "esc", "away"}, {"ctrl+a", "del", "away"}, {"ctrl+n", "away"}};
        // Each try runs only while the focus is still in; for example, if a plain "away" is
        // refused, the next try presses Esc and leaves again, then clearing, then Ctrl+N.
        for (const auto& steps : tries) {
            if (!FocusIn() || !failures.empty()) return;
            for (const char* step : steps) {
                if (!failures.empty()) return;
                Perform(std::string(step) == "away" ? Do(Act::Away) : KeyAction(step));
            }
        }
        if (failures.empty() && FocusIn()) Fail("the editor cannot be left");
    }

    void Final() override
    {
        fChecking = true;
        const QVariant value = Value();
        const String stored = ShownText(Editor());
        if (value == fInitialValue && stored == fInitialShown) return;
        const std::string what = "it holds " + Utf8(stored) + " = " + Show(value);
        const std::size_t before = shown.size();
        Click(Do(Act::Editor));
        if (!FocusIn()) {
            Fail(what + ": a click did not enter it");
            return;
        }
        PressKey(VK_RETURN);
        // Enter can leave a popup open; Esc closes it so the click away reaches the line edit.
        if (QApplication::activePopupWidget()) PressKey(VK_ESCAPE);
        Click(Do(Act::Away));
        // Any message shown during the visit counts as the editor refusing its own stored value.
        if (shown.size() != before) Fail(what + ", which it refuses on a second visit");
        if (FocusIn()) Fail(what + ": it cannot be left on a second visit");
        if (Value() != value || ShownText(Editor()) != stored)
            Fail(what + ", which a second visit turns into " + Utf8(ShownText(Editor())) + " = " + Show(Value()));
    }

    std::string Trace() override
    {
        std::string r = "[" + Utf8(ShownText(Editor())) + "]";
        if (!fChecking && !FocusIn()) r += " = " + Show(Value());
        if (OpenList()) r += " list open";
        QWidget* f = QApplication::focusWidget();
        r += " focus " + (f ? std::string(f->metaObject()->className()) : std::string("none"));
        return r;
    }

private:
    std::unique_ptr<QWidget> fWindow;
    TWinControl* fEditor = nullptr;
    QLineEdit* fNeighbour = nullptr;
    QVariant fInitialValue, fEntryValue;
    String fInitialShown;
    LineTexts fTyped;
    bool fEntered = false, fWasIn = false, fChecking = false;
};

} // namespace tarvik::test::typing
