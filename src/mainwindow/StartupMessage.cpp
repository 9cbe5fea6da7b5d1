#include "mainwindow/StartupMessage.h"

#include <memory>

#include "calendar/DateLabels.h"
#include "model/MonthModel.h"
#include "store/DatePattern.h"
#include "store/ScheduleFile.h"

namespace kal::mainwindow {
namespace {

// "［祝日］ " and the others by entry kind; nullptr for what the summary does not list.
const char* HolidayLabel(char kind) {
  switch (kind) {
    case store::kEntryPublic: return "［祝日］ ";
    case store::kEntryPrivate: return "［休日］ ";
    case '2':
    case '3':
    case '4': return "［記念日］ ";
    default: return nullptr;
  }
}

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// "10:00-11:30 会議（本社）": the start time and a blank, "-" + the end time and a blank, the
// title, the place in brackets.
std::string ScheduleSummaryLine(const std::string& entry) {
  const store::ScheduleTexts t = store::ReadScheduleTexts(store::EntryPayload(entry));
  std::string line;
  if (!t.start.empty()) line = t.start + " ";
  if (!t.end.empty()) line = TrimmedRight(line) + "-" + t.end + " ";
  line += t.title;
  if (!t.place.empty()) line += "（" + t.place + "）";
  return line + "\n";
}

}  // namespace

std::vector<std::string> TodayEntries(platform::FileSystem& fs, const store::Settings& settings,
                                      const std::string& data_folder, const std::string& memo_folder,
                                      const store::Date& today) {
  store::ModelRequest request;
  request.view_mode = store::kModeMonthly;
  request.selected = today;
  request.today = today;
  request.data_folder = data_folder;
  request.memo_folder = memo_folder;
  request.options = store::ModelOptionsOf(settings, store::kModeMonthly);
  auto model = std::make_unique<store::MonthModel>();
  store::SchUpdate(*model, fs, request);
  const int slot = model->SlotOf(store::YearOf(today), store::MonthOf(today));
  if (slot == 0) return {};
  return model->cell(store::DayOf(today), slot).entries;
}

std::string TodaySummary(const std::vector<std::string>& entries, const store::Date& today, int weekly_bar_form) {
  std::string holidays, schedules;
  for (const std::string& entry : entries) {
    const char kind = store::EntryKind(entry);
    if (kind == store::kEntrySchedule) {
      schedules += ScheduleSummaryLine(entry);
    } else if (const char* label = HolidayLabel(kind)) {
      holidays += label + store::EntryText(entry) + "\n";
    }
  }
  std::string text = "今日は " + calendar::YearHeading(weekly_bar_form == 3 ? 1 : weekly_bar_form, today) +
                     store::FormatDatePattern(" m月d日 aaaa", today) + "です。\n\n";
  if (!holidays.empty()) text += holidays + "\n";
  text += schedules.empty() ? "今日のスケジュールはありません。\n" : "【今日のスケジュール】\n" + schedules;
  return text;
}

}  // namespace kal::mainwindow
