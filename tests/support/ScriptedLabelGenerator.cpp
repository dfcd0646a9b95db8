#include "support/ScriptedLabelGenerator.h"

#include "tolv/base/java/lang/Class.h"

namespace velmo::test {

namespace lang = ::tolv::base::java::lang;

void ScriptedLabel::paint(const render::RenderContextPtr&, const render::RenderEnginePtr& engine) {
    engine->renderString(text, minX, minY);
}

void ScriptedLabelGenerator::script(std::vector<ScriptedCandidate> list) {
    candidates = std::move(list);
    next = 0;
}

labeling::LabelPtr ScriptedLabelGenerator::nextLabel(const labeling::LabelPtr& reuse) {
    ++nextLabelCount;
    handedBack.push_back(reuse.get());
    if (next >= candidates.size()) return labeling::LabelPtr();
    const ScriptedCandidate& c = candidates[next++];
    const ScriptedLabelPtr label = lang::Object::instanceOf(reuse, ScriptedLabel::classInfo().get())
                                       ? ScriptedLabelPtr(reuse)
                                                                                 : ScriptedLabelPtr(new ScriptedLabel());
    const lang::StringPtr text = c.text ? lang::String::fromUTF8(c.text->c_str()) : lang::StringPtr();
    label->set(text, labeling::LabelTagPtr(c.tag ? *c.tag : this));
    if (c.boxes.empty()) {
        label->set(c.x, c.y, c.width, c.height);
    } else {
        for (const std::vector<double>& b : c.boxes) label->addBox(b.at(0), b.at(1), b.at(2), b.at(3));
    }
    return label;
}

TOLV_REGISTER_CLASS_AT_LOAD(ScriptedLabel)
TOLV_REGISTER_CLASS_AT_LOAD(ScriptedLabelGenerator)

}  // namespace velmo::test
