#pragma once
// Wall-clock date and time, local and UTC. Injectable so that tests can set the date.
#include <chrono>
#include <memory>
#include <string>

namespace wg {

using SystemTime = std::chrono::system_clock::time_point;

// A moment with its calendar fields in one zone (UTC or the local zone at that moment).
struct DateTime {
    SystemTime instant;
    int utcOffsetSeconds = 0;
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366

    static DateTime FromInstant(SystemTime instant, int utcOffsetSeconds);
    // "2026-12-22T21:11:00Z" style (the offset instead of Z for local times).
    std::string ToIso8601() const;
    // Milliseconds since the Unix epoch.
    int64_t UnixMilliseconds() const;
};

class WallClockSource {
public:
    virtual ~WallClockSource() = default;
    virtual SystemTime Now() const = 0;
    // Offset of the local zone from UTC at `instant`, in seconds.
    virtual int LocalOffsetSeconds(SystemTime instant) const = 0;
};

// A clock that stands still unless a test moves it; its local zone is a fixed offset.
class ManualClockSource final : public WallClockSource {
public:
    explicit ManualClockSource(SystemTime now, int localOffsetSeconds = 0)
        : now_(now), offset_(localOffsetSeconds) {}
    SystemTime Now() const override { return now_; }
    int LocalOffsetSeconds(SystemTime) const override { return offset_; }
    void Set(SystemTime now) { now_ = now; }
    void Advance(std::chrono::milliseconds by) { now_ += by; }

private:
    SystemTime now_;
    int offset_;
};

class Clock {
public:
    static DateTime Now();     // local time
    static DateTime UtcNow();  // UTC
    // Installs a source (nullptr restores the system clock) and returns the previous one.
    static std::shared_ptr<WallClockSource> SetSource(std::shared_ptr<WallClockSource> source);
};

}  // namespace wg
