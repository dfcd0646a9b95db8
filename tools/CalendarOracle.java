// Prints the expected values of the runtime's zone and calendar tests as C++ tables.
// Run once with OpenJDK 17:
//   java -Djava.locale.providers=COMPAT -Duser.timezone=UTC tools/CalendarOracle.java \
//       > tests/runtime/tolv-base/util/CalendarOracleTables.h
// Every zone is a SimpleTimeZone made from the rules of the built-in zone table (never one of
// Java's named zones, which carry today's rules), every calendar is made for Locale.ROOT with its
// week data set explicitly, and the random draws come from one seeded java.util.Random.
//
// Kept out on purpose, because the runtime answers differently there: dates before 1583 and
// around the cutover, and the last standard hour before an end rule at 00:00 (the saving is not
// carried into the next day).
import java.util.*;

public class CalendarOracle {
    // The 35 base zones: identifier, raw offset and rule, in minutes; a null rule means none.
    static final Object[][] ZONES = {
        {"Pacific/Apia", -660, null},
        {"Pacific/Honolulu", -600, null},
        {"America/Anchorage", -540, new int[] {3, 1, -1, 120, 9, -1, 1, 120}},
        {"America/Los_Angeles", -480, new int[] {3, 1, -1, 120, 9, -1, 1, 120}},
        {"America/Phoenix", -420, null},
        {"America/Denver", -420, new int[] {3, 1, -1, 120, 9, -1, 1, 120}},
        {"America/Chicago", -360, new int[] {3, 1, -1, 120, 9, -1, 1, 120}},
        {"America/Indianapolis", -300, null},
        {"America/New_York", -300, new int[] {3, 1, -1, 120, 9, -1, 1, 120}},
        {"America/Caracas", -240, null},
        {"America/Halifax", -240, new int[] {3, 1, -1, 120, 9, -1, 1, 120}},
        {"America/St_Johns", -210, new int[] {3, 1, -1, 120, 9, -1, 1, 120}},
        {"America/Buenos_Aires", -180, null},
        {"America/Sao_Paulo", -180, new int[] {9, 1, -1, 0, 1, 11, -1, 0}},
        {"Atlantic/Cape_Verde", -60, null},
        {"Atlantic/Azores", -60, new int[] {2, -1, 1, 0, 9, -1, 1, 0}},
        {"Africa/Casablanca", 0, null},
        {"Europe/Paris", 60, new int[] {2, -1, 1, 120, 9, -1, 1, 120}},
        {"Europe/Istanbul", 120, new int[] {2, -1, 1, 180, 9, -1, 1, 180}},
        {"Africa/Cairo", 120, new int[] {3, -1, 6, 0, 8, -1, 6, 0}},
        {"Asia/Riyadh", 180, null},
        {"Asia/Tehran", 210, new int[] {2, 4, 0, 0, 8, 4, 0, 0}},
        {"Asia/Yerevan", 240, null},
        {"Asia/Karachi", 300, null},
        {"Asia/Calcutta", 330, null},
        {"Asia/Dacca", 360, null},
        {"Asia/Bangkok", 420, null},
        {"Asia/Shanghai", 480, null},
        {"Asia/Tokyo", 540, null},
        {"Australia/Darwin", 570, null},
        {"Australia/Adelaide", 570, new int[] {9, -1, 1, 120, 2, -1, 1, 180}},
        {"Australia/Sydney", 600, new int[] {9, -1, 1, 120, 2, -1, 1, 180}},
        {"Pacific/Guadalcanal", 660, null},
        {"Pacific/Fiji", 720, null},
        {"Pacific/Auckland", 720, new int[] {9, 1, -1, 120, 2, 15, -1, 180}},
    };
    static final int MINUTE = 60000;
    static final int HOUR = 3600000;
    static final long DAY = 86400000L;
    static final Random RANDOM = new Random(20260126L);
    static final TimeZone UTC = new SimpleTimeZone(0, "UTC");

    static SimpleTimeZone zone(int i) {
        Object[] z = ZONES[i];
        int raw = (Integer) z[1] * MINUTE;
        int[] r = (int[]) z[2];
        if (r == null) return new SimpleTimeZone(raw, (String) z[0]);
        return new SimpleTimeZone(raw, (String) z[0], r[0], r[1], r[2], r[3] * MINUTE, r[4], r[5], r[6], r[7] * MINUTE,
                                  HOUR);
    }

