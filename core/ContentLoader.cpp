/*
 * Turns the JSON files of one folder into a GameContent, or into a single error line.
 * LoadGameContent gives each file a fresh Reader, lets ReadJson parse it and passes the object to
 * that file's Read function, which fills its part of the shared GameContent. Those functions
 * return no status: the Reader holds the first error, and it is checked after each file.
 * CheckRelations runs last because it compares records from several files. GameContentStore keeps
 * one result for the whole process and calls the loader from Get.
 */
#include "core/ContentLoader.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/assets_folder.h"
#include "platform/storage/file_io.h"


namespace {

using Json = nlohmann::json;

// Minimum sizes the level logic relies on: the very first level orders shelf item 5 and diamond
// kind 6.
constexpr size_t kMinDiamondKinds = 7;
// Both minimums are the highest index used plus one, as indices start at zero: item 5 needs 6
// entries, kind 6 needs 7.
constexpr size_t kMinShelfItems = 6;

// Walks one file; the first problem wins and every later read is a no-op.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // The error text doubles as the state flag. Fail always writes a non-empty line, so an empty
    // error_ means that nothing has gone wrong yet.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Keeps only the first problem, since later ones are often just its consequences. A result
    // reads like "Content error in words.json: goodWords[1]: must not be empty".
    void Fail(const std::string& field, const std::string& problem) {
        if (ok()) error_ = "Content error in " + file_ + ": " + field + ": " + problem;
    }

    // Looks up a required key. The pointer aims into obj, so it is valid only while that JSON
    // value lives; nullptr means the reader now holds an error, either this one or an earlier one.
    const Json* Member(const Json& obj, const std::string& path, const char* key) {
        if (!ok()) return nullptr;
        auto it = obj.find(key);
        if (it == obj.end()) {
            Fail(Join(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    // A required list with a lower bound on its length. The default of 1 refuses empty lists, so
    // callers that pass no size still get at least one entry. With minSize 6, a list of 5 fails
    // with "needs at least 6 entries, found 5".
    const Json* Array(const Json& obj, const std::string& path, const char* key,
                      size_t minSize = 1) {
        const Json* v = Member(obj, path, key);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Fail(Join(path, key), "must be a list, found " + std::string(v->type_name()));
            return nullptr;
        }
        if (v->size() < minSize) {
            Fail(Join(path, key), "needs at least " + std::to_string(minSize) + " entries, found " +
                                      std::to_string(v->size()));
            return nullptr;
        }
        return v;
    }

    std::string String(const Json& v, const std::string& field) {
        if (!ok()) return {};
        if (!v.is_string()) {
            Fail(field, "must be a text, found " + std::string(v.type_name()));
            return {};
        }
        std::string s = v.get<std::string>();
        // An empty text counts as an error too, so a field read through here is either filled or
        // fails the file.
        if (s.empty()) Fail(field, "must not be empty");
        return s;
    }
    std::string String(const Json& obj, const std::string& path, const char* key) {
        const Json* v = Member(obj, path, key);
        return v ? String(*v, Join(path, key)) : std::string();
    }

    // Bool, Int, Float and Vector read optional fields: a missing key quietly gives the fallback,
    // or a zero vector, but a key that is present with the wrong type is an error. An explicit
    // null is present, so it fails as well.
    bool Bool(const Json& obj, const std::string& path, const char* key, bool fallback) {
        if (!ok()) return fallback;
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_boolean()) {
            Fail(Join(path, key), "must be true or false, found " + std::string(it->type_name()));
            return fallback;
        }
        return it->get<bool>();
    }

    int Int(const Json& obj, const std::string& path, const char* key, int fallback) {
        if (!ok()) return fallback;
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        // The JSON library stores 2.0 as a floating-point number, so 2 passes here and 2.0 is
        // refused.
        if (!it->is_number_integer()) {
            Fail(Join(path, key), "must be a whole number, found " + std::string(it->type_name()));
            return fallback;
        }
        return it->get<int>();
    }

    float Float(const Json& obj, const std::string& path, const char* key, float fallback) {
        if (!ok()) return fallback;
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        // Accepts whole numbers as well, so a height may be written as 1 or 1.0.
        if (!it->is_number()) {
            Fail(Join(path, key), "must be a number, found " + std::string(it->type_name()));
            return fallback;
        }
        return it->get<float>();
    }

    // [r, g, b] or [r, g, b, a], components 0..1.
    plat::Color Color(const Json& v, const std::string& field) {
        if (!ok()) return {};
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
            Fail(field, "must be a colour [r, g, b] or [r, g, b, a]");
            return {};
        }
        // Alpha starts at 1, so a colour of three components is opaque: [0.2, 0.4, 0.6] becomes
        // (0.2, 0.4, 0.6, 1).
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            // The type is tested before the value is read, because get on something that is not a
            // number would throw.
            if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1) {
                Fail(field, "colour components must be numbers from 0 to 1");
                return {};
            }
            c[i] = v[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    plat::Color Color(const Json& obj, const std::string& path, const char* key) {
        const Json* v = Member(obj, path, key);
        return v ? Color(*v, Join(path, key)) : plat::Color();
    }

    plat::Vec3 Vector(const Json& obj, const std::string& path, const char* key) {
        if (!ok()) return plat::Vec3(0.0f);
        auto it = obj.find(key);
        if (it == obj.end()) return plat::Vec3(0.0f);
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() ||
            !(*it)[1].is_number() || !(*it)[2].is_number()) {
            Fail(Join(path, key), "must be three numbers [x, y, z]");
            return plat::Vec3(0.0f);
        }
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }

    // The fallback decides whether the field is required: std::nullopt makes a missing key an
    // error, a value stands in for it. A name that parse does not know is an error in both cases.
    // Callers name E explicitly, as it cannot be deduced from std::nullopt.
    template <class E>
    E Enum(const Json& obj, const std::string& path, const char* key,
           std::optional<E> (*parse)(std::string_view), std::optional<E> fallback) {
        if (!ok()) return fallback.value_or(E{});
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (fallback) return *fallback;
            Fail(Join(path, key), "missing");
            return E{};
        }
        if (!it->is_string()) {
            Fail(Join(path, key), "must be a name, found " + std::string(it->type_name()));
            return E{};
        }
        auto value = parse(it->get<std::string>());
        if (!value) {
            Fail(Join(path, key), "unknown value \"" + it->get<std::string>() + "\"");
            return E{};
        }
        return *value;
    }

