// Dialog templates as the extended binary layout (DLGTEMPLATEEX, DLGITEMTEMPLATEEX), and dialogs
// made from one in memory by CreateDialogIndirectParamW.

#include "platform/DialogTemplateEx.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<std::byte>(value));
    }
    return bytes;
}

// What a template says, as its reader should give it back.
void ExpectSameTemplate(const DialogTemplate& t, const DialogTemplateInfo& info) {
    EXPECT_EQ(info.style, t.fontFace != nullptr ? t.style | DS_SETFONT : t.style & ~DS_SETFONT);
    EXPECT_EQ(info.exStyle, t.exStyle);
    EXPECT_EQ(info.x, t.x);
    EXPECT_EQ(info.y, t.y);
    EXPECT_EQ(info.cx, t.cx);
    EXPECT_EQ(info.cy, t.cy);
    EXPECT_EQ(info.caption, t.caption != nullptr ? t.caption : L"");
    EXPECT_EQ(info.fontFace, t.fontFace != nullptr ? t.fontFace : L"");
    EXPECT_EQ(info.pointSize, t.fontFace != nullptr ? t.pointSize : 0);
    ASSERT_EQ(info.items.size(), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        const DialogItemTemplate& item = t.items[i];
        const DialogItemInfo& read = info.items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(read.className, item.className);
        EXPECT_EQ(read.nId, item.nId);
        EXPECT_EQ(read.text, item.text != nullptr ? item.text : L"");
        EXPECT_EQ(read.x, item.x);
        EXPECT_EQ(read.y, item.y);
        EXPECT_EQ(read.cx, item.cx);
        EXPECT_EQ(read.cy, item.cy);
        EXPECT_EQ(read.style, (WS_CHILD | WS_VISIBLE | item.style) & ~item.notStyle);
        EXPECT_EQ(read.exStyle, item.exStyle);
    }
}

