#pragma once
// TNuvEditorLink: the part every edit link shares, written once over the editor's type.
// The link owns the editor it created last and takes it through the grid's protocol:
// create and wire it into the cell, hand it the null state, the shared controller and the
// UIUsage flags, exchange the cell text, free it. A concrete link adds only its persisted
// settings and the hooks below that it needs:
//   CreateEdit      the editor object (default: a TEditor owned by the grid)
//   SetupEditor     extra creation steps (colour blending, item loading, start value...)
//   ApplySettings   the link's own settings, each edit, after the controller
//   HandsNull       false for the links whose editors do not take the link's Null
//   Get/SetEditorValue  the cell text in and out, when the editor's Text is not it
//
// The bodies stay small: the type-independent work (wiring, retiring, freeing) is done
// by the roots in nuvlinks_core.cpp, as this header is compiled for every link.
#include "links/nuvlinks_core.h"
#include <concepts>
#include <type_traits>
#include <utility>

namespace tarvik {

class TNuvCustomEdit;
class TNuvBaseEdit;

// A control a link can put into a cell: created with an owner (the grid), it takes the
// shared controller and the flags.
template <class T>
concept NuvCellEditor = std::derived_from<T, TWinControl> && std::constructible_from<T, TComponent*>
                        && requires(T& E, TNuvUICtrl* C, TNuvUIUsageTypes U) {
                               E.SetUICtrl(C);
                               E.SetUIUsage(U);
                           };

template <class TEditor, class TRoot = TNuvStartNEditLink>
    requires NuvCellEditor<TEditor> && std::derived_from<TRoot, TNuvStartEditLink>
class TNuvEditorLink : public TRoot {
public:
    // The link has a Null to give and the editor a null state to take it. Pickers (root
    // TNuvStartEditLink) have none; a link that has both but must not hand it over says
    // so through HandsNull.
    static constexpr bool CanHandNull = std::derived_from<TRoot, TNuvStartNEditLink> && requires(TEditor& E) {
        E.SetNull(true);
    };
    // Single-line text editors: the cell text is the editor's Text, and the editor has
    // a border that the cell's own grid lines make redundant. (TNuvCustomEdit may be
    // incomplete here: then TEditor cannot derive from it, and the answer is false.)
    static constexpr bool IsTextEditor = std::is_base_of_v<TNuvCustomEdit, TEditor>;
    // Editors that read their text as a value (numbers, dates...), for which an empty
    // text is no value at all.
    static constexpr bool ConvertsText = std::is_base_of_v<TNuvBaseEdit, TEditor>;

    explicit TNuvEditorLink(TComponent* AOwner) : TRoot(AOwner) {}
    // The editor calls back into the link (keys, exit): it cannot outlive it.
    ~TNuvEditorLink() override { this->FreeEditor(std::exchange(fEdit, nullptr)); }

    // The editor of the edit in progress (or of the last one, until it is destroyed).
    TEditor* GetEdit() const { return fEdit; }
    TWinControl* GetEditControl() override { return fEdit; }

    // Creates the editor in the cell. An editor still left from an earlier edit (a host
    // that never called DestroyEditor) is retired first, so none accumulate.
    void CreateEditor(TWinControl* AParent) override
    {
        TRoot::CreateEditor(AParent);
        this->RetireEditor(std::exchange(fEdit, nullptr));
        TEditor* edit = CreateEdit(AParent);
        if (!edit) return; // the grid reports a link that made no editor
        fEdit = edit;
        this->HookEditor(*edit, AParent);
        if constexpr (IsTextEditor) edit->SetBorderStyle(bsNone);
        SetupEditor(*edit);
        HandController(*edit);
    }

    // Frees the editor, if any; safe to call again.
    void DestroyEditor() override
    {
        this->FreeEditor(std::exchange(fEdit, nullptr));
        TRoot::DestroyEditor();
    }

    // The link's Null (before the cell text is loaded, so that a null display keeps a
    // null editor null), the controller and the flags again, then the link's own settings.
    void SetProperties() override
    {
        TRoot::SetProperties();
        if (!fEdit) return;
        if constexpr (CanHandNull)
            if (HandsNull()) fEdit->SetNull(this->fNull);
        HandController(*fEdit);
        ApplySettings(*fEdit);
    }

    // Text editors exchange their Text (empty while null). An empty cell opens a
    // converting editor null: it shows the null display and, left untouched, gives the
    // empty text back (loaded as text it would read as 0, the zero date...). Any other
    // editor's link overrides both; until it does, the cell keeps the text it had.
    String GetEditorValue() override
    {
        if constexpr (IsTextEditor)
            if (fEdit) return fEdit->GetText();
        return this->GetOriginalText();
    }
    void SetEditorValue(const String& S) override
    {
        if constexpr (IsTextEditor) {
            if (!fEdit) return;
            if constexpr (ConvertsText && CanHandNull)
                if (S.empty()) {
                    fEdit->SetNull(true);
                    return;
                }
            fEdit->SetText(S);
        }
        (void)S;
    }

protected:
    // Creates the editor object; the grid (AOwner) owns it, so it goes with the grid.
    virtual TEditor* CreateEdit(TComponent* AOwner) { return new TEditor(AOwner); }
    // Extra creation steps; runs after the editor is wired and placed in the grid,
    // before it gets the controller.
    virtual void SetupEditor(TEditor&) {}
    // The link's own settings, each edit; runs after the null state and the controller.
    virtual void ApplySettings(TEditor&) {}
    // Whether SetProperties hands the link's Null to the editor (only when CanHandNull).
    virtual bool HandsNull() const { return CanHandNull; }

    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TRoot::Notification(AComponent, Operation);
        // The editor's owner freed it: forget it without touching it.
        if (Operation == opRemove && AComponent && AComponent == static_cast<TComponent*>(fEdit)) fEdit = nullptr;
    }

    TEditor* fEdit = nullptr;

private:
    // Each of the two setters re-creates the editor's window: controller first, so the
    // flags then pick their settings from it.
    void HandController(TEditor& Edit)
    {
        Edit.SetUICtrl(this->fUICtrl);
        Edit.SetUIUsage(this->fUIUsage);
    }
};

} // namespace tarvik
