/*
 * Passes lines through a deque that Sender and inbox share by shared_ptr, oldest first.
 */
#include "engine/app/script_inbox.h"

namespace engine {

// The text "a\r\nb\n" queues "a" and "b"; an empty text queues one empty line.
void ScriptInbox::Sender::send(std::string_view text) {
  for (;;) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_->emplace_back(line);
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
    if (text.empty()) return;  // a final line break ends the last line, it starts none
  }
}

ScriptSource::Status ScriptInbox::next(std::string& line, bool) {
  if (lines_->empty()) return Status::NotYet;
  line = std::move(lines_->front());
  lines_->pop_front();
  // The cut-off rest is dropped, so the next call starts with a fresh line.
  if (line.size() > kLongestLine) {
    line.resize(kLongestLine);
    return Status::TooLong;
  }
  return Status::Line;
}

}  // namespace engine
