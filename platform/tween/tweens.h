#pragma once
// Everything a game component needs to tween: handles and settings, easings, transform kinds,
// value and property tweens.
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/value_tweens.h"
