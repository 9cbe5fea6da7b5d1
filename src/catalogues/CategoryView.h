// The category view mode command: "チェック済みの分類を表示(&X)", "未チェックの分類を表示(&Y)" and
// "すべての分類を表示(&Z)" of the main window (setting View/Catchk, the modes of Category.h).
#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "store/Settings.h"

namespace kal::catalogues {

// The menu items of the three modes, in mode order (0, 1, 2).
inline constexpr const char* kCategoryViewMenuNames[] = {"MenCatChecked", "MenCatUnchecked", "MenCatAll"};

// True for a view mode the setting can hold (0, 1 or 2).
bool ValidCategoryViewMode(int mode);

// Sets the view mode. The mode already active, or one that is not a mode, changes nothing and
// writes nothing: false. Otherwise [View] Catchk is written at once to the settings file (read
// first, the rest of it kept, replaced atomically) and only then taken into `settings`: true.
// Throws store::FileError when the settings file cannot be read or written; `settings` then keeps
// the mode it had.
bool CategoryViewSet(platform::FileSystem& fs, const std::string& settings_file, store::Settings& settings, int mode);

}  // namespace kal::catalogues
