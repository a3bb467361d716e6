#pragma once
// The mounting part of the autoplay driver. It plays like a player looking at the screen: it
// swipes along the shelves until the ordered piece is in the middle and taps it, presses Done,
// taps a box colour and Done again, and then either taps "Attach!" or drags every diamond
// from where it lies onto a free glowing marker of the piece. With `sloppy` it takes any piece.
// `attachType`, when set, picks among the ordered pieces the one fitted that way (tests use it
// to play both kinds).
#include <optional>
#include <string>

#include "core/ContentEnums.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace plat {
class Engine;
class GameObject;
class ScriptedInput;
}  // namespace plat
class AttachmentHolder;
class LevelManager;
class SelectingHolder_LevelStep;

class HolderAutoplay {
public:
    HolderAutoplay(plat::Engine& engine, bool sloppy, std::optional<Attachmenttype> attachType = {})
        : engine_(engine), sloppy_(sloppy), attachType_(attachType) {}
    // One frame of play while the level is at the holder step. Returns true once the step has
    // reported its end (the level's completion has begun).
    bool Tick(plat::ScriptedInput& input, LevelManager& level);
    // Set when it cannot go on; says why.
    const char* failure() const { return failure_; }
    // The piece it chose (empty before), and how many diamonds it dragged.
    AttachmentHolder* chosen() const;
    int diamondsDragged() const { return dragged_; }

private:
    enum class Stage { WaitPieces, FindPiece, WaitDone, PressDone, WaitBoxes, PickColour,
                       PressBoxDone, WaitTable, TapAttach, Drag, WaitEnd, Over };
    void Go(Stage s, double wait = 0);  // after `wait` game seconds
    void Fail(const char* why) { failure_ = why; stage_ = Stage::Over; }
    AttachmentHolder* Target(const LevelManager& level);
    void FindPiece(plat::ScriptedInput& input, SelectingHolder_LevelStep& step, const LevelManager& level);
    bool TapDone(plat::ScriptedInput& input);
    void DragOne(plat::ScriptedInput& input, SelectingHolder_LevelStep& step);

    plat::Engine& engine_;
    bool sloppy_ = false;
    std::optional<Attachmenttype> attachType_;
    Stage stage_ = Stage::WaitPieces;
    double wait_ = 0, stageTime_ = 0;  // game seconds
    int taps_ = 0, dragged_ = 0, dragTries_ = 0;
    plat::Ref<AttachmentHolder> target_;
    const char* failure_ = nullptr;
};
