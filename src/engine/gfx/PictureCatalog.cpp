/*
 * Holds the fixed list of named pictures and answers lookups by name and by category. The rows are
 * compile-time literals; the first query copies them into one set of tables, which is then only
 * read, so callers may keep the references and pointers they get until the program exits. Nothing
 * here sorts: the order of the rows is the order callers see, so a new picture belongs in the
 * group of its category. A new picture needs just a row, whereas a new category must also be added
 * to categories() and categoryName().
 */
#include "engine/gfx/PictureCatalog.h"

#include <iterator>
#include <unordered_map>

namespace engine {
namespace {

// Plain pointers to literals let the whole table be constexpr, which an array of PictureInfo with
// its std::string members would not readily allow. The strings are copied into PictureInfo when
// Tables is built.
struct Entry {
    const char* name;
    PictureCategory category;
    // These are ordinary literals, so the \U escapes are stored in the compiler's execution
    // character set. That has to be UTF-8, because EmojiRenderer decodes the text as UTF-8:
    // "\U0001F436" must arrive as the four bytes F0 9F 90 B6.
    const char* emoji;
};

using C = PictureCategory;

// Chosen for small children: friendly, easy to recognise at card size, nothing
// scary, no weapons, drinks for grown-ups, religious or political symbols
// (the three language flags of the menu are the only flags). "\uFE0F" asks for
// the colour presentation where a code point also has a text form.
constexpr Entry kEntries[] = {
    // Animals
    {"dog", C::Animals, "\U0001F436"},
    {"cat", C::Animals, "\U0001F431"},
    {"mouse", C::Animals, "\U0001F42D"},
    {"hamster", C::Animals, "\U0001F439"},
    {"rabbit", C::Animals, "\U0001F430"},
    {"fox", C::Animals, "\U0001F98A"},
    {"bear", C::Animals, "\U0001F43B"},
    {"panda", C::Animals, "\U0001F43C"},
    {"koala", C::Animals, "\U0001F428"},
    {"tiger", C::Animals, "\U0001F42F"},
    {"lion", C::Animals, "\U0001F981"},
    {"cow", C::Animals, "\U0001F42E"},
    {"pig", C::Animals, "\U0001F437"},
    {"frog", C::Animals, "\U0001F438"},
    {"monkey", C::Animals, "\U0001F435"},
    {"horse", C::Animals, "\U0001F434"},
    {"unicorn", C::Animals, "\U0001F984"},
    {"chicken", C::Animals, "\U0001F414"},
    {"chick", C::Animals, "\U0001F425"},
    {"penguin", C::Animals, "\U0001F427"},
    {"bird", C::Animals, "\U0001F426"},
    {"duck", C::Animals, "\U0001F986"},
    {"owl", C::Animals, "\U0001F989"},
    {"parrot", C::Animals, "\U0001F99C"},
    {"flamingo", C::Animals, "\U0001F9A9"},
    {"swan", C::Animals, "\U0001F9A2"},
    {"peacock", C::Animals, "\U0001F99A"},
    {"bee", C::Animals, "\U0001F41D"},
    {"butterfly", C::Animals, "\U0001F98B"},
    {"ladybug", C::Animals, "\U0001F41E"},
    {"snail", C::Animals, "\U0001F40C"},
    {"turtle", C::Animals, "\U0001F422"},
    {"fish", C::Animals, "\U0001F41F"},
    {"tropical_fish", C::Animals, "\U0001F420"},
    {"octopus", C::Animals, "\U0001F419"},
    {"crab", C::Animals, "\U0001F980"},
    {"dolphin", C::Animals, "\U0001F42C"},
    {"whale", C::Animals, "\U0001F433"},
    {"seal", C::Animals, "\U0001F9AD"},
    {"elephant", C::Animals, "\U0001F418"},
    {"giraffe", C::Animals, "\U0001F992"},
    {"zebra", C::Animals, "\U0001F993"},
    {"hippo", C::Animals, "\U0001F99B"},
    {"camel", C::Animals, "\U0001F42A"},
    {"kangaroo", C::Animals, "\U0001F998"},
    {"sloth", C::Animals, "\U0001F9A5"},
    {"hedgehog", C::Animals, "\U0001F994"},
    {"squirrel", C::Animals, "\U0001F43F\uFE0F"},
    {"sheep", C::Animals, "\U0001F411"},
    {"goat", C::Animals, "\U0001F410"},
    {"dinosaur", C::Animals, "\U0001F995"},

    // Fruit
    {"apple", C::Fruit, "\U0001F34E"},
    {"green_apple", C::Fruit, "\U0001F34F"},
    {"pear", C::Fruit, "\U0001F350"},
    {"orange", C::Fruit, "\U0001F34A"},
    {"lemon", C::Fruit, "\U0001F34B"},
    {"banana", C::Fruit, "\U0001F34C"},
    {"watermelon", C::Fruit, "\U0001F349"},
    {"melon", C::Fruit, "\U0001F348"},
    {"grapes", C::Fruit, "\U0001F347"},
    {"strawberry", C::Fruit, "\U0001F353"},
    {"cherries", C::Fruit, "\U0001F352"},
    {"peach", C::Fruit, "\U0001F351"},
    {"pineapple", C::Fruit, "\U0001F34D"},
    {"mango", C::Fruit, "\U0001F96D"},
    {"kiwi", C::Fruit, "\U0001F95D"},
    {"coconut", C::Fruit, "\U0001F965"},
    {"blueberries", C::Fruit, "\U0001FAD0"},
    {"avocado", C::Fruit, "\U0001F951"},

    // Food
    {"carrot", C::Food, "\U0001F955"},
    {"corn", C::Food, "\U0001F33D"},
    {"broccoli", C::Food, "\U0001F966"},
    {"cucumber", C::Food, "\U0001F952"},
    {"potato", C::Food, "\U0001F954"},
    {"tomato", C::Food, "\U0001F345"},
    {"bread", C::Food, "\U0001F35E"},
    {"croissant", C::Food, "\U0001F950"},
    {"cheese", C::Food, "\U0001F9C0"},
    {"egg", C::Food, "\U0001F95A"},
    {"pancakes", C::Food, "\U0001F95E"},
    {"pizza", C::Food, "\U0001F355"},
    {"hamburger", C::Food, "\U0001F354"},
    {"fries", C::Food, "\U0001F35F"},
    {"hot_dog", C::Food, "\U0001F32D"},
    {"sandwich", C::Food, "\U0001F96A"},
    {"taco", C::Food, "\U0001F32E"},
    {"spaghetti", C::Food, "\U0001F35D"},
    {"rice", C::Food, "\U0001F35A"},
    {"dumpling", C::Food, "\U0001F95F"},
    {"popcorn", C::Food, "\U0001F37F"},
    {"cookie", C::Food, "\U0001F36A"},
    {"cake", C::Food, "\U0001F370"},
    {"birthday_cake", C::Food, "\U0001F382"},
    {"cupcake", C::Food, "\U0001F9C1"},
    {"doughnut", C::Food, "\U0001F369"},
    {"ice_cream", C::Food, "\U0001F366"},
    {"lollipop", C::Food, "\U0001F36D"},
    {"candy", C::Food, "\U0001F36C"},
    {"chocolate", C::Food, "\U0001F36B"},
    {"honey", C::Food, "\U0001F36F"},
    {"milk", C::Food, "\U0001F95B"},
    {"juice", C::Food, "\U0001F9C3"},

    // Vehicles
    {"car", C::Vehicles, "\U0001F697"},
    {"taxi", C::Vehicles, "\U0001F695"},
    {"bus", C::Vehicles, "\U0001F68C"},
    {"police_car", C::Vehicles, "\U0001F693"},
    {"fire_engine", C::Vehicles, "\U0001F692"},
    {"ambulance", C::Vehicles, "\U0001F691"},
    {"truck", C::Vehicles, "\U0001F69A"},
    {"tractor", C::Vehicles, "\U0001F69C"},
    {"racing_car", C::Vehicles, "\U0001F3CE\uFE0F"},
    {"bicycle", C::Vehicles, "\U0001F6B2"},
    {"scooter", C::Vehicles, "\U0001F6F4"},
    {"motorcycle", C::Vehicles, "\U0001F3CD\uFE0F"},
    {"train", C::Vehicles, "\U0001F682"},
    {"tram", C::Vehicles, "\U0001F68B"},
    {"airplane", C::Vehicles, "\u2708\uFE0F"},
    {"helicopter", C::Vehicles, "\U0001F681"},
    {"rocket", C::Vehicles, "\U0001F680"},
    {"sailboat", C::Vehicles, "\u26F5"},
    {"ship", C::Vehicles, "\U0001F6A2"},
    {"speedboat", C::Vehicles, "\U0001F6A4"},
    {"canoe", C::Vehicles, "\U0001F6F6"},
    {"skateboard", C::Vehicles, "\U0001F6F9"},

    // Objects
    {"ball", C::Objects, "\u26BD"},
    {"basketball", C::Objects, "\U0001F3C0"},
    {"tennis", C::Objects, "\U0001F3BE"},
    {"balloon", C::Objects, "\U0001F388"},
    {"gift", C::Objects, "\U0001F381"},
    {"teddy_bear", C::Objects, "\U0001F9F8"},
    {"kite", C::Objects, "\U0001FA81"},
    {"yo_yo", C::Objects, "\U0001FA80"},
    {"puzzle_piece", C::Objects, "\U0001F9E9"},
    {"drum", C::Objects, "\U0001F941"},
    {"guitar", C::Objects, "\U0001F3B8"},
    {"trumpet", C::Objects, "\U0001F3BA"},
    {"violin", C::Objects, "\U0001F3BB"},
    {"umbrella", C::Objects, "\u2602\uFE0F"},
    {"glasses", C::Objects, "\U0001F453"},
    {"sunglasses", C::Objects, "\U0001F576\uFE0F"},
    {"crown", C::Objects, "\U0001F451"},
    {"cap", C::Objects, "\U0001F9E2"},
    {"shoe", C::Objects, "\U0001F45F"},
    {"sock", C::Objects, "\U0001F9E6"},
    {"t_shirt", C::Objects, "\U0001F455"},
    {"dress", C::Objects, "\U0001F457"},
    {"scarf", C::Objects, "\U0001F9E3"},
    {"backpack", C::Objects, "\U0001F392"},
    {"book", C::Objects, "\U0001F4D6"},
    {"pencil", C::Objects, "\u270F\uFE0F"},
    {"crayon", C::Objects, "\U0001F58D\uFE0F"},
    {"paintbrush", C::Objects, "\U0001F58C\uFE0F"},
    {"key", C::Objects, "\U0001F511"},
    {"light_bulb", C::Objects, "\U0001F4A1"},
    {"alarm_clock", C::Objects, "\u23F0"},
    {"bell", C::Objects, "\U0001F514"},
    {"phone", C::Objects, "\U0001F4F1"},
    {"camera", C::Objects, "\U0001F4F7"},
    {"television", C::Objects, "\U0001F4FA"},
    {"magnet", C::Objects, "\U0001F9F2"},
    {"toothbrush", C::Objects, "\U0001FAA5"},
    {"soap", C::Objects, "\U0001F9FC"},
    {"bucket", C::Objects, "\U0001FAA3"},
    {"chair", C::Objects, "\U0001FA91"},
    {"bed", C::Objects, "\U0001F6CF\uFE0F"},
    {"house", C::Objects, "\U0001F3E0"},
    {"teapot", C::Objects, "\U0001FAD6"},
    {"magnifying_glass", C::Objects, "\U0001F50D"},
    {"envelope", C::Objects, "\u2709\uFE0F"},

    // Nature
    {"sun", C::Nature, "\u2600\uFE0F"},
    {"moon", C::Nature, "\U0001F319"},
    {"shining_star", C::Nature, "\U0001F31F"},
    {"cloud", C::Nature, "\u2601\uFE0F"},
    {"rainbow", C::Nature, "\U0001F308"},
    {"snowflake", C::Nature, "\u2744\uFE0F"},
    {"snowman", C::Nature, "\u26C4"},
    {"droplet", C::Nature, "\U0001F4A7"},
    {"wave", C::Nature, "\U0001F30A"},
    {"earth", C::Nature, "\U0001F30D"},
    {"mountain", C::Nature, "\U0001F3D4\uFE0F"},
    {"island", C::Nature, "\U0001F3DD\uFE0F"},
    {"tree", C::Nature, "\U0001F333"},
    {"fir_tree", C::Nature, "\U0001F332"},
    {"palm_tree", C::Nature, "\U0001F334"},
    {"cactus", C::Nature, "\U0001F335"},
    {"sunflower", C::Nature, "\U0001F33B"},
    {"tulip", C::Nature, "\U0001F337"},
    {"rose", C::Nature, "\U0001F339"},
    {"hibiscus", C::Nature, "\U0001F33A"},
    {"cherry_blossom", C::Nature, "\U0001F338"},
    {"blossom", C::Nature, "\U0001F33C"},
    {"seedling", C::Nature, "\U0001F331"},
    {"clover", C::Nature, "\U0001F340"},
    {"maple_leaf", C::Nature, "\U0001F341"},
    {"mushroom", C::Nature, "\U0001F344"},
    {"shell", C::Nature, "\U0001F41A"},
    {"feather", C::Nature, "\U0001FAB6"},
    {"rock", C::Nature, "\U0001FAA8"},
    {"wood", C::Nature, "\U0001FAB5"},

    // Flags: the three languages of the app.
    {"flag_china", C::Flags, "\U0001F1E8\U0001F1F3"},
    {"flag_spain", C::Flags, "\U0001F1EA\U0001F1F8"},
    {"flag_portugal", C::Flags, "\U0001F1F5\U0001F1F9"},
};

// The three members describe the same rows: names[i] equals all[i].name, and index maps that name
// back to i. The index keys are views into the strings held by all, so all must not grow, shrink
// or be reordered once the index is filled. A copy of this struct would be wrong to use on its
// own, as its index would still point at the strings of the source.
struct Tables {
    std::vector<PictureInfo> all;
    std::vector<std::string> names;
    // Keyed by view so that a lookup needs no temporary std::string. The value is a position in
    // all, not a pointer.
    std::unordered_map<std::string_view, std::size_t> index;