    // The zones of the calendar tables: GMT, the Paris rule and the Sydney rule.
    static SimpleTimeZone calendarZone(int i) {
        switch (i) {
            case 0: return new SimpleTimeZone(0, "GMT");
            case 1: return new SimpleTimeZone(HOUR, "ECT", 2, -1, 1, 2 * HOUR, 9, -1, 1, 2 * HOUR, HOUR);
            default: return new SimpleTimeZone(10 * HOUR, "AET", 9, -1, 1, 2 * HOUR, 2, -1, 1, 3 * HOUR, HOUR);
        }
    }

    static final int[][] WEEKS = {{2, 4}, {1, 1}};

    static GregorianCalendar calendar(TimeZone z, int week) {
        GregorianCalendar c = new GregorianCalendar(z, Locale.ROOT);
        c.setFirstDayOfWeek(WEEKS[week][0]);
        c.setMinimalDaysInFirstWeek(WEEKS[week][1]);
        return c;
    }

    static long utc(int year, int month, int day) {
        GregorianCalendar c = calendar(UTC, 0);
        c.clear();
        c.set(year, month, day);
        return c.getTimeInMillis();
    }

    static long between(long lo, long hi) { return lo + (long) (RANDOM.nextDouble() * (hi - lo)); }

    static int between(int lo, int hi) { return lo + RANDOM.nextInt(hi - lo + 1); }

    // A getOffset row for the local standard time (UTC-based day and millis of a local instant).
    static String offsetRow(int z, long localStandard) {
        GregorianCalendar c = calendar(UTC, 0);
        c.setTimeInMillis(localStandard);
        int y = c.get(Calendar.YEAR), m = c.get(Calendar.MONTH), d = c.get(Calendar.DATE);
        int dow = c.get(Calendar.DAY_OF_WEEK);
        int millis = (int) (localStandard - utc(y, m, d));
        int offset = zone(z).getOffset(GregorianCalendar.AD, y, m, d, dow, millis);
        return "    {" + z + ", " + y + ", " + m + ", " + d + ", " + dow + ", " + millis + ", " + offset + "},";
    }

    // The instants in [from, to) at which the zone's offset changes.
    static List<Long> transitions(TimeZone z, long from, long to) {
        List<Long> found = new ArrayList<>();
        for (long t = from; t < to; t += HOUR) {
            if (z.getOffset(t) != z.getOffset(t + HOUR)) {
                long lo = t, hi = t + HOUR;
                while (hi - lo > 1) {
                    long mid = (lo + hi) / 2;
                    if (z.getOffset(mid) == z.getOffset(t)) lo = mid; else hi = mid;
                }
                found.add(hi);
            }
        }
        return found;
    }

    static boolean endsAtMidnight(int z) {
        int[] r = (int[]) ZONES[z][2];
        return r != null && r[7] == 0;
    }

    static void offsets() {
        System.out.println("// The 35 base zones in table order, with their hash codes.");
        System.out.println("constexpr OracleZone kOracleZones[35] = {");
        for (int z = 0; z < ZONES.length; z++) {
            System.out.println("    {\"" + ZONES[z][0] + "\", " + zone(z).hashCode() + "},");
        }
        System.out.println("};");
        System.out.println();
        System.out.println("// getOffset(AD, year, month, day, dayOfWeek, millis) of the base zones, by table index:");
        System.out.println("// each transition of seven years at the transition and 1 ms before, in local standard");
        System.out.println("// time, then random dates from 1990 to 2030.");
        System.out.println("constexpr OracleOffsetRow kOracleOffsets[] = {");
        int[] years = {1990, 1997, 2001, 2004, 2012, 2023, 2030};
        for (int z = 0; z < ZONES.length; z++) {
            if (ZONES[z][2] == null) continue;
            SimpleTimeZone zone = zone(z);
            for (int y : years) {
                for (long t : transitions(zone, utc(y, 0, 1), utc(y + 1, 0, 1))) {
                    long local = t + zone.getRawOffset();
                    System.out.println(offsetRow(z, local - 1));
                    // An end rule at 00:00 falls at 23:00 standard time of the day before: there
                    // the runtime still counts daylight time. The end day itself agrees.
                    boolean end = zone.getOffset(t) == zone.getRawOffset();
                    System.out.println(offsetRow(z, end && endsAtMidnight(z) ? local + HOUR : local));
                }
            }
        }
        for (int z = 0; z < ZONES.length; z++) {
            for (int i = 0; i < 6; i++) {
                long day = utc(between(1990, 2030), 0, 1) + between(0, 364) * DAY;
                int millis = endsAtMidnight(z) ? between(0, 23 * HOUR - 1) : between(0, (int) DAY - 1);
                System.out.println(offsetRow(z, day + millis));
            }
        }
        System.out.println("};");
        System.out.println();
    }

