/*
 * Reads a window's pixels from the X display and writes them as a binary PPM (P6). A connection of
 * its own is opened and closed around the read, and X errors are ignored while it is open, so a
 * window unmapped or gone meanwhile gives false instead of ending the test program.
 */
#include "support/ProgramRun.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace testenv {

bool writeWindowPpm(const std::string& windowId, const std::string& path)
{
    if (windowId.empty())
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // A window gone meanwhile is a refused request, not the end of the test program.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // Parsed as decimal; text that is no number gives 0.
    const Window id = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10));
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    // Only a viewable window is read, as XGetImage fails on one that is not mapped.
    if (XGetWindowAttributes(display, id, &attributes) && attributes.map_state == IsViewable)
        image = XGetImage(display, id, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    bool written = false;
    if (image) {
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
            // Scales one channel to 0..255. The mask is shifted down to its lowest set bit: mask
            // 0x1F00 gives shift 8 and mask 0x1F, so a field of 31 becomes 31*255/31 = 255. A zero
            // mask gives 0.
            const auto channel = [](unsigned long pixel, unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<unsigned char>(mask ? ((pixel >> shift) & mask) * 255 / mask : 0);
            };
            for (int y = 0; y < image->height; ++y)
                for (int x = 0; x < image->width; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                                  channel(pixel, image->blue_mask)};
                    std::fwrite(rgb, 1, 3, file);
                }
            written = std::fclose(file) == 0;
        }
        XDestroyImage(image);
    }
    // Waits for the server so that errors from the requests above still reach the ignoring handler
    // before the previous handler is put back.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return written;
}

} // namespace testenv
