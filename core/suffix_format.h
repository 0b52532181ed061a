#pragma once
// Whole numbers in a short form: at most three digits before the point, at most two after
// it (dropped, never rounded) and a magnitude suffix, 1234 → "1.23K". Not reentrant: the
// sign travels through a shared field and the suffix table grows in place.
#include <cstdint>
#include <string>
#include <vector>

class SuffixFormat {
 public:
  static std::string FormatWithSuffix(std::int32_t num);

 private:
  friend struct SuffixFormatProbe;  // the tests' window on the suffix table

  static std::string FormatNumberWithSuffix(const std::string& digits);
  static std::string GetSuffixForNumber(int suffixID);
  static std::vector<std::string> CreateFirstSuffix();
  static void IncreaseSuffixList(std::vector<std::string>& suffixesList, int suffixIndex);

  // One table for the whole program, built on first use; it only grows.
  static inline std::vector<std::string> suffixList;
  static inline int generationCount = 0;
  static inline bool negative = false;
};
