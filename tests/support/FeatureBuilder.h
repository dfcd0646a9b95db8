#pragma once
// Point, line and area features with id, type, properties and level, for the street-map tests.
// A test tool:
//
//   FeaturePtr f = FeatureBuilder::line({{0, 0}, {10, 0}}).id(7).type("road").property("name", "A")
//                      .level(1).build();
//
// Each build makes a new feature with a shape of its own.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"

namespace velmo::test {

class FeatureBuilder {
public:
    using Points = std::initializer_list<std::pair<double, double>>;

    // A DoublePointShape at (x, y).
    static FeatureBuilder point(double x, double y) {
        FeatureBuilder b;
        b.part(::com::kest::map::tarnel::geo::DoubleGeometry::KIND_POINT, {{x, y}});
        return b;
    }
    static FeatureBuilder line(Points points) {
        FeatureBuilder b;
        b.part(::com::kest::map::tarnel::geo::DoubleGeometry::KIND_LINE, points);
        return b;
    }
    // The outer ring; the points are taken as given (close it by repeating the first if wanted).
    static FeatureBuilder area(Points points) {
        FeatureBuilder b;
        b.part(::com::kest::map::tarnel::geo::DoubleGeometry::KIND_AREA, points);
        return b;
    }
    // A further line part of a line feature.
    FeatureBuilder& andLine(Points points) {
        part(::com::kest::map::tarnel::geo::DoubleGeometry::KIND_LINE, points);
        return *this;
    }
    // A hole of an area feature.
    FeatureBuilder& hole(Points points) {
        part(::com::kest::map::tarnel::geo::DoubleGeometry::KIND_SUBAREA, points);
        return *this;
    }

    FeatureBuilder& id(std::int64_t value) {
        id_ = value;
        return *this;
    }
    FeatureBuilder& type(const std::string& value) {
        type_ = value;
        hasType_ = true;
        return *this;
    }
    // A String property.
    FeatureBuilder& property(const std::string& key, const std::string& value) {
        properties_.emplace_back(key, ::tolv::base::java::lang::String::fromUTF8(value.c_str()));
        return *this;
    }
    // An Integer property (collections store ".variation" so).
    FeatureBuilder& property(const std::string& key, std::int32_t value) {
        properties_.emplace_back(key, ::tolv::base::java::lang::IntegerPtr(new ::tolv::base::java::lang::Integer(value)));
        return *this;
    }
    FeatureBuilder& property(const std::string& key, const ::tolv::base::java::lang::ObjectPtr& value) {
        properties_.emplace_back(key, value);
        return *this;
    }
    // Through Feature::setLevel, after the properties.
    FeatureBuilder& level(std::int32_t value) {
        level_ = value;
        hasLevel_ = true;
        return *this;
    }

    ::com::kest::map::tarnel::feature::FeaturePtr build() const {
        namespace lang = ::tolv::base::java::lang;
        namespace tarnel = ::com::kest::map::tarnel;
        const tarnel::feature::FeaturePtr f(new tarnel::feature::Feature());
        f->id = id_;
        if (hasType_) f->type = lang::String::fromUTF8(type_.c_str());
        for (const auto& [key, value] : properties_) {
            f->writableProperties()->setProperty(lang::String::fromUTF8(key.c_str()), value);
        }
        if (hasLevel_) f->setLevel(level_);
        f->setShape(shape());
        return f;
    }

private:
    struct Point {
        std::int8_t kind;
        double x, y;
    };

    FeatureBuilder() = default;

    void part(std::int8_t kind, Points points) {
        bool first = true;
        for (const auto& [px, py] : points) {
            points_.push_back({first ? kind : ::com::kest::map::tarnel::geo::DoubleGeometry::KIND_CONTINUE, px, py});
            first = false;
        }
    }

    ::com::kest::map::tarnel::geo::shape::ShapePtr shape() const {
        namespace geo = ::com::kest::map::tarnel::geo;
        if (points_.size() == 1 && points_[0].kind == geo::DoubleGeometry::KIND_POINT) {
            return geo::shape::ShapePtr(new geo::shape::DoublePointShape(points_[0].x, points_[0].y));
        }
        const geo::shape::DoubleGeometryShapePtr s(new geo::shape::DoubleGeometryShape());
        for (const Point& p : points_) s->addPoint(p.kind, p.x, p.y);
        return s;
    }

    std::int64_t id_ = -1;
    std::string type_;
    bool hasType_ = false;
    std::vector<std::pair<std::string, ::tolv::base::java::lang::ObjectPtr>> properties_;
    std::int32_t level_ = 0;
    bool hasLevel_ = false;
    std::vector<Point> points_;
};

}  // namespace velmo::test
