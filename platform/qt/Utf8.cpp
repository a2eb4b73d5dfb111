/*
 * Converts between wide strings and UTF-8 by passing each through a QString.
 */
#include "platform/Utf8.h"

#include <QString>

std::string ToUtf8(std::wstring_view text) {
    return QString::fromWCharArray(text.data(), qsizetype(text.size())).toStdString();
}

std::wstring FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdWString();
}
