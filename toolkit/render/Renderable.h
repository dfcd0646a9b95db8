#pragma once
// Anything the map component paints. A paint runs prepare, content and finish; a renderable asks
// for a new paint by firing a render request to its listeners, from any thread. Another thread
// may abort a running paint: the abort flag and the observer are guarded by the lock object, a
// leaf lock under which only the observer is asked. The flags are atomics because loader threads
// set them while the painting thread reads and clears them.
#include <atomic>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/render/RenderableEvent.h"
#include "toolkit/render/RenderableListener.h"
#include "toolkit/render/RenderableObserver.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

class Renderable : public java::lang::Extends<Renderable, java::lang::Object> {
    TOLV_CLASS(Renderable, "com.kest.map.tarnel.render.Renderable", None)
public:
    Renderable();
    // Copies the flags; shares the listener list, the observer and the lock.
    Renderable(const Renderable& other);
    ~Renderable() override;

    virtual void setRenderableObserver(const RenderableObserverPtr& o);
    virtual void abortRendering();
    // The abort flag, else the observer's answer (kept in the flag until the next paint).
    virtual bool isRenderingAborted();
    // The same listener may be registered twice and then hears every event twice.
    virtual void addRenderableListener(const RenderableListenerPtr& l);
    // Removes the first registration.
    virtual void removeRenderableListener(const RenderableListenerPtr& l);
    virtual void removeAllRenderableListeners();
    // To every listener in registration order, over a copy of the list, on the caller's thread
    // and with no lock of the renderable held.
    virtual void fireRenderableEvent(const RenderableEventPtr& event);
    // Nothing while notification is off; else marks the renderable changed and fires kind 1.
    virtual void requestRender();
    virtual bool isChanged();
    virtual void setNotifyEnabled(bool enabled);
    virtual bool isNotifyEnabled();
    virtual bool isPainting();
    virtual void paint(const RenderContextPtr& context, const RenderEnginePtr& engine);
    // Clears the changed flag.
    virtual void paintPrepare(const RenderContextPtr& context, const RenderEnginePtr& engine);
    // Provided by subclasses; throws "NOT IMPLEMENTED" here.
    virtual void paintContent(const RenderContextPtr& context, const RenderEnginePtr& engine);
    virtual void paintFinish(const RenderContextPtr& context, const RenderEnginePtr& engine);
    // Drops the listeners and the observer.
    virtual void dispose();

protected:
    java::util::VectorPtr listeners;
    std::atomic<bool> notifyEnabled{true};
    std::atomic<bool> changed{false};
    std::atomic<bool> painting{false};
    std::atomic<bool> aborted{false};
    RenderableObserverPtr observer;
    java::lang::ObjectPtr lock;
};

}  // namespace com::kest::map::tarnel::render
