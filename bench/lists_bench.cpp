// Replacing the rows of a code list with every STD place, and painting a screen of rows.

#include "PaintScreen.h"

#include "app/TelvoriaApp.h"
#include "data/CodeTables.h"
#include "lists/OrloListCtrl.h"

#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <QApplication>
#include <thread>

namespace {

// Owner-drawn with fixed-height rows, so every row is painted through DrawItem and the page's
// PaintRow. There is no column header.
constexpr DWORD kListStyle =
    WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER;
// One list-view control with id 1000. The page's m_nListCtrlId and DDX_Control name the same id,
// and all three must agree.
const std::array<DialogItemTemplate, 1> kItems{
    {{WC_LISTVIEWW, 1000, L"", 7, 7, 300, 400, kListStyle}}};
const DialogTemplate kTemplate{
    0, WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 314, 420, L"Bench", L"MS Shell Dlg", 8, kItems};

// A page painting STD rows as the program does: a card, the place and code, the state below.
class CBenchPage : public COrloPage {
public:
    using List = COrloListCtrl<CBenchPage, CodeInfoSTD>;
    CBenchPage() : COrloPage(kTemplate) {
        m_nListCtrlId = 1000;
        // Forty pixels, the same row height that BM_PaintScreenOfRows paints with.
        m_nRowHeight = 40;
    }
    void OnOK() override {}
    BOOL OnInitDialog() override {
        const BOOL result = COrloPage::OnInitDialog();
        // Both are set before the list paints any row, since each row it draws calls back into
        // this page's PaintRow.
        m_List.m_pPage = this;
        m_List.m_pfnPaintRow = &CBenchPage::PaintRow;
        m_List.InsertColumn(0, L"City", LVCFMT_LEFT, 320, -1);
        return result;
    }
    // Draws the place in upper case at the top left and the code with a leading "0" 250 pixels in,
    // so code 11 shows as "011". The state name is drawn in grey 20 pixels lower.
    void PaintRow(List::RowPaintInfo* pInfo) {
        PaintRowBackground(pInfo->pDIS);
        CDC* pDC = CDC::FromHandle(pInfo->pDIS->hDC);
        CRect rect(pInfo->pDIS->rcItem);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SelectObject(&g_BoldFont);
        pDC->SetTextColor(RGB(48, 99, 165));
        // MakeUpper changes city in place, so the record's own City is left as it is.
        CString city = pInfo->record.City;
        CRect first(rect.left, rect.top + 5, rect.right, rect.bottom - 1);
        pDC->DrawText(city.MakeUpper(), first, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
        CRect code(rect.left + 250, rect.top + 5, rect.right, rect.bottom - 1);
        pDC->DrawText(L"0" + pInfo->record.Code, code, DT_SINGLELINE | DT_NOPREFIX);
        pDC->SelectObject(&g_NormalFont);
        pDC->SetTextColor(RGB(145, 145, 145));
        CRect second(rect.left, rect.top + 20, rect.right, rect.bottom);
        pDC->DrawText(g_CodeTables.States[pInfo->record.StateIndex].Name, second,
                      DT_SINGLELINE | DT_NOPREFIX);
    }
    List m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        COrloPage::DoDataExchange(pDX);
        DDX_Control(pDX, 1000, m_List);
    }
};

// All benchmarks share one page, whose window is created on the first call; main destroys it.
CBenchPage& Page() {
    static CBenchPage page;
    if (page.m_hWnd == nullptr) {
        page.Create(nullptr);
    }
    return page;
}

// The list's window belongs to this thread, so it keeps handling sent messages while the worker
// fills the list. WakeSentMessageWaiters lets the wait notice done. Real time is measured because
// the work runs on another thread.
void BM_SetRecordsAllSTDFromWorker(benchmark::State& state) {
    CBenchPage& page = Page();
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            page.m_List.SetRecords(g_CodeTables.STDCodes);
            done = true;
            WakeSentMessageWaiters();
        });
        WaitHandlingSentMessages([&] { return done.load(); });
        worker.join();
    }
    state.counters["rows"] = page.m_List.GetItemCount();
}
BENCHMARK(BM_SetRecordsAllSTDFromWorker)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetRecordsAllSTDOnOwner(benchmark::State& state) {
    CBenchPage& page = Page();
    for (auto _ : state) {
        page.m_List.SetRecords(g_CodeTables.STDCodes);
    }
}
BENCHMARK(BM_SetRecordsAllSTDOnOwner)->Unit(benchmark::kMicrosecond);

// One screen of 40-pixel rows.
void BM_PaintScreenOfRows(benchmark::State& state) {
    CBenchPage& page = Page();
    // Filled once, outside the loop, so that only painting is timed.
    page.m_List.SetRecords(g_CodeTables.STDCodes);
    CImageDC dc(kScreenWidth, kScreenHeight);
    for (auto _ : state) {
        PaintScreenOfRows(page.m_List, dc, 40);
    }
    // 1080 / 40 = 27 rows each iteration.
    state.counters["rows"] = kScreenHeight / 40;
}
BENCHMARK(BM_PaintScreenOfRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps any platform already set in the environment; otherwise Qt runs
    // offscreen, with no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    LoadCodeTables();
    InitSharedResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Destroyed here, while the application object still exists; the static page itself outlives
    // main.
    Page().DestroyWindow();
    benchmark::Shutdown();
    return 0;
}
