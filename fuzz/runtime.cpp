// The runtime's strict readers and writers (platform/rtl/SysUtils.h, DateUtils.h): any
// text under several regional records, FormatDateTime with a fuzzed pattern and value,
// and the round trips of what the writers produce.
#include "FuzzSupport.h"
#include "Regional.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include <cfloat>
#include <cmath>
#include <cstring>

using namespace tarvik;
using namespace tarvik::fuzz;

namespace {

std::string Record() { return "record " + Show(FormatSettings.ShortDateFormat) + " "; }

void CheckFloat(const char* writer, const String& text, Extended value, Extended tolerance)
{
    Extended back = 0;
    if (!TryStrToFloat(text, back)) Fail(std::string(writer) + " of " + Show(value) + " wrote " + Show(text) + ", which TryStrToFloat rejects");
    if (!(std::fabs(back - value) <= tolerance))
        Fail(std::string(writer) + " of " + Show(value) + " wrote " + Show(text) + ", read back as " + Show(back));
}

void FloatWriters(Extended x, int precision, int digits)
{
    Extended mag = std::fabs(x);
    // Rounded to Precision digits, a value next to the largest one lies beyond it, and
    // a reader rightly calls that text out of range.
    if (!std::isfinite(x) || mag > LDBL_MAX / (1 + 2 * std::pow(10.0L, 1 - precision))) return;
    // 18 significant digits do not always name one long double: allow the last one.
    // Rounding when writing and again when reading: each within half a unit of the last digit.
    CheckFloat("FloatToStr", FloatToStr(x), x, mag * 2e-17L);
    Extended relative = mag * std::pow(10.0L, 1 - precision) * (1 + 1e-9L);
    CheckFloat("FloatToStrF(ffGeneral)", FloatToStrF(x, ffGeneral, precision, digits), x, relative);
    CheckFloat("FloatToStrF(ffExponent)", FloatToStrF(x, ffExponent, precision, digits % 5), x, relative);
    CheckFloat("FloatToStrF(ffFixed)", FloatToStrF(x, ffFixed, precision, digits), x,
               relative + 0.5L * std::pow(10.0L, -digits) * (1 + 1e-9L) + 1e-4900L);
    Char buffer[FixedTextCapacity(18)];
    std::size_t n = FloatToFixedBuffer(x, digits, FormatSettings.DecimalSeparator, buffer);
    Check(n <= FixedTextCapacity(digits), "FloatToFixedBuffer wrote past its capacity");
    if (mag < 1e17L)
        CheckFloat("FloatToFixedBuffer", String(buffer, n), x,
                   mag * 1e-17L + 0.5L * std::pow(10.0L, -digits) * (1 + 1e-9L) + 1e-4900L);
}

// Fields of a date-time value to the millisecond, for comparisons (-0.25 and 0.25 are
// the same moment).
Int64 ToMSecond(TDateTime v)
{
    Word y, mo, d, h, mi, s, ms;
    DecodeDateTime(v, y, mo, d, h, mi, s, ms);
    return (((((Int64{y} * 13 + mo) * 32 + d) * 24 + h) * 60 + mi) * 60 + s) * 1000 + ms;
}
Int64 ToSecond(TDateTime v) { return ToMSecond(v) / 1000; }

// Time of day in seconds.
Integer Clock(TDateTime v)
{
    Word h, mi, s, ms;
    DecodeTime(v, h, mi, s, ms);
    return h * 3600 + mi * 60 + s;
}

void DateWriters(TDateTime v)
{
    Word y, mo, d;
    if (!TryDecodeDate(v, y, mo, d)) return;
    // A one- or two-digit year is widened by the century window, as documented.
    bool fullYear = y >= 100;
    String date = DateToStr(v);
    TDateTime back = 0;
    if (!TryStrToDate(date, back)) Fail(Record() + "DateToStr wrote " + Show(date) + ", which TryStrToDate rejects");
    if (fullYear) CheckEqual(back, DateOf(EncodeDate(y, mo, d)), Record() + "DateToStr wrote " + Show(date) + ", read back");

    String time = TimeToStr(v);
    if (!TryStrToTime(time, back)) Fail(Record() + "TimeToStr wrote " + Show(time) + ", which TryStrToTime rejects");
    CheckEqual(Clock(back), Clock(v), Record() + "TimeToStr wrote " + Show(time) + ", read back");

    String both = DateTimeToStr(v);
    if (!TryStrToDateTime(both, back)) Fail(Record() + "DateTimeToStr wrote " + Show(both) + ", which TryStrToDateTime rejects");
    if (fullYear) CheckEqual(ToSecond(back), ToSecond(v), Record() + "DateTimeToStr wrote " + Show(both) + ", read back");

    TFileTime ft;
    if (TryDateTimeToFileTime(v, ft)) {
        TDateTime fromFile = 0;
        Check(TryFileTimeToDateTime(ft, fromFile), "FILETIME of a date does not read back");
        Check(std::llabs(ToMSecond(fromFile) - ToMSecond(v)) <= 1, "FILETIME round trip moved " + Show(v) + " to " + Show(fromFile));
    }
}

void Readers(const String& text)
{
    TIntScan scan = ScanInt64(text);
    (void)scan;
    Int64 i64 = 0;
    if (TryStrToInt64(text, i64)) CheckEqual(StrToInt64(IntToStr(i64)), i64, "StrToInt64 of IntToStr");
    Integer i32 = 0;
    if (TryStrToInt(text, i32)) CheckEqual(StrToInt(IntToStr(i32)), i32, "StrToInt of IntToStr");
    (void)StrToIntDef(text, 0);
    Guarded([&] { (void)StrToInt(text); });

    Extended x = 0;
    if (TryStrToFloat(text, x)) FloatWriters(x, 18, 4);
    Guarded([&] { (void)StrToFloat(text); });

    TDateTime v = 0;
    if (TryStrToDate(text, v)) DateWriters(v);
    if (TryStrToTime(text, v)) DateWriters(v);
    if (TryStrToDateTime(text, v)) DateWriters(v);
    Guarded([&] { (void)StrToDateTime(text); });

    // The text as a pattern.
    Guarded([&] { (void)FormatDateTime(text, 45458.75); });
    Guarded([&] { (void)FormatDateTime(text, -693593.5); });
    (void)Trim(text);
    (void)AnsiUpperCase(text);
    (void)AnsiLowerCase(text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetClockSource([] { return EncodeDateTime(2024, 6, 15, 10, 30, 0, 0); });
    return 0;
}

// Input: record, precision, digits, 8 bytes of a date-time value, a long double as 8
// bytes of mantissa and 2 of exponent, then the text (also used as a FormatDateTime pattern).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInputReader in(data, size);
    const auto& records = RegionalRecords();
    FormatSettings = records[in.Byte() % records.size()];
    int precision = 1 + in.Byte() % 18;
    int digits = in.Byte() % 19;
    UInt64 bits = in.Bits<UInt64>();
    double when;
    std::memcpy(&when, &bits, sizeof when);
    // Any long double: a full 64-bit mantissa and an exponent across the whole range.
    UInt64 mantissa = in.Bits<UInt64>();
    std::int16_t exponent = in.Bits<std::int16_t>();
    long double x = std::ldexp(static_cast<long double>(mantissa), exponent % 16500 - 63);
    if (exponent & 1) x = -x;

    ForBothTexts(in.Rest(), in.RestSize(), Readers);

    Guarded([&] { FloatWriters(x, precision, digits); });
    Guarded([&] { (void)FormatDateTime(Latin1(in.Rest(), in.RestSize()), when); });
    if (std::isfinite(when) && when >= MinDateTime && when <= MaxDateTime) Guarded([&] { DateWriters(when); });
    return 0;
}