// Odd lengths everywhere, so that each control's alignment counts; a character beyond 16 bits,
// a control without text, one hidden at start, one the code never addresses.
constexpr DialogItemTemplate kAwkwardItems[] = {
    {WC_STATICW, -1, L"Ab\U0001F600c:", -3, 9, 62, 8, SS_LEFT},
    {WC_EDITW, 1001, nullptr, 84, 7, 96, 15, WS_BORDER | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {WC_LINK, 5001, L"<a>x</a>", 7, 172, 120, 10, WS_TABSTOP, 0, WS_VISIBLE},
    {WC_LISTVIEWW, 1000, L"", 7, 30, 289, 120, LVS_REPORT | LVS_OWNERDRAWFIXED},
};
constexpr DialogTemplate kAwkward{0,
                                  WS_POPUP | WS_CAPTION,
                                  -5,
                                  7,
                                  211,
                                  99,
                                  L"Odd",
                                  L"Tahoma",
                                  9,
                                  kAwkwardItems,
                                  WS_EX_CLIENTEDGE};
constexpr DialogTemplate kWithoutFont{0, WS_CHILD | DS_SETFONT, 0, 0, 10, 10, nullptr, nullptr, 0,
                                      {}};

TEST(DialogTemplateEx, EveryTemplateReadsBackAsItWasWritten) {
    std::vector<const DialogTemplate*> templates{&kAwkward, &kWithoutFont};
    for (const DialogTemplate* pTemplate : ProgramDialogTemplates()) {
        templates.push_back(pTemplate);
    }
    ASSERT_GT(templates.size(), 2u);
    for (const DialogTemplate* pTemplate : templates) {
        SCOPED_TRACE(pTemplate->nId);
        const std::vector<std::byte> bytes = BuildDialogTemplateEx(*pTemplate);
        const std::optional<DialogTemplateInfo> info = ReadDialogTemplateEx(bytes);
        ASSERT_TRUE(info.has_value());
        ExpectSameTemplate(*pTemplate, *info);
    }
}

TEST(DialogTemplateEx, BytesAreTheSystemsLayout) {
    static constexpr DialogItemTemplate items[] = {
        {L"Edit", 7, L"x", 3, 4, 5, 6, WS_TABSTOP, WS_EX_CLIENTEDGE},
    };
    static constexpr DialogTemplate t{0, WS_POPUP, 1, 2, 30, 40, L"Ab", L"F", 8, items};
    const std::vector<std::byte> expected = Bytes({
        0x01, 0x00, 0xFF, 0xFF,                         // dlgVer, signature
        0x00, 0x00, 0x00, 0x00,                         // helpID
        0x00, 0x00, 0x00, 0x00,                         // exStyle
        0x40, 0x00, 0x00, 0x80,                         // style: WS_POPUP | DS_SETFONT
        0x01, 0x00,                                     // cDlgItems
        0x01, 0x00, 0x02, 0x00, 0x1E, 0x00, 0x28, 0x00, // x, y, cx, cy
        0x00, 0x00, 0x00, 0x00,                         // no menu, the dialog class
        'A',  0x00, 'b',  0x00, 0x00, 0x00,             // title
        0x08, 0x00, 0x90, 0x01, 0x00, 0x01,             // points, weight, italic, charset
        'F',  0x00, 0x00, 0x00,                         // typeface
        0x00, 0x00,                                     // to a four-byte boundary
        0x00, 0x00, 0x00, 0x00,                         // helpID
        0x00, 0x02, 0x00, 0x00,                         // exStyle
        0x00, 0x00, 0x01, 0x50,                         // WS_CHILD | WS_VISIBLE | WS_TABSTOP
        0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, // x, y, cx, cy
        0x07, 0x00, 0x00, 0x00,                         // id
        'E',  0x00, 'd',  0x00, 'i',  0x00, 't',  0x00, 0x00, 0x00, // class
        'x',  0x00, 0x00, 0x00,                                     // title
        0x00, 0x00,                                                 // no creation data
    });
    EXPECT_EQ(BuildDialogTemplateEx(t), expected);
}

// What a resource compiler may write and the program does not: predefined classes and titles
// by number, creation data.
TEST(DialogTemplateEx, ReadsClassesByNumberAndSkipsCreationData) {
    const std::vector<std::byte> bytes = Bytes({
        0x01, 0x00, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x00,
        0x80,                                                       // no font
        0x02, 0x00, 0,    0,    0,    0,    10,   0,    10,   0,    // two controls
        0xFF, 0xFF, 0x05, 0x00, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00, // menu 5, class 7, no title
        0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x00, 0x50, 1,    0,    2,
        0,    3,    0,    4,    0,    0x0B, 0,    0,    0,    0xFF, 0xFF, 0x80, 0x00, // Button
        0xFF, 0xFF, 0x64, 0x00,       // title: resource 100
        0x03, 0x00, 0xAA, 0xBB, 0xCC, // three bytes of data
        0x00, 0x00, 0x00,             // to a four-byte boundary
        0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x00, 0x50, 5,    0,    6,
        0,    7,    0,    8,    0,    0x0C, 0,    0,    0,    0xFF, 0xFF, 0x85, 0x00, 'z',  0x00,
        0x00, 0x00, 0x00, 0x00, // ComboBox "z"
    });
    const std::optional<DialogTemplateInfo> info = ReadDialogTemplateEx(bytes);
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->fontFace.empty());
    ASSERT_EQ(info->items.size(), 2u);
    EXPECT_EQ(info->items[0].className, L"Button");
    EXPECT_EQ(info->items[0].nId, 11);
    EXPECT_EQ(info->items[0].text, L"");
    EXPECT_EQ(info->items[1].className, L"ComboBox");
    EXPECT_EQ(info->items[1].nId, 12);
    EXPECT_EQ(info->items[1].text, L"z");
    EXPECT_EQ(info->items[1].cy, 8);
}

TEST(DialogTemplateEx, DamagedBytesAreRefusedWithoutReadingPastThem) {
    const std::vector<std::byte> bytes = BuildDialogTemplateEx(kAwkward);
    for (size_t length = 0; length < bytes.size(); ++length) {
        // A copy of exactly that length, so that a read past it is a fault the sanitizers see.
        const std::vector<std::byte> cut(bytes.begin(), bytes.begin() + length);
        EXPECT_FALSE(ReadDialogTemplateEx(cut).has_value()) << length;
    }
    std::vector<std::byte> oldLayout = bytes;
    oldLayout[2] = std::byte{0}; // a DLGTEMPLATE, not the extended kind
    EXPECT_FALSE(ReadDialogTemplateEx(oldLayout).has_value());
    std::vector<std::byte> unending = bytes;
    const size_t captionAt = 30;
    std::memset(unending.data() + captionAt, 'A', unending.size() - captionAt);
    EXPECT_FALSE(ReadDialogTemplateEx(unending).has_value());
}

// ---- Dialogs from templates in memory ----------------------------------------------------------

