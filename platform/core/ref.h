#pragma once
// Generational handles. Every engine object (game objects, components) takes a slot in one
// registry when it is made; a Ref<T> keeps the slot index and generation and reads as empty once
// the object is gone (destroyed at the end of a frame, or with an unloaded scene). Main thread only.
#include <cstdint>
#include <cstddef>
#include <type_traits>

namespace plat {

struct ObjectId {
    uint32_t index = 0;  // 0 means none
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own id
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId objectId() const { return id_; }

private:
    ObjectId id_;
};

namespace detail {
Object* LookupObject(ObjectId id);
}

// Untyped part of every Ref: what copying and remapping work on.
struct RefBase {
    ObjectId id;
    Object* object() const { return detail::LookupObject(id); }
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { id = target ? static_cast<const Object*>(target)->objectId() : ObjectId{}; }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* o = object();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { id = {}; }
};

}  // namespace plat
