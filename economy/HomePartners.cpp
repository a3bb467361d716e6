/*
 * Defines the shared slot through which picture slots reach their gallery.
 */
#include "economy/HomePartners.h"

plat::InstanceSlot<HomeSlotsGallery> HomeSlotsGallery::slots;
