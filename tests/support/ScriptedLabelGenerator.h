#pragma once
// A label generator that offers a fixed list of candidates (outer box or sub-boxes, text, tag),
// reusing a handed-back label of its own kind, and counts the calls the matcher makes. Its labels
// paint as one renderString(text, minX, minY), so the painting order shows on a recording engine.
// A test tool.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/layout/labeling/Label.h"
#include "toolkit/layout/labeling/LabelGenerator.h"

namespace velmo::test {

namespace labeling = ::com::kest::map::tarnel::layout::labeling;
namespace render = ::com::kest::map::tarnel::render;

class ScriptedLabel;
using ScriptedLabelPtr = ::tolv::base::java::lang::TypedPtr<ScriptedLabel, labeling::LabelPtr>;

class ScriptedLabel : public ::tolv::base::java::lang::Extends<ScriptedLabel, labeling::Label> {
    TOLV_CLASS(ScriptedLabel, "velmo.test.ScriptedLabel", Default)
public:
    ScriptedLabel() = default;
    ScriptedLabel(const ScriptedLabel&) = default;
    void paint(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) override;
};

struct ScriptedCandidate {
    // The outer box (x, y, width, height); used when boxes is empty.
    double x = 0, y = 0, width = 0, height = 0;
    // Sub-boxes (x, y, width, height each); they make the outer box.
    std::vector<std::vector<double>> boxes;
    // No value: a null text.
    std::optional<std::string> text;
    // No value: the generator itself, as real generators tag their labels. Not counted, so that
    // a generator naming itself here is no cycle; the test keeps the tag alive.
    std::optional<labeling::LabelTag*> tag;
};

class ScriptedLabelGenerator;
using ScriptedLabelGeneratorPtr = ::tolv::base::java::lang::TypedPtr<ScriptedLabelGenerator, labeling::LabelGeneratorPtr>;

class ScriptedLabelGenerator
    : public ::tolv::base::java::lang::Extends<ScriptedLabelGenerator, labeling::LabelGenerator> {
    TOLV_CLASS(ScriptedLabelGenerator, "velmo.test.ScriptedLabelGenerator", Default)
public:
    ScriptedLabelGenerator() = default;
    ScriptedLabelGenerator(const ScriptedLabelGenerator&) = default;

    // Replaces the list and starts offering from its first entry.
    void script(std::vector<ScriptedCandidate> list);
    labeling::LabelPtr nextLabel(const labeling::LabelPtr& reuse) override;
    void finish() override { ++finishCount; }

    std::vector<ScriptedCandidate> candidates;
    std::size_t next = 0;
    std::int32_t finishCount = 0;
    std::int32_t nextLabelCount = 0;
    // Every reuse argument nextLabel received, in order (not counted: the labels point back at
    // their generator).
    std::vector<const labeling::Label*> handedBack;
};

}  // namespace velmo::test
