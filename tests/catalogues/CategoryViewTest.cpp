#include "catalogues/CategoryView.h"

#include <gtest/gtest.h>

#include "store/TextFile.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

namespace kal::catalogues {
namespace {

class CategoryViewTest : public ::testing::Test {
 protected:
  store::Settings With(int catchk) {
    store::Settings s = store::DefaultSettings(store::SettingsDefaults{dir.path(), "IPAexGothic", 9});
    s.view.catchk = catchk;
    return s;
  }
  std::string Ini() const { return dir.Read("Kalendor.ini"); }
  std::string Path() const { return dir / "Kalendor.ini"; }

  test::TempFolder dir;
  test::FaultyFileSystem fs;
};

// The stored file keeps every other line, even those of other sections and unknown keys, as its
// own bytes; only the Catchk value changes.
TEST_F(CategoryViewTest, EachModeChangeWritesOnlyTheCatchkValue) {
  const std::string before =
      "[Kalendor]\r\nVer=5.71\r\n\r\n[View]\r\nPasswd=0\r\nCatchk=2\r\nOldKey=x\r\n\r\n[Tray]\r\nTaskTray=1\r\n";
  struct Case {
    int from;
    int to;
    const char* stored;
  };
  const Case cases[] = {{2, 0, "0"}, {2, 1, "1"}, {0, 1, "1"}, {1, 2, "2"}, {0, 2, "2"}, {1, 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    dir.Write("Kalendor.ini", before);
    store::Settings s = With(c.from);
    EXPECT_TRUE(CategoryViewSet(fs, Path(), s, c.to));
    EXPECT_EQ(s.view.catchk, c.to);
    EXPECT_EQ(Ini(), "[Kalendor]\r\nVer=5.71\r\n\r\n[View]\r\nPasswd=0\r\nCatchk=" + std::string(c.stored) +
                         "\r\nOldKey=x\r\n\r\n[Tray]\r\nTaskTray=1\r\n");
  }
}

TEST_F(CategoryViewTest, AFileWithoutTheKeyOrWithoutAFileGetsIt) {
  store::Settings s = With(2);
  EXPECT_TRUE(CategoryViewSet(fs, Path(), s, 1));
  EXPECT_EQ(Ini(), "[View]\r\nCatchk=1\r\n");

  dir.Write("Kalendor.ini", "[Window]\r\nState=2\r\n");
  EXPECT_TRUE(CategoryViewSet(fs, Path(), s, 0));
  EXPECT_EQ(Ini(), "[Window]\r\nState=2\r\n[View]\r\nCatchk=0\r\n");
}

TEST_F(CategoryViewTest, TheActiveModeOrANonModeWritesNothing) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    store::Settings s = With(mode);
    EXPECT_FALSE(CategoryViewSet(fs, Path(), s, mode));
    EXPECT_EQ(s.view.catchk, mode);
  }
  store::Settings s = With(1);
  EXPECT_FALSE(CategoryViewSet(fs, Path(), s, 3));
  EXPECT_FALSE(CategoryViewSet(fs, Path(), s, -1));
  EXPECT_EQ(s.view.catchk, 1);
  EXPECT_FALSE(dir.Exists("Kalendor.ini"));
  EXPECT_EQ(fs.writes, 0);
  EXPECT_FALSE(ValidCategoryViewMode(3));
  EXPECT_TRUE(ValidCategoryViewMode(0));
}

TEST_F(CategoryViewTest, AFailedReadOrWriteKeepsTheModeAndTheFile) {
  const std::string before = "[View]\r\nCatchk=2\r\n";
  dir.Write("Kalendor.ini", before);
  store::Settings s = With(2);
  fs.unwritable.insert(Path());
  EXPECT_THROW(CategoryViewSet(fs, Path(), s, 0), store::FileError);
  EXPECT_EQ(s.view.catchk, 2);
  EXPECT_EQ(Ini(), before);

  fs.unwritable.clear();
  fs.unreadable.insert(Path());
  EXPECT_THROW(CategoryViewSet(fs, Path(), s, 1), store::FileError);
  EXPECT_EQ(s.view.catchk, 2);
  EXPECT_EQ(Ini(), before);
}

}  // namespace
}  // namespace kal::catalogues
