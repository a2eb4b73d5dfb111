// The lookup pages as a user meets them: typing into the search box, the search (the agent's,
// or at once on the vehicle page), the rows and labels it leaves, the painted rows, the
// local-time timers, and pages going while their agents work.

#include "AccessibilityTestSupport.h"
#include "PagesTestSupport.h"
#include "StoresTestSupport.h"
#include "TimeTestSupport.h"

#include "data/PlacesToday.h"
#include "data/VehicleAdded.h"
#include "lookup/ISDRules.h"
#include "lookup/STDRules.h"
#include "lookup/VehicleRules.h"
#include "pages/CodeBrowser.h"
#include "pages/ISDCodePage.h"
#include "pages/PhoneNumberPage.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "platform/Contrast.h"
#include "platform/Time.h"
#include "res/Resource.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include "WineTestSupport.h"
#else
#include "BidiTestSupport.h"
#include "platform/qt/WindowRecord.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#endif

namespace {

namespace chr = std::chrono;

class PageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#ifndef _WIN32
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
        LoadProgramResources();
    }
    void TearDown() override { afx_time::SetClockForTesting({}); }
};

std::vector<std::wstring> Cities(const std::vector<CodeInfoSTD>& rows) {
    std::vector<std::wstring> cities;
    for (const auto& r : rows) {
        cities.push_back(r.City.str() + L" " + r.Code.str());
    }
    return cities;
}

std::vector<std::wstring> Countries(const std::vector<CodeInfoISD>& rows) {
    std::vector<std::wstring> countries;
    for (const auto& r : rows) {
        countries.push_back(r.Country.str());
    }
    return countries;
}

// Replaces the search box's text the way a user does: select all, then type over it.
void Retype(CEdit& box, const std::string& text) {
    box.SetSel(0, -1);
    if (text.empty()) {
        box.ReplaceSel(L"");
        return;
    }
    TypeText(box, text);
}

chr::system_clock::time_point At(int year, unsigned month, unsigned day, int h, int m, int s) {
    return chr::sys_days(chr::year(year) / chr::month(month) / chr::day(day)) + chr::hours(h) +
           chr::minutes(m) + chr::seconds(s);
}

void SetClock(chr::system_clock::time_point now) {
    afx_time::SetClockForTesting([now] { return now; });
}

#ifndef _WIN32
// The running timers of a window and their periods.
std::map<UINT_PTR, int> RunningTimers(HWND hWnd) {
    std::map<UINT_PTR, int> running;
    if (const auto record = afx_internal::Lookup(hWnd)) {
        for (const auto& [id, timer] : record->timers) {
            if (timer && timer->isActive()) {
                running[id] = timer->interval();
            }
        }
    }
    return running;
}
#endif

} // namespace

// ---- STD page
// ------------------------------------------------------------------------------------

TEST_F(PageTest, STDTypingSearchesAndShowsRowsAndCount) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    struct Case {
        std::string typed;
        std::vector<std::wstring> rows;
        std::wstring status;
    } cases[] = {
        {"Delhi", {L"New Delhi 11", L"Delhi Tanda 2460"}, L"2 matching locations found."},
        {"011", {L"New Delhi 11"}, L"1 matching locations found."},
        {"a1", {}, L"Search text cannot contain both numbers and letters."},
        {"pune", {L"Pune 20"}, L"1 matching locations found."},
        {"bengaluru", {L"Bangalore 80"}, L"1 matching locations found."},
        // A name that finds nothing offers the nearest name; the rows stay empty.
        {"banglore", {}, L"0 matching locations found. Did you mean Bangalore?"},
        {"patana", {}, L"0 matching locations found."},
        {"0", {}, L"0 matching locations found."},
        {"   ", {}, L""},
    };
    for (const Case& c : cases) {
        Retype(page.m_SearchBox, c.typed);
        EXPECT_TRUE(WaitForAgent([&] {
            return WindowText(page.m_StatusLabel) == c.status &&
                   Cities(page.m_List.m_records) == c.rows;
        })) << c.typed
            << ": status \"" << Narrow(CString(WindowText(page.m_StatusLabel))) << "\"";
        EXPECT_EQ(page.m_List.GetItemCount(), int(c.rows.size())) << c.typed;
    }
}

TEST_F(PageTest, STDEnterRepeatsTheSearchOfTheSameText) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    TypeText(page.m_SearchBox, "Delhi");
    ASSERT_TRUE(WaitForAgent([&] { return page.m_List.m_records.size() == 2; }));
    // The rows of a search are a new copy each time: clear them to see the repeat arrive.
    page.m_List.ClearRecords();
    page.OnOK();
    EXPECT_TRUE(WaitForAgent([&] { return page.m_List.m_records.size() == 2; }));
}

TEST_F(PageTest, STDRowsPaintTheirTextsWhereAndHowTheyBelong) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    // The name as the table has it, the official name today after it, and the state today.
    struct Case {
        const wchar_t* city;
        std::wstring title;
        std::wstring code;
        COLORREF codeColour;
        std::wstring state;
    } cases[] = {
        {L"New Delhi", L"NEW DELHI", L"011", RGB(0, 0, 255), L"Delhi"},
        {L"Siliguri", L"SILIGURI", L"0353", RGB(153, 0, 153), L"West Bengal"},
        {L"Anndman Island", L"ANNDMAN ISLAND (ANDAMAN ISLANDS)", L"03192", RGB(119, 136, 153),
         L"Andaman and Nicobar Islands"},
        {L"Hyderabad", L"HYDERABAD", L"040", RGB(0, 0, 255), L"Telangana"},
        {L"Chandauli-Mugalsarai", L"CHANDAULI-MUGALSARAI (PANDIT DEEN DAYAL UPADHYAYA NAGAR)",
         L"05412", RGB(119, 136, 153), L"Uttar Pradesh"},
    };
    for (const Case& c : cases) {
        const auto& store = g_CodeTables.STDCodes;
        const auto it = std::find_if(store.begin(), store.end(),
                                     [&](const CodeInfoSTD& r) { return r.City == c.city; });
        ASSERT_NE(it, store.end()) << c.city;
        page.m_List.ClearRecords();
        page.m_List.AddRecord(*it);
        CRecordingDC dc(500, 40);
        const DRAWITEMSTRUCT dis = DrawRow(page.m_List, dc, 0, 500, 40);
        EXPECT_EQ(dis.rcItem.left, 10) << "the texts start 10 pixels in";
        ASSERT_EQ(dc.drawn.size(), 3u) << c.city;
        const auto& [city, code, state] = std::tie(dc.drawn[0], dc.drawn[1], dc.drawn[2]);
        EXPECT_EQ(city.text, c.title);
        // The name ends before the code column, with an ellipsis when cut.
        EXPECT_EQ(city.rect, CRect(10, 5, 230 - kRowColumnGap, 39));
        EXPECT_EQ(city.format, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP | DT_END_ELLIPSIS);
        EXPECT_EQ(city.colour, RGB(48, 99, 165));
        EXPECT_EQ(city.hFont, g_BoldFont.m_hObject);
        EXPECT_EQ(code.text, c.code);
        EXPECT_EQ(code.rect, CRect(230, 5, 500, 39));
        // Each text in its colour, or the shade of it that stands out from the row.
        EXPECT_TRUE(IsShadeOf(code.colour, c.codeColour)) << c.city;
        EXPECT_EQ(code.hFont, g_BoldFont.m_hObject);
        EXPECT_EQ(state.text, c.state);
        EXPECT_EQ(state.rect, CRect(10, 20, 500, 40));
        EXPECT_TRUE(IsShadeOf(state.colour, RGB(145, 145, 145)));
        EXPECT_EQ(state.hFont, g_NormalFont.m_hObject);
        for (const auto& drawn : {code, state}) {
            EXPECT_EQ(drawn.format, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
        }
        // The texts really reach the image, over the row's background.
        int cityPixels = 0;
        for (int y = 5; y < 20; ++y) {
            for (int x = 10; x < 230; ++x) {
                cityPixels += dc.GetPixel(x, y) == RGB(48, 99, 165);
            }
        }
        EXPECT_GT(cityPixels, 10) << c.city;
    }
}

