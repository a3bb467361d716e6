// The content files: the game's own content loads and holds what the level logic relies on;
// every kind of broken file stops with one line that names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/ContentLoader.h"
#include "platform/core/random.h"
#include "tests/harness/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Builds the path under the FACETTA_TEST_SOURCE folder when that variable is set and falls back to
// ContentFolder() otherwise. The null test has to come before the concatenation, because
// std::getenv returns null for an unset variable and a std::string can't be built from null.
std::string SourceContent() {
    const char* root = std::getenv("FACETTA_TEST_SOURCE");
    return root ? std::string(root) + "/assets/content" : ContentFolder();
}

// Gives each test a private folder of content files to damage and the helpers to do it. GoogleTest
// builds a new fixture object per test, so damage done in one test is not seen by the next, and
// SourceContent() itself is only read.
class ContentLoaderTest : public plat::test::EngineFixture {
protected:
    // A copy of the game's content that a case can break.
    ContentLoaderTest() {
        // Files are copied flat, by name. directory_iterator does not descend into subfolders and
        // copy_file throws on a directory, so this relies on the content folder holding plain
        // files only.
        for (const auto& entry : fs::directory_iterator(SourceContent()))
            fs::copy_file(entry.path(), copy.path() / entry.path().filename());
    }
    // Returns the raw text of the copied file. The stream is not checked, so a file that can't be
    // opened comes back as an empty string and not as a failure.
    std::string Read(const std::string& file) {
        std::ifstream in(copy.path() / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole file, since an ofstream truncates by default. The temporary stream is
    // destroyed at the end of the statement, which flushes and closes it, so LoadGameContent can
    // read the new text straight away.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(copy.path() / file) << text;
    }
    // Replaces the first occurrence of `from` in `file`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(file);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        Write(file, text);
    }
    // Members are constructed before the constructor body runs, so the folder is there when the
    // body copies into it.
    plat::test::TempDir copy;
};

TEST_F(ContentLoaderTest, TheGamesContentLoadsAndHoldsWhatTheLevelsNeed) {
    ContentLoadResult r = LoadGameContent(SourceContent());
    // An ASSERT and not an EXPECT: the next line dereferences the content, which is empty after a
    // failed load. The loader's error line is printed as the reason.
    ASSERT_TRUE(r.content) << r.error;
    const GameContent& c = *r.content;
    EXPECT_GE(c.requirements.containerDatas.size(), 8u);
    EXPECT_GE(c.requirements.colorsList.size(), 8u);
    EXPECT_EQ(c.requirements.requestItems.size(), 7u);
    std::set<int> types;
    bool femaleOnly = false;
    for (const auto& item : c.requirements.requestItems) {
        types.insert(int(item.type));
        femaleOnly = femaleOnly || item.charcterSex == CharcterSex::female;
    }
    // Seven items with seven distinct types means that no type occurs twice.
    EXPECT_EQ(types.size(), 7u);
    EXPECT_TRUE(femaleOnly);
    // The hand items and their pictures are parallel lists, as are the colour components and
    // colorsList below, so a difference in length would leave an entry without its partner.
    EXPECT_EQ(c.handItems.size(), c.requirements.attachedItemSprites.size());
    EXPECT_EQ(c.colorData.colorComponents.size(), c.requirements.colorsList.size());
    ASSERT_GE(c.charcters.size(), 4u);
    // The set drops repeated pairs, so four or more customers must still cover all four
    // combinations of two sexes and two types.
    std::set<std::pair<int, int>> kinds;
    for (const auto& ch : c.charcters) kinds.insert({int(ch.charcterSex), int(ch.charcterType)});
    EXPECT_EQ(kinds.size(), 4u);  // both sexes, both age groups
    EXPECT_GE(c.avatars.avatarsSprites.size(), 8u);
    EXPECT_GE(c.avatarsNames.names.size(), 30u);
    EXPECT_GE(c.orderPhrases.part1.size(), 6u);
    EXPECT_GE(c.orderPhrases.part2.size(), 6u);
    EXPECT_GE(c.orderPhrases.part3.size(), 6u);
    // The phrases carry avatar data of their own, which has to agree with the avatars loaded
    // separately.
    EXPECT_EQ(c.orderPhrases.avatars_Data.avatarsSprites, c.avatars.avatarsSprites);
    ASSERT_TRUE(c.colorData.colorComponents[0].mat2);
    EXPECT_EQ(c.colorData.colorComponents[0].mat2->shader(), plat::ShaderKind::Gem);
}

