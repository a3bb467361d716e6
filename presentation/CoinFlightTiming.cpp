/*
 * Defines the static slot through which coins find their timing.
 */
#include "presentation/CoinFlightTiming.h"

plat::InstanceSlot<CoinFlightTiming> CoinFlightTiming::current;
