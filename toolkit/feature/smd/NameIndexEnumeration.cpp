#include "toolkit/feature/smd/NameIndexEnumeration.h"

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/Throwable.h"
#include "toolkit/feature/smd/NameFold.h"
#include "toolkit/util/compression/NumberCompressorV2.h"

namespace com::kest::map::tarnel::feature::smd {

namespace lang = ::tolv::base::java::lang;
using lang::StringPtr;
using util::compression::NumberCompressorV2;

namespace {

// name: the text before the first '#'; ext: the text after it, or none.
void splitExtension(const names::NamePtr& out) {
    const std::int32_t hash = out->name->indexOf(u'#');
    if (hash < 0) {
        out->ext = StringPtr();
        return;
    }
    out->ext = out->name->substring(hash + 1);
    out->name = out->name->substring(0, hash);
}

// Whether a and b agree on their common length.
bool agree(const StringPtr& a, const StringPtr& b) {
    return a->length() < b->length() ? b->startsWith(a) : a->startsWith(b);
}

}  // namespace

NameIndexEnumeration::NameIndexEnumeration(const util::io::DataReaderPtr& dataReader, std::int32_t position,
                                           std::int32_t treeEnd, const StringPtr& queryKey, const StringPtr& foldedQuery)
    : reader(dataReader), treePosition(position), key(queryKey), query(foldedQuery), stack(new util::buffer::ObjectBuffer()) {
    const StringPtr empty = lang::String::fromUTF8("");
    stack->add(NameIndexBlockPtr(new NameIndexBlock(reader, position, treeEnd, empty, empty)));
}

NameIndexEnumeration::~NameIndexEnumeration() = default;

void NameIndexEnumeration::pop() {
    --stack->size;
    (*stack->array)[stack->size] = lang::ObjectPtr();
}

bool NameIndexEnumeration::readIds(const NameIndexBlockPtr& node, const names::NamePtr& out) {
    if (out->fids.isNull() || out->fids->length < node->idLength) out->fids = lang::LongArrayPtr(new lang::LongArray(node->idLength));
    std::int32_t n = 0;
    std::uint32_t sum = 0;
    try {
        while (node->position < node->idLength) {
            // Running sums in 32-bit two's complement, widened with sign.
            sum += static_cast<std::uint32_t>(NumberCompressorV2::readInt(node));
            (*out->fids)[n++] = static_cast<std::int32_t>(sum);
        }
        if (node->position > node->idLength) {
            throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("malformed smd file: id past the id part")));
        }
    } catch (const lang::ThrowablePtr& cause) {
        node->damaged(cause);
        return false;
    }
    out->fidCount = n;
    out->name = node->fullName;
    node->innerNode = n > 0 && (*out->fids)[0] == -1;
    return true;
}

bool NameIndexEnumeration::next(const names::NamePtr& out) {
    const std::int32_t d = query->length();
    for (;;) {
        if (stack->size == 0) return false;
        const NameIndexBlockPtr node((*stack->array)[stack->size - 1]);
        const std::int32_t b = node->foldedName->length();
        if (node->position < node->idLength) {
            if (!readIds(node, out)) {
                pop();
                continue;
            }
            if (d < b) {
                if (node->innerNode) out->fidCount = 0;
                splitExtension(out);
                return true;
            }
            if (d == b) {
                if (!node->innerNode) {
                    splitExtension(out);
                    return true;
                }
                if (out->fidCount >= 2) {
                    for (std::int32_t i = 1; i < out->fidCount; ++i) (*out->fids)[i - 1] = (*out->fids)[i];
                    --out->fidCount;
                    return true;
                }
            }
        }
        if (!node->hasRemaining()) {
            pop();
            continue;
        }
        StringPtr suffix;
        std::int32_t childSize = 0;
        try {
            suffix = NumberCompressorV2::readString(node);
            childSize = NumberCompressorV2::readInt(node);
        } catch (const lang::ThrowablePtr& cause) {
            node->damaged(cause);
            pop();
            continue;
        }
        const std::int64_t childAt = node->childPosition;
        node->childPosition = static_cast<std::int32_t>(childAt + static_cast<std::uint32_t>(childSize) > node->subtreeEnd
                                                            ? node->subtreeEnd
                                                            : childAt + static_cast<std::uint32_t>(childSize));
        if (node->innerNode && d < b) continue;
        const StringPtr full = node->fullName + suffix;
        const StringPtr folded = foldName(full);
        if (b < d && !agree(folded, query)) continue;
        const std::int64_t childEnd = childAt + static_cast<std::uint32_t>(childSize);
        if (childEnd > node->subtreeEnd) {
            // The child's subtree leaves its parent's: it contributes nothing.
            NameIndexBlock::logDamaged(static_cast<std::int32_t>(childAt),
                                       lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8(
                                           "malformed smd file: subtree past its parent's"))));
            continue;
        }
        stack->add(NameIndexBlockPtr(new NameIndexBlock(reader, static_cast<std::int32_t>(childAt),
                                                        static_cast<std::int32_t>(childEnd), full, folded)));
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(NameIndexEnumeration)

}  // namespace com::kest::map::tarnel::feature::smd
