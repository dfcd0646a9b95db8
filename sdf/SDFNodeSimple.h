#pragma once
// One node of a configuration tree: named properties whose values are texts, nested nodes or
// vectors of such values. Dotted-path lookup and store, the naming of nested nodes after their
// place, the source position, deep copy, merge and content equality, and the error report that
// names the node and where it was read. Takes no locks: a tree is changed by one thread at a time.
//
// A dotted path a.b means property b of the node held in property a; there is no escape and no
// index syntax. A property order is the enumeration order of the node's table.
#include <cstdint>

#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Vector.h"

namespace com::kest::sdf {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SDFNodeSimple, java::lang::ObjectPtr);
class SDFNodeSimple : public java::lang::Extends<SDFNodeSimple, java::lang::Object> {
    TOLV_CLASS(SDFNodeSimple, "com.kest.sdf.SDFNodeSimple", Default)
public:
    // Empty, without position, named "" under "".
    SDFNodeSimple();
    // The instance copy behind clone: the property table is shared with the source.
    SDFNodeSimple(const SDFNodeSimple&) = default;
    ~SDFNodeSimple() override;

    // Content equality: the same names, each value equal (texts by content, nodes by this rule,
    // vectors by identity). Names, positions and classes take no part.
    bool equals(const java::lang::ObjectPtr& other) override;
    // The SDF text of the properties, or "<error>".
    java::lang::StringPtr toString() override;

    // A new empty node of this node's class through the class registry; null, after printing the
    // stack trace of what was thrown, when the class makes no instance.
    virtual SDFNodeSimplePtr newNode();
    // Lays the other node over this one: nodes merge into nodes, a node elsewhere arrives as a
    // deep copy, texts and vectors replace what stands (shared, not copied).
    virtual void merge(const SDFNodeSimplePtr& other);
    // The deep copy: a new node of this class, nested nodes and vectors copied, texts shared.
    // It has no position and the empty name. Overridden through copyTree.
    SDFNodeSimplePtr copy();

    java::lang::StringPtr getName();
    // parentPath + "." + name, or the name alone under an empty parent path.
    java::lang::StringPtr getQualifiedName();
    // "resource:line", "resource", "line" or "", as far as they are known.
    java::lang::StringPtr getPosition();
    void setPosition(const java::lang::StringPtr& resource, std::int32_t line);

    std::int32_t size();
    java::util::EnumerationPtr keys();
    // In the order of keys.
    java::util::EnumerationPtr values();

    // The value at the path, or null.
    java::lang::ObjectPtr get(const java::lang::StringPtr& path);
    // The node at the path; errors "not found" (the first form) and "is not substructured".
    SDFNodeSimplePtr getNode(const java::lang::StringPtr& path);
    SDFNodeSimplePtr getNode(const java::lang::StringPtr& path, const SDFNodeSimplePtr& defaultNode);
    // The vector at the path; errors "not found" (the first form) and "is not a vector".
    java::util::VectorPtr getVector(const java::lang::StringPtr& path);
    java::util::VectorPtr getVector(const java::lang::StringPtr& path, const java::util::VectorPtr& defaultVector);
    // Called on a root with the qualified name of a node: the key (itself a path) looked up in that
    // node and then in each node above it, nearest first. A vector on the way stops the descent.
    java::lang::ObjectPtr getInherited(const java::lang::StringPtr& path, const java::lang::StringPtr& key);

    // Stores, replaces or, with null, removes the value at the path, making missing intermediate
    // nodes of this node's class. The stored value and every node in it take the names of their
    // new place. An intermediate name holding something other than a node is refused.
    void put(const java::lang::StringPtr& path, const java::lang::ObjectPtr& value);
    // Stores the pair as it is: no path, no naming.
    void putRaw(const java::lang::StringPtr& name, const java::lang::ObjectPtr& value);

    // "In SDFNodeBase '" + qualified name + "': " + message and the position, logged at error
    // level when that is on, then thrown as Exception.
    [[noreturn]] void throwError(const java::lang::StringPtr& message);

    // Forgets where the tree came from: every parent path empty, every resource null.
    static void clearOrigin(const SDFNodeSimplePtr& node);
    // The deep copy of a value: vectors and nodes copied, anything else itself.
    static java::lang::ObjectPtr copyValue(const java::lang::ObjectPtr& value);
    static java::util::VectorPtr copyVector(const java::util::VectorPtr& vector);
    // Gives the node the parent path and every node below it the names of its place.
    static void setParentPath(const SDFNodeSimplePtr& node, const java::lang::StringPtr& parentPath);

    // Whether the value is a node (of this class or one derived from it).
    static bool isNode(const java::lang::ObjectPtr& value);

protected:
    // The deep copy behind copy: the one to override.
    virtual SDFNodeSimplePtr copyTree();
    // The value at the path when it is of the given kind (or null, when absent and not required);
    // otherwise throwError with "property '" + path + "' " + wrongKind or "not found".
    java::lang::ObjectPtr checkedValue(const java::lang::StringPtr& path, java::lang::Class* kind,
                                       const char16_t* wrongKind, bool required);
    // newNode, or throwError when it yields no node.
    SDFNodeSimplePtr newNodeOrError();
    // The properties as SDF text; throws what the writer throws.
    static java::lang::StringPtr writtenText(const SDFNodeSimplePtr& node);

    util::SDFHashtablePtr properties;
    java::lang::StringPtr resource;
    std::int32_t line = -1;
    java::lang::StringPtr parentPath;
    java::lang::StringPtr name;

private:
    // The last step of put: a name without ".".
    void storeNamed(const java::lang::StringPtr& key, const java::lang::ObjectPtr& value);
    // Names the node elements of a vector stored under key in a node of the given qualified name.
    static void nameElements(const java::util::VectorPtr& vector, const java::lang::StringPtr& qualifiedName,
                             const java::lang::StringPtr& key);
};

}  // namespace com::kest::sdf
