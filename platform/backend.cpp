/*
 * Defaults for a backend without windows: creating calls return null and handle queries return
 * nothing. WorkAreas and ShowsOutput build on other virtual calls, so overriding DesktopRect or
 * ClientRect changes their answers too.
 */
#include "platform/backend.h"

namespace platform {

std::unique_ptr<FullScreenDisplay> Backend::OpenFullScreen(const FullScreenRequest&) {
  return nullptr;
}

WindowEdges Backend::DesktopRect() {
  return {};
}

std::vector<WindowEdges> Backend::WorkAreas() {
  // The list holds one rectangle even when DesktopRect is not overridden; that rectangle is then
  // empty.
  return {DesktopRect()};
}

std::optional<WindowEdges> Backend::ClientRect(NativeHandle) {
  return std::nullopt;
}

std::optional<WindowEdges> Backend::WindowRect(NativeHandle) {
  return std::nullopt;
}

bool Backend::ShowsOutput(NativeHandle window) {
  return ClientRect(window).has_value();
}

std::unique_ptr<ToolkitWindow> Backend::CreateToolkitWindow(const std::string&, int32_t, int32_t,
                                                            int32_t, int32_t, WindowStyle) {
  return nullptr;
}

void Backend::MakeVisibleChild(NativeHandle, NativeHandle) {}

std::unique_ptr<Control> Backend::CreateControl(ControlKind, const std::string&, int32_t, int32_t,
                                                int32_t, int32_t, ToolkitWindow&) {
  return nullptr;
}

std::unique_ptr<Canvas> Backend::CreateCanvas(int32_t, int32_t, int32_t, int32_t, ToolkitWindow&,
                                              bool) {
  return nullptr;
}

std::unique_ptr<Canvas> Backend::AttachCanvas(NativeHandle) {
  return nullptr;
}

std::optional<NativeHandle> Backend::DesktopWindow() {
  // An empty optional compares unequal to every handle, so a test such as DesktopWindow() == host
  // is false here.
  return std::nullopt;
}

}  // namespace platform
