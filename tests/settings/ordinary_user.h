#pragma once
// Test code run in a child process as an ordinary user. The tests may run as root, whom mode bits
// stop from nothing; a child that has dropped to the unprivileged user "nobody" meets them as any
// user does. Without root the child simply runs as the current user.
#include <functional>
#include <optional>
#include <string>

// Gives the folder and everything below it (links themselves, not their targets) to the user the
// child runs as. False when that fails.
bool HandToOrdinaryUser(const std::string& folder);

// Runs the body in a forked child and returns the text it returned; nothing when the child could
// not drop its privileges or did not end normally. The body must not use test assertions: their
// failures would be recorded in the child only.
std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& body);
