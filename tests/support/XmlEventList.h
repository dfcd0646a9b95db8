#pragma once
// This parser's events over a byte string, read with `next` after byte-stream sniffing, as the
// lines of XmlEventLines. An exception ends the list: `failed` is set and its message kept.
// Empty TEXT events are not listed (an empty CDATA section gives one), as expat reports none.
#include <string>

#include "support/XmlEventLines.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

class XmlEventList {
public:
    static XmlEventLines read(const std::string& bytes, bool namespaces, bool relaxed = false);

    // UTF-16 to UTF-8; an unpaired surrogate becomes "\uXXXX" (only a corrupt document has one).
    static std::string utf8(const ::tolv::base::java::lang::StringPtr& text);
};

}  // namespace velmo::test
