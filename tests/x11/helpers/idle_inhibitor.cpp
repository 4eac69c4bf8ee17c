// Holds idle inhibitors on the session bus, as video players do.
//   glimmerfall-test-inhibitor: calls Inhibit, prints the cookie, and stays on the bus until it is
//     killed; SIGUSR1 makes it call UnInhibit with its cookie and print "released".
//   glimmerfall-test-inhibitor crowd CALLERS EACH: CALLERS connections call Inhibit EACH times
//     each and it prints "granted G refused R". On SIGUSR1 every caller leaves the bus at once;
//     once the bus has told all of them gone, one more Inhibit is timed, and it prints
//     "answered N ms after the last caller left (M ms after they began to leave)" and ends.
#include <gio/gio.h>
#include <glib-unix.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A cookie, or none when the watcher answered with an error.
std::optional<guint32> Inhibit(GDBusConnection* bus) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
      "org.freedesktop.ScreenSaver", "Inhibit", g_variant_new("(ss)", "test player", "a video"),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (reply == nullptr) {
    g_error_free(error);
    return std::nullopt;
  }
  guint32 cookie = 0;
  g_variant_get(reply, "(u)", &cookie);
  g_variant_unref(reply);
  return cookie;
}

GDBusConnection* Connect(const gchar* address) {
  return g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
}

struct Player {
  GDBusConnection* bus;
  guint32 cookie;
};

gboolean OnRelease(gpointer data) {
  const auto& player = *static_cast<Player*>(data);
  GVariant* reply = g_dbus_connection_call_sync(
      player.bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
      "org.freedesktop.ScreenSaver", "UnInhibit", g_variant_new("(u)", player.cookie), nullptr,
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  std::printf("%s\n", reply != nullptr ? "released" : "UnInhibit failed");
  std::fflush(stdout);
  if (reply != nullptr) {
    g_variant_unref(reply);
  }
  return G_SOURCE_CONTINUE;
}

int HoldOne() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) {
    return 1;
  }
  const std::optional<guint32> cookie = Inhibit(bus);
  if (!cookie) {
    return 1;
  }
  Player player{bus, *cookie};
  g_unix_signal_add(SIGUSR1, OnRelease, &player);
  std::printf("%u\n", *cookie);
  std::fflush(stdout);
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
  return 0;
}

// The callers the bus has not yet told gone.
struct Leaving {
  std::set<std::string> names;
};

void OnOwnerChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                    GVariant* parameters, gpointer data) {
  const gchar* name = nullptr;
  const gchar* oldOwner = nullptr;
  const gchar* newOwner = nullptr;
  g_variant_get(parameters, "(&s&s&s)", &name, &oldOwner, &newOwner);
  if (newOwner[0] == '\0') {
    static_cast<Leaving*>(data)->names.erase(name);
  }
}

gboolean OnLeave(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

int Crowd(int callers, int each) {
  // Every caller is a connection of its own.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  GDBusConnection* probe = address != nullptr ? Connect(address) : nullptr;
  if (probe == nullptr) {
    g_free(address);
    return 1;
  }
  std::vector<GDBusConnection*> crowd;
  Leaving leaving;
  int granted = 0;
  int refused = 0;
  for (int i = 0; i < callers; ++i) {
    GDBusConnection* caller = Connect(address);
    if (caller == nullptr) {
      std::fprintf(stderr, "caller %d could not connect\n", i);
      g_free(address);
      return 1;
    }
    crowd.push_back(caller);
    leaving.names.insert(g_dbus_connection_get_unique_name(caller));
    for (int call = 0; call < each; ++call) {
      Inhibit(caller) ? ++granted : ++refused;
    }
  }
  g_free(address);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_dbus_connection_signal_subscribe(probe, "org.freedesktop.DBus", "org.freedesktop.DBus",
                                     "NameOwnerChanged", "/org/freedesktop/DBus", nullptr,
                                     G_DBUS_SIGNAL_FLAGS_NONE, OnOwnerChanged, &leaving, nullptr);
  g_unix_signal_add(SIGUSR1, OnLeave, loop);
  // Only now: SIGUSR1 may come as soon as this is read.
  std::printf("granted %d refused %d\n", granted, refused);
  std::fflush(stdout);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  // All at once: the bus sees every caller's connection end in one go.
  const auto leaveStart = std::chrono::steady_clock::now();
  for (GDBusConnection* caller : crowd) {
    GSocket* socket =
        g_socket_connection_get_socket(G_SOCKET_CONNECTION(g_dbus_connection_get_stream(caller)));
    shutdown(g_socket_get_fd(socket), SHUT_RDWR);
  }
  while (!leaving.names.empty()) {
    g_main_context_iteration(nullptr, TRUE);
  }
  // The watcher hears of every caller's leaving before this call reaches it.
  const auto left = std::chrono::steady_clock::now();
  const bool answered = Inhibit(probe).has_value();
  const auto now = std::chrono::steady_clock::now();
  const auto milliseconds = [](std::chrono::steady_clock::duration span) {
    return static_cast<double>(
               std::chrono::duration_cast<std::chrono::microseconds>(span).count()) /
           1000.0;
  };
  std::printf("%s %.1f ms after the last caller left (%.1f ms after they began to leave)\n",
              answered ? "answered" : "refused", milliseconds(now - left),
              milliseconds(now - leaveStart));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "crowd") == 0) {
    return Crowd(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  return HoldOne();
}
