// Rows that can be read: long names cut before the code column, and every text of a selected
// row standing out from the selected gradient behind it.

#include "PagesTestSupport.h"

#include "lists/OrloListCtrl.h"
#include "lookup/NumberRules.h"
#include "pages/ISDCodePage.h"
#include "pages/PhoneNumberPage.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "platform/Contrast.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include <QLocale>
#endif

namespace {

class LegibilityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#ifndef _WIN32
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
        LoadProgramResources();
    }
};

std::string Utf8(const std::wstring& text) {
    return Narrow(CString(text));
}

// What a context has drawn, pixel by pixel.
struct Pixels {
    int width = 0;
    std::vector<COLORREF> colours;

    COLORREF At(int x, int y) const { return colours[size_t(y * width + x)]; }
};

Pixels PixelsOf(const CImageDC& dc) {
    Pixels pixels{dc.Width(), {}};
    pixels.colours.reserve(size_t(dc.Width() * dc.Height()));
    for (int y = 0; y < dc.Height(); ++y) {
        for (int x = 0; x < dc.Width(); ++x) {
            pixels.colours.push_back(dc.GetPixel(x, y));
        }
    }
    return pixels;
}

// Draws everything but the texts: the row's background as the texts have it behind them.
class CNoTextDC : public CRecordingDC {
public:
    using CRecordingDC::CRecordingDC;
    using CRecordingDC::DrawText;
    // Measures as the painters ask it to, so that what follows a text stands where it does.
    int DrawText(LPCWSTR pszText, int nCount, LPRECT pRect, UINT nFormat) override {
        return (nFormat & DT_CALCRECT) ? CRecordingDC::DrawText(pszText, nCount, pRect, nFormat)
                                       : 0;
    }
};

// The pixels one recorded text covers, drawn alone in black on white.
Pixels InkOf(const CRecordingDC::Drawn& drawn, int width, int height) {
    CImageDC dc(width, height, RGB(255, 255, 255));
    dc.SelectObject(drawn.hFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect rect = drawn.rect;
    dc.DrawText(CString(drawn.text.c_str()), rect, drawn.format);
    return PixelsOf(dc);
}

// Darker than mid-grey, weighing the channels as the eye does.
bool IsInk(const Pixels& ink, int x, int y) {
    const COLORREF c = ink.At(x, y);
    return (GetRValue(c) * 11 + GetGValue(c) * 16 + GetBValue(c) * 5) / 32 < 128;
}

template <class List> struct RowPicture {
    std::vector<CRecordingDC::Drawn> drawn;
    Pixels full;
    Pixels background;
};

template <class List>
RowPicture<List> PaintRow(List& list, int width, int height, UINT state, UINT item = 0) {
    CRecordingDC dc(width, height);
    DrawRow(list, dc, item, width, height, state);
    CNoTextDC bare(width, height);
    DrawRow(list, bare, item, width, height, state);
    return {dc.drawn, PixelsOf(dc), PixelsOf(bare)};
}

// The least contrast of each text's colour against the background under its letters, on row
// `item` in the given state.
template <class List>
void ExpectLegible(List& list, int width, int height, UINT state, UINT item,
                   const std::string& what) {
    const RowPicture<List> row = PaintRow(list, width, height, state, item);
    ASSERT_FALSE(row.drawn.empty()) << what;
    for (const auto& drawn : row.drawn) {
        const Pixels ink = InkOf(drawn, width, height);
        double least = 21.0;
        int pixels = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (IsInk(ink, x, y)) {
                    ++pixels;
                    least = std::min(least, ContrastRatio(drawn.colour, row.background.At(x, y)));
                }
            }
        }
        EXPECT_GT(pixels, 0) << what;
        EXPECT_GE(least, kLegibleContrast)
            << what << ": \"" << Utf8(drawn.text) << "\" in #" << std::hex << drawn.colour;
    }
}

template <class Record>
const Record& Find(const std::vector<Record>& store, const std::function<bool(const Record&)>& is) {
    const auto it = std::find_if(store.begin(), store.end(), is);
    EXPECT_NE(it, store.end());
    return *it;
}

} // namespace

