// The switch to a folder set from the side panel's folder list (`FolderNameClick`).
#include "app/TFrmMain.h"

#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/Password.h"
#include "maintenance/TDlgPasswd.h"
#include "mainwindow/QtCalendarGrid.h"
#include "mainwindow/QtMemoPanel.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "store/MemoFile.h"
#include "store/ScheduleFile.h"
#include "store/TextFile.h"
#include "support/FakeDialogs.h"
#include "support/FakeShell.h"
#include "support/QtMainWindowHelpers.h"
#include "support/QtTestHelpers.h"
#include "support/TempFolder.h"
#include "todo/QtTodoPanel.h"
#include "todo/TodoFile.h"

namespace kal::app {
namespace {

using platform::MsgIcon;
using test::Sjis;

const store::Date kToday = store::MakeDate(2026, 12, 10);

std::string ScheduleFile(const std::string& title) {
  store::ScheduleFields f;
  f.day = 10;
  f.title = title;
  return store::JoinLines({store::BuildScheduleLine(f).line});
}

std::string TodoFile(const std::string& subject) {
  todo::TodoFields f;
  f.limit = kToday;
  f.subject = subject;
  return store::JoinLines({todo::BuildTodoRecord(f).line});
}

// The program folder uses its subfolder "old" (one schedule "旧予定" and one ToDo "旧用事" on 10
// December); the folder "new" holds "新予定" and "新用事". The set "new" names "new" for all six
// folders.
class TFrmMainFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("old/202612.sch", ScheduleFile("旧予定"));
    dir.Write("new/202612.sch", ScheduleFile("新予定"));
    dir.Write("old/Todokl.dat", TodoFile("旧用事"));
    dir.Write("new/Todokl.dat", TodoFile("新用事"));
    dir.WriteLines("new.fld", {"1", "new\\", "new\\", "new\\", "new\\", "new\\", "new\\"});
  }

  static std::string Ini(bool passwd) {
    return std::string("[Kalendor]\r\nVer=5.71\r\nRelativePath=1\r\nDataPath=old\\\r\nMemoPath=old\\\r\n"
                       "TodoPath=old\\\r\nNotePath=old\\\r\nCatePath=old\\\r\nTblPath=old\\\r\n\r\n[View]\r\nPasswd=") +
           (passwd ? "1" : "0") + "\r\n\r\n[Window]\r\nTopList=2\r\n";
  }

  // The window shown on the folder list ([Window] TopList 2).
  std::unique_ptr<TFrmMain> Make(bool passwd = false) {
    dir.Write("Kalendor.ini", Ini(passwd));
    Session session = ReadSession(dir.path(), kDefaultFontName, files, clock.Now().date).session;
    session.settings.window.state = 2;
    auto w = std::make_unique<TFrmMain>(MainWindowPorts{dialogs, shell, files, clock}, std::move(session));
    test::ShowAndSettle(*w);
    return w;
  }

  static QListWidget* List(TFrmMain& w) { return w.findChild<QListWidget*>(QStringLiteral("LstCat")); }
  static QListWidgetItem* Row(TFrmMain& w, const char* name) {
    const auto found = List(w)->findItems(QString::fromUtf8(name), Qt::MatchExactly);
    if (found.size() != 1) {
      ADD_FAILURE() << "no folder set " << name;
      return nullptr;
    }
    return found[0];
  }
  static void Tick(TFrmMain& w, const char* name, bool on = true) {
    if (QListWidgetItem* row = Row(w, name)) row->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  // The names of the ticked rows, in list order.
  static std::vector<std::string> Ticked(TFrmMain& w) {
    std::vector<std::string> ticked;
    QListWidget* list = List(w);
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* row = list->item(i);
      EXPECT_TRUE(row->flags() & Qt::ItemIsUserCheckable) << row->text().toStdString();
      if (row->checkState() == Qt::Checked) ticked.push_back(row->text().toStdString());
    }
    return ticked;
  }
  // The schedule titles the month grid draws in the cell of 10 December.
  static std::vector<std::string> TitlesOn10December(TFrmMain& w) {
    const mainwindow::GridPicture& picture = w.Layout()->Grid()->Picture();
    std::vector<std::string> titles;
    for (std::size_t r = 0; r < picture.dates.size(); ++r) {
      for (std::size_t c = 0; c < picture.dates[r].size(); ++c) {
        if (!(picture.dates[r][c] == kToday)) continue;
        for (const auto& line : picture.cells[r][c].lines) {
          for (const char* title : {"旧予定", "新予定"})
            if (line.text.find(title) != std::string::npos) titles.push_back(title);
        }
      }
    }
    return titles;
  }
  static std::vector<std::string> TodoSubjects(TFrmMain& w) {
    std::vector<std::string> subjects;
    for (const std::string& record : w.Layout()->TodoPanel()->Records()) subjects.push_back(todo::TodoSubject(record));
    return subjects;
  }

