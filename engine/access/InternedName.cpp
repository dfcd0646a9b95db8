#include "engine/access/InternedName.h"

namespace com::kest::quor::access {

bool namePoolAlive = false;

namespace {

struct NamePoolHolder {
    base::StringPool pool{5, 2, 0, true};
    NamePoolHolder() { namePoolAlive = true; }
    ~NamePoolHolder() { namePoolAlive = false; }
};

}  // namespace

base::StringPool& namePool() {
    static NamePoolHolder holder;
    return holder.pool;
}

InternedName::InternedName(bool create, const char* text, std::uint32_t length) {
    if (text == nullptr) return;
    name_ = create ? namePool().intern(text, length) : namePool().find(text, length);
}

const InternedName& nameInvalid() {
    static const InternedName name(true, "INVALID");
    return name;
}

const InternedName& nameCountry() {
    static const InternedName name(true, "country");
    return name;
}

const InternedName& nameState() {
    static const InternedName name(true, "state");
    return name;
}

}  // namespace com::kest::quor::access
