/*
 * Finds the content folder, either from a path the caller gives or from candidates built around
 * the executable's location. Failures come back as an empty result plus a message, which
 * toolContentDir prints for command-line tools.
 */
#include "engine/content_dir.h"

#include <cstdio>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isFolder(const fs::path& dir) {
  std::error_code error;
  // The error_code overload returns false instead of throwing, so a missing or unreachable path
  // simply counts as no folder.
  return fs::is_directory(dir, error);
}

}  // namespace

std::vector<fs::path> contentDirCandidates() {
  std::error_code error;
  // Linux exposes the running executable as this link; where it cannot be read, there are no
  // candidates.
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error || !exe.has_parent_path()) return {};
  // For /opt/bin/game the candidates are /opt/bin/content and /opt/share/game/content, the ".."
  // being folded textually.
  const fs::path dir = exe.parent_path();
  // Installed programs keep their content under share/ in a folder named after themselves.
  return {dir / "content", (dir / ".." / "share" / exe.filename() / "content").lexically_normal()};
}

std::optional<fs::path> findContentDir(const std::optional<fs::path>& explicitDir, std::string& error) {
  // An explicit folder is final: if it is unusable, the candidates are not tried.
  if (explicitDir) {
    std::error_code ignored;  // a path that cannot be made absolute is reported as given
    fs::path dir = fs::absolute(*explicitDir, ignored);
    if (dir.empty()) dir = *explicitDir;
    if (isFolder(dir)) return dir;
    error = dir.string() + " is not a folder";
    return std::nullopt;
  }
  const std::vector<fs::path> candidates = contentDirCandidates();
  for (const fs::path& dir : candidates)
    if (isFolder(dir)) return dir;
  std::string looked;
  // Two misses read as "A or B"; the text stays empty only without candidates.
  for (const fs::path& dir : candidates) looked += (looked.empty() ? "" : " or ") + dir.string();
  error = looked.empty() ? "no content folder: the program cannot tell where it is installed"
                         : "no content folder at " + looked;
  return std::nullopt;
}

fs::path defaultContentDir() {
  std::string ignored;
  return findContentDir(std::nullopt, ignored).value_or(fs::path());
}

std::optional<fs::path> toolContentDir(std::string_view tool, int argc, char** argv) {
  std::string problem;
  auto found = findContentDir(argc > 1 ? std::optional<fs::path>(argv[1]) : std::nullopt, problem);
  if (!found)
    std::fprintf(stderr, "%.*s: %s; give the content folder as the first argument\n", static_cast<int>(tool.size()), tool.data(),
                 problem.c_str());
  return found;
}

}  // namespace engine
