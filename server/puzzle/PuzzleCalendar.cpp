/*
 * Turns a count of days since the Unix epoch into the date text that keys the day's word: 20819
 * gives "2027-01-01".
 */
#include "server/puzzle/PuzzleCalendar.h"

#include <chrono>
#include <cstdio>

namespace wg::server {

std::string DayText(int64_t utcDay) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{utcDay}}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace wg::server
