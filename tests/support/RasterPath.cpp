#include "support/RasterPath.h"

#include <algorithm>
#include <cmath>

namespace velmo::test::raster {

namespace {

constexpr double kPi = 3.14159265358979323846;

double length(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

double signedArea(const Contour& c) {
    double sum = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % c.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5;
}

// All pieces of a stroke turn the same way, so overlaps add up under the non-zero rule.
void addPiece(Outline& out, Contour piece) {
    if (piece.size() < 3) return;
    if (signedArea(piece) < 0.0) std::reverse(piece.begin(), piece.end());
    out.push_back(std::move(piece));
}

int segmentsForRadius(double r, double tolerance, double sweep) {
    if (r <= tolerance) return std::max(3, static_cast<int>(std::ceil(sweep / (kPi / 2.0))));
    const double step = 2.0 * std::acos(1.0 - tolerance / r);
    return std::max(4, static_cast<int>(std::ceil(sweep / step)));
}

void addCircle(Outline& out, Point c, double r) {
    if (r <= 0.0) return;
    const int n = segmentsForRadius(r, kTolerance, 2.0 * kPi);
    Contour circle;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        circle.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    addPiece(out, std::move(circle));
}

Contour withoutRepeats(const Polyline& line) {
    Contour pts;
    for (const Point& p : line.points) {
        if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
    }
    if (line.closed && pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
    return pts;
}

void addJoin(Outline& out, Point p, Point d1, Point d2, double hw, std::int32_t join) {
    const double cross = d1.x * d2.y - d1.y * d2.x;
    const double dot = d1.x * d2.x + d1.y * d2.y;
    if (std::fabs(cross) < 1e-12 && dot > 0.0) return;
    if (join == 1) {
        addCircle(out, p, hw);
        return;
    }
    // The outer side of the turn.
    const double sign = cross > 0.0 ? -1.0 : 1.0;
    const Point o1{sign * -d1.y * hw, sign * d1.x * hw};
    const Point o2{sign * -d2.y * hw, sign * d2.x * hw};
    const Point a{p.x + o1.x, p.y + o1.y};
    const Point b{p.x + o2.x, p.y + o2.y};
    if (join != 0) {
        const double cosHalf = std::sqrt(std::max(0.0, (1.0 + dot) / 2.0));
        if (cosHalf > 0.0 && 1.0 / cosHalf <= kMiterLimit) {
            Point m{o1.x + o2.x, o1.y + o2.y};
            const double ml = std::hypot(m.x, m.y);
            if (ml > 0.0) {
                const double reach = hw / cosHalf;
                const Point tip{p.x + m.x / ml * reach, p.y + m.y / ml * reach};
                addPiece(out, {p, a, tip, b});
                return;
            }
        }
    }
    addPiece(out, {p, a, b});
}

}  // namespace

void flattenQuad(Contour& out, Point from, Point c, Point to, double tolerance) {
    const double dd = std::hypot(from.x - 2 * c.x + to.x, from.y - 2 * c.y + to.y);
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(dd / (4.0 * tolerance)))));
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1.0 - t;
        out.push_back({u * u * from.x + 2 * u * t * c.x + t * t * to.x, u * u * from.y + 2 * u * t * c.y + t * t * to.y});
    }
}

void flattenCubic(Contour& out, Point from, Point c1, Point c2, Point to, double tolerance) {
    const double d1 = std::hypot(from.x - 2 * c1.x + c2.x, from.y - 2 * c1.y + c2.y);
    const double d2 = std::hypot(c1.x - 2 * c2.x + to.x, c1.y - 2 * c2.y + to.y);
    const double dd = std::max(d1, d2);
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(3.0 * dd / (4.0 * tolerance)))));
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double u = 1.0 - t;
        const double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
        out.push_back({a * from.x + b * c1.x + cc * c2.x + d * to.x, a * from.y + b * c1.y + cc * c2.y + d * to.y});
    }
}

Contour ellipse(double x, double y, double width, double height, double tolerance) {
    const double rx = width / 2.0, ry = height / 2.0;
    const double cx = x + rx, cy = y + ry;
    const int n = segmentsForRadius(std::max(std::fabs(rx), std::fabs(ry)), tolerance, 2.0 * kPi);
    Contour c;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return c;
}

