#pragma once
// Where the program's fonts are. By family through fontconfig, as the rest of the desktop
// finds them, on any distribution; only when fontconfig knows no font of that family, by file
// name in the folders the program was built with (Debian's). ZINTARO_FONT_DIR (folders
// separated by ':') replaces both when it is set and not empty: then only those folders are
// searched, by file name.
#include <string>
#include <vector>

namespace engine {

struct FontWanted {
    const char* family;   // as fontconfig names it, e.g. "Noto Color Emoji"
    bool bold = false;
    const char* fileName; // the file that holds it in the fallback folders
};

namespace FontLookup {

// The font's file, or "" when it is found nowhere.
std::string find(const FontWanted& font);
// Where find() looks for it, for a message: "family "F" (fontconfig) or FILE in DIR:DIR".
std::string searched(const FontWanted& font);

// The folders searched by file name: ZINTARO_FONT_DIR's, or else the build's.
std::vector<std::string> folders();
// The first folder/fileName among folders() that is a file; "" when none is.
std::string inFolders(const std::string& fileName);

} // namespace FontLookup
} // namespace engine
