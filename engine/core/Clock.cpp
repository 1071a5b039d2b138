/*
 * Turns instants into calendar fields and holds the process-wide time source that Clock reads.
 * Clock takes an instant from the source and, for local time, asks the same source for the offset
 * at that instant; DateTime::FromInstant then works from those two values alone, with no zone
 * lookup. The source is shared without a lock, so it must not be replaced while another thread
 * reads the clock.
 */
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace wg {
namespace {

class SystemClockSource final : public WallClockSource {
public:
    SystemTime Now() const override { return std::chrono::system_clock::now(); }
    int LocalOffsetSeconds(SystemTime instant) const override {
        const std::time_t t = std::chrono::system_clock::to_time_t(instant);
        std::tm local{};
        localtime_r(&t, &local);
        // The offset includes daylight saving as it applies at `instant`, which may differ from
        // the offset now.
        return static_cast<int>(local.tm_gmtoff);
    }
};

// Created on first use, so it works even during static initialisation. The reference lets
// SetSource replace the pointer in place.
std::shared_ptr<WallClockSource>& Source() {
    static std::shared_ptr<WallClockSource> source = std::make_shared<SystemClockSource>();
    return source;
}

}  // namespace

DateTime DateTime::FromInstant(SystemTime instant, int utcOffsetSeconds) {
    using namespace std::chrono;
    DateTime dt;
    dt.instant = instant;
    dt.utcOffsetSeconds = utcOffsetSeconds;
    // Shifting by the offset lets plain UTC calendar arithmetic produce local fields, while
    // `dt.instant` keeps the true moment.
    const auto shifted = instant + seconds(utcOffsetSeconds);
    // floor matters before 1970: one second before the epoch is day -1 at 23:59:59, where
    // truncation would give day 0 and a negative time.
    const auto days = floor<std::chrono::days>(shifted);
    const year_month_day ymd{days};
    const hh_mm_ss hms{floor<milliseconds>(shifted - days)};
    dt.year = static_cast<int>(ymd.year());
    dt.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    dt.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    dt.hour = static_cast<int>(hms.hours().count());
    dt.minute = static_cast<int>(hms.minutes().count());
    dt.second = static_cast<int>(hms.seconds().count());
    dt.millisecond = static_cast<int>(hms.subseconds().count());
    dt.dayOfWeek = static_cast<int>(weekday{days}.c_encoding());
    // Counted from 1: 1 February is 31 days after 1 January, so it is day 32.
    dt.dayOfYear = static_cast<int>((days - sys_days{ymd.year() / January / 1}).count()) + 1;
    return dt;
}

std::string DateTime::ToIso8601() const {
    char buffer[40];
    if (utcOffsetSeconds == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", year, month, day,
                      hour, minute, second);
    } else {
        const int offsetMinutes = utcOffsetSeconds / 60;
        // The sign is split off before dividing, so -12600 seconds is -210 minutes and prints as
        // "-03:30".
        const int absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year,
                      month, day, hour, minute, second, offsetMinutes < 0 ? '-' : '+',
                      absMinutes / 60, absMinutes % 60);
    }
    return buffer;
}

int64_t DateTime::UnixMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(instant.time_since_epoch()).count();
}

DateTime Clock::Now() {
    // One reading serves both calls, so the offset belongs to the very instant returned, even next
    // to a daylight saving change.
    const SystemTime now = Source()->Now();
    return DateTime::FromInstant(now, Source()->LocalOffsetSeconds(now));
}

DateTime Clock::UtcNow() {
    return DateTime::FromInstant(Source()->Now(), 0);
}

std::shared_ptr<WallClockSource> Clock::SetSource(std::shared_ptr<WallClockSource> source) {
    auto previous = Source();
    Source() = source ? std::move(source) : std::make_shared<SystemClockSource>();
    return previous;
}

}  // namespace wg
