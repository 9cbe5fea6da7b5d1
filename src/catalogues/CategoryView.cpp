#include "catalogues/CategoryView.h"

#include "catalogues/Category.h"
#include "store/IniFile.h"

namespace kal::catalogues {

bool ValidCategoryViewMode(int mode) { return mode == kShowChecked || mode == kShowUnchecked || mode == kShowAll; }

bool CategoryViewSet(platform::FileSystem& fs, const std::string& settings_file, store::Settings& settings, int mode) {
  if (!ValidCategoryViewMode(mode) || mode == settings.view.catchk) return false;
  // The key is written from a copy, through the one table of keys, so that a failed write leaves
  // the held settings as they were.
  store::Settings wanted = settings;
  wanted.view.catchk = mode;
  store::IniFile ini = store::IniFile::Load(fs, settings_file);
  store::WriteSettings(ini, wanted, [](const store::SettingKey& key) {
    return key.section == "View" && key.key == "Catchk";
  });
  ini.Flush(fs, settings_file);
  settings.view.catchk = mode;
  return true;
}

}  // namespace kal::catalogues
