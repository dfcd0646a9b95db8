#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "support/GeometryFixtures.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/geo/AffineMatrix.h"

using com::kest::map::tarnel::geo::AffineMatrix;
using com::kest::map::tarnel::geo::AffineMatrixPtr;
using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoublePoint;
using com::kest::map::tarnel::geo::DoublePointBufferPtr;
using com::kest::map::tarnel::geo::DoublePointPtr;
using velmo::test::geo::bufferOf;
using velmo::test::geo::Points;
using velmo::test::geo::pointsOf;
using velmo::test::geo::text;
namespace lang = tolv::base::java::lang;

namespace {

constexpr double kPi = 3.141592653589793;

struct AffineCase {
    const char* op;
    double start[6];
    double args[6];
    double expected[6];
};

// Printed by tools/AffineTransformOracle.java under OpenJDK 17 (java.awt.geom.AffineTransform,
// headless): start elements, operands and the elements after the operation (for
// "transform" the image of the point (args[0], args[1])).
const AffineCase kAffineCases[] = {
    {"concatenate", {-0.093552, 1.988136, 2.916234, -0.868947, 2.297464, -1.862462}, {-1.734138, 0.095535, 2.280714, 1.73205, -1.50496, -2.594679}, {3.6057830369759998, -3.0010026448800002, -2.4557060844719993, 5.486196533886, -3.5406062730850003, -9.805463182214002}},
    {"translate", {2.726867, 2.099254, -0.784714, 2.187707, 2.634972, 1.757493}, {1.745524, -2.50354}, {2.726867, 2.099254, -1.2804685658520008, 2.187707, 2.634972, -1.0205697274119998}},
    {"scale", {2.382623, -0.970886, -2.966238, 2.594473, 1.733871, -1.828459}, {2.125072, -0.643551}, {5.063245423856, 0.624814656186, -2.966238, 5.513441927055999, -1.1158344159209999, -1.828459}},
    {"rotate", {-0.492088, -0.028991, -0.210635, -2.943092, -1.741604, -2.615416}, {0.3266698874440186}, {-0.47536745996044266, 0.13044867126865248, -0.210635, -3.3463148167177668, -0.705090179122598, -2.615416}},
    {"rotateAbout", {-2.190812, 0.776332, -1.159832, 1.520704, -0.005802, -0.712734}, {-3.016545535847881, 2.599511, 2.318708}, {2.076880405016652, -1.0435115604658474, -8.034059529056599, -1.5081063924137068, 0.19542115540778698, 6.694114191764468}},
    {"createInverse", {0.642698, 0.761289, -0.023505, 1.914246, 0.999162, 2.384792}, {0.0}, {-1.2257625976984008, 0.9339422258244587, -2.256069498467263, 2.348379091272259, -0.788455896056462, 1.9355019638086368}},
    {"transform", {-1.578543, -1.833899, 0.591468, -2.900015, -0.540363, -1.483773}, {-0.995023, -0.311039}, {2.73256870255, 1.569882592502}},
    {"concatenate", {-1.825718, 0.82575, 2.175605, -1.497351, 0.074589, -2.231442}, {-0.647175, 1.591703, -2.378464, 1.389973, 0.618809, 1.854071}, {2.3293292514, -2.395019286004, 8.049008665401999, 1.072724829522, -2.3371817342520003, 1.4682467506830004}},
    {"translate", {-1.592446, -1.208817, -2.526892, -1.843673, 2.997666, 1.629782}, {-2.142984, -2.777188}, {-1.592446, -1.208817, 4.24280636546, -1.843673, 2.997666, -2.744338302976001}},
    {"scale", {0.546885, -1.368536, 0.505165, -2.233998, 1.905679, -2.630014}, {2.917647, 1.930191}, {1.595617379595, -2.641535870376, 0.505165, -6.518017562706, 3.6783244546889997, -2.630014}},
    {"rotate", {-0.388539, 1.538437, -1.175007, -1.393703, 1.264456, 1.19394}, {1.8976042159084203}, {1.5817398341792461, -0.12589699941067461, -1.175007, 1.6449393926879639, 0.9140193775453299, 1.19394}},
    {"rotateAbout", {-1.395908, -0.747301, 2.206181, -0.601675, -0.819407, -0.526643}, {0.7668528126042649, -2.000045, 2.824657}, {-1.5237220641729263, 0.4304520881789251, -1.3762013847749595, -1.0018288492241672, -0.17256765089720866, -3.154068000690193}},
    {"createInverse", {-2.968696, -0.00877, 0.386309, 0.23649, 1.132584, -2.377174}, {0.0}, {-0.33705614383674903, -0.002609945382813362, 0.1240035275639867, 0.07037924556231837, 0.8834816896438423, 2.0730015661234775}},
    {"transform", {-1.470361, -1.566196, -1.186311, -0.821132, 1.014225, -1.723458}, {1.073727, 1.802396}, {-5.587982711063, -0.7770945158639999}},
    {"concatenate", {-2.366833, 1.434944, 2.239241, -2.55432, -2.948751, 1.471546}, {-1.334316, -0.752501, -2.601651, 2.778135, 1.136754, 2.719321}, {7.144571290668001, 3.412222531109, 12.298987794307, -4.783758314265, -1.4298761399340003, 0.09839466424899967}},
    {"translate", {-0.836948, 0.586198, 2.814724, 0.760822, -2.63628, -1.640629}, {2.69915, -2.82914}, {-0.836948, 0.586198, -1.10276040392, 0.760822, -2.63628, 7.871348900500002}},
    {"scale", {-2.30511, 0.155058, 1.858449, 0.440481, 1.037595, 1.891915}, {-1.116303, 1.440713}, {2.57320120833, 0.223394076354, 1.858449, -0.49171026174300003, 1.494876605235, 1.891915}},
    {"rotate", {-2.880607, 0.030471, -0.632573, -0.033298, -2.038782, -2.807054}, {0.7692920151951346}, {-2.0482412540917183, 2.025717881474808, -0.632573, -1.4421527815643504, -1.441504823076984, -2.807054}},
    {"rotateAbout", {2.308119, 0.539603, -2.940793, -0.901437, 1.031882, 1.712617}, {-2.761157571600504, -1.765636, 1.123396}, {-2.343463604150446, 0.35603799206292863, -10.947578507205304, 0.4538240626259925, -1.2928313297080325, 6.717088377311392}},
    {"createInverse", {2.777, 0.630551, 2.290198, -1.457922, -0.596181, -0.229402}, {0.0}, {0.8096979844320855, 0.8563772978032442, -1.6579140396797338, -1.9800639484639648, -3.7715581388335115, 3.6695355144795903}},
    {"transform", {1.038964, 1.895893, 1.541576, -2.077668, 0.453591, 1.125728}, {-2.517747, 1.607099}, {1.9726152502990004, 7.085736016505001}},
    {"concatenate", {-2.504142, 2.430954, 2.450509, 2.032698, -1.647811, -2.614699}, {-1.53269, 2.07154, -0.968328, -1.421662, 1.235304, 0.897573}, {0.38207847643200044, -2.184463118664, 7.057298489217999, -0.7728656157380005, 2.175267695376, -6.0620480516469994}},
    {"translate", {-0.75091, 2.913206, -0.00661, 2.581753, -1.802373, -2.215068}, {1.748342, 1.420765}, {-0.75091, 2.913206, 2.819523631370001, 2.581753, -1.802373, -0.2620292718189998}},
    {"scale", {-0.509633, -0.765708, 2.384068, -2.58406, 1.754282, 2.0167}, {0.929269, 1.233325}, {-0.473586148277, -0.9443668191000001, 2.384068, -2.40128685214, 2.16359984765, 2.0167}},
    {"rotate", {-1.515631, -1.136235, -1.108545, 0.818183, -2.67448, -1.394258}, {-2.318173342946288}, {1.863599619049391, -0.33935786901877574, -1.108545, 1.4055292195925109, 2.418006266484987, -1.394258}},
    {"rotateAbout", {-0.99324, 2.631486, -0.013355, 0.076043, 0.75299, -2.18604}, {1.4635533466603174, 2.790451, -0.331753}, {2.510054106053777, 1.2692015799228167, -10.241067484745734, 0.7568035130078766, 0.00499205848691231, -4.333819415374134}},
    {"createInverse", {1.08269, -0.58529, 1.423978, -1.922161, 2.963961, -1.024491}, {0.0}, {1.42222614946916, 0.2808453765156845, -1.7374951872368651, 0.9223291526743402, 0.5195176420232132, -0.7811352735728979}},
    {"transform", {1.226564, -2.979123, 2.730193, -2.976723, -2.231297, 1.115673}, {0.015199, -2.554408}, {10.35873117042, 6.770072694299}},
    {"concatenate", {-2.286411, -1.881001, 0.909022, 1.151226, 2.429413, 1.953878}, {-0.894324, 0.011817, 2.25544, -2.918963, -2.97852, -1.401785}, {7.535364553127001, 5.575580579733, -1.6110818390550012, -8.120935699943, -7.222451171118, 1.1448844672350003}},
    {"translate", {0.099533, 0.090863, -1.67666, 2.75304, -2.608224, -1.891683}, {-0.679478, -2.978784}, {0.099533, 0.090863, -2.014951734366, 2.75304, -2.608224, 4.007022806496}},
    {"scale", {0.381563, 0.61299, -0.443192, -2.28687, -1.004959, -1.070393}, {-1.06135, 2.840831}, {-0.40497189005, 1.7414009946900002, -0.443192, 2.4271694745, -2.854918680929, -1.070393}},
    {"rotate", {-0.442906, 2.519568, 2.047899, 2.603964, 0.637095, -2.914747}, {-1.1332009411733712}, {-2.469844361294823, 0.6665264154106474, 2.047899, 0.5263990837167499, 2.6285780484861325, -2.914747}},
    {"rotateAbout", {2.927288, -0.723391, -0.252162, -0.084311, -0.792593, 2.051432}, {2.8293025991004974, -0.348557, -2.921721}, {-3.0079560493171034, -0.21097388274770845, -0.823793007862339, -0.16328218165247144, 0.780160840804516, 6.619053966345971}},
    {"createInverse", {-2.698938, 1.491878, -1.859068, 0.785126, 1.767575, 0.512505}, {0.0}, {-0.29747702014090804, 0.25107812786092676, -0.6817088047986819, 0.1321341062841184, 0.4542223293410815, 0.012855073802452445}},
    {"transform", {2.91493, 0.401964, -0.927591, -2.609374, -1.325449, 1.765358}, {0.412873, -2.316545}, {-0.6552628004900001, 3.7584801822030003}},
    {"concatenate", {-0.0116, 1.509957, -0.878082, -0.606617, -2.707539, 0.049547}, {-2.713311, -1.116444, 0.852815, 1.875932, 1.782725, -2.941231}, {2.864051062524, 2.704788843225, -5.329106991067, -3.433218472461, -4.149543553827, 7.495712563654}},
    {"translate", {0.144405, -1.543331, -0.296749, -0.685115, 2.302275, -2.762482}, {-1.904124, 1.55946}, {0.144405, -1.543331, -2.97847698748, -0.685115, 2.302275, 2.13236768576}},
    {"scale", {2.793279, -2.79938, -2.987743, -0.495847, -1.693884, 2.504791}, {-1.879878, 2.134843}, {-5.251023739962, -5.97623679734, -2.987743, 0.9321318666659999, -3.616176400212, 2.504791}},
    {"rotate", {1.550417, -2.023027, -0.732039, -1.51731, -2.33239, 1.216042}, {-1.5965254992729891}, {1.9824708794820611, 1.6019489157347129, -0.732039, 2.3706528563714886, -1.4568039616838298, 1.216042}},
    {"rotateAbout", {2.798235, -1.263282, 0.219575, -2.96063, -0.541207, -2.165562}, {-1.6804235107427152, -0.592561, -0.178955}, {0.9495499220056778, 2.9196498886626823, -0.12732710236576317, 0.861873919499339, -2.8836449782585665, -0.3196862433568137}},
    {"createInverse", {-1.753842, -1.346897, -0.396657, -2.193593, 1.86048, -2.88002}, {0.0}, {-0.2992312804048576, -0.21662888818125509, -0.7425877125313278, -0.35280768515497757, 0.282080101526389, 0.6724526960275128}},
    {"transform", {0.856449, -2.578892, -0.746019, -0.179843, 1.664619, 1.550226}, {-1.25496, -2.704815}, {5.15459752794, -2.7265646692049996}},
};

AffineMatrixPtr matrixOf(const double (&e)[6]) { return new AffineMatrix(e[0], e[1], e[2], e[3], e[4], e[5]); }

void expectElements(const AffineMatrixPtr& m, const double (&e)[6], double tolerance) {
    const double got[6] = {m->m0, m->m1, m->m2, m->m3, m->m4, m->m5};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], e[i], tolerance * (1 + std::fabs(e[i]))) << "m" << i;
}

