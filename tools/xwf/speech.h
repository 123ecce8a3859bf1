// Spanish (or any eSpeak NG voice's) pronunciations synthesised to memory, for words of a
// list that have no recording of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts eSpeak NG with the voice ("es"). False with *error when it cannot.
bool StartSpeech(const std::string& voice, std::string* error);
// The word's pronunciation as a WAV image, silence at both ends trimmed. False with
// *error when nothing could be synthesised.
bool SynthesiseWord(const std::string& word_utf8, std::vector<uint8_t>* wav, std::string* error);
void StopSpeech();
