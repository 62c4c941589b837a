#include "SpadePath.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "AssetFile.h"

namespace assetgen {
namespace {

using Point = SpadePath::Point;

struct Cubic {
    Point p0, c1, c2, p1;
};

// The right half in a unit box (x −0.4 .. 0.4, y −0.48 .. 0.52, y up), from the top tip down
// the lobe to the stem's foot on the axis. The left half is its mirror image.
const Cubic kRightHalf[] = {
    {{0.0, 0.52}, {0.08, 0.40}, {0.40, 0.26}, {0.40, 0.02}},      // shoulder
    {{0.40, 0.02}, {0.40, -0.12}, {0.31, -0.20}, {0.20, -0.20}},  // lobe
    {{0.20, -0.20}, {0.12, -0.20}, {0.07, -0.16}, {0.04, -0.12}}, // under the lobe
    {{0.04, -0.12}, {0.05, -0.30}, {0.10, -0.42}, {0.17, -0.48}}, // flared stem
    {{0.17, -0.48}, {0.11, -0.48}, {0.06, -0.48}, {0.0, -0.48}},  // foot
};

Point at(const Cubic& c, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return {a * c.p0.x + b * c.c1.x + d * c.c2.x + e * c.p1.x, a * c.p0.y + b * c.c1.y + d * c.c2.y + e * c.p1.y};
}

// A dense polyline of the whole closed outline in unit coordinates (first point not repeated).
std::vector<Point> denseOutline() {
    constexpr int kSteps = 400;
    std::vector<Point> right;
    for (const Cubic& c : kRightHalf) {
        for (int i = 0; i < kSteps; ++i) {
            right.push_back(at(c, static_cast<double>(i) / kSteps));
        }
    }
    right.push_back(kRightHalf[std::size(kRightHalf) - 1].p1);  // the foot on the axis
    std::vector<Point> loop = right;
    // Back up the left side: mirror the right half in reverse, skipping both points on the axis.
    for (std::size_t i = right.size() - 2; i > 0; --i) {
        loop.push_back({-right[i].x, right[i].y});
    }
    return loop;
}

double distance(const Point& a, const Point& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

constexpr double kCentreOffsetY = 40.0;  // lifts the spade clear of the bottom bar

}  // namespace

std::vector<Point> SpadePath::points() {
    const std::vector<Point> dense = denseOutline();
    std::vector<double> along(dense.size() + 1, 0.0);
    for (std::size_t i = 0; i < dense.size(); ++i) {
        along[i + 1] = along[i] + distance(dense[i], dense[(i + 1) % dense.size()]);
    }
    const double unitLength = along.back();
    const int count = static_cast<int>(std::lround(kCards * kCardInterval * kFramesPerSecond * kPointsPerFrame));
    const double scale = count / unitLength;  // one point of outline per list point

    std::vector<Point> result;
    result.reserve(static_cast<std::size_t>(count));
    std::size_t segment = 0;
    for (int i = 0; i < count; ++i) {
        const double s = unitLength * i / count;
        while (along[segment + 1] < s) {
            ++segment;
        }
        const Point& a = dense[segment];
        const Point& b = dense[(segment + 1) % dense.size()];
        const double span = along[segment + 1] - along[segment];
        const double t = span > 0 ? (s - along[segment]) / span : 0.0;
        const double x = a.x + (b.x - a.x) * t;
        const double y = a.y + (b.y - a.y) * t;
        result.push_back({x * scale, y * scale + kCentreOffsetY});
    }
    return result;
}

std::string SpadePath::json() {
    const std::vector<Point> list = points();
    double length = 0.0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        length += distance(list[i], list[(i + 1) % list.size()]);
    }
    const double perSecond = kPointsPerFrame * kFramesPerSecond;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "{\"time\":%.4f,\"length\":%.2f,\"points\":[\n",
                  static_cast<double>(list.size()) / perSecond, length);
    std::string text = buffer;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "{\"x\":%.2f,\"y\":%.2f,\"time\":%.4f}%s\n", list[i].x, list[i].y,
                      static_cast<double>(i) / perSecond, i + 1 < list.size() ? "," : "");
        text += buffer;
    }
    text += "]}\n";
    return text;
}

bool SpadePath::write(const std::string& outFolder) {
    return AssetFile::writeData(outFolder + "/data/spade_path.json", json());
}

}  // namespace assetgen