DoublePointPtr point(double x, double y) { return new DoublePoint(x, y); }

}  // namespace

// Java snaps quadrant rotations, ours uses raw cos and sin: the table compares within 1e-12.
TEST(AffineMatrixTest, AgreesWithJavasAffineTransform) {
    for (const AffineCase& c : kAffineCases) {
        SCOPED_TRACE(c.op);
        const AffineMatrixPtr m = matrixOf(c.start);
        const std::string op = c.op;
        if (op == "concatenate") {
            m->concatenate(matrixOf(c.args));
        } else if (op == "translate") {
            m->translate(c.args[0], c.args[1]);
        } else if (op == "scale") {
            m->scale(c.args[0], c.args[1]);
        } else if (op == "rotate") {
            m->rotate(c.args[0]);
        } else if (op == "rotateAbout") {
            m->rotate(c.args[0], c.args[1], c.args[2]);
        } else if (op == "createInverse") {
            const AffineMatrixPtr inverse = m->createInverse();
            expectElements(m, c.start, 0);
            expectElements(inverse, c.expected, 1e-12);
            continue;
        } else {
            ASSERT_EQ(op, "transform");
            const DoublePointPtr p = point(c.args[0], c.args[1]);
            m->transform(p);
            EXPECT_NEAR(p->x, c.expected[0], 1e-12 * (1 + std::fabs(c.expected[0])));
            EXPECT_NEAR(p->y, c.expected[1], 1e-12 * (1 + std::fabs(c.expected[1])));
            continue;
        }
        expectElements(m, c.expected, 1e-12);
    }
}