    Tables() {
        // Sized up front, so that the rows are copied in with a single allocation of the vector.
        all.reserve(std::size(kEntries));
        for (const Entry& e : kEntries) all.push_back({e.name, e.category, e.emoji});
        // The index is filled in a second pass, when all has its final size. Short strings usually
        // keep their characters inside the std::string object itself, so a view taken while the
        // vector could still reallocate might be left dangling.
        for (std::size_t i = 0; i < all.size(); ++i) {
            names.push_back(all[i].name);
            // emplace() keeps the first of two equal names. A name listed twice would therefore
            // appear twice in all and names, while find() would only ever reach the earlier row.
            index.emplace(all[i].name, i);
        }
    }
};

const Tables& tables() {
    // Built on the first call, which the language makes safe when several threads arrive together.
    // It also lets static initialisers in other files use the catalogue, whatever order they run
    // in.
    static const Tables t;
    return t;
}

} // namespace

const std::vector<PictureInfo>& PictureCatalog::all() { return tables().all; }
const std::vector<std::string>& PictureCatalog::names() { return tables().names; }

// Scans the whole table and returns copies in table order, so the caller owns the result. Flags
// gives "flag_china", "flag_spain", "flag_portugal"; a category without rows gives an empty
// vector.
std::vector<std::string> PictureCatalog::namesInCategory(PictureCategory category) {
    std::vector<std::string> out;
    for (const PictureInfo& p : all())
        if (p.category == category) out.push_back(p.name);
    return out;
}

std::vector<std::string> PictureCatalog::namesInCategory(std::string_view category) {
    // The text is matched exactly and case counts: "flags" finds the flags, "Flags" finds nothing.
    // Only the values in categories() are tried, so a category left out of that list cannot be
    // reached by its text. The call inside the loop passes the enum and so goes to the overload
    // above, not back into this one.
    for (PictureCategory c : categories())
        if (categoryName(c) == category) return namesInCategory(c);
    return {};
}

// Takes the exact name and returns a pointer into the shared table, which the caller must not
// delete. For "cat", the second row, the index gives 1 and the result is &all[1]. contains() and
// EmojiRenderer::render() both rely on nullptr for an unknown name.
const PictureInfo* PictureCatalog::find(std::string_view name) {
    const auto& t = tables();
    const auto it = t.index.find(name);
    return it == t.index.end() ? nullptr : &t.all[it->second];
}

const std::vector<PictureCategory>& PictureCatalog::categories() {
    // Kept by hand in the order of the enum and of the groups in kEntries. The compiler does not
    // notice when a new enumerator is absent from here.
    static const std::vector<PictureCategory> list = {C::Animals, C::Fruit,   C::Food, C::Vehicles,
                                                      C::Objects, C::Nature, C::Flags};
    return list;
}

std::string_view PictureCatalog::categoryName(PictureCategory category) {
    // There is no default case, so that compilers which check switches over enums can warn when an
    // enumerator has no name. The returned views refer to literals and stay valid for the whole
    // run.
    switch (category) {
    case C::Animals: return "animals";
    case C::Fruit: return "fruit";
    case C::Food: return "food";
    case C::Vehicles: return "vehicles";
    case C::Objects: return "objects";
    case C::Nature: return "nature";
    case C::Flags: return "flags";
    }
    // Reached only by a value outside the named enumerators, such as one made by a cast. No entry
    // of categories() yields this empty text, so looking up an empty category name finds nothing.
    return "";
}

} // namespace engine
