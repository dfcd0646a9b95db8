#pragma once
// A class loader that logs every class and resource request in order ("class <name>",
// "resource <name>"), answers classes from the class registry and resources from texts or stream
// makers given to it. Bundle searches can so be watched without files.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassLoader.h"
#include "tolv/base/java/lang/String.h"

namespace velmo::test {

class RecordingClassLoader : public tolv::base::java::lang::ClassLoader {
public:
    using StreamMaker = std::function<tolv::base::java::io::InputStreamPtr()>;

    tolv::base::java::lang::ClassPtr loadClass(const tolv::base::java::lang::StringPtr& name, bool) override {
        log.push_back("class " + std::string(name->toUTF8()));
        return tolv::base::java::lang::Class::forName(name);
    }
    using ClassLoader::loadClass;

    tolv::base::java::io::InputStreamPtr getResourceAsStream(const tolv::base::java::lang::StringPtr& name) override {
        const std::string key = name->toUTF8();
        log.push_back("resource " + key);
        const auto found = streams_.find(key);
        return found == streams_.end() ? tolv::base::java::io::InputStreamPtr() : found->second();
    }

    // Each request for the name gets a new stream over the text's bytes.
    void addResource(const std::string& name, const std::string& text) {
        streams_[name] = [text] {
            namespace lang = tolv::base::java::lang;
            const lang::ByteArrayPtr bytes(new lang::ByteArray(static_cast<std::int32_t>(text.size()), text.data()));
            return tolv::base::java::io::InputStreamPtr(new tolv::base::java::io::ByteArrayInputStream(bytes));
        };
    }
    void addStream(const std::string& name, StreamMaker make) { streams_[name] = std::move(make); }

    std::vector<std::string> log;

private:
    std::map<std::string, StreamMaker> streams_;
};

}  // namespace velmo::test
