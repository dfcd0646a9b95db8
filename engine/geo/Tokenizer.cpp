#include "engine/geo/Tokenizer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/access/Database.h"
#include "engine/base/CSpaceTrim.h"
#include "engine/base/NameMatching.h"
#include "engine/base/StringToDouble.h"
#include "engine/geo/AddressFieldNames.h"
#include "engine/geo/SearchConfig.h"

namespace com::kest::quor::geo {

using access::Position;
using com::kest::base::KString;
using com::kest::base::KVector;

void TokenClassSet::set(std::uint32_t cls) {
    if (cls > 10) throw std::out_of_range("bitset");
    bits |= 1u << cls;
}

const QueryPhrase& emptyQueryPhrase() {
    static const QueryPhrase phrase{0xFFFFFFFFu, 0, 0, KString(), {}, TokenClassSet{}};
    return phrase;
}

namespace {

constexpr std::uint32_t kTransliteratingVariant = 0xFFFFFFFFu;

// The database's locale name lower-cased, "(null)" without one.
KString lowerLocale(const access::Database* database) {
    const char* locale = database != nullptr ? access::Database::getLocale(database) : nullptr;
    KString name(locale != nullptr ? locale : "(null)");
    base::lowerCInPlace(name);
    return name;
}

void replaceAll(KString& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from.data(), at, from.size())) != KString::npos) {
        text.replace(at, from.size(), to.data(), to.size());
        at += to.size();
    }
}

// Pieces between separators, empty ones included.
KVector<std::string_view> splitAt(std::string_view text, std::string_view separators) {
    KVector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

// Runs of "=" count as one separator; a leading or trailing run still gives an empty piece.
KVector<std::string_view> splitAtEquals(std::string_view text) {
    KVector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t i = 0;
    while (true) {
        if (i == text.size()) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        if (text[i] == '=') {
            pieces.push_back(text.substr(start, i - start));
            while (i < text.size() && text[i] == '=') ++i;
            start = i;
            continue;
        }
        ++i;
    }
}

bool wholeNumber(const KString& text, double& out) { return base::toDouble(text.c_str(), out); }

bool inside(double v, double bound) { return v > -bound && v < bound; }

}  // namespace

Tokenizer::Tokenizer() { clear(); }

void Tokenizer::clear() {
    // The storage too: a long query's phrases are not kept until the next one.
    KVector<QueryPhrase>().swap(phrases);
    KVector<QueryToken>().swap(tokens);
    position = Position::invalid;
    alternativePosition = Position::invalid;
    claimedClasses = TokenClassSet{};
}

void Tokenizer::tokenize(const KString& query, SearchConfig& config) {
    double longitude = 1e10;
    double latitude = 1e10;
    clear();
    KString work(query);
    if (!readBracketFields(work, config, longitude, latitude)) return;
    readWords(work, config.database);
    for (QueryToken& token : tokens) {
        if (token.classes.empty()) token.classes.bits = kAllTokenClasses & ~claimedClasses.bits;
    }
    buildPhrases();
    findPositions(query, longitude, latitude);
}

bool Tokenizer::readBracketFields(KString& work, SearchConfig& config, double& longitude, double& latitude) {
    while (true) {
        const std::size_t open = work.find('[');
        if (open == KString::npos) return true;
        // From the "[" on: a "]" before it is an ordinary character.
        const std::size_t close = work.find(']', open);
        if (close == KString::npos) return false;
        const KString inner = work.substr(open + 1, close - open - 1);
        work.replace(open, close - open + 1, 1, ';');

        const KVector<std::string_view> pieces = splitAtEquals(inner);
        if (pieces.size() != 2) return false;
        KString key(base::trimCSpace(pieces[0]));
        base::lowerCInPlace(key);
        const KString value(base::trimCSpace(pieces[1]));
        if (key.empty() || value.empty()) return false;
        if (key == "longitude" && !wholeNumber(value, longitude)) return false;
        if (key == "latitude" && !wholeNumber(value, latitude)) return false;

        if (!tokens.empty()) tokens.back().endsPart = true;
        const std::uint32_t slot = AddressFieldNames::slotOfFieldName(key);
        if (slot == ADDRESS_SLOT_COUNT) {
            KString option(key);
            option += '=';
            option += value;
            config.parse(option);
            continue;
        }
        QueryToken& token = tokens.emplace_back();
        token.text = value;
        normalizeToken(token, config.database);
        token.endsPart = true;
        token.classes.set(slot);
        claimedClasses.set(slot);
    }
}

