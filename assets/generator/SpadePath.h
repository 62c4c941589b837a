#pragma once

#include <string>
#include <vector>

namespace assetgen {

/// "data/spade_path.json": the closed spade outline the path win animation runs its cards along.
///
/// The card steps 3 points of the list per frame and the 52 cards leave 0.144 s apart, so the
/// outline has 52 × 0.144 s × 60 frames × 3 = 1348 points, evenly spaced by arc length: the
/// cards then fill one lap evenly. The outline is sized so that neighbours are 1 point apart
/// (a card moves 3 points per frame, one lap takes 7.5 s).
///
/// JSON: {"time": lap seconds, "length": outline length in points, "points": [{"x", "y",
/// "time"}, ...]}; x and y are offsets from the window centre in points, y up; a point's time is
/// the seconds a card needs from the first point at 60 frames per second.
class SpadePath {
public:
    struct Point {
        double x;
        double y;
    };

    static constexpr int kPointsPerFrame = 3;
    static constexpr double kFramesPerSecond = 60.0;
    static constexpr double kCardInterval = 0.144;  // seconds between two cards' departures
    static constexpr int kCards = 52;

    /// The evenly spaced outline, starting at the top tip and running clockwise.
    static std::vector<Point> points();
    static std::string json();
    /// Writes DIR/data/spade_path.json (scrambled unless plain).
    static bool write(const std::string& outFolder);
};

}  // namespace assetgen
