#include "window/x11/frameExtents.h"

#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace window {

namespace {

template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window property, empty if it is not set.
QList<uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QList<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace

std::optional<QMarginsF> expectedFrame(QWidget* window)
{
    // The offscreen platform may offer the X11 interface too, with no connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection()
                                                                                                 : nullptr;
    if (!connection || window->isVisible())
        return std::nullopt;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    // Only a window manager that says it answers is asked (EWMH
    // _NET_REQUEST_FRAME_EXTENTS); it sets _NET_FRAME_EXTENTS on the window.
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    if (!cardinals(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return std::nullopt;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // A window manager answers within a few round trips; one that does not
    // costs at most this wait, once, and the window is then centred as if
    // it had no frame.
    constexpr int kTries = 50;
    constexpr int kPauseMs = 4;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const QList<uint32_t> ltrb = cardinals(connection, id, extents, XCB_ATOM_CARDINAL);
        // The window manager counts the screen's pixels, the window's geometry
        // logical ones: at scale 2 a logical pixel is two of the screen's.
        if (ltrb.size() == 4)
            return QMarginsF(ltrb[0], ltrb[2], ltrb[1], ltrb[3]) / window->windowHandle()->devicePixelRatio();
        QThread::msleep(kPauseMs);
    }
    return std::nullopt;
}

} // namespace window
