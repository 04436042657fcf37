#pragma once
// Table-driven tests of the number, hex and IP editors: an editor made by a case, keys
// typed into it as a script, the focus moved on to a second editor.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "editors/TarvikHexIPEdit.h"
#include "editors/TarvikNumEdit.h"
#include <functional>

namespace tarvik::test {

// Makes the editor of a case on the form, with the case's settings and value.
using EditorMaker = std::function<TNuvBaseEdit*(EditorForm&)>;

template <class T>
EditorMaker Make(std::function<void(T&)> Setup = nullptr)
{
    return [Setup](EditorForm& F) -> TNuvBaseEdit* {
        T* e = F.Add<T>(10);
        e->SetWidth(200);
        if (Setup) Setup(*e);
        return e;
    };
}

// Types Script into the focused control: characters as they stand, keys in braces:
// {Home} {End} {Left} {Right} {Bksp} {Del} {All} (Ctrl+A) {Num.} (keypad decimal) {Tab}.
inline void TypeScript(const String& Script)
{
    for (std::size_t i = 0; i < Script.size(); ++i) {
        if (Script[i] != u'{') {
            EditorForm::Type(String(1, Script[i]));
            continue;
        }
        const std::size_t end = Script.find(u'}', i);
        const String name = Script.substr(i + 1, end - i - 1);
        i = end;
        if (name == u"Home") EditorForm::Key(VK_HOME);
        else if (name == u"End") EditorForm::Key(VK_END);
        else if (name == u"Left") EditorForm::Key(VK_LEFT);
        else if (name == u"Right") EditorForm::Key(VK_RIGHT);
        else if (name == u"Bksp") EditorForm::Key(VK_BACK);
        else if (name == u"Del") EditorForm::Key(VK_DELETE);
        else if (name == u"All") EditorForm::Key('A', {ssCtrl});
        else if (name == u"Num.") EditorForm::Key(VK_DECIMAL);
        else if (name == u"Tab") EditorForm::Key(VK_TAB);
        else ADD_FAILURE() << "unknown key " << ToUtf8(name);
    }
}

// An editor of a case on a shown form, focused, with a second editor to move on to.
class NumEditFixture : public ::testing::Test {
protected:
    // German: decimal "," and thousands "." (set before the editor takes its defaults).
    void Open(const EditorMaker& Maker, bool German = false)
    {
        if (German) UseEnglishFormat(u',', u'.');
        else UseEnglishFormat();
        Edit = Maker(F);
        Other = F.Add<TTarvikEdit>(60);
        F.Show();
        F.Focus(Edit);
        Messages.Clear();
    }
    // The texts of the message boxes shown so far.
    std::vector<String> Shown() const { return Messages.Texts(); }

    GlobalsGuard Guard;
    EditorForm F;
    AnsweredMessages Messages;
    TNuvBaseEdit* Edit = nullptr;
    TTarvikEdit* Other = nullptr;
};

template <class T>
T& As(TNuvBaseEdit* E)
{
    return dynamic_cast<T&>(*E);
}

} // namespace tarvik::test
