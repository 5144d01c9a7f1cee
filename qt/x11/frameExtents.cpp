// X11 window managers' answers to what the window asks of its window
// manager, through xcb.
#include "qt/windowManager.h"

#include "qt/x11/connection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <utility>

namespace window {

namespace {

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

// The frame _NET_FRAME_EXTENTS describes, if it is set. The window manager
// counts the screen's pixels, the window's geometry logical ones: at scale 2
// a logical pixel is two of the screen's.
std::optional<QMarginsF> reportedFrame(xcb_connection_t* connection, QWidget* window, xcb_atom_t extents)
{
    const QList<uint32_t> ltrb =
        cardinals(connection, static_cast<xcb_window_t>(window->winId()), extents, XCB_ATOM_CARDINAL);
    if (ltrb.size() != 4)
        return std::nullopt;
    return QMarginsF(ltrb[0], ltrb[2], ltrb[1], ltrb[3]) / window->windowHandle()->devicePixelRatio();
}

// Watches the X events for reports of a window's frame; a child of the
// window, so the watch ends with it.
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, xcb_connection_t* connection, std::function<void(const QMarginsF&)> framed)
        : QObject(window), window_(window), connection_(connection),
          extents_(atom(connection, "_NET_FRAME_EXTENTS")), framed_(std::move(framed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != static_cast<xcb_window_t>(window_->winId()) || notify->atom != extents_)
            return false;
        if (const std::optional<QMarginsF> frame = reportedFrame(connection_, window_, extents_))
            framed_(*frame);
        return false; // Qt reads the frame too
    }

private:
    QWidget* window_;
    xcb_connection_t* connection_;
    xcb_atom_t extents_;
    std::function<void(const QMarginsF&)> framed_;
};

} // namespace

void fixFrame(QWidget* /*window*/)
{
    // Qt gives the window manager the fixed size, which is all it needs.
}

std::optional<QMarginsF> expectedFrame(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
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
    // costs at most this wait, once, and the window is then placed as if it
    // had no frame until the frame is reported (onFrameReported).
    constexpr int kTries = 50;
    constexpr int kPauseMs = 4;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (const std::optional<QMarginsF> frame = reportedFrame(connection, window, extents))
            return frame;
        QThread::msleep(kPauseMs);
    }
    return std::nullopt;
}

void onFrameReported(QWidget* window, std::function<void(const QMarginsF&)> framed)
{
    if (xcb_connection_t* connection = x11Connection())
        new FrameWatch(window, connection, std::move(framed));
}

} // namespace window
