// The pull parser against expat over the same 1 MB SVG-like document: 5,000 paths with 200
// characters of path data each in nested groups, read to the end, taking the "d" attribute of
// every path. MB/s for both; the ratio is the parser's time over expat's.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "RatioReporter.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/String.h"
#include "xml/org/kxml2/io/KXmlParser.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
using ::org::kxml2::io::KXmlParser;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;

constexpr int kPaths = 5000;

std::string pathData(int n) {
    std::string d = "M " + std::to_string(n % 97) + " " + std::to_string(n % 89);
    for (int i = 0; d.size() < 200; ++i) d += " L " + std::to_string((n * 7 + i * 13) % 1000) + "." + std::to_string(i % 10) + " " + std::to_string((n * 3 + i * 29) % 1000);
    d.resize(200);
    return d;
}

const std::string& document() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\">\n";
        for (int g = 0; g < kPaths / 50; ++g) {
            out += " <g id=\"g" + std::to_string(g) + "\" transform=\"translate(1,2)\">\n  <g fill=\"#" +
                   std::to_string(100000 + g) + "\" stroke=\"none\">\n";
            for (int p = 0; p < 50; ++p) {
                out += "   <path d=\"" + pathData(g * 50 + p) + "\" stroke-width=\"1.5\"/>\n";
            }
            out += "  </g>\n </g>\n";
        }
        out += "</svg>\n";
        return out;
    }();
    return text;
}

void BM_PullParser(benchmark::State& state) {
    const std::string& bytes = document();
    lang::ByteArrayPtr data(new lang::ByteArray(static_cast<std::int32_t>(bytes.size()), bytes.data()));
    const lang::StringPtr path(new lang::String(u"path"));
    const lang::StringPtr d(new lang::String(u"d"));
    std::int64_t found = 0;
    for (auto _ : state) {
        KXmlParserPtr parser(new KXmlParser());
        parser->setInput(jio::InputStreamPtr(new jio::ByteArrayInputStream(data)), lang::StringPtr());
        for (std::int32_t event; (event = parser->next()) != XmlPullParser::END_DOCUMENT;) {
            if (event == XmlPullParser::START_TAG && parser->getName()->equals(path)) {
                found += parser->getAttributeValue(lang::StringPtr(), d)->length();
            }
        }
    }
    if (found != static_cast<std::int64_t>(state.iterations()) * kPaths * 200) state.SkipWithError("wrong path data");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    if (std::strcmp(name, "path") != 0) return;
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        if (std::strcmp(attributes[i], "d") == 0) {
            *static_cast<std::int64_t*>(data) += static_cast<std::int64_t>(std::strlen(attributes[i + 1]));
            return;
        }
    }
}

void BM_ExpatParser(benchmark::State& state) {
    const std::string& bytes = document();
    std::int64_t found = 0;
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &found);
        XML_SetStartElementHandler(parser, onStart);
        if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_ERROR) {
            state.SkipWithError("expat failed");
        }
        XML_ParserFree(parser);
    }
    if (found != static_cast<std::int64_t>(state.iterations()) * kPaths * 200) state.SkipWithError("wrong path data");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_PullParser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpatParser)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return velmo_bench::runWithRatios(argc, argv, "Pull", "Expat"); }
