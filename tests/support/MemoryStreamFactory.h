#pragma once
// An in-memory stream factory for configuration tests: resource names to bytes, a count of opens
// per name (found or not), names whose open throws, streams that hand out at most k bytes per read,
// and a fixed text form.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sdf/input/StreamFactory.h"
#include "support/StreamDoubles.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

class MemoryStreamFactory;
using MemoryStreamFactoryPtr = ::tolv::base::java::lang::TypedPtr<MemoryStreamFactory, ::tolv::base::java::lang::ObjectPtr>;

class MemoryStreamFactory
    : public ::tolv::base::java::lang::Extends<MemoryStreamFactory, ::tolv::base::java::lang::Object,
                                               ::com::kest::sdf::input::StreamFactory> {
    TOLV_CLASS(MemoryStreamFactory, "velmo.test.MemoryStreamFactory", None)
public:
    MemoryStreamFactory() = default;
    MemoryStreamFactory(const MemoryStreamFactory&) = default;

    MemoryStreamFactory& add(const std::string& name, const std::string& text) {
        resources_[name] = std::vector<std::uint8_t>(text.begin(), text.end());
        return *this;
    }
    MemoryStreamFactory& add(const std::string& name, std::vector<std::uint8_t> bytes) {
        resources_[name] = std::move(bytes);
        return *this;
    }
    // Opening the name throws Exception "cannot open " + name.
    MemoryStreamFactory& failOn(const std::string& name) {
        failing_[name] = true;
        return *this;
    }
    // Streams hand out at most k bytes per array read; 0 for no limit.
    MemoryStreamFactory& bytesPerRead(std::int32_t k) {
        bytesPerRead_ = k;
        return *this;
    }
    MemoryStreamFactory& describedAs(const std::string& text) {
        description_ = text;
        return *this;
    }

    // How often the name was asked for.
    int opens(const std::string& name) const {
        const auto it = opens_.find(name);
        return it == opens_.end() ? 0 : it->second;
    }

    ::tolv::base::java::io::InputStreamPtr openStream(const ::tolv::base::java::lang::StringPtr& name) override {
        namespace lang = ::tolv::base::java::lang;
        namespace io = ::tolv::base::java::io;
        const std::string key = name.isNull() ? std::string("<null>") : std::string(name->toUTF8());
        ++opens_[key];
        if (failing_.count(key) != 0) {
            throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8(("cannot open " + key).c_str())));
        }
        const auto it = resources_.find(key);
        if (it == resources_.end()) return io::InputStreamPtr();
        const std::vector<std::uint8_t>& bytes = it->second;
        if (bytesPerRead_ > 0) {
            std::vector<std::vector<std::uint8_t>> blocks;
            for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(bytesPerRead_)) {
                const std::size_t end = std::min(bytes.size(), at + static_cast<std::size_t>(bytesPerRead_));
                blocks.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(end));
            }
            return new ChunkedInputStream(std::move(blocks));
        }
        lang::ByteArrayPtr array(new lang::ByteArray(static_cast<std::int32_t>(bytes.size())));
        if (!bytes.empty()) std::memcpy(array->data, bytes.data(), bytes.size());
        return new io::ByteArrayInputStream(array);
    }

    ::tolv::base::java::lang::StringPtr toString() override {
        return ::tolv::base::java::lang::String::fromUTF8(description_.c_str());
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> resources_;
    std::map<std::string, bool> failing_;
    std::map<std::string, int> opens_;
    std::int32_t bytesPerRead_ = 0;
    std::string description_ = "memory";
};

}  // namespace velmo::test
