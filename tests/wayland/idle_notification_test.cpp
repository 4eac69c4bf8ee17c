// The idle notification against a small compositor of the test's own, on a socket pair in this
// process: which protocol it takes, the timeout it asks for, what it tells, and what it leaves.
#include "platform/wayland/idle/idle_notification.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <wayland-server.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ext-idle-notify-v1-server-protocol.h"
#include "idle-server-protocol.h"

namespace platform::wayland {
namespace {

// The compositor's side, dispatched on a thread of its own; the test hands it work through Do.
class FakeCompositor {
 public:
  struct Offer {
    bool seat;
    bool ext;
    bool kde;
  };

  // The globals exist before the client connects and before the thread starts, so the client's
  // first look at the registry already finds the whole offer and no lock is needed here.
  explicit FakeCompositor(Offer offer) : server_(wl_display_create()) {
    if (offer.seat) {
      wl_global_create(server_, &wl_seat_interface, 1, this, BindSeat);
    }
    if (offer.ext) {
      wl_global_create(server_, &ext_idle_notifier_v1_interface, 1, this, BindExt);
    }
    if (offer.kde) {
      wl_global_create(server_, &org_kde_kwin_idle_interface, 1, this, BindKde);
    }
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    // Each end of the socket pair gets one owner: the server's client object takes fds[0], the
    // client's display takes fds[1].
    wl_client_create(server_, fds[0]);
    client_ = wl_display_connect_to_fd(fds[1]);
    thread_ = std::thread([this] {
      wl_event_loop* loop = wl_display_get_event_loop(server_);
      while (running_) {
        // Waits at most 5 ms for a request, so queued work and a cleared running_ are noticed even
        // while the client is silent.
        wl_event_loop_dispatch(loop, 5);
        RunQueued();
        // Events sent by handlers or queued work lie in a buffer until this flush.
        wl_display_flush_clients(server_);
      }
    });
  }
  ~FakeCompositor() {
    // The thread must have ended before the server is touched from here. Destroying the clients
    // then runs the destructors of any notifications left, which still use live and
    // notifications_.
    running_ = false;
    thread_.join();
    wl_display_disconnect(client_);
    wl_display_destroy_clients(server_);
    wl_display_destroy(server_);
  }

  wl_display* Client() const { return client_; }

  // Runs on the compositor's thread; done when the client's roundtrip after it returns.
  void Do(std::function<void(FakeCompositor&)> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(work));
  }
  // Two, because a pass of the loop answers requests before it runs queued work: the first answer
  // can precede the events of that work. The second request is handled in a later pass, so its
  // answer comes after them.
  void Roundtrip() {
    wl_display_roundtrip(client_);
    wl_display_roundtrip(client_);
  }
  // Tells every notification asked for so far.
  void TellAll(bool idle) {
    // The list is read only when the work runs, on the compositor's thread, which is also where it
    // grows and shrinks.
    Do([idle](FakeCompositor& self) {
      for (wl_resource* each : self.notifications_) {
        // Both kinds of notification share one list, so the interface decides which protocol's
        // event may be sent.
        if (wl_resource_instance_of(each, &ext_idle_notification_v1_interface, nullptr)) {
          idle ? ext_idle_notification_v1_send_idled(each)
               : ext_idle_notification_v1_send_resumed(each);
        } else {
          idle ? org_kde_kwin_idle_timeout_send_idle(each)
               : org_kde_kwin_idle_timeout_send_resumed(each);
        }
      }
    });
  }

  // A notification asked for, with what was asked ("ext 1500": the protocol and timeout).
  static void Track(wl_resource* notification, const std::string& what);

  // What the client asked for, read after a roundtrip.
  std::vector<std::string> asked;
  // Atomic since the compositor's thread changes it while the test's thread reads it.
  std::atomic<int> live{0};

 private:
  static void BindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
    wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
  }
  static void BindExt(wl_client* client, void* data, uint32_t version, uint32_t id);
  static void BindKde(wl_client* client, void* data, uint32_t version, uint32_t id);
  void RunQueued() {
    std::vector<std::function<void(FakeCompositor&)>> work;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Taken out under the lock but run without it, so work that itself calls Do queues for the
      // next pass instead of deadlocking.
      work.swap(queued_);
    }
    for (auto& each : work) {
      each(*this);
    }
  }

  wl_display* server_;
  wl_display* client_ = nullptr;
  std::vector<wl_resource*> notifications_;
  std::mutex mutex_;
  std::vector<std::function<void(FakeCompositor&)>> queued_;
  std::atomic<bool> running_{true};
  std::thread thread_;
};

