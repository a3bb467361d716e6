// The UTF-8 check that keeps stored-settings text writable as JSON.
#include "platform/storage/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, WellFormedAndIllFormedSequences) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
        std::string replaced;
    };
    const std::string r = "\xEF\xBF\xBD";
    // Each byte that cannot belong to a well-formed sequence gets its own U+FFFD, so E2 9C cut off
    // at the end gives two replacements, not one for the pair. The text with a NUL is built with
    // an explicit length of 3, since a plain literal would stop after the "a".
    const std::vector<Case> cases = {
        {"ascii", "plain", true, "plain"},
        {"empty", "", true, ""},
        {"two to four bytes", "é ✓ 🎉 \xF4\x8F\xBF\xBF", true, "é ✓ 🎉 \xF4\x8F\xBF\xBF"},
        {"nul is fine", std::string("a\0b", 3), true, std::string("a\0b", 3)},
        {"lone continuation", "a\x80z", false, "a" + r + "z"},
        {"overlong two bytes", "\xC0\xAF", false, r + r},
        {"overlong three bytes", "\xE0\x80\xAF", false, r + r + r},
        {"surrogate", "\xED\xA0\x80", false, r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, r + r + r + r},
        {"cut at the end", "ok\xE2\x9C", false, "ok" + r + r},
        {"invalid lead", "\xFF", false, r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::IsValidUtf8(c.text), c.valid);
        EXPECT_EQ(plat::ReplaceInvalidUtf8(c.text), c.replaced);
        // The replaced text must itself pass the check, for input that was valid already as well.
        EXPECT_TRUE(plat::IsValidUtf8(plat::ReplaceInvalidUtf8(c.text)));
    }
}

}  // namespace
