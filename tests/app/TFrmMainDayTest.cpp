// The day-file commands of the calendar's pop-up menu: the day colour submenu
// "この日の背景色を設定(&V)" and the weather dialog "天気情報の入力(&W)", on a window over a
// temporary program folder.
#include "app/TFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/TDlgWeather.h"
#include "mainwindow/GridDays.h"
#include "mainwindow/QtCalendarGrid.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Clock.h"
#include "store/DayFile.h"
#include "store/TextFile.h"
#include "support/FakeDialogs.h"
#include "support/FakeShell.h"
#include "support/FaultyFileSystem.h"
#include "support/QtMainWindowHelpers.h"
#include "support/QtTestHelpers.h"
#include "support/TempFolder.h"

namespace kal::app {
namespace {

using store::MakeDate;
using test::Sjis;

QString U(const char* s) { return QString::fromUtf8(s); }

// Day 15 of the test month: reserved "1", mark "S", weather 晴れ 時々 雨, memo-icon colour "4",
// colour $00FF00, maximum "25", minimum "-3", precipitation "高" (a double-byte character).
const std::string kWeatherFields = "1234";
const std::string kTemperatures = "25 -3 ";
std::string Day15() { return "1S" + kWeatherFields + "$00FF00  " + kTemperatures + Sjis("高"); }

// A December 2026 day file of 32 lines with day 15 above and two other days that must stay.
std::vector<std::string> MonthLines() {
  std::vector<std::string> lines(32, "00");
  lines[3] = "0M000 $0000FF";
  lines[15] = Day15();
  lines[20] = "00100          " + Sjis("零") + " 5";
  return lines;
}

class TFrmMainDayTest : public ::testing::Test {
 protected:
  // The window on December 2026 (monthly view); the day file holds `day_lines` when given.
  void Make(const std::optional<std::vector<std::string>>& day_lines) {
    session = ReadSession(dir.path(), kDefaultFontName, files, clock.Now().date).session;
    session.settings.window.grid_mode = 4;
    files.MakeDirs(session.folders.data);
    path = store::DayFilePath(session.folders.data, 2026, 12);
    if (day_lines) store::SaveLines(files, path, *day_lines);
    w = std::make_unique<TFrmMain>(MainWindowPorts{dialogs, shell, files, clock}, session);
    test::ShowAndSettle(*w);
    grid = w->findChild<mainwindow::QtCalendarGrid*>(QStringLiteral("GrdSch"));
  }
  QPoint CellPoint(const store::Date& date) const { return test::GridCellPoint(*grid, date); }
  // The pop-up menu as a right click on the day's cell opens it.
  std::unique_ptr<QMenu> Popup(int day) {
    std::unique_ptr<QMenu> menu(w->Layout()->BuildGridPopup(CellPoint(MakeDate(2026, 12, day))));
    EXPECT_EQ(store::DateText(w->SelectedDate()), store::DateText(MakeDate(2026, 12, day)));
    return menu;
  }
  static QAction* Item(const QMenu& menu, const QString& name) {
    QAction* a = menu.findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
  }
  // The names of the ticked items of the day colour submenu.
  static QStringList Ticked(const QMenu& menu) {
    QStringList names;
    const auto* sub = menu.findChild<QMenu*>(QStringLiteral("PopDayColourMenu"));
    if (sub == nullptr) return {QStringLiteral("no submenu")};
    for (const QAction* a : sub->actions())
      if (a->isChecked()) names << a->objectName();
    return names;
  }
  // The day file's bytes as stored ("" when missing).
  std::string Stored() const { return dir.Read(path.substr(dir.path().size())); }
  std::string DayLine(int day) const { return w->Model().Day(MakeDate(2026, 12, day)).day_line; }

