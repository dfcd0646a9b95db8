#include "toolkit/feature/smd/SMDNameIndex.h"

#include <string>

#include "tolv/base/java/io/IOException.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "toolkit/feature/smd/MalformedFile.h"
#include "toolkit/feature/smd/NameFold.h"
#include "toolkit/feature/smd/NameIndexEntry.h"
#include "toolkit/feature/smd/NameIndexEnumeration.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/compression/NumberCompressorV2.h"

namespace com::kest::map::tarnel::feature::smd {

namespace lang = ::tolv::base::java::lang;
using lang::StringPtr;
using util::compression::NumberCompressorV2;

SMDNameIndex::SMDNameIndex(const util::io::DataReaderPtr& dataReader, std::int32_t bodyPosition, std::int64_t end)
    : reader(dataReader), position(bodyPosition), entries(new util::table::OOHashtable()), sectionEnd(end) {
    readHeader();
}

SMDNameIndex::~SMDNameIndex() = default;

void SMDNameIndex::readHeader() {
    const std::int64_t lengthAt = reader->getPosition();
    const std::int32_t h = NumberCompressorV2::readInt(reader);
    if (h < 0 || reader->getPosition() + static_cast<std::int64_t>(h) > sectionEnd) {
        malformed("name index header length " + std::to_string(static_cast<std::uint32_t>(h)), lengthAt);
    }
    const util::DataBufferPtr header(new util::DataBuffer());
    header->readFrom(reader, h);
    std::int64_t tree = reader->getPosition();
    const std::int64_t headerStart = tree - h;
    while (header->hasRemaining()) {
        const std::int64_t entryAt = headerStart + header->position;
        const NameIndexEntryPtr e(new NameIndexEntry());
        e->key = NumberCompressorV2::readString(header);
        e->count = NumberCompressorV2::readInt(header);
        const std::uint32_t size = static_cast<std::uint32_t>(NumberCompressorV2::readInt(header));
        if (tree + size > sectionEnd) malformed("name tree size " + std::to_string(size), entryAt);
        e->treePosition = static_cast<std::int32_t>(tree);
        tree += size;
        e->treeEnd = static_cast<std::int32_t>(tree);
        entries->put(e->key, e);
    }
}

names::NameEnumerationPtr SMDNameIndex::findNames(const names::NameQueryPtr& q) {
    StringPtr text = lang::String::fromUTF8("");
    const names::NameQuery::ConditionsPtr& conditions = q->conditions;
    for (std::int32_t i = 0; !conditions.isNull() && i < conditions->length; ++i) {
        const props::PropertyPatternPtr& c = (*conditions)[i];
        text = text + u"/" + c->name + u"=" + c->value;
    }
    text = text + u"/" + (q->key.isNull() ? lang::String::fromUTF8("default") : q->key) + u"=" + q->text;
    const std::int32_t split = text->lastIndexOf(lang::String::fromUTF8("="));
    const StringPtr lookup = text->substring(0, split);
    const NameIndexEntryPtr e(entries->get(lookup));
    if (e.isNull()) return names::EmptyNameEnumeration::instance();
    return NameIndexEnumerationPtr(
        new NameIndexEnumeration(reader, e->treePosition, e->treeEnd, text, foldName(text->substring(split + 1))));
}

TOLV_REGISTER_CLASS_AT_LOAD(SMDNameIndex)

}  // namespace com::kest::map::tarnel::feature::smd