using Json = nlohmann::json;

// One way to break one file. The loop looks at rawText first and calls change only when rawText is
// empty, so a row may leave change as nullptr only if it fills rawText; calling an empty
// std::function throws.
struct BreakCase {
    const char* what;
    std::string file;
    std::function<void(Json&)> change;  // applied to the parsed good file
    std::string expected;               // the one line must contain this
    std::string rawText = {};           // instead: the file's whole text ("-" deletes it)
};

// Drops entries from the end, so those that stay keep their indices. A list that already has n
// entries or fewer is left as it is.
void Truncate(Json& list, size_t n) {
    while (list.size() > n) list.erase(list.size() - 1);
}

// Changes only the items whose value equals `from`. The non-const operator[] inserts a null for an
// absent key, so the key should exist in each item of the list.
void SetAll(Json& list, const char* key, const Json& from, const Json& to) {
    for (Json& item : list)
        if (item[key] == from) item[key] = to;
}

TEST_F(ContentLoaderTest, EveryBrokenFileStopsWithOneLineNamingFileAndField) {
    const BreakCase cases[] = {
        {"missing file", "names.json", nullptr, "names.json: (file): missing", "-"},
        {"not JSON", "words.json", nullptr, "words.json: (file): is not valid JSON",
         "{ \"goodWords\": [\"Wow\", "},
        {"not an object", "avatars.json", nullptr, "avatars.json: (file): must hold a JSON object",
         "[1, 2]"},
        {"missing field", "phrases.json", [](Json& j) { j.erase("part2"); },
         "phrases.json: part2: missing"},
        {"wrong type", "requirements.json",
         [](Json& j) { j["requestItems"][0]["activateBlueBG"] = "no"; },
         "requirements.json: requestItems[0].activateBlueBG: must be true or false"},
        {"a text where a list belongs", "names.json", [](Json& j) { j["names"] = "Ada"; },
         "names.json: names: must be a list, found string"},
        {"a number where a text belongs", "avatars.json",
         [](Json& j) { j["avatarsSprites"][2] = 3; },
         "avatars.json: avatarsSprites[2]: must be a text, found number"},
        {"unknown value", "hand_items.json",
         [](Json& j) { j["items"][0]["bodyAttachmentType"] = "toe"; },
         "hand_items.json: items[0].bodyAttachmentType: unknown value \"toe\""},
        {"bad colour", "requirements.json", [](Json& j) { j["colorsList"][0][1] = 2; },
         "requirements.json: colorsList[0]: colour components must be numbers from 0 to 1"},
        {"unknown shader", "colors.json",
         [](Json& j) { j["colorComponents"][1]["mat2"]["shader"] = "Glass"; },
         "colors.json: colorComponents[1].mat2.shader: unknown value \"Glass\""},
        {"too few diamond kinds", "requirements.json",
         [](Json& j) { Truncate(j["containerDatas"], 6); },
         "requirements.json: containerDatas: needs at least 7 entries, found 6"},
        {"too few shelf items", "requirements.json",
         [](Json& j) { Truncate(j["requestItems"], 5); },
         "requirements.json: requestItems: needs at least 6 entries, found 5"},
        {"no male or none shelf item", "requirements.json",
         [](Json& j) {
             // SetAll matches one value per call, so two passes are needed. After both, neither
             // none nor male is left in the list, which is the state the loader must refuse.
             SetAll(j["requestItems"], "charcterSex", "none", "female");
             SetAll(j["requestItems"], "charcterSex", "male", "female");
         },
         "requirements.json: requestItems: needs at least one item marked male or none"},
        {"no male hand item", "hand_items.json",
         [](Json& j) { SetAll(j["items"], "charcterSex", "male", "none"); },
         "hand_items.json: items: needs at least one item marked male"},
        {"hand templates and pictures differ", "hand_items.json",
         [](Json& j) { j["items"].erase(j["items"].size() - 1); },
         "hand_items.json: items: must match requirements.json attachedItemSprites one to one (6), found 5"},
        {"colour lists in another order", "colors.json",
         [](Json& j) { std::swap(j["colorComponents"][0], j["colorComponents"][1]); },
         "colors.json: colorComponents[0].color: differs from requirements.json colorsList[0]"},
        {"a box material short", "colors.json",
         [](Json& j) { j["containersMaterials"].erase(0); },
         "colors.json: containersMaterials: needs one box material per colour (8), found 7"},
        {"no bad emoji", "emojis.json",
         [](Json& j) { SetAll(j["emojis"], "good", false, true); },
         "emojis.json: emojis: needs at least one bad emoji"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores all files before each case, overwriting the last damage and bringing back a
        // deleted file. Without this the loader could stop at an earlier case's file and report
        // the wrong line.
        for (const auto& entry : fs::directory_iterator(SourceContent()))
            fs::copy_file(entry.path(), copy.path() / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        // The "-" marker has to be tested before the non-empty check, or it would be written into
        // the file as its text.
        if (c.rawText == "-") {
            fs::remove(copy.path() / c.file);
        } else if (!c.rawText.empty()) {
            Write(c.file, c.rawText);
        } else {
            // Parsing works here because the file was restored just above. The change is made on
            // the parsed tree, so the result is still valid JSON and only the intended field is
            // wrong.
            Json j = Json::parse(Read(c.file));
            c.change(j);
            Write(c.file, j.dump(2));
        }
        ContentLoadResult r = LoadGameContent(copy.str());
        EXPECT_FALSE(r.content);
        // rfind with position 0 can only match at the very start, so a result of 0 means that the
        // line begins with this prefix.
        EXPECT_EQ(r.error.rfind("Content error in ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// Two failed Get calls must give one log line, so the second call may return null again but not
// repeat the message.
TEST_F(ContentLoaderTest, TheStoreLogsTheLineOnceAndReportsNoContent) {
    fs::remove(copy.path() / "words.json");
    setenv("FACETTA_CONTENT_DIR", copy.str().c_str(), 1);
    // The store is reached through static calls and outlives a single test, so it is emptied
    // before the first Get and again at the end, once the variable is unset.
    GameContentStore::Set(std::nullopt);
    EXPECT_EQ(GameContentStore::Get(), nullptr);
    EXPECT_EQ(GameContentStore::Get(), nullptr);
    EXPECT_EQ(log.CountContaining("Content error in words.json: (file): missing"), 1);
    EXPECT_NE(GameContentStore::lastError().find("words.json"), std::string::npos);
    unsetenv("FACETTA_CONTENT_DIR");
    GameContentStore::Set(std::nullopt);
}

TEST(ShelfItemSpriteTest, OnePictureAlwaysThatOneSeveralAllAppear) {
    plat::test::TempDir unused;
    plat::Engine engine(plat::EngineConfig{1.0 / 60, 1.0 / 3, 0.02, 8, 42});
    ShelfItemSprite one;
    one.sprites = {"only"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(one.GetRandomSprite(), "only");
    ShelfItemSprite several;
    several.sprites = {"a", "b", "c"};
    std::set<std::string> seen;
    // With even odds, one given picture is missed in 200 draws with a chance of (2/3)^200, about
    // 6e-36, so a picture that never shows up points to the selection and not to bad luck.
    for (int i = 0; i < 200; ++i) seen.insert(several.GetRandomSprite());
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
