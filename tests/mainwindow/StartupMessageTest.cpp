#include "mainwindow/StartupMessage.h"

#include <gtest/gtest.h>

#include "model/MonthModel.h"
#include "store/HolidayFile.h"
#include "store/ScheduleFile.h"
#include "store/TextFile.h"
#include "support/TempFolder.h"

namespace kal::mainwindow {
namespace {

using store::MakeDate;
using test::Sjis;

std::string Line(int day, const std::string& start, const std::string& end, const std::string& title,
                 const std::string& place = "", int span = 0) {
  store::ScheduleFields f;
  f.day = day;
  f.start = start;
  f.end = end;
  f.title = title;
  f.place = place;
  f.span = span;
  const store::BuildResult built = store::BuildScheduleLine(f);
  EXPECT_TRUE(built.ok) << built.message;
  return built.line;
}

class StartupMessageTest : public ::testing::Test {
 protected:
  std::string Summary(const store::Date& today, int form = 0) {
    return TodaySummary(TodayEntries(fs, settings, dir.path(), dir.path() + "memo/", today), today, form);
  }

  test::TempFolder dir;
  platform::PosixFileSystem fs;
  store::Settings settings = store::DefaultSettings(store::SettingsDefaults{"/tmp/", "IPAexGothic", 9});
};

TEST_F(StartupMessageTest, TodaysHolidaysThenItsSchedulesInDayListOrder) {
  // 2026/11/23 is 勤労感謝の日 (a Monday); an anniversary of our own, a bar from the day before,
  // an untimed schedule, one with an end time only, a timed one with a place, one with a start
  // time only; the 24th's schedule is not today's.
  store::CreateHolidayFile(fs, dir.path());
  std::vector<std::string> holidays = store::LoadLines(fs, store::HolidayFilePath(dir.path()));
  holidays.push_back(Sjis("1123        002創立記念日"));
  dir.Write("Holiday.dat", store::JoinLines(holidays));
  dir.Write("202611.sch", store::JoinLines({
                              Line(22, "", "", "出張", "", 2),
                              Line(23, "", "", "昼食"),
                              Line(23, "", "18:00", "締切"),
                              Line(23, "10:00", "11:30", "会議", "本社"),
                              Line(23, "15:00", "", "来客"),
                              Line(24, "09:00", "", "翌日"),
                          }));
  EXPECT_EQ(Summary(MakeDate(2026, 11, 23)),
            "今日は 2026年(令和8年) 11月23日 月曜日です。\n"
            "\n"
            "［祝日］ 勤労感謝の日\n"
            "［記念日］ 創立記念日\n"
            "\n"
            "【今日のスケジュール】\n"
            "出張\n"
            "昼食\n"
            "-18:00 締切\n"
            "10:00-11:30 会議（本社）\n"
            "15:00 来客\n");
}

TEST_F(StartupMessageTest, ADayWithoutSchedulesSaysSoWhateverMonthIsShown) {
  // The first day of a month, read on its own: the bar of the month before spills into it.
  dir.Write("202612.sch", store::JoinLines({Line(31, "", "", "年末休暇", "", 3)}));
  EXPECT_EQ(Summary(MakeDate(2027, 1, 4)), "今日は 2027年(令和9年) 1月4日 月曜日です。\n\n今日のスケジュールはありません。\n");
  EXPECT_EQ(Summary(MakeDate(2027, 1, 2)),
            "今日は 2027年(令和9年) 1月2日 土曜日です。\n\n【今日のスケジュール】\n年末休暇\n");
}

TEST(TodaySummary, TheYearPatternOfWeeklyBarForm) {
  const struct {
    int form;
    const char* year;
  } cases[] = {{0, "2026年(令和8年)"}, {1, "2026年"}, {2, "令和8年"}, {3, "2026年"}, {7, "2026年(令和8年)"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TodaySummary({}, MakeDate(2026, 12, 13), c.form),
              std::string("今日は ") + c.year + " 12月13日 日曜日です。\n\n今日のスケジュールはありません。\n")
        << c.form;
  }
}

TEST(TodaySummary, SolarTermsAndToDoMarksAreNotListedPrivateHolidaysAre) {
  const std::vector<std::string> entries = {
      store::MakeEntry("CC", '1', 0, Sjis("会社休み")),
      store::MakeEntry("CC", store::kEntrySolarTerm, 9999, Sjis("冬至")),
      store::MakeEntry("D2", store::kEntryTodo, 3, "2026/12/22" + std::string(60, ' ') + Sjis("請求")),
  };
  EXPECT_EQ(TodaySummary(entries, MakeDate(2026, 12, 22), 1),
            "今日は 2026年 12月22日 火曜日です。\n\n［休日］ 会社休み\n\n今日のスケジュールはありません。\n");
}

}  // namespace
}  // namespace kal::mainwindow
