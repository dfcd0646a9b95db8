#include "toolkit/layout/labeling/LabelMatcher.h"

#include "debug/Debug.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/render/RenderColor.h"

namespace com::kest::map::tarnel::layout::labeling {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using util::buffer::ObjectBuffer;

namespace {

// Touching outer boxes meet; without sub-boxes on either side meeting is a conflict, otherwise the
// label's shape test on e decides, e grown by d.
bool conflicts(const LabelConstraint& l, const LabelConstraintPtr& e, double d) {
    const LabelConstraint& c = *e;
    if (!(l.minX <= c.maxX + d && l.minY <= c.maxY + d && c.minX <= l.maxX + d && c.minY <= l.maxY + d)) return false;
    if (l.boxCount <= 0 && c.boxCount <= 0) return true;
    return l.intersects(e, d);
}

bool occupied(const LabelConstraint& e, double x, double y, double x2, double y2) {
    if (!(x <= e.maxX && y <= e.maxY && e.minX <= x2 && e.minY <= y2)) return false;
    return e.boxCount <= 0 || e.intersects(x, y, x2, y2);
}

}  // namespace

LabelMatcher::LabelMatcher() : constraints(new ObjectBuffer()), labels(new ObjectBuffer()) { reset(); }

LabelMatcher::~LabelMatcher() = default;

lang::StringPtr LabelMatcher::toString() {
    const lang::StringBufferPtr sb(new lang::StringBuffer());
    sb->append(lang::String::fromUTF8("LabelMatcher:\n  labels="));
    sb->append(labels->toString());
    sb->append(lang::String::fromUTF8("\n  constraints="));
    sb->append(constraints->toString());
    return sb->toString();
}

void LabelMatcher::dispose() {
    constraints->clear();
    labels->clear();
    constraints = nullptr;
    labels = nullptr;
}

void LabelMatcher::reset() {
    ObjectBuffer& c = *constraints;
    for (std::int32_t i = 0; i < c.size; ++i) LabelConstraint::recycle(LabelConstraintPtr(c.array->data[i]));
    labels->clear();
    c.clear();
}

void LabelMatcher::setViewBox(const geo::BoundingBoxPtr& box) { viewBox = box; }

bool LabelMatcher::isFree(const geo::BoundingBoxPtr& box) {
    const geo::BoundingBox& b = *box;
    const double x2 = b.x + b.width;
    const double y2 = b.y + b.height;
    if (!viewBox.isNull()) {
        const geo::BoundingBox& v = *viewBox;
        if (b.x < v.x || b.y < v.y || x2 > v.x + v.width || y2 > v.y + v.height) return false;
    }
    for (const util::buffer::ObjectBufferPtr* list : {&constraints, &labels}) {
        const ObjectBuffer& entries = **list;
        for (std::int32_t i = 0; i < entries.size; ++i) {
            if (occupied(*LabelConstraintPtr(entries.array->data[i]), b.x, b.y, x2, y2)) return false;
        }
    }
    return true;
}

bool LabelMatcher::isPlaceable(const LabelPtr& label) {
    ++testCount;
    const Label& l = *label;
    if (!viewBox.isNull()) {
        const geo::BoundingBox& v = *viewBox;
        if (l.minX < v.x || l.minY < v.y || l.maxX > v.x + v.width || l.maxY > v.y + v.height) return false;
    }
    const ObjectBuffer& c = *constraints;
    for (std::int32_t i = 0; i < c.size; ++i) {
        if (conflicts(l, LabelConstraintPtr(c.array->data[i]), 0.0)) return false;
    }
    const ObjectBuffer& placed = *labels;
    const LabelTag* tag = l.tag.get();
    for (std::int32_t i = 0; i < placed.size; ++i) {
        const LabelPtr p(placed.array->data[i]);
        double d = 0.0;
        if (tag != nullptr) {
            // Only the candidate's tag chooses the distance.
            if (p->tag.get() != tag) {
                d = tag->otherDistance;
            } else if (!l.text.isNull() && l.text->equals(p->text)) {
                d = tag->sameGeneratorSameLabelDistance;
            } else {
                d = tag->sameGeneratorDistance;
            }
        }
        if (conflicts(l, p, d)) return false;
    }
    return true;
}

void LabelMatcher::addConstraint(const LabelConstraintPtr& constraint) { constraints->add(constraint); }

void LabelMatcher::addLabel(const LabelPtr& label) { labels->add(label); }

bool LabelMatcher::placeLabel(const LabelGeneratorPtr& generator) {
    LabelGenerator& g = *generator;
    for (;;) {
        const LabelPtr candidate = g.nextLabel(spareLabel);
        if (candidate.isNull()) {
            g.finish();
            return false;
        }
        spareLabel = candidate;
        if (isPlaceable(candidate)) break;
    }
    addLabel(spareLabel);
    spareLabel = nullptr;
    g.finish();
    return true;
}

void LabelMatcher::paintDebug(const render::RenderEnginePtr& engine) {
    render::RenderEngine& e = *engine;
    e.setColor(render::RenderColor::RED());
    e.setPolylineWidth(1.0);
    const ObjectBuffer& c = *constraints;
    for (std::int32_t i = 0; i < c.size; ++i) LabelConstraintPtr(c.array->data[i])->paintOutline(engine);
    e.setColor(render::RenderColor::BLUE());
    const ObjectBuffer& l = *labels;
    for (std::int32_t i = 0; i < l.size; ++i) LabelPtr(l.array->data[i])->paintOutline(engine);
    if (Debug::infoEnabled) {
        const lang::StringBufferPtr sb(new lang::StringBuffer());
        sb->append(lang::String::fromUTF8("constraints="));
        sb->append(c.size);
        sb->append(lang::String::fromUTF8("  labels="));
        sb->append(l.size);
        Debug::info(sb->toString());
    }
    e.setColor(render::RenderColor::GREEN());
    if (!viewBox.isNull()) {
        const geo::BoundingBox& v = *viewBox;
        e.renderRectangle(v.x, v.y, v.width, v.height);
    }
}

void LabelMatcher::paintLabels(const render::RenderContextPtr& context, const render::RenderEnginePtr& engine) {
    testCount = 0;
    const ObjectBuffer& l = *labels;
    for (std::int32_t i = 0; i < l.size; ++i) LabelPtr(l.array->data[i])->paint(context, engine);
}

TOLV_REGISTER_CLASS_AT_LOAD(LabelMatcher)

}  // namespace com::kest::map::tarnel::layout::labeling
