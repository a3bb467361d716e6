/*
 * Defines the slot where the game core finds the interface.
 */
#include "core/LevelInterface.h"

plat::InstanceSlot<LevelInterface> LevelInterface::current;
