#pragma once
// Pixel rectangles: the clips that draws are cut to and the damage that frames report.
#include <vector>

namespace platform::graphics {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

inline bool IsEmpty(const PixelRect& r) {
  return r.w <= 0 || r.h <= 0;
}
inline int Right(const PixelRect& r) {
  return r.x + r.w;
}
inline int Bottom(const PixelRect& r) {
  return r.y + r.h;
}
inline long long Area(const PixelRect& r) {
  return IsEmpty(r) ? 0 : 1LL * r.w * r.h;
}

// Empty (zero size) when they do not overlap. Inline: the painter calls it per command and piece.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int left = a.x > b.x ? a.x : b.x;
  const int top = a.y > b.y ? a.y : b.y;
  const int right = Right(a) < Right(b) ? Right(a) : Right(b);
  const int bottom = Bottom(a) < Bottom(b) ? Bottom(a) : Bottom(b);
  if (right <= left || bottom <= top) {
    return PixelRect{};
  }
  return PixelRect{left, top, right - left, bottom - top};
}
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect BoundingUnion(const PixelRect& a, const PixelRect& b);
bool Contains(const PixelRect& outer, const PixelRect& inner);

// The parts of `from` outside `hole`: at most four rectangles, appended to `out`.
void AppendDifference(const PixelRect& from, const PixelRect& hole, std::vector<PixelRect>& out);

// Rewrites the list as at most maxCount rectangles covering at least the same pixels: empty ones
// dropped, overlapping or near ones joined, and, when too many remain, neighbours joined.
void MergeRects(std::vector<PixelRect>& rects, std::size_t maxCount);
// The joins MergeRects starts with, in one pass, for a list whose near neighbours lie close in it
// (a banded cover lists band after band): each rectangle is joined to one of the last `recent`
// kept ones where that is worth it, else kept. Empty ones are dropped. Linear in the list, where
// MergeRects compares every near pair again until none is left.
std::vector<PixelRect> JoinListedNeighbours(const std::vector<PixelRect>& rects,
                                            std::size_t recent);

// Rewrites `out` as disjoint rectangles covering exactly the pixels of `rects` grown to whole bands
// of bandRows rows (bands at multiples of bandRows, the last one ending at height): in each band
// the runs of columns the rectangles cover; a run that goes on unchanged in the band below grows
// the same rectangle. Every pixel of the union is in exactly one of them. Rectangles are bucketed
// by band rather than sorted by edge, which keeps thousands of band-high ones cheap.
void BandedCover(const std::vector<PixelRect>& rects, int bandRows, int height,
                 std::vector<PixelRect>& out);

}  // namespace platform::graphics
