/*
 * Puts off the painting of pictures by handing out a blank texture of the right size and
 * remembering, under its id, the function that paints it. A painting runs once at most, because
 * its entry leaves the map before the function is called, whether the texture itself or the queue
 * asked for it. The queue keeps ids in order of creation and may still name finished ones, which
 * are skipped when they reach the front. With the switch off, paintings run at once and neither
 * container is touched.
 */
#include "platform/render/later_picture.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"

namespace plat {
namespace {

struct Waiting {
    std::weak_ptr<Texture> texture;
    std::function<TexturePtr()> paint;
};

struct LaterPictures {
    bool later = false;
    std::unordered_map<std::uint64_t, Waiting> waiting;  // by texture id
    std::deque<std::uint64_t> order;                     // oldest first; may name painted ones
};

LaterPictures& State() {
    static LaterPictures state;
    return state;
}

// A null picture counts as fitting, so only a real mismatch is logged here; callers that need a
// picture test for null themselves.
bool SizeAsMade(const TexturePtr& painted, int width, int height) {
    if (!painted || (painted->width() == width && painted->height() == height)) return true;
    LogError("A picture painted later came out " + std::to_string(painted->width()) + "x" +
             std::to_string(painted->height()) + ", not the " + std::to_string(width) + "x" +
             std::to_string(height) + " it was made for");
    return false;
}

void PaintWaiting(std::uint64_t id) {
    auto& waiting = State().waiting;
    auto it = waiting.find(id);
    if (it == waiting.end()) return;
    // The function is moved out and the entry erased before painting, since `paint` may itself ask
    // for pictures: a new entry could invalidate the iterator, and a request for this same id must
    // find nothing to do.
    Waiting picture = std::move(it->second);
    waiting.erase(it);
    // A texture nothing holds any more needs no picture.
    TexturePtr standIn = picture.texture.lock();
    if (!standIn) return;
    const TexturePtr painted = picture.paint();
    // No picture (the painting logged why), or one of another size: the stand-in stays.
    if (painted && SizeAsMade(painted, standIn->width(), standIn->height())) standIn->TakePixelsOf(*painted);
}

}  // namespace

void PaintPicturesLater(bool later) { State().later = later; }

TexturePtr PaintedLater(int width, int height, std::function<TexturePtr()> paint) {
    LaterPictures& state = State();
    if (!state.later) {
        TexturePtr painted = paint();
        // Called for its log message only; the picture is returned even when its size differs.
        SizeAsMade(painted, width, height);
        return painted;
    }
    auto texture = Texture::Create(width, height);
    // Only a weak reference is stored, so waiting does not keep an unused texture alive.
    state.waiting[texture->id()] = {texture, std::move(paint)};
    state.order.push_back(texture->id());
    return texture;
}

void PaintIfLater(const Texture& texture) {
    if (!State().waiting.empty()) PaintWaiting(texture.id());
}

bool PaintOneLaterPicture() {
    LaterPictures& state = State();
    while (!state.order.empty()) {
        const std::uint64_t id = state.order.front();
        state.order.pop_front();
        if (!state.waiting.count(id)) continue;  // painted when it was first needed
        PaintWaiting(id);
        // Also true when the texture was already gone and nothing was painted: the entry is used
        // up either way.
        return true;
    }
    return false;
}

}  // namespace plat
