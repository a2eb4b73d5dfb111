#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

QString ToQString(const CString& text) {
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}

} // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR, LPCWSTR, int) {
    const auto result = [](INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); };
    if (lpFile == nullptr ||
        (lpOperation != nullptr && CString(lpOperation).CompareNoCase(L"open") != 0)) {
        return result(SE_ERR_FNF);
    }
    const QUrl url(QString::fromWCharArray(lpFile), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "mailto" && scheme != "http" && scheme != "https")) {
        return result(SE_ERR_FNF);
    }
    return result(QDesktopServices::openUrl(url) ? 33 : SE_ERR_NOASSOC);
}

CString MakeMailtoUrl(const CString& address, const CString& subject) {
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(ToQString(address), "@") +
                               "?subject=" + QUrl::toPercentEncoding(ToQString(subject));
    return CString(QString::fromLatin1(encoded).toStdWString());
}
