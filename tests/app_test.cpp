// Start-up: what InitInstance leaves behind, and the executable's own resources.

#include "app/TelvoriaApp.h"
#include "data/CodeTables.h"
#include "platform/qt/WindowRecord.h"
#include "platform/Resources.h"
#include "platform/Wnd.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QTimer>
#include <unistd.h>
#include <vector>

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
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_NE(AfxGetApp(), nullptr);
        // What start-up makes, it makes from nothing, whatever ran before in this process.
        g_CodeTables = CodeTables{};
        for (CFont* font : {&g_LargeFont, &g_NormalFont, &g_BoldFont}) {
            font->DeleteObject();
        }
        QTimer::singleShot(0, [] {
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
            ::alarm(60); // a program that hangs fails with SIGALRM instead of hanging the suite
            QTimer::singleShot(0, [] { ExitSkippingLeakCheck(7); });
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
    EXPECT_FALSE(GetFileVersionInfoW(path, 0, size - 1, block.data())); // too small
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

    for (const auto& [key, value] : {std::pair{L"ProductName", L"Telvoria"},
                                     {L"FileDescription", L"Telvoria"},
                                     {L"OriginalFilename", L"telvoria"},
                                     {L"FileVersion", L"1.3.0.0"}}) {
        const CString query = CString(L"\\StringFileInfo\\040904b0\\") + key;
        ASSERT_TRUE(VerQueryValueW(block.data(), query, &pValue, &length)) << length;
        EXPECT_STREQ(static_cast<const wchar_t*>(pValue), value);
    }
    EXPECT_FALSE(
        VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\Nothing", &pValue, &length));
    EXPECT_FALSE(VerQueryValueW(block.data(), L"\\VarFileInfo", &pValue, &length));
}

TEST(Resources, IconGroupOfSevenImages) {
    HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(128), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto* ids = static_cast<const WORD*>(LockResource(LoadResource(nullptr, group)));
    const DWORD count = SizeofResource(nullptr, group) / sizeof(WORD);
    ASSERT_EQ(count, 7u);
    int lastWidth = 0;
    for (DWORD i = 0; i < count; ++i) {
        HRSRC image = FindResourceW(nullptr, MAKEINTRESOURCEW(ids[i]), RT_ICON);
        ASSERT_NE(image, nullptr) << ids[i];
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(
            static_cast<const uchar*>(LockResource(LoadResource(nullptr, image))),
            static_cast<int>(SizeofResource(nullptr, image)), "PNG"));
        EXPECT_EQ(picture.width(), picture.height());
        EXPECT_GT(picture.width(), lastWidth); // smallest first
        lastWidth = picture.width();
    }
    // Names and types given as strings compare without case.
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(129), L"data"), nullptr);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(129), RT_ICON), nullptr);
}
