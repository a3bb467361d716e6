/*
 * Drives and inspects another program's window over a separate X connection. Connect checks the
 * display and the test extension before it hands out a session, and the destructor closes that
 * connection. A test normally turns a title into a window id with FindWindow, then passes the id
 * to Where, Grab or Resize. Pointer and resize requests are only flushed, so Sync must follow when
 * the server has to have handled them. Window positions and pointer moves share root coordinates,
 * so a point inside a window is Where's origin plus an offset.
 */
#include "tests/window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>

namespace windowtest {
namespace {

// The shift that brings a channel mask's lowest bit to bit 0, and the channel's width.
void MaskShape(unsigned long mask, int& shift, int& bits) {
    shift = 0;
    bits = 0;
    // A zero mask has no lowest set bit, so the loop below would never end.
    if (!mask) return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    // Counts one unbroken run of ones: mask 0x7E0 gives shift 5 and 6 bits.
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
}

// Stretches a channel of any width to 0..255, so full intensity is 255 at every depth. With 5
// bits, 31 becomes 255 and 16 becomes 16 * 255 / 31 = 131.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    int shift = 0, bits = 0;
    MaskShape(mask, shift, bits);
    if (bits == 0) return 0;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = (1ul << bits) - 1;
    return static_cast<std::uint8_t>(value * 255 / top);
}

// A failed request (a window that went away, a read of pixels off the screen) is the test's to
// notice, not a reason for Xlib to end the process.
int LastError = 0;
int OnXError(Display*, XErrorEvent* e) {
    LastError = e->error_code;
    return 0;
}

}  // namespace

std::unique_ptr<XSession> XSession::Connect(std::string& why) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        why = "DISPLAY is not set";
        return nullptr;
    }
    Display* display = XOpenDisplay(name);
    if (!display) {
        why = std::string("cannot open the display ") + name;
        return nullptr;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        why = "the X server has no test extension";
        return nullptr;
    }
    // Xlib keeps one error handler for the whole process, so this covers every display connection,
    // not just this one.
    XSetErrorHandler(OnXError);
    return std::unique_ptr<XSession>(new XSession(display));
}

XSession::~XSession() {
    if (display_) XCloseDisplay(display_);
}

// Tests the node itself before its children. A node with the right title that is not viewable
// doesn't end the search; its children are still tried.
unsigned long XSession::Search(unsigned long node, const std::string& title, int depth) {
    char* name = nullptr;
    if (XFetchName(display_, node, &name) && name) {
        const bool match = title == name;
        XFree(name);
        XWindowAttributes a;
        if (match && XGetWindowAttributes(display_, node, &a) && a.map_state == IsViewable) return node;
    }
    // The root is depth 0, so windows down to depth 5 have their titles checked but nothing below
    // them is visited.
    if (depth > 4) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, node, &root, &parent, &children, &count)) return 0;
    unsigned long found = 0;
    // Stops at the first hit, yet still reaches the XFree below, since the child list belongs to
    // the caller.
    for (unsigned int i = 0; i < count && !found; ++i) found = Search(children[i], title, depth + 1);
    if (children) XFree(children);
    return found;
}

unsigned long XSession::FindWindow(const std::string& title) {
    return Search(DefaultRootWindow(display_), title, 0);
}

Box XSession::Where(unsigned long window) {
    Box box;
    XWindowAttributes a;
    // A failed query gives the all-zero Box.
    if (!XGetWindowAttributes(display_, window, &a)) return box;
    Window child = 0;
    // The x and y in the attributes are relative to the parent, which may be a window manager's
    // frame, so the window's own origin is translated to the root instead.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &box.x, &box.y, &child);
    box.width = a.width;
    box.height = a.height;
    return box;
}

int XSession::screenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XSession::screenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

void XSession::MovePointer(int rootX, int rootY) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XFlush(display_);
}

// The press lands wherever the pointer is, so call MovePointer first; a click is a call with true,
// then one with false.
void XSession::Button(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XFlush(display_);
}

void XSession::Resize(unsigned long window, int width, int height) {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
}

plat::Image XSession::Grab(unsigned long window) {
    plat::Image out;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window, &a) || a.width <= 0 || a.height <= 0) return out;
    // Only the part of the window on the screen can be read.
    const Box box = Where(window);
    // On a 1920-wide screen, a 400-wide window at x = 1800 yields 120 columns.
    const int width = std::min(a.width, screenWidth() - box.x);
    const int height = std::min(a.height, screenHeight() - box.y);
    // The clipping trims only the right and bottom edges, so a window that starts left of or above
    // the screen gives an empty image.
    if (box.x < 0 || box.y < 0 || width <= 0 || height <= 0) return out;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return out;
    out.width = width;
    out.height = height;
    out.channels = 3;
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 3);
    size_t i = 0;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // The masks come from the image, so the channel order follows the server's pixel
            // layout.
            out.pixels[i++] = Channel(p, image->red_mask);
            out.pixels[i++] = Channel(p, image->green_mask);
            out.pixels[i++] = Channel(p, image->blue_mask);
        }
    XDestroyImage(image);
    return out;
}

void XSession::SetDpi(int dpi) {
    const Window root = DefaultRootWindow(display_);
    const Atom resources = XInternAtom(display_, "RESOURCE_MANAGER", False);
    if (dpi <= 0) {
        // Zero or less deletes the whole property, with any other resources in it.
        XDeleteProperty(display_, root, resources);
    } else {
        const std::string text = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
        XChangeProperty(display_, root, resources, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    }
    // Waits for the server, so a program started after this call finds the new value.
    XSync(display_, False);
}

void XSession::Sync() { XSync(display_, False); }

}  // namespace windowtest
