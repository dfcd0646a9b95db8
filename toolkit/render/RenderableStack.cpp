#include "toolkit/render/RenderableStack.h"

#include "toolkit/util/ThreadSafeEnumeration.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;
using util::ObjectEnumerationPtr;
using util::ThreadSafeEnumeration;

RenderableStack::RenderableStack() : children(new java::util::Vector()) {}

RenderableStack::~RenderableStack() = default;

bool RenderableStack::isChanged() {
    const ObjectEnumerationPtr copy = ThreadSafeEnumeration::create(children);
    for (lang::ObjectPtr c = copy->nextElement(); !c.isNull(); c = copy->nextElement()) {
        if (RenderablePtr(c)->isChanged()) return true;
    }
    return Renderable::isChanged();
}

void RenderableStack::paintContent(const RenderContextPtr& context, const RenderEnginePtr& engine) {
    const ObjectEnumerationPtr copy = ThreadSafeEnumeration::create(children);
    for (lang::ObjectPtr c = copy->nextElement(); !c.isNull(); c = copy->nextElement()) {
        RenderablePtr(c)->paint(context, engine);
    }
}

void RenderableStack::dispose() {
    const ObjectEnumerationPtr copy = ThreadSafeEnumeration::create(children);
    for (lang::ObjectPtr c = copy->nextElement(); !c.isNull(); c = copy->nextElement()) {
        const RenderablePtr child(c);
        removeRenderable(child);
        child->dispose();
    }
    Renderable::dispose();
}

void RenderableStack::addRenderable(const RenderablePtr& child) {
    if (children->indexOf(lang::ObjectPtr(child)) >= 0) return;
    child->addRenderableListener(RenderableListenerPtr(this));
    children->addElement(child);
    requestRender();
}

void RenderableStack::removeRenderable(const RenderablePtr& child) {
    child->removeRenderableListener(RenderableListenerPtr(this));
    children->removeElement(child);
    requestRender();
}

bool RenderableStack::containsRenderable(const RenderablePtr& child) {
    return children->indexOf(lang::ObjectPtr(child)) >= 0;
}

ObjectEnumerationPtr RenderableStack::getRenderables() { return ThreadSafeEnumeration::create(children); }

void RenderableStack::renderableChanged(const RenderableEventPtr& event) { fireRenderableEvent(event); }

TOLV_REGISTER_CLASS_AT_LOAD(RenderableStack)

}  // namespace com::kest::map::tarnel::render
