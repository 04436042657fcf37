#pragma once
// Edit links: adapters that let the string grid edit its cells with the suite's editors.
// Include this header; it gathers the families, one file pair each:
//   nuvlinks_core    the roots TNuvStartEditLink and TNuvStartNEditLink
//   NuvEditorLink    TNuvEditorLink, the template every link is written on
//   nuvlinks_edits   the single-line editors' links (plain text, numbers, hex, IP) and
//                    the number spinners' links
//   nuvlinks_lists   the lookup combo, font and colour pickers' links
//   nuvlinks_dates   the date, time and date-time links, the year, month and weekday
//                    spinners' links and the month, weekday and time-zone pickers' links
//   nuvlinks_calcs   the currency, complex-number and fraction links and the
//                    euro-currency picker's link
//   nuvlinks_xtras   the country picker's link
#include "links/NuvEditorLink.h"
#include "links/nuvlinks_calcs.h"
#include "links/nuvlinks_core.h"
#include "links/nuvlinks_dates.h"
#include "links/nuvlinks_edits.h"
#include "links/nuvlinks_lists.h"
#include "links/nuvlinks_xtras.h"
