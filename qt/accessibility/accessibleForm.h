#pragma once

// What assistive technology (a screen reader, through AT-SPI) is told about
// the game window: the window is a frame named by its caption; the four bet
// buttons are radio buttons in one group named 押注, each named by its lane
// and telling its place among the four; each runner is an image named by its
// lane whose description tells how far it has come. Everything is read from
// the form as it stands.
namespace window {

// Installs the accessible interfaces above for every window that is a
// FormView. Call once, after the application object.
void installAccessibility();

} // namespace window
