/*
 * Compiles the single-line and spin link template instances once and supplies the float and
 * percent links' settings hand-over. Each of these first calls the number link's separator
 * hand-over and then adds its own decimal settings.
 */
#include "links/nuvlinks_edits.h"

namespace tarvik {

template class TNuvEditorLink<TTarvikEdit>;
template class TNuvEditorLink<TNuvPosEdit>;
template class TNuvEditorLink<TNuvIntEdit>;
template class TNuvEditorLink<TNuvFloatEdit>;
template class TNuvEditorLink<TNuvPercentEdit>;
template class TNuvEditorLink<TNuvIPEdit>;
template class TNuvEditorLink<TNuvHexEdit>;
template class TNuvEditorLink<TNuvIntSpinEdit>;

// ============================================================================
// TNuvFloatEditLink, TNuvPercentEditLink

void TNuvFloatEditLink::ApplySettings(TNuvFloatEdit& Edit)
{
    TNuvNumEditLink::ApplySettings(Edit);
    // Only the low byte survives: 300 arrives as 44.
    Edit.SetDecimalPlaces(static_cast<Byte>(fDecimalPlaces));
    Edit.SetTrimTrailingZeroes(fTrimTrailingZeroes);
}

TNuvPercentEdit* TNuvPercentEditLink::CreateEdit(TComponent* AOwner)
{
    // This runs each time an editor is made, so a ShowPercent set to false through the setter
    // lasts only until the next editor is created.
    fShowPercent = true;
    return TNuvNumEditLink::CreateEdit(AOwner);
}

void TNuvPercentEditLink::ApplySettings(TNuvPercentEdit& Edit)
{
    TNuvNumEditLink::ApplySettings(Edit);
    Edit.SetCustomDecimal(fCustomDecimal);
    Edit.SetDecimalPlaces(static_cast<Byte>(fDecimalPlaces));
    Edit.SetShowPercent(fShowPercent);
}

} // namespace tarvik