  test::TempFolder dir;
  test::FakeDialogs dialogs;
  test::FakeShell shell;
  test::FaultyFileSystem files;
  platform::FixedClock clock{platform::LocalDateTime{MakeDate(2026, 12, 10), 9, 0, 0}};
  Session session;
  std::string path;
  std::unique_ptr<TFrmMain> w;
  mainwindow::QtCalendarGrid* grid = nullptr;
};

TEST_F(TFrmMainDayTest, TheSubmenuListsTheEightChoicesAndTicksTheDaysCode) {
  std::vector<std::string> lines(32, "00");
  lines[1] = "01";
  lines[2] = "05";
  lines[3] = "09    $FF0000";
  lines[4] = "0S    $00FF00";
  lines[5] = "0M";
  lines[6] = "0B";
  lines[7] = "0N";
  lines[8] = "07";  // a code not in the list
  lines[9] = "0";   // no code at all
  Make(lines);
  const std::pair<int, const char*> cases[] = {
      {1, "PopDayColour1"}, {2, "PopDayColour5"}, {3, "PopDayColour9"}, {4, "PopDayColourS"},
      {5, "PopDayColourM"}, {6, "PopDayColourB"}, {7, "PopDayColourN"}, {8, "PopDayColour0"},
      {9, "PopDayColour0"}, {11, "PopDayColour0"}, {4, "PopDayColourS"}};
  for (const auto& [day, ticked] : cases) {
    auto menu = Popup(day);
    EXPECT_EQ(Ticked(*menu), QStringList{QString::fromLatin1(ticked)}) << "day " << day;
  }
  auto menu = Popup(1);
  QAction* colour = Item(*menu, QStringLiteral("PopDayColour"));
  EXPECT_EQ(colour->text(), U("この日の背景色を設定(&V)"));
  EXPECT_TRUE(colour->isEnabled());
  ASSERT_NE(colour->menu(), nullptr);
  QStringList captions;
  for (const QAction* a : colour->menu()->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{U("元の背景色(&C)"), U("平日(&H)"), U("休日(&Q)"), U("カスタム(&T)"), U("□(&S)"),
                                   U("○(&E)"), U("×(&X)"), U("△(&N)")}));
  EXPECT_TRUE(Item(*menu, QStringLiteral("PopWeather"))->isEnabled());
  EXPECT_EQ(Item(*menu, QStringLiteral("PopWeather"))->text(), U("天気情報の入力(&W)"));
  EXPECT_TRUE(dialogs.shown.empty());
}

// Every item rebuilds the day's line with its code; the codes above "5" take the chosen colour,
// the others empty the colour field. Every other field and every other line stays byte for byte.
TEST_F(TFrmMainDayTest, EachItemRewritesTheDaysCodeAndColourOnly) {
  struct Case {
    const char* item;
    std::optional<int> chosen;  // the colour chooser's answer; nothing: not shown
    std::string colour_field;
  };
  const Case cases[] = {
      {"PopDayColour0", std::nullopt, "         "}, {"PopDayColour1", std::nullopt, "         "},
      {"PopDayColour5", std::nullopt, "         "}, {"PopDayColour9", 0x123456, "$123456  "},
      {"PopDayColourS", 0xABCDEF, "$ABCDEF  "},      {"PopDayColourM", 0x000001, "$000001  "},
      {"PopDayColourB", 0xFFFFFF, "$FFFFFF  "},      {"PopDayColourN", 0x0000FF, "$0000FF  "},
  };
  Make(MonthLines());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    store::SaveLines(files, path, MonthLines());  // day 15 back to its mark "S" and $00FF00
    w->Layout()->SchUpdate();
    dialogs.colour_initials.clear();
    if (c.chosen) dialogs.colours.push_back(*c.chosen);
    auto menu = Popup(15);
    const auto* sub = menu->findChild<QMenu*>(QStringLiteral("PopDayColourMenu"));
    ASSERT_NE(sub, nullptr);
    Item(*sub, QString::fromLatin1(c.item))->trigger();

    const char code = c.item[std::string_view("PopDayColour").size()];
    const std::string expected_line = std::string("1") + code + kWeatherFields + c.colour_field + kTemperatures + Sjis("高");
    std::vector<std::string> expected = MonthLines();
    expected[15] = expected_line;
    EXPECT_EQ(Stored(), store::JoinLines(expected));
    // The chooser starts at the day's colour, and only for the codes above "5".
    EXPECT_EQ(dialogs.colour_initials, c.chosen ? std::vector<int>{0x00FF00} : std::vector<int>{});
    EXPECT_TRUE(dialogs.colours.empty());
    EXPECT_EQ(DayLine(15), expected_line);  // the calendar was rebuilt from the file
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TFrmMainDayTest, CancellingTheColourChooserChangesNothing) {
  Make(MonthLines());
  const std::string before = Stored();
  const int writes = files.writes;
  for (const char* item : {"PopDayColour9", "PopDayColourM"}) {
    dialogs.colours.push_back(std::nullopt);
    auto menu = Popup(15);
    Item(*menu->findChild<QMenu*>(QStringLiteral("PopDayColourMenu")), QString::fromLatin1(item))->trigger();
    EXPECT_TRUE(dialogs.colours.empty()) << item;  // the chooser was shown
  }
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(files.writes, writes);
  EXPECT_EQ(DayLine(15), Day15());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TFrmMainDayTest, TheCustomColourInAMonthWithoutADayFileCreatesIt) {
  Make(std::nullopt);
  ASSERT_FALSE(dir.Exists(path.substr(dir.path().size())));
  dialogs.colours.push_back(0x0000FF);
  auto menu = Popup(5);
  EXPECT_EQ(Ticked(*menu), QStringList{QStringLiteral("PopDayColour0")});
  Item(*menu->findChild<QMenu*>(QStringLiteral("PopDayColourMenu")), QStringLiteral("PopDayColour9"))->trigger();
  std::vector<std::string> expected(32, "00");
  expected[5] = "09    $0000FF";
  EXPECT_EQ(Stored(), store::JoinLines(expected));
  EXPECT_EQ(DayLine(5), "09    $0000FF");
  EXPECT_EQ(Ticked(*Popup(5)), QStringList{QStringLiteral("PopDayColour9")});
}

TEST_F(TFrmMainDayTest, AnUnreadableDayFileStopsTheDayColourWithAMessage) {
  Make(MonthLines());
  const std::string before = Stored();
  files.unreadable.insert(path);
  const int writes = files.writes;
  dialogs.shown.clear();
  for (const char* item : {"PopDayColour1", "PopDayColour9"}) {
    SCOPED_TRACE(item);
    dialogs.shown.clear();
    dialogs.colours.assign(1, 0x123456);
    auto menu = Popup(15);
    Item(*menu->findChild<QMenu*>(QStringLiteral("PopDayColourMenu")), QString::fromLatin1(item))->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "ファイル \"" + path + "\" を読み込めません。\nInput/output error");
    EXPECT_EQ(dialogs.shown[0].caption, "エラー");
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(dialogs.colour_initials.empty());  // stopped before the colour was asked for
  }
  EXPECT_EQ(files.writes, writes);
  EXPECT_EQ(Stored(), before);
}

