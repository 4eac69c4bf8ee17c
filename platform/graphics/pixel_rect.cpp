#include "platform/graphics/pixel_rect.h"

#include <algorithm>
#include <cmath>

namespace platform::graphics {
namespace {

// Two rectangles are joined when the joined one wastes at most this many pixels beyond theirs, so
// touching neighbours merge but far-apart ones stay separate.
constexpr long long kJoinSlackPixels = 256;

// Non-empty rectangles apart by a gap of g columns (rows) make a joined one of at least g times
// the taller (wider) one's height (width) pixels more than theirs: when that passes the slack they
// are not worth joining. Cheaper than working the areas out, and settles most pairs.
bool FarApart(const PixelRect& a, const PixelRect& b) {
  const long long gapX = static_cast<long long>(std::max(a.x, b.x)) - std::min(Right(a), Right(b));
  const long long gapY =
      static_cast<long long>(std::max(a.y, b.y)) - std::min(Bottom(a), Bottom(b));
  return gapX * std::max(a.h, b.h) > kJoinSlackPixels ||
         gapY * std::max(a.w, b.w) > kJoinSlackPixels;
}

bool WorthJoining(const PixelRect& a, const PixelRect& b) {
  if (FarApart(a, b)) {
    return false;
  }
  const PixelRect both = BoundingUnion(a, b);
  return Area(both) <= Area(a) + Area(b) - Area(Intersection(a, b)) + kJoinSlackPixels;
}

// Joins pairs until no pair is worth joining. Sorted by left edge, a rectangle need only be
// compared with those that start less than the slack to the right of its right edge: beyond,
// the gap alone makes them far apart (every rectangle is at least one pixel high).
void JoinNeighbours(std::vector<PixelRect>& rects) {
  bool joined = true;
  while (joined) {
    joined = false;
    std::sort(rects.begin(), rects.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.x < b.x; });
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (IsEmpty(rects[i])) {
        continue;
      }
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        if (static_cast<long long>(rects[j].x) - Right(rects[i]) > kJoinSlackPixels) {
          break;
        }
        if (!IsEmpty(rects[j]) && WorthJoining(rects[i], rects[j])) {
          rects[i] = BoundingUnion(rects[i], rects[j]);
          rects[j] = PixelRect{};
          joined = true;
        }
      }
    }
    rects.erase(std::remove_if(rects.begin(), rects.end(), IsEmpty), rects.end());
  }
}

}  // namespace

PixelRect BoundingUnion(const PixelRect& a, const PixelRect& b) {
  if (IsEmpty(a)) {
    return b;
  }
  if (IsEmpty(b)) {
    return a;
  }
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return PixelRect{left, top, std::max(Right(a), Right(b)) - left,
                   std::max(Bottom(a), Bottom(b)) - top};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return IsEmpty(inner) || (inner.x >= outer.x && inner.y >= outer.y &&
                            Right(inner) <= Right(outer) && Bottom(inner) <= Bottom(outer));
}

void AppendDifference(const PixelRect& from, const PixelRect& hole, std::vector<PixelRect>& out) {
  const PixelRect cut = Intersection(from, hole);
  if (IsEmpty(cut)) {
    if (!IsEmpty(from)) {
      out.push_back(from);
    }
    return;
  }
  const PixelRect parts[4] = {
      {from.x, from.y, from.w, cut.y - from.y},                   // above
      {from.x, Bottom(cut), from.w, Bottom(from) - Bottom(cut)},  // below
      {from.x, cut.y, cut.x - from.x, cut.h},                     // left
      {Right(cut), cut.y, Right(from) - Right(cut), cut.h},       // right
  };
  for (const PixelRect& part : parts) {
    if (!IsEmpty(part)) {
      out.push_back(part);
    }
  }
}

std::vector<PixelRect> JoinListedNeighbours(const std::vector<PixelRect>& rects,
                                            std::size_t recent) {
  std::vector<PixelRect> kept;
  for (const PixelRect& rect : rects) {
    if (IsEmpty(rect)) {
      continue;
    }
    const std::size_t first = kept.size() > recent ? kept.size() - recent : 0;
    std::size_t i = kept.size();
    while (i > first && !WorthJoining(kept[i - 1], rect)) {
      --i;
    }
    if (i > first) {
      kept[i - 1] = BoundingUnion(kept[i - 1], rect);
    } else {
      kept.push_back(rect);
    }
  }
  return kept;
}

