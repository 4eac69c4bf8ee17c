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

void DisjointCover(const std::vector<PixelRect>& rects, std::vector<PixelRect>& out) {
  out.clear();
  std::vector<PixelRect> byTop;
  std::vector<int> edges;
  for (const PixelRect& r : rects) {
    if (!IsEmpty(r)) {
      byTop.push_back(r);
      edges.push_back(r.y);
      edges.push_back(Bottom(r));
    }
  }
  std::sort(byTop.begin(), byTop.end(),
            [](const PixelRect& a, const PixelRect& b) { return a.y < b.y; });
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Swept from the top: the rectangles crossing the band, the band's column runs, and the runs
  // of the band above with the rectangle of out that each one grows.
  std::vector<PixelRect> active;
  std::vector<std::pair<int, int>> runs;
  std::vector<std::pair<std::pair<int, int>, std::size_t>> open, stillOpen;
  std::size_t next = 0;
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const int top = edges[band];
    const int bottom = edges[band + 1];
    active.erase(std::remove_if(active.begin(), active.end(),
                                [top](const PixelRect& r) { return Bottom(r) <= top; }),
                 active.end());
    while (next < byTop.size() && byTop[next].y <= top) {
      active.push_back(byTop[next++]);
    }
    runs.clear();
    for (const PixelRect& r : active) {
      runs.emplace_back(r.x, Right(r));
    }
    std::sort(runs.begin(), runs.end());
    std::size_t kept = 0;
    for (const auto& run : runs) {
      if (kept > 0 && run.first <= runs[kept - 1].second) {
        runs[kept - 1].second = std::max(runs[kept - 1].second, run.second);
      } else {
        runs[kept++] = run;
      }
    }
    runs.resize(kept);
    // A run the band above had too grows that band's rectangle; others start one. Both lists are
    // sorted, so one walk pairs them.
    stillOpen.clear();
    std::size_t above = 0;
    for (const auto& run : runs) {
      while (above < open.size() && open[above].first < run) {
        ++above;
      }
      if (above < open.size() && open[above].first == run) {
        const std::size_t index = open[above].second;
        out[index].h = bottom - out[index].y;
        stillOpen.emplace_back(run, index);
      } else {
        stillOpen.emplace_back(run, out.size());
        out.push_back(PixelRect{run.first, top, run.second - run.first, bottom - top});
      }
    }
    open.swap(stillOpen);
  }
}

}  // namespace platform::graphics
