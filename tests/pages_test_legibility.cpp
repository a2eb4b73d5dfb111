// Rows that can be read: long names cut before the code column, and every text of a selected
// row standing out from the selected gradient behind it.

#include "PagesTestSupport.h"

#include "lists/OrloListCtrl.h"
#include "pages/ISDCodePage.h"
#include "pages/STDCodePage.h"
#include "pages/VehicleCodePage.h"
#include "platform/Contrast.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <QLocale>
#include <string>

namespace {

class LegibilityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LoadProgramResources();
    }
};

std::string Utf8(const std::wstring& text) {
    return QString::fromStdWString(text).toStdString();
}

// Draws everything but the texts: the row's background as the texts have it behind them.
class CNoTextDC : public CRecordingDC {
public:
    using CRecordingDC::CRecordingDC;
    using CRecordingDC::DrawText;
    int DrawText(LPCWSTR, int, LPRECT, UINT) override { return 0; }
};

// The pixels one recorded text covers, drawn alone in black on white.
QImage InkOf(const CRecordingDC::Drawn& drawn, int width, int height) {
    CImageDC dc(width, height, RGB(255, 255, 255));
    dc.SelectObject(drawn.hFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect rect = drawn.rect;
    dc.DrawText(CString(drawn.text.c_str()), rect, drawn.format);
    return dc.Image().copy();
}

bool IsInk(const QImage& ink, int x, int y) {
    return qGray(ink.pixel(x, y)) < 128;
}

template <class List> struct RowPicture {
    std::vector<CRecordingDC::Drawn> drawn;
    QImage full;
    QImage background;
};

template <class List> RowPicture<List> PaintRow(List& list, int width, int height, UINT state) {
    CRecordingDC dc(width, height);
    DrawRow(list, dc, 0, width, height, state);
    CNoTextDC bare(width, height);
    DrawRow(list, bare, 0, width, height, state);
    return {dc.drawn, dc.Image().copy(), bare.Image().copy()};
}

// The least contrast of each text's colour against the background under its letters.
template <class List>
void ExpectLegibleWhenSelected(List& list, int width, int height, const std::string& what) {
    const RowPicture<List> row = PaintRow(list, width, height, ODS_SELECTED | ODS_FOCUS);
    ASSERT_FALSE(row.drawn.empty()) << what;
    for (const auto& drawn : row.drawn) {
        const QImage ink = InkOf(drawn, width, height);
        double least = 21.0;
        int pixels = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (IsInk(ink, x, y)) {
                    ++pixels;
                    least =
                        std::min(least, ContrastRatio(drawn.colour,
                                                      FromQColor(row.background.pixelColor(x, y))));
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
        const QImage ink = InkOf(row.drawn.at(0), 500, 40);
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
                EXPECT_EQ(row.full.pixel(x, y), row.background.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(LegibilityTest, EveryTextOfASelectedRowStandsOutFromTheGradient) {
    {
        CSTDCodePage page;
        ASSERT_TRUE(page.Create(nullptr));
        for (const wchar_t* city : {L"New Delhi", L"Siliguri", L"Anndman Island", L"Pune"}) {
            page.m_List.ClearRecords();
            page.m_List.AddRecord(Find<CodeInfoSTD>(
                g_CodeTables.STDCodes, [&](const CodeInfoSTD& r) { return r.City == city; }));
            ExpectLegibleWhenSelected(page.m_List, 500, 40, "STD " + Utf8(city));
        }
    }
    {
        CISDCodePage page;
        ASSERT_TRUE(page.Create(nullptr));
        for (const wchar_t* country : {L"India", L"Papua New Guinea"}) {
            page.m_List.ClearRecords();
            page.m_List.AddRecord(Find<CodeInfoISD>(
                g_CodeTables.ISDCodes, [&](const CodeInfoISD& r) { return r.Country == country; }));
            ExpectLegibleWhenSelected(page.m_List, 500, 45, "ISD " + Utf8(country));
        }
    }
    {
        CVehicleCodePage page;
        ASSERT_TRUE(page.Create(nullptr));
        for (const wchar_t* code : {L"MH-14", L"DL-1", L"UP-62T"}) {
            page.m_List.ClearRecords();
            page.m_List.AddRecord(
                Find<VehicleCodeInfo>(g_CodeTables.VehicleCodes,
                                      [&](const VehicleCodeInfo& r) { return r.Code == code; }));
            ExpectLegibleWhenSelected(page.m_List, 500, 56, "vehicle " + Utf8(code));
        }
    }
}

TEST_F(LegibilityTest, UnselectedRowsKeepTheirColours) {
    CSTDCodePage page;
    ASSERT_TRUE(page.Create(nullptr));
    page.m_List.AddRecord(g_CodeTables.STDCodes.front());
    const RowPicture<CSTDCodePage::List> row = PaintRow(page.m_List, 500, 40, ODS_FOCUS);
    ASSERT_EQ(row.drawn.size(), 3u);
    EXPECT_EQ(row.drawn[0].colour, RGB(48, 99, 165));
    EXPECT_EQ(row.drawn[2].colour, RGB(145, 145, 145));
}
