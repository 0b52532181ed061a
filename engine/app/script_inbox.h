#pragma once
// Driver lines handed in from outside the process while it runs (a page's script, through the
// browser bridge). The inbox never ends by itself: with nothing handed in the driver's frame
// just goes on. Text holding several lines is split at its line breaks.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/script_source.h"

namespace engine {

class ScriptInbox final : public ScriptSource {
 public:
  // The side that hands lines in; it may outlive the inbox (the lines then go nowhere).
  class Sender {
   public:
    void send(std::string_view text);

   private:
    friend class ScriptInbox;
    explicit Sender(std::shared_ptr<std::deque<std::string>> lines) : lines_(std::move(lines)) {}
    std::shared_ptr<std::deque<std::string>> lines_;
  };

  ScriptInbox() : lines_(std::make_shared<std::deque<std::string>>()) {}
  Sender sender() const { return Sender(lines_); }

  Status next(std::string& line, bool wait) override;

 private:
  std::shared_ptr<std::deque<std::string>> lines_;
};

}  // namespace engine
