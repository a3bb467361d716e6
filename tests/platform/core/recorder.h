/*
 * Each lifecycle override appends one line to a journal supplied by the test, so recorders that
 * share a journal leave a single history in call order, which tests then query by exact text. The
 * journal is held by plain pointer and must outlive the recorder's last callback.
 */
#pragma once
// A component that writes every lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace plat::test {

struct Journal {
    std::vector<std::string> lines;
    // Finds the first exact match or gives -1; comparing two results shows which call came first.
    int IndexOf(const std::string& line) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return int(i);
        return -1;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

class Recorder : public Component {
    PLAT_COMPONENT(Recorder)
public:
    explicit Recorder(Journal* journal = nullptr, std::string label = "") :
        journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int updates = 0;
    Ref<GameObject> target;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> list;
    void Fields(FieldVisitor& f) override {
        f("target", target)("peer", peer)("list", list)("updates", updates);
    }

private:
    // Label "a" and Awake give "a.Awake". Without a journal nothing is written, though Update
    // still counts.
    void Note(const char* what) {
        if (journal_) journal_->lines.push_back(label_ + "." + what);
    }
    Journal* journal_;
    std::string label_;
};

}  // namespace plat::test