// ---- ISD page
// ------------------------------------------------------------------------------------

// The label never tells of rows the list does not show: a text the page cannot search says so.
TEST_F(PageTest, ISDTypingSearchesAndTheLabelNeverContradictsTheList) {
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_EQ(WindowText(page.m_StatusLabel), L"");
    struct Case {
        std::string typed;
        std::vector<std::wstring> rows;
        std::wstring status;
    } cases[] = {
        {"ind", {L"India", L"Indonesia"}, L"2 matching locations found."},
        {"a1", {}, L"Search text cannot contain both numbers and letters."},
        {"+91", {L"India"}, L"1 matching locations found."},
        {"ind", {L"India", L"Indonesia"}, L"2 matching locations found."},
        {"+4x", {}, L"Search text cannot contain both numbers and letters."},
        {"+1 (876)", {L"Jamaica"}, L"1 matching locations found."},
        {"001876", {L"Jamaica"}, L"1 matching locations found."},
        {"0091", {L"India"}, L"1 matching locations found."},
        {"  ", {}, L"1 matching locations found."},
        {"zaire", {}, L"0 matching locations found."},
        // Codes as the rows show them, the regions the table lacks, names used today.
        {"0044", {L"United Kingdom"}, L"1 matching locations found."},
        {"007", {L"Kazakhstan", L"Russia"}, L"2 matching locations found."},
        {"00", {}, L"0 matching locations found."},
        {"7",
         {L"Dominica Islands", L"Kazakhstan", L"Puerto Rico", L"Russia", L"St Lucia"},
         L"5 matching locations found."},
        {"afgh", {L"Afghanistan"}, L"1 matching locations found."},
        {"+1 721", {L"Sint Maarten"}, L"1 matching locations found."},
        {"Eswatini", {L"Swaziland"}, L"1 matching locations found."},
        {"UK", {L"Ukraine", L"United Kingdom"}, L"2 matching locations found."},
    };
    for (const Case& c : cases) {
        Retype(page.m_SearchBox, c.typed);
        EXPECT_TRUE(WaitForAgent([&] {
            return Countries(page.m_List.m_records) == c.rows &&
                   WindowText(page.m_StatusLabel) == c.status;
        })) << c.typed;
    }
}

TEST_F(PageTest, ISDRowsShowTheCountrysStandardTimeAtEachPaint) {
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    const auto& store = g_CodeTables.ISDCodes;
    const auto india = std::find_if(store.begin(), store.end(),
                                    [](const CodeInfoISD& r) { return r.Country == L"India"; });
    ASSERT_NE(india, store.end());
    page.m_List.AddRecord(*india);
    struct Case {
        chr::system_clock::time_point utc;
        std::wstring time;
    } cases[] = {
        {At(2011, 7, 3, 8, 37, 0), L"2:07 PM on Sun, 3 July 2011"},
        {At(2011, 7, 3, 18, 30, 0), L"12:00 AM on Mon, 4 July 2011"},
    };
    for (const Case& c : cases) {
        SetClock(c.utc);
        CRecordingDC dc(500, 45);
        DrawRow(page.m_List, dc, 0, 500, 45);
        ASSERT_EQ(dc.drawn.size(), 3u);
        EXPECT_EQ(dc.drawn[0].text, L"INDIA");
        EXPECT_EQ(dc.drawn[0].rect, CRect(10, 5, 290 - kRowColumnGap, 44));
        EXPECT_EQ(dc.drawn[0].colour, RGB(48, 99, 165));
        EXPECT_EQ(dc.drawn[1].text, L"0091");
        EXPECT_EQ(dc.drawn[1].rect, CRect(290, 5, 500, 44));
        EXPECT_EQ(dc.drawn[1].colour, RGB(153, 0, 153));
        EXPECT_EQ(dc.drawn[1].hFont, g_BoldFont.m_hObject);
        EXPECT_EQ(dc.drawn[2].text, c.time);
        EXPECT_EQ(dc.drawn[2].rect, CRect(10, 20, 500, 45));
        EXPECT_TRUE(IsShadeOf(dc.drawn[2].colour, RGB(145, 145, 145)));
        EXPECT_EQ(dc.drawn[2].hFont, g_NormalFont.m_hObject);
    }
}

// A region the countries table lacks paints as the table's rows do, with its code as dialled
// and its zone's clocks.
TEST_F(PageTest, ISDRowsOfAddedRegionsPaintTheirCodeAndTime) {
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    SetClock(At(2026, 7, 15, 19, 7, 0));
    std::vector<CodeInfoISD> rows;
    SearchISD(L"+1 721", ProgramCountryStores(), rows);
    ASSERT_EQ(rows.size(), 1u);
    page.m_List.ClearRecords();
    page.m_List.AddRecord(rows[0]);
    CRecordingDC dc(600, 45);
    DrawRow(page.m_List, dc, 0, 600, 45);
    ASSERT_EQ(dc.drawn.size(), 3u);
    EXPECT_EQ(dc.drawn[0].text, L"SINT MAARTEN");
    EXPECT_EQ(dc.drawn[1].text, L"001 721");
    EXPECT_EQ(dc.drawn[2].text, L"3:07 PM on Wed, 15 July 2026");
    EXPECT_EQ(page.CodeText(rows[0]), L"001 721");
}

// Where the clocks there differ from the standard time, the row says so after it, in a colour
// of its own; the standard time stays as it was.
TEST_F(PageTest, ISDRowsShowTheClockTimeThereWhereItDiffers) {
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    struct Case {
        const wchar_t* country;
        chr::system_clock::time_point utc;
        std::wstring code;
        std::wstring standard;
        std::wstring clock; // empty: not drawn
    } cases[] = {
        {L"USA", At(2026, 7, 15, 19, 7, 0), L"001", L"2:07 PM on Wed, 15 July 2026",
         L"3:07 PM daylight time"},
        {L"USA", At(2026, 1, 15, 20, 7, 0), L"001", L"3:07 PM on Thu, 15 January 2026", L""},
        {L"Jamaica", At(2026, 7, 15, 19, 7, 0), L"001 876", L"2:07 PM on Wed, 15 July 2026", L""},
        // The time-zone database's standard offset for Surinam: the table's is out of date.
        {L"Surinam", At(2026, 7, 15, 19, 7, 0), L"00597", L"4:07 PM on Wed, 15 July 2026", L""},
        {L"Ireland", At(2026, 7, 15, 19, 7, 0), L"00353", L"7:07 PM on Wed, 15 July 2026",
         L"8:07 PM daylight time"},
    };
    for (const Case& c : cases) {
        const auto& store = g_CodeTables.ISDCodes;
        const auto it = std::find_if(store.begin(), store.end(),
                                     [&](const CodeInfoISD& r) { return r.Country == c.country; });
        ASSERT_NE(it, store.end());
        page.m_List.ClearRecords();
        page.m_List.AddRecord(*it);
        SetClock(c.utc);
        CRecordingDC dc(600, 45);
        DrawRow(page.m_List, dc, 0, 600, 45);
        ASSERT_EQ(dc.drawn.size(), c.clock.empty() ? 3u : 4u) << c.standard;
        EXPECT_EQ(dc.drawn[1].text, c.code);
        EXPECT_EQ(dc.drawn[2].text, c.standard);
        EXPECT_EQ(dc.drawn[2].rect, CRect(10, 20, 600, 45));
        EXPECT_TRUE(IsShadeOf(dc.drawn[2].colour, RGB(145, 145, 145)));
        if (!c.clock.empty()) {
            const auto& clock = dc.drawn[3];
            EXPECT_EQ(clock.text, c.clock);
            EXPECT_EQ(clock.colour, CISDCodePage::kClockTimeColour);
            EXPECT_EQ(clock.hFont, g_NormalFont.m_hObject);
            // After the standard time, on the same line, not over it.
            EXPECT_GT(clock.rect.left, 10 + 100);
            EXPECT_EQ(clock.rect.top, 20);
            EXPECT_EQ(clock.rect.right, 600);
        }
    }
}

