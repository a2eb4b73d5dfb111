#pragma once
// Dialog templates: C++ tables of a dialog and its controls, positions and sizes in dialog
// units. The program's templates live in res/ and are found by number; a dialog is made from its
// template as an extended template in memory (DialogTemplateEx.h).

#include "WinTypes.h"

#include <span>

// One control. Every control gets WS_CHILD and WS_VISIBLE, as the resource compiler gives
// them; notStyle takes bits away again (WS_VISIBLE for a control hidden at start).
struct DialogItemTemplate {
    LPCWSTR className; // WC_STATICW, WC_EDITW, WC_BUTTONW, WC_COMBOBOXW, WC_LISTVIEWW, WC_LINK
    int nId;           // -1 for controls the code never addresses
    LPCWSTR text;
    short x, y, cx, cy; // dialog units
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD notStyle = 0;
};

struct DialogTemplate {
    UINT nId; // the number the program's code names it by; 0 for templates used directly
    DWORD style;
    short x, y, cx, cy; // dialog units; cx and cy give the client area
    LPCWSTR caption;
    LPCWSTR fontFace; // mapped to an installed face; its average character size sets the units
    WORD pointSize;
    std::span<const DialogItemTemplate> items;
    DWORD exStyle = 0;
};

// The program's own templates; defined with the table in res/.
std::span<const DialogTemplate* const> ProgramDialogTemplates();

// Null when the program has no template with this number.
const DialogTemplate* FindDialogTemplate(UINT nId);
