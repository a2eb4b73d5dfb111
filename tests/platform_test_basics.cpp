// The layer's strings, code-page conversion, worker pool and calendar names.

#include "platform/CodePage.h"
#include "platform/Concurrency.h"
#include "platform/CString.h"
#include "platform/Locale.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <QLocale>
#endif
#include <stdexcept>
#include <thread>
#include <vector>

// Format must grow its buffer for long results, and here %s takes a wide string and %c a wide
// character.
TEST(CString, FormatTakesWideStringsAndCharacters) {
    CString s;
    s.Format(L"%s%d", L"AP", 1);
    EXPECT_EQ(s, L"AP1");
    // %02d pads 7 to "07" and %c takes L'P', which gives "2:07 PM on Sun".
    s.Format(L"%d:%02d %cM on %s", 2, 7, L'P', CString(L"Sun").GetString());
    EXPECT_EQ(s, L"2:07 PM on Sun");
    s.Format(L"%d matching locations found.", 0);
    EXPECT_EQ(s, L"0 matching locations found.");
    // %% writes one percent sign, and %ls, the explicitly wide form, gives the same text as %s
    // here.
    s.Format(L"100%% %ls", L"sure");
    EXPECT_EQ(s, L"100% sure");
    s.Format(L"%s", CString(L'x', 5000).GetString()); // longer than any first guess
    EXPECT_EQ(s.GetLength(), 5000);
    // AppendFormat adds to the 5000 characters already there instead of replacing them, so the
    // length becomes 5001.
    s.AppendFormat(L"%d", 1);
    EXPECT_EQ(s.GetLength(), 5001);
}

// Positions and counts outside the string are clamped instead of faulting: a negative count gives
// an empty string, a count past the end stops at the end, and GetAt outside the text gives L'\0'.
TEST(CString, PiecesNeverReachOutside) {
    const CString s(L"Thane");
    EXPECT_EQ(s.Left(2), L"Th");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Left(99), L"Thane");
    EXPECT_EQ(s.Mid(3), L"ne");
    EXPECT_EQ(s.Mid(9), L"");
    // The negative start is taken as 0 while the count stays 2, so the result is the first two
    // characters, "Th".
    EXPECT_EQ(s.Mid(-2, 2), L"Th");
    // Only one character follows index 4, so a count of 9 still yields just "e".
    EXPECT_EQ(s.Mid(4, 9), L"e");
    EXPECT_EQ(s.Right(2), L"ne");
    EXPECT_EQ(s.Right(9), L"Thane");
    EXPECT_EQ(s.GetAt(5), L'\0');
    EXPECT_EQ(s.GetAt(-1), L'\0');
    EXPECT_EQ(s.Find(L'a'), 2);
    // The second argument is the start index; 'a' sits at 2, so a search from 3 finds nothing and
    // gives -1.
    EXPECT_EQ(s.Find(L'a', 3), -1);
    EXPECT_EQ(s.Find(L"ne"), 3);
    EXPECT_EQ(s.Find(L"ne", 99), -1);
    EXPECT_EQ(s.FindOneOf(L" .-"), -1);
    // FindOneOf gives the index of the first character that is in the set, here the '.' at 1.
    EXPECT_EQ(CString(L"B. Kothakota").FindOneOf(L" .-"), 1);
}

TEST(CString, CaseAndTrim) {
    CString s(L" \tPune Caf\u00e9 \r\n");
    s.Trim();
    EXPECT_EQ(s, L"Pune Caf\u00e9");
    EXPECT_EQ(CString(s).MakeUpper(), L"PUNE CAF\u00e9"); // only A to Z change
    EXPECT_EQ(CString(L"\u00c9TAT Mixed").MakeLower(), L"\u00c9tat mixed");
    CString r(L"a-b-c");
    // Replace returns how many occurrences it replaced, and the inserted "--" is not searched
    // again, so two hyphens give 2.
    EXPECT_EQ(r.Replace(L"-", L"--"), 2);
    EXPECT_EQ(r, L"a--b--c");
    EXPECT_EQ(CString(L"Goa").CompareNoCase(L"GOA"), 0);
    // The cast selects the wide-pointer constructor, and a null pointer must give an empty string.
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
}