// ---- Phone number page
// --------------------------------------------------------------------------------

TEST_F(PageTest, PhoneNumberTypingLooksUpAndSaysWhatItFound) {
    CPhoneNumberPage page;
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_EQ(WindowText(page.m_StatusLabel), L"");
    struct Case {
        std::string typed;
        std::vector<std::wstring> rows;
        std::wstring status;
    } cases[] = {
        {"020-2612 3456", {L"Pune"}, L"Indian landline number, STD code 020."},
        {"98765 43210", {L"mobile"}, L"Indian mobile number."},
        {"+1 (876) 555 0100", {L"Jamaica"}, L"Number abroad, country code +1 876."},
        {"001 212 555 0100", {L"USA"}, L"Number abroad, country code +1."},
        {"+1 800 555 0100",
         {L"Canada", L"USA"},
         L"Number abroad, country code +1, shared by 2 countries."},
        {"080 6712 3456", {L"Bangalore", L"mobile"}, L"A Bangalore landline, or a mobile number."},
        {"112",
         {L"special"},
         L"Emergency number 112: Emergency Response Support System: one number for police fire "
         L"and ambulance."},
        {"+44 1234 56",
         {L"United Kingdom"},
         L"A number in the United Kingdom has 7, 9 or 10 digits after +44; this one has 6."},
        {"020", {}, L"Too short for an Indian number: it has 10 digits after +91 or 0, not 2."},
        {"pune",
         {},
         L"Not a phone number: type digits, with blanks, hyphens, dots, slashes or brackets "
         L"between them and + or 00 in front of a country code."},
        {"  ", {}, L""},
    };
    const auto names = [&] {
        std::vector<std::wstring> rows;
        for (const PhoneNumberInfo& r : page.m_List.m_records) {
            rows.push_back(r.Kind == PhoneNumberKind::IndianLandline  ? r.Place.City.str()
                           : r.Kind == PhoneNumberKind::Abroad        ? r.Country.Country.str()
                           : r.Kind == PhoneNumberKind::IndianSpecial ? std::wstring(L"special")
                                                                      : std::wstring(L"mobile"));
        }
        return rows;
    };
    for (const Case& c : cases) {
        Retype(page.m_SearchBox, c.typed);
        EXPECT_TRUE(WaitForAgent([&] {
            return names() == c.rows && WindowText(page.m_StatusLabel) == c.status;
        })) << c.typed
            << ": status \"" << Narrow(CString(WindowText(page.m_StatusLabel))) << "\"";
        EXPECT_EQ(page.m_List.GetItemCount(), int(c.rows.size())) << c.typed;
    }
}

TEST_F(PageTest, PhoneNumberRowsPaintLikeTheOtherPages) {
    CPhoneNumberPage page;
    ASSERT_TRUE(page.Create(nullptr));
    SetClock(At(2026, 7, 15, 19, 7, 0));
    struct Case {
        const wchar_t* number;
        std::vector<std::wstring> texts;
        std::vector<COLORREF> colours;
    } cases[] = {
        {L"080 2612 3456",
         {L"BANGALORE (BENGALURU)", L"080", L"Karnataka"},
         {RGB(48, 99, 165), RGB(153, 0, 153), RGB(145, 145, 145)}},
        {L"98765 43210",
         {L"INDIAN MOBILE NUMBER", L"+91 98765 43210", L"Mobile numbers belong to no place."},
         {RGB(48, 99, 165), RGB(153, 0, 153), RGB(145, 145, 145)}},
        // A number abroad names its area, and shows the area's clocks.
        {L"+1 212 555 0100",
         {L"USA, NEW YORK", L"001", L"2:07 PM on Wed, 15 July 2026", L"3:07 PM daylight time"},
         {RGB(48, 99, 165), RGB(153, 0, 153), RGB(145, 145, 145), CISDCodePage::kClockTimeColour}},
        {L"+1 415 555 0100",
         {L"USA, CALIFORNIA", L"001", L"11:07 AM on Wed, 15 July 2026", L"12:07 PM daylight time"},
         {RGB(48, 99, 165), RGB(153, 0, 153), RGB(145, 145, 145), CISDCodePage::kClockTimeColour}},
        {L"1098",
         {L"HELPLINE", L"1098", L"Childline: children in need of care or protection"},
         {RGB(48, 99, 165), RGB(153, 0, 153), RGB(145, 145, 145)}},
    };
    for (const Case& c : cases) {
        std::vector<PhoneNumberInfo> rows;
        LookUpPhoneNumber(c.number, ProgramNumberStores(), rows);
        ASSERT_FALSE(rows.empty());
        page.m_List.ClearRecords();
        page.m_List.AddRecord(rows.back());
        CRecordingDC dc(600, 45);
        const DRAWITEMSTRUCT dis = DrawRow(page.m_List, dc, 0, 600, 45);
        EXPECT_EQ(dis.rcItem.left, 10);
        std::vector<std::wstring> texts;
        for (const auto& drawn : dc.drawn) {
            texts.push_back(drawn.text);
        }
        EXPECT_EQ(texts, c.texts);
        ASSERT_EQ(dc.drawn.size(), c.colours.size());
        for (size_t i = 0; i < c.colours.size(); ++i) {
            EXPECT_TRUE(IsShadeOf(dc.drawn[i].colour, c.colours[i])) << i;
        }
        ASSERT_GE(dc.drawn.size(), 3u);
        // The name ends before the code column.
        EXPECT_EQ(dc.drawn[0].rect, CRect(10, 5, 10 + 280 - kRowColumnGap, 44));
        EXPECT_EQ(dc.drawn[0].hFont, g_BoldFont.m_hObject);
        EXPECT_EQ(dc.drawn[1].rect, CRect(290, 5, 600, 44));
        EXPECT_EQ(dc.drawn[2].rect, CRect(10, 20, 600, 45));
        EXPECT_EQ(dc.drawn[2].hFont, g_NormalFont.m_hObject);
    }
}

TEST_F(PageTest, ISDLabelsHaveTheirOwnTextColours) {
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    struct Case {
        int nId;
        COLORREF colour;
    } cases[] = {{1006, RGB(94, 38, 5)}, {1008, RGB(102, 0, 255)}, {1007, RGB(101, 115, 131)}};
    for (const Case& c : cases) {
        CImageDC dc(1, 1);
        dc.SetTextColor(RGB(1, 2, 3));
        page.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                         reinterpret_cast<LPARAM>(::GetDlgItem(page, c.nId)));
        EXPECT_EQ(dc.GetTextColor(), c.colour) << c.nId;
    }
}

