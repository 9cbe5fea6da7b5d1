#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/TFrmMain.h"
#include "catalogues/TDlgCatSet.h"
#include "mainwindow/QtCalendarGrid.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Clock.h"
#include "store/ScheduleFile.h"
#include "store/TextFile.h"
#include "support/FakeDialogs.h"
#include "support/FakeShell.h"
#include "support/FaultyFileSystem.h"
#include "support/QtMainWindowHelpers.h"
#include "support/QtTestHelpers.h"
#include "support/TempFolder.h"

namespace kal::app {
namespace {

using test::Sjis;

QString Q(const char* s) { return QString::fromUtf8(s); }

const char* const kModeItems[] = {"MenCatChecked", "MenCatUnchecked", "MenCatAll"};
const char* const kModeTools[] = {"TbtCatView1", "TbtCatView2", "TbtCatView3"};

// "仕事" is ticked, "私用" is not; on 10 December one schedule of each and one without a category.
class TFrmMainCategoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("Category.tbl", Sjis("仕事          1 \r\n私用          0 \r\n"));
    std::vector<std::string> december;
    for (const auto& [title, category] : std::vector<std::pair<std::string, std::string>>{
             {"会議", "仕事"}, {"歯医者", "私用"}, {"散歩", ""}}) {
      store::ScheduleFields f;
      f.day = 10;
      f.title = title;
      f.category = category;
      december.push_back(store::BuildScheduleLine(f).line);
    }
    dir.Write("202612.sch", store::JoinLines(december));
  }

  // The window on the program folder whose Kalendor.ini holds [View] Catchk=`catchk`.
  std::unique_ptr<TFrmMain> Make(int catchk, bool show = true) {
    dir.Write("Kalendor.ini", Ini(catchk));
    Session session = ReadSession(dir.path(), kDefaultFontName, files, clock.Now().date).session;
    session.settings.window.state = 2;
    auto w = std::make_unique<TFrmMain>(MainWindowPorts{dialogs, shell, files, clock}, std::move(session));
    if (show) {
      test::ShowAndSettle(*w);
    }
    return w;
  }
  static std::string Ini(int catchk) {
    return "[Kalendor]\r\nVer=5.71\r\n\r\n[View]\r\nPasswd=0\r\nCatchk=" + std::to_string(catchk) +
           "\r\nSchItem=1111101111\r\n";
  }
  std::string IniPath() const { return dir / "Kalendor.ini"; }

  static QAction* Tool(TFrmMain& w, const QString& name) {
    for (QAction* a : w.Layout()->ToolBar()->actions())
      if (a->objectName() == name) return a;
    ADD_FAILURE() << "no tool button " << name.toStdString();
    return nullptr;
  }
  static QListWidget* CategoryList(TFrmMain& w) { return w.findChild<QListWidget*>(QStringLiteral("LstCat")); }

  // The titles the month grid draws in the cell of 10 December, in drawing order.
  static std::vector<std::string> TitlesOn10December(TFrmMain& w) {
    const mainwindow::GridPicture& picture = w.Layout()->Grid()->Picture();
    for (std::size_t r = 0; r < picture.dates.size(); ++r) {
      for (std::size_t c = 0; c < picture.dates[r].size(); ++c) {
        if (!(picture.dates[r][c] == store::MakeDate(2026, 12, 10))) continue;
        std::vector<std::string> titles;
        for (const auto& line : picture.cells[r][c].lines) {
          for (const char* title : {"会議", "歯医者", "散歩"})
            if (line.text.find(title) != std::string::npos) titles.push_back(title);
        }
        return titles;
      }
    }
    ADD_FAILURE() << "10 December is not shown";
    return {};
  }

  // Ticks of the three items and of their tool buttons, as "XYZ" with 1 for ticked.
  static std::string Ticks(TFrmMain& w) {
    std::string ticks;
    for (const char* name : kModeItems) ticks += w.Action(Q(name))->isChecked() ? '1' : '0';
    ticks += '/';
    for (const char* name : kModeTools) {
      QAction* tool = Tool(w, Q(name));
      ticks += tool != nullptr && tool->isChecked() ? '1' : '0';
    }
    return ticks;
  }

