// Decoders of the program's own files for `xwf scores`, `xwf index` and `xwf options`.
// Each checks the whole image and returns the readable form, or false with *error
// ("offset 20: ...") on a truncated or malformed image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A score file: the word count, per word bolComplete and the four exercise scores, the
// completed count and the Learning List.
bool DescribeScoreFile(const std::vector<uint8_t>& image, std::string* text, std::string* error);
// The index of loaded Word Files: a count and 520-byte zero-terminated UTF-16 paths.
bool DescribeWordFileIndex(const std::vector<uint8_t>& image, std::string* text,
                           std::string* error);
// The options file: six int32 settings.
bool DescribeOptionsFile(const std::vector<uint8_t>& image, std::string* text, std::string* error);
