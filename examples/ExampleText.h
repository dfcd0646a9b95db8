#pragma once
// What the example hosts print: distances as a route list shows them, and instructions with their
// distance sections filled or dropped.
#include <cstdio>
#include <string>
#include <string_view>

namespace example {

inline std::string distanceText(double metres) {
    char text[32];
    if (metres < 1000.0) {
        std::snprintf(text, sizeof text, "%.0f m", metres);
    } else {
        std::snprintf(text, sizeof text, "%.1f km", metres / 1000.0);
    }
    return text;
}

// The instruction as a route list shows it: a "[...]" section holding %D is dropped, one holding %E
// gets the distance to the next entry, and other sections keep their text.
inline std::string routeListText(std::string_view text, double toNext) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('[', i);
        const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        std::string_view section = text.substr(open + 1, close - open - 1);
        if (section.find("%D") == std::string_view::npos) {
            const std::size_t e = section.find("%E");
            if (e == std::string_view::npos) {
                out.append(section);
            } else {
                out.append(section.substr(0, e)).append(distanceText(toNext)).append(section.substr(e + 2));
            }
        }
        i = close + 1;
    }
    return out;
}

}  // namespace example
