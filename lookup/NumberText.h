#pragma once
// Reading a phone number as people write it, copy it from web pages and type it in any
// script, down to its digits: the first step of the phone number rules, without windows.

#include "platform/CString.h"

#include <string>

// The value of a decimal digit of any script in the Basic Multilingual Plane (ASCII,
// Devanagari and the other Indian scripts, Arabic-Indic, full-width...); -1 for anything else.
int DecimalDigitValue(wchar_t ch);

struct PhoneNumberText {
    enum class Reading {
        Empty,      // nothing but blanks
        NotANumber, // something else than digits and separators
        NoDigits,   // separators only
        Digits,
    } reading = Reading::Empty;
    bool plus = false;      // written with "+" in front
    std::wstring digits;    // every digit, in ASCII, "+" left out; "00" kept
    std::wstring extension; // the digits of an extension at the end ("ext. 12"), in ASCII
};

// Blanks, no-break and thin spaces count as blanks; the invisible direction marks are left
// out; blanks, hyphens, dots, slashes and brackets separate digits. A leading "tel:" goes, and
// so does an extension at the end ("ext. 12", "x12", ";ext=12"), its digits kept apart. A trunk
// 0 written "(0)" right after a country code ("+44 (0)20", "0044 (0) 20") is dropped; any other
// 0 stays.
PhoneNumberText ReadPhoneNumberText(const CString& text);
