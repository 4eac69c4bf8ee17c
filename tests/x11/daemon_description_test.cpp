// The daemon's description as its hosts read it. Xfce's theme settings keep only the whole part of
// every number in it, so a default of 0.5 used to reach the program as 0 (gifts of no size): each
// number here must mean the same after that truncation.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/daemon_options.h"
#include "scene/scene.h"
#include "settings/dialog_values.h"

namespace glimmerfall {
namespace {

std::string Description() {
  std::ifstream file(GLIMMERFALL_DAEMON_DESCRIPTION);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The attributes of each <number> element, by its id (name="value" pairs; the description
// writes no other form).
std::map<std::string, std::map<std::string, std::string>> Numbers(const std::string& text) {
  std::map<std::string, std::map<std::string, std::string>> numbers;
  for (std::size_t at = text.find("<number "); at != std::string::npos;
       at = text.find("<number ", at + 1)) {
    const std::string body = text.substr(at, text.find("/>", at) - at);
    std::map<std::string, std::string> attributes;
    for (std::size_t quote = body.find("=\""); quote != std::string::npos;
         quote = body.find("=\"", quote + 1)) {
      const std::size_t name = body.find_last_of(" \n", quote) + 1;
      const std::size_t close = body.find('"', quote + 2);
      attributes[body.substr(name, quote - name)] = body.substr(quote + 2, close - quote - 2);
    }
    numbers[attributes["id"]] = attributes;
  }
  return numbers;
}

// What the program makes of the element's option with the value as a host that keeps only whole
// numbers passes it: the count or the size it runs with.
double AfterWholeNumberHost(const std::map<std::string, std::string>& number,
                            const std::string& value) {
  const long whole = static_cast<long>(std::trunc(std::stod(value)));
  std::string arg = number.at("arg");
  arg.replace(arg.find('%'), 1, std::to_string(whole));
  std::vector<std::string> arguments{"glimmerfall", "-root"};
  std::istringstream words(arg);
  for (std::string word; words >> word;) {
    arguments.push_back(word);
  }
  const std::optional<DaemonOptions> options =
      ParseDaemonOptions(arguments, [](const std::string&) { return std::nullopt; });
  if (!options) {
    ADD_FAILURE() << arg << " reads as no daemon command line";
    return -1;
  }
  if (number.at("id") == "count") {
    return options->count.value_or(-1);
  }
  return options->size.value_or(-1);
}

TEST(DaemonDescription, ItsNumbersSurviveAHostThatKeepsOnlyWholeNumbers) {
  const auto numbers = Numbers(Description());
  ASSERT_EQ(numbers.size(), 2u) << "the count and the size";
  const double smallestSize = settings::SizeForSliderPosition(1);
  const double largestSize = settings::SizeForSliderPosition(2 * settings::kSizePositions);
  const struct {
    const char* id;
    const char* value;
    double low;
    double high;
  } cases[] = {
      {"count", "default", Scene::kDefaultImageNumber, Scene::kDefaultImageNumber},
      {"count", "low", 1, 1},
      {"count", "high", 200, 200},
      {"size", "default", Scene::kDefaultImageScale, Scene::kDefaultImageScale},
      // The slider's ends as whole percents: within a percent of the dialog's own.
      {"size", "low", smallestSize - 0.01, smallestSize + 0.01},
      {"size", "high", largestSize, largestSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.value);
    ASSERT_EQ(numbers.count(c.id), 1u);
    const auto& number = numbers.at(c.id);
    const double got = AfterWholeNumberHost(number, number.at(c.value));
    EXPECT_GE(got, c.low);
    EXPECT_LE(got, c.high);
  }
}

TEST(DaemonDescription, SizeInPercentsStaysInTheSlidersRange) {
  const struct {
    const char* text;
    float size;
  } cases[] = {{"50", 0.5f},   {"100", 1.0f}, {"7", 0.07f}, {"0", 0.07f},
               {"-20", 0.07f}, {"500", 2.0f}, {"", 0.07f}};
  for (const auto& c : cases) {
    const std::optional<DaemonOptions> options =
        ParseDaemonOptions({"glimmerfall", "-root", "-size-percent", c.text},
                           [](const std::string&) { return std::nullopt; });
    ASSERT_TRUE(options.has_value());
    EXPECT_FLOAT_EQ(options->size.value_or(-1), c.size) << c.text;
  }
}

}  // namespace
}  // namespace glimmerfall