// Destroying the resource also runs the destructor set in Track, which is how a client's destroy
// request lowers live.
void Destroy(wl_client*, wl_resource* resource) {
  wl_resource_destroy(resource);
}

const struct ext_idle_notification_v1_interface kExtNotification = {Destroy};
const struct ext_idle_notifier_v1_interface kExtNotifier = {
    Destroy,
    [](wl_client* client, wl_resource* notifier, uint32_t id, uint32_t timeout, wl_resource*) {
      wl_resource* notification =
          wl_resource_create(client, &ext_idle_notification_v1_interface, 1, id);
      // Hands the FakeCompositor on from the notifier as user data; this must come before Track,
      // which reads it from the notification.
      wl_resource_set_implementation(notification, &kExtNotification,
                                     wl_resource_get_user_data(notifier), nullptr);
      FakeCompositor::Track(notification, "ext " + std::to_string(timeout));
    },
};
const struct org_kde_kwin_idle_timeout_interface kKdeTimeout = {Destroy,
                                                                [](wl_client*, wl_resource*) {}};
// Here the seat comes before the timeout, the reverse of the ext request; neither handler looks at
// the seat.
const struct org_kde_kwin_idle_interface kKdeIdle = {
    [](wl_client* client, wl_resource* idle, uint32_t id, wl_resource*, uint32_t timeout) {
      wl_resource* notification =
          wl_resource_create(client, &org_kde_kwin_idle_timeout_interface, 1, id);
      wl_resource_set_implementation(notification, &kKdeTimeout, wl_resource_get_user_data(idle),
                                     nullptr);
      FakeCompositor::Track(notification, "kde " + std::to_string(timeout));
    },
};

void FakeCompositor::BindExt(wl_client* client, void* data, uint32_t version, uint32_t id) {
  wl_resource* notifier =
      wl_resource_create(client, &ext_idle_notifier_v1_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(notifier, &kExtNotifier, data, nullptr);
}

void FakeCompositor::BindKde(wl_client* client, void* data, uint32_t version, uint32_t id) {
  wl_resource* idle =
      wl_resource_create(client, &org_kde_kwin_idle_interface, static_cast<int>(version), id);
  wl_resource_set_implementation(idle, &kKdeIdle, data, nullptr);
}

void FakeCompositor::Track(wl_resource* notification, const std::string& what) {
  auto* self = static_cast<FakeCompositor*>(wl_resource_get_user_data(notification));
  self->asked.push_back(what);
  self->notifications_.push_back(notification);
  ++self->live;
  // Runs on a destroy request and also when the client goes away, so the list never keeps a
  // pointer to a dead resource.
  wl_resource_set_destructor(notification, [](wl_resource* gone) {
    auto* owner = static_cast<FakeCompositor*>(wl_resource_get_user_data(gone));
    --owner->live;
    owner->notifications_.erase(
        std::remove(owner->notifications_.begin(), owner->notifications_.end(), gone),
        owner->notifications_.end());
  });
}

TEST(IdleNotification, TakesTheStandardProtocolFirstAndTellsWhatTheCompositorSays) {
  const struct {
    const char* what;
    FakeCompositor::Offer offer;
    const char* asked;  // none: no notification
  } cases[] = {
      {"both protocols", {true, true, true}, "ext 1500"},
      {"the standard one", {true, true, false}, "ext 1500"},
      {"KDE's", {true, false, true}, "kde 1500"},
      {"neither", {true, false, false}, nullptr},
      {"no seat", {false, true, true}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeCompositor compositor(c.offer);
    std::vector<bool> told;
    // Declared after compositor and told, so on an early return it is destroyed first, while the
    // connection and the vector its callback writes to still exist.
    auto notification = IdleNotification::Watch(compositor.Client(), 1500,
                                                [&](bool idle) { told.push_back(idle); });
    compositor.Roundtrip();
    if (c.asked == nullptr) {
      EXPECT_EQ(notification, nullptr);
      EXPECT_TRUE(compositor.asked.empty());
      continue;
    }
    ASSERT_NE(notification, nullptr);
    // Comparing the whole list also proves that a single notification was asked for: with both
    // protocols on offer, an additional "kde 1500" would fail.
    EXPECT_EQ(compositor.asked, std::vector<std::string>{c.asked});
    EXPECT_TRUE(told.empty());
    compositor.TellAll(true);
    compositor.Roundtrip();
    compositor.TellAll(false);
    compositor.Roundtrip();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    notification.reset();
    // Carries the destroy request to the compositor, so its destructor has run before live is
    // read.
    compositor.Roundtrip();
    EXPECT_EQ(compositor.live, 0) << "the notification outlived its owner";
  }
}

}  // namespace
}  // namespace platform::wayland
