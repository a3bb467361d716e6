/*
 * Flies a chain of icons along one curve and punches the target's scale as they land. AnimateThis
 * checks and copies the run's settings, then calls PickUp, which launches one icon and schedules
 * itself again through a delay until the counter runs out. The curve is taken once at the start,
 * so later moves of either end are not followed. The callbacks hold a shared pointer to the run,
 * so a std::shared_ptr must own it before AnimateThis is called.
 */
#include "economy/UICollectableItem.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

void UICollectableItem::AnimateThis(UICollectableItemData& data) {
    pointStart = data.reverse ? data.to : data.from;
    pointEnd = data.reverse ? data.from : data.to;
    if (!data.path) data.path.emplace();
    // The negated comparison refuses a NaN time as well. A refused run does not call the callback.
    if (!pointStart || !pointEnd || data.numberOfSpawns <= 0 || !(data.time > 0)) {
        plat::LogWarning("Icon run without its two ends, a count or a time");
        return;
    }
    pathPoints.clear();
    pathPoints.push_back(pointStart->transform().position());
    pathPoints.insert(pathPoints.end(), data.path->begin(), data.path->end());
    pathPoints.push_back(pointEnd->transform().position());
    objectIcon = data.icon;
    parent = data.parent;
    iconSize = data.iconSize;
    timeSpawning = data.time;
    objectSpawnAmount = data.numberOfSpawns;
    objectCounter = data.numberOfSpawns;
    outCounter = float(data.numberOfSpawns);
    animationEnded = data.callback;
    PickUp();
}

void UICollectableItem::PickUp() {
    if (!pointStart || !pointEnd) return;  // the interface went with its scene
    plat::GameObject* under = parent ? parent.get() : &pointStart->gameObject();
    plat::UiImage* icon = plat::CreateImage(*under, "CollectIcon", iconSize, objectIcon);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    plat::GameObject& o = icon->gameObject();
    o.transform().SetLocalScale(plat::Vec3(1.0f));
    o.transform().SetPosition(pathPoints.front());

    // One icon's share of the flight time is both the gap between launches and the length of a
    // punch: 0.6 s for 8 icons gives 0.075 s, so the last one leaves at about 0.525 s and lands at
    // 1.125 s.
    const float punchTime = timeSpawning / outCounter;
    plat::Ref<plat::RectTransform> target = pointEnd;
    plat::PathDef def;
    def.type = plat::PathType::CatmullRom;
    def.resolution = 10;
    def.orient = plat::PathOrient::SideScroller2D;
    plat::TweenPath(o, pathPoints, timeSpawning, def)
        .SetEase(plat::Ease::OutCubic)
        .OnComplete([&o, target, punchTime, self = shared_from_this()] {
            if (!target) {
                plat::Destroy(&o);
                return;
            }
            // A punch that is still swinging is finished first, so that the target always
            // settles back at its own scale.
            self->punch_.Kill(true);
            self->punch_ = plat::TweenPunchScale(target->gameObject(), plat::Vec3(0.5f, 0.5f, 0),
                                                 punchTime, 5, 0.0f);
            self->punch_.OnComplete([&o] { plat::Destroy(&o); });
        });

    --objectCounter;
    // With a count of 1 this is reached inside AnimateThis, before it returns.
    if (objectCounter <= 0) {
        if (animationEnded) animationEnded();
        return;
    }
    plat::TweenDelay(punchTime, owner_).OnComplete([self = shared_from_this()] { self->PickUp(); });
}