    // Builds a new material from a required {"shader", "color"} object. Two fields with equal
    // contents still get separate materials. Returns nullptr once the reader holds an error.
    plat::MaterialPtr Material(const Json& obj, const std::string& path, const char* key) {
        const Json* v = Member(obj, path, key);
        if (!v) return nullptr;
        std::string field = Join(path, key);
        if (!v->is_object()) {
            Fail(field, "must be a material {\"shader\": ..., \"color\": [...]}");
            return nullptr;
        }
        std::string shaderName = String(*v, field, "shader");
        static const std::pair<const char*, plat::ShaderKind> kShaders[] = {
            {"Lit", plat::ShaderKind::Lit},
            {"Unlit", plat::ShaderKind::Unlit},
            {"Transparent", plat::ShaderKind::Transparent},
            {"Gem", plat::ShaderKind::Gem}};
        std::optional<plat::ShaderKind> shader;
        for (const auto& [name, kind] : kShaders)
            if (shaderName == name) shader = kind;
        // The ok() test keeps an earlier failure to read the shader name from being treated as an
        // unknown name. It also means that shader is set whenever the reader is still ok, which
        // the dereference below depends on.
        if (ok() && !shader) {
            Fail(field + ".shader", "unknown value \"" + shaderName + "\"");
            return nullptr;
        }
        plat::Color color = Color(*v, field, "color");
        if (!ok()) return nullptr;
        auto m = plat::Material::Create(*shader, color);
        // Names the material after its place in the content, for example
        // "colors.json.colorComponents[0].mat".
        m->SetName(Join(file_, field));
        return m;
    }

    // Reads a required list of non-empty texts. It stops after the first bad entry, so the result
    // can be partial; that does no harm, as the reader then holds an error and the whole load is
    // dropped.
    std::vector<std::string> Strings(const Json& obj, const std::string& path, const char* key,
                                     size_t minSize) {
        std::vector<std::string> out;
        const Json* list = Array(obj, path, key, minSize);
        if (!list) return out;
        for (size_t i = 0; i < list->size() && ok(); ++i)
            out.push_back(String((*list)[i], Index(Join(path, key), i)));
        return out;
    }

    // Join and Index build the field paths seen in error lines. Index("requestItems", 2) gives
    // "requestItems[2]", and joining "type" to it gives "requestItems[2].type"; at the top level
    // the path is empty and the key stands alone.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

private:
    std::string file_;
    std::string error_;
};

