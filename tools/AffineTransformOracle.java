// Prints the expected values of the affine matrix and symbol placement tests as C++ tables.
// Run once with OpenJDK 17:  java -Djava.awt.headless=true tools/AffineTransformOracle.java
// java.awt.geom.AffineTransform composes on the right as the toolkit's matrix does; its elements
// (m00, m01, m02, m10, m11, m12) are the matrix's m0 .. m5. Angles are drawn away from the
// quadrant values, which Java snaps to exact 0 and 1.
import java.awt.geom.AffineTransform;
import java.awt.geom.Point2D;
import java.util.Random;

public class AffineTransformOracle {
    static Random random = new Random(50);

    static double value() { return Math.round((random.nextDouble() * 6 - 3) * 1e6) / 1e6; }

    static double angle() {
        for (;;) {
            double a = random.nextDouble() * 2 * Math.PI - Math.PI;
            double q = a / (Math.PI / 2);
            if (Math.abs(q - Math.rint(q)) > 0.01) return a;
        }
    }

    static AffineTransform matrix() {
        for (;;) {
            AffineTransform t = new AffineTransform(value(), value(), value(), value(), value(), value());
            if (Math.abs(t.getDeterminant()) > 0.5) return t;
        }
    }

    static String list(double... v) {
        StringBuilder b = new StringBuilder("{");
        for (int i = 0; i < v.length; i++) b.append(i == 0 ? "" : ", ").append(v[i]);
        return b.append("}").toString();
    }

    static String elements(AffineTransform t) {
        // The constructor takes m00, m10, m01, m11, m02, m12; these are in row order.
        return list(t.getScaleX(), t.getShearX(), t.getTranslateX(), t.getShearY(), t.getScaleY(), t.getTranslateY());
    }

    static void row(String op, AffineTransform start, String args, String expected) {
        System.out.println("    {\"" + op + "\", " + elements(start) + ", " + args + ", " + expected + "},");
    }

    public static void main(String[] args) throws Exception {
        System.out.println("const AffineCase kAffineCases[] = {");
        for (int i = 0; i < 6; i++) {
            AffineTransform a = matrix(), b = matrix();
            AffineTransform r = new AffineTransform(a);
            r.concatenate(b);
            row("concatenate", a, elements(b), elements(r));

            a = matrix();
            double dx = value(), dy = value();
            r = new AffineTransform(a);
            r.translate(dx, dy);
            row("translate", a, list(dx, dy), elements(r));

            a = matrix();
            double sx = value(), sy = value();
            r = new AffineTransform(a);
            r.scale(sx, sy);
            row("scale", a, list(sx, sy), elements(r));

            a = matrix();
            double theta = angle();
            r = new AffineTransform(a);
            r.rotate(theta);
            row("rotate", a, list(theta), elements(r));

            a = matrix();
            theta = angle();
            double px = value(), py = value();
            r = new AffineTransform(a);
            r.rotate(theta, px, py);
            row("rotateAbout", a, list(theta, px, py), elements(r));

            a = matrix();
            row("createInverse", a, list(0), elements(a.createInverse()));

            a = matrix();
            px = value();
            py = value();
            Point2D q = a.transform(new Point2D.Double(px, py), null);
            row("transform", a, list(px, py), list(q.getX(), q.getY()));
        }
        System.out.println("};");

        // Point symbols: the anchor (ax, ay) of the drawing at (x, y), scaled by size, rotated by 30
        // degrees: translate (x, y) . rotate . scale (size) . translate (-ax, -ay).
        System.out.println("const SymbolCase kSymbolCases[] = {");
        double[][] symbols = {{100, 50, 20, 0.5, 0.5}, {10, 20, 8, 0, 0}, {-3.5, 7.25, 40, 0.25, 1}, {64, 32, 1, 1, 0.5}};
        for (double[] c : symbols) {
            AffineTransform t = new AffineTransform();
            t.translate(c[0], c[1]);
            t.rotate(Math.toRadians(30));
            t.scale(c[2], c[2]);
            t.translate(-c[3], -c[4]);
            System.out.println("    {" + list(c) + ", " + elements(t) + "},");
        }
        System.out.println("};");
            // The compass: the drawing's reference point (rx, ry) at the centre (cx, cy), scaled by s,
        // turned by the view's rotation r: translate (cx, cy) . rotate (r) . scale (s) . translate (-rx, -ry).
        System.out.println("const CompassCase kCompassCases[] = {");
        // The drawings are normalised to a larger side of 1 with the reference point at their centre.
        double[][] compasses = {{295, 25, 0.02, 32, 0.5, 0.5}, {295, 25, 1.0, 32, 0.5, 0.5}, {40, 175, 4.5, 80, 0.5, 0.5},
                                {295, 25, 2 * Math.PI - 0.02, 32, 0.5, 0.5}};
        for (double[] c : compasses) {
            AffineTransform t = new AffineTransform();
            t.translate(c[0], c[1]);
            t.rotate(c[2]);
            t.scale(c[3], c[3]);
            t.translate(-c[4], -c[5]);
            System.out.println("    {" + list(c) + ", " + elements(t) + "},");
        }
        System.out.println("};");
    }
}
