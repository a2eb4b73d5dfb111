#pragma once
// UTF-8, as a terminal, a pipe or a file takes text, from and to the program's wide text.
// Whatever cannot be converted (a broken byte sequence, a lone surrogate) becomes U+FFFD.

#include <string>
#include <string_view>

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
