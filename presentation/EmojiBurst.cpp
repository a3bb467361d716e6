#include "presentation/EmojiBurst.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

void EmojiBurst::Play() {
    ++playCount_;
    playing_ = true;
    age_ = 0;
    directions_.clear();
    // Fixed fan of directions: the burst looks the same each time, which keeps the random
    // source for the placement of the effect alone.
    const int n = int(faces.size());
    for (int i = 0; i < n; ++i) {
        float a = (n > 1 ? float(i) / float(n - 1) : 0.5f) * 120.0f - 60.0f;
        float rad = (90.0f + a) * plat::kDeg2Rad;
        directions_.push_back({std::cos(rad), std::sin(rad), 0.0f});
    }
    for (auto& face : faces)
        if (face) face->SetActive(true);
    Pose(0);
}

void EmojiBurst::Stop() {
    playing_ = false;
    for (auto& face : faces)
        if (face) face->SetActive(false);
}

void EmojiBurst::Update() {
    if (!playing_) return;
    age_ += plat::Time::deltaTime();
    if (age_ >= duration) {
        Stop();
        return;
    }
    Pose(age_ / duration);
}

void EmojiBurst::Pose(float t) {
    for (size_t i = 0; i < faces.size() && i < directions_.size(); ++i) {
        plat::GameObject* face = faces[i].get();
        if (!face) continue;
        // Out-back pop for the scale, a rise that slows, a fade over the last third.
        float pop = t < 0.2f ? 1.3f * (t / 0.2f) : 1.3f - 0.3f * std::min(1.0f, (t - 0.2f) / 0.2f);
        float travel = 1.0f - (1.0f - t) * (1.0f - t);
        face->transform().SetLocalPosition(directions_[i] * (spread * travel) +
                                           plat::Vec3(0, 40.0f * t, 0));
        face->transform().SetLocalScale(plat::Vec3(pop));
        face->transform().SetLocalEulerAngles({0, 0, (float(i) - 1.0f) * 12.0f * t});
        if (auto* sprite = face->GetComponent<plat::SpriteRenderer>()) {
            plat::Color c = sprite->color();
            c.a = t < 0.66f ? 1.0f : 1.0f - (t - 0.66f) / 0.34f;
            sprite->SetColor(c);
        }
    }
}

void EmojiBurst::Fields(plat::FieldVisitor& f) {
    f("duration", duration)("spread", spread)("faces", faces);
}
