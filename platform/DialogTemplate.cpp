/*
 * Turns a DialogTemplate table into DLGTEMPLATEEX bytes, parses such bytes back into a
 * DialogTemplateInfo, and finds the program's templates by number. BuildDialogTemplateEx appends
 * fields in layout order through TemplateWriter, which grows one byte vector and pads it before
 * each control. ReadDialogTemplateEx walks the same order with TemplateReader, whose every read is
 * bounds-checked, so a short or foreign buffer yields nothing instead of a partial result. Strings
 * travel as zero-terminated UTF-16 both ways.
 */
#include "DialogTemplateEx.h"

#include "platform/WinApi.h"

#include <cstdint>
#include <cstring>

namespace {

// The reader rejects any header whose first two words are not exactly these, so other data fails
// at once.
constexpr WORD kDialogExVersion = 1;
constexpr WORD kDialogExSignature = 0xFFFF;

class TemplateWriter {
public:
    void Word(WORD value) { Raw(&value, sizeof value); }
    void Dword(DWORD value) { Raw(&value, sizeof value); }
    void Short(short value) { Raw(&value, sizeof value); }
    void Byte(BYTE value) { Raw(&value, sizeof value); }
    // UTF-16 with a terminating zero: where wchar_t is wider, characters beyond 16 bits become
    // surrogate pairs, and what is no character becomes U+FFFD.
    void String(LPCWSTR text) {
        // A null text is written as an empty string: a lone zero word.
        for (const wchar_t* p = text != nullptr ? text : L""; *p != 0; ++p) {
            const auto c = static_cast<std::uint32_t>(*p);
            if (c > 0x10FFFF) {
                Word(0xFFFD);
            } else if (c > 0xFFFF) {
                // Example: U+1F600 gives c - 0x10000 = 0xF600; its top ten bits 0x3D make 0xD83D
                // and its low ten bits 0x200 make 0xDE00.
                Word(static_cast<WORD>(0xD800 + ((c - 0x10000) >> 10)));
                Word(static_cast<WORD>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                Word(static_cast<WORD>(c));
            }
        }
        Word(0);
    }
    // Padding counts from the vector's start, so each control's header begins a multiple of four
    // bytes from the template's first byte.
    void AlignToDword() {
        while (m_bytes.size() % 4 != 0) {
            m_bytes.push_back(std::byte{0});
        }
    }
    std::vector<std::byte> Take() { return std::move(m_bytes); }

private:
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const std::byte*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }

    std::vector<std::byte> m_bytes;
};

// Reads within its bytes only: every read past the end fails.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    template <typename T> bool Read(T& value) {
        if (m_bytes.size() - m_at < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool String(std::wstring& text) {
        text.clear();
        for (WORD unit = 0; Read(unit);) {
            if (unit == 0) {
                return true;
            }
            WORD low = 0;
            // Where wchar_t is 16 bits, as on Windows, a pair stays as the two units it was read
            // as; a high surrogate with no low one after it is kept as a lone unit.
            if constexpr (sizeof(wchar_t) > 2) {
                if (unit >= 0xD800 && unit < 0xDC00 && Peek(low) && low >= 0xDC00 && low < 0xE000) {
                    Read(low);
                    text +=
                        static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            text += static_cast<wchar_t>(unit);
        }
        // Running out of bytes before the terminating zero fails the whole string.
        return false;
    }
    // A name, or 0xFFFF and a number; a lone zero is an empty name.
    bool NameOrNumber(std::wstring& text, WORD& number) {
        number = 0;
        WORD first = 0;
        if (!Peek(first)) {
            return false;
        }
        // 0xFFFF marks a number: the word after it is the number, and the name is left empty.
        if (first == 0xFFFF) {
            Read(first);
            text.clear();
            return Read(number);
        }
        return String(text);
    }
    bool Skip(size_t count) {
        if (m_bytes.size() - m_at < count) {
            return false;
        }
        m_at += count;
        return true;
    }
    // Example: at offset 42, 42 % 4 = 2, so two bytes are skipped; at offset 44 none are.
    bool AlignToDword() { return Skip((4 - m_at % 4) % 4); }

private:
    bool Peek(WORD& value) const {
        if (m_bytes.size() - m_at < sizeof(WORD)) {
            return false;
        }
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(WORD));
        return true;
    }

    std::span<const std::byte> m_bytes;
    size_t m_at = 0;
};

// The predefined control classes by the numbers a template may name them with.
std::wstring ClassOfNumber(WORD number) {
    switch (number) {
    case 0x0080:
        return L"Button";
    case 0x0081:
        return L"Edit";
    case 0x0082:
        return L"Static";
    case 0x0083:
        return L"ListBox";
    case 0x0084:
        return L"ScrollBar";
    case 0x0085:
        return L"ComboBox";
    default:
        return {};
    }
}

} // namespace

// Null entries are passed over, and the first template with a matching number wins.
const DialogTemplate* FindDialogTemplate(UINT nId) {
    for (const DialogTemplate* dialogTemplate : ProgramDialogTemplates()) {
        if (dialogTemplate != nullptr && dialogTemplate->nId == nId) {
            return dialogTemplate;
        }
    }
    return nullptr;
}

std::vector<std::byte> BuildDialogTemplateEx(const DialogTemplate& t) {
    TemplateWriter w;
    const bool font = t.fontFace != nullptr;
    w.Word(kDialogExVersion);
    w.Word(kDialogExSignature);
    w.Dword(0); // help id
    w.Dword(t.exStyle);
    // DS_SETFONT follows fontFace alone, whatever the table's style says, so the font block below
    // is present exactly when the flag announces it to a reader.
    w.Dword(font ? t.style | DS_SETFONT : t.style & ~DWORD{DS_SETFONT});
    w.Word(static_cast<WORD>(t.items.size()));
    w.Short(t.x);
    w.Short(t.y);
    w.Short(t.cx);
    w.Short(t.cy);
    w.Word(0); // no menu
    w.Word(0); // the dialog class
    w.String(t.caption);
    if (font) {
        w.Word(t.pointSize);
        w.Word(FW_NORMAL);
        w.Byte(0); // not italic
        w.Byte(DEFAULT_CHARSET);
        w.String(t.fontFace);
    }
    for (const DialogItemTemplate& item : t.items) {
        w.AlignToDword();
        w.Dword(0); // help id
        w.Dword(item.exStyle);
        // WS_CHILD and WS_VISIBLE are added before notStyle is removed, so notStyle can strip them
        // too; WS_VISIBLE in notStyle gives a control hidden at start.
        w.Dword((WS_CHILD | WS_VISIBLE | item.style) & ~item.notStyle);
        w.Short(item.x);
        w.Short(item.y);
        w.Short(item.cx);
        w.Short(item.cy);
        // An nId of -1 is written as 0xFFFFFFFF and comes back as -1 through the int cast when
        // read.
        w.Dword(static_cast<DWORD>(item.nId));
        w.String(item.className);
        w.String(item.text);
        w.Word(0); // no creation data
    }
    return w.Take();
}

std::optional<DialogTemplateInfo> ReadDialogTemplateEx(std::span<const std::byte> bytes) {
    TemplateReader r(bytes);
    DialogTemplateInfo info{};
    WORD version = 0;
    WORD signature = 0;
    DWORD helpId = 0;
    WORD count = 0;
    WORD menuNumber = 0;
    WORD classNumber = 0;
    std::wstring menu;
    std::wstring windowClass;
    // Version and signature are checked before anything else; the short-circuit chain stops at the
    // first short read or mismatch.
    if (!r.Read(version) || !r.Read(signature) || version != kDialogExVersion ||
        signature != kDialogExSignature || !r.Read(helpId) || !r.Read(info.exStyle) ||
        !r.Read(info.style) || !r.Read(count) || !r.Read(info.x) || !r.Read(info.y) ||
        !r.Read(info.cx) || !r.Read(info.cy) || !r.NameOrNumber(menu, menuNumber) ||
        !r.NameOrNumber(windowClass, classNumber) || !r.String(info.caption)) {
        return std::nullopt;
    }
    // The font block exists only when the style carries DS_SETFONT; otherwise fontFace stays empty
    // and pointSize and weight stay zero.
    if ((info.style & DS_SETFONT) != 0) {
        BYTE italic = 0;
        BYTE charset = 0;
        if (!r.Read(info.pointSize) || !r.Read(info.weight) || !r.Read(italic) ||
            !r.Read(charset) || !r.String(info.fontFace)) {
            return std::nullopt;
        }
    }
    for (WORD i = 0; i < count; ++i) {
        DialogItemInfo item{};
        DWORD id = 0;
        WORD classOrdinal = 0;
        WORD textOrdinal = 0;
        WORD extra = 0;
        // Each item starts on a four-byte boundary; its creation data is skipped by its own length
        // word, so extra bytes still leave the reader at the next item.
        if (!r.AlignToDword() || !r.Read(helpId) || !r.Read(item.exStyle) || !r.Read(item.style) ||
            !r.Read(item.x) || !r.Read(item.y) || !r.Read(item.cx) || !r.Read(item.cy) ||
            !r.Read(id) || !r.NameOrNumber(item.className, classOrdinal) ||
            !r.NameOrNumber(item.text, textOrdinal) || !r.Read(extra) || !r.Skip(extra)) {
            return std::nullopt;
        }
        // An empty name means the class was given by number; a number outside the six predefined
        // ones, or a lone zero, leaves className empty.
        if (item.className.empty()) {
            item.className = ClassOfNumber(classOrdinal);
        }
        item.nId = static_cast<int>(id);
        info.items.push_back(std::move(item));
    }
    return info;
}