// Each kind of change to a copy (MakeUpper, SetAt, +=, Trim) must leave the other value untouched,
// whichever side is changed.
TEST(CString, CopiesAreIndependentValues) {
    const CString original(L"Pune");
    CString upper = original;
    upper.MakeUpper();
    CString renamed = original;
    renamed.SetAt(0, L'T');
    CString longer = original;
    longer += L" East";
    CString trimmed = CString(L"  Pune  ");
    // Here the source is changed after the copy is made, so the copy must keep the untrimmed text.
    CString trimmedCopy = trimmed;
    trimmed.Trim();
    EXPECT_EQ(original, L"Pune");
    EXPECT_EQ(upper, L"PUNE");
    EXPECT_EQ(renamed, L"Tune");
    EXPECT_EQ(longer, L"Pune East");
    EXPECT_EQ(trimmed, L"Pune");
    EXPECT_EQ(trimmedCopy, L"  Pune  ");

    CString self = original;
    CString& alias = self; // assignment to itself, which compilers warn of when written plainly
    // Self-assignment must keep the value, and self-append must read the old text before writing,
    // which doubles "Pune".
    self = alias;
    self += alias;
    EXPECT_EQ(self, L"PunePune");
    CString moved = std::move(self);
    EXPECT_EQ(moved, L"PunePune");
    EXPECT_TRUE(self.IsEmpty()); // NOLINT: a moved-from string is empty
    EXPECT_STREQ(CString().GetString(), L"");
    EXPECT_EQ(CString(L""), CString());
}

// Four threads copy one shared string 20000 times each, and every seventh copy is changed, so
// copying and changing race each other; each copy must still report 18 characters.
TEST(CString, CopiesShareSafelyAcrossThreads) {
    const CString shared(L"Thiruvananthapuram");
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                CString copy = shared;
                if (i % 7 == 0) {
                    copy.MakeLower(); // a change makes the copy's own buffer
                }
                if (copy.GetLength() != 18) {
                    ++mismatches;
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(shared, L"Thiruvananthapuram");
}

TEST(MultiByteToWideChar, BuffersAndErrors) {
    wchar_t out[8] = {};
    // The byte 0x80 becomes the euro sign, so three bytes give three wide characters.
    EXPECT_EQ(MultiByteToWideChar(CP_THREAD_ACP, 0, "ab\x80", 3, out, 8), 3);
    EXPECT_EQ(std::wstring(out, 3), L"ab\u20ac");
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3); // size needed
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, out, 8), 4);    // with its zero
    EXPECT_EQ(out[3], L'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", 6, out, 2), 0); // too small
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, out, 8), 0);    // nothing to do
    // A null source gives 0 even with a nonzero length.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, 3, out, 8), 0);
#ifndef _WIN32
    EXPECT_EQ(MultiByteToWideChar(65001, 0, "abc", 3, out, 8), 0); // unknown to the layer
#endif
    // Every byte converts, the unassigned ones to the C1 control of the same value.
    for (int b = 1; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        wchar_t ch = 0;
        // ASSERT stops the loop at the first byte that fails to convert, and the streamed b names
        // that byte.
        ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, &byte, 1, &ch, 1), 1) << b;
        if (b < 0x80 || b >= 0xA0 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
            b == 0x9D) {
            EXPECT_EQ(ch, wchar_t(b)) << b;
        } else {
            EXPECT_GT(ch, 0xFF) << b;
        }
    }
}

