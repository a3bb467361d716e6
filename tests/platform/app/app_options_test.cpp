/*
 * Feeds command lines to ParseAppOptions and checks either the fields it fills in or the error it
 * reports. Options the platform does not know itself must be declared by the caller, and are read
 * back by name.
 */
#include "platform/app/app_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

// Puts a program name in front, as in a real argv; the parser skips it, while any other loose word
// is refused.
bool Parse(std::vector<const char*> args, AppOptions& o, std::string& err,
           const std::vector<ExtraOption>& known = {}) {
    args.insert(args.begin(), "facetta");
    return ParseAppOptions(int(args.size()), args.data(), o, err, known);
}

TEST(AppOptions, ReadsEveryOptionInBothSpellings) {
    AppOptions o;
    std::string err;
    // The flag in each extra option says whether it takes a value: "autoplay" consumes the 3,
    // "autoplay-sloppy" stands alone.
    ASSERT_TRUE(Parse({"--offscreen", "--data-dir", "/tmp/d", "--cache-dir=/tmp/c", "--seed", "42",
                       "--frames=120", "--dump-scene", "s.json", "--log", "l.txt", "--size",
                       "300x500", "--fixed-dt", "0.05", "--pace=0.01", "--autoplay", "3", "--autoplay-sloppy"},
                      o, err, {{"autoplay", true}, {"autoplay-sloppy", false}}))
        << err;
    EXPECT_EQ(o.mode, RunMode::Offscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.cacheDir, "/tmp/c");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dumpScene, "s.json");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 500);
    EXPECT_DOUBLE_EQ(o.fixedFrameTime, 0.05);
    EXPECT_DOUBLE_EQ(o.paceSeconds, 0.01);
    EXPECT_EQ(o.Extra("autoplay"), "3");
    EXPECT_TRUE(o.Has("autoplay-sloppy"));
}

TEST(AppOptions, RefusesBadInputWithOneClearLine) {
    // Covers missing values, non-numbers and values out of range. A pace of 0.01 is accepted
    // above, but 0 and 2 are not; a seed must be plain digits, so 1e3 fails.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "-1"}, {"--frames", "ten"}, {"--seed"},          {"--size", "10x"},
        {"--size", "0x0"},  {"--bogus"},         {"stray"},           {"--fixed-dt", "0"},
        {"--seed", "1e3"},  {"--size", "99999x100"}, {"--pace", "0"},   {"--pace", "2"},
        {"--pace"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        std::string err;
        EXPECT_FALSE(Parse(args, o, err)) << args[0];
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace plat
