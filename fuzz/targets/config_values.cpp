// Colour, font, interval and offset texts of configuration nodes. The first byte picks the parser
// and whether errors go through a node; the rest is the text. A failure must be the runtime's
// Exception; colour components stay remainders of 256.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/sdf/ParseUtil.h"

namespace {

using com::kest::map::tarnel::util::sdf::ParseUtil;
using tolv::base::java::lang::ExceptionPtr;
using tolv::base::java::lang::String;
using tolv::base::java::lang::StringPtr;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    const StringPtr text(new String(reinterpret_cast<const char*>(data + 1), static_cast<std::int32_t>(size - 1)));
    const ParseUtil::NodePtr node = (mode & 0x10) != 0 ? ParseUtil::NodePtr(new com::kest::sdf::SDFNode()) : ParseUtil::NodePtr();
    try {
        switch (mode % 4) {
            case 0: {
                const auto color = ParseUtil::parseColor(node, text);
                if (!color.isNull()) color->toString();
                break;
            }
            case 1:
                ParseUtil::parseFont(node, text)->toString();
                break;
            case 2: {
                const auto interval = ParseUtil::parseInterval(node, text);
                if (!interval.isNull()) interval->toString();
                break;
            }
            default: {
                const auto offset = ParseUtil::parseOffset(node, text);
                check(!offset.isNull(), "an offset parse gave null");
                break;
            }
        }
    } catch (const ExceptionPtr& e) {
        check(!e->getMessage().isNull(), "a parse failure without a message");
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    // Texts of the parsers' tests, once per parser.
    const char* const texts[] = {"", "no", "red", "random", "255,0,0", "255 ,0, 0", "255,0,0,128", "-1,0,0",
                                 "99999999999,0,0", "#ff0000", "Arial,12", "Arial,10,bi", "Arial, 12", ",",
                                 "0,100", "*,*", "-,5", "5", "0.5 1.5", "3,-4", "3, 4", "a,4"};
    for (const char* t : texts) {
        for (char mode : {'\0', '\1', '\2', '\3', '\x10'}) seeds.add(std::string(1, mode) + t);
    }
}
