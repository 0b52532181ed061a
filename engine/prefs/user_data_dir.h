#pragma once
// The folder that holds the game's own files, such as the preference file.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The preference file's name inside the user data folder.
inline constexpr const char* kPreferencesFileName = "prefs.json";

// The explicit folder when one is given, else $XDG_DATA_HOME/`folderName`, else
// ~/.local/share/`folderName` (the game names its folder); created when missing. nullopt, with
// an error logged that names the folder, when none can be chosen or created.
std::optional<std::filesystem::path> userDataDir(const std::string& folderName,
                                                 const std::optional<std::filesystem::path>& explicitDir = std::nullopt);

}  // namespace engine
