/*
 * Gives the fuzz targets one folder for the whole process and a way to replace a file in it
 * between inputs.
 */
#include "fuzz/fuzz_support.h"

#include <filesystem>
#include <fstream>

#include "testing/temp_program_folder.h"

namespace tallomere::fuzz {

const std::string& ProgramFolder() {
  static testing::TempProgramFolder folder;  // removed when the process ends
  return folder.Path();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  // Lets a path name a subfolder not yet there.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tallomere::fuzz
