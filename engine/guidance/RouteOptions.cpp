#include "engine/guidance/RouteOptions.h"

#include <cstring>
#include <string_view>

#include "base/CIntegerText.h"
#include "engine/base/PropertyMap.h"
#include "engine/base/StringToDouble.h"
#include "engine/base/TypeCode.h"
#include "engine/routing/ProfileNumbers.h"
#include "runtime/platform/ProcessExit.h"

namespace com::kest::quor::guidance {

namespace {

using com::kest::base::KString;

void addRule(const KString& code, TravelTimeRule rule, routing::RoadFilter& filter, RouteOptions& options) {
    const char* interned = base::TypeCode::lookup(true, code.c_str(), static_cast<std::uint32_t>(code.size()));
    filter.addTypeCode(interned, -1.0);
    options.rules[interned] = rule;
}

// "code" or "code(speed)" with blanks, tabs and newlines removed.
void addItem(std::string_view raw, routing::RoadFilter& filter, RouteOptions& options) {
    KString item;
    for (const char c : raw) {
        if (c != ' ' && c != '\t' && c != '\n') item.push_back(c);
    }
    const std::size_t open = item.find('(');
    if (open != KString::npos && item.back() == ')') {
        double speed = 0.0;
        if (!routing::parseProfileDouble(std::string_view(item).substr(open + 1, item.size() - 2 - open), speed)) {
            speed = 0.0;
        }
        addRule(item.substr(0, open), {speed, 0.0}, filter, options);
        return;
    }
    addRule(item, {0.0, 0.0}, filter, options);
}

void addItems(std::string_view list, const char* separators, routing::RoadFilter& filter, RouteOptions& options) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find_first_of(separators, start);
        addItem(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), filter,
                options);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

void readTimeEntries(const char* text, routing::RoadFilter& filter, RouteOptions& options) {
    const char* from = text;
    while (const char* entry = std::strstr(from, "timesc#")) {
        const char* code = entry + 7;
        const char* equals = std::strchr(code, '=');
        if (equals == nullptr) com::kest::platform::exitProcess(3);
        const char* end = nullptr;
        const double speed = base::stringToDouble(equals + 1, &end);
        // One separator of any kind; a speed at the very end has none.
        if (*end != '\0') ++end;
        const double fixedTime = base::stringToDouble(end, &end);
        addRule(KString(code, equals), {speed, fixedTime}, filter, options);
        from = end;
    }
    options.oneway = std::strstr(text, "o=1") != nullptr || std::strstr(text, "o=true") != nullptr;
}

// The value after the key's first occurrence and the first "=" behind it; empty when missing.
std::string_view keyValue(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t equals = text.find('=', at + key.size());
    if (equals == std::string_view::npos) return {};
    const std::size_t start = text.find_first_not_of(" \t\n", equals + 1);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_first_of(" ,;|", start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

void readRouteOptions(const char* text, routing::RoadFilter& filter, RouteOptions& options) {
    if (text == nullptr) text = "";
    const std::string_view whole(text);
    if (whole.empty()) {
        routing::addRoadTypeCodes(filter);
    } else if (whole.find("timesc#") != std::string_view::npos) {
        readTimeEntries(text, filter, options);
    } else if (whole.find("types") == std::string_view::npos) {
        addItems(whole, ";,|", filter, options);
    } else {
        base::PropertyMap map;
        map.parse(text);
        bool oneway = false;
        options.oneway = map.getBool("oneway", oneway) && oneway;
        KString types;
        if (map.getString("types", types)) addItems(types, ",", filter, options);
    }

    const std::string_view vehicle = keyValue(whole, "vehicle");
    if (!vehicle.empty()) options.vehicle = base::Vehicle::byName(vehicle);
    const std::string_view verbosity = keyValue(whole, "verbosity");
    if (!verbosity.empty()) {
        const KString value(verbosity);
        const char* end = nullptr;
        const std::int32_t number = com::kest::base::strtol32(value.c_str(), &end, 0);
        if (end != value.c_str()) options.verbosity = number;
    }
    const std::string_view locale = keyValue(whole, "locale");
    if (!locale.empty()) {
        options.locale = KString(locale);
        options.localeGiven = true;
    }
}

}  // namespace com::kest::quor::guidance
