#pragma once
// What every lookup page lays out alike on resizing.

#include "layout/WndResizer.h"

// The status label beside the search box keeps its place and stretches with the page's right
// edge, so that a long message has the room there is. Call after the kit took the page.
void AnchorStatusLabel(CWndResizer& resizer);