// Reads and parses one file of the folder; the result is an object or the reader holds the error.
std::optional<Json> ReadJson(const std::string& folder, const std::string& file, Reader& r) {
    std::string path = folder + "/" + file;
    if (!plat::FileExists(path)) {
        r.Fail("(file)", "missing at " + path);
        return std::nullopt;
    }
    auto text = plat::ReadTextFile(path);
    if (!text) {
        r.Fail("(file)", "cannot be read");
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // for before the result is used.
    Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        r.Fail("(file)", "is not valid JSON");
        return std::nullopt;
    }
    if (!json.is_object()) {
        r.Fail("(file)", "must hold a JSON object");
        return std::nullopt;
    }
    return json;
}

bool SameColor(const plat::Color& a, const plat::Color& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

using FileStep = std::function<void(const Json&, Reader&, GameContent&)>;

void ReadRequirements(const Json& j, Reader& r, GameContent& c) {
    Requirements_Data& d = c.requirements;
    if (const Json* list = r.Array(j, "", "containerDatas", kMinDiamondKinds)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            std::string p = Reader::Index("containerDatas", i);
            if (!(*list)[i].is_object()) {
                r.Fail(p, "must be an object");
                break;
            }
            ContainerData e;
            // An entry without an id takes its position in the list.
            e.id = r.Int((*list)[i], p, "id", int(i));
            e.sprite = r.String((*list)[i], p, "sprite");
            d.containerDatas.push_back(e);
        }
    }
    if (const Json* list = r.Array(j, "", "colorsList")) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i)
            d.colorsList.push_back(r.Color((*list)[i], Reader::Index("colorsList", i)));
    }
    if (const Json* list = r.Array(j, "", "requestItems", kMinShelfItems)) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            std::string p = Reader::Index("requestItems", i);
            const Json& o = (*list)[i];
            if (!o.is_object()) {
                r.Fail(p, "must be an object");
                break;
            }
            ShelfItemSprite e;
            // The type must be given, whereas a missing charcterSex below becomes none and a
            // missing activateBlueBG becomes false.
            e.type = r.Enum<ShelfItemType>(o, p, "type", ParseShelfItemType, std::nullopt);
            e.sprites = r.Strings(o, p, "sprites", 1);
            e.activateBlueBG = r.Bool(o, p, "activateBlueBG", false);
            e.charcterSex =
                r.Enum<CharcterSex>(o, p, "charcterSex", ParseCharcterSex, CharcterSex::none);
            d.requestItems.push_back(e);
        }
    }
    if (const Json* list = r.Array(j, "", "attachedItemSprites")) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            std::string p = Reader::Index("attachedItemSprites", i);
            const Json& o = (*list)[i];
            if (!o.is_object()) {
                r.Fail(p, "must be an object");
                break;
            }
            AttachedSprites e;
            e.renderSprite = r.String(o, p, "renderSprite");
            e.activateBlueBG = r.Bool(o, p, "activateBlueBG", false);
            d.attachedItemSprites.push_back(e);
        }
    }
    if (!r.ok()) return;
    bool suitable = false;
    // Anything not marked female counts, including an item that leaves charcterSex out. A list of
    // female items alone would leave a male customer with nothing to order, so it is refused.
    for (const auto& item : d.requestItems)
        suitable = suitable || item.charcterSex != CharcterSex::female;
    if (!suitable) r.Fail("requestItems", "needs at least one item marked male or none");
}

void ReadColors(const Json& j, Reader& r, GameContent& c) {
    if (const Json* list = r.Array(j, "", "colorComponents")) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            std::string p = Reader::Index("colorComponents", i);
            const Json& o = (*list)[i];
            if (!o.is_object()) {
                r.Fail(p, "must be an object");
                break;
            }
            ColorComponent e;
            e.color = r.Color(o, p, "color");
            e.mat = r.Material(o, p, "mat");
            e.mat2 = r.Material(o, p, "mat2");
            e.matNormalQueue = r.Material(o, p, "matNormalQueue");
            c.colorData.colorComponents.push_back(e);
        }
    }
    if (const Json* list = r.Array(j, "", "containersMaterials")) {
        for (size_t i = 0; i < list->size() && r.ok(); ++i) {
            // Material looks its value up by key, but these entries sit directly in a list. Each
            // one is wrapped in a small object under "m", which is why an error here names a field
            // such as "containersMaterials[2].m".
            Json holder = Json::object({{"m", (*list)[i]}});
            c.colorData.containersMaterials.push_back(
                r.Material(holder, Reader::Index("containersMaterials", i), "m"));
        }
    }
    // Both lists are indexed by colour number, so their lengths must agree.
    if (r.ok() && c.colorData.containersMaterials.size() != c.colorData.colorComponents.size())
        r.Fail("containersMaterials", "needs one box material per colour (" +
                                          std::to_string(c.colorData.colorComponents.size()) +
                                          "), found " +
                                          std::to_string(c.colorData.containersMaterials.size()));
}

