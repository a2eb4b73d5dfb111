// Start-up: what InitInstance leaves behind, and the executable's own resources.

#include "PagesTestSupport.h"

#include "app/TelvoriaApp.h"
#include "data/CodeTables.h"
#include "platform/Resources.h"
#include "platform/Wnd.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#ifdef _WIN32
#include "WineTestSupport.h"
#else
#include "platform/qt/WindowRecord.h"

#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QTimer>
#include <unistd.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// exit() from inside the event loop leaves what the window system's libraries hold unfreed, as
// it does in the program itself: not a leak of ours, so a child that ends so skips the check.
bool g_skipLeakCheck = false;
#endif

void ExitSkippingLeakCheck(int status) {
#if defined(__SANITIZE_ADDRESS__)
    g_skipLeakCheck = true;
#endif
    std::exit(status);
}

class StartUp : public ::testing::Test {
protected:
    // The whole start-up, main window included: it is closed as soon as it shows.
    static void SetUpTestSuite() {
#ifndef _WIN32
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
        ASSERT_NE(AfxGetApp(), nullptr);
        // What start-up makes, it makes from nothing, whatever ran before in this process.
        g_CodeTables = CodeTables{};
        for (CFont* font : {&g_LargeFont, &g_NormalFont, &g_BoldFont}) {
            font->DeleteObject();
        }
        RunSoon([] {
            s_sawMainWindow = AfxGetApp()->m_pMainWnd != nullptr;
            if (s_sawMainWindow) {
                AfxGetApp()->m_pMainWnd->SendMessage(WM_CLOSE);
            }
        });
        EXPECT_EQ(AfxGetApp()->InitInstance(), FALSE);
    }
    static inline bool s_sawMainWindow = false;
};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer asks before its check at exit.
extern "C" int __lsan_is_turned_off() {
    return g_skipLeakCheck ? 1 : 0;
}
#endif

TEST_F(StartUp, RunsTheMainWindowUntilItIsClosed) {
    EXPECT_TRUE(s_sawMainWindow);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
}

// exit() while the sheet is open and its agents wait for text, as Qt calls it from inside the
// event loop when its display connection breaks: the program ends with exit's status.
TEST(StartUpDeathTest, ExitWhileTheSheetIsOpenEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
#ifndef _WIN32
            ::alarm(60); // a program that hangs fails with SIGALRM instead of hanging the suite
#endif
            RunSoon([] { ExitSkippingLeakCheck(7); });
            AfxGetApp()->InitInstance();
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(StartUp, LoadsTheTables) {
    EXPECT_EQ(g_CodeTables.STDCodes.size(), 2638u);
    EXPECT_EQ(g_CodeTables.States.size(), 30u);
    EXPECT_EQ(g_CodeTables.VehicleCodes.size(), 940u);
    EXPECT_EQ(g_CodeTables.ISDCodes.size(), 220u);
}

TEST_F(StartUp, CalendarNamesSundayAndJanuaryFirst) {
    const std::array<CString, 7> days{L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    EXPECT_EQ(g_DayNames, days);
    const std::array<CString, 12> months{L"January",   L"February", L"March",    L"April",
                                         L"May",       L"June",     L"July",     L"August",
                                         L"September", L"October",  L"November", L"December"};
    EXPECT_EQ(g_MonthNames, months);
}

TEST_F(StartUp, SharedFonts) {
    struct Case {
        const char* name;
        const CFont& font;
        int cellHeight; // ascent plus descent, in pixels; 0 when given in points
        bool bold;
    } cases[] = {{"large", g_LargeFont, 22, true},
                 {"normal", g_NormalFont, 0, false},
                 {"bold", g_BoldFont, 14, true}};
#ifdef _WIN32
    if (UnderWine() && ::GetObjectType(g_BoldFont.m_hObject) == 0) {
        GTEST_SKIP() << "Wine's SysLink deletes the font WM_SETFONT gave it when it is destroyed, "
                        "and the main window's About link had the shared bold font";
    }
    const HDC hDC = ::GetDC(nullptr);
    for (const Case& c : cases) {
        ASSERT_NE(c.font.m_hObject, nullptr) << c.name;
        LOGFONTW logFont{};
        ASSERT_NE(::GetObjectW(c.font.m_hObject, sizeof logFont, &logFont), 0) << c.name;
        EXPECT_EQ(logFont.lfWeight >= FW_BOLD, c.bold) << c.name;
        const HGDIOBJ hOld = ::SelectObject(hDC, c.font.m_hObject);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(hDC, &metrics);
        ::SelectObject(hDC, hOld);
        if (c.cellHeight != 0) {
            EXPECT_NEAR(metrics.tmAscent + metrics.tmDescent, c.cellHeight, 1) << c.name;
        } else {
            // Ten points on the screen: the letters' em, without the room above them.
            EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading,
                        10.0 * ::GetDeviceCaps(hDC, LOGPIXELSY) / 72, 1)
                << c.name;
        }
    }
    ::ReleaseDC(nullptr, hDC);
#else
    for (const Case& c : cases) {
        ASSERT_NE(c.font.m_hObject, nullptr) << c.name;
        const QFont& font = c.font.m_hObject->font;
        EXPECT_EQ(font.bold(), c.bold) << c.name;
        // Windows faces are mapped to an installed face, never searched for.
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans")) << c.name;
        if (c.cellHeight != 0) {
            const QFontMetrics metrics(font);
            EXPECT_NEAR(metrics.ascent() + metrics.descent(), c.cellHeight, 1) << c.name;
        }
    }
    // Ten points on the screen.
    EXPECT_NEAR(g_NormalFont.m_hObject->font.pixelSize(), 10.0 * 96 / 72, 4);
#endif
}

TEST_F(StartUp, HelpCommandIsTheApplications) {
    EXPECT_TRUE(AfxGetApp()->OnCmdMsg(ID_HELP));
    EXPECT_FALSE(AfxGetApp()->OnCmdMsg(1));
}

TEST(Resources, VersionBlock) {
    wchar_t path[260];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, 260), 0u);
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(handle, 0u);
    std::vector<unsigned char> block(size);
