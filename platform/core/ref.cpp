/*
 * Keeps the table that turns an index and generation back into an object pointer. Construction
 * claims a slot, and destruction clears it, raises its generation and offers it for reuse. Lookup
 * compares generations, so an id {5, 1} reads as null once slot 5 moves to generation 2, even when
 * a new object fills it.
 */
#include "platform/core/ref.h"

#include <cassert>
#include <vector>

namespace plat {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<uint32_t> free;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();  // outlives every object, even statics
    return *registry;
}

ObjectId Allocate(Object* o) {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = o;
    return {index, r.slots[index].generation};
}

void Release(ObjectId id) {
    Registry& r = TheRegistry();
    Slot& s = r.slots[id.index];
    assert(s.generation == id.generation);
    s.object = nullptr;
    ++s.generation;
    // After wrap-around the count skips 0, the generation of a default ObjectId.
    if (s.generation == 0) s.generation = 1;
    r.free.push_back(id.index);
}

}  // namespace

Object::Object() : id_(Allocate(this)) {}
Object::Object(const Object&) : id_(Allocate(this)) {}
Object::~Object() { Release(id_); }

namespace detail {
Object* LookupObject(ObjectId id) {
    if (id.index == 0) return nullptr;
    Registry& r = TheRegistry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace plat