// The zone is set through TZ and the running timers are read from the Qt layer's records of its
// windows; Windows keeps its zone for the whole run and tells no window's timers.
#ifndef _WIN32
TEST_F(PageTest, ISDLocalTimeChangesOnTheFullMinute) {
    const ZoneForTest utc("UTC");
    // Opened 37 seconds into a minute: the first tick waits for the rest of it.
    SetClock(At(2011, 7, 3, 8, 37, 37));
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_EQ(WindowText(page.m_LocalTimeLabel), L"8:37 AM on Sun, 3 July 2011");
    EXPECT_EQ(RunningTimers(page), (std::map<UINT_PTR, int>{{17647, 23000}}));

    struct Tick {
        const char* what;
        UINT_PTR id;
        chr::system_clock::time_point now;
        std::wstring label;
        std::map<UINT_PTR, int> timers;
    } ticks[] = {
        {"the aligned tick hands over to the minute timer",
         17647,
         At(2011, 7, 3, 8, 38, 0),
         L"8:38 AM on Sun, 3 July 2011",
         {{19198, 60000}}},
        {"a minute tick on the minute keeps it",
         19198,
         At(2011, 7, 3, 8, 39, 0),
         L"8:39 AM on Sun, 3 July 2011",
         {{19198, 60000}}},
        {"a minute tick 5 seconds late aligns again",
         19198,
         At(2011, 7, 3, 8, 40, 5),
         L"8:40 AM on Sun, 3 July 2011",
         {{17647, 55000}}},
        {"... and the minute timer follows the full minute",
         17647,
         At(2011, 7, 3, 8, 41, 0),
         L"8:41 AM on Sun, 3 July 2011",
         {{19198, 60000}}},
        {"a tick after midnight",
         19198,
         At(2011, 7, 4, 0, 0, 0),
         L"12:00 AM on Mon, 4 July 2011",
         {{19198, 60000}}},
    };
    for (const Tick& t : ticks) {
        SetClock(t.now);
        page.SendMessage(WM_TIMER, t.id);
        EXPECT_EQ(WindowText(page.m_LocalTimeLabel), t.label) << t.what;
        EXPECT_EQ(RunningTimers(page), t.timers) << t.what;
    }
}

TEST_F(PageTest, ISDOpenedOnTheFullMinuteStartsTheMinuteTimerAtOnce) {
    const ZoneForTest utc("UTC");
    SetClock(At(2012, 2, 29, 23, 59, 0));
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    EXPECT_EQ(WindowText(page.m_LocalTimeLabel), L"11:59 PM on Wed, 29 February 2012");
    EXPECT_EQ(RunningTimers(page), (std::map<UINT_PTR, int>{{19198, 60000}}));
}
#endif

// ---- Pages going while their agents work --------------------------------------------------------

TEST_F(PageTest, APageGoesSafelyWhateverItsAgentIsDoing) {
    struct Case {
        const char* when;
        int afterTypingMs;
        bool windowFirst; // as the program does: the sheet's windows go before the pages
    } cases[] = {
        {"idle", -1, false},
        {"quiet period", 0, false},
        {"about to search", 390, false},
        {"searching, windows gone first", 420, true},
        {"searching", 420, false},
    };
    std::vector<CodeInfoSTD> allWithOne;
    SearchSTD(L"1", g_CodeTables.STDCodes, g_PlacesToday, allWithOne);
    std::vector<CodeInfoISD> allWithA;
    SearchISD(L"a", ProgramCountryStores(), allWithA);
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            auto std = std::make_unique<CSTDCodePage>();
            auto isd = std::make_unique<CISDCodePage>();
            ASSERT_TRUE(std->Create(nullptr));
            ASSERT_TRUE(isd->Create(nullptr));
            if (c.afterTypingMs >= 0) {
                TypeText(std->m_SearchBox, "1");
                TypeText(isd->m_SearchBox, "a");
                std::this_thread::sleep_for(chr::milliseconds(c.afterTypingMs));
            }
            if (c.windowFirst) {
                std->DestroyWindow();
                isd->DestroyWindow();
            }
            // Stopping waits for a search that runs, and for its rows: the list holds either
            // nothing or the whole result, never a part of it.
            std->m_Agent.Stop();
            isd->m_Agent.Stop();
            EXPECT_EQ(std->m_Agent.status(), Concurrency::agent_done) << c.when;
            EXPECT_EQ(isd->m_Agent.status(), Concurrency::agent_done) << c.when;
            if (!c.windowFirst) {
                const size_t rows = std->m_List.m_records.size();
                EXPECT_TRUE(rows == 0 || rows == allWithOne.size()) << c.when << ": " << rows;
                const size_t countries = isd->m_List.m_records.size();
                EXPECT_TRUE(countries == 0 || countries == allWithA.size())
                    << c.when << ": " << countries;
            }
            isd.reset();
            std.reset();
            FlushDeferredDeletes();
        }
    }
}

// ---- Vehicle page
// --------------------------------------------------------------------------------

TEST_F(PageTest, VehicleSearchesAtEveryKeystroke) {
    CVehicleCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    const auto codes = [&] {
        std::vector<std::wstring> codes;
        for (const auto& r : page.m_List.m_records) {
            codes.push_back(r.Code.str());
        }
        return codes;
    };
    // Each keystroke searches at once, on this thread, as the rules say for the text so far.
    for (const char* typed : {"M", "H", "0", "4"}) {
        TypeText(page.m_SearchBox, typed);
        std::vector<VehicleCodeRow> expected;
        const VehicleSearch search =
            SearchVehicle(CString(WindowText(page.m_SearchBox)), ProgramVehicleStores(), expected);
        EXPECT_EQ(int(page.m_List.m_records.size()), search.count);
        EXPECT_EQ(WindowText(page.m_StatusLabel), VehicleStatusText(search).str());
    }
    EXPECT_EQ(codes(), (std::vector<std::wstring>{L"MH-04"}));
    EXPECT_EQ(WindowText(page.m_StatusLabel), L"1 matching locations found.");
    EXPECT_EQ(page.m_List.GetItemCount(), 1);
    // Enter searches again with the same text.
    page.m_List.ClearRecords();
    page.OnOK();
    EXPECT_EQ(codes(), (std::vector<std::wstring>{L"MH-04"}));
    Retype(page.m_SearchBox, " - ");
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(WindowText(page.m_StatusLabel), L"");
}

