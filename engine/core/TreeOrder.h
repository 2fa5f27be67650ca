// Tree order, the order of the scene's frame calls and of finds: roots in order, each object before
// its children, children in order, an object's components in the order they were added.
#pragma once

namespace engine {

class Component;
class Object;

// Whether `a` comes before `b` in tree order. Both must be in the hierarchy of one scene (not
// destroyed). Costs the depth of the two objects and a walk over the siblings where their paths
// part.
bool PrecedesInTree(const Object& a, const Object& b);
bool PrecedesInTree(const Component& a, const Component& b);

} // namespace engine
