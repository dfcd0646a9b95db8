// Prints the expected values of the toolkit's tokenizer and Base64 tests as C++ tables.
// Run once with OpenJDK 17:  java tools/TextToolsOracle.java
// Tokens come from java.util.StringTokenizer (delimiters not returned), whose splitting rules the
// pooled tokenizer shares; Base64 from java.util.Base64's basic encoder.
import java.util.*;

public class TextToolsOracle {
    static String cxx(String s) {
        StringBuilder b = new StringBuilder("u\"");
        for (char c : s.toCharArray()) {
            if (c == '"' || c == '\\') b.append('\\').append(c);
            else if (c == '\t') b.append("\\t");
            else if (c == '\n') b.append("\\n");
            else if (c == '\r') b.append("\\r");
            else if (c >= 0x20 && c < 0x7F) b.append(c);
            else b.append(String.format("\\u%04X", (int) c));
        }
        return b.append('"').toString();
    }

    public static void main(String[] args) {
        String[][] splits = {
            {" ,a,,b ,", " ,"}, {"", ","}, {",,,", ","}, {"a b", ""}, {"a.b.c", "."},
            {"\tx\ny z\r", " \t\n\r"}, {"abc", "xyz"}, {"..a..b", "."}, {"\u00e4,\u00f6;\u00fc", ",;"},
            {"a,b,c,", ",,"}, {"xyxy", "yx"}, {"road.name.de", "."}, {"0xFF, 12,-3", ", "},
            {"\u05d0 \u05d1", " "}, {"key=value", "="}, {"a", "a"}, {"ab", "b"}, {" x ", " "},
            {"a\u00b7b\u00b7\u00b7c", "\u00b7"}, {"x\u2014y z\u2014", " \u2014"}, {"\u007f?a\u007fb@c", "\u007f@"},
            {"p\u0080q\u0100r", "\u0100"},
        };
        System.out.println("const TokenCase kTokenCases[] = {");
        for (String[] s : splits) {
            StringTokenizer t = new StringTokenizer(s[0], s[1]);
            int count = t.countTokens();
            StringBuilder line = new StringBuilder("    {" + cxx(s[0]) + ", " + cxx(s[1]) + ", " + count + ", {");
            boolean first = true;
            while (t.hasMoreTokens()) {
                if (!first) line.append(", ");
                line.append(cxx(t.nextToken()));
                first = false;
            }
            System.out.println(line + "}},");
        }
        System.out.println("};");

        System.out.println("const Base64Case kBase64Cases[] = {");
        for (int n = 0; n <= 8; n++) {
            byte[] bytes = new byte[n];
            for (int i = 0; i < n; i++) bytes[i] = (byte) (i * 37 + 200);
            StringBuilder values = new StringBuilder("{");
            for (int i = 0; i < n; i++) values.append(i == 0 ? "" : ", ").append(bytes[i]);
            System.out.println("    {" + values + "}, \"" + Base64.getEncoder().encodeToString(bytes) + "\"},");
        }
        byte[] text = "Many hands make light work.".getBytes();
        StringBuilder values = new StringBuilder("{");
        for (int i = 0; i < text.length; i++) values.append(i == 0 ? "" : ", ").append(text[i]);
        System.out.println("    {" + values + "}, \"" + Base64.getEncoder().encodeToString(text) + "\"},");
        byte[] all = {(byte) 0xFF, (byte) 0xFE, (byte) 0xFD, 0, 0, 0, (byte) 0xF8};
        values = new StringBuilder("{");
        for (int i = 0; i < all.length; i++) values.append(i == 0 ? "" : ", ").append(all[i]);
        System.out.println("    {" + values + "}, \"" + Base64.getEncoder().encodeToString(all) + "\"},");
        System.out.println("};");
    }
}
