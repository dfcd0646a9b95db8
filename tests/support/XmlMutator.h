#pragma once
// Seeded damage to a document: byte flips, truncations and insertions of "<", "&", "]]>", quotes
// and "--". The same seed gives the same damage.
#include <cstdint>
#include <random>
#include <string>

namespace velmo::test {

class XmlMutator {
public:
    explicit XmlMutator(std::uint32_t seed) : random_(seed) {}

    // One to four mutations of the document.
    std::string mutate(std::string document);

private:
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    std::mt19937 random_;
};

}  // namespace velmo::test
