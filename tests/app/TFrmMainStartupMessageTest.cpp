// The day's pop-up message of the window: after the first show and at the first minute of a new
// day.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/TFrmMain.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "reminders/QtReminders.h"
#include "store/ScheduleFile.h"
#include "store/TextFile.h"
#include "support/FakeDialogs.h"
#include "support/FakeShell.h"
#include "support/QtTestHelpers.h"
#include "support/TempFolder.h"
#include "todo/TodoFile.h"

namespace kal::app {
namespace {

std::string Todo(const std::string& limit, const std::string& subject) {
  todo::TodoFields f;
  f.limit = store::ParseDateText(limit);
  f.subject = subject;
  return todo::BuildTodoRecord(f).line;
}

class TFrmMainStartupMessageTest : public ::testing::Test {
 protected:
  TFrmMainStartupMessageTest() {
    store::ScheduleFields f;
    f.day = 10;
    f.start = "10:00";
    f.end = "11:00";
    f.title = "打合せ";
    f.place = "会議室";
    dir.Write("202612.sch", store::JoinLines({store::BuildScheduleLine(f).line}));
    // Overdue, due today, due in two days (a warning with WarnTerm 3), due in a week.
    dir.Write("Todokl.dat", store::JoinLines({Todo("2026/12/08", "請求"), Todo("2026/12/10", "電話"),
                                              Todo("2026/12/12", "見積"), Todo("2026/12/17", "報告")}));
  }
  std::unique_ptr<TFrmMain> Make(bool pop_sch, int pop, bool enabled = true) {
    Session session = ReadSession(dir.path(), kDefaultFontName, files, clock.Now().date).session;
    session.first_run = false;  // the stored version is current: no initial settings
    session.settings.view.pop_sch = pop_sch;
    session.settings.todo.pop = pop;
    session.settings.todo.warn_term = 3;
    auto w = std::make_unique<TFrmMain>(MainWindowPorts{dialogs, shell, files, clock}, std::move(session));
    if (enabled) w->EnableStartupMessage();
    return w;
  }
  // Shows the window and waits until its timer runs, which it starts after the message.
  void ShowAndWait(TFrmMain& w) {
    w.show();
    ASSERT_TRUE(test::WaitUntil([&] { return w.ReminderHub()->Timer()->isActive(); }));
  }

  test::TempFolder dir;
  test::FakeDialogs dialogs;
  test::FakeShell shell;
  platform::PosixFileSystem files;
  platform::FixedClock clock{platform::LocalDateTime{store::MakeDate(2026, 12, 10), 9, 0, 0}};
};

constexpr const char* kSummary =
    "今日は 2026年(令和8年) 12月10日 木曜日です。\n\n【今日のスケジュール】\n10:00-11:00 打合せ（会議室）\n";

TEST_F(TFrmMainStartupMessageTest, TheFirstShowTellsTodayAndTheToDoWarningsOfThePopLevel) {
  const struct {
    bool pop_sch;
    int pop;
    std::string text;  // empty: no message box
  } cases[] = {
      {true, 3,
       std::string(kSummary) +
           "\n【ToDoの警告】\n"
           "2026年12月8日(火)の「請求」の期限を 2日過ぎています。\n"
           "2026年12月10日(木)の「電話」の期限です。\n"
           "2026年12月12日(土)の「見積」の期限まであと 2日です。\n"},
      {true, 0, kSummary},
      {false, 1, "\n【ToDoの警告】\n2026年12月8日(火)の「請求」の期限を 2日過ぎています。\n"},
      {false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pop_sch) + " " + std::to_string(c.pop));
    dialogs.shown.clear();
    auto w = Make(c.pop_sch, c.pop);
    ShowAndWait(*w);
    if (c.text.empty()) {
      EXPECT_TRUE(dialogs.shown.empty());
      continue;
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, c.text);
    EXPECT_EQ(dialogs.shown[0].caption, "Kalendor");
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Information);
  }
}

TEST_F(TFrmMainStartupMessageTest, AWindowNotStartedByTheProgramShowsNoMessage) {
  auto w = Make(true, 3, false);
  ShowAndWait(*w);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TFrmMainStartupMessageTest, ANewDayBringsItsSummaryWithoutToDoWarnings) {
  auto w = Make(true, 3);
  ShowAndWait(*w);
  reminders::Reminders* hub = w->ReminderHub();
  hub->Timer()->stop();  // ticked by hand below
  dialogs.shown.clear();
  clock.Set(platform::LocalDateTime{store::MakeDate(2026, 12, 10), 23, 59, 0});
  hub->TimSchTimer();
  clock.Set(platform::LocalDateTime{store::MakeDate(2026, 12, 11), 0, 0, 0});
  hub->TimSchTimer();
  ASSERT_TRUE(test::WaitUntil([&] { return !dialogs.shown.empty(); }));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "今日は 2026年(令和8年) 12月11日 金曜日です。\n\n今日のスケジュールはありません。\n");
  EXPECT_EQ(dialogs.shown[0].caption, "Kalendor");
}

}  // namespace
}  // namespace kal::app
