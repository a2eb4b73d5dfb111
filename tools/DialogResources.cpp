// Writes the program's dialog templates as a resource script of DIALOGEX resources, for the
// Windows build's resource compiler: the same tables the window layer reads on Linux, so the
// two platforms' dialogs cannot drift apart. Built and run on the build machine.
//   dialog_resources Dialogs.rc

#include "platform/DialogTemplate.h"
#include "platform/WinApi.h"

#include <cstdio>
#include <string>

namespace {

// A wide string as the resource compiler reads it: quotes doubled, the rest of ASCII as it is
// and every other character as an escape, so the script needs no code page.
std::string Quoted(LPCWSTR text) {
    std::string out = "L\"";
    for (LPCWSTR p = text != nullptr ? text : L""; *p != L'\0'; ++p) {
        const wchar_t c = *p;
        if (c == L'"') {
            out += "\"\"";
        } else if (c == L'\\') {
            out += "\\\\";
        } else if (c == L'\n') {
            out += "\\n";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::freopen(argv[1], "w", stdout) == nullptr) {
        std::fprintf(stderr, "usage: dialog_resources OUTPUT.rc\n");
        return 2;
    }
    std::printf("// Made by dialog_resources from the program's dialog templates; not edited.\n\n"
                "LANGUAGE LANG_ENGLISH, 0x10 // English (India)\n");
    for (const DialogTemplate* pTemplate : ProgramDialogTemplates()) {
        const DialogTemplate& dialog = *pTemplate;
        std::printf("\n%u DIALOGEX %d, %d, %d, %d\n", dialog.nId, dialog.x, dialog.y, dialog.cx,
                    dialog.cy);
        std::printf("STYLE 0x%08lX\n", static_cast<unsigned long>(dialog.style));
        if (dialog.exStyle != 0) {
            std::printf("EXSTYLE 0x%08lX\n", static_cast<unsigned long>(dialog.exStyle));
        }
        if (dialog.caption != nullptr && *dialog.caption != L'\0') {
            std::printf("CAPTION %s\n", Quoted(dialog.caption).c_str());
        }
        // Weight, italic and character set as the dialog editor writes them for this face.
        std::printf("FONT %u, %s, 0, 0, 0x1\nBEGIN\n", dialog.pointSize,
                    Quoted(dialog.fontFace).c_str());
        for (const DialogItemTemplate& item : dialog.items) {
            // The compiler gives every control WS_CHILD and WS_VISIBLE; NOT takes bits away.
            std::printf("    CONTROL %s, %d, %s, 0x%08lX", Quoted(item.text).c_str(), item.nId,
                        Quoted(item.className).c_str(), static_cast<unsigned long>(item.style));
            if (item.notStyle != 0) {
                std::printf(" | NOT 0x%08lX", static_cast<unsigned long>(item.notStyle));
            }
            std::printf(", %d, %d, %d, %d", item.x, item.y, item.cx, item.cy);
            if (item.exStyle != 0) {
                std::printf(", 0x%08lX", static_cast<unsigned long>(item.exStyle));
            }
            std::printf("\n");
        }
        std::printf("END\n");
    }
    return std::ferror(stdout) ? 1 : 0;
}
