// Test programs start as the program does on their platform: on Linux inside a QApplication,
// off-screen unless a platform is chosen; on Windows with nothing more than GoogleTest.

#include <cstdlib>
#include <gtest/gtest.h>

#ifdef _WIN32
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
#else
#include <QApplication>

#if defined(__SANITIZE_THREAD__)
#define TELVORIA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TELVORIA_THREAD_SANITIZER 1
#endif
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
#ifdef TELVORIA_THREAD_SANITIZER
    // Qt 6.4 fills tall gradients (the default style's scroll bars, buttons and frames) on its
    // own thread pool, whose locks ThreadSanitizer cannot see: a flat style paints on this
    // thread alone, so windows can be painted in the event loop without false reports.
    QApplication::setStyle("Windows");
#endif
    return RUN_ALL_TESTS();
}
#endif
