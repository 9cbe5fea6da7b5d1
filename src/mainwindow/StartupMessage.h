// The day's pop-up message (`PopupEdit`): at start-up, and again at the first minute of a new
// day, a message box tells today's date, its holidays and anniversaries and its schedules
// ([View] PopSch), followed at start-up by the ToDo warnings of the ToDo list ([ToDo] Pop, see
// todo::StartupWarnings). The window shows the text only when it is not empty.
//
//   今日は 2026年(令和8年) 12月14日 月曜日です。
//
//   ［祝日］ 天皇誕生日
//
//   【今日のスケジュール】
//   10:00-11:30 会議（本社）
//   昼食
//
// With no schedule the last part reads "今日のスケジュールはありません。".
#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "store/DateText.h"
#include "store/Settings.h"

namespace kal::mainwindow {

inline constexpr const char* kPopupCaption = "Kalendor";

// Today's day entries as the month view would hold them (holidays, anniversaries, solar terms,
// single-day schedules and the multi-day bars that cover today, in day-list order), read from
// the data folder whatever month the window shows. Damaged lines are skipped (the window's own
// reload reports them). Throws store::FileError when a file exists but cannot be read.
std::vector<std::string> TodayEntries(platform::FileSystem& fs, const store::Settings& settings,
                                      const std::string& data_folder, const std::string& memo_folder,
                                      const store::Date& today);

// The summary of today from its day entries, in their order: holiday lines "［祝日］ ",
// "［休日］ " or "［記念日］ " + the name, then the schedule lines (start time, "-" + end time,
// the title, "（" + place + "）"). Solar terms and ToDo marks are not listed. The date's year is
// written in the `WeeklyBarForm` pattern (the date-only pattern 3 counts as pattern 1).
std::string TodaySummary(const std::vector<std::string>& entries, const store::Date& today, int weekly_bar_form);

}  // namespace kal::mainwindow
