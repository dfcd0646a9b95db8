#pragma once
// A registry of class objects by name. One plain loader is the class registry that every class
// object joins and Class::forName asks.
#include <cstdint>

#include "base/Containers.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::lang {

class ClassLoader : public Extends<ClassLoader, Object> {
    TOLV_CLASS(ClassLoader, "tolv.base.java.lang.ClassLoader", None)
public:
    ClassLoader();
    // Copies every entry, counted, and the initialised flag.
    ClassLoader(const ClassLoader& other);
    ClassLoader& operator=(const ClassLoader&) = delete;
    ~ClassLoader() override;

    // The class registry, made on first use.
    static ClassLoaderPtr getClassRegistry();

    // The registered class object; ClassNotFoundException (as ClassNotFoundExceptionPtr) otherwise.
    virtual ClassPtr loadClass(const StringPtr& name, bool resolve);
    virtual ClassPtr loadClass(const StringPtr& name);
    virtual void init();
    virtual ClassPtr defineClass(const StringPtr& name, const ByteArrayPtr& data, std::int32_t offset,
                                 std::int32_t length);
    virtual ClassPtr defineClass(const ByteArrayPtr& data, std::int32_t offset, std::int32_t length);
    // As loadClass, but the exception travels as a plain ExceptionPtr.
    virtual ClassPtr lookupClass(const StringPtr& name);
    // SecurityException while the constructor has not finished.
    virtual void checkInitialized();
    virtual void checkPackageAccess(const StringPtr& name);
    virtual io::InputStreamPtr getResourceAsStream(const StringPtr& name);
    virtual net::URLPtr getResource(const StringPtr& name);

    // The class registry's class of the name; ClassNotFoundException as a plain ExceptionPtr.
    ClassPtr findSystemClass(const StringPtr& name);
    // Puts the class object under its name, replacing an earlier one.
    void registerClass(const ClassPtr& c);
    // The registered class object, or null.
    ClassPtr findRegisteredClass(const StringPtr& name);

    // A file input stream on the name, or null when it cannot be opened.
    static io::InputStreamPtr getSystemResourceAsStream(const StringPtr& name);
    // A URL made from the name, or null on any exception.
    static net::URLPtr getSystemResource(const StringPtr& name);

private:
    friend class Class;
    explicit ClassLoader(detail::WithoutClassInit);

    struct ByCompareTo {
        bool operator()(const StringPtr& a, const StringPtr& b) const;
    };
    com::kest::base::KMap<StringPtr, ClassPtr, ByCompareTo> registry_;
    bool initialized_ = false;
};

}  // namespace tolv::base::java::lang
