#pragma once
// Edit links: adapters that let the string grid edit its cells with the suite's editors.
// Include this header; it gathers the families, one file pair each:
//   nuvlinks_core    the roots TNuvStartEditLink and TNuvStartNEditLink
//   NuvEditorLink    TNuvEditorLink, the template every link is written on
//   nuvlinks_edits   the text editors' links (plain text; converting and spin to come)
//   nuvlinks_dates   the date, time and date-time links and the month, weekday and
//                    time-zone pickers' links
// Links of the other pickers, calculations and extras get a pair of their own as their
// editors arrive (nuvlinks_lists, nuvlinks_calcs, nuvlinks_xtras).
#include "links/NuvEditorLink.h"
#include "links/nuvlinks_core.h"
#include "links/nuvlinks_dates.h"
#include "links/nuvlinks_edits.h"
