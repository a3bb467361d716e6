/*
 * The first copy to wake claims the slot, so its flags outlast the scene.
 */
#include "economy/Shop_DontDestroyCheck.h"

#include "platform/core/engine.h"

plat::InstanceSlot<Shop_DontDestroyCheck> Shop_DontDestroyCheck::instance;

void Shop_DontDestroyCheck::Awake() {
    if (!instance.Claim(this)) {
        engine().Destroy(&gameObject());
        return;
    }
    // Only a root object can be kept across loads.
    if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
}
