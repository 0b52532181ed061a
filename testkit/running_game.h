#pragma once
// The built game as a separate process that keeps running while a test or benchmark goes on:
// it reads its automation script from a pipe and answers each command on another, so the
// caller can talk to it, time it or kill it at any moment.
//   RunningGame game(binary, data);
//   game.command("wait 0.5");  // its answer line
//   game.end(SIGKILL);
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A copy of the game that keeps running while the test goes on: it reads its script from a
// pipe, line by line, and answers on another.
class RunningGame {
 public:
  // The built game: in $SUPERMARKET_BUILD when set, else beside the running program.
  static std::filesystem::path built() {
    if (const char* env = std::getenv("SUPERMARKET_BUILD"); env && *env) return std::filesystem::path(env) / "supermarket";
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "supermarket";
  }

  // `options` come before the data folder and the script: "--headless" unless given.
  RunningGame(const std::filesystem::path& game, const std::filesystem::path& dataDir,
              std::vector<std::string> options = {"--headless"}) {
    std::vector<std::string> words{game.string()};
    words.insert(words.end(), options.begin(), options.end());
    for (const char* word : {"--data-dir", dataDir.c_str(), "--script", "-"}) words.emplace_back(word);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    script_ = in[1];
    answers_ = ::fdopen(out[0], "r");
  }
  ~RunningGame() {
    if (pid_ > 0 && !status_) end(SIGKILL);
    if (script_ >= 0) ::close(script_);
    if (answers_) std::fclose(answers_);
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // Sends one command and waits for its answer; empty when the game has gone.
  std::string command(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(script_, text.data(), text.size()) != ssize_t(text.size()) || !answers_) return "";
    // The whole line, however long: a dump of a screen runs past any fixed buffer, and a
    // cut line would answer the next command with its rest.
    std::string answer;
    char part[65536];
    while (std::fgets(part, sizeof part, answers_)) {
      answer += part;
      if (answer.back() == '\n') break;
    }
    return answer;
  }
  pid_t pid() const { return pid_; }
  // Sends the signal, or with 0 ends the script, and waits: the exit status, or -1.
  int end(int signal = 0) {
    if (signal) ::kill(pid_, signal);
    ::close(std::exchange(script_, -1));
    int raw = 0;
    status_ = ::waitpid(pid_, &raw, 0) == pid_ && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return *status_;
  }

 private:
  pid_t pid_ = -1;
  int script_ = -1;
  std::FILE* answers_ = nullptr;
  std::optional<int> status_;
};
