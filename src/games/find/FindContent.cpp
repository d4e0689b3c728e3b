/*
 * Holds the fixed tables behind each difficulty and hands them out by number. rulesFor returns a
 * fresh copy of the timing and meter values, while pictureSetsFor returns a reference to one of
 * three constant tables. setPictures flattens the table that pictureSetsFor picks, so both agree
 * on how a difficulty maps to its sets.
 */
#include "games/find/FindContent.h"

#include <algorithm>

namespace zintaro::find {

// Values follow the field order of DifficultyRules. From an empty meter, a gain of 0.25 needs four
// won rounds and 0.2 needs five, if none times out. Difficulty 3 gives 10 s at first and 12 s
// later.
DifficultyRules rulesFor(int difficulty) {
    switch (difficulty) {
    case 1: return {1.3f, 15, 15, 0.25f};
    case 2: return {0.8f, 12, 12, 0.2f};
    default: return {0.6f, 10, 12, 0.2f};
    }
}

namespace {

// One colour each: red, yellow, green, blue, purple, pink, brown, orange.
const std::vector<PictureSet> kEasy = {
    {"apple", "banana", "frog", "whale", "grapes", "pig", "bear", "carrot"},
    {"strawberry", "chick", "cactus", "dolphin", "octopus", "teddy_bear", "orange"},
    {"ladybug", "sun", "tree", "droplet", "unicorn", "cookie", "basketball"},
    {"car", "lemon", "turtle", "fish", "balloon", "cupcake", "fox"},
};

// One kind of thing, in many colours.
const std::vector<PictureSet> kMedium = {
    {"apple", "banana", "grapes", "watermelon", "pineapple", "cherries", "lemon", "strawberry", "kiwi", "peach"},
    {"car", "bus", "taxi", "train", "airplane", "rocket", "bicycle", "ship", "tractor", "helicopter"},
    {"dog", "cat", "rabbit", "frog", "pig", "cow", "penguin", "owl", "elephant", "monkey"},
    {"pizza", "hamburger", "fries", "cake", "ice_cream", "doughnut", "cookie", "cheese", "egg", "bread"},
    {"fish", "tropical_fish", "octopus", "crab", "dolphin", "whale", "turtle", "shell", "seal", "snail"},
};

// One colour or one shape: only a close look tells them apart.
const std::vector<PictureSet> kHard = {
    {"apple", "strawberry", "cherries", "tomato", "ladybug", "crab", "rose", "mushroom"},
    {"banana", "lemon", "chick", "corn", "cheese", "shining_star", "sunflower", "honey"},
    {"green_apple", "pear", "frog", "cucumber", "broccoli", "kiwi", "clover", "cactus", "avocado"},
    {"cat", "tiger", "lion", "dog", "hamster", "mouse", "fox", "bear", "cow", "monkey"},
    {"orange", "basketball", "carrot", "peach", "mango", "fox", "tiger", "maple_leaf"},
    {"cake", "cupcake", "doughnut", "cookie", "ice_cream", "birthday_cake", "pancakes", "croissant"},
    {"car", "taxi", "police_car", "racing_car", "bus", "ambulance", "fire_engine", "truck"},
};

} // namespace

// The reference stays valid while the program runs, but the tables are built during static
// initialization, so static initializers in other files must not call this.
const std::vector<PictureSet>& pictureSetsFor(int difficulty) {
    switch (difficulty) {
    case 1: return kEasy;
    case 2: return kMedium;
    default: return kHard;
    }
}

std::vector<std::string> setPictures(int difficulty) {
    std::vector<std::string> out;
    // The first mention fixes a name's place: "fox" and "tiger" stand in two hard sets and come
    // out once, among the animals. The linear search is cheap for lists of a few dozen names.
    for (const PictureSet& set : pictureSetsFor(difficulty))
        for (const std::string& name : set)
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    return out;
}

} // namespace zintaro::find
