#include "engine/base/TypeCode.h"

#include "engine/routing/TypeCodeEntry.h"

namespace com::kest::quor::base {

using routing::TypeCodeEntry;

bool typeCodePoolAlive = false;

namespace {

struct TypeCodePoolHolder {
    StringPool pool{50, 2, sizeof(TypeCodeEntry*) + 1, true};
    TypeCodePoolHolder() { typeCodePoolAlive = true; }
    ~TypeCodePoolHolder() {
        pool.forEachSetHeader<TypeCodeEntry*>([](TypeCodeEntry** slot) { TypeCodeEntry::destroy(slot); });
        typeCodePoolAlive = false;
    }
};

}  // namespace

StringPool& typeCodePool() {
    static TypeCodePoolHolder holder;
    return holder.pool;
}

const char* TypeCode::lookup(bool create, const char* name, std::uint32_t length) {
    if (name == nullptr) return nullptr;
    return create ? typeCodePool().intern(name, length) : typeCodePool().find(name, length);
}

NameList<>& lineTypeCodeList() {
    static NameList<> list = [] {
        NameList<> l(32);
        l.resize(0);
        l.push_back(routing::emptyTypeCodeName());
        return l;
    }();
    return list;
}

const char* lineTypeCodeByIndex(std::uint32_t i) {
    NameList<>& list = lineTypeCodeList();
    if (i >= list.size()) return routing::emptyTypeCodeName();
    const char* code = list[i];
    const TypeCodeEntry* entry = TypeCodeEntry::existing(code);
    if (entry == nullptr || entry->lineTypeIndex == 0) return routing::emptyTypeCodeName();
    return code;
}

}  // namespace com::kest::quor::base