void MergeRects(std::vector<PixelRect>& rects, std::size_t maxCount) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), IsEmpty), rects.end());
  JoinNeighbours(rects);
  if (rects.size() <= maxCount) {
    return;
  }
  // Too many: lay a grid of at most maxCount cells over them and join the rectangles whose
  // centres share a cell, so that only near neighbours are joined.
  PixelRect extent;
  for (const PixelRect& r : rects) {
    extent = BoundingUnion(extent, r);
  }
  const int cells = std::max(static_cast<int>(std::sqrt(static_cast<double>(maxCount))), 1);
  const int cellWidth = (extent.w + cells - 1) / cells;
  const int cellHeight = (extent.h + cells - 1) / cells;
  std::vector<PixelRect> joined(static_cast<std::size_t>(cells) * cells);
  for (const PixelRect& r : rects) {
    const int column = std::min((r.x + r.w / 2 - extent.x) / cellWidth, cells - 1);
    const int row = std::min((r.y + r.h / 2 - extent.y) / cellHeight, cells - 1);
    PixelRect& cell = joined[static_cast<std::size_t>(row) * cells + column];
    cell = BoundingUnion(cell, r);
  }
  joined.erase(std::remove_if(joined.begin(), joined.end(), IsEmpty), joined.end());
  rects = std::move(joined);
  JoinNeighbours(rects);
}

void BandedCover(const std::vector<PixelRect>& rects, int bandRows, int height,
                 std::vector<PixelRect>& out) {
  out.clear();
  if (bandRows <= 0 || height <= 0) {
    return;
  }
  const int bandCount = (height + bandRows - 1) / bandRows;
  // Bands of a power of two rows (the footprints' eight) are found by shifts: a division for each
  // edge of a thousand rectangles costs more than the rest of the work.
  int shift = 0;
  while (shift < 30 && (1 << shift) < bandRows) {
    ++shift;
  }
  const bool byShift = (1 << shift) == bandRows;
  const auto bandOfRow = [&](int row) {
    return byShift && row >= 0 ? row >> shift : row / bandRows;
  };
  // Each rectangle's column run once in every band it reaches, bucketed by band.
  const auto bandsOf = [&](const PixelRect& r) {
    return std::pair{std::clamp(bandOfRow(r.y), 0, bandCount),
                     std::clamp(bandOfRow(Bottom(r) - 1) + 1, 0, bandCount)};
  };
  std::vector<int> start(static_cast<std::size_t>(bandCount) + 1, 0);
  for (const PixelRect& r : rects) {
    if (!IsEmpty(r)) {
      const auto [first, end] = bandsOf(r);
      for (int band = first; band < end; ++band) {
        ++start[band + 1];
      }
    }
  }
  for (int band = 0; band < bandCount; ++band) {
    start[band + 1] += start[band];
  }
  std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(start[bandCount]));
  std::vector<int> filled(start.begin(), start.end() - 1);
  for (const PixelRect& r : rects) {
    if (!IsEmpty(r)) {
      const auto [first, end] = bandsOf(r);
      for (int band = first; band < end; ++band) {
        runs[filled[band]++] = {r.x, Right(r)};
      }
    }
  }
  // Band by band: the runs joined where they overlap or touch, each growing the rectangle of the
  // same run in the band above or starting one.
  std::vector<std::pair<std::pair<int, int>, std::size_t>> open, stillOpen;
  for (int band = 0; band < bandCount; ++band) {
    const auto first = runs.begin() + start[band], last = runs.begin() + start[band + 1];
    stillOpen.clear();
    if (first != last) {
      std::sort(first, last);
      const int top = band * bandRows;
      const int bottom = std::min(top + bandRows, height);
      std::size_t above = 0;
      for (auto run = first; run != last;) {
        std::pair<int, int> joined = *run;
        for (++run; run != last && run->first <= joined.second; ++run) {
          joined.second = std::max(joined.second, run->second);
        }
        while (above < open.size() && open[above].first < joined) {
          ++above;
        }
        if (above < open.size() && open[above].first == joined) {
          const std::size_t index = open[above].second;
          out[index].h = bottom - out[index].y;
          stillOpen.emplace_back(joined, index);
        } else {
          stillOpen.emplace_back(joined, out.size());
          out.push_back(PixelRect{joined.first, top, joined.second - joined.first, bottom - top});
        }
      }
    }
    open.swap(stillOpen);
  }
}

}  // namespace platform::graphics
