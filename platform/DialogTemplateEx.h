#pragma once
// Dialog templates in memory as the resource compiler writes a DIALOGEX: a DLGTEMPLATEEX
// followed by DLGITEMTEMPLATEEX items, which CreateDialogIndirectParamW reads.

#include "DialogTemplate.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The template as DLGTEMPLATEEX bytes: DS_SETFONT and the font when it names a face, each
// control's style with WS_CHILD and WS_VISIBLE added and its notStyle taken away, strings as
// UTF-16, every control on a four-byte boundary.
std::vector<std::byte> BuildDialogTemplateEx(const DialogTemplate& dialogTemplate);

// What an extended template says, read back.
struct DialogItemInfo {
    std::wstring className; // the predefined classes' numbers as their names ("Button")
    int nId;
    std::wstring text;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
};

struct DialogTemplateInfo {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::wstring caption;
    std::wstring fontFace; // empty without DS_SETFONT
    WORD pointSize = 0;
    WORD weight = 0;
    std::vector<DialogItemInfo> items;
};

// Nothing when the bytes are no DLGTEMPLATEEX or end inside it.
std::optional<DialogTemplateInfo> ReadDialogTemplateEx(std::span<const std::byte> bytes);