TEST(AffineMatrixTest, IdentityTextAndEquality) {
    const AffineMatrixPtr a(new AffineMatrix());
    EXPECT_EQ(text(a), "[1, 0, 0\n 0, 1, 0]");
    EXPECT_FALSE(a->equals(AffineMatrixPtr(new AffineMatrix())));
    EXPECT_TRUE(a->equals(a));
    EXPECT_EQ(text(AffineMatrixPtr(new AffineMatrix(1.5, -2, 3, 4, 5, lang::Double::MAX_VALUE))),
              "[1.5, -2, 3\n 4, 5, +inf]");
    const AffineMatrixPtr copy(AffineMatrixPtr(new AffineMatrix(1, 2, 3, 4, 5, 6))->clone());
    expectElements(copy, {1, 2, 3, 4, 5, 6}, 0);
    a->set(copy);
    expectElements(a, {1, 2, 3, 4, 5, 6}, 0);
    a->setIdentity();
    expectElements(a, {1, 0, 0, 0, 1, 0}, 0);
}

TEST(AffineMatrixTest, CompositionActsRightToLeft) {
    // The scaling stated last acts first: (1, 1) -> (2, 2) -> (3, 2).
    const AffineMatrixPtr m(new AffineMatrix());
    m->translate(1, 0);
    m->scale(2, 2);
    const DoublePointPtr p = point(1, 1);
    m->transform(p);
    EXPECT_EQ(p->x, 3);
    EXPECT_EQ(p->y, 2);

    const AffineMatrixPtr r(new AffineMatrix());
    r->rotate(kPi / 2);
    const DoublePointPtr q = point(1, 0);
    r->transform(q);
    EXPECT_NEAR(q->x, 0, 1e-16);
    EXPECT_EQ(q->y, 1);
    // Raw cos (pi / 2) is 6.1e-17, which the text prints as 0 with the sign kept.
    EXPECT_NE(r->m0, 0.0);
    EXPECT_EQ(text(r), "[0, -1, 0\n 1, 0, 0]");
    r->rotate(kPi / 2);
    EXPECT_EQ(text(r), "[-1, -0, 0\n 0, -1, 0]");

    // A matrix concatenated with itself squares.
    const AffineMatrixPtr s(new AffineMatrix(2, 1, 1, 0, 1, 3));
    s->concatenate(s);
    expectElements(s, {4, 3, 6, 0, 1, 6}, 0);
    EXPECT_DOUBLE_EQ(AffineMatrixPtr(new AffineMatrix(3, 4, 9, 0, 2, 9))->getScale(), (5 + 2) * 0.5);
}

