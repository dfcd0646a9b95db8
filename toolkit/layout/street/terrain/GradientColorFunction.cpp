#include "toolkit/layout/street/terrain/GradientColorFunction.h"

#include "sdf/util/PooledTokenizer.h"
#include "tolv/base/java/lang/Float.h"

namespace com::kest::map::tarnel::layout::street::terrain {

namespace lang = java::lang;

namespace {

float component(const lang::StringPtr& token) {
    const float parsed = lang::Float::parseFloat(token);
    float value = parsed;
    if (token->indexOf(u'.', 0) < 0) value = static_cast<float>(static_cast<double>(parsed) * (1.0 / 255.0));
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

}  // namespace

GradientColorFunction::~GradientColorFunction() = default;

void GradientColorFunction::setGradient(const lang::StringPtr& text) {
    if (text == nullptr) return;
    ::com::kest::sdf::util::PooledTokenizer tokens;
    tokens->reset(text, lang::String::fromUTF8(" :,\n"));
    const std::int32_t n = tokens->countTokens() / 4;
    lang::FloatArrayPtr e = new lang::FloatArray(n);
    lang::FloatArrayPtr c = new lang::FloatArray(3 * n);
    for (std::int32_t i = 0; i < n; ++i) {
        e->data[i] = lang::Float::parseFloat(tokens->nextToken());
        for (std::int32_t k = 0; k < 3; ++k) c->data[3 * i + k] = component(tokens->nextToken());
    }
    elevations = e;
    colors = c;
}

void GradientColorFunction::getColor(float elevation, const render::RenderColorPtr& out) {
    if (elevations == nullptr || colors == nullptr) return;
    const std::int32_t n = elevations->length;
    if (n == 0 || colors->length < 3 * n) return;
    std::int32_t i = 0;
    while (i < n && !(elevations->data[i] > elevation)) ++i;
    const float* c = colors->data;
    if (i == 0 || i == n) {
        const std::int32_t s = (i == 0 ? 0 : n - 1) * 3;
        out->red = c[s];
        out->green = c[s + 1];
        out->blue = c[s + 2];
        return;
    }
    const float t = (elevation - elevations->data[i - 1]) / (elevations->data[i] - elevations->data[i - 1]);
    const float* a = c + 3 * (i - 1);
    const float* b = c + 3 * i;
    out->red = b[0] * t + a[0] * (1.0f - t);
    out->green = b[1] * t + a[1] * (1.0f - t);
    out->blue = b[2] * t + a[2] * (1.0f - t);
}

TOLV_REGISTER_CLASS_AT_LOAD(GradientColorFunction)

}  // namespace com::kest::map::tarnel::layout::street::terrain
