#include "core/suffix_format.h"

namespace {

constexpr int kLetters = 26;
// Two-letter suffixes run out after "zz": a pass past the last letter has nothing to add.
constexpr int kLastPass = kLetters;

}  // namespace

std::string SuffixFormat::FormatWithSuffix(std::int32_t num) {
  // Widened first: the smallest 32-bit integer has no 32-bit positive counterpart.
  std::int64_t magnitude = num;
  negative = magnitude < 0;
  if (negative) magnitude = -magnitude;
  return FormatNumberWithSuffix(std::to_string(magnitude));
}

std::string SuffixFormat::FormatNumberWithSuffix(const std::string& digits) {
  const std::string sign = negative ? "-" : "";
  const size_t length = digits.size();
  if (length < 4) return sign + digits;
  const size_t groups = (length - 1) / 3;
  const size_t kept = (length - 1) % 3 + 1;
  std::string text = digits.substr(0, kept) + "." + digits.substr(kept, 2);
  // The point stops the zeros from being eaten into the leading digits: "10.00" → "10".
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return sign + text + GetSuffixForNumber(int(groups));
}

std::string SuffixFormat::GetSuffixForNumber(int suffixID) {
  if (suffixList.empty()) suffixList = CreateFirstSuffix();
  if (suffixID >= int(suffixList.size())) IncreaseSuffixList(suffixList, suffixID);
  if (suffixID < 0 || suffixID >= int(suffixList.size())) return "";
  return suffixList[size_t(suffixID)];
}

std::vector<std::string> SuffixFormat::CreateFirstSuffix() { return {"", "K", "M", "B", "T"}; }

void SuffixFormat::IncreaseSuffixList(std::vector<std::string>& suffixesList, int suffixIndex) {
  while (int(suffixesList.size()) - 1 < suffixIndex && generationCount <= kLastPass) {
    if (generationCount == 0) {
      // Single letters; "k" would read as the thousands suffix.
      for (char c = 'a'; c <= 'z'; ++c)
        if (c != 'k') suffixesList.emplace_back(1, c);
    } else {
      const char first = char('a' + generationCount - 1);
      for (char c = 'a'; c <= 'z'; ++c) suffixesList.push_back(std::string{first, c});
    }
    ++generationCount;
  }
}
