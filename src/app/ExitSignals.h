#pragma once
// HUP (the terminal closed), INT (Ctrl+C) and TERM (the session ends) end the run the way the
// window's close button does: the loop stops, the scene is left (so the word search saves), the
// settings are written and the program exits with 0. A closed pipe (SIGPIPE) ends nothing.
namespace zintaro {

class ExitSignals {
public:
    // Before the window is opened: the window library then leaves these signals to us.
    static void install();
    // The signal that came, 0 while none did.
    static int received();
};

} // namespace zintaro
