// The fonts every row painter and the main sheet share.

#include "SharedResources.h"

// Constructed in this order, destroyed in the reverse.
CFont g_LargeFont;
CFont g_NormalFont;
CFont g_BoldFont;

void InitSharedResources() {
    g_LargeFont.Attach(CreateFontW(22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                   L"Trebuchet MS"));
    g_NormalFont.CreatePointFont(100, L"Tahoma");
    g_BoldFont.Attach(CreateFontW(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0,
                                  L"Tahoma"));
    InitCalendarNames();
}
