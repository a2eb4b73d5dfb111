/*
 * Loads icon groups from a module's resources into Qt icons and hands out cached handles to them.
 * LoadIconW keys each icon by module and normalized name and reads every PNG image of the group
 * once into one QIcon. Later loads of that key return the same HICON__ address. DestroyIcon only
 * confirms that a handle came from the cache; the icon stays cached, so the handle stays usable.
 */
#include "platform/qt/Icon.h"

#include <map>
#include <memory>
#include <mutex>
#include <QCoreApplication>
#include <QPixmap>
#include <QThread>
#include <string>

namespace {

// The mutex guards icons. Each entry owns its HICON__, and map nodes never move, so a handed-out
// handle keeps its address while its entry exists.
struct IconCache {
    std::mutex mutex;
    std::map<std::pair<HINSTANCE, std::wstring>, std::unique_ptr<HICON__>> icons;
};

IconCache& Cache() {
    static IconCache cache;
    return cache;
}

// Integer ids become "#" plus the decimal id, e.g. id 101 gives L"#101"; string names are
// upper-cased, so names that differ only in case share one entry.
std::wstring KeyOf(LPCWSTR pszName) {
    return IS_INTRESOURCE(pszName) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(pszName))
                                   : CString(pszName).MakeUpper().str();
}

// The group is a list of image numbers; each image is a PNG of one size.
QIcon ReadIconGroup(HINSTANCE hInstance, LPCWSTR pszName) {
    QIcon icon;
    const HRSRC hGroup = FindResourceW(hInstance, pszName, RT_GROUP_ICON);
    const auto* ids = static_cast<const WORD*>(LockResource(LoadResource(hInstance, hGroup)));
    // A 6-byte group holds 3 image numbers; a null ids pointer ends the loop before any image is
    // read.
    const DWORD count = SizeofResource(hInstance, hGroup) / sizeof(WORD);
    for (DWORD i = 0; ids != nullptr && i < count; ++i) {
        const HRSRC hImage = FindResourceW(hInstance, MAKEINTRESOURCEW(ids[i]), RT_ICON);
        const auto* bytes =
            static_cast<const uchar*>(LockResource(LoadResource(hInstance, hImage)));
        QPixmap pixmap;
        if (bytes != nullptr &&
            pixmap.loadFromData(bytes, SizeofResource(hInstance, hImage), "PNG")) {
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}

} // namespace

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR pszName) {
    const QCoreApplication* app = QCoreApplication::instance();
    // Off the application's thread, or before a QCoreApplication exists, nothing is loaded or
    // cached.
    if (pszName == nullptr || app == nullptr || QThread::currentThread() != app->thread()) {
        return nullptr;
    }
    if (hInstance == nullptr) {
        hInstance = AfxGetResourceHandle();
    }
    IconCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    // operator[] inserts an empty slot on a miss; when the read fails, the slot is erased again so
    // a later call retries instead of finding an empty entry.
    auto& slot = cache.icons[{hInstance, KeyOf(pszName)}];
    if (!slot) {
        QIcon icon = ReadIconGroup(hInstance, pszName);
        if (icon.isNull()) {
            cache.icons.erase({hInstance, KeyOf(pszName)});
            return nullptr;
        }
        slot = std::make_unique<HICON__>(HICON__{std::move(icon)});
    }
    return slot.get();
}

// TRUE only for a handle this cache handed out; the icon is not removed, so a later LoadIconW of
// the same key returns the same handle.
BOOL DestroyIcon(HICON hIcon) {
    if (hIcon == nullptr) {
        return FALSE;
    }
    IconCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    for (const auto& [key, icon] : cache.icons) {
        if (icon.get() == hIcon) {
            return TRUE;
        }
    }
    return FALSE;
}
