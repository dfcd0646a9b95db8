#pragma once
// A geocoder query turned into bracket fields, words with their folded search forms, phrases of
// adjacent words that may fill one address slot, and up to two candidate positions.
#include <cstddef>
#include <cstdint>

#include "base/Containers.h"
#include "engine/access/Position.h"

namespace com::kest::quor::access {
class Database;
}

namespace com::kest::quor::geo {

class SearchConfig;

// Bits 0 to 10, one per address slot.
struct TokenClassSet {
    std::uint32_t bits = 0;

    // A class above 10 throws std::out_of_range "bitset".
    void set(std::uint32_t cls);
    bool test(std::uint32_t cls) const { return cls < 32 && (bits >> cls & 1u) != 0; }
    bool empty() const { return bits == 0; }
    friend bool operator==(TokenClassSet a, TokenClassSet b) { return a.bits == b.bits; }
};

inline constexpr std::uint32_t kNoTokenClass = 11;
inline constexpr std::uint32_t kAllTokenClasses = 0x7FF;
// The bounds of one phrase: the longest name a map holds, folded, and a count of tokens.
inline constexpr std::size_t kPhraseBytes = 255;
inline constexpr std::uint32_t kPhraseTokens = 16;

struct QueryToken {
    com::kest::base::KString text;         // as written, after normalizeToken
    com::kest::base::KString folded;       // compared with map names
    com::kest::base::KString alternative;  // folded with German transliterations undone, or empty
    TokenClassSet classes;
    bool endsPart = true;  // no phrase runs past it
};

struct QueryPhrase {
    std::uint32_t first = 0;
    std::uint32_t last = 0;  // inclusive
    std::uint32_t index = 0;  // in the sorted phrase list
    com::kest::base::KString text;
    com::kest::base::KVector<com::kest::base::KString> variants;
    TokenClassSet classes;
};

// first 0xFFFFFFFF, nothing else.
const QueryPhrase& emptyQueryPhrase();

class Tokenizer {
public:
    Tokenizer();

    void clear();
    // Rebuilds the state from an already normalised query. Bracket fields that name no address
    // slot go to config.parse; a malformed one ends the work silently.
    void tokenize(const com::kest::base::KString& query, SearchConfig& config);
    // Abbreviations, folding and the transliteration alternative, by the database's locale.
    static void normalizeToken(QueryToken& token, const access::Database* database);
    // kSlotZip for five digits under "de", else kNoTokenClass.
    static std::uint32_t classifyToken(const QueryToken& token, const access::Database* database);
    // The first phrase whose classes are exactly {slot}, else the empty phrase; a slot above 10
    // throws std::out_of_range "bitset".
    const QueryPhrase& phraseForClass(std::uint32_t slot) const;

    com::kest::base::KVector<QueryPhrase> phrases;
    com::kest::base::KVector<QueryToken> tokens;
    TokenClassSet claimedClasses;
    access::Position position = access::Position::invalid;
    access::Position alternativePosition = access::Position::invalid;

private:
    // False when a malformed field ends tokenizing.
    bool readBracketFields(com::kest::base::KString& work, SearchConfig& config, double& longitude,
                           double& latitude);
    void readWords(const com::kest::base::KString& work, const access::Database* database);
    void buildPhrases();
    void findPositions(const com::kest::base::KString& query, double longitude, double latitude);
};

}  // namespace com::kest::quor::geo
