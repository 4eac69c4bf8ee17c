#pragma once
// A program's first connection to its display server (X or Wayland), tried again for a few seconds
// when a server listens there but did not take the connection: one starved at login, or an X server
// resetting as its last client leaves, which drops the connections still being set up. Where no
// server listens at all (nothing names one, no such socket, a socket left behind by a server that
// is gone) the first failure stands, so that "no display" is told at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::session {

// The local sockets a display's name stands for, an abstract socket's name with a leading '@';
// none when it names no display on this machine.
// X11: ":N", ":N.S" and "unix:N[.S]" are the abstract "@/tmp/.X11-unix/XN" and the file
// "/tmp/.X11-unix/XN"; a display on another host is reached over TCP, whose own connect waits.
std::vector<std::string> XDisplaySockets(const char* display);
// Wayland: WAYLAND_DISPLAY (libwayland's "wayland-0" when unset) as a path when absolute, else in
// the runtime folder; none when WAYLAND_SOCKET hands over a connection that cannot be made again.
std::vector<std::string> WaylandDisplaySockets(const char* handedOverSocket, const char* name,
                                               const char* runtimeFolder);

// Whether a server takes connections at one of the sockets now (a full queue counts: it is busy).
bool ServerListens(const std::vector<std::string>& sockets);

// The same for this process's environment.
bool XServerListens();
bool WaylandCompositorListens();

// How a retry waits, replaceable for tests.
struct RetryClock {
  std::function<uint64_t()> nowMs;
  std::function<void(uint32_t)> pauseMs;
};
RetryClock SteadyRetryClock();

// How long a first connection is tried in all, and its pauses between tries.
inline constexpr uint32_t kConnectPatienceMs = 5000;
inline constexpr uint32_t kFirstPauseMs = 50;
inline constexpr uint32_t kLongestPauseMs = 400;

// Calls connect until it succeeds; after a failure it is called again only while serverListens()
// says so, after a pause (50 ms, doubling up to 400 ms), and not after kConnectPatienceMs; the
// tries after the first have no stderr, and none of them is ended by SIGPIPE. True once connect
// has succeeded.
bool ConnectPatiently(const std::function<bool()>& connect,
                      const std::function<bool()>& serverListens,
                      const RetryClock& clock = SteadyRetryClock());

// open(nullptr) (XOpenDisplay: the environment's display, null on failure) through
// ConnectPatiently; the connection, or null.
template <typename Connection>
Connection* OpenPatiently(Connection* (*open)(const char*), bool (*serverListens)()) {
  Connection* connection = nullptr;
  ConnectPatiently([&] { return (connection = open(nullptr)) != nullptr; }, serverListens);
  return connection;
}

}  // namespace platform::session