// CreateDialogIndirectParamW: the layer's own over Qt on Linux, and on Windows the system's
// reading the bytes the class library writes.
struct ProcedureLog {
    std::vector<UINT> messages;
    LPARAM initParam = 0;
    HWND initFocus = nullptr;
};
thread_local ProcedureLog* t_pLog = nullptr;

INT_PTR LoggingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (t_pLog != nullptr) {
        t_pLog->messages.push_back(message);
        if (message == WM_INITDIALOG) {
            t_pLog->initParam = lParam;
            t_pLog->initFocus = reinterpret_cast<HWND>(wParam);
        }
    }
    return FALSE;
}

TEST(DialogFromMemory, MakesTheControlsAndGivesTheProcedureItsMessages) {
    static constexpr DialogItemTemplate items[] = {
        {WC_STATICW, -1, L"Place:", 7, 9, 40, 8, SS_LEFT},
        {WC_EDITW, 1001, L"pune", 50, 7, 96, 14, WS_BORDER | WS_TABSTOP},
        {WC_BUTTONW, IDOK, L"OK", 50, 30, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, WS_VISIBLE},
    };
    static constexpr DialogTemplate t{
        0, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 160, 60, L"Find", L"MS Shell Dlg", 8, items};
    ProcedureLog log;
    t_pLog = &log;
    const std::vector<std::byte> bytes = BuildDialogTemplateEx(t);
    const HWND hDlg = CreateDialogIndirectParamW(
        nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, &LoggingDialogProc, 42);
    t_pLog = nullptr;
    ASSERT_NE(hDlg, nullptr);
    EXPECT_TRUE(IsWindowVisible(hDlg));
    wchar_t caption[16] = {};
    GetWindowTextW(hDlg, caption, 16);
    EXPECT_STREQ(caption, L"Find");

    const HWND hEdit = GetDlgItem(hDlg, 1001);
    ASSERT_NE(hEdit, nullptr);
    wchar_t text[16] = {};
    GetWindowTextW(hEdit, text, 16);
    EXPECT_STREQ(text, L"pune");
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hEdit, GWL_STYLE)) & (WS_CHILD | WS_TABSTOP),
              WS_CHILD | WS_TABSTOP);
    const HWND hOk = GetDlgItem(hDlg, IDOK);
    ASSERT_NE(hOk, nullptr);
    EXPECT_FALSE(IsWindowVisible(hOk));
    // Dialog units: the edit box is 96 units wide, the button 50.
    RECT editRect{};
    RECT okRect{};
#ifdef _WIN32
    // Windows draws the edit box's border inside its window: its client area is narrower.
    GetWindowRect(hEdit, &editRect);
    GetWindowRect(hOk, &okRect);
#else
    GetClientRect(hEdit, &editRect);
    GetClientRect(hOk, &okRect);
#endif
    EXPECT_NEAR(static_cast<double>(editRect.right - editRect.left) / (okRect.right - okRect.left),
                96.0 / 50, 0.05);

    // The font first, then WM_INITDIALOG with the first tab stop and the caller's value.
    ASSERT_FALSE(log.messages.empty());
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), WM_SETFONT), log.messages.end());
    EXPECT_LT(std::find(log.messages.begin(), log.messages.end(), WM_SETFONT),
              std::find(log.messages.begin(), log.messages.end(), WM_INITDIALOG));
    EXPECT_EQ(log.initParam, 42);
    EXPECT_EQ(log.initFocus, hEdit);
    EXPECT_TRUE(DestroyWindow(hDlg));
}

TEST(DialogFromMemory, DamagedTemplatesAndUnknownControlsMakeNoWindow) {
    static constexpr DialogItemTemplate badItems[] = {
        {WC_EDITW, 1, L"", 7, 7, 50, 14, WS_BORDER},
        {L"NoSuchControl", 2, L"", 7, 28, 50, 14, 0},
    };
    static constexpr DialogTemplate bad{0,      WS_POPUP,        0, 0,       100, 50,
                                        L"Bad", L"MS Shell Dlg", 8, badItems};
    const std::vector<std::byte> bytes = BuildDialogTemplateEx(bad);
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                         nullptr, &LoggingDialogProc, 0),
              nullptr);
#ifndef _WIN32
    // The layer's reading; Windows takes zeros for an empty dialog and faults on no template.
    std::vector<std::byte> notATemplate(64, std::byte{0});
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr,
                                         reinterpret_cast<LPCDLGTEMPLATEW>(notATemplate.data()),
                                         nullptr, &LoggingDialogProc, 0),
              nullptr);
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, nullptr, nullptr, &LoggingDialogProc, 0),
              nullptr);
#endif
}

} // namespace
