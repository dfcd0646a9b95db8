#include "engine/base/NamedPools.h"

#include "engine/base/NameTypeEntry.h"

namespace com::kest::quor::base {

bool nameTypePoolLiving = false;

namespace {

struct NameTypePoolHolder {
    StringPool pool{50, 2, sizeof(NameTypeEntry*) + 1, true};
    NameTypePoolHolder() { nameTypePoolLiving = true; }
    ~NameTypePoolHolder() {
        pool.forEachSetHeader<NameTypeEntry*>([](NameTypeEntry** slot) {
            delete *slot;
            *slot = nullptr;
        });
        nameTypePoolLiving = false;
    }
};

}  // namespace

StringPool& nameTypePool() {
    static NameTypePoolHolder holder;
    return holder.pool;
}

const char* internNameType(const char* text, std::uint32_t length, bool create) {
    return create ? nameTypePool().intern(text, length) : nameTypePool().find(text, length);
}

const char* internNameType(const com::kest::base::KString& text, bool create) {
    // An empty text would read as "take the C length": the same empty name either way.
    return internNameType(text.c_str(), static_cast<std::uint32_t>(text.size()), create);
}

StringPool& localePool() {
    static StringPool pool(30, 2, 0, true);
    return pool;
}

const char* defaultLocaleName() {
    static const char* const name = localePool().intern("DEFAULT");
    return name;
}

}  // namespace com::kest::quor::base