  test::TempFolder dir;
  test::FakeDialogs dialogs;
  test::FakeShell shell;
  platform::PosixFileSystem files;
  platform::FixedClock clock{platform::LocalDateTime{kToday, 9, 0, 0}};
};

TEST_F(TFrmMainFolderTest, ATickSwitchesTheWindowToTheSet) {
  auto w = Make();
  ASSERT_EQ(List(*w)->count(), 1);
  EXPECT_TRUE(Ticked(*w).empty());  // the set in use is not known at start
  EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"旧予定"});
  EXPECT_EQ(TodoSubjects(*w), std::vector<std::string>{"旧用事"});

  Tick(*w, "new");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor - new"));
  EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"新予定"});
  EXPECT_EQ(TodoSubjects(*w), std::vector<std::string>{"新用事"});
  EXPECT_EQ(w->session().folders.data, dir.path() + "new/");
  EXPECT_EQ(w->session().folders.todo_file, dir.path() + "new/Todokl.dat");
  EXPECT_EQ(w->session().settings.kalendor.data_path, "new\\");
  // The keys are replaced where they stand; the rest of the file is kept.
  EXPECT_EQ(dir.Read("Kalendor.ini"),
            "[Kalendor]\r\nVer=5.71\r\nRelativePath=1\r\nDataPath=new\\\r\nMemoPath=new\\\r\nTodoPath=new\\\r\n"
            "NotePath=new\\\r\nCatePath=new\\\r\nTblPath=new\\\r\n\r\n[View]\r\nPasswd=0\r\n\r\n[Window]\r\n"
            "TopList=2\r\n");
  EXPECT_EQ(Ticked(*w), std::vector<std::string>{"new"});
}

TEST_F(TFrmMainFolderTest, OneSetIsTickedAtATimeAndUntickingDoesNothing) {
  dir.WriteLines("another.fld", {"1", "old\\", "old\\", "old\\", "old\\", "old\\", "old\\"});
  auto w = Make();
  Tick(*w, "new");
  EXPECT_EQ(Ticked(*w), std::vector<std::string>{"new"});
  Tick(*w, "another");
  EXPECT_EQ(Ticked(*w), std::vector<std::string>{"another"});
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor - another"));
  EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"旧予定"});

  const std::string ini = dir.Read("Kalendor.ini");
  Tick(*w, "another", false);
  EXPECT_TRUE(Ticked(*w).empty());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor - another"));
  EXPECT_EQ(dir.Read("Kalendor.ini"), ini);
  EXPECT_EQ(w->session().folders.data, dir.path() + "old/");
  EXPECT_TRUE(dialogs.shown.empty());
}

// A set that is refused loses its tick; the window, its caption and the settings file stay.
TEST_F(TFrmMainFolderTest, RefusedSetsChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::optional<test::ShownMessage> message;
  } cases[] = {
      {"five lines", {"1", "new\\", "new\\", "new\\", "new\\"}, std::nullopt},
      {"a missing folder",
       {"1", "new\\", "new\\", "new\\", "gone\\", "new\\", "new\\"},
       test::ShownMessage{"指定したデータフォルダは存在しません。", "フォルダエラー", MsgIcon::Error, platform::MsgButtons::Ok}},
      {"a missing table folder",
       {"1", "new\\", "new\\", "new\\", "new\\", "new\\", "gone\\"},
       test::ShownMessage{"指定したデータフォルダは存在しません。", "フォルダエラー", MsgIcon::Error, platform::MsgButtons::Ok}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.shown.clear();
    dir.WriteLines("bad.fld", c.lines);
    auto w = Make();
    Tick(*w, "new");
    const std::string ini = dir.Read("Kalendor.ini");
    Tick(*w, "bad");
    if (c.message) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].text, c.message->text);
      EXPECT_EQ(dialogs.shown[0].caption, c.message->caption);
      EXPECT_EQ(dialogs.shown[0].icon, c.message->icon);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
    EXPECT_EQ(dir.Read("Kalendor.ini"), ini);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor - new"));
    EXPECT_EQ(w->session().folders.data, dir.path() + "new/");
    EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"新予定"});
    // "bad" is unticked; the set in use is shown ticked again.
    EXPECT_EQ(Ticked(*w), std::vector<std::string>{"new"});
  }
}