#ifndef _WIN32
    EXPECT_FALSE(GetFileVersionInfoW(path, 0, size - 1, block.data())); // too small
#endif
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));

    void* pValue = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &pValue, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(pValue);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 3u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, (1u << 16) | 3u);

#ifdef _WIN32
    // The executable's file name, as the resource script names it.
    const wchar_t* originalName = L"Telvoria.exe";
#else
    const wchar_t* originalName = L"telvoria";
#endif
    for (const auto& [key, value] : {std::pair{L"ProductName", L"Telvoria"},
                                     {L"FileDescription", L"Telvoria"},
                                     {L"OriginalFilename", originalName},
                                     {L"FileVersion", L"1.3.0.0"}}) {
        const CString query = CString(L"\\StringFileInfo\\040904b0\\") + key;
        ASSERT_TRUE(VerQueryValueW(block.data(), query, &pValue, &length)) << length;
        EXPECT_STREQ(static_cast<const wchar_t*>(pValue), value);
    }
    EXPECT_FALSE(
        VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\Nothing", &pValue, &length));
#ifdef _WIN32
    // Windows' block says its language and code page.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &pValue, &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(pValue)[0], 0x0409);
    EXPECT_EQ(static_cast<const WORD*>(pValue)[1], 0x04b0);
#else
    // The layer's own block answers the string table alone.
    EXPECT_FALSE(VerQueryValueW(block.data(), L"\\VarFileInfo", &pValue, &length));
#endif
}

TEST(Resources, IconGroupOfSevenImages) {
    HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(128), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
#ifdef _WIN32
    // Windows' group: reserved, type and count, then an entry of 14 bytes for each image, the
    // image's id in its last two.
    const auto* pDir = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
    ASSERT_GE(SizeofResource(nullptr, group), 6u);
    const DWORD count = DWORD(pDir[4] | pDir[5] << 8);
    ASSERT_EQ(count, 7u);
    ASSERT_EQ(SizeofResource(nullptr, group), 6 + count * 14);
    std::vector<WORD> ids;
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* pEntry = pDir + 6 + i * 14;
        ids.push_back(WORD(pEntry[12] | pEntry[13] << 8));
    }
#else
    const auto* ids = static_cast<const WORD*>(LockResource(LoadResource(nullptr, group)));
    const DWORD count = SizeofResource(nullptr, group) / sizeof(WORD);
    ASSERT_EQ(count, 7u);
#endif
    int lastWidth = 0;
    for (DWORD i = 0; i < count; ++i) {
        HRSRC image = FindResourceW(nullptr, MAKEINTRESOURCEW(ids[i]), RT_ICON);
        ASSERT_NE(image, nullptr) << ids[i];
#ifdef _WIN32
        // A PNG: its signature, then the header chunk with the width and height, big-endian.
        const auto* png = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, image)));
        ASSERT_GE(SizeofResource(nullptr, image), 24u) << ids[i];
        EXPECT_EQ(std::memcmp(png, "\x89PNG\r\n\x1a\n", 8), 0) << ids[i];
        EXPECT_EQ(std::memcmp(png + 12, "IHDR", 4), 0) << ids[i];
        const auto word = [](const BYTE* p) {
            return int(p[0]) << 24 | int(p[1]) << 16 | int(p[2]) << 8 | int(p[3]);
        };
        const int width = word(png + 16);
        EXPECT_EQ(width, word(png + 20));
        EXPECT_GT(width, lastWidth); // smallest first
        lastWidth = width;
        // Windows itself makes an icon of the image.
        EXPECT_NE(::CreateIconFromResourceEx(const_cast<BYTE*>(png), SizeofResource(nullptr, image),
                                             TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR),
                  nullptr)
            << ids[i];
#else
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(
            static_cast<const uchar*>(LockResource(LoadResource(nullptr, image))),
            static_cast<int>(SizeofResource(nullptr, image)), "PNG"));
        EXPECT_EQ(picture.width(), picture.height());
        EXPECT_GT(picture.width(), lastWidth); // smallest first
        lastWidth = picture.width();
#endif
    }
    // Names and types given as strings compare without case.
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(129), L"data"), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(129), RT_ICON), nullptr);
}
