/*
 * Defines the slot through which the created gallery is found.
 */
#include "core/LevelEndScreen.h"

plat::InstanceSlot<KeptPiecesGallery> KeptPiecesGallery::current;
