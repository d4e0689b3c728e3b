/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, and supplies
 * the help, name and version texts. Flags set a field directly; options with a value take the next
 * argument, which is checked before it is stored. The first bad argument ends the parse with no
 * result and a message in error, which the caller should pass in empty. When an option is
 * repeated, the last one wins.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace zintaro {
namespace {
// Succeeds only when the whole text is a number, so "12x" fails. The integer branch may already
// have written 12 to out by then, so callers must not use out after false.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // Empty text needs its own test: strtod stops at once on the terminator, which would look
        // like a full read.
        if (text.empty() || *end != '\0') return false;
        out = static_cast<T>(v);
        return true;
    } else {
        // from_chars reports a value too large for T as an error, and takes no leading space or
        // plus sign.
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}
// The options that take one text value, and where it goes.
std::optional<std::string>* textOption(CommandLine& cl, const std::string& option) {
    if (option == "--scene") return &cl.scene;
    if (option == "--data-dir") return &cl.dataDir;
    if (option == "--script") return &cl.script;
    if (option == "--screenshot") return &cl.screenshot;
    if (option == "--dump-tree") return &cl.dumpTree;
    if (option == "--frame-cost") return &cl.frameCost;
    // Null sends the parser on to its unknown option error.
    return nullptr;
}
} // namespace

// The text is made from CommandLine.options, the list the manual page is made from too.
const char* usageText() {
    // The included text becomes the returned expression, so it must hold string literals and no
    // statement of its own.
    return
#include "app/CommandLineHelp.inc"
        ;
}

// The build sets the name and the version (the project's).
const char* appName() { return ZINTARO_APP_NAME; }
// The std::string comes first because two plain character pointers cannot be joined with +.
std::string versionText() { return std::string(appName()) + " " + ZINTARO_VERSION; }

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--scene --headless" asks for a scene
        // named "--headless". Advancing i keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Keeps a message that value() has already set: a final "--frames" reports the missing
        // value, not the range.
        auto fail = [&](std::string why) -> std::optional<CommandLine> {
            if (error.empty()) error = std::move(why);
            return std::nullopt;
        };
        std::string v;
        if (a == "--headless") cl.headless = true;
        else if (a == "--physics-debug") cl.physicsDebug = true;
        else if (a == "--loop-stats") cl.loopStats = true;
        else if (a == "--frame-cost-drawn") cl.frameCostDrawn = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0) return fail("--frames needs a whole number >= 0");
            cl.frames = n;
        } else if (a == "--fixed-dt") {
            float s = 0;
            // Written as a negated range so that "nan", which strtod accepts, is refused too.
            if (!value(v) || !parseNumber(v, s) || !(s > 0 && s <= 1)) return fail("--fixed-dt needs seconds in (0, 1]");
            cl.fixedDt = s;
        } else if (a == "--seed") {
            unsigned long long n = 0;
            // A minus sign is refused, since from_chars does not take one for an unsigned type.
            if (!value(v) || !parseNumber(v, n)) return fail("--seed needs a whole number");
            cl.seed = n;
        } else if (a == "--language" || a == "--difficulty") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > 3) return fail(a + " needs 1, 2 or 3");
            (a == "--language" ? cl.language : cl.difficulty) = n;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "1280x720" splits at index 4 into 1280 and 720; "800x600x2" fails because "600x2" is
            // not wholly a number.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                return fail("--size needs WIDTHxHEIGHT");
            }
            cl.width = w;
            cl.height = h;
            // Recorded apart from the numbers, since runApp fits the window to the screen only
            // when no size was given.
            cl.sizeGiven = true;
        } else if (auto* text = textOption(cl, a)) {
            if (!value(v)) return std::nullopt;
            *text = v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return cl;
}

} // namespace zintaro
