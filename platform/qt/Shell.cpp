/*
 * Opens a web or mail address with the desktop's default handler and returns a ShellExecuteW code:
 * SE_ERR_FNF for refused input, 33 on success, and SE_ERR_NOASSOC when the desktop cannot open it.
 */
#include "platform/CString.h"
#include "platform/WinApi.h"

#include <QDesktopServices>
#include <QUrl>

HINSTANCE ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR, LPCWSTR, int) {
    const auto result = [](INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); };
    if (lpFile == nullptr ||
        (lpOperation != nullptr && CString(lpOperation).CompareNoCase(L"open") != 0)) {
        return result(SE_ERR_FNF);
    }
    // StrictMode leaves a malformed address invalid instead of repairing it.
    const QUrl url(QString::fromWCharArray(lpFile), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "mailto" && scheme != "http" && scheme != "https")) {
        return result(SE_ERR_FNF);
    }
    return result(QDesktopServices::openUrl(url) ? 33 : SE_ERR_NOASSOC);
}
