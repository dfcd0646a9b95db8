#pragma once
// Helpers of the number format tests: formats made from patterns with the built-in symbols,
// formatted texts as UTF-8, and parse results in one comparable form.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "support/RuntimeText.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/DecimalFormat.h"

namespace velmo::test {

inline tolv::base::java::lang::StringPtr u16(const char16_t* s) {
    return tolv::base::java::lang::StringPtr(new tolv::base::java::lang::String(s));
}

// A format of the pattern; without locale data its symbols are the built-in ones.
inline tolv::base::java::text::DecimalFormatPtr decimalFormat(const char* pattern) {
    return tolv::base::java::text::DecimalFormatPtr(new tolv::base::java::text::DecimalFormat(str(pattern)));
}

inline std::string formatted(const tolv::base::java::text::NumberFormatPtr& f, double value) {
    namespace lang = tolv::base::java::lang;
    namespace text = tolv::base::java::text;
    const lang::StringBufferPtr buffer(new lang::StringBuffer());
    return utf8(f->format(value, buffer, text::FieldPositionPtr(new text::FieldPosition(0)))->toString());
}

inline std::string formatted(const tolv::base::java::text::NumberFormatPtr& f, std::int64_t value) {
    return utf8(f->format(value));
}

// What a parse gave: null, a Long or a Double with its value, and where the index ended.
struct ParseResult {
    enum Kind { Null, Long, Double } kind = Null;
    std::int64_t longValue = 0;
    double doubleValue = 0.0;
    std::int32_t index = 0;

    bool operator==(const ParseResult& o) const {
        if (kind != o.kind || index != o.index) return false;
        if (kind == Long) return longValue == o.longValue;
        if (kind == Double) {
            return (std::isnan(doubleValue) && std::isnan(o.doubleValue)) ||
                   (doubleValue == o.doubleValue && std::signbit(doubleValue) == std::signbit(o.doubleValue));
        }
        return true;
    }
};

inline ParseResult nullAt(std::int32_t index) { return {ParseResult::Null, 0, 0.0, index}; }
inline ParseResult longAt(std::int64_t value, std::int32_t index) { return {ParseResult::Long, value, 0.0, index}; }
inline ParseResult doubleAt(double value, std::int32_t index) { return {ParseResult::Double, 0, value, index}; }

inline ParseResult parsed(const tolv::base::java::text::NumberFormatPtr& f, const tolv::base::java::lang::StringPtr& text,
                          std::int32_t start = 0) {
    namespace lang = tolv::base::java::lang;
    namespace text_ = tolv::base::java::text;
    const text_::ParsePositionPtr position(new text_::ParsePosition(start));
    const lang::NumberPtr n = f->parse(text, position);
    ParseResult r;
    r.index = position->getIndex();
    if (n.isNull()) return r;
    if (lang::Object::instanceOf(n, lang::Long::classInfo().get())) {
        r.kind = ParseResult::Long;
        r.longValue = n->longValue();
    } else if (lang::Object::instanceOf(n, lang::Double::classInfo().get())) {
        r.kind = ParseResult::Double;
        r.doubleValue = n->doubleValue();
    }
    return r;
}

inline std::ostream& operator<<(std::ostream& out, const ParseResult& r) {
    const char* kinds[] = {"null", "Long", "Double"};
    out << kinds[r.kind];
    if (r.kind == ParseResult::Long) out << " " << r.longValue;
    if (r.kind == ParseResult::Double) out << " " << r.doubleValue;
    return out << " at " << r.index;
}

}  // namespace velmo::test
