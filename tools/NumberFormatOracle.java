// Prints the expected values of the runtime's DecimalFormat table tests as C++ tables.
// Run once with OpenJDK 17:  java tools/NumberFormatOracle.java
// Every field of the oracle's DecimalFormatSymbols is set to the runtime's built-in values, so
// Java's own locale data play no part. The values keep away from the places where the runtime
// deliberately differs from Java (ties judged on six decimals, values below the last shown place,
// more than six fraction digits or seventeen significant digits, negative values that show as
// zero, negative number parts shorter than the positive one, exponents).
import java.text.*;

public class NumberFormatOracle {
    static DecimalFormatSymbols builtInSymbols() {
        DecimalFormatSymbols s = new DecimalFormatSymbols(java.util.Locale.ROOT);
        s.setZeroDigit('0');
        s.setGroupingSeparator('.');
        s.setDecimalSeparator(',');
        s.setPerMill('\u2030');
        s.setPercent('%');
        s.setDigit('#');
        s.setPatternSeparator(';');
        s.setInfinity("\u221E");
        s.setNaN("\uFFFD");
        s.setMinusSign('-');
        s.setExponentSeparator("E");
        s.setCurrencySymbol("EURO");
        s.setInternationalCurrencySymbol("EURO");
        s.setMonetaryDecimalSeparator(',');
        s.setMonetaryGroupingSeparator('.');
        return s;
    }

    // A C++ UTF-16 literal.
    static String cxx(String s) {
        StringBuilder b = new StringBuilder("u\"");
        for (char c : s.toCharArray()) {
            if (c == '"' || c == '\\') b.append('\\').append(c);
            else if (c >= 0x20 && c < 0x7F) b.append(c);
            else b.append(String.format("\\u%04X", (int) c));
        }
        return b.append('"').toString();
    }

    static final String[] FORMAT_PATTERNS = {
        "#,##0.###;-#,##0.###", "#,##0.00 \u20AC;-#,##0.00 \u20AC", "#,##0%",
        "0.00", "#,##0", "#,###0.0#", "00000", ".00", "0.0##", "'#'0", "0.00;(0.00)",
        "#,##0\u2030", "'Nr.' #,##0", "0.00 'kg'", "#,##0.00;'minus '#,##0.00", "\u00A4 #,##0.00",
    };

    static final double[] VALUES = {
        0, 1, -1, 7, -42, 0.5, 0.3, 0.125, 0.001, 3.75, -3.75, 99.99, 1234.5, -1234.5,
        12345.678, 1234567.25, 1e6, 1e15, -987654.321,
    };

    static final String[][] PARSE_CASES = {
        {"#,##0.###;-#,##0.###", "1.234,5"}, {"#,##0.###;-#,##0.###", "-5"},
        {"#,##0.###;-#,##0.###", "1.234.567"}, {"#,##0.###;-#,##0.###", "12,75"},
        {"#,##0.###;-#,##0.###", "0,5"}, {"#,##0.###;-#,##0.###", "abc"},
        {"#,##0.###;-#,##0.###", "1.234x"}, {"#,##0.###;-#,##0.###", "7 apples"},
        {"#,##0.###;-#,##0.###", "-1.234,5"},
        {"#,##0%", "5%"}, {"#,##0%", "100%"}, {"#,##0%", "1.250%"}, {"#,##0%", "-50%"}, {"#,##0%", "5"},
        {"#,##0.00 \u20AC;-#,##0.00 \u20AC", "1.234,50 \u20AC"}, {"#,##0.00 \u20AC;-#,##0.00 \u20AC", "-5,00 \u20AC"},
        {"#,##0.00 \u20AC;-#,##0.00 \u20AC", "5,00"},
        {"0.00;(0.00)", "(1,50)"}, {"0.00;(0.00)", "3,25"},
        {"'Nr.' #,##0", "Nr. 42"}, {"'Nr.' #,##0", "42"},
        {"0.00 'kg'", "2,50 kg"},
        {"#,##0\u2030", "250\u2030"}, {"#,##0\u2030", "1.000\u2030"},
    };

    public static void main(String[] args) {
        System.out.println("// (pattern, value, text)");
        System.out.println("const FormatCase kOracleFormatCases[] = {");
        for (String p : FORMAT_PATTERNS) {
            DecimalFormat f = new DecimalFormat(p, builtInSymbols());
            for (double v : VALUES) {
                System.out.println("    {" + cxx(p) + ", " + Double.toString(v) + ", " + cxx(f.format(v)) + "},");
            }
        }
        System.out.println("};");
        System.out.println("// (pattern, text, class, value, index)");
        System.out.println("const ParseCase kOracleParseCases[] = {");
        for (String[] c : PARSE_CASES) {
            DecimalFormat f = new DecimalFormat(c[0], builtInSymbols());
            ParsePosition pos = new ParsePosition(0);
            Number n = f.parse(c[1], pos);
            String kind = n == null ? "Parsed::Null" : n instanceof Long ? "Parsed::Long" : "Parsed::Double";
            String value = n == null ? "0.0" : n instanceof Long ? n.longValue() + ".0" : Double.toString(n.doubleValue());
            System.out.println("    {" + cxx(c[0]) + ", " + cxx(c[1]) + ", " + kind + ", " + value + ", " + pos.getIndex() + "},");
        }
        System.out.println("};");
    }
}
