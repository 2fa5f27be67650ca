/*
 * Keeps one table of save display records for the whole process, keyed by display index, and
 * converts save dates between calendar fields and ticks through LocalDateTime. Look-ups hand out
 * pointers into the table, so a pointer lasts until its entry is cleared.
 */
#include "src/state/SaveDisplayInfo.h"

#include "engine/platform/LocalDateTime.h"

namespace game {
namespace {

std::map<int, SaveDisplayInfo>& Table() {
    static std::map<int, SaveDisplayInfo> table;
    return table;
}

} // namespace

SaveDate SaveDate::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    engine::LocalDateTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return {time.ToTicks()};
}

SaveDate SaveDate::Now() {
    return {engine::LocalDateTime::Now().ToTicks()};
}

SaveDate::Calendar SaveDate::ToCalendar() const {
    const auto time = engine::LocalDateTime::FromTicks(ticks);
    return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

void SaveDisplayInfo::SetDisplayInfoForSave(int index, SaveDisplayInfo info) {
    // Replaces a record already at this index in place, so a pointer fetched earlier then shows
    // the new one. Other entries do not move, since map nodes stay put.
    Table()[index] = std::move(info);
}

void SaveDisplayInfo::ClearDisplayInfoForSave(int index) {
    Table().erase(index);
}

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

void SaveDisplayInfo::ResetForTests() {
    Table().clear();
}

} // namespace game
