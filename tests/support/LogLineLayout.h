#pragma once
// The text layouts of log lines and profile records, built from their column rules, and the
// elapsed figure read back from a line, so that a test can compare whole lines whose time it
// cannot fix in advance.
#include <cstdint>
#include <string>

namespace velmo::test {

// Spaces in front up to the width; a longer text stays whole.
inline std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// elapsed right-aligned in 10, "ms|", ten spaces, "|", the level name in 15, "| ", message, LF.
inline std::string logLine(std::int64_t elapsed, const std::string& levelName, const std::string& message) {
    return rightAligned(std::to_string(elapsed), 10) + "ms|" + std::string(10, ' ') + "|" +
           rightAligned(levelName, 15) + "| " + message + "\n";
}

// elapsed in 10, "ms|", the duration in 8, "ms|", the category in 15, "| ", the detail and the
// line separator ("\n" here).
inline std::string profileRecord(std::int64_t elapsed, std::int64_t millis, const std::string& category,
                                 const std::string& detail) {
    return rightAligned(std::to_string(elapsed), 10) + "ms|" + rightAligned(std::to_string(millis), 8) + "ms|" +
           rightAligned(category, 15) + "| " + detail + "\n";
}

// The number in front of the first "ms|" of a line, or INT64_MIN when there is none.
inline std::int64_t elapsedFigure(const std::string& line) {
    const std::size_t end = line.find("ms|");
    if (end == std::string::npos) return INT64_MIN;
    std::size_t begin = 0;
    while (begin < end && line[begin] == ' ') ++begin;
    try {
        std::size_t used = 0;
        const long long value = std::stoll(line.substr(begin, end - begin), &used);
        return used == end - begin ? value : INT64_MIN;
    } catch (...) {
        return INT64_MIN;
    }
}

}  // namespace velmo::test
