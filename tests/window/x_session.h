#pragma once
// A second client of the X server the game's window is on, as a tool like xdotool is: it finds
// the window by its title, moves and presses the pointer through the X test extension (the
// server delivers those events as it would a real mouse's), reads back what the window shows,
// resizes the window as a window manager would, and sets the screen's dots per inch that
// toolkits read at start-up (the "Xft.dpi" resource).
#include <memory>
#include <string>

#include "platform/storage/png_codec.h"

struct _XDisplay;

namespace windowtest {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;  // in root-window coordinates
};

class XSession {
public:
    // Null, with `why` set, when there is no display or it lacks the test extension.
    static std::unique_ptr<XSession> Connect(std::string& why);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // The first mapped window called `title` (searched below the root, depth first); 0 if none.
    unsigned long FindWindow(const std::string& title);
    Box Where(unsigned long window);
    int screenWidth() const;
    int screenHeight() const;

    void MovePointer(int rootX, int rootY);
    void Button(bool down);  // the left button
    void Resize(unsigned long window, int width, int height);
    // RGB, rows from the top; empty when the window cannot be read.
    plat::Image Grab(unsigned long window);
    // Replaces the server's resource string with one that holds only Xft.dpi (0 removes it).
    void SetDpi(int dpi);
    // Waits until the server has handled every request sent so far.
    void Sync();

private:
    explicit XSession(_XDisplay* display) : display_(display) {}
    unsigned long Search(unsigned long node, const std::string& title, int depth);

    _XDisplay* display_ = nullptr;
};

}  // namespace windowtest
