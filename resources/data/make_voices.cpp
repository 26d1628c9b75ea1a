// Makes the supplied voices.
//
//   make_voices file WORDS.txt K OUT_FOLDER
//     speaks words 1,000 K to 1,000 K + 999 of the list (one a line) and writes
//     OUT_FOLDER/pronunKK.vwp, one compressed voice stream of them all (every
//     byte rotated), and OUT_FOLDER/pronunKK.txt, a line per voice:
//     word <TAB> start <TAB> end, byte offsets into the decoded stream.
//   make_voices table PROGRAM_FOLDER RECORDS.txt...
//     writes the voices' table records (voice number 1,000 K + line) and index
//     entries into the program folder's voice store. A word that has a user
//     voice keeps it.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/language.h"
#include "dictionary/index_engine.h"
#include "testing/ogg_fixture.h"
#include "voice/pcm_format.h"
#include "voice/speech_synthesizer.h"
#include "voice/supplied_voice_records.h"
#include "voice/voice_store.h"

namespace tallomere {
namespace {

// Silence between two voices, so the codec does not carry one into the next.
constexpr std::size_t kGap = kVoiceSampleRate / 20;

std::string FileName(int file, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "pronun%02d%s", file, extension);
  return name;
}

int MakeFile(const std::string& wordsPath, int file, const std::string& out) {
  std::ifstream in(wordsPath);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.push_back(line);
  }
  const std::size_t first = static_cast<std::size_t>(file) * kVoicesPerFile;
  std::vector<std::int16_t> stream;
  std::ostringstream records;
  for (std::size_t i = first; i < words.size() && i < first + kVoicesPerFile; ++i) {
    const std::vector<std::int16_t> voice = SynthesizeSpeech(words[i], "en-us");
    if (voice.empty()) {
      std::cerr << "no sound for '" << words[i] << "'\n";
      return 1;
    }
    const std::size_t start = stream.size();
    stream.insert(stream.end(), voice.begin(), voice.end());
    records << words[i] << '\t' << 2 * start << '\t' << 2 * stream.size() << '\n';
    stream.insert(stream.end(), kGap, 0);
  }
  std::ofstream vwp(out + "/" + FileName(file, ".vwp"), std::ios::binary | std::ios::trunc);
  const std::string bytes = testing::EncodeCompressedVoice(stream);
  vwp.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::ofstream table(out + "/" + FileName(file, ".txt"), std::ios::trunc);
  table << records.str();
  return vwp && table ? 0 : 1;
}

int MakeTable(const std::string& folder, const std::vector<std::string>& recordFiles) {
  Program().programFolder = folder.back() == '/' ? folder : folder + "/";
  if (OpenVoiceStore() != 0) return 1;
  // Supplied entries of an earlier list go first; user voices stay.
  std::vector<IndexEntry> supplied;
  IndexEntry walk("", 0);
  for (bool more = VoiceIndex().SeekNearest(walk) != Nearest::kNone; more;
       more = VoiceIndex().StepForward(walk) != -2)
    if (walk.value < kFirstUserVoice) supplied.push_back(walk);
  for (IndexEntry& entry : supplied) VoiceIndex().RemoveEntry(entry);
  int written = 0;
  for (const std::string& path : recordFiles) {
    // The file number is in the name: pronunKK.txt.
    const std::size_t at = path.rfind("pronun");
    const int file = std::atoi(path.c_str() + at + 6);
    std::ifstream in(path);
    std::uint32_t n = static_cast<std::uint32_t>(file) * kVoicesPerFile;
    for (std::string line; std::getline(in, line); ++n) {
      std::istringstream fields(line);
      std::string word;
      VoiceRecord record{n, 0, 0};
      std::getline(fields, word, '\t');
      fields >> record.start >> record.end;
      if (AddSuppliedVoice(word, record) != 0) return 1;
      ++written;
    }
  }
  CloseVoiceStore();
  std::cout << written << " supplied voices\n";
  return 0;
}

}  // namespace
}  // namespace tallomere

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "file")
    return tallomere::MakeFile(args[1], std::atoi(args[2].c_str()), args[3]);
  if (args.size() >= 3 && args[0] == "table")
    return tallomere::MakeTable(args[1], {args.begin() + 2, args.end()});
  std::cerr << "usage: make_voices file WORDS.txt K OUT_FOLDER | table PROGRAM_FOLDER RECORDS...\n";
  return 2;
}
