#pragma once
// A static "instance" slot for the game's central components: the first live one to claim it wins.
// A component of an unloaded scene reads as empty, so the next scene's copy can claim it again.
// What a second claimant does (destroy itself, stay quiet) is the caller's decision.
#include "platform/core/ref.h"

namespace plat {

template <class T>
class InstanceSlot {
public:
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    bool operator==(const T* other) const { return ref_.get() == other; }

    // Takes the slot when it is empty (or holds a destroyed component); true when `self` holds it.
    bool Claim(T* self) {
        if (!ref_.get()) ref_ = Ref<T>(self);
        return ref_.get() == self;
    }
    // Empties the slot if `self` holds it.
    void Release(T* self) {
        if (ref_.get() == self) ref_.Reset();
    }

private:
    Ref<T> ref_;
};

}  // namespace plat
