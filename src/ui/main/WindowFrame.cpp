/*
 * Learns the size of a window's frame before the window is mapped. expectedFrame checks that the
 * window manager supports the request, sends it to the root window and then polls the window for
 * the property that answers it. The call blocks its thread meanwhile, for about 200 ms at worst. A
 * build without X11 support gets a stand-alone function that returns zero margins.
 */
#include "ui/main/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(FENWARDE_X11) && QT_CONFIG(xcb)
// Both conditions count: the build must ask for X11, and Qt must have been built with xcb, or its
// native X11 interface is not there.
#define FENWARDE_ASK_X11 1
#endif

#ifdef FENWARDE_ASK_X11
#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace fw::ui {

#ifdef FENWARDE_ASK_X11

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they need free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Sends the request and waits for the server's reply. The 0 lets the server create a name it does
// not know yet, so XCB_ATOM_NONE means that the request failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the running window manager lists `wanted` among what it supports.
bool supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted) {
    // The length is counted in 32-bit units, so this reads up to 4096 atoms.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr));
    // A property that does not exist still gets a reply, with format 0, so the null test alone is
    // not enough.
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == wanted) return true;
    return false;
}

// _NET_FRAME_EXTENTS of the window, once the window manager has set it.
bool frameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents, QMargins& margins) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Four 32-bit values make 16 bytes; anything else counts as not set yet, and the caller goes
    // on polling.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return false;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so the middle two change places: 4, 4, 24, 4 in the
    // property becomes QMargins(4, 24, 4, 4).
    margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])); // left, right, top, bottom
    return true;
}

} // namespace

QMargins expectedFrame(QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return {};
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId()); // made now, not mapped
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return {};
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // Without the check for support, a window manager that ignores the request would cost the full
    // wait below.
    if (!request || !extents || !supports(c, screen->root, request)) return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // Window managers listen on the root window with these masks; the window in question is named
    // inside the message.
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // The answer is a property on the window, usually within a millisecond.
    QElapsedTimer waited;
    waited.start();
    QMargins margins;
    // Each round asks the server anew and then sleeps 1 ms; no Qt events are handled in between.
    while (!frameExtents(c, id, extents, margins)) {
        if (waited.elapsed() > 200) return {};
        QThread::msleep(1);
    }
    return margins;
}

#else

QMargins expectedFrame(QWidget&) { return {}; }

#endif

} // namespace fw::ui
