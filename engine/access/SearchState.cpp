#include "engine/access/SearchState.h"

#include "engine/access/NameRecord.h"
#include "engine/base/BitReader.h"

namespace com::kest::quor::access {

void SearchState::beginNameFeatures(NameFeatureCursor begin, const NameFeatureCursor& end, std::uint16_t mapIndex) {
    nameFeatures.clear();
    state = 3;
    position = Position::invalid;
    // Cursors of different readers, or an end below the begin, name no list: nothing is read.
    if (begin.reader != nullptr && begin.reader == end.reader) {
        for (std::uint64_t a = begin.start; a < end.start; a += 32) {
            begin.reader->setPosition(static_cast<std::uint32_t>(a));
            nameFeatures.push_back(ElementId{0, begin.reader->readInt32(), mapIndex});
        }
    }
    element = nameFeatures.empty() ? ElementId::zero() : nameFeatures.front();
    maxDistance = 0;
    onePerTypeCode = 0;
}

void SearchState::popNameFeature() {
    if (!nameFeatures.empty()) nameFeatures.pop_front();
    element = nameFeatures.empty() ? ElementId::zero() : nameFeatures.front();
}

}  // namespace com::kest::quor::access
