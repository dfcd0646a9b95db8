// Prints the expected values of the runtime's choice, date and message format tests as C++ tables.
// Run once with OpenJDK 17:  java tools/DateMessageFormatOracle.java
// Only inputs whose reading agrees with the runtime's are used. Choice: integer limits, no
// quotes, no limit texts that are no numbers. Dates: Locale.ROOT with the runtime's built-in
// symbols set explicitly (Java's own German data differ), the fallback week rules (Monday, four
// days), the letters both read alike, instants in 1583-2400 away from daylight-saving changes and
// explicit two-digit windows. Messages: plain and choice places.
import java.text.*;
import java.util.*;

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

    static final int H = 3600000;

    // The zones of the date tables, by index; the daylight ones with the arguments of the
    // runtime's built-in table rows.
    static TimeZone[] zones() {
        return new TimeZone[] {
            TimeZone.getTimeZone("GMT"),
            new SimpleTimeZone(H, "XYZ"),
            new SimpleTimeZone(-8 * H, "PST", 3, 1, -1, 2 * H, 9, -1, 1, 2 * H, H),
            new SimpleTimeZone(-5 * H, "EST", 3, 1, -1, 2 * H, 9, -1, 1, 2 * H, H),
            new SimpleTimeZone(-7 * H, "PNT"),
        };
    }

    static String[] texts(String... t) { return t; }

    static SimpleDateFormat dateFormat(String pattern, TimeZone zone) {
        SimpleDateFormat f = new SimpleDateFormat(pattern, Locale.ROOT);
        DateFormatSymbols s = new DateFormatSymbols(Locale.ROOT);
        s.setEras(texts("v. Chr.", "n. Chr."));
        s.setMonths(texts("Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August", "September",
                          "Oktober", "November", "Dezember", ""));
        s.setShortMonths(texts("Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez", ""));
        s.setWeekdays(texts("", "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"));
        s.setShortWeekdays(texts("", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"));
        s.setAmPmStrings(texts("AM", "PM"));
        s.setZoneStrings(new String[][] {
            {"PST", "Pacific Standard Time", "PST", "Pacific Daylight Time", "PDT", "San Francisco"},
            {"MST", "Mountain Standard Time", "MST", "Mountain Daylight Time", "MDT", "Denver"},
            {"PNT", "Mountain Standard Time", "MST", "Mountain Standard Time", "MST", "Phoenix"},
            {"CST", "Central Standard Time", "CST", "Central Daylight Time", "CDT", "Chicago"},
            {"EST", "Eastern Standard Time", "EST", "Eastern Daylight Time", "EDT", "New York"},
            {"IET", "Eastern Standard Time", "EST", "Eastern Standard Time", "EST", "Indianapolis"},
            {"PRT", "Atlantic Standard Time", "AST", "Atlantic Daylight Time", "ADT", "Halifax"},
            {"HST", "Hawaii Standard Time", "HST", "Hawaii Daylight Time", "HDT", "Honolulu"},
            {"AST", "Alaska Standard Time", "AST", "Alaska Daylight Time", "ADT", "Anchorage"}});
        f.setDateFormatSymbols(s);
        Calendar c = f.getCalendar();
        c.setFirstDayOfWeek(Calendar.MONDAY);
        c.setMinimalDaysInFirstWeek(4);
        f.setTimeZone(zone);
        return f;
    }

    static long utc(int year, int month, int day, int hour, int minute, int second, int milli) {
        GregorianCalendar c = new GregorianCalendar(TimeZone.getTimeZone("GMT"));
        c.clear();
        c.set(year, month - 1, day, hour, minute, second);
        c.set(Calendar.MILLISECOND, milli);
        return c.getTimeInMillis();
    }

    static void dateTables() {
        TimeZone[] zones = zones();
        String[] patterns = {"G yyyy.MM.dd HH:mm:ss.SSS z", "EEEE, d. MMMM yy 'um' h:mm a zzzz", "EEE MMM d k:mm K:mm",
                             "D F w W", "''yyyy'' M MM MMM", "yyyyMMddHHmmss", "MMMM yyyy 'KW' w, E"};
        long[] instants = {utc(1583, 6, 15, 10, 20, 30, 456), utc(1700, 2, 28, 23, 59, 59, 999),
                           utc(1899, 12, 31, 12, 0, 0, 0), 0, utc(2000, 2, 29, 13, 5, 9, 7),
                           utc(2003, 8, 15, 0, 0, 0, 0), utc(2024, 1, 7, 6, 30, 0, 100),
                           utc(2099, 11, 30, 18, 45, 0, 0), utc(2400, 3, 1, 1, 2, 3, 4), utc(2020, 12, 31, 12, 0, 0, 0),
                           utc(2021, 1, 3, 12, 0, 0, 0)};
        System.out.println("inline const char* const kDateOraclePatterns[] = {");
        for (String p : patterns) System.out.println("    " + quoted(p) + ",");
        System.out.println("};");
        System.out.println("inline const DateFormatRow kDateFormatRows[] = {");
        for (int z = 0; z < zones.length; z++) {
            for (int p = 0; p < patterns.length; p++) {
                SimpleDateFormat f = dateFormat(patterns[p], zones[z]);
                for (long t : instants) {
                    System.out.println("    {" + z + ", " + p + ", " + t + "LL, " + quoted(f.format(new Date(t))) + "},");
                }
            }
        }
        System.out.println("};");
        long window1937 = utc(1937, 1, 1, 0, 0, 0, 0);
        long window1937June = utc(1937, 6, 1, 0, 0, 0, 0);
        Object[][] parses = {
            {0, "dd.MM.yyyy HH:mm:ss", "15.08.2003 10:20:30", window1937},
            {2, "dd.MM.yyyy HH:mm:ss", "15.08.2003 10:20:30", window1937},
            {0, "yyyyMMddHHmmss", "20030815102030", window1937},
            {0, "d MMMM yyyy", "1 Januar 1970", window1937},
            {0, "d MMM yyyy", "1 mrz 1970", window1937},
            {3, "EEEE, d. MMMM yyyy", "Freitag, 15. August 2003", window1937},
            {0, "yy-MM-dd", "36-01-01", window1937},
            {0, "yy-MM-dd", "38-01-01", window1937},
            {0, "yy-MM-dd", "37-01-01", window1937},
            {0, "yy-MM-dd", "37-01-01", window1937June},
            {0, "yy-MM-dd", "1937-01-01", window1937June},
            {0, "h:mm a", "12:30 PM", window1937},
            {0, "h:mm a", "12:30 am", window1937},
            {0, "k:mm", "24:10", window1937},
            {0, "yyyy.MM.dd HH:mm z", "2003.08.15 10:00 PDT", window1937},
            {0, "yyyy.MM.dd HH:mm z", "2003.01.15 10:00 EST", window1937},
            {0, "yyyy.MM.dd HH:mm z", "2003.01.15 10:00 GMT+01:30", window1937},
            {0, "yyyy.MM.dd HH:mm z", "2003.01.15 10:00 GMT-05:00", window1937},
            {0, "yyyy.MM.dd HH:mm z", "2003.01.15 10:00 AST", window1937},
            {0, "yyyy.MM.dd HH:mm z", "2003.01.15 10:00 Alaska Daylight Time", window1937},
            {0, "yyyy.MM.dd HH:mm z", "2003.01.15 10:00 GMT", window1937},
            {1, "yyyy.MM.dd HH:mm", "2003.01.15 10:00", window1937},
            {0, "yyyy.MM.dd G", "1583.06.15 n. Chr.", window1937},
            {0, "yyyy.MM.dd G", "0044.03.15 v. Chr.", window1937},
            {0, "D yyyy", "60 2000", window1937},
            {0, "dd.MM.yyyy", "15.08", window1937},
            {0, "dd.MM.yyyy", "15x08.2003", window1937},
            {0, "'am' dd.MM.yyyy", "am 15.08.2003", window1937},
            {0, "'am' dd.MM.yyyy", "um 15.08.2003", window1937},
            {0, "EEE, d MMM yyyy", "Do, 1 Jan 1970 Rest", window1937},
        };
        System.out.println("inline const DateParseRow kDateParseRows[] = {");
        for (Object[] c : parses) {
            SimpleDateFormat f = dateFormat((String) c[1], zones[(Integer) c[0]]);
            f.set2DigitYearStart(new Date((Long) c[3]));
            ParsePosition pos = new ParsePosition(0);
            Date d = f.parse((String) c[2], pos);
            System.out.println("    {" + c[0] + ", " + quoted((String) c[1]) + ", " + quoted((String) c[2]) + ", "
                    + c[3] + "LL, " + (d == null) + ", " + (d == null ? 0 : d.getTime()) + "LL, " + pos.getIndex() + "},");
        }
        System.out.println("};");
    }

    static void messageTables() {
        Object[][] formats = {
            {"{0},{1}", new Object[] {"x", "y"}},
            {"It''s {0}", new Object[] {"a"}},
            {"'{0}' {1}", new Object[] {"a", "b"}},
            {"'It''s' {0}{1}", new Object[] {"a", "b"}},
            {"{1}{0}{1}", new Object[] {"a", "b"}},
            {"a}b{0}", new Object[] {"c"}},
            {"{0} hat {1,choice,0#keine Dateien|1#eine Datei|1<{1,number,integer} Dateien}", new Object[] {"x", 3.0}},
            {"{0} hat {1,choice,0#keine Dateien|1#eine Datei|1<{1,number,integer} Dateien}", new Object[] {"x", 1.0}},
            {"{0} hat {1,choice,0#keine Dateien|1#eine Datei|1<{1,number,integer} Dateien}", new Object[] {"x", 0.0}},
            {"{0,choice,0#none|1#one|1<many}: {1}", new Object[] {2.5, "z"}},
            {"{0,choice,0#{1}|1#{1}{1}}", new Object[] {1.0, "ab"}},
        };
        System.out.println("inline const MessageFormatRow kMessageFormatRows[] = {");
        for (Object[] c : formats) {
            Object[] a = (Object[]) c[1];
            MessageFormat m = new MessageFormat((String) c[0], Locale.ROOT);
            StringBuilder args = new StringBuilder();
            for (Object o : a) {
                if (args.length() > 0) args.append(", ");
                args.append(o instanceof String ? "\"s:" + o + "\"" : "\"d:" + o + "\"");
            }
            System.out.println("    {" + quoted((String) c[0]) + ", {" + args + "}, " + quoted(m.format(a)) + "},");
        }
        System.out.println("};");
        String[][] parses = {{"{0},{1}", "x,y"}, {"ab{0}cd", "abxcd"}, {"ab{0}cd", "abxcx"}, {"{0}-{0}", "a-b"},
                             {"<{0}>{1}", "<q>r"}, {"{0}", "anything"}, {"x{0}y{1}z", "xAyBz"}, {"x{0}y{1}z", "xAyB"}};
        System.out.println("inline const MessageParseRow kMessageParseRows[] = {");
        for (String[] c : parses) {
            MessageFormat m = new MessageFormat(c[0], Locale.ROOT);
            ParsePosition pos = new ParsePosition(0);
            Object[] r = m.parse(c[1], pos);
            StringBuilder entries = new StringBuilder();
            if (r != null) {
                for (Object o : r) entries.append(o).append('|');
            }
            System.out.println("    {" + quoted(c[0]) + ", " + quoted(c[1]) + ", " + (r == null) + ", "
                    + quoted(entries.toString()) + ", " + (r == null ? 0 : pos.getIndex()) + "},");
        }
        System.out.println("};");
    }

    public static void main(String[] args) {
        if (args.length > 0 && args[0].equals("dates")) {
            dateTables();
            messageTables();
            return;
        }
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
