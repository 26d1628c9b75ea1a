#pragma once

// Shared libraries opened when they are first needed: the sound, printing and
// speech parts are loaded only when the learner plays, prints or speaks, so
// that starting the program costs none of them.

#include <string>
#include <string_view>
#include <vector>

namespace tallomere {

// A shared library opened with dlopen (every symbol bound at once). It stays
// loaded for the life of the process, as objects made by its code may outlive
// any owner.
class SharedLibrary {
 public:
  // A path, or a bare file name found the system's way. IsOpen tells whether
  // it opened; Error says why not.
  explicit SharedLibrary(const std::string& file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  // The address of an exported symbol; nullptr, with Error set, when the
  // library is not open or lacks it.
  void* Symbol(const char* name);
  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// The folders searched for the program's plug-ins: only the folder named by
// TALLOMERE_PLUGIN_DIR when that is set; otherwise the executable's folder (a
// build tree) and then "<executable folder>/../lib/tallomere" (installed).
std::vector<std::string> PluginFolders();

// A plug-in's exported function, from the first plug-in folder holding the
// file. nullptr when none holds it, it does not load or lacks the function;
// error then says which file and why.
void* LoadPluginFunction(std::string_view fileName, const char* function, std::string& error);
// The same, showing the message missingMessage (its "%1" the error, with the
// exclamation icon) when the function cannot be had.
void* LoadPluginFunction(std::string_view fileName, const char* function, int missingMessage);

}  // namespace tallomere
