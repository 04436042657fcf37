#pragma once
// Shared pieces of the fuzz targets: the input bytes as text in two ways, a guard that
// lets only the suite's own errors pass, property checks that abort with a readable
// report, and a private scratch folder for the targets that read and write files.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>

namespace tarvik::fuzz {

// Each byte is one character (U+0000..U+00FF).
inline String Latin1(const std::uint8_t* data, std::size_t size)
{
    String s;
    s.reserve(size);
    for (std::size_t i = 0; i < size; ++i) s += static_cast<Char>(data[i]);
    return s;
}

// Little-endian byte pairs, so halves of surrogate pairs and every other code unit
// appear on their own; an odd last byte is a character of its own.
inline String Utf16Pairs(const std::uint8_t* data, std::size_t size)
{
    String s;
    s.reserve(size / 2 + 1);
    for (std::size_t i = 0; i + 1 < size; i += 2) s += static_cast<Char>(data[i] | (data[i + 1] << 8));
    if (size % 2) s += static_cast<Char>(data[size - 1]);
    return s;
}

// Runs Body; an error of the suite is an answer, anything else escapes and ends the run.
template <typename TBody>
bool Guarded(TBody&& Body)
{
    try {
        Body();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Runs Body once with each reading of the bytes as text.
template <typename TBody>
void ForBothTexts(const std::uint8_t* data, std::size_t size, TBody&& Body)
{
    Guarded([&] { Body(Latin1(data, size)); });
    Guarded([&] { Body(Utf16Pairs(data, size)); });
}

// Text for a report: printable ASCII as it is, everything else as \uXXXX.
inline std::string Show(StringView s)
{
    std::string out = "\"";
    for (Char c : s) {
        if (c >= 32 && c < 127 && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out + "\"";
}
inline std::string Show(const String& s) { return Show(StringView(s)); }
inline std::string Show(const char16_t* s) { return Show(StringView(s)); }
inline std::string Show(const std::string& s) { return s; }
inline std::string Show(const char* s) { return s; }
template <typename T>
std::string Show(const T& v)
{
    if constexpr (std::is_floating_point_v<T>) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.21Lg", static_cast<long double>(v));
        return buf;
    } else {
        return std::to_string(v);
    }
}

// One call's answer as text, an error of the suite included: what two ways of doing the
// same thing are compared by.
template <typename TBody>
std::string Answer(TBody&& Body)
{
    try {
        return Show(Body());
    } catch (const Exception& e) {
        return "error " + ToUtf8(e.Message());
    }
}

// Reports a broken property and aborts, which libFuzzer records as a crash.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "\n*** property broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

template <typename A, typename B>
void CheckEqual(const A& got, const B& want, const std::string& what)
{
    if (!(got == want)) Fail(what + ": got " + Show(got) + ", want " + Show(want));
}

inline void Check(bool ok, const std::string& what)
{
    if (!ok) Fail(what);
}

// Runs a step that must not fail: an error of the suite is a broken property too.
template <typename TBody>
auto MustWork(const std::string& what, TBody&& Body) -> decltype(Body())
{
    try {
        return Body();
    } catch (const Exception& e) {
        Fail(what + " raised \"" + ToUtf8(e.Message()) + "\"");
    }
}

// A folder of its own, made on first use and removed with everything in it when the
// process ends normally. It lies in memory (/dev/shm) where there is one: every save
// flushes the file to the disk, which would otherwise bound a target to a few inputs a
// second. TARVIK_FUZZ_TMPDIR picks another place.
inline const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        const char* chosen = std::getenv("TARVIK_FUZZ_TMPDIR");
        const char* tmp = std::getenv("TMPDIR");
        std::string base = chosen && *chosen ? chosen
                           : access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                           : tmp && *tmp ? tmp
                                         : "/tmp";
        std::string pattern = base + "/tarvik-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder");
        static std::string toRemove = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(toRemove, ignored);
        });
        return pattern;
    }();
    return folder;
}

// Writes Bytes to Name in the scratch folder and returns the full path.
inline std::string WriteScratchFile(const char* Name, std::string_view Bytes)
{
    std::string path = ScratchFolder() + "/" + Name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("cannot write " + path);
    if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), f) != Bytes.size()) Fail("short write " + path);
    std::fclose(f);
    return path;
}

inline void RemoveScratchFile(const char* Name) { unlink((ScratchFolder() + "/" + Name).c_str()); }

// Takes small control values off the front of the input.
class TInputReader {
public:
    TInputReader(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) {}
    std::uint8_t Byte()
    {
        if (fPos >= fSize) return 0;
        return fData[fPos++];
    }
    template <typename T>
    T Bits()
    {
        T v{};
        for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>((static_cast<std::uint64_t>(v) << 8) | Byte());
        return v;
    }
    const std::uint8_t* Rest() const { return fData + fPos; }
    std::size_t RestSize() const { return fSize - fPos; }

private:
    const std::uint8_t* fData;
    std::size_t fSize;
    std::size_t fPos = 0;
};

} // namespace tarvik::fuzz
