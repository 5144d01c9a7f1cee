#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// What the window's talks with an X11 window manager share.
namespace window {

// An xcb reply, which the caller frees.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The application's X server, where it runs on one; null elsewhere (the
// offscreen platform may offer the X11 interface too, with no connection).
xcb_connection_t* x11Connection();

// The atom of that name, XCB_ATOM_NONE if the server cannot say.
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

} // namespace window