// The label names the office a registration number was read as, or the state of two
// letters, before the count; the rows of the added codes follow the table's.
TEST_F(PageTest, VehicleLabelsAndRowsOfBothStores) {
    CVehicleCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    struct Case {
        const char* typed;
        const wchar_t* label;
        std::vector<std::wstring> firstCodes;
    } cases[] = {
        {"MH 12 AB 1234", L"MH-12: 1 matching locations found.", {L"MH-12"}},
        {"DL 1T 1234", L"DL-1T: 1 matching locations found.", {L"DL-1T"}},
        // The state's rows first, then those the letters find otherwise.
        {"LA", L"LA: Ladakh. 111 matching locations found.", {L"LA-01", L"LA-02", L"AP-01"}},
        {"MH4", L"11 matching locations found.", {L"MH-04", L"MH-40"}},
        {"UK-11", L"1 matching locations found.", {L"UA-11/UK-11"}},
        {"22 BH 1234 AA",
         L"BH: Bharat series, registered 2022, valid in every state. 58 matching locations found.",
         {L"AP-24"}},
        {"OR", L"OR: Odisha. 94 matching locations found.", {L"OR-01"}},
    };
    for (const Case& c : cases) {
        Retype(page.m_SearchBox, c.typed);
        EXPECT_EQ(WindowText(page.m_StatusLabel), c.label) << c.typed;
        std::vector<std::wstring> codes;
        for (const auto& r : page.m_List.m_records) {
            codes.push_back(r.Code.str());
        }
        codes.resize(std::min(codes.size(), c.firstCodes.size()));
        EXPECT_EQ(codes, c.firstCodes) << c.typed;
    }
    Retype(page.m_SearchBox, "MH4");
    EXPECT_EQ(page.m_List.m_records.back().Code, L"MH-49");
    Retype(page.m_SearchBox, "0");
    EXPECT_EQ(page.m_List.GetItemCount(),
              int(g_CodeTables.VehicleCodes.size() + g_AddedVehicleCodes.size()));
}

// The window's start-up leaves every table to a task of its own, and the window is shown before
// that task is done: a search made at once, on any page or in the code browser, still reads
// full stores, never empty or half-filled ones.
TEST_F(PageTest, ASearchRightAfterTheWindowsStartUpReadsFullStores) {
    CSTDCodePage stdPage;
    CISDCodePage isdPage;
    CVehicleCodePage vehiclePage;
    ASSERT_TRUE(stdPage.Create(nullptr));
    ASSERT_TRUE(isdPage.Create(nullptr));
    ASSERT_TRUE(vehiclePage.Create(nullptr));
    // Empty stores, as before the program's one start-up (the loaders append).
    const auto startAfresh = [] {
        WaitForNumberTables();
        g_CodeTables = CodeTables{};
        g_PlacesToday = PlacesToday{};
        g_CountryZones.clear();
        g_AddedVehicleCodes.clear();
        EmptyNumberStores();
        StartLoadingCodeTables();
    };
    for (int round = 0; round < 10; ++round) {
        startAfresh();
        std::vector<CodeInfoSTD> places;
        stdPage.Search(L"bengaluru", places);
        EXPECT_EQ(Cities(places), std::vector<std::wstring>{L"Bangalore 80"}) << round;

        startAfresh();
        std::vector<CodeInfoISD> countries;
        isdPage.Search(L"afghanistan", countries);
        EXPECT_EQ(Countries(countries), std::vector<std::wstring>{L"Afghanistan"}) << round;

        // The vehicle page searches on this thread, at a change of text and on Enter.
        startAfresh();
        vehiclePage.m_SearchBox.SetWindowText(L"OR");
        vehiclePage.OnOK();
        EXPECT_EQ(WindowText(vehiclePage.m_StatusLabel),
                  L"OR: Odisha. 94 matching locations found.")
            << round;

        startAfresh();
        CCodeBrowser browser;
        ASSERT_TRUE(browser.Create(nullptr));
        EXPECT_EQ(browser.m_List.GetItemCount(), 2638) << round;
        browser.DestroyWindow();
        FlushDeferredDeletes();
    }
    WaitForNumberTables();
}

TEST_F(PageTest, VehicleRowsPaintCodeRemarkPlacesAndState) {
    CVehicleCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    struct Case {
        const wchar_t* code;
        std::vector<std::wstring> texts; // in the order they are drawn
    } cases[] = {
        {L"UP-62T", {L"UP-62T", L"[ For taxis]", L"Uttar Pradesh", L"Jaunpur"}},
        {L"DL-1", {L"DL-1", L"UT", L"Delhi North: Mall Road"}},
        {L"MH-04", {L"MH-04", L"Maharashtra", L"Thane City, Bhiwandi, "}},
        // The table's rows name their state as it is named today.
        {L"OR-02", {L"OR-02", L"[Khurda District]", L"Odisha", L"Bhubaneswar"}},
        {L"UA-07/UK-07", {L"UA-07/UK-07", L"[Dehradun District]", L"Uttarakhand", L"Dehradun"}},
        // Rows of the added codes: their own state, and the year the code began.
        {L"TG-13/TS-13",
         {L"TG-13/TS-13", L"[Hyderabad District, since 2014]", L"Telangana",
          L"Tolichowki (Hyderabad), Mehdipatnam (Hyderabad)"}},
        {L"KL-86", {L"KL-86", L"[since 2020]", L"Kerala", L"Payyanur"}},
        {L"KL-61", {L"KL-61", L"Kerala", L"Kunnathur"}},
    };
    for (const Case& c : cases) {
        std::vector<VehicleCodeRow> store(g_CodeTables.VehicleCodes.begin(),
                                          g_CodeTables.VehicleCodes.end());
        store.insert(store.end(), g_AddedVehicleCodes.begin(), g_AddedVehicleCodes.end());
        const auto it = std::find_if(store.begin(), store.end(),
                                     [&](const VehicleCodeRow& r) { return r.Code == c.code; });
        ASSERT_NE(it, store.end()) << c.code;
        page.m_List.ClearRecords();
        page.m_List.AddRecord(*it);
        CRecordingDC dc(500, 56);
        DrawRow(page.m_List, dc, 0, 500, 56);
        std::vector<std::wstring> texts;
        for (const auto& drawn : dc.drawn) {
            texts.push_back(drawn.text);
        }
        ASSERT_EQ(texts, c.texts);
        const auto& code = dc.drawn.front();
        EXPECT_EQ(code.rect, CRect(10, 1, 500, 55));
        EXPECT_EQ(code.colour, RGB(156, 4, 16));
        EXPECT_EQ(code.hFont, g_LargeFont.m_hObject);
        const bool remark = c.texts.size() == 4;
        if (remark) {
            // A fixed column of the list, not counted from the row's text edge.
            EXPECT_EQ(dc.drawn[1].rect, CRect(160, 3, 500, 55));
            EXPECT_EQ(dc.drawn[1].colour, RGB(128, 74, 86));
            EXPECT_EQ(dc.drawn[1].hFont, g_NormalFont.m_hObject);
        }
        const auto& state = dc.drawn[remark ? 2 : 1];
        EXPECT_EQ(state.rect, CRect(10, 34, 500, 55));
        EXPECT_TRUE(IsShadeOf(state.colour, RGB(145, 145, 145)));
        EXPECT_EQ(state.hFont, g_NormalFont.m_hObject);
        const auto& places = dc.drawn.back();
        EXPECT_EQ(places.rect, CRect(10, 20, 500, 56));
        EXPECT_EQ(places.colour, RGB(48, 99, 165));
        EXPECT_EQ(places.hFont, g_BoldFont.m_hObject);
    }
}

// ---- Rows read out and copied
// --------------------------------------------------------------------

namespace {

// The three lookup pages, each a window of its own.
struct LookupPages {
    CSTDCodePage stdPage;
    CISDCodePage isdPage;
    CVehicleCodePage vehiclePage;
    CPhoneNumberPage numberPage;

    bool Create() {
        return stdPage.Create(nullptr) && isdPage.Create(nullptr) && vehiclePage.Create(nullptr) &&
               numberPage.Create(nullptr);
    }
};

template <class Page, class Record>
std::vector<std::string> AccessibleNames(Page& page, const std::vector<Record>& records) {
    page.m_List.ClearRecords();
    for (const Record& record : records) {
        page.m_List.AddRecord(record);
    }
    std::vector<std::string> names;
#ifdef _WIN32
    // A screen reader reads an owner-drawn list view's rows as their item texts.
    for (int i = 0; i < page.m_List.GetItemCount(); ++i) {
        names.push_back(Narrow(page.m_List.GetItemText(i, 0)));
    }
#else
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(GetWindowWidget(page.m_List.m_hWnd));
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
        names.push_back(list->child(i)->text(QAccessible::Name).toStdString());
    }
#endif
    return names;
}