  test::TempFolder dir;
  test::FakeDialogs dialogs;
  test::FakeShell shell;
  test::FaultyFileSystem files;
  platform::FixedClock clock{platform::LocalDateTime{store::MakeDate(2026, 12, 10), 9, 0, 0}};
};

// ---- At start-up ----------------------------------------------------------------------------

TEST_F(TFrmMainCategoryTest, TheStoredModeIsTickedFiltersAndSetsTheListAtStart) {
  struct Case {
    int catchk;
    const char* ticks;
    std::vector<std::string> titles;
    bool list_enabled;
  };
  const Case cases[] = {
      {0, "100/100", {"会議", "散歩"}, true},
      {1, "010/010", {"歯医者", "散歩"}, true},
      {2, "001/001", {"会議", "歯医者", "散歩"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catchk);
    auto w = Make(c.catchk);
    EXPECT_EQ(w->session().settings.view.catchk, c.catchk);
    EXPECT_EQ(Ticks(*w), c.ticks);
    std::vector<std::string> titles = TitlesOn10December(*w);
    std::sort(titles.begin(), titles.end());
    std::vector<std::string> expected = c.titles;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(titles, expected);
    ASSERT_NE(CategoryList(*w), nullptr);
    EXPECT_EQ(CategoryList(*w)->count(), 2);
    EXPECT_EQ(CategoryList(*w)->isEnabled(), c.list_enabled);
    // The commands are live, in the menu and on the tool bar.
    for (const char* name : {"MenCategory", "MenCatChecked", "MenCatUnchecked", "MenCatAll"})
      EXPECT_TRUE(w->Action(Q(name))->isEnabled()) << name;
    for (const char* name : {"TbtCategory", "TbtCatView1", "TbtCatView2", "TbtCatView3"}) {
      QAction* tool = Tool(*w, Q(name));
      ASSERT_NE(tool, nullptr);
      EXPECT_TRUE(tool->isEnabled()) << name;
    }
    // The three items are one exclusive group.
    EXPECT_TRUE(w->Action(Q("MenCatAll"))->actionGroup() != nullptr &&
                w->Action(Q("MenCatAll"))->actionGroup()->isExclusive());
    EXPECT_EQ(w->Action(Q("MenCatAll"))->actionGroup(), w->Action(Q("MenCatChecked"))->actionGroup());
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

// ---- Choosing a mode ------------------------------------------------------------------------

TEST_F(TFrmMainCategoryTest, ChoosingAModeStoresItTicksItFiltersAndSetsTheList) {
  auto w = Make(2);
  struct Step {
    const char* how;  // a menu item or a tool button
    int mode;
    const char* ticks;
    std::vector<std::string> titles;
    bool list_enabled;
  };
  const Step steps[] = {
      {"MenCatChecked", 0, "100/100", {"会議", "散歩"}, true},
      {"TbtCatView2", 1, "010/010", {"歯医者", "散歩"}, true},
      {"MenCatAll", 2, "001/001", {"会議", "歯医者", "散歩"}, false},
      {"TbtCatView1", 0, "100/100", {"会議", "散歩"}, true},
      {"TbtCatView3", 2, "001/001", {"会議", "歯医者", "散歩"}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.how);
    const int writes = files.writes;
    if (std::string(s.how).rfind("Tbt", 0) == 0) {
      QAction* tool = Tool(*w, Q(s.how));
      ASSERT_NE(tool, nullptr);
      tool->trigger();
    } else {
      w->Action(Q(s.how))->trigger();
    }
    EXPECT_EQ(files.writes, writes + 1);
    EXPECT_EQ(dir.Read("Kalendor.ini"), Ini(s.mode));
    EXPECT_EQ(w->session().settings.view.catchk, s.mode);
    EXPECT_EQ(Ticks(*w), s.ticks);
    std::vector<std::string> titles = TitlesOn10December(*w);
    std::sort(titles.begin(), titles.end());
    std::vector<std::string> expected = s.titles;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(CategoryList(*w)->isEnabled(), s.list_enabled);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TFrmMainCategoryTest, ChoosingTheActiveModeWritesNothing) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    auto w = Make(mode);
    // Even a settings file that could not be written goes unnoticed: it is not touched.
    files.unwritable.insert(IniPath());
    const int writes = files.writes;
    const std::string ticks = Ticks(*w);
    w->Action(Q(kModeItems[mode]))->trigger();
    Tool(*w, Q(kModeTools[mode]))->trigger();
    EXPECT_EQ(files.writes, writes);
    EXPECT_EQ(dir.Read("Kalendor.ini"), Ini(mode));
    EXPECT_EQ(Ticks(*w), ticks);
    EXPECT_EQ(w->session().settings.view.catchk, mode);
    EXPECT_TRUE(dialogs.shown.empty());
    files.unwritable.clear();
  }
}

TEST_F(TFrmMainCategoryTest, ASettingsFileThatCannotBeWrittenKeepsTheMode) {
  auto w = Make(2);
  files.unwritable.insert(IniPath());
  w->Action(Q("MenCatUnchecked"))->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, store::WriteErrorMessage(IniPath(), "No space left on device"));
  EXPECT_EQ(dialogs.shown[0].caption, "エラー");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(w->session().settings.view.catchk, 2);
  EXPECT_EQ(Ticks(*w), "001/001");
  EXPECT_EQ(dir.Read("Kalendor.ini"), Ini(2));
  EXPECT_FALSE(CategoryList(*w)->isEnabled());
  EXPECT_EQ(TitlesOn10December(*w).size(), 3u);
}

// ---- The category dialog ----------------------------------------------------------------------

TEST_F(TFrmMainCategoryTest, TheDialogsOkReloadsTheCategoriesAndTheCalendar) {
  auto w = Make(0);
  ASSERT_EQ(TitlesOn10December(*w).size(), 2u);  // 会議 and 散歩
  // "仕事" is unticked in the dialog and a category is added; "登録" stores them.
  bool opened = false;
  test::OnNextModal<catalogues::TDlgCatSet>([&](catalogues::TDlgCatSet* dlg) {
    opened = true;
    EXPECT_EQ(dlg->windowTitle(), Q("分類の設定"));
    dlg->LstCat()->item(0)->setCheckState(Qt::Unchecked);
    dialogs.input_texts.push_back("趣味");
    dlg->Button("BtnAdd")->click();
    dlg->Button("BtnOk")->click();
  });
  w->Action(Q("MenCategory"))->trigger();
  ASSERT_TRUE(opened);
  EXPECT_EQ(dir.Read("Category.tbl"), Sjis("仕事          0 \r\n私用          0 \r\n趣味          1 \r\n"));
  ASSERT_EQ(w->Categories().size(), 3u);
  EXPECT_FALSE(w->Categories().Entry(0).checked);
  EXPECT_EQ(w->Categories().Entry(2).name, "趣味");
  EXPECT_EQ(CategoryList(*w)->count(), 3);
  EXPECT_EQ(CategoryList(*w)->item(0)->checkState(), Qt::Unchecked);
  // Mode 0 now hides "仕事" as well.
  EXPECT_EQ(TitlesOn10December(*w), std::vector<std::string>{"散歩"});
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TFrmMainCategoryTest, TheToolButtonOpensTheDialogAndCancelChangesNothing) {
  auto w = Make(1);
  const std::string table = dir.Read("Category.tbl");
  bool opened = false;
  test::OnNextModal<catalogues::TDlgCatSet>([&](catalogues::TDlgCatSet* dlg) {
    opened = true;
    dlg->LstCat()->item(1)->setCheckState(Qt::Checked);
    dlg->Button("BtnCancel")->click();
  });
  QAction* tool = Tool(*w, Q("TbtCategory"));
  ASSERT_NE(tool, nullptr);
  tool->trigger();
  ASSERT_TRUE(opened);
  EXPECT_EQ(dir.Read("Category.tbl"), table);
  EXPECT_FALSE(w->Categories().Entry(1).checked);
  std::vector<std::string> titles = TitlesOn10December(*w);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"散歩", "歯医者"}));
}

TEST_F(TFrmMainCategoryTest, AnUnreadableTableIsReportedAndTheDialogDoesNotOpen) {
  auto w = Make(2);
  files.unreadable.insert(dir / "Category.tbl");
  w->Action(Q("MenCategory"))->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, store::ReadErrorMessage(dir / "Category.tbl", "Input/output error"));
  EXPECT_EQ(dialogs.shown[0].caption, "エラー");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(test::FindModal(), nullptr);
  EXPECT_EQ(w->Categories().size(), 2u);
}

}  // namespace
}  // namespace kal::app