TEST(AffineMatrixTest, FitToThreePointPairs) {
    const AffineMatrixPtr m(new AffineMatrix(9, 8, 7, 6, 5, 4));
    EXPECT_TRUE(m->setFromPoints(point(0, 0), point(10, 20), point(1, 0), point(12, 20), point(0, 1), point(10, 23)));
    expectElements(m, {2, 0, 10, 0, 3, 20}, 0);
    // Collinear and coincident sources leave the matrix as it was.
    EXPECT_FALSE(m->setFromPoints(point(0, 0), point(1, 1), point(1, 1), point(2, 5), point(2, 2), point(0, 3)));
    EXPECT_FALSE(m->setFromPoints(point(1, 1), point(1, 1), point(1, 1), point(2, 5), point(0, 0), point(0, 3)));
    expectElements(m, {2, 0, 10, 0, 3, 20}, 0);
    // A fit maps its sources onto the targets.
    const AffineMatrixPtr f(new AffineMatrix());
    ASSERT_TRUE(f->setFromPoints(point(1, 2), point(-3, 4), point(5, -1), point(0, 0), point(2, 7), point(8, 1)));
    for (const auto& [sx, sy, tx, ty] : {std::array<double, 4>{1, 2, -3, 4}, {5, -1, 0, 0}, {2, 7, 8, 1}}) {
        const DoublePointPtr p = point(sx, sy);
        f->transform(p);
        EXPECT_NEAR(p->x, tx, 1e-12);
        EXPECT_NEAR(p->y, ty, 1e-12);
    }
    // No guard in the inverse: a singular matrix gives non-finite elements.
    const AffineMatrixPtr singular = AffineMatrixPtr(new AffineMatrix(1, 2, 0, 2, 4, 0))->createInverse();
    EXPECT_FALSE(std::isfinite(singular->m0));
}