void ReadAvatars(const Json& j, Reader& r, GameContent& c) {
    c.avatars.avatarsSprites = r.Strings(j, "", "avatarsSprites", 1);
}
void ReadNames(const Json& j, Reader& r, GameContent& c) {
    c.avatarsNames.names = r.Strings(j, "", "names", 1);
}
void ReadWords(const Json& j, Reader& r, GameContent& c) {
    c.words.goodWords = r.Strings(j, "", "goodWords", 1);
}
void ReadPhrases(const Json& j, Reader& r, GameContent& c) {
    c.orderPhrases.part1 = r.Strings(j, "", "part1", 1);
    c.orderPhrases.part2 = r.Strings(j, "", "part2", 1);
    c.orderPhrases.part3 = r.Strings(j, "", "part3", 1);
}

void ReadCharcters(const Json& j, Reader& r, GameContent& c) {
    const Json* list = r.Array(j, "", "charcters");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        std::string p = Reader::Index("charcters", i);
        const Json& o = (*list)[i];
        if (!o.is_object()) {
            r.Fail(p, "must be an object");
            break;
        }
        CharcterRecipe e;
        e.name = r.String(o, p, "name");
        e.charcterSex = r.Enum<CharcterSex>(o, p, "charcterSex", ParseCharcterSex, std::nullopt);
        e.charcterType = r.Enum<CharcterAgeGroup>(o, p, "charcterType", ParseCharcterAgeGroup,
                                                  std::nullopt);
        e.skin = r.Color(o, p, "skin");
        e.hair = r.Color(o, p, "hair");
        e.top = r.Color(o, p, "top");
        e.bottom = r.Color(o, p, "bottom");
        e.height = r.Float(o, p, "height", 1.0f);
        // The portrait is optional, but String treats a missing key as an error, so presence is
        // tested first. When the key is there, its text must not be empty.
        if (o.contains("avatar")) e.avatar = r.String(o, p, "avatar");
        c.charcters.push_back(e);
    }
}

void ReadHandItems(const Json& j, Reader& r, GameContent& c) {
    const Json* list = r.Array(j, "", "items");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        std::string p = Reader::Index("items", i);
        const Json& o = (*list)[i];
        if (!o.is_object()) {
            r.Fail(p, "must be an object");
            break;
        }
        HandItemRecipe e;
        e.name = r.String(o, p, "name");
        e.shape = r.String(o, p, "shape");
        // The accepted shapes are listed here rather than in an enum, so a new shape has to be
        // added to this test before content can use it.
        if (r.ok() && e.shape != "ring" && e.shape != "bracelet" && e.shape != "watch")
            r.Fail(p + ".shape", "unknown value \"" + e.shape + "\"");
        e.charcterSex = r.Enum<CharcterSex>(o, p, "charcterSex", ParseCharcterSex, std::nullopt);
        e.bodyAttachmentType = r.Enum<BodyAttachmentType>(
            o, p, "bodyAttachmentType", ParseBodyAttachmentType, std::nullopt);
        e.attachmenttype = r.Enum<Attachmenttype>(o, p, "attachmenttype", ParseAttachmenttype,
                                                  Attachmenttype::attach);
        e.attachPositions = r.Int(o, p, "attachPositions", 1);
        if (r.ok() && e.attachPositions < 1)
            r.Fail(p + ".attachPositions", "must be at least 1");
        e.localPosition = r.Vector(o, p, "localPosition");
        e.localRotation = r.Vector(o, p, "localRotation");
        e.metal = r.Color(o, p, "metal");
        c.handItems.push_back(e);
    }
    if (!r.ok()) return;
    bool male = false;
    // Stricter than the check on requestItems: an item marked none does not count here, only one
    // marked male.
    for (const auto& item : c.handItems) male = male || item.charcterSex == CharcterSex::male;
    if (!male) r.Fail("items", "needs at least one item marked male");
}

void ReadEmojis(const Json& j, Reader& r, GameContent& c) {
    const Json* list = r.Array(j, "", "emojis");
    if (!list) return;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        std::string p = Reader::Index("emojis", i);
        const Json& o = (*list)[i];
        if (!o.is_object()) {
            r.Fail(p, "must be an object");
            break;
        }
        EmojiRecipe e;
        e.name = r.String(o, p, "name");
        // Read through Member rather than Bool because this field has no fallback: an emoji that
        // does not say whether it is good is an error.
        const Json* good = r.Member(o, p, "good");
        if (good && !good->is_boolean()) r.Fail(p + ".good", "must be true or false");
        if (good && r.ok()) e.good = good->get<bool>();
        e.face = r.Color(o, p, "face");
        e.mouth = r.String(o, p, "mouth");
        c.emojis.push_back(e);
    }
    if (!r.ok()) return;
    int good = 0, bad = 0;
    // Adds one to whichever counter fits the emoji. Both kinds must occur, so a list of three good
    // faces and no bad one is refused.
    for (const auto& e : c.emojis) (e.good ? good : bad)++;
    if (good == 0) r.Fail("emojis", "needs at least one good emoji");
    if (bad == 0) r.Fail("emojis", "needs at least one bad emoji");
}

