#include "links/nuvlinks_edits.h"

namespace tarvik {

template class TNuvEditorLink<TTarvikEdit>;

} // namespace tarvik