void Tokenizer::readWords(const KString& work, const access::Database* database) {
    for (const std::string_view part : splitAt(work, ";,|$%*@")) {
        const KVector<std::string_view> pieces = splitAt(base::trimCSpace(part), " \t+/-");
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k].empty()) continue;
            QueryToken& token = tokens.emplace_back();
            token.text = KString(pieces[k]);
            normalizeToken(token, database);
            token.endsPart = k + 1 == pieces.size();
            const std::uint32_t cls = classifyToken(token, database);
            if (cls != kNoTokenClass) {
                token.classes.set(cls);
                claimedClasses.set(cls);
            }
        }
    }
}

void Tokenizer::buildPhrases() {
    const auto count = static_cast<std::uint32_t>(tokens.size());
    for (std::uint32_t j = 0; j < count; ++j) {
        const QueryToken& start = tokens[j];
        const bool alternative = !start.alternative.empty();
        KString text;
        KString variant0;
        KString variant1 = start.alternative;
        for (std::uint32_t k = j; k < count && k - j < kPhraseTokens; ++k) {
            const QueryToken& token = tokens[k];
            if (k > j && !(token.classes == start.classes)) break;
            // No map name is longer: a longer phrase names nothing, and so do its extensions.
            if (variant0.size() + token.folded.size() > kPhraseBytes) break;
            if (!text.empty()) text += ' ';
            text += token.text;
            variant0 += token.folded;
            if (alternative && k > j) variant1 += token.folded;
            QueryPhrase& phrase = phrases.emplace_back();
            phrase.first = j;
            phrase.last = k;
            phrase.classes = token.classes;
            phrase.text = text;
            phrase.variants.push_back(variant0);
            if (alternative) phrase.variants.push_back(variant1);
            if (token.endsPart) break;
        }
    }
    std::sort(phrases.begin(), phrases.end(), [](const QueryPhrase& a, const QueryPhrase& b) {
        return a.first != b.first ? a.first < b.first : a.last > b.last;
    });
    for (std::uint32_t i = 0; i < phrases.size(); ++i) phrases[i].index = i;
}

void Tokenizer::findPositions(const KString& query, double longitude, double latitude) {
    if (inside(longitude, 180.0) && inside(latitude, 90.0)) {
        position = access::lonLatToEngine(longitude, latitude);
        return;
    }
    double a = 0.0;
    double b = 0.0;
    if (tokens.size() != 2 || !wholeNumber(tokens[0].text, a) || !wholeNumber(tokens[1].text, b)) return;
    // The "-" is a word separator, so a sign is read from the query text.
    const std::size_t p = query.find(tokens[0].text);
    if (p != KString::npos && p > 0 && query[p - 1] == '-') a = -a;
    const std::size_t from = p == KString::npos ? 0 : p + tokens[0].text.size();
    const std::size_t q = query.find(tokens[1].text, from);
    if (q != KString::npos && q > 0 && query[q - 1] == '-') b = -b;
    if (inside(a, 180.0) && inside(b, 90.0)) position = access::lonLatToEngine(a, b);
    if (inside(b, 180.0) && inside(a, 90.0)) {
        if (position == Position::invalid) {
            position = access::lonLatToEngine(b, a);
        } else {
            alternativePosition = access::lonLatToEngine(b, a);
        }
    }
}

void Tokenizer::normalizeToken(QueryToken& token, const access::Database* database) {
    const KString locale = lowerLocale(database);
    const bool german = locale == "de";
    token.text = KString(base::trimCSpace(token.text));
    replaceAll(token.text, "Str.", "Strasse");
    replaceAll(token.text, "str.", "strasse");
    replaceAll(token.text, "Pl.", "Platz");
    replaceAll(token.text, "pl.", "platz");
    if (german && (token.text == "St." || token.text == "st.")) token.text = "Sankt";
    base::foldText(token.text, token.folded, kTransliteratingVariant);
    token.alternative = token.folded;
    if (german) {
        replaceAll(token.alternative, "ae", "a");
        replaceAll(token.alternative, "oe", "o");
        replaceAll(token.alternative, "ue", "u");
    }
    if (std::strncmp(token.folded.c_str(), token.alternative.c_str(), 3) == 0) token.alternative.clear();
}

std::uint32_t Tokenizer::classifyToken(const QueryToken& token, const access::Database* database) {
    if (lowerLocale(database) != "de" || token.text.size() != 5) return kNoTokenClass;
    return std::all_of(token.text.begin(), token.text.end(), base::isCDigit) ? kSlotZip : kNoTokenClass;
}

const QueryPhrase& Tokenizer::phraseForClass(std::uint32_t slot) const {
    TokenClassSet wanted;
    wanted.set(slot);
    for (const QueryPhrase& phrase : phrases) {
        if (phrase.classes == wanted) return phrase;
    }
    return emptyQueryPhrase();
}

}  // namespace com::kest::quor::geo