Contour roundRect(double x, double y, double width, double height, double rx, double ry, double tolerance) {
    rx = std::clamp(rx, 0.0, width / 2.0);
    ry = std::clamp(ry, 0.0, height / 2.0);
    Contour c;
    if (rx <= 0.0 || ry <= 0.0) return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    const int n = segmentsForRadius(std::max(rx, ry), tolerance, kPi / 2.0);
    // Corner centres clockwise from the top right, each swept a quarter turn.
    const Point centres[4] = {{x + width - rx, y + ry}, {x + width - rx, y + height - ry}, {x + rx, y + height - ry},
                              {x + rx, y + ry}};
    for (int k = 0; k < 4; ++k) {
        const double start = -kPi / 2.0 + k * kPi / 2.0;
        for (int i = 0; i <= n; ++i) {
            const double a = start + (kPi / 2.0) * i / n;
            c.push_back({centres[k].x + rx * std::cos(a), centres[k].y + ry * std::sin(a)});
        }
    }
    return c;
}

void stroke(const Polyline& line, double width, std::int32_t cap, std::int32_t join, Outline& out) {
    if (!(width > 0.0)) return;
    const double hw = width / 2.0;
    Contour pts = withoutRepeats(line);
    if (pts.empty()) return;
    if (pts.size() == 1) {
        if (line.closed) return;
        if (cap == 1) addCircle(out, pts[0], hw);
        if (cap != 0 && cap != 1) {
            const Point p = pts[0];
            addPiece(out, {{p.x - hw, p.y - hw}, {p.x + hw, p.y - hw}, {p.x + hw, p.y + hw}, {p.x - hw, p.y + hw}});
        }
        return;
    }
    const bool closed = line.closed && pts.size() > 2;
    const std::size_t segments = closed ? pts.size() : pts.size() - 1;
    std::vector<Point> dirs;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = pts[i], b = pts[(i + 1) % pts.size()];
        const double l = length(a, b);
        dirs.push_back({(b.x - a.x) / l, (b.y - a.y) / l});
    }
    for (std::size_t i = 0; i < segments; ++i) {
        Point a = pts[i], b = pts[(i + 1) % pts.size()];
        const Point d = dirs[i];
        const bool squareCaps = !closed && cap != 0 && cap != 1;
        if (squareCaps && i == 0) a = {a.x - d.x * hw, a.y - d.y * hw};
        if (squareCaps && i == segments - 1) b = {b.x + d.x * hw, b.y + d.y * hw};
        const Point n{-d.y * hw, d.x * hw};
        addPiece(out, {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}});
    }
    for (std::size_t i = closed ? 0 : 1; i < pts.size(); ++i) {
        if (!closed && i == pts.size() - 1) break;
        const Point in = dirs[(i + segments - 1) % segments];
        const Point outDir = dirs[i % segments];
        addJoin(out, pts[i], in, outDir, hw, join);
    }
    if (!closed && cap == 1) {
        addCircle(out, pts.front(), hw);
        addCircle(out, pts.back(), hw);
    }
}

std::vector<Polyline> dash(const Polyline& line, double dashLength) {
    if (!(dashLength > 0.0)) return {line};
    Contour pts = line.points;
    if (line.closed && !pts.empty()) pts.push_back(pts.front());
    std::vector<Polyline> pieces;
    bool on = true;
    double left = dashLength;
    Polyline current;
    if (!pts.empty()) current.points.push_back(pts[0]);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Point a = pts[i];
        const Point b = pts[i + 1];
        double seg = length(a, b);
        while (seg > 0.0) {
            if (seg < left) {
                left -= seg;
                if (on) current.points.push_back(b);
                break;
            }
            const double t = left / seg;
            const Point cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (on) {
                current.points.push_back(cut);
                pieces.push_back(current);
            }
            current.points.assign(1, cut);
            on = !on;
            seg -= left;
            a = cut;
            left = dashLength;
        }
    }
    if (on && current.points.size() > 1) pieces.push_back(current);
    return pieces;
}

}  // namespace velmo::test::raster