// Over 200 rounds, parallel_invoke must have run all three tasks before it returns, and the third
// must run on the calling thread every time.
TEST(ParallelInvoke, RunsAllThirdOnCallingThread) {
    const auto caller = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::thread::id third;
    for (int i = 0; i < 200; ++i) {
        Concurrency::parallel_invoke([&] { ++ran; }, [&] { ++ran; },
                                     [&] { ++ran, third = std::this_thread::get_id(); });
        // ran accumulates across rounds, so after round i it must be 3*(i+1), for example 6 after
        // the second round.
        ASSERT_EQ(ran.load(), 3 * (i + 1));
        EXPECT_EQ(third, caller);
    }
}

// Each index takes a turn as the thrower, so the exception is checked whether it comes from a
// worker's task or from the caller's own.
TEST(ParallelInvoke, ExceptionReachesCallerAfterAllStopped) {
    for (int thrower = 0; thrower < 3; ++thrower) {
        std::atomic<int> running{0};
        std::atomic<int> finished{0};
        auto task = [&](int index) {
            return [&, index] {
                ++running;
                if (index == thrower) {
                    // The thrower decrements before throwing, so running counts only tasks still
                    // inside their bodies.
                    --running;
                    throw std::runtime_error("loader failed");
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++finished;
                --running;
            };
        };
        try {
            Concurrency::parallel_invoke(task(0), task(1), task(2));
            // This is reached only if parallel_invoke returned normally.
            ADD_FAILURE() << "no exception from task " << thrower;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "loader failed");
            // Nothing of the group still runs when the caller sees the exception.
            EXPECT_EQ(running.load(), 0) << "thrower " << thrower;
            // At most the two non-throwing tasks can have finished, and fewer is allowed.
            EXPECT_LE(finished.load(), 2);
        }
    }
}

TEST(ParallelInvoke, DoesNotWaitForBusyWorkers) {
    // Workers occupied for long (as agents' bodies are) must not hold up the start-up load.
    std::atomic<bool> release{false};
    std::atomic<int> blocked{0};
    std::atomic<int> done{0};
    for (int i = 0; i < 4; ++i) {
        // Four jobs go straight to the default pool, and the loop below waits until all four have
        // started, so they hold workers throughout the parallel_invoke.
        Concurrency::details::WorkerPool::Default().Submit([&] {
            ++blocked;
            while (!release.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ++done;
        });
    }
    while (blocked.load() != 4) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<int> ran{0};
    Concurrency::parallel_invoke([&] { ++ran; }, [&] { ++ran; }, [&] { ++ran; });
    EXPECT_EQ(ran.load(), 3);
    // The jobs capture this test's locals by reference, so they are released and waited for before
    // the test returns.
    release = true;
    while (done.load() != 4) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// On Windows the user's locale is the process's for its whole run: the test programs run under
// Wine in English (United States); the command-line tests look at another.
TEST(GetCalendarInfoW, NamesFollowTheUserLocale) {
    wchar_t name[260];
#ifndef _WIN32
    // The default locale is saved so that the German case below can restore it for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#endif
    // The + 6 offset selects the seventh abbreviated day name, and the returned 4 counts "Sun"
    // with its terminating zero.
    ASSERT_EQ(GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, CAL_SABBREVDAYNAME1 + 6, name,
                               260, nullptr),
              4);
    EXPECT_STREQ(name, L"Sun");
    // The + 11 offset selects the twelfth month name.
    GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, CAL_SMONTHNAME1 + 11, name, 260, nullptr);
    EXPECT_STREQ(name, L"December");
    EXPECT_EQ(
        GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, CAL_SMONTHNAME1, nullptr, 0, nullptr),
        8); // "January" and its zero
    EXPECT_EQ(
        GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, CAL_SMONTHNAME1, name, 3, nullptr),
        0); // too small a buffer
    EXPECT_EQ(GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, 0x7F, name, 260, nullptr), 0);

#ifndef _WIN32
    // A new default locale changes what LOCALE_USER_DEFAULT yields, and the + 2 offset selects the
    // third month.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, CAL_SMONTHNAME1 + 2, name, 260, nullptr);
    EXPECT_STREQ(name, L"M\u00e4rz");
    QLocale::setDefault(saved);
#endif
}
