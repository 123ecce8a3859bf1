// Spanish (or any eSpeak NG voice's) pronunciations synthesised to memory, for words of a
// list that have no recording of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts eSpeak NG with the voice ("es"). False with *error when it cannot.
bool StartSpeech(const std::string& voice, std::string* error);
// How a pronunciation is stored: a WAV image, or Ogg Opus at a speech bitrate (a twentieth of
// the size, for Word Files that travel).
enum class SpeechCodec { kWav, kOpus };

// The word's pronunciation as an image of that codec, silence at both ends trimmed. False
// with *error when nothing could be synthesised or encoded.
bool SynthesiseWord(const std::string& word_utf8, SpeechCodec codec, std::vector<uint8_t>* image,
                    std::string* error);
void StopSpeech();