TEST_F(TFrmMainFolderTest, ASetWhoseFileIsGoneDoesNothing) {
  auto w = Make();
  std::remove((dir / "new.fld").c_str());
  Tick(*w, "new");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(dir.Read("Kalendor.ini"), Ini(false));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor"));
  EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"旧予定"});
}

// With [View] Passwd on and a password registered, the start-up password comes first.
TEST_F(TFrmMainFolderTest, ThePasswordIsAskedAndCancelRefusesTheSwitch) {
  std::string error;
  ASSERT_TRUE(maintenance::StorePassword(files, dir.path(), "abcd", &error)) << error;
  auto w = Make(true);
  QString label;
  test::OnNextModal<maintenance::TDlgPasswd>([&](maintenance::TDlgPasswd* dlg) {
    label = dlg->LblPasswd->text();
    dlg->BtnCancel->click();
  });
  Tick(*w, "new");
  EXPECT_EQ(label, QStringLiteral("起動パスワードの入力:"));
  EXPECT_TRUE(Ticked(*w).empty());
  EXPECT_EQ(dir.Read("Kalendor.ini"), Ini(true));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor"));
  EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"旧予定"});

  test::OnNextModal<maintenance::TDlgPasswd>([](maintenance::TDlgPasswd* dlg) {
    dlg->EdtPasswd->setText(QStringLiteral("abcd"));
    dlg->BtnOk->click();
    if (dlg->isVisible()) dlg->reject();
  });
  Tick(*w, "new");
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor - new"));
  EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"新予定"});
  EXPECT_TRUE(dialogs.shown.empty());
}

// Passwd on without a password file: no question and no warning; the switch goes on.
TEST_F(TFrmMainFolderTest, WithoutAPasswordFileTheSwitchAsksNothing) {
  auto w = Make(true);
  dialogs.shown.clear();
  Tick(*w, "new");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor - new"));
}

// The memo box's edit and the ToDo panel's pending tick are stored in the old folder; nothing of
// them reaches the new one, and the box then shows the new folder's memo.
TEST_F(TFrmMainFolderTest, PendingEditsAreStoredInTheOldFolderFirst) {
  dir.WriteLines("new/20261210.mem", {"新メモ"});
  auto w = Make();
  mainwindow::QtMemoPanel* memo = w->MemoPanel();
  ASSERT_NE(memo, nullptr);
  test::TypeText(memo->MemDaily, QStringLiteral("旧メモ"));
  todo::QtTodoPanel* panel = w->Layout()->TodoPanel();
  ASSERT_EQ(panel->LtvTodo->topLevelItemCount(), 1);
  panel->LtvTodo->topLevelItem(0)->setCheckState(0, Qt::Checked);  // pending

  Tick(*w, "new");
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Kalendor - new"));
  EXPECT_EQ(dir.Read("old/20261210.mem"), Sjis("旧メモ") + "\r\n");
  EXPECT_EQ(dir.Read("new/20261210.mem"), Sjis("新メモ") + "\r\n");
  EXPECT_EQ(memo->MemDaily->toPlainText(), QStringLiteral("新メモ\n"));
  const auto old_todo = store::SplitLines(dir.Read("old/Todokl.dat"));
  ASSERT_EQ(old_todo.size(), 1u);
  EXPECT_TRUE(todo::TodoDone(old_todo[0]));
  EXPECT_EQ(dir.Read("new/Todokl.dat"), TodoFile("新用事"));
  EXPECT_EQ(TodoSubjects(*w), std::vector<std::string>{"新用事"});
}

}  // namespace
}  // namespace kal::app