// What the weather dialog showed when the pop-up item opened it; `act` then answers it.
struct SeenWeather {
  bool opened = false;
  QString caption, weather1, transition, weather2, max_temp, min_temp, rain;
};

class TFrmMainWeatherTest : public TFrmMainDayTest {
 protected:
  SeenWeather Weather(int day, const std::function<void(TDlgWeather*)>& act) {
    SeenWeather seen;
    test::OnNextModal<TDlgWeather>([&](TDlgWeather* dlg) {
      seen.opened = true;
      seen.caption = dlg->windowTitle();
      seen.weather1 = dlg->CmbWeather1->currentText();
      seen.transition = dlg->CmbWeather2->currentText();
      seen.weather2 = dlg->CmbWeather3->currentText();
      seen.max_temp = dlg->EdtMaxTemp->text();
      seen.min_temp = dlg->EdtMinTemp->text();
      seen.rain = dlg->EdtRainPer->text();
      act(dlg);
    });
    auto menu = Popup(day);
    QAction* item = Item(*menu, QStringLiteral("PopWeather"));
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    return seen;
  }
};

TEST_F(TFrmMainWeatherTest, TheDialogOpensOnTheDayAndOkStoresTheWeatherKeepingTheOtherFields) {
  Make(MonthLines());
  const SeenWeather seen = Weather(15, [](TDlgWeather* dlg) {
    dlg->CmbWeather1->setCurrentIndex(2);  // 曇り
    dlg->CmbWeather2->setCurrentIndex(1);  // のち
    dlg->CmbWeather3->setCurrentIndex(3);  // 雨
    dlg->EdtMaxTemp->setText(QStringLiteral("8"));
    dlg->EdtMinTemp->clear();
    dlg->EdtRainPer->setText(QStringLiteral("--"));
    dlg->BtnOk->click();
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.caption, U("天気情報入力 - 2026/12/15"));
  EXPECT_EQ(seen.weather1, U("晴れ"));
  EXPECT_EQ(seen.transition, U("時々"));
  EXPECT_EQ(seen.weather2, U("雨"));
  EXPECT_EQ(seen.max_temp, U("25"));
  EXPECT_EQ(seen.min_temp, U("-3"));
  EXPECT_EQ(seen.rain, U("高"));
  std::vector<std::string> expected = MonthLines();
  expected[15] = "1S2134$00FF00  8     --";  // mark, colour and memo-icon colour kept
  EXPECT_EQ(Stored(), store::JoinLines(expected));
  EXPECT_EQ(DayLine(15), expected[15]);  // the calendar was redrawn from the file
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TFrmMainWeatherTest, CancelLeavesTheFileAsItWas) {
  Make(MonthLines());
  const std::string before = Stored();
  const int writes = files.writes;
  const SeenWeather seen = Weather(15, [](TDlgWeather* dlg) {
    dlg->BtnClear->click();
    dlg->BtnCancel->click();
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(files.writes, writes);
}

TEST_F(TFrmMainWeatherTest, AMonthWithoutADayFileGetsOneOfThirtyTwoLines) {
  Make(std::nullopt);
  const SeenWeather seen = Weather(5, [](TDlgWeather* dlg) {
    dlg->CmbWeather1->setCurrentIndex(1);  // 晴れ alone
    dlg->BtnOk->click();
  });
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.caption, U("天気情報入力 - 2026/12/5"));
  EXPECT_EQ(seen.weather1, QString());
  EXPECT_EQ(seen.max_temp, QString());
  std::vector<std::string> expected(32, "00");
  expected[5] = "00100";
  EXPECT_EQ(Stored(), store::JoinLines(expected));
  EXPECT_EQ(DayLine(5), "00100");
}

TEST_F(TFrmMainWeatherTest, AnUnreadableDayFileIsNotOpened) {
  Make(MonthLines());
  files.unreadable.insert(path);
  const int writes = files.writes;
  dialogs.shown.clear();
  bool opened = false;
  QTimer guard;  // closes a dialog that should not have opened
  guard.setInterval(10);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (auto* dlg = qobject_cast<QDialog*>(test::FindModal())) {
      opened = true;
      dlg->reject();
    }
  });
  guard.start();
  auto menu = Popup(15);
  Item(*menu, QStringLiteral("PopWeather"))->trigger();
  guard.stop();
  EXPECT_FALSE(opened);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "ファイル \"" + path + "\" を読み込めません。\nInput/output error");
  EXPECT_EQ(dialogs.shown[0].caption, "エラー");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(files.writes, writes);
}

}  // namespace
}  // namespace kal::app
