// The About dialog: name and version from the version information, the description, the icon,
// the title font, and the two links handed to the desktop.

#include "app/AboutDialog.h"
#include "platform/Resources.h"
#include "platform/Shell.h"
#include "res/ProductSettings.h"
#include "res/Resource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#ifndef _WIN32
#include "platform/qt/Icon.h"
#include "platform/qt/WindowRecord.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#endif

namespace {

#ifndef _WIN32

// Takes what the desktop would be asked to open, instead of opening it.
class CUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registering for all three schemes routes every QDesktopServices::openUrl call for mail and
    // web addresses to this object's Open slot, so nothing reaches the desktop while a catcher
    // lives.
    CUrlCatcher() {
        for (const char* scheme : {"mailto", "http", "https"}) {
            // Qt finds the slot by its name "Open", so Open must stay a slot taking a QUrl;
            // renaming it would leave the handler unresolved.
            QDesktopServices::setUrlHandler(scheme, this, "Open");
        }
    }
    // Unsetting each scheme keeps later openUrl calls from reaching a destroyed catcher.
    ~CUrlCatcher() override {
        for (const char* scheme : {"mailto", "http", "https"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    // Each caught address in call order, so tests can index by which link or case was sent first.
    std::vector<QString> opened;

public Q_SLOTS:
    // FullyEncoded keeps percent escapes as sent, so a "/" in a mail subject shows as %2F and
    // comparisons see the exact encoding.
    void Open(const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded)); }
};

#endif

// Reads the current text of control nId; the control is dereferenced unchecked, so an id missing
// from the dialog fails the whole test rather than one expectation.
std::wstring Text(CWnd& dialog, int nId) {
    CString text;
    dialog.GetDlgItem(nId)->GetWindowText(text);
    return text.str();
}

#ifndef _WIN32
// A version block: the fixed part and an empty list of string entries.
struct VersionBlock {
    VS_FIXEDFILEINFO fixed;
    wchar_t noStrings;
};

// The program's resources with the version block replaced, or left out when version is null.
struct ModuleWithVersion {
    // Copies every program resource except those of numeric type 16, the version type, then adds
    // the given block as type 16, id 1, and installs the result as the resource handle that the
    // dialog reads.
    explicit ModuleWithVersion(const VersionBlock* version) {
        const HINSTANCE program = ProgramResourceModule();
        std::copy_if(program->resources.begin(), program->resources.end(),
                     std::back_inserter(resources),
                     [](const HRSRC__& r) { return r.pszType != nullptr || r.nTypeId != 16; });
        if (version != nullptr) {
            resources.push_back({nullptr, 16, nullptr, 1,
                                 reinterpret_cast<const unsigned char*>(version),
                                 DWORD(sizeof(VersionBlock))});
        }
        module.resources = resources;
        AfxSetResourceHandle(&module);
    }
    // Restores the null handle when each case ends, so only one of these may live at a time.
    ~ModuleWithVersion() { AfxSetResourceHandle(nullptr); }
    std::vector<HRSRC__> resources;
    HINSTANCE__ module;
};
#endif

class AboutTest : public ::testing::Test {
protected:
    // The name, description and icon are set before Create, because the expectations read them
    // from the created controls.
    void Open() {
        about.m_ProductName = L"Telvoria";
        about.m_Description = L"Finds ISD codes, STD codes, Vehicle Codes.";
        about.m_hIcon = LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
        ASSERT_TRUE(about.Create(nullptr));
    }
    // Also destroys the second window that OpeningAgainMakesANewTitleFont creates on the same
    // object.
    void TearDown() override { about.DestroyWindow(); }

    CAboutDialog about{nullptr};
};

} // namespace

TEST_F(AboutTest, ShowsNameVersionDescriptionAndIcon) {
    Open();
    CString caption;
    about.GetWindowText(caption);
    EXPECT_EQ(caption.str(), L"About: Telvoria");
    // The name joined with the version "1.3" from the program's own version resource.
    EXPECT_EQ(Text(about, IDC_PRODUCT_NAME), L"Telvoria 1.3");
    EXPECT_EQ(Text(about, IDC_DESCRIPTION), L"Finds ISD codes, STD codes, Vehicle Codes.");
    EXPECT_EQ(about.SendDlgItemMessage(IDC_ABOUT_ICON, STM_GETICON),
              reinterpret_cast<LRESULT>(about.m_hIcon));
    ASSERT_NE(about.m_hIcon, nullptr);
    const HFONT hTitle = about.GetDlgItem(IDC_PRODUCT_NAME)->GetFontHandle();
    ASSERT_NE(hTitle, nullptr);
    // The title control shows the dialog's own m_TitleFont rather than a font of its own.
    EXPECT_EQ(hTitle, about.m_TitleFont.m_hObject);
#ifdef _WIN32
    LOGFONTW title{};
    ASSERT_NE(::GetObjectW(hTitle, sizeof title, &title), 0);
    EXPECT_GE(title.lfWeight, FW_BOLD);
    EXPECT_STREQ(title.lfFaceName, L"Tahoma");
#else
    EXPECT_TRUE(hTitle->font.bold());
    EXPECT_EQ(hTitle->font.family(), MapFontFace(L"Tahoma"));
#endif
}

