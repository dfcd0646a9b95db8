// Prints the expected values of the runtime's Hashtable order and Random tests as C++ tables.
// Run once with OpenJDK 17:  java tools/CollectionsOracle.java
// The Hashtable oracle is new Hashtable<>(101), whose buckets and growth match the runtime's
// default table.
import java.util.*;

public class CollectionsOracle {
    // The fixture keys, made the same way by the C++ tests.
    static String key(int i) {
        switch (i % 5) {
            case 0: return String.valueOf(i * 7919);
            case 1: return "key" + i;
            case 2: return "zzzzzzzz" + i;
            case 3: return "\u00e4rger" + i;
            default: return "\u4e2d" + i;
        }
    }

    static String hex(long bits) { return String.format("0x%016XULL", bits); }

    public static void main(String[] args) {
        List<String> keys = new ArrayList<>();
        for (int i = 0; i < 200; i++) keys.add(key(i));
        int negatives = 0;
        for (String k : keys) if (k.hashCode() < 0) negatives++;
        System.out.println("// keys with negative hash codes: " + negatives);
        int[] checkpoints = {1, 75, 76, 152, 153, 200};
        Hashtable<String, String> table = new Hashtable<>(101);
        int put = 0;
        System.out.println("const std::vector<std::vector<int>> kOrderAfterPuts = {");
        for (int c : checkpoints) {
            while (put < c) { table.put(keys.get(put), String.valueOf(put)); put++; }
            StringBuilder line = new StringBuilder("    {");
            Enumeration<String> e = table.keys();
            Enumeration<String> v = table.elements();
            boolean first = true;
            while (e.hasMoreElements()) {
                String k = e.nextElement();
                String value = v.nextElement();
                if (!value.equals(String.valueOf(keys.indexOf(k)))) throw new AssertionError();
                if (!first) line.append(", ");
                line.append(keys.indexOf(k));
                first = false;
            }
            System.out.println(line + "},  // after " + c);
        }
        System.out.println("};");
        Hashtable<String, String> small = new Hashtable<>(1);
        small.put("a", "1"); small.put("b", "2"); small.put("c", "3");
        System.out.println("// Hashtable(1) with a, b, c: " + small);

        long[] seeds = {0L, 1L, 42L, -1L, 1L << 47, Long.MIN_VALUE};
        System.out.println("const RandomCase kRandomCases[] = {");
        for (long s : seeds) {
            StringBuilder b = new StringBuilder("    {" + s + (s == Long.MIN_VALUE ? "" : "") + "LL, ");
            b.append(new Random(s).nextInt()).append(", ");
            b.append(new Random(s).nextLong()).append("LL, ");
            b.append(String.format("0x%08XU", Float.floatToRawIntBits(new Random(s).nextFloat()))).append(", ");
            b.append(hex(Double.doubleToRawLongBits(new Random(s).nextDouble()))).append(", {");
            byte[] bytes = new byte[7];
            new Random(s).nextBytes(bytes);
            for (int i = 0; i < 7; i++) b.append(i > 0 ? ", " : "").append(bytes[i]);
            Random g = new Random(s);
            b.append("}, ").append(hex(Double.doubleToRawLongBits(g.nextGaussian()))).append(", ");
            b.append(hex(Double.doubleToRawLongBits(g.nextGaussian()))).append("},");
            System.out.println(b);
        }
        System.out.println("};");
    }
}