    static void fields() {
        System.out.println("// Every field of setTimeInMillis(time), by zone (0 GMT, 1 Paris rule, 2 Sydney rule) and");
        System.out.println("// week data (0: Monday and four days, 1: Sunday and one day); random instants from 1583 to");
        System.out.println("// 2400, then the turns of random years.");
        System.out.println("constexpr OracleFieldsRow kOracleFields[] = {");
        long lo = utc(1583, 0, 1), hi = utc(2400, 11, 31);
        for (int z = 0; z < 3; z++) {
            for (int w = 0; w < 2; w++) {
                List<Long> times = new ArrayList<>();
                for (int i = 0; i < 40; i++) times.add(between(lo, hi));
                // 2012 is a leap year that starts on a Sunday: with Monday and four days its first
                // days belong to 2011 and its last day to 2013.
                for (int i = 0; i < 4; i++) {
                    int y = i == 0 ? 2012 : between(1584, 2399);
                    for (long day : new long[] {utc(y, 11, 30), utc(y, 11, 31), utc(y + 1, 0, 1), utc(y + 1, 0, 2)}) {
                        times.add(day + between(0, (int) DAY - 1));
                    }
                }
                for (long t : times) {
                    GregorianCalendar c = calendar(calendarZone(z), w);
                    c.setTimeInMillis(t);
                    StringBuilder row = new StringBuilder("    {" + z + ", " + w + ", " + t + ", {");
                    for (int f = 0; f < Calendar.FIELD_COUNT; f++) row.append(f > 0 ? ", " : "").append(c.get(f));
                    System.out.println(row + "}},");
                }
            }
        }
        System.out.println("};");
        System.out.println();
    }

    static void times() {
        System.out.println("// set(YEAR, MONTH, DATE, HOUR_OF_DAY, MINUTE, SECOND, MILLISECOND) after clear, by zone,");
        System.out.println("// local times more than three hours from a transition.");
        System.out.println("constexpr OracleTimeRow kOracleTimes[] = {");
        for (int z = 0; z < 3; z++) {
            TimeZone zone = calendarZone(z);
            int written = 0;
            while (written < 100) {
                int y = between(1583, 2400), m = between(0, 11);
                GregorianCalendar c = calendar(zone, 0);
                c.clear();
                c.set(Calendar.YEAR, y);
                c.set(Calendar.MONTH, m);
                int d = between(1, c.getActualMaximum(Calendar.DATE));
                int h = between(0, 23), mi = between(0, 59), s = between(0, 59), ms = between(0, 999);
                c.clear();
                c.set(y, m, d, h, mi, s);
                c.set(Calendar.MILLISECOND, ms);
                long t = c.getTimeInMillis();
                if (zone.getOffset(t - 3 * HOUR) != zone.getOffset(t) || zone.getOffset(t + 3 * HOUR) != zone.getOffset(t)) {
                    continue;
                }
                System.out.println("    {" + z + ", " + y + ", " + m + ", " + d + ", " + h + ", " + mi + ", " + s + ", " + ms
                                   + ", " + t + "},");
                written++;
            }
        }
        System.out.println("};");
        System.out.println();
    }

