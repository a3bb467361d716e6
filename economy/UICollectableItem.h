#pragma once
// A run of icons flying one after another from one interface element to another along a curve,
// each punching the target's scale as it lands (coins to the coin counter). Plain object: the
// component that starts a run (CollectCoins) bounds its lifetime; the run keeps itself alive
// (make it with std::make_shared) until its last icon is launched.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace plat {
class GameObject;
class RectTransform;
class Object;
}  // namespace plat

struct UICollectableItemData {
    plat::SpritePtr icon;
    plat::Ref<plat::RectTransform> from;
    plat::Ref<plat::RectTransform> to;
    plat::Ref<plat::GameObject> parent;
    std::optional<std::vector<plat::Vec3>> path;  // world points between the two ends
    float time = 0.6f;                            // seconds of each icon's flight
    int numberOfSpawns = 8;
    bool reverse = false;                         // fly from `to` to `from`
    std::function<void()> callback;               // when the last icon has been launched
    plat::Vec2 iconSize{100.0f, 100.0f};          // the icons' box; the picture keeps its aspect

    void Fields(plat::FieldVisitor& f) {
        f("from", from)("to", to)("parent", parent)("time", time)("numberOfSpawns", numberOfSpawns)(
            "reverse", reverse);
    }
};

class UICollectableItem : public std::enable_shared_from_this<UICollectableItem> {
public:
    // `owner` bounds the run: once it is gone, nothing more is launched.
    explicit UICollectableItem(const plat::Object* owner) : owner_(owner) {}

    void AnimateThis(UICollectableItemData& data);

    plat::SpritePtr objectIcon;
    plat::Ref<plat::RectTransform> pointStart;
    plat::Ref<plat::RectTransform> pointEnd;
    int objectSpawnAmount = 0;
    float timeSpawning = 0;
    int objectCounter = 0;
    float outCounter = 0;
    std::vector<plat::Vec3> pathPoints;
    std::function<void()> animationEnded;
    plat::Ref<plat::GameObject> parent;
    plat::Vec2 iconSize{100.0f, 100.0f};

private:
    void PickUp();

    const plat::Object* owner_;
    plat::Tween punch_;
};
