#include "platform/rtl/Types.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QStringDecoder>

namespace tarvik {

String FromUtf8(std::string_view text)
{
    // Qt's decoder: overlong forms, surrogates and code points past U+10FFFF are
    // refused, bad bytes become U+FFFD and decoding resumes right after them, so no
    // valid character next to a bad byte is lost. A leading U+FEFF is text here; the
    // file readers take off the byte-order mark themselves.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    String out(static_cast<std::size_t>(decoder.requiredSpace(static_cast<qsizetype>(text.size()))), u'\0');
    QChar* begin = reinterpret_cast<QChar*>(out.data());
    const QChar* end = decoder.appendToBuffer(begin, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    out.resize(static_cast<std::size_t>(end - begin));
    return out;
}

std::string ToUtf8(StringView text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            // A half without its partner has no UTF-8 form; its bytes would make the
            // whole text invalid UTF-8 for every reader.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

Exception::Exception(String message) : fMessage(std::move(message)), fUtf8(ToUtf8(fMessage)) {}

void Exception::SetMessage(String message)
{
    fMessage = std::move(message);
    fUtf8 = ToUtf8(fMessage);
}

String Format(StringView pattern, std::initializer_list<StringView> args)
{
    String out;
    out.reserve(pattern.size() + 16);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Char c = pattern[i];
        if (c == u'%' && i + 1 < pattern.size()) {
            Char k = pattern[i + 1];
            if (k == u'%') { out.push_back(u'%'); ++i; continue; }
            if (k == u's' || k == u'd') {
                if (next != args.end()) out.append(*next++);
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

} // namespace tarvik
