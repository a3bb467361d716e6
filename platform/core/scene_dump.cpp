/*
 * Walks the engine's object tree and renders it as JSON text, which can also go to a file.
 * DumpObject recurses from each root through its children and hands every component a fresh
 * visitor, whose callbacks build that component's fields. The JSON type keeps keys in insertion
 * order, so the order of the assignments is the order in the output.
 */
#include "platform/core/scene_dump.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace plat {
namespace {

using json = nlohmann::ordered_json;

// Six decimals keep the dump readable and stable across float noise.
json Number(double v) {
    // JSON has no NaN or infinity, so such values become null.
    if (!std::isfinite(v)) return json(nullptr);
    return json(std::round(v * 1e6) / 1e6);
}
json Vector(const float* v, int n) {
    json a = json::array();
    for (int i = 0; i < n; ++i) a.push_back(Number(v[i]));
    return a;
}

// Builds nested JSON from the visitor calls; lists and records push a container.
class DumpVisitor final : public FieldVisitor {
public:
    json root = json::object();

    void Visit(const char* name, RefBase& ref) override {
        Object* o = ref.object();
        // A reference whose object is gone looks up as null, both casts then fail, and the field
        // stays null.
        json v = nullptr;
        if (auto* g = dynamic_cast<GameObject*>(o)) {
            v = g->name();
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            v = c->gameObject().name() + ":" + c->TypeName();
        }
        Put(name, v);
    }
    void Visit(const char* name, bool& v) override { Put(name, v); }
    void Visit(const char* name, long long& v) override { Put(name, v); }
    void Visit(const char* name, double& v) override { Put(name, Number(v)); }
    void Visit(const char* name, std::string& v) override {
        Put(name, json(v));
    }
    void Visit(const char* name, Vec2& v) override { Put(name, Vector(&v.x, 2)); }
    void Visit(const char* name, Vec3& v) override { Put(name, Vector(&v.x, 3)); }
    void Visit(const char* name, Vec4& v) override { Put(name, Vector(&v.x, 4)); }
    void Visit(const char* name, Quat& q) override {
        // Rotations are written as three Euler angles in degrees, not as four quaternion parts.
        Vec3 e = ToEuler(q);
        Put(name, Vector(&e.x, 3));
    }
    void BeginList(const char* name, size_t) override { Push(name, json::array()); }
    void EndList() override { Pop(); }
    void BeginRecord(const char* name) override { Push(name, json::object()); }
    void EndRecord() override { Pop(); }

private:
    struct Frame {
        std::string name;
        json value;
    };
    std::vector<Frame> stack_;

    json& Top() { return stack_.empty() ? root : stack_.back().value; }
    // Adds to the innermost open container. Inside a list the name is dropped and only the value
    // is appended.
    void Put(const char* name, json v) {
        json& t = Top();
        if (t.is_array()) {
            t.push_back(std::move(v));
        } else {
            t[name] = std::move(v);
        }
    }
    // The container is built on the stack under its own name and reaches its parent only in Pop,
    // so each Begin call needs its matching End call, or the contents never reach root.
    void Push(const char* name, json container) { stack_.push_back({name, std::move(container)}); }
    void Pop() {
        // The frame is taken off the stack before Put, so that Top is the parent and the finished
        // container is not put into itself.
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        Put(f.name.c_str(), std::move(f.value));
    }
};

json DumpObject(const GameObject& o) {
    json j;
    j["name"] = o.name();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    Vec3 p = o.transform().position();
    j["position"] = Vector(&p.x, 3);
    json comps = json::array();
    for (const auto& c : o.components()) {
        json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->enabled();
        DumpVisitor v;
        c->Fields(v);
        // Components that declare no fields get no "fields" key at all.
        if (!v.root.empty()) cj["fields"] = std::move(v.root);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json kids = json::array();
    for (const GameObject* child : o.children()) kids.push_back(DumpObject(*child));
    j["children"] = std::move(kids);
    return j;
}

}  // namespace

std::string DumpSceneJson(const Engine& engine, int indent) {
    json j;
    j["frame"] = engine.clock().frameCount;
    j["scene"] = engine.activeSceneIndex();
    json roots = json::array();
    for (GameObject* o : engine.Roots()) roots.push_back(DumpObject(*o));
    j["objects"] = std::move(roots);
    json templates = json::array();
    for (GameObject* o : engine.Templates()) templates.push_back(o->name());
    j["templates"] = std::move(templates);
    // Invalid UTF-8 in a name would make dump throw; the replace handler writes a replacement
    // character instead. Valid non-ASCII text stays unescaped.
    return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

bool WriteSceneDump(const Engine& engine, const std::string& path) {
    std::string text = DumpSceneJson(engine);
    // The text goes to a side file first, so a failed write leaves an existing dump at the final
    // path untouched.
    std::string tmp = path + ".tmp";
    {
        // The stream lives in this inner block so that the file is closed before it is renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            LogError("Scene dump: cannot write " + tmp);
            return false;
        }
        out << text << '\n';
        // Flushing here brings out write errors, such as a full disk, that buffering would
        // otherwise hide until the stream closes.
        if (!out.flush()) {
            LogError("Scene dump: write failed for " + tmp);
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        LogError("Scene dump: cannot rename to " + path);
        return false;
    }
    return true;
}

}  // namespace plat
