#include "support/XmlMutator.h"

namespace velmo::test {

namespace {
const char* const kInsertions[] = {"<", "&", "]]>", "'", "\"", "--", "<!", "<?", "</", "&#", "&#x"};
}  // namespace

std::string XmlMutator::mutate(std::string document) {
    const std::size_t count = 1 + below(4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = below(document.size() + 1);
        switch (below(3)) {
            case 0:
                if (at < document.size()) {
                    document[at] = static_cast<char>(static_cast<unsigned char>(document[at]) ^ (1u << below(8)));
                }
                break;
            case 1:
                document.resize(at);
                break;
            default:
                document.insert(at, kInsertions[below(std::size(kInsertions))]);
                break;
        }
    }
    return document;
}

}  // namespace velmo::test