// pField may name a member of a base of Record.
template <class Record, class Owner>
std::vector<Record> Find(const std::vector<Record>& store,
                         std::initializer_list<const wchar_t*> names, CString Owner::*pField) {
    std::vector<Record> found;
    for (const wchar_t* name : names) {
        const auto it = std::find_if(store.begin(), store.end(),
                                     [&](const Record& r) { return r.*pField == name; });
        if (it != store.end()) {
            found.push_back(*it);
        }
    }
    return found;
}

} // namespace

TEST_F(PageTest, RowsAreReadOutAsTheyShow) {
    SetClock(At(2011, 7, 3, 8, 37, 0));
    LookupPages pages;
    ASSERT_TRUE(pages.Create());
    auto& [stdPage, isdPage, vehiclePage, numberPage] = pages;
    EXPECT_EQ(AccessibleNames(stdPage, Find(g_CodeTables.STDCodes, {L"Pune"}, &CodeInfoSTD::City)),
              std::vector<std::string>{"PUNE, 020, Maharashtra"});
    EXPECT_EQ(
        AccessibleNames(isdPage, Find(g_CodeTables.ISDCodes, {L"India"}, &CodeInfoISD::Country)),
        std::vector<std::string>{"INDIA, 0091, 2:07 PM on Sun, 3 July 2011"});
    std::vector<VehicleCodeRow> vehicleRows(g_CodeTables.VehicleCodes.begin(),
                                            g_CodeTables.VehicleCodes.end());
    vehicleRows.insert(vehicleRows.end(), g_AddedVehicleCodes.begin(), g_AddedVehicleCodes.end());
    EXPECT_EQ(
        AccessibleNames(vehiclePage, Find(vehicleRows, {L"MH-04", L"UP-62T", L"TG-09/TS-09"},
                                          &VehicleCodeRow::Code)),
        (std::vector<std::string>{"MH-04, Thane City, Bhiwandi, Maharashtra",
                                  "UP-62T, Jaunpur, For taxis, Uttar Pradesh",
                                  "TG-09/TS-09, Khairatabad (Hyderabad), Hyderabad District, since "
                                  "2014, Telangana"}));
    SetClock(At(2026, 7, 15, 19, 7, 0));
    EXPECT_EQ(
        AccessibleNames(isdPage,
                        Find(g_CodeTables.ISDCodes, {L"USA", L"Jamaica"}, &CodeInfoISD::Country)),
        (std::vector<std::string>{"USA, 001, 2:07 PM on Wed, 15 July 2026, 3:07 PM daylight time",
                                  "JAMAICA, 001 876, 2:07 PM on Wed, 15 July 2026"}));
    std::vector<PhoneNumberInfo> numbers;
    for (const wchar_t* number : {L"020 2612 3456", L"98765 43210", L"+1 876 555 0100"}) {
        LookUpPhoneNumber(number, ProgramNumberStores(), numbers);
    }
    EXPECT_EQ(AccessibleNames(numberPage, numbers),
              (std::vector<std::string>{
                  "PUNE, 020, Maharashtra",
                  "INDIAN MOBILE NUMBER, +91 98765 43210, Mobile numbers belong to no place.",
                  "JAMAICA, 001 876, 2:07 PM on Wed, 15 July 2026"}));
}

// The locale's names come from QLocale and the order they read in from Qt's text layout.
#ifndef _WIN32
// Under a locale that writes its day and month names right to left, a row's time reads in
// order as painted, and read out or copied each time stays one piece after the code.
TEST_F(PageTest, ISDRowsReadInOrderUnderRightToLeftLocales) {
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    const CodeInfoISD india = Find(g_CodeTables.ISDCodes, {L"India"}, &CodeInfoISD::Country).at(0);
    page.m_List.AddRecord(india);
    SetClock(At(2026, 12, 17, 5, 54, 0));
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    for (const char* name : {"he_IL", "ar_EG"}) {
        QLocale::setDefault(QLocale(name));
        InitCalendarNames();
        const QString day = QString::fromStdWString(g_DayNames[4].str());
        const QString month = QString::fromStdWString(g_MonthNames[11].str());
        CRecordingDC dc(500, 45);
        DrawRow(page.m_List, dc, 0, 500, 45);
        ASSERT_EQ(dc.drawn.size(), 3u);
        const QString time = QString::fromStdWString(dc.drawn[2].text);
        EXPECT_EQ(time, "11:24 AM on " + fsi + day + pdi + ", 17 " + fsi + month + pdi + " 2026")
            << name;
        EXPECT_TRUE(ReadsInOrder(time, {"11:24 AM on", day, "17", month, "2026"})) << name;
        const QString row = QString::fromStdWString(page.RowText(india).str());
        EXPECT_EQ(row, "INDIA, 0091, " + fsi + time + pdi) << name;
        EXPECT_TRUE(ReadsInOrder(row, {"INDIA", "0091", "11:24 AM on", day, "17", month, "2026"}))
            << name;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InitCalendarNames();
}
#endif

#ifdef _WIN32
namespace {

// The tooltip Windows' list view shows over row nItem: what the page answers to LVN_GETINFOTIP.
std::wstring InfoTipOf(CWnd& page, CListCtrl& list, int nItem) {
    std::wstring buffer(256, L'#');
    NMLVGETINFOTIPW tip{};
    tip.hdr = {list.m_hWnd, UINT_PTR(list.GetDlgCtrlID()), LVN_GETINFOTIPW};
    tip.pszText = buffer.data();
    tip.cchTextMax = int(buffer.size());
    tip.iItem = nItem;
    page.SendMessage(WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
    return buffer.c_str();
}

} // namespace

#endif

// A name cut in its row shows whole as the row's tooltip, and is read out whole; a row that
// cuts nothing has no tooltip.
TEST_F(PageTest, ACutNameShowsWholeAsATooltipAndIsReadWhole) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
#ifdef _WIN32
    const auto tipAt = [&](int nItem) { return InfoTipOf(page, page.m_List, nItem); };
#else
    QWidget* rows =
        static_cast<QAbstractScrollArea*>(GetWindowWidget(page.m_List.m_hWnd))->viewport();
    const auto tipAt = [&](int nItem) { return ToolTipAt(rows, {30, nItem * 40 + 20}); };
#endif
    // The tooltip over row nItem, once the row has been painted as the list view paints it.
    const auto tipOf = [&](int nItem) {
        CRecordingDC dc(400, 40);
        DrawRow(page.m_List, dc, UINT(nItem), 400, 40);
        return tipAt(nItem);
    };
    for (const auto& record :
         Find(g_CodeTables.STDCodes, {L"Srungavarapukota-Kothavalasa", L"Pune"},
              &CodeInfoSTD::City)) {
        page.m_List.AddRecord(record);
    }
    EXPECT_EQ(tipOf(0), L"SRUNGAVARAPUKOTA-KOTHAVALASA");
    EXPECT_EQ(tipOf(1), L"");
    // Read out whole, as the row's name.
#ifdef _WIN32
    EXPECT_EQ(Narrow(page.m_List.GetItemText(0, 0)),
              "SRUNGAVARAPUKOTA-KOTHAVALASA, 08966, Andhra Pradesh");
#else
    const QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(GetWindowWidget(page.m_List.m_hWnd));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name).toStdString(),
              "SRUNGAVARAPUKOTA-KOTHAVALASA, 08966, Andhra Pradesh");