// Relations across files, reported against the file that has to change.
std::string CheckRelations(const GameContent& c) {
    const auto& colors = c.requirements.colorsList;
    const auto& comps = c.colorData.colorComponents;
    // The lengths are compared first because the loop below uses one index for both lists.
    if (colors.size() != comps.size())
        return "Content error in colors.json: colorComponents: must hold the " +
               std::to_string(colors.size()) + " colours of requirements.json colorsList, found " +
               std::to_string(comps.size());
    for (size_t i = 0; i < colors.size(); ++i)
        if (!SameColor(colors[i], comps[i].color))
            return "Content error in colors.json: colorComponents[" + std::to_string(i) +
                   "].color: differs from requirements.json colorsList[" + std::to_string(i) +
                   "] (both lists must hold the same colours in the same order)";
    // A hand item and its picture in attachedItemSprites belong together by index, so a new item
    // needs an entry in both files.
    if (c.handItems.size() != c.requirements.attachedItemSprites.size())
        return "Content error in hand_items.json: items: must match requirements.json "
               "attachedItemSprites one to one (" +
               std::to_string(c.requirements.attachedItemSprites.size()) + "), found " +
               std::to_string(c.handItems.size());
    return {};
}

}  // namespace

std::string ContentFolder() {
    // A variable that is set but empty is treated like one that is not set.
    if (const char* env = std::getenv("FACETTA_CONTENT_DIR"); env && *env) return env;
    return plat::AssetPath("content");
}

ContentLoadResult LoadGameContent(const std::string& folder) {
    static const std::pair<const char*, void (*)(const Json&, Reader&, GameContent&)> kFiles[] = {
        {"requirements.json", ReadRequirements}, {"colors.json", ReadColors},
        {"avatars.json", ReadAvatars},           {"names.json", ReadNames},
        {"words.json", ReadWords},               {"phrases.json", ReadPhrases},
        {"characters.json", ReadCharcters},      {"hand_items.json", ReadHandItems},
        {"emojis.json", ReadEmojis}};
    // Filled step by step but returned only at the end, so a failure in any file drops everything
    // read before it.
    GameContent content;
    for (const auto& [file, read] : kFiles) {
        Reader r(file);
        // The parsed JSON lives only for this statement, so the Read functions must copy values
        // out of it and keep no pointers into it.
        if (auto json = ReadJson(folder, file, r)) read(*json, r, content);
        if (!r.ok()) return {std::nullopt, r.error()};
    }
    // The order phrases carry their own copies of the avatar lists. They are made after the loop,
    // when the files for both have been read.
    content.orderPhrases.avatars_Data = content.avatars;
    content.orderPhrases.avatarsNames_Data = content.avatarsNames;
    if (std::string error = CheckRelations(content); !error.empty()) return {std::nullopt, error};
    return {std::move(content), {}};
}

namespace {
struct StoreState {
    std::optional<GameContent> content;
    std::string error;
    bool tried = false;
};
// The state is created on the first call, so the store can be used during static initialisation,
// whatever the order of other globals.
StoreState& State() {
    static StoreState s;
    return s;
}
}  // namespace

// The returned pointer aims into the store, so a later Set replaces or destroys what it points to.
const GameContent* GameContentStore::Get() {
    StoreState& s = State();
    // tried is set before loading, so a failed load is neither repeated nor logged again on later
    // calls; Get then returns nullptr until Set changes the state.
    if (!s.content && !s.tried) {
        s.tried = true;
        ContentLoadResult r = LoadGameContent(ContentFolder());
        if (r.content) {
            s.content = std::move(r.content);
            s.error.clear();
        } else {
            s.error = r.error;
            plat::LogError(r.error);
        }
    }
    return s.content ? &*s.content : nullptr;
}

void GameContentStore::Set(std::optional<GameContent> content) {
    StoreState& s = State();
    s.content = std::move(content);
    // With content given, Get returns it without loading. With nullopt, tried becomes false and
    // the next Get reads the files again, even after an earlier failure.
    s.tried = s.content.has_value();
    s.error.clear();
}

const std::string& GameContentStore::lastError() { return State().error; }
