#pragma once
// One output as the compositor describes it: its logical rectangle in the space over all outputs
// (from xdg-output where offered, else its mode divided by its scale at the origin), its scale and
// its refresh rate. A description counts once the compositor has sent it whole (wl_output.done).
#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "platform/wayland/logic/output_layout.h"
#include "xdg-output-unstable-v1-client.h"

namespace platform::wayland {

class WaylandOutput {
 public:
  // changed runs after every complete description, the first one included.
  WaylandOutput(wl_output* output, uint32_t globalName,
                std::function<void(WaylandOutput&)> changed);
  ~WaylandOutput();
  WaylandOutput(const WaylandOutput&) = delete;
  WaylandOutput& operator=(const WaylandOutput&) = delete;

  // Logical positions come from here once the manager is known.
  void DescribeWith(zxdg_output_manager_v1* manager);

  wl_output* Get() const { return output_; }
  uint32_t GlobalName() const { return globalName_; }
  bool Described() const { return described_; }
  const LogicalRect& Logical() const { return logical_; }
  int32_t Scale() const { return scale_; }
  int32_t RefreshMilliHz() const { return refreshMilliHz_; }

 private:
  static const wl_output_listener kOutputListener;
  static const zxdg_output_v1_listener kXdgOutputListener;
  void Apply();

  wl_output* output_;
  uint32_t globalName_;
  std::function<void(WaylandOutput&)> changed_;
  zxdg_output_v1* xdgOutput_ = nullptr;
  bool described_ = false;
  LogicalRect logical_;
  int32_t scale_ = 1;
  int32_t refreshMilliHz_ = 0;

  // What the compositor is describing, taken on the next done.
  struct Pending {
    int32_t modeWidth = 0;
    int32_t modeHeight = 0;
    int32_t refreshMilliHz = 0;
    int32_t scale = 1;
    bool hasLogical = false;
    LogicalRect logical;
  } pending_;
};

}  // namespace platform::wayland
