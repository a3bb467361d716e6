/*
 * Defines the static slot that gives access to the rig's swipe switch.
 */
#include "presentation/CameraRigSwipes.h"

plat::InstanceSlot<CameraRigSwipes> CameraRigSwipes::current;
