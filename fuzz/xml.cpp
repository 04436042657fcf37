// The line-oriented XML reader (compute/TarvikXML.h) and the country file loader
// (compute/TarvikCountries.h) on fuzzed files, the escaping round trip on fuzzed text,
// and load -> save -> load of a document, unchanged and after an edit.
#include "FuzzSupport.h"
#include "compute/TarvikCountries.h"
#include "compute/TarvikXML.h"
#include "platform/rtl/Strings.h"

using namespace tarvik;
using namespace tarvik::fuzz;

namespace {

void Escaping(const String& text)
{
    String encoded = EncodeXMLText(text);
    CheckEqual(DecodeXMLText(encoded), text, "DecodeXMLText of EncodeXMLText " + Show(encoded));
    (void)DecodeXMLText(text);

    // A value put into a document and saved reads back from the file as it was.
    String file = FromUtf8(ScratchFolder() + "/value.xml");
    RemoveScratchFile("value.xml");
    {
        TNuvXML xml(file);
        xml.InitializeFile();
        xml.PutValue(u"Value", text, 1);
        MustWork("SaveFile", [&] { xml.SaveFile(); });
    }
    TNuvXML back(file);
    Integer start = -1, end = -1;
    back.GetNextTokenRange(u"Value", start, end);
    CheckEqual(back.GetFirstValue(u"Value", start, end), text, "value saved in and read from an XML file");
}

std::vector<String> LinesOf(const TNuvXML& xml) { return xml.Lines().ToVector(); }

void Document(const String& file)
{
    TNuvXML xml(file);
    for (const char16_t* token : {u"NuvCountries", u"Country", u"ISOA2", u"DisplayName", u"Area", u""}) {
        xml.MoveToStart();
        for (int guard = 0; guard < 1000; ++guard) {
            Integer start = -1, end = -1;
            xml.GetNextTokenRange(token, start, end);
            if (start < 0) break;
            (void)xml.GetFirstValue(token, start, end);
            (void)xml.GetFirstValue(u"ISOA2", start, end);
            xml.SetCurrentLine(start + 1);
        }
    }

    // Saving what was read changes nothing.
    const std::vector<String> before = LinesOf(xml);
    MustWork("SaveFile", [&] { xml.SaveFile(); });
    CheckEqual(LinesOf(TNuvXML(file)) == before, true, "lines of an XML file saved unchanged and read again");

    // An added line leaves the others as they were.
    xml.SetCurrentLine(xml.Lines().Count());
    xml.PutValue(u"Added", u"caf\u00E9 \u20AC", 0);
    MustWork("SaveFile", [&] { xml.SaveFile(); });
    std::vector<String> after = LinesOf(TNuvXML(file));
    Check(!after.empty(), "the saved XML file lost its lines");
    after.pop_back();
    CheckEqual(after == before, true, "lines of an XML file after a line was added and it was saved");
    TNuvXML again(file);
    Integer start = -1, end = -1;
    again.GetNextTokenRange(u"Added", start, end);
    CheckEqual(again.GetFirstValue(u"Added", start, end), String(u"caf\u00E9 \u20AC"), "value added to an XML file");
}

void Countries(const String& file, const String& name)
{
    TNuvCountryList list;
    LoadCountries(list, file);
    for (const TNuvCountryRec& rec : list) {
        Check(CountryIndexByISOA2(list, rec.ISOA2) >= 0, "a loaded country is not found by its code");
        Check(CountryIndexByName(list, rec.DisplayName) >= 0, "a loaded country is not found by its name");
    }
    (void)CountryIndexByName(list, name);
    (void)CountryIndexByISOA2(list, name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    String file = FromUtf8(WriteScratchFile("input.xml", bytes));
    Guarded([&] { Countries(file, Latin1(data, size > 64 ? 64 : size)); });
    WriteScratchFile("input.xml", bytes);
    Guarded([&] { Document(file); });
    ForBothTexts(data, size, Escaping);
    return 0;
}
