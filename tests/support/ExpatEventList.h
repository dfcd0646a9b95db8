#pragma once
// expat's view of a byte string as the lines of XmlEventLines: adjacent character data joined,
// comments and processing instructions ignored, the XML declaration not reported; with
// namespaces through expat's namespace-aware parser. expat detects the encoding itself.
#include <string>

#include "support/XmlEventLines.h"

namespace velmo::test {

class ExpatEventList {
public:
    static XmlEventLines read(const std::string& bytes, bool namespaces);
};

}  // namespace velmo::test
