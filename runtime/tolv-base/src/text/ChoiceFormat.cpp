#include "tolv/base/java/text/ChoiceFormat.h"

#include <bit>
#include <vector>

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/Math.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/text/Utility.h"

namespace tolv::base::java::text {

using lang::DoubleArray;
using lang::DoubleArrayPtr;
using lang::NumberPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringArray;
using lang::StringArrayPtr;
using lang::StringBuffer;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

[[noreturn]] void patternError() {
    throw lang::IllegalArgumentExceptionPtr(new lang::IllegalArgumentException());
}

}  // namespace

ChoiceFormat::ChoiceFormat(const StringPtr& pattern) { applyPattern(pattern); }

ChoiceFormat::ChoiceFormat(const ChoiceFormat& other) = default;

ChoiceFormat::~ChoiceFormat() = default;

std::int32_t ChoiceFormat::choiceCount() const {
    const std::int32_t limits = choiceLimits.isNull() ? 0 : choiceLimits->length;
    const std::int32_t formats = choiceFormats.isNull() ? 0 : choiceFormats->length;
    return limits < formats ? limits : formats;
}

void ChoiceFormat::applyPattern(const StringPtr& newPattern) {
    StringBufferPtr segments[2] = {StringBufferPtr(new StringBuffer()), StringBufferPtr(new StringBuffer())};
    std::int32_t part = 0;
    std::vector<double> limits;
    std::vector<StringPtr> texts;
    double startValue = 0.0;
    double oldStartValue = lang::Double::NaN;
    const std::int32_t length = newPattern->length();
    for (std::int32_t i = 0; i < length; ++i) {
        const char16_t ch = newPattern->charAt(i);
        if (ch == u'#' || ch == u'<' || ch == u'\u2264') {
            if (segments[0]->length() == 0) patternError();
            try {
                startValue = lang::Double::valueOf(segments[0]->toString())->doubleValue();
            } catch (const lang::ExceptionPtr&) {
                patternError();
            }
            if (ch == u'<') startValue = nextDouble(startValue, true);
            // NaN as the previous limit lets the first limit pass.
            if (startValue <= oldStartValue) patternError();
            segments[0]->setLength(0);
            part = 1;
        } else if (ch == u'|') {
            limits.push_back(startValue);
            texts.push_back(segments[1]->toString());
            oldStartValue = startValue;
            segments[1]->setLength(0);
            part = 0;
        } else {
            segments[part]->append(ch);
        }
    }
    if (part == 1) {
        limits.push_back(startValue);
        texts.push_back(segments[1]->toString());
    }
    const auto count = static_cast<std::int32_t>(limits.size());
    const DoubleArrayPtr newLimits(new DoubleArray(count));
    const StringArrayPtr newTexts(new StringArray(count));
    for (std::int32_t i = 0; i < count; ++i) {
        (*newLimits)[i] = limits[static_cast<std::size_t>(i)];
        (*newTexts)[i] = texts[static_cast<std::size_t>(i)];
    }
    choiceLimits = newLimits;
    choiceFormats = newTexts;
}

StringPtr ChoiceFormat::toPattern() {
    const StringBufferPtr result(new StringBuffer());
    const std::int32_t count = choiceCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (i != 0) result->append(u'|');
        const double limit = (*choiceLimits)[i];
        const double less = nextDouble(limit, false);
        const double tryLessOrEqual = lang::Math::abs(lang::Math::IEEEremainder(limit, 1.0));
        const double tryLess = lang::Math::abs(lang::Math::IEEEremainder(less, 1.0));
        if (tryLessOrEqual < tryLess) {
            result->append(lang::Double::toString(limit));
            result->append(u'#');
        } else {
            result->append(lang::Double::toString(less));
            result->append(u'<');
        }
        result->append((*choiceFormats)[i]);
    }
    return result->toString();
}

void ChoiceFormat::setChoices(const DoubleArrayPtr& limits, const StringArrayPtr& formats) {
    choiceLimits = limits;
    choiceFormats = formats;
}

DoubleArrayPtr ChoiceFormat::getLimits() { return choiceLimits; }

StringArrayPtr ChoiceFormat::getFormats() { return choiceFormats; }

StringBufferPtr ChoiceFormat::format(std::int64_t number, const StringBufferPtr& toAppendTo,
                                     const FieldPositionPtr& status) {
    return format(static_cast<double>(number), toAppendTo, status);
}

StringBufferPtr ChoiceFormat::format(double number, const StringBufferPtr& toAppendTo, const FieldPositionPtr&) {
    const std::int32_t count = choiceCount();
    if (count == 0) return toAppendTo;
    std::int32_t i = 0;
    while (i < count && number >= (*choiceLimits)[i]) ++i;
    toAppendTo->append((*choiceFormats)[i == 0 ? 0 : i - 1]);
    return toAppendTo;
}

NumberPtr ChoiceFormat::parse(const StringPtr& text, const ParsePositionPtr& status) {
    const std::int32_t start = status->getIndex();
    double bestNumber = lang::Double::NaN;
    if (start < 0 || start > text->length()) return NumberPtr(new lang::Double(bestNumber));
    std::int32_t furthest = start;
    const std::int32_t count = choiceCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const StringPtr& choice = (*choiceFormats)[i];
        if (choice.isNull()) continue;
        const std::int32_t len = choice->length();
        if (text->regionMatches(false, start, choice, 0, len)) {
            if (start + len > furthest) {
                furthest = start + len;
                bestNumber = (*choiceLimits)[i];
                if (furthest == text->length()) break;
            }
        }
    }
    status->setIndex(furthest);
    return NumberPtr(new lang::Double(bestNumber));
}

double ChoiceFormat::nextDouble(double d, bool positive) {
    if (d != d) return d;
    if (d == 0.0) {
        const double smallest = std::bit_cast<double>(std::uint64_t{1});
        return positive ? smallest : -smallest;
    }
    const auto bits = std::bit_cast<std::uint64_t>(d);
    std::uint64_t magnitude = bits & ~SIGN;
    const bool awayFromZero = (static_cast<std::int64_t>(bits) > 0) == positive;
    if (awayFromZero) {
        if (magnitude != POSITIVEINFINITY) ++magnitude;
    } else {
        --magnitude;
    }
    return std::bit_cast<double>(magnitude | (bits & SIGN));
}

std::int32_t ChoiceFormat::hashCode() {
    const std::int32_t count = choiceCount();
    std::int32_t result = count;
    if (count > 0 && !(*choiceFormats)[count - 1].isNull()) result ^= (*choiceFormats)[count - 1]->hashCode();
    return result;
}

bool ChoiceFormat::equals(const ObjectPtr& other) {
    if (other.get() == this) return true;
    if (other.isNull() || other->getClassObject() != getClassObject()) return false;
    const auto& o = static_cast<const ChoiceFormat&>(*other);
    return Utility::arrayEquals(choiceLimits, o.choiceLimits) && Utility::arrayEquals(choiceFormats, o.choiceFormats);
}

ObjectPtr ChoiceFormat::clone() {
    const ChoiceFormatPtr copy(NumberFormat::clone());
    if (!choiceLimits.isNull()) copy->choiceLimits = DoubleArrayPtr(new DoubleArray(*choiceLimits));
    if (!choiceFormats.isNull()) copy->choiceFormats = StringArrayPtr(new StringArray(*choiceFormats));
    return copy;
}

TOLV_REGISTER_CLASS_AT_LOAD(ChoiceFormat)

}  // namespace tolv::base::java::text