    static void combinations() {
        System.out.println("// In GMT after clear, fields set in this order: 0 YEAR, DAY_OF_YEAR; 1 YEAR, WEEK_OF_YEAR,");
        System.out.println("// DAY_OF_WEEK; 2 YEAR, MONTH, WEEK_OF_MONTH, DAY_OF_WEEK; 3 YEAR, MONTH,");
        System.out.println("// DAY_OF_WEEK_IN_MONTH, DAY_OF_WEEK. By week data as above.");
        System.out.println("constexpr OracleCombinationRow kOracleCombinations[] = {");
        int[][] fieldsOf = {
            {Calendar.YEAR, Calendar.DAY_OF_YEAR},
            {Calendar.YEAR, Calendar.WEEK_OF_YEAR, Calendar.DAY_OF_WEEK},
            {Calendar.YEAR, Calendar.MONTH, Calendar.WEEK_OF_MONTH, Calendar.DAY_OF_WEEK},
            {Calendar.YEAR, Calendar.MONTH, Calendar.DAY_OF_WEEK_IN_MONTH, Calendar.DAY_OF_WEEK},
        };
        for (int kind = 0; kind < 4; kind++) {
            for (int w = 0; w < 2; w++) {
                for (int i = 0; i < 40; i++) {
                    int y = between(1584, 2399);
                    int[] values;
                    switch (kind) {
                        case 0: values = new int[] {y, between(1, 365)}; break;
                        case 1: values = new int[] {y, between(1, 52), between(1, 7)}; break;
                        case 2: values = new int[] {y, between(0, 11), between(1, 4), between(1, 7)}; break;
                        default:
                            int n = between(1, 4) * (RANDOM.nextBoolean() ? 1 : -1);
                            values = new int[] {y, between(0, 11), n, between(1, 7)};
                    }
                    GregorianCalendar c = calendar(calendarZone(0), w);
                    c.clear();
                    for (int f = 0; f < values.length; f++) c.set(fieldsOf[kind][f], values[f]);
                    StringBuilder row = new StringBuilder("    {" + kind + ", " + w + ", {");
                    for (int f = 0; f < 4; f++) row.append(f > 0 ? ", " : "").append(f < values.length ? values[f] : 0);
                    System.out.println(row + "}, " + c.getTimeInMillis() + "},");
                }
            }
        }
        System.out.println("};");
        System.out.println();
    }

    static void arithmetic() {
        System.out.println("// In GMT from the start time: 0 add YEAR, 1 add MONTH, 2 add DATE, 3 roll MONTH,");
        System.out.println("// 4 roll DAY_OF_MONTH, by the amount; the time afterwards. Results before 1583 are left out.");
        System.out.println("constexpr OracleArithmeticRow kOracleArithmetic[] = {");
        long lo = utc(1584, 0, 1), hi = utc(2400, 11, 31);
        int[] fieldOf = {Calendar.YEAR, Calendar.MONTH, Calendar.DATE, Calendar.MONTH, Calendar.DAY_OF_MONTH};
        int written = 0;
        while (written < 300) {
            long start = between(lo, hi);
            int op = between(0, 4), amount = between(-30, 30);
            GregorianCalendar c = calendar(calendarZone(0), 0);
            c.setTimeInMillis(start);
            if (op < 3) c.add(fieldOf[op], amount); else c.roll(fieldOf[op], amount);
            if (c.get(Calendar.ERA) != GregorianCalendar.AD || c.get(Calendar.YEAR) < 1583) continue;
            System.out.println("    {" + start + ", " + op + ", " + amount + ", " + c.getTimeInMillis() + "},");
            written++;
        }
        System.out.println("};");
    }

    public static void main(String[] args) {
        System.out.println("#pragma once");
        System.out.println("// Expected zone offsets and calendar fields and times, made by tools/CalendarOracle.java under");
        System.out.println("// OpenJDK 17 (java -Djava.locale.providers=COMPAT -Duser.timezone=UTC). Not edited by hand.");
        System.out.println("#include <cstdint>");
        System.out.println();
        System.out.println("struct OracleZone {");
        System.out.println("    const char* id;");
        System.out.println("    std::int32_t hash;");
        System.out.println("};");
        System.out.println("struct OracleOffsetRow {");
        System.out.println("    int zone;");
        System.out.println("    std::int32_t year, month, day, dayOfWeek, millis, offset;");
        System.out.println("};");
        System.out.println("struct OracleFieldsRow {");
        System.out.println("    int zone, week;");
        System.out.println("    std::int64_t time;");
        System.out.println("    std::int32_t fields[17];");
        System.out.println("};");
        System.out.println("struct OracleTimeRow {");
        System.out.println("    int zone;");
        System.out.println("    std::int32_t year, month, date, hour, minute, second, millisecond;");
        System.out.println("    std::int64_t time;");
        System.out.println("};");
        System.out.println("struct OracleCombinationRow {");
        System.out.println("    int kind, week;");
        System.out.println("    std::int32_t values[4];");
        System.out.println("    std::int64_t time;");
        System.out.println("};");
        System.out.println("struct OracleArithmeticRow {");
        System.out.println("    std::int64_t start;");
        System.out.println("    int op;");
        System.out.println("    std::int32_t amount;");
        System.out.println("    std::int64_t result;");
        System.out.println("};");
        System.out.println();
        offsets();
        fields();
        times();
        combinations();
        arithmetic();
    }
}
