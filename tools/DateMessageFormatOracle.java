// Prints the expected values of the runtime's choice format tests as C++ tables.
// Run once with OpenJDK 17:  java tools/DateMessageFormatOracle.java
// Only patterns whose reading agrees with the runtime's are used: integer limits, no quotes, no
// limit texts that are no numbers.
import java.text.*;

public class DateMessageFormatOracle {
    static String hex(long bits) { return String.format("0x%016XULL", bits); }

    static String quoted(String s) { return "\"" + s.replace("\\", "\\\\").replace("\"", "\\\"") + "\""; }

    static String fortyChoices() {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 40; i++) {
            if (i != 0) b.append('|');
            b.append(i).append(i % 3 == 0 ? "<" : "#").append("t").append(i);
        }
        return b.toString();
    }

    public static void main(String[] args) {
        String[] patterns = {"0#none|1#one|1<many", "-2#neg|0#zero|2<big|10#ten", fortyChoices()};
        double[] numbers = {-5, -2, -1.5, 0, 0.5, 1, 1.5, 2, 2.5, 9, 10, 11, 20, 29.5, 30, 31, 39, 100};
        System.out.println("const ChoiceFormatRow kChoiceFormatRows[] = {");
        for (int p = 0; p < patterns.length; p++) {
            ChoiceFormat f = new ChoiceFormat(patterns[p]);
            for (double n : numbers) {
                System.out.println("    {" + p + ", " + hex(Double.doubleToRawLongBits(n)) + ", " + quoted(f.format(n)) + "},");
            }
        }
        System.out.println("};");
        String[][] parses = {{"manymore", "0"}, {"xone", "1"}, {"t39x", "0"}, {"t3", "0"}, {"t30t", "0"},
                             {"big", "0"}, {"ten", "0"}, {"q", "0"}};
        System.out.println("const ChoiceParseRow kChoiceParseRows[] = {");
        for (int p = 0; p < patterns.length; p++) {
            ChoiceFormat f = new ChoiceFormat(patterns[p]);
            for (String[] c : parses) {
                ParsePosition pos = new ParsePosition(Integer.parseInt(c[1]));
                Number r = f.parse(c[0], pos);
                System.out.println("    {" + p + ", " + quoted(c[0]) + ", " + c[1] + ", "
                        + hex(Double.doubleToRawLongBits(r.doubleValue())) + ", " + pos.getIndex() + "},");
            }
        }
        System.out.println("};");
        double[] steps = {1.0, -1.0, 0.0, -0.0, 1e-300, -1e300, Double.MIN_VALUE, Double.MAX_VALUE,
                          Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, 0.1, 123456.789};
        System.out.println("const NextDoubleRow kNextDoubleRows[] = {");
        for (double d : steps) {
            for (boolean up : new boolean[] {true, false}) {
                System.out.println("    {" + hex(Double.doubleToRawLongBits(d)) + ", " + up + ", "
                        + hex(Double.doubleToRawLongBits(ChoiceFormat.nextDouble(d, up))) + "},");
            }
        }
        System.out.println("};");
    }
}
