#pragma once
// The buffer of standard output or error: bytes gather until it is full or synced, then
// Flush() delivers them, keeping the first write error, so that an answer that could not be
// written is never reported as given.

#include <array>
#include <cstddef>
#include <streambuf>

class COutputBuffer : public std::streambuf {
protected:
    COutputBuffer() { Keep(0); }

    // Delivers the bytes from pbase() to pptr() and calls Keep(); false after a write error.
    virtual bool Flush() = 0;

    // Starts the buffer anew with its first `kept` bytes in it, which are delivered later.
    void Keep(std::size_t kept) {
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        pbump(static_cast<int>(kept));
    }

    int_type overflow(int_type ch) override {
        if (!Flush()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return Flush() ? 0 : -1; }

    std::array<char, 8192> m_buffer;
};
