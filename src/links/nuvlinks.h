#pragma once
// Edit links: adapters that let the string grid edit its cells with the suite's editors.
// Include this header; it gathers the families, one file pair each:
//   nuvlinks_core    the roots TNuvStartEditLink and TNuvStartNEditLink
//   NuvEditorLink    TNuvEditorLink, the template every link is written on
//   nuvlinks_edits   the single-line editors' links (plain text, numbers, hex, IP)
// Links of the pickers, dates, calculations and extras get a pair of their own as their
// editors arrive (nuvlinks_lists, nuvlinks_dates, nuvlinks_calcs, nuvlinks_xtras).
#include "links/NuvEditorLink.h"
#include "links/nuvlinks_core.h"
#include "links/nuvlinks_edits.h"
