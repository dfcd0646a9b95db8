// Prints the expected values of the runtime's character-stream, buffered-stream and data tests as
// C++ tables. Run once with OpenJDK 17:  java tools/ReaderWriterOracle.java
// Lines come from java.io.BufferedReader.readLine, the typed bytes from java.io.DataOutputStream,
// the mark traces from new BufferedInputStream(in, 2048) over the same counting source as the C++
// test, and the encoder bytes from java.io.OutputStreamWriter given the same writes, then closed.
import java.io.*;
import java.util.*;

public class ReaderWriterOracle {
    // A C++ text of the units: u"" literals, where a run of 16 or more equal chars becomes
    // std::u16string(n, u'c') and a text holding U+0000 is given its length.
    static String cxx(String s) {
        List<String> parts = new ArrayList<>();
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length();) {
            char c = s.charAt(i);
            int run = 1;
            while (i + run < s.length() && s.charAt(i + run) == c) run++;
            if (run >= 16) {
                if (b.length() > 0) { parts.add(literal(b.toString())); b.setLength(0); }
                parts.add("std::u16string(" + run + ", u'" + units(String.valueOf(c)) + "')");
                i += run;
            } else {
                b.append(c);
                i++;
            }
        }
        if (b.length() > 0 || parts.isEmpty()) parts.add(literal(b.toString()));
        if (parts.size() == 1 && s.indexOf('\0') < 0 && !parts.get(0).startsWith("std::u16string(" + s.length() + ",")) {
            return "u\"" + units(s) + "\"";
        }
        return String.join(" + ", parts);
    }

    static String literal(String s) {
        return s.indexOf('\0') >= 0 ? "std::u16string(u\"" + units(s) + "\", " + s.length() + ")"
                                    : "std::u16string(u\"" + units(s) + "\")";
    }

    // Surrogates can only be written as \x escapes, which would take a following hex digit along:
    // the literal is closed and opened again there.
    static String units(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == '"' || c == '\\' || c == '\'') b.append('\\').append(c);
            else if (c == '\n') b.append("\\n");
            else if (c == '\r') b.append("\\r");
            else if (c >= 0x20 && c < 0x7F) b.append(c);
            else if (Character.isSurrogate(c)) {
                b.append(String.format("\\x%04X", (int) c));
                if (i + 1 < s.length() && Character.digit(s.charAt(i + 1), 16) >= 0) b.append("\" u\"");
            } else b.append(String.format("\\u%04X", (int) c));
        }
        return b.toString();
    }

    static String bytes(byte[] b) {
        StringBuilder s = new StringBuilder("{");
        for (int i = 0; i < b.length; i++) s.append(i > 0 ? ", " : "").append(String.format("0x%02X", b[i] & 0xFF));
        return s.append('}').toString();
    }

    static String repeat(char c, int n) { return String.valueOf(c).repeat(n); }

    static void lines() throws IOException {
        String[] inputs = {
            "a\nb\rc\r\nd", "\n\r\n\r", "one\n\ntwo\n", "", "ab\r\ncd\r\nef", "x\r", "x\r\r\ny", "\r\n", "\n\n",
            "a\n\rb", "\r\r", "last", "\u00e4\u20ac\r\n\ud83d\ude00\n",
            repeat('q', 10000) + "\nz",
            // The CR is the last char of the first 8192-char refill, its LF the first of the next.
            repeat('a', 8191) + "\r\nb",
            repeat('a', 8192) + "\n\r",
        };
        System.out.println("const LineCase kLineCases[] = {");
        for (String input : inputs) {
            BufferedReader r = new BufferedReader(new StringReader(input));
            List<String> lines = new ArrayList<>();
            for (String line = r.readLine(); line != null; line = r.readLine()) lines.add(cxx(line));
            System.out.println("    {" + cxx(input) + ", {" + String.join(", ", lines) + "}},");
        }
        System.out.println("};");
    }

    interface Write { void to(DataOutputStream out) throws IOException; }

    static void typed() throws IOException {
        String mixed = "a\u0000\u07ff\u0800\uffff\ud83d\ude00";
        Object[][] rows = {
            {"writeBoolean(true)", (Write) o -> o.writeBoolean(true)},
            {"writeBoolean(false)", (Write) o -> o.writeBoolean(false)},
            {"writeByte(0x1FF)", (Write) o -> o.writeByte(0x1FF)},
            {"writeByte(-128)", (Write) o -> o.writeByte(-128)},
            {"writeShort(-2)", (Write) o -> o.writeShort(-2)},
            {"writeShort(0x12345)", (Write) o -> o.writeShort(0x12345)},
            {"writeChar(0x20AC)", (Write) o -> o.writeChar(0x20AC)},
            {"writeInt(0x01020304)", (Write) o -> o.writeInt(0x01020304)},
            {"writeInt(Integer.MIN_VALUE)", (Write) o -> o.writeInt(Integer.MIN_VALUE)},
            {"writeLong(-2)", (Write) o -> o.writeLong(-2)},
            {"writeLong(0x0102030405060708)", (Write) o -> o.writeLong(0x0102030405060708L)},
            {"writeFloat(1.5f)", (Write) o -> o.writeFloat(1.5f)},
            {"writeFloat(-0.0f)", (Write) o -> o.writeFloat(-0.0f)},
            {"writeFloat(Float.MIN_VALUE)", (Write) o -> o.writeFloat(Float.MIN_VALUE)},
            {"writeFloat(Float.NaN)", (Write) o -> o.writeFloat(Float.NaN)},
            {"writeDouble(-2.25)", (Write) o -> o.writeDouble(-2.25)},
            {"writeDouble(Double.NaN)", (Write) o -> o.writeDouble(Double.NaN)},
            {"writeDouble(Double.NEGATIVE_INFINITY)", (Write) o -> o.writeDouble(Double.NEGATIVE_INFINITY)},
            // Java's writeFloat/writeDouble make every NaN the canonical one; the runtime keeps the
            // bits, which is what these two rows hold.
            {"writeInt(floatToRawIntBits(NaN 0x7FA00001))", (Write) o -> o.writeInt(Float.floatToRawIntBits(Float.intBitsToFloat(0x7FA00001)))},
            {"writeLong(0xFFF0000000000005)", (Write) o -> o.writeLong(0xFFF0000000000005L)},
            {"writeBytes(\"A\\u20AC\\u0141\")", (Write) o -> o.writeBytes("A\u20ac\u0141")},
            {"writeChars(\"A\\u20AC\\uD83D\\uDE00\")", (Write) o -> o.writeChars("A\u20ac\ud83d\ude00")},
            {"writeUTF(mixed)", (Write) o -> o.writeUTF(mixed)},
            {"writeUTF(\"\")", (Write) o -> o.writeUTF("")},
            {"write(0x141)", (Write) o -> o.write(0x141)},
            {"write({9, 8, 7}, 1, 2)", (Write) o -> o.write(new byte[] {9, 8, 7}, 1, 2)},
        };
        System.out.println("// writeUTF(mixed) writes " + cxx(mixed));
        System.out.println("const TypedCase kTypedCases[] = {");
        for (Object[] row : rows) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            ((Write) row[1]).to(new DataOutputStream(bytes));
            System.out.println("    // " + row[0]);
            System.out.println("    " + bytes(bytes.toByteArray()) + ",");
        }
        System.out.println("};");
    }

    // n bytes of the values i & 0xFF, at most chunk per array read, none ever reported available.
    static final class CountingSource extends InputStream {
        final int n, chunk;
        int next;
        CountingSource(int n, int chunk) { this.n = n; this.chunk = chunk; }
        public int read() { return next < n ? (next++ & 0xFF) : -1; }
        public int read(byte[] b, int off, int len) {
            if (len == 0) return 0;
            if (next >= n) return -1;
            int k = Math.min(len, Math.min(chunk, n - next));
            for (int i = 0; i < k; i++) b[off + i] = (byte) next++;
            return k;
        }
    }

    // "x" reset, "next" one read, "mN" mark(N), "sN" N single reads, a number an array read.
    static String trace(BufferedInputStream s, String[] steps) {
        StringBuilder out = new StringBuilder();
        for (String step : steps) {
            try {
                if (step.equals("x")) {
                    try { s.reset(); out.append("reset ok; "); }
                    catch (IOException e) { out.append("reset ").append(e.getMessage()).append("; "); }
                } else if (step.equals("next")) {
                    out.append("next ").append(s.read()).append("; ");
                } else if (step.charAt(0) == 'm') {
                    s.mark(Integer.parseInt(step.substring(1)));
                } else if (step.charAt(0) == 's') {
                    for (int i = Integer.parseInt(step.substring(1)); i > 0; i--) s.read();
                } else {
                    int len = Integer.parseInt(step);
                    byte[] b = new byte[len];
                    int r = s.read(b, 0, len);
                    out.append("read ").append(step).append(" -> ").append(r);
                    if (r > 0) out.append(" first ").append(b[0] & 0xFF).append(" last ").append(b[r - 1] & 0xFF);
                    out.append("; ");
                }
            } catch (IOException e) {
                throw new UncheckedIOException(e);
            }
        }
        return out.toString();
    }

    static void marks() {
        Object[][] cases = {
            {5000, 5000, new String[] {"s10", "m4000", "3000", "3000", "3000", "x", "next", "5000", "5000", "5000", "5000"}},
            {5000, 5000, new String[] {"m100", "2048", "2048", "100", "x"}},
            {9000, 5000, new String[] {"m5000", "1000", "1100", "3000", "3000", "3000", "x", "next", "6000", "6000", "6000", "6000", "x"}},
            {4000, 700, new String[] {"1000", "m2000", "1000", "1000", "1000", "1000", "x", "next"}},
            // Single reads carry a mark over several refills, the buffer doubling up to the limit.
            {10000, 3000, new String[] {"s5", "m6000", "s5000", "x", "next", "s5999", "x", "s1", "x", "next"}},
            // The mark at the front of a full buffer that may not grow: given up, reading goes on.
            {6000, 6000, new String[] {"m2048", "s2048", "next", "x", "2048", "next"}},
        };
        System.out.println("const MarkCase kMarkCases[] = {");
        for (Object[] c : cases) {
            int n = (Integer) c[0], chunk = (Integer) c[1];
            String[] steps = (String[]) c[2];
            String traced = trace(new BufferedInputStream(new CountingSource(n, chunk), 2048), steps);
            StringBuilder row = new StringBuilder("    {" + n + ", " + chunk + ", {");
            for (int i = 0; i < steps.length; i++) row.append(i > 0 ? ", " : "").append('"').append(steps[i]).append('"');
            System.out.println(row + "},");
            System.out.println("     \"" + traced + "\"},");
        }
        System.out.println("};");
    }

    static void encoder() throws IOException {
        Object[][] cases = {
            {"ISO-8859-1", new String[] {"a\u4e2db"}, false},
            {"ISO-8859-1", new String[] {"a\ud83d\ude00b"}, false},
            {"ISO-8859-1", new String[] {"a\ud83d", "\ude00b"}, false},
            {"ISO8859_1", new String[] {"a\ud83d", "\ude00b"}, true},
            {"ISO-8859-1", new String[] {"\u20ac"}, false},
            {"US-ASCII", new String[] {"a\u00e4\udc00b"}, false},
            {"UTF-8", new String[] {"a\udc00b"}, false},
            {"UTF-8", new String[] {"a\ud800b"}, false},
            {"UTF-8", new String[] {"a\ud83d", "\ude00"}, false},
            {"UTF8", new String[] {"a\ud83d", "\ude00"}, true},
            {"UTF-8", new String[] {"a\ud83d", "b"}, false},
            {"UTF-8", new String[] {"a\ud83d"}, false},
            {"UTF-8", new String[] {"\ud83d\ud83d\ude00"}, false},
            {"UTF-8", new String[] {"\u0000\u007f\u0080\u07ff\u0800\uffff"}, false},
            {"UTF-16", new String[] {"A", "B"}, false},
            {"UTF-16", new String[] {"A", "B"}, true},
            {"UTF-16", new String[] {}, false},
            {"UTF-16BE", new String[] {"A\ud83d\ude00"}, false},
            {"UTF-16LE", new String[] {"A"}, false},
            {"UTF-32", new String[] {"A"}, false},
            {"UTF-32", new String[] {"A\ud83d\ude00"}, false},
            {"UTF-32LE", new String[] {"A"}, false},
            {"ISO-2022-JP", new String[] {"\u3042"}, false},
            {"ISO-2022-JP", new String[] {"\u3042", "a"}, true},
            {"Cp1252", new String[] {"\u20ac\u0178"}, false},
            {"SJIS", new String[] {"\uff71\u3042"}, false},
        };
        System.out.println("const EncoderCase kEncoderCases[] = {");
        for (Object[] c : cases) {
            String name = (String) c[0];
            String[] writes = (String[]) c[1];
            boolean flushBetween = (Boolean) c[2];
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            Writer w = new OutputStreamWriter(bytes, name);
            for (String piece : writes) {
                w.write(piece);
                if (flushBetween) w.flush();
            }
            w.close();
            List<String> pieces = new ArrayList<>();
            for (String piece : writes) pieces.add(cxx(piece));
            System.out.println("    {\"" + name + "\", {" + String.join(", ", pieces) + "}, " + flushBetween + ", "
                               + bytes(bytes.toByteArray()) + "},");
        }
        System.out.println("};");
    }

    public static void main(String[] args) throws IOException {
        lines();
        typed();
        marks();
        encoder();
    }
}