TEST(AffineMatrixTest, TransformsBuffersAndBoxes) {
    const AffineMatrixPtr m(new AffineMatrix(2, 0, 1, 0, -1, 3));
    const DoublePointBufferPtr b = bufferOf({{1, 1}, {2, -2}, {7, 7}});
    b->size = 2;
    m->transform(b);
    EXPECT_EQ(pointsOf(b), (Points{{3, 2}, {5, 5}}));
    EXPECT_EQ(b->x->data[2], 7);
    b->size = 0;
    m->transform(b);
    b->size = 3;
    EXPECT_EQ(pointsOf(b), (Points{{3, 2}, {5, 5}, {7, 7}}));
    // A size beyond the arrays is refused before any point changes.
    b->size = 5;
    EXPECT_NE(velmo::test::failureOf<lang::ArrayIndexOutOfBoundsExceptionPtr>([&] { m->transform(b); }),
              "<no exception>");
    b->size = 3;
    EXPECT_EQ(pointsOf(b), (Points{{3, 2}, {5, 5}, {7, 7}}));

    // Two corners only: exact for scaling and mirroring, not for rotations.
    struct Case {
        const char* name;
        double angle;
        BoundingBox expected;
    };
    const double c45 = std::cos(kPi / 4), s45 = std::sin(kPi / 4);
    const Case cases[] = {
        {"quarter turn", kPi / 2, BoundingBox(-1, 0, 1, 2)},
        {"eighth turn: the images of (0, 0) and (2, 1)", kPi / 4,
         BoundingBox(0, 0, 2 * c45 - s45, 2 * s45 + c45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AffineMatrixPtr r(new AffineMatrix());
        r->rotate(c.angle);
        const BoundingBoxPtr box(new BoundingBox(0, 0, 2, 1));
        r->transform(box);
        EXPECT_NEAR(box->x, c.expected.x, 1e-15);
        EXPECT_NEAR(box->y, c.expected.y, 1e-15);
        EXPECT_NEAR(box->width, c.expected.width, 1e-15);
        EXPECT_NEAR(box->height, c.expected.height, 1e-15);
    }
    const AffineMatrixPtr mirror(new AffineMatrix(-2, 0, 1, 0, 3, 0));
    const BoundingBoxPtr box(new BoundingBox(1, 1, 2, 1));
    mirror->transform(box);
    EXPECT_TRUE(box->equals(BoundingBoxPtr(new BoundingBox(-5, 3, 4, 3)))) << text(box);
}
