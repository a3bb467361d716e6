/*
 * Turns the JSON text of the cutting tutorial into a checked script, or into one error line that
 * says which field is wrong. ParseCuttingTutorial walks the entries and fetches their values
 * through small readers, which throw Fail at the first problem; the parser catches it, so callers
 * only look at the result. LoadCuttingTutorial adds the file reading and reports an unreadable
 * file the same way.
 */
#include "steps/cutting/CuttingStepIntructions.h"

#include <nlohmann/json.hpp>

#include "core/ContentLoader.h"
#include "platform/storage/file_io.h"

namespace {

using Json = nlohmann::json;

struct Fail {
    std::string what;
};

// Also refuses a value that is not an object at all, so a document whose root is a list ends as a
// missing field. The returned reference points into the parsed document and is valid only as long
// as that lives.
const Json& Field(const Json& entry, const char* name, const std::string& where) {
    if (!entry.is_object() || !entry.contains(name)) throw Fail{where + "." + name + " is missing"};
    return entry.at(name);
}

float Number(const Json& entry, const char* name, const std::string& where) {
    const Json& v = Field(entry, name, where);
    if (!v.is_number()) throw Fail{where + "." + name + " must be a number"};
    return v.get<float>();
}

template <int N>
glm::vec<N, float> Vector(const Json& entry, const char* name, const std::string& where) {
    const Json& v = Field(entry, name, where);
    if (!v.is_array() || v.size() != size_t(N))
        throw Fail{where + "." + name + " must be " + std::to_string(N) + " numbers"};
    glm::vec<N, float> out(0.0f);
    for (int i = 0; i < N; ++i) {
        if (!v[size_t(i)].is_number()) throw Fail{where + "." + name + " must be numbers"};
        out[i] = v[size_t(i)].get<float>();
    }
    return out;
}

// A name's index is cast straight to the enum, so the table must keep the order of SwipeDirection.
// "Right" and 2 both give SwipeDirection(2); 5, 2.0 and "right" are refused.
SwipeDirection Direction(const Json& entry, const char* name, const std::string& where) {
    const Json& v = Field(entry, name, where);
    static const char* names[] = {"Left", "Up", "Right", "Down", "None"};
    if (v.is_string())
        for (int i = 0; i < 5; ++i)
            if (v.get<std::string>() == names[i]) return SwipeDirection(i);
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 4)
        return SwipeDirection(v.get<int>());
    throw Fail{where + "." + name + " must be Left, Up, Right, Down or None"};
}

}  // namespace

CuttingTutorialLoad ParseCuttingTutorial(const std::string& text, const std::string& file) {
    CuttingTutorialLoad out;
    // With exceptions turned off, a syntax error yields a discarded value, which has to be tested
    // before any lookup.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.error = file + ": not valid JSON";
        return out;
    }
    try {
        const Json& list = Field(doc, "cuttingTutorialSteps", file);
        if (!list.is_array() || list.empty())
            throw Fail{file + ".cuttingTutorialSteps must be a list of entries"};
        // Filled on the side and moved into the result after the last entry, so one bad entry
        // leaves no half script behind.
        CuttingStepIntructions script;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = file + ".cuttingTutorialSteps[" + std::to_string(i) + "]";
            const Json& e = list[i];
            CuttingTutorialSteps s;
            s.linePosition = Vector<2>(e, "linePosition", where);
            s.lineRotation = Vector<3>(e, "lineRotation", where);
            s.swipeDirection = Direction(e, "swipeDirection", where);
            s.swipePos = Number(e, "swipePos", where);
            const Json& shift = Field(e, "sheftAfter", where);
            if (!shift.is_boolean()) throw Fail{where + ".sheftAfter must be true or false"};
            s.sheftAfter = shift.get<bool>();
            s.sheftDirection = Direction(e, "sheftDirection", where);
            script.cuttingTutorialSteps.push_back(s);
        }
        out.script = std::move(script);
    } catch (const Fail& f) {
        out.error = f.what;
    }
    return out;
}

CuttingTutorialLoad LoadCuttingTutorial() {
    const std::string path = ContentFolder() + "/cutting_tutorial.json";
    std::optional<std::string> text = plat::ReadTextFile(path);
    if (!text) {
        CuttingTutorialLoad out;
        out.error = "cutting_tutorial.json: cannot be read";
        return out;
    }
    return ParseCuttingTutorial(*text, "cutting_tutorial.json");
}
