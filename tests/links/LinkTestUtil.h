#pragma once
// Shared pieces of the link tests: the grid fixture (support/LinkGridFixture.h), and two
// test-only links over other editor types that prove the template serves more than the
// plain text editor.
#include "editors/EditorsTestUtil.h"
#include "editors/TarvikComboBox.h"
#include "links/nuvlinks.h"
#include "support/LinkGridFixture.h"

namespace tarvik::test {

// A link written as the converting links are: a text editor of the converting family
// (so the template exchanges its Text), no Null (root TNuvStartEditLink), one creation
// step and settings of its own.
class TTestNumEditLink : public TNuvEditorLink<TTestNumEdit, TNuvStartEditLink> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    bool GetBoundsEnabled() const { return fBoundsEnabled; }
    void SetBoundsEnabled(bool Value) { fBoundsEnabled = Value; }
    Integer GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Integer Value) { fBoundUpper = Value; }

protected:
    void SetupEditor(TTestNumEdit& Edit) override { Edit.SetMaxLength(6); }
    void ApplySettings(TTestNumEdit& Edit) override
    {
        Edit.Upper = fBoundUpper;
        Edit.SetBoundsEnabled(fBoundsEnabled);
    }

private:
    bool fBoundsEnabled = false;
    Integer fBoundUpper = 100;
};

// A link written as the picker links are: a drop-down (no text editor, so it exchanges
// the cell text itself), no Null, its item list handed to each new picker.
class TTestPickLink : public TNuvEditorLink<TNuvLookUpComboBox, TNuvStartEditLink> {
public:
    explicit TTestPickLink(TComponent* AOwner) : TNuvEditorLink(AOwner)
    {
        fItems.Add(u"one");
        fItems.Add(u"two");
    }

    TStringList* GetItems() { return &fItems; }

    String GetEditorValue() override { return fEdit ? fEdit->GetAsItem() : GetOriginalText(); }
    void SetEditorValue(const String& S) override
    {
        if (fEdit) fEdit->SetAsItem(S);
    }

protected:
    void ApplySettings(TNuvLookUpComboBox& Edit) override { Edit.SetItems(&fItems); }

private:
    TStringList fItems;
};

} // namespace tarvik::test
