#pragma once
// Finds and runs the project's command-line tools from tests. The build folder comes from
// SUPERMARKET_BUILD (set by CTest) or else the compile definition TEST_BINARY_DIR.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <initializer_list>
#include <sys/wait.h>
#include <unistd.h>

namespace tool_test {

inline std::optional<std::filesystem::path> BuildDir() {
  if (const char* env = std::getenv("SUPERMARKET_BUILD"); env && *env) return std::filesystem::path(env);
#ifdef TEST_BINARY_DIR
  return std::filesystem::path(TEST_BINARY_DIR);
#else
  return std::nullopt;
#endif
}

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

inline std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs `tool` with the arguments; the caller has checked that the tool exists.
inline ToolRun RunTool(const std::filesystem::path& tool, std::initializer_list<std::string> args) {
  std::string command = Quoted(tool.string());
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A fresh folder under the system's temporary folder, removed again when this goes away.
class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tool_test
