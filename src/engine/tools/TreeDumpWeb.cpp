// In the browser the page can ask for the running scene's objects, as --dump-tree writes them
// at the end of a desktop run: a browser check finds what to tap by name, and a person can
// look at a scene from the browser's console (UTF8ToString(_zintaro_tree())).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/tools/TreeDump.h"

// The text lives until the next call; empty before the program has a runtime.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zintaro_tree() {
    static std::string json;
    json = engine::Runtime::exists() ? engine::TreeDump::toJson(engine::Runtime::current()) : std::string();
    return json.c_str();
}
#endif
