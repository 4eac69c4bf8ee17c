#pragma once
// What a window system offers the display modes: toolkit windows and their controls, canvases with
// a drawing surface, and the full-screen display. Each backend implements these types; the hosts
// and the settings dialog only ever see them through this file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dpi_scale.h"
#include "platform/events/event.h"
#include "platform/graphics/surface.h"

namespace platform {

// Native window handles travel as 32-bit integers: on the command line and between processes.
using NativeHandle = int32_t;

// A rectangle as the window system reports it: left, top, right and bottom edges.
struct WindowEdges {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// What a full-screen run asks for. refreshHz -1: no rate requested.
struct FullScreenRequest {
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;
  int32_t refreshHz = -1;
};

enum class WindowStyle {
  // A top-level window with caption, system menu and close box, no minimize or maximize box and no
  // sizing border; the given rectangle is its client area; shown at once.
  kTitledClientArea,
  // No title bar, border or frame; the given rectangle is its outer rectangle; not shown.
  kHidden,
};

class Control;

// A toolkit window. A close request (close box, system menu, Alt+F4, or the window system asking)
// raises window close (16387) with the window as source, and does not destroy it.
//
// A titled window and everything made in it are given in pixels of a 96-dpi screen; the backend
// scales them (ScaleBoxToDpi) to the density of the screen the window is on, and follows it when
// the window moves to a screen of another density.
class ToolkitWindow : public EventSource {
 public:
  // The window system's own handle of the window.
  virtual NativeHandle Handle() const = 0;
  // The density its contents are drawn at, in pixels per inch of the screen's own pixels.
  virtual int32_t Dpi() const { return kBaseDpi; }
  // The outer rectangle (frame included, as far as it is known) in screen coordinates.
  virtual WindowEdges OuterRect() const = 0;
  // Moves the window so that its client area's top-left corner lies at (x, y).
  virtual void MoveClientTo(int32_t x, int32_t y) = 0;
  // A dialog's keys: Escape raises cancelButton's control action; Enter raises the focused push
  // button's, or defaultButton's when the focus is on another control. Windows without keyboard
  // navigation ignore it.
  virtual void SetDialogKeys(const Control& /*defaultButton*/, const Control& /*cancelButton*/) {}
};

enum class ControlKind {
  kCentredLabel,        // static text, raises nothing
  kHorizontalTrackbar,  // a tick mark at every position; control action with the position
  kVerticalStepper,  // up and down arrows, no attached field; control action with the new position
  kTextField,        // one line, sunken edge; control actions as text_field_action says
  kPushButton,       // control action when clicked
};

// A text field's control action carries one of these as data. Edits the program makes itself
// (SetText) raise nothing.
namespace text_field_action {
constexpr int32_t kEdited = 0;     // the user changed the text
constexpr int32_t kFocusLeft = 1;  // the keyboard focus left the field
}  // namespace text_field_action

// A child control of a toolkit window; it raises control actions (8193) with itself as source.
class Control : public EventSource {
 public:
  // Sliders: the positions they can take (the stepper's up arrow raises the position).
  virtual void SetRange(int32_t lowest, int32_t highest) = 0;
  // Sliders: the shown position, kept inside the range.
  virtual void SetPosition(int32_t position) = 0;
  // Labels and text fields: the shown text.
  virtual void SetText(const std::string& text) = 0;
  // Text fields: the text they show now, as the user left it; other controls: empty.
  virtual std::string Text() const = 0;
  virtual void GiveFocus() = 0;
};

// A child drawing area. It raises canvas paint (8194) with itself as source when the window system
// wants it painted (after RequestRedraw, merged, and when uncovered); its mouse and key input
// arrive as events; a close request to it raises application terminate (259). When the density of
// its window changes, its surface is resized and it raises window size (16386) with itself as
// source and its new size in pixels in x and y.
class Canvas : public EventSource {
 public:
  // The client area's surface: inside the border when the canvas has one.
  virtual graphics::Surface& DrawingSurface() = 0;
  // Marks the whole canvas for repainting, without erasing; requests before the paint merge.
  virtual void RequestRedraw() = 0;
  // Finishes the surface's frame and copies what changed to the canvas on screen, pixel for pixel,
  // without waiting for the vertical blank.
  virtual void Present() = 0;
};

// One monitor a full-screen display covers: its rectangle in screen pixels and the surface drawn
// for it, exactly that size.
struct FullScreenMonitor {
  WindowEdges rect;
  graphics::Surface* surface = nullptr;
};

// The full-screen display: every monitor covered, each with a surface of its own, and nothing of
// the desktop left visible. Its input arrives as events with no source, from whichever monitor,
// with mouse positions in screen pixels: one space over all monitors, so a move across a seam
// between two monitors is no jump.
class FullScreenDisplay {
 public:
  virtual ~FullScreenDisplay() = default;
  // The monitors, the primary first. The surfaces stay valid until the layout changes.
  virtual std::vector<FullScreenMonitor> Monitors() = 0;
  // Whether monitors were added, removed, moved or resized since the last call. The display follows
  // such changes by itself, as messages are delivered; the caller then takes Monitors() anew,
  // before it draws again.
  virtual bool TakeLayoutChange() = 0;
  // The pointer is not shown while it is over the display.
  virtual void HidePointer() = 0;
  // How often the key went down (repeats not counted) since the display opened or since the last
  // call; the call clears the count.
  virtual int32_t TakeKeyPressCount(int32_t keyCode) = 0;
  // Whether Present can wait for the display's vertical blank at all.
  virtual bool CanWaitForVerticalBlank() const = 0;
  // False while nobody can see any monitor: they sleep to save power, or other windows cover
  // each of them whole. Cheap enough to ask every frame.
  virtual bool CanBeSeen() { return true; }
  // Whether the monitor (an index into Monitors()) can be seen; Present leaves out one that cannot.
  virtual bool MonitorCanBeSeen(std::size_t) { return true; }
  // Input has ended the run. Where the session is to lock then, gives the input up (so that the
  // screen locker can take it) and returns once the session is locked, or after a bound: the
  // monitors stay covered until the display goes. Elsewhere returns at once.
  virtual void HandOverAfterInput() {}
  // Finishes the frame of every monitor that can be seen and copies what changed to the screen;
  // first waits for the primary monitor's next vertical blank when asked to and able to.
  virtual void Present(bool afterVerticalBlank) = 0;
};

}  // namespace platform
