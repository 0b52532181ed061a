#pragma once
// Where the game's content is. Nothing is compiled in: the folder is found from the
// executable's own place, so a game that is copied or installed anywhere finds its content.
// Tried in order:
//   <exe dir>/content                      a build folder (CMake links the source tree's there)
//                                          or a game unpacked as one folder;
//   <exe dir>/../share/<exe name>/content  an installed game (bin/ and share/ side by side).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The places looked at, in order; empty when the executable cannot be located.
std::vector<std::filesystem::path> contentDirCandidates();

// The explicit folder when one is given (made absolute), else the first candidate that is a
// folder. nullopt, with `error` saying what is wrong and where it looked, when there is none.
std::optional<std::filesystem::path> findContentDir(const std::optional<std::filesystem::path>& explicitDir,
                                                    std::string& error);

// What a program finds with no option, or an empty path when there is nothing.
std::filesystem::path defaultContentDir();

// For tools that take the content folder as their first argument (optional): the folder, or
// nullopt after telling standard error, under the tool's name, what is wrong.
std::optional<std::filesystem::path> toolContentDir(std::string_view tool, int argc, char** argv);

}  // namespace engine
