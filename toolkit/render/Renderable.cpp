#include "toolkit/render/Renderable.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "toolkit/util/ThreadSafeEnumeration.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;
using lang::MonitorGuard;

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
}  // namespace

Renderable::Renderable() : listeners(new java::util::Vector()), lock(new lang::Object()) {}

Renderable::Renderable(const Renderable& other)
    : Extends(other),
      listeners(other.listeners),
      notifyEnabled(other.notifyEnabled.load(kRelaxed)),
      changed(other.changed.load(kRelaxed)),
      painting(other.painting.load(kRelaxed)),
      aborted(other.aborted.load(kRelaxed)),
      lock(other.lock) {
    MonitorGuard guard(lock);
    observer = other.observer;
}

Renderable::~Renderable() = default;

void Renderable::setRenderableObserver(const RenderableObserverPtr& o) {
    MonitorGuard guard(lock);
    observer = o;
}

void Renderable::abortRendering() {
    MonitorGuard guard(lock);
    aborted.store(true, kRelaxed);
}

bool Renderable::isRenderingAborted() {
    MonitorGuard guard(lock);
    if (aborted.load(kRelaxed)) return true;
    if (observer.isNull()) return false;
    const bool answer = observer->isAbortRequested();
    aborted.store(answer, kRelaxed);
    return answer;
}

void Renderable::addRenderableListener(const RenderableListenerPtr& l) { listeners->addElement(l.objectPtr()); }

void Renderable::removeRenderableListener(const RenderableListenerPtr& l) { listeners->removeElement(l.objectPtr()); }

void Renderable::removeAllRenderableListeners() { listeners->removeAllElements(); }

void Renderable::fireRenderableEvent(const RenderableEventPtr& event) {
    const util::ObjectEnumerationPtr copy = util::ThreadSafeEnumeration::create(listeners);
    for (lang::ObjectPtr l = copy->nextElement(); !l.isNull(); l = copy->nextElement()) {
        RenderableListenerPtr(l)->renderableChanged(event);
    }
}

void Renderable::requestRender() {
    if (!notifyEnabled.load(kRelaxed)) return;
    changed.store(true, kRelaxed);
    fireRenderableEvent(RenderableEventPtr(new RenderableEvent(RenderablePtr(this), RenderableEvent::CHECK_RENDER_REQUEST)));
}

bool Renderable::isChanged() { return changed.load(kRelaxed); }
void Renderable::setNotifyEnabled(bool enabled) { notifyEnabled.store(enabled, kRelaxed); }
bool Renderable::isNotifyEnabled() { return notifyEnabled.load(kRelaxed); }
bool Renderable::isPainting() { return painting.load(kRelaxed); }

void Renderable::paint(const RenderContextPtr& context, const RenderEnginePtr& engine) {
    painting.store(true, kRelaxed);
    aborted.store(false, kRelaxed);
    try {
        paintPrepare(context, engine);
        paintContent(context, engine);
        paintFinish(context, engine);
    } catch (...) {
        // A failed step must not leave the renderable reporting a paint for good.
        painting.store(false, kRelaxed);
        throw;
    }
    painting.store(false, kRelaxed);
}

void Renderable::paintPrepare(const RenderContextPtr&, const RenderEnginePtr&) { changed.store(false, kRelaxed); }
void Renderable::paintContent(const RenderContextPtr&, const RenderEnginePtr&) { lang::throwNotImplemented(); }
void Renderable::paintFinish(const RenderContextPtr&, const RenderEnginePtr&) {}

void Renderable::dispose() {
    removeAllRenderableListeners();
    setRenderableObserver(RenderableObserverPtr());
}

TOLV_REGISTER_CLASS_AT_LOAD(Renderable)

}  // namespace com::kest::map::tarnel::render
