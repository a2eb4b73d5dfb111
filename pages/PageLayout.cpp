/*
 * Anchors a page's status label to its left, top and right edges.
 */
#include "PageLayout.h"

#include "res/Resource.h"

void AnchorStatusLabel(CWndResizer& resizer) {
    if (CPanel* pStatus = resizer.GetPanel(IDC_STATUS)) {
        pStatus->SetAnchor(ANCHOR_LEFT | ANCHOR_TOP | ANCHOR_RIGHT);
    }
}
