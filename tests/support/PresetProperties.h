#pragma once
// Puts system properties into System::getProperties() for the fixture's lifetime and restores
// what was there before. A test that needs a default locale or zone makes one at its start,
// before it touches a locale, zone, calendar or date: those read the properties once.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/util/Properties.h"

namespace velmo::test {

class PresetProperties {
public:
    PresetProperties(std::initializer_list<std::pair<const char*, const char*>> values) {
        namespace lang = tolv::base::java::lang;
        for (const auto& [key, value] : values) {
            const lang::StringPtr k = lang::String::fromUTF8(key);
            previous_.emplace_back(k, properties()->get(k));
            properties()->put(k, lang::String::fromUTF8(value));
        }
    }
    ~PresetProperties() {
        for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
            if (it->second.isNull()) {
                properties()->remove(it->first);
            } else {
                properties()->put(it->first, it->second);
            }
        }
    }
    PresetProperties(const PresetProperties&) = delete;
    PresetProperties& operator=(const PresetProperties&) = delete;

private:
    static const tolv::base::java::util::PropertiesPtr& properties() {
        return tolv::base::java::lang::System::getProperties();
    }

    std::vector<std::pair<tolv::base::java::lang::StringPtr, tolv::base::java::lang::ObjectPtr>> previous_;
};

}  // namespace velmo::test