#endif
    // Rows replaced: what the old rows cut is forgotten until they are painted.
    page.m_List.ClearRecords();
    page.m_List.AddRecord(Find(g_CodeTables.STDCodes, {L"Pune"}, &CodeInfoSTD::City).at(0));
    EXPECT_EQ(tipAt(0), L"");
}

TEST_F(PageTest, CtrlCCopiesTheSelectedRowsOneALine) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    for (const CodeInfoSTD& record :
         Find(g_CodeTables.STDCodes, {L"New Delhi", L"Pune", L"Delhi Tanda"}, &CodeInfoSTD::City)) {
        page.m_List.AddRecord(record);
    }
    page.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    page.m_List.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    SetClipboardText("");
    SendKey(page.m_List.m_hWnd, 'C', kControl);
    EXPECT_EQ(ClipboardText(), "NEW DELHI, 011, Delhi\nDELHI TANDA, 02460, Maharashtra");
    // Ctrl+A takes every row.
    SendKey(page.m_List.m_hWnd, 'A', kControl);
    EXPECT_EQ(page.m_List.GetSelectedCount(), 3u);
    SendKey(page.m_List.m_hWnd, 'C', kControl);
    EXPECT_EQ(ClipboardText(),
              "NEW DELHI, 011, Delhi\nPUNE, 020, Maharashtra\nDELHI TANDA, 02460, Maharashtra");

    CPhoneNumberPage numberPage;
    ASSERT_TRUE(numberPage.Create(nullptr));
    std::vector<PhoneNumberInfo> numbers;
    for (const wchar_t* number : {L"080 2612 3456", L"98765 43210"}) {
        LookUpPhoneNumber(number, ProgramNumberStores(), numbers);
    }
    for (const PhoneNumberInfo& record : numbers) {
        numberPage.m_List.AddRecord(record);
    }
    numberPage.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    numberPage.m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    SetClipboardText("");
    SendKey(numberPage.m_List.m_hWnd, 'C', kControl);
    EXPECT_EQ(ClipboardText(),
              "BANGALORE (BENGALURU), 080, Karnataka\nINDIAN MOBILE NUMBER, +91 98765 43210, "
              "Mobile numbers "
              "belong to no place.");
}

// ---- Screen readers and the rows' conveniences
// ---------------------------------------------------

namespace {

#ifdef _WIN32
// The menu that UseContextMenu waits for, and what it found there.
struct MenuUse {
    std::wstring choice;
    std::vector<std::string> items;
    bool shown = false;
};
MenuUse* g_pMenuUse = nullptr;

// Runs in the menu's own loop, once the menu shows: reads its items, then chooses one with the
// keys or dismisses it.
void CALLBACK UseShownMenu(HWND, UINT, UINT_PTR nIDEvent, DWORD) {
    const HWND hMenuWnd = ::FindWindowW(L"#32768", nullptr);
    const auto hMenu = hMenuWnd != nullptr && ::IsWindowVisible(hMenuWnd)
                           ? reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0))
                           : nullptr;
    if (hMenu == nullptr || g_pMenuUse == nullptr) {
        return; // not open yet
    }
    ::KillTimer(nullptr, nIDEvent);
    MenuUse& use = *g_pMenuUse;
    use.shown = true;
    int chosen = -1;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        wchar_t buffer[128] = L"";
        ::GetMenuStringW(hMenu, UINT(i), buffer, 128, MF_BYPOSITION);
        std::wstring text(buffer);
        std::erase(text, L'&');
        const bool bGrayed = (::GetMenuState(hMenu, UINT(i), MF_BYPOSITION) & MF_GRAYED) != 0;
        use.items.push_back(Narrow(CString(text)) + (bGrayed ? " (greyed)" : ""));
        if (text == use.choice) {
            chosen = i;
        }
    }
    if (chosen < 0) {
        ::EndMenu();
        return;
    }
    for (int i = 0; i <= chosen; ++i) {
        ::PostMessageW(hMenuWnd, WM_KEYDOWN, VK_DOWN, 0);
    }
    ::PostMessageW(hMenuWnd, WM_KEYDOWN, VK_RETURN, 0);
}

// Opens the list's context menu with open(), then chooses the item with this text (access key
// left out) as a user does with the keyboard, or dismisses the menu for an empty choice.
// Returns the menu's items, greyed ones marked so.
std::vector<std::string> UseContextMenu(const std::function<void()>& open,
                                        const std::string& choice) {
    MenuUse use;
    use.choice = std::wstring(choice.begin(), choice.end());
    g_pMenuUse = &use;
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &UseShownMenu);
    open();
    if (!use.shown) {
        ::KillTimer(nullptr, nTimer);
    }
    g_pMenuUse = nullptr;
    EXPECT_TRUE(use.shown) << "no context menu opened";
    return use.items;
}

void RightClick(CListCtrl& listCtrl, int nItem) {
    CRect row;
    listCtrl.GetItemRect(nItem, row, LVIR_BOUNDS);
    const LPARAM at = MAKELPARAM(row.left + 20, (row.top + row.bottom) / 2);
    ::PostMessageW(listCtrl.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, at);
    ::PostMessageW(listCtrl.m_hWnd, WM_RBUTTONUP, 0, at);
    RunUntil([] { return true; });
}

// The system turns the Menu key's release into WM_CONTEXTMENU as it reads the keyboard, which
// posted keys never pass through: the message follows the key as the system posts it.
void PressMenuKey(HWND hList) {
    SendKey(hList, VK_APPS);
    ::PostMessageW(hList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hList), -1);
    RunUntil([] { return true; });
}
#else
std::string AccessibleName(HWND hWnd) {
    const QAccessibleInterface* iface =
        QAccessible::queryAccessibleInterface(GetWindowWidget(hWnd));
    return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "<none>";
}

// Opens the list's context menu with open(), then chooses the item with this text (access key
// left out) as a user does with the keyboard, or dismisses the menu for an empty choice.
// Returns the menu's items, greyed ones marked so.
std::vector<std::string> UseContextMenu(const std::function<void()>& open, const QString& choice) {
    std::vector<std::string> items;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        shown = true;
        for (QAction* action : menu->actions()) {
            const QString text = action->text().remove(QLatin1Char('&'));
            items.push_back(text.toStdString() + (action->isEnabled() ? "" : " (greyed)"));
            if (text == choice) {
                menu->setActiveAction(action);
            }
        }
        QKeyEvent key(QEvent::KeyPress, choice.isEmpty() ? Qt::Key_Escape : Qt::Key_Return,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &key);
    });
    open();
    EXPECT_TRUE(shown) << "no context menu opened";
    return items;
}

void RightClick(CListCtrl& listCtrl, int nItem) {
    auto* list = qobject_cast<QAbstractScrollArea*>(GetWindowWidget(listCtrl.m_hWnd));
    CRect row;
    listCtrl.GetItemRect(nItem, row, LVIR_BOUNDS);
    const QPoint at(row.left + 20, (row.top + row.bottom) / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &event);
}

void PressMenuKey(HWND hList) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(GetWindowWidget(hList), &press);
}
#endif

std::string Clipboard() {
    return ClipboardText();
}

