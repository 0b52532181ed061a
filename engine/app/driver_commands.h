#pragma once
// Commands of the automation driver beyond the built-in ones. A service that lives outside
// the engine (an advertising stand-in, say) adds its own here; the driver looks a command up
// by its first word and hands over the remaining words.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/service.h"

namespace engine {

struct DriverReply {
  bool ok = true;
  nlohmann::json body = nlohmann::json::object();  // merged into the answer line
  std::string error;                               // when !ok: what went wrong, for people

  static DriverReply success(nlohmann::json body = nlohmann::json::object()) { return {true, std::move(body), {}}; }
  static DriverReply failure(std::string error) { return {false, nlohmann::json::object(), std::move(error)}; }
};

using DriverCommand = std::function<DriverReply(const std::vector<std::string>& args)>;

class DriverCommands final : public Service {
 public:
  // `usage` is shown when the command is unknown or misused, e.g. "ads ready on|off".
  void add(const std::string& name, std::string usage, DriverCommand command) {
    commands_[name] = {std::move(usage), std::move(command)};
  }
  void remove(const std::string& name) { commands_.erase(name); }

  struct Entry {
    std::string usage;
    DriverCommand run;
  };
  const Entry* find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Entry>& all() const { return commands_; }

 private:
  std::map<std::string, Entry> commands_;
};

}  // namespace engine