// The version block is swapped in the layer's own resource module, and the links' addresses
// are caught on their way to the desktop through QDesktopServices; on Windows the shell would
// open them.
#ifndef _WIN32

TEST_F(AboutTest, VersionNumbersKeepTheirLowEightBitsOrStayAwayWhenUnreadable) {
    VersionBlock large{};
    // 0xFEEF04BD is the signature VS_FIXEDFILEINFO carries; the block's fixed part is only
    // recognised with it.
    large.fixed.dwSignature = 0xFEEF04BD;
    // Major 257 and minor 300: keeping the low eight bits gives 257 & 255 = 1 and 300 & 255 = 44,
    // hence "Telvoria 1.44".
    large.fixed.dwFileVersionMS = (257u << 16) | 300u;
    struct Case {
        const char* what;
        const VersionBlock* version;
        std::wstring title;
    } cases[] = {{"numbers over 255", &large, L"Telvoria 1.44"},
                 {"no version", nullptr, L"Telvoria"}};
    for (const Case& c : cases) {
        const ModuleWithVersion module(c.version);
        CAboutDialog dialog(nullptr);
        dialog.m_ProductName = L"Telvoria";
        ASSERT_TRUE(dialog.Create(nullptr)) << c.what;
        // With no version block the title is the bare name, with no trailing blank or dot.
        EXPECT_EQ(Text(dialog, IDC_PRODUCT_NAME), c.title) << c.what;
        dialog.DestroyWindow();
    }
}

TEST_F(AboutTest, LinksOpenTheMailProgramAndTheSiteAndTheDialogStays) {
    Open();
    CUrlCatcher catcher;
    for (const int nId : {IDC_MAIL_LINK, IDC_WEB_LINK}) {
        NMLINK link{};
        // An NM_CLICK from the link control itself, as the control would send it when clicked.
        link.hdr = {::GetDlgItem(about, nId), UINT_PTR(nId), NM_CLICK};
        // Mail is clicked before web, so opened[0] is the mailto address and opened[1] the site.
        about.SendMessage(WM_NOTIFY, WPARAM(nId), reinterpret_cast<LPARAM>(&link));
    }
    const QString address = QString::fromWCharArray(TELVORIA_SUPPORT_EMAIL);
    ASSERT_EQ(catcher.opened.size(), 2u);
    EXPECT_EQ(catcher.opened[0],
              "mailto:" + address +
                  "?subject=Suggestion%2FBug%20report%20for%20Telvoria%20%5Bver%3A%201.3%5D");
    EXPECT_EQ(QUrl::fromPercentEncoding(catcher.opened[0].toUtf8()),
              "mailto:" + address + "?subject=Suggestion/Bug report for Telvoria [ver: 1.3]");
    EXPECT_EQ(catcher.opened[1], QString::fromWCharArray(TELVORIA_WEBSITE));
    EXPECT_TRUE(IsWindow(about));
    // The link texts show the same address and site.
    CString mail, web;
    about.GetDlgItem(IDC_MAIL_LINK)->GetWindowText(mail);
    about.GetDlgItem(IDC_WEB_LINK)->GetWindowText(web);
    EXPECT_NE(mail.Find(TELVORIA_SUPPORT_EMAIL), -1);
    EXPECT_NE(web.Find(TELVORIA_WEBSITE), -1);
}

#endif

TEST_F(AboutTest, OpeningAgainMakesANewTitleFont) {
    Open();
    about.DestroyWindow();
    // Create runs again on the same object after DestroyWindow, so the title must get a live font
    // again.
    ASSERT_TRUE(about.Create(nullptr));
    EXPECT_EQ(about.GetDlgItem(IDC_PRODUCT_NAME)->GetFontHandle(), about.m_TitleFont.m_hObject);
    EXPECT_EQ(Text(about, IDC_PRODUCT_NAME), L"Telvoria 1.3");
}

// The layer's ShellExecuteW, which hands addresses alone to the desktop.
#ifndef _WIN32
TEST(Shell, OnlyAddressesAreOpened) {
    CUrlCatcher catcher;
    struct Case {
        const wchar_t* verb;
        const wchar_t* file;
        bool opened;
    } cases[] = {
        {L"open", L"https://example.org/x", true},
        {nullptr, L"mailto:a@example.org", true},
        {L"open", L"/usr/bin/true", false},
        {L"open", L"file:///etc/passwd", false},
        {L"edit", L"https://example.org/x", false},
        {L"open", L"", false},
        {L"open", nullptr, false},
    };
    for (const Case& c : cases) {
        const size_t before = catcher.opened.size();
        const auto result =
            reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, c.verb, c.file, nullptr, nullptr, 10));
        // A ShellExecuteW result above 32 means success; the null verb with mailto counts as open.
        EXPECT_EQ(result > 32, c.opened)
            << (c.file ? QString::fromWCharArray(c.file).toStdString() : "null");
        // Each refused file, path or verb must also leave the catcher untouched, not merely return
        // failure.
        EXPECT_EQ(catcher.opened.size() > before, c.opened);
    }
}

#include "app_test_about.moc"
#endif
