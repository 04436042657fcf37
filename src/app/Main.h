#pragma once
// The demonstration window: three grids whose columns show the suite's in-place editors.
#include "appearance/TarvikUICtrl.h"
#include "links/nuvlinks.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include <QPointer>
#include <vector>

namespace tarvik {

class TForm1 : public TForm {
public:
    // Builds the window as its form description does: components are created and set
    // up in the loading state; AfterConstruction (CreateForm) ends it and runs OnCreate.
    explicit TForm1(TComponent* AOwner);

    TAdvStringGrid* AdvStringGrid1 = nullptr;
    TAdvStringGrid* AdvStringGrid2 = nullptr;
    TAdvStringGrid* AdvStringGrid3 = nullptr;
    // The appearance controller that every edit link hands to its editors.
    TNuvUICtrl* NuvUICtrl1 = nullptr;
    // Edit links, one per editor kind.
    TTarvikEditLink* TarvikEditLink = nullptr;
    TNuvPosEditLink* NuvPosEditLink = nullptr;
    TNuvIntEditLink* NuvIntEditLink = nullptr;
    TNuvFloatEditLink* NuvFloatEditLink = nullptr;
    TNuvPercentEditLink* NuvPercentEditLink = nullptr;
    TNuvIPEditLink* NuvIPEditLink = nullptr;
    TNuvHexEditLink* NuvHexEditLink = nullptr;
    TNuvIntSpinEditLink* NuvIntSpinEditLink = nullptr;
    TNuvYearSpinEditLink* NuvYearSpinEditLink = nullptr;
    TNuvMonthSpinEditLink* NuvMonthSpinEditLink = nullptr;
    TNuvDOWSpinEditLink* NuvDOWSpinEditLink = nullptr;
    TNuvColorComboBoxEditLink* NuvColorComboBoxEditLink = nullptr;
    TNuvFontComboBoxEditLink* NuvFontComboBoxEditLink = nullptr;
    TNuvLookUpComboBoxEditLink* NuvLookUpComboBoxEditLink = nullptr;
    TNuvCountryComboBoxEditLink* NuvCountryComboBoxEditLink = nullptr;
    TNuvMonthComboBoxEditLink* NuvMonthComboBoxEditLink = nullptr;
    TNuvDowComboBoxEditLink* NuvDowComboBoxEditLink = nullptr;
    TNuvTZComboBoxEditLink* NuvTZComboBoxEditLink = nullptr;
    TNuvDateEditLink* NuvDateEditLink = nullptr;
    TNuvTimeEditLink* NuvTimeEditLink = nullptr;
    TNuvDateTimeEditLink* NuvDateTimeEditLink = nullptr;
    TNuvComplexEditLink* NuvComplexEditLink = nullptr;
    TNuvFractEditLink* NuvFractEditLink = nullptr;
    TNuvCurrencyEditLink* NuvCurrencyEditLink = nullptr;
    TNuvEMUComboBoxEditLink* NuvEMUComboBoxEditLink = nullptr;

    // OnCreate: loads the country table from "nuvcountry.xml" in the current folder.
    void FormCreate(TObject* Sender);
    // The grids' editor-type callbacks: pick the column's edit link.
    void AdvStringGrid1GetEditorType(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor);
    void AdvStringGrid2GetEditorType(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor);
    void AdvStringGrid3GetEditorType(TObject* Sender, Integer ACol, Integer ARow, TEditorType& AEditor);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct TDesignBounds {
        QPointer<TAdvStringGrid> Grid;
        TRect Bounds;
    };
    // Places the grids for the window's present size.
    void FollowWindow();
    TAdvStringGrid* MakeGrid(const String& Name, Integer Left, Integer Top, Integer Width, Integer Height,
                             Integer TabOrder, const std::vector<Integer>& ColWidths,
                             const std::vector<String>& Headers);
    void MakeUICtrl();
    void MakeLinks();
    // The edit link that serves a column, or null where the grid's own editor does.
    TEditLink* ColumnLink(const TAdvStringGrid* Grid, Integer ACol) const;
    // Hands the column's link (if any) to the grid for the edit about to start.
    void BindColumn(TAdvStringGrid* Grid, Integer ACol, TEditorType& AEditor) const;

    // The grids and where the window's design puts them, top to bottom.
    std::vector<TDesignBounds> fDesignBounds;
};

// The main form, once Application->CreateForm has made it.
extern TForm1* Form1;

} // namespace tarvik
