/*
 * Start walks the list once and trades depths between pairs of objects, leaving their local x and
 * y alone.
 */
#include "presentation/effects/RandomizeTransforms.h"

#include "platform/core/random.h"

void RandomizeTransforms::Start() {
    const int n = int(transforms.size());
    for (int i = 0; i < n; ++i) {
        const int j = plat::Random::Range(0, n);
        plat::GameObject* a = transforms[size_t(i)].get();
        plat::GameObject* b = transforms[size_t(j)].get();
        if (!a || !b) continue;
        // Both positions are copied before either is written: depths 1 and 5 become 5 and 1. When
        // j equals i nothing changes.
        plat::Vec3 pa = a->transform().localPosition(), pb = b->transform().localPosition();
        std::swap(pa.z, pb.z);
        a->transform().SetLocalPosition(pa);
        b->transform().SetLocalPosition(pb);
    }
}