// Right-click on the second row copies its code alone; the Menu key's Copy copies the row.
template <class Page, class Record>
void CheckRowMenu(Page& page, const std::vector<Record>& records, const std::string& code,
                  const std::string& row) {
    ASSERT_EQ(records.size(), 2u);
    page.m_List.ClearRecords();
    for (const Record& record : records) {
        page.m_List.AddRecord(record);
    }
    const HWND hList = page.m_List.m_hWnd;
    SetClipboardText("before");
    // Nothing selected: the Menu key's menu has nothing to copy.
    EXPECT_EQ(UseContextMenu([&] { PressMenuKey(hList); }, {}),
              (std::vector<std::string>{"Copy (greyed)", "Copy Code (greyed)"}));
    EXPECT_EQ(Clipboard(), "before");

    page.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(UseContextMenu([&] { RightClick(page.m_List, 1); }, "Copy Code"),
              (std::vector<std::string>{"Copy", "Copy Code"}));
    EXPECT_EQ(Clipboard(), code);
    // The right-clicked row was selected alone.
    EXPECT_EQ(page.m_List.GetSelectedCount(), 1u);
    EXPECT_EQ(page.m_List.GetNextItem(-1, LVNI_SELECTED), 1);

    UseContextMenu([&] { PressMenuKey(hList); }, "Copy");
    EXPECT_EQ(Clipboard(), row);
}

} // namespace

TEST_F(PageTest, RowsContextMenuCopiesTheRowsOrTheirCodesAsDialled) {
    SetClock(At(2011, 7, 3, 8, 37, 0));
    LookupPages pages;
    ASSERT_TRUE(pages.Create());
    auto& [stdPage, isdPage, vehiclePage, numberPage] = pages;
    CheckRowMenu(stdPage, Find(g_CodeTables.STDCodes, {L"New Delhi", L"Pune"}, &CodeInfoSTD::City),
                 "020", "PUNE, 020, Maharashtra");
    CheckRowMenu(isdPage, Find(g_CodeTables.ISDCodes, {L"Nepal", L"India"}, &CodeInfoISD::Country),
                 "0091", "INDIA, 0091, 2:07 PM on Sun, 3 July 2011");
    CheckRowMenu(vehiclePage,
                 Find(g_CodeTables.VehicleCodes, {L"UP-62T", L"MH-04"}, &VehicleCodeInfo::Code),
                 "MH-04", "MH-04, Thane City, Bhiwandi, Maharashtra");
    // A North American member's code as dialled, on both pages that show it.
    CheckRowMenu(isdPage,
                 Find(g_CodeTables.ISDCodes, {L"India", L"Jamaica"}, &CodeInfoISD::Country),
                 "001 876", "JAMAICA, 001 876, 3:37 AM on Sun, 3 July 2011");
    std::vector<PhoneNumberInfo> numbers;
    for (const wchar_t* number : {L"98765 43210", L"080 2612 3456"}) {
        LookUpPhoneNumber(number, ProgramNumberStores(), numbers);
    }
    CheckRowMenu(numberPage, numbers, "080", "BANGALORE (BENGALURU), 080, Karnataka");

    // A mobile number has no code: selected alone, its Copy Code is greyed and the clipboard
    // keeps what it had; beside a landline, Copy Code copies the landline's code alone.
    const HWND hList = numberPage.m_List.m_hWnd;
    numberPage.m_List.SetItemState(-1, 0, LVIS_SELECTED);
    numberPage.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    SetClipboardText("before");
    EXPECT_EQ(UseContextMenu([&] { PressMenuKey(hList); }, {}),
              (std::vector<std::string>{"Copy", "Copy Code (greyed)"}));
    EXPECT_EQ(Clipboard(), "before");
    numberPage.m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(UseContextMenu([&] { PressMenuKey(hList); }, "Copy Code"),
              (std::vector<std::string>{"Copy", "Copy Code"}));
    EXPECT_EQ(Clipboard(), "080");
}

TEST_F(PageTest, SearchBoxesAndListsAreNamedAndTheCountIsAnnounced) {
    SetClock(At(2011, 7, 3, 8, 37, 0));
    LookupPages pages;
    ASSERT_TRUE(pages.Create());
    auto& [stdPage, isdPage, vehiclePage, numberPage] = pages;
    EXPECT_EQ(AccessibleName(stdPage.m_SearchBox), "Place or STD Code:");
    EXPECT_EQ(AccessibleName(isdPage.m_SearchBox), "Place or ISD Code:");
    EXPECT_EQ(AccessibleName(vehiclePage.m_SearchBox), "Place or Vehicle Code:");
    EXPECT_EQ(AccessibleName(numberPage.m_SearchBox), "Phone Number:");
#ifdef _WIN32
    if (UnderWine()) {
        // The lists' names and the label's live setting are Active Accessibility properties.
        GTEST_SKIP() << "Wine 8's accessibility property services are stubs (E_NOTIMPL)";
    }
#endif
    EXPECT_EQ(AccessibleName(stdPage.m_List.m_hWnd), "STD Codes");
    EXPECT_EQ(AccessibleName(isdPage.m_List.m_hWnd), "ISD Codes");
    EXPECT_EQ(AccessibleName(vehiclePage.m_List.m_hWnd), "Vehicle Codes");
    EXPECT_EQ(AccessibleName(numberPage.m_List.m_hWnd), "Phone Numbers");

    CAccessibleEventRecorder recorder;
    struct Case {
        CEdit& box;
        std::string typed;
        std::string announced;
    } cases[] = {
        {stdPage.m_SearchBox, "pune", "alert: 1 matching locations found."},
        {isdPage.m_SearchBox, "0091", "alert: 1 matching locations found."},
        {vehiclePage.m_SearchBox, "MH04", "alert: 1 matching locations found."},
        {stdPage.m_SearchBox, "a1", "alert: Search text cannot contain both numbers and letters."},
        {numberPage.m_SearchBox, "98765 43210", "alert: Indian mobile number."},
    };
    for (const Case& c : cases) {
        recorder.events.clear();
        Retype(c.box, c.typed);
        EXPECT_TRUE(WaitForAgent([&] { return recorder.Contains(c.announced); })) << c.typed;
    }
}

// The dark window is a Qt palette, and what reaches the screen is read from Qt's widget.
#ifndef _WIN32
TEST_F(PageTest, ISDLabelColoursGiveWayToTheThemesTextOnADarkWindow) {
    CISDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    page.SetDlgItemText(1006, L"1 matching locations found.");
    QWidget* window = GetWindowWidget(page);
    const QPalette light = window->palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // The most distinct colour the label paints over its background, and how distinct.
    const auto paint = [&](int nId) {
        const QImage image = GetWindowWidget(::GetDlgItem(page, nId))->grab().toImage();
        const COLORREF background = FromQColor(window->palette().color(QPalette::Window));
        COLORREF strongest = background;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const COLORREF pixel = FromQColor(image.pixelColor(x, y));
                if (ContrastRatio(pixel, background) > ContrastRatio(strongest, background)) {
                    strongest = pixel;
                }
            }
        }
        return std::pair{strongest, ContrastRatio(strongest, background)};
    };
    for (const auto& [nId, colour] : {std::pair{1006, RGB(94, 38, 5)}, {1008, RGB(102, 0, 255)}}) {
        window->setPalette(light);
        EXPECT_EQ(paint(nId).first, colour) << nId << " keeps its colour on a light window";
        window->setPalette(dark);
        EXPECT_GE(paint(nId).second, kLegibleContrast) << nId << " on a dark window";
    }
    window->setPalette(light);
}
#endif
