#pragma once
// Runs the built game (or a script that starts it) as a tool would run it, in a fresh data
// folder, and collects what it printed and how it ended.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "testkit/temp_folder.h"

namespace fs = std::filesystem;

struct GameRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output
  std::string errors;              // standard error
};

class SupermarketRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* env = std::getenv("SUPERMARKET_BUILD"); env && *env) game = fs::path(env) / "supermarket";
    else game = fs::path(TEST_BINARY_DIR) / "supermarket";
    ASSERT_TRUE(fs::exists(game)) << game << " is not built; build the supermarket target first";
  }

  // `environment` goes before the command, e.g. "env -u DISPLAY".
  GameRun run(const std::string& arguments, const std::string& input = "", const std::string& environment = "") {
    return runProgram(game, arguments, input, environment);
  }
  // `program` is the game or a script that starts it; either way with a data folder of the test's.
  GameRun runProgram(const fs::path& program, const std::string& arguments, const std::string& input = "",
                     const std::string& environment = "") {
    const auto in = folder / "stdin.txt", err = folder / "stderr.txt";
    std::ofstream(in) << input;
    const std::string command = environment + " '" + program.string() + "' --data-dir '" + (folder / "data").string() +
                                "' " + arguments + " < '" + in.string() + "' 2> '" + err.string() + "'";
    GameRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    result.errors = engine::test::readFile(err);
    return result;
  }

  fs::path game;
  engine::test::TempFolder folder;
};
