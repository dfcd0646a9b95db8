#pragma once
// The embedded template texts, one block of UTF-8 lines per locale, made from templates/*.txt by
// tools/gen_guidance_templates.py.
#include <cstdint>

namespace com::kest::quor::guidance {

struct TemplateBlock {
    const unsigned char* data;
    std::uint32_t size;
};

extern const TemplateBlock enUsTemplates;
extern const TemplateBlock itTemplates;
extern const TemplateBlock esTemplates;
extern const TemplateBlock ruTemplates;
extern const TemplateBlock nlTemplates;
extern const TemplateBlock koTemplates;
extern const TemplateBlock frTemplates;
extern const TemplateBlock deTemplates;
extern const TemplateBlock jaTemplates;

}  // namespace com::kest::quor::guidance
