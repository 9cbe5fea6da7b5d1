// The looks the settings give the window's lists and the calendar's weather pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QTreeWidget>

#include "app/TFrmMain.h"
#include "catalogues/QtIconArt.h"
#include "mainwindow/QtCalendarGrid.h"
#include "mainwindow/QtSchList.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "store/TextFile.h"
#include "support/FakeDialogs.h"
#include "support/FakeShell.h"
#include "support/TempFolder.h"
#include "todo/QtTodoPanel.h"
#include "todo/TodoFile.h"

namespace kal::app {
namespace {

// A picture file's bytes: one colour, `size` pixels square, in the format named.
std::string PictureBytes(QColor colour, int size, const char* format) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

class TFrmMainLooksTest : public ::testing::Test {
 protected:
  std::unique_ptr<TFrmMain> Make(const std::function<void(store::Settings&)>& set) {
    Session session = ReadSession(dir.path(), kDefaultFontName, files, clock.Now().date).session;
    set(session.settings);
    return std::make_unique<TFrmMain>(MainWindowPorts{dialogs, shell, files, clock}, std::move(session));
  }

  test::TempFolder dir;
  test::FakeDialogs dialogs;
  test::FakeShell shell;
  platform::PosixFileSystem files;
  platform::FixedClock clock{platform::LocalDateTime{store::MakeDate(2026, 12, 10), 9, 0, 0}};
};

TEST_F(TFrmMainLooksTest, TheListsTakeTheirFontsAndTheSideListItsColours) {
  todo::TodoFields item;
  item.subject = "請求";
  dir.Write("Todokl.dat", store::JoinLines({todo::BuildTodoRecord(item).line}));
  auto w = Make([](store::Settings& s) {
    s.todo.t_no_color = true;
    s.font.todo = {"Serif", "14", "0"};
    s.font.sch = {"Monospace", "11", "0"};
    s.font.category = {"Sans", "13", "0"};
    s.color.cat = {0x0000FF, 0x00FF00};  // red text on green
  });
  todo::QtTodoPanel* panel = w->Layout()->TodoPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->LtvTodo->font().family(), QString("Serif"));
  EXPECT_EQ(panel->LtvTodo->font().pointSize(), 14);
  // A ticked row is struck through in the list's own font.
  ASSERT_EQ(panel->LtvTodo->topLevelItemCount(), 1);
  panel->LtvTodo->topLevelItem(0)->setCheckState(0, Qt::Checked);
  const QFont row = panel->LtvTodo->topLevelItem(0)->font(1);
  EXPECT_TRUE(row.strikeOut());
  EXPECT_EQ(row.pointSize(), 14);
  EXPECT_EQ(row.family(), QString("Serif"));

  auto* sch = w->findChild<mainwindow::QtSchList*>(QStringLiteral("LtvSchList"));
  ASSERT_NE(sch, nullptr);
  EXPECT_EQ(sch->font().family(), QString("Monospace"));
  EXPECT_EQ(sch->font().pointSize(), 11);
  auto* side = w->findChild<QListWidget*>(QStringLiteral("LstCat"));
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->font().pointSize(), 13);
  EXPECT_EQ(side->palette().color(QPalette::Base), QColor(0, 255, 0));
  EXPECT_EQ(side->palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(TFrmMainLooksTest, TheUsersWeatherPicturesReplaceTheBuiltInOnesTheyAreSetFor) {
  dir.Write("Klwet001.bmp", PictureBytes(Qt::red, 32, "BMP"));
  dir.Write("Klwet002.bmp", PictureBytes(Qt::blue, 16, "BMP"));  // there, but its flag is off
  dir.Write("Klwet003.bmp", "not a picture");
  auto w = Make([](store::Settings& s) { s.view.weather_icon = "1010"; });
  auto* grid = w->findChild<mainwindow::QtCalendarGrid*>(QStringLiteral("GrdSch"));
  ASSERT_NE(grid, nullptr);
  const QImage fine = grid->WeatherIcon(1).toImage();
  EXPECT_EQ(fine.size(), QSize(16, 16));  // brought to the built-in pictures' size
  EXPECT_EQ(fine.pixelColor(8, 8), QColor(Qt::red));
  // Off, unreadable and missing pictures leave the built-in ones.
  for (int code : {2, 3, 4}) {
    EXPECT_EQ(grid->WeatherIcon(code).toImage(), catalogues::WeatherPixmap(code).toImage()) << code;
  }
}

TEST_F(TFrmMainLooksTest, TheWindowFontIsTheDesktopsOrTheOneSysFontNames) {
  const QFont desktop = QApplication::font();
  const struct {
    const char* name;
    bool system_font;
    std::vector<std::string> sys_font;
    QString family;
    int size;
  } cases[] = {
      {"SysFont", false, {"DejaVu Serif", "13", "0"}, "DejaVu Serif", 13},
      {"the desktop's", true, {"DejaVu Serif", "13", "0"}, desktop.family(), desktop.pointSize()},
      {"a font this desktop lacks", false, {"MS UI Gothic", "11", "0"}, desktop.family(), 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Make([&](store::Settings& s) {
      s.window.system_font = c.system_font;
      s.window.sys_font = c.sys_font;
    });
    EXPECT_EQ(w->font().family(), c.family);
    EXPECT_EQ(w->font().pointSize(), c.size);
    // The window's parts take it.
    EXPECT_EQ(w->findChild<mainwindow::QtSchList*>(QStringLiteral("LtvSchList"))->parentWidget()->font().family(), c.family);
  }
}

}  // namespace
}  // namespace kal::app
