#include "src/state/SaveDisplayInfo.h"

#include <chrono>
#include <ctime>

namespace game {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t DaysBeforeUnixEpoch = 719'162;

std::map<int, SaveDisplayInfo>& Table() {
    static std::map<int, SaveDisplayInfo> table;
    return table;
}

} // namespace

SaveDate SaveDate::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const std::int64_t days = date.time_since_epoch().count() + DaysBeforeUnixEpoch;
    return {days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond};
}

SaveDate SaveDate::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    SaveDate date = FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec);
    const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() %
                     1'000'000'000;
    date.ticks += sub / 100;
    return date;
}

SaveDate::Calendar SaveDate::ToCalendar() const {
    using namespace std::chrono;
    const std::int64_t days = ticks / TicksPerDay;
    const std::int64_t rest = (ticks % TicksPerDay) / TicksPerSecond;
    const year_month_day date{sys_days{std::chrono::days{days - DaysBeforeUnixEpoch}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

void SaveDisplayInfo::SetDisplayInfoForSave(int index, SaveDisplayInfo info) { Table()[index] = std::move(info); }

void SaveDisplayInfo::ClearDisplayInfoForSave(int index) { Table().erase(index); }

const SaveDisplayInfo* SaveDisplayInfo::GetDisplayInfoForSlot(int index) {
    if (index < 0 || index > 4) {
        return nullptr;
    }
    return GetDisplayInfo(index);
}

const SaveDisplayInfo* SaveDisplayInfo::GetDisplayInfo(int index) {
    const auto it = Table().find(index);
    return it == Table().end() ? nullptr : &it->second;
}

void SaveDisplayInfo::ResetForTests() { Table().clear(); }

} // namespace game