TEST_F(LegibilityTest, ALongNameEndsBeforeTheCodeColumn) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    for (const wchar_t* city : {L"Srungavarapukota-Kothavalasa", L"Ukhrul South-Kassemkhulen"}) {
        page.m_List.ClearRecords();
        page.m_List.AddRecord(Find<CodeInfoSTD>(g_CodeTables.STDCodes, [&](const CodeInfoSTD& r) {
            return r.City.CompareNoCase(city) == 0;
        }));
        const RowPicture<CSTDCodePage::List> row = PaintRow(page.m_List, 500, 40, 0);
        const Pixels ink = InkOf(row.drawn.at(0), 500, 40);
        int right = -1;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 500; ++x) {
                right = IsInk(ink, x, y) ? std::max(right, x) : right;
            }
        }
        // The code column starts 220 pixels after the texts' left edge at 10.
        EXPECT_GT(right, 150) << Utf8(city);
        EXPECT_LT(right, 230 - kRowColumnGap + 1) << Utf8(city);
        // Nothing of the name shows between its end and the code.
        for (int y = 5; y < 20; ++y) {
            for (int x = 230 - kRowColumnGap + 1; x < 230; ++x) {
                EXPECT_EQ(row.full.At(x, y), row.background.At(x, y)) << x << "," << y;
            }
        }
    }
}

// Every text of a row, first line and second (state, time, places), selected or not, on an
// even row and an odd one.
TEST_F(LegibilityTest, EveryTextOfEveryRowStandsOutFromTheGradient) {
    const struct {
        UINT state;
        UINT item;
        const char* name;
    } rows[] = {{0, 0, "even"}, {0, 1, "odd"}, {ODS_SELECTED | ODS_FOCUS, 0, "selected"}};
    const auto check = [&](auto& list, const auto& record, int height, const std::string& what) {
        list.ClearRecords();
        list.AddRecord(record);
        list.AddRecord(record);
        for (const auto& row : rows) {
            ExpectLegible(list, 500, height, row.state, row.item, what + " " + row.name);
        }
    };
    {
        CSTDCodePage page;
        ASSERT_TRUE(page.Create(nullptr));
        for (const wchar_t* city : {L"New Delhi", L"Siliguri", L"Anndman Island", L"Pune"}) {
            check(page.m_List,
                  Find<CodeInfoSTD>(g_CodeTables.STDCodes,
                                    [&](const CodeInfoSTD& r) { return r.City == city; }),
                  40, "STD " + Utf8(city));
        }
    }
    {
        CISDCodePage page;
        ASSERT_TRUE(page.Create(nullptr));
        for (const wchar_t* country : {L"India", L"Papua New Guinea", L"Australia"}) {
            check(page.m_List,
                  Find<CodeInfoISD>(g_CodeTables.ISDCodes,
                                    [&](const CodeInfoISD& r) { return r.Country == country; }),
                  45, "ISD " + Utf8(country));
        }
    }
    {
        CVehicleCodePage page;
        ASSERT_TRUE(page.Create(nullptr));
        for (const wchar_t* code : {L"MH-14", L"DL-1", L"UP-62T"}) {
            check(page.m_List,
                  VehicleCodeRow(Find<VehicleCodeInfo>(
                      g_CodeTables.VehicleCodes,
                      [&](const VehicleCodeInfo& r) { return r.Code == code; })),
                  56, "vehicle " + Utf8(code));
        }
    }
    {
        CPhoneNumberPage page;
        ASSERT_TRUE(page.Create(nullptr));
        for (const wchar_t* number : {L"020 2612 3456", L"98765 43210", L"+1 212 555 0100"}) {
            std::vector<PhoneNumberInfo> found;
            LookUpPhoneNumber(number, ProgramNumberStores(), found);
            ASSERT_FALSE(found.empty()) << Utf8(number);
            check(page.m_List, found.back(), 45, "phone " + Utf8(number));
        }
    }
}

// Colours that stand out already stay as they are; the grey second line takes a darker shade.
TEST_F(LegibilityTest, UnselectedRowsKeepTheColoursThatStandOut) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    page.m_List.AddRecord(g_CodeTables.STDCodes.front());
    const RowPicture<CSTDCodePage::List> row = PaintRow(page.m_List, 500, 40, ODS_FOCUS);
    ASSERT_EQ(row.drawn.size(), 3u);
    EXPECT_EQ(row.drawn[0].colour, RGB(48, 99, 165));
    const COLORREF second = row.drawn[2].colour;
    EXPECT_EQ(GetRValue(second), GetGValue(second));
    EXPECT_EQ(GetGValue(second), GetBValue(second));
    EXPECT_LT(GetRValue(second), 145);
    EXPECT_GT(GetRValue(second), 80) << "the nearest shade, not black";
}
