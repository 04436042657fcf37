#pragma once
// The links of the single-line text editors: the plain text link, and the place of the
// converting and spin links that follow its shape.
#include "editors/TarvikEdit.h"
#include "links/NuvEditorLink.h"

namespace tarvik {

// Compiled once, in nuvlinks_edits.cpp.
extern template class TNuvEditorLink<TTarvikEdit>;

// ============================================================================
// TTarvikEditLink: edits a cell with the plain text editor TTarvikEdit. Everything is
// the template's: Null, controller and flags in; the editor's Text out (trimmed by the
// editor's exit processing when the focus leaves it).
class TTarvikEditLink : public TNuvEditorLink<TTarvikEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;
};

} // namespace tarvik
