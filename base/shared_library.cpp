/*
 * Opens shared libraries through the dynamic loader and fetches plug-in functions from them by
 * name. A plug-in file is looked for folder by folder, opened, asked for the function, and then
 * kept in a list for the rest of the process. Failures travel upward as text, from the loader's
 * own message to the error string or message box of the caller.
 */
#include "base/shared_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/messages.h"
#include "base/user_interface.h"

namespace tallomere {

namespace {

std::string LastLoaderError() {
  // dlerror forgets its message once it has been read, so it is called once and its result tested.
  const char* text = dlerror();
  return text ? text : "unknown error";
}

std::string ExecutableFolder() {
  std::error_code error;
  // On Linux this link names the running executable, whatever the current folder is.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& file) {
  // Clears a message left by an earlier loader call, so that the one read below belongs to this
  // dlopen.
  dlerror();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) error_ = LastLoaderError();
}

void* SharedLibrary::Symbol(const char* name) {
  // Leaves the constructor's error in place, so Error() still tells why the library did not open.
  if (!handle_) return nullptr;
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address) error_ = LastLoaderError();
  return address;
}

std::vector<std::string> PluginFolders() {
  if (const char* folder = std::getenv("TALLOMERE_PLUGIN_DIR"); folder && *folder) return {folder};
  const std::string exe = ExecutableFolder();
  if (exe.empty()) return {};
  // lexically_normal resolves the ".." in the text alone: "/opt/t/bin" gives
  // "/opt/t/lib/tallomere".
  return {exe,
          (std::filesystem::path(exe) / ".." / "lib" / "tallomere").lexically_normal().string()};
}

void* LoadPluginFunction(std::string_view fileName, const char* function, std::string& error) {
  const std::vector<std::string> folders = PluginFolders();
  std::string path;
  for (const std::string& folder : folders) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
    std::error_code ignored;
    // The first folder holding the file decides. If that file then fails to load, the later
    // folders are not tried.
    if (std::filesystem::exists(candidate, ignored)) {
      path = candidate.string();
      break;
    }
  }
  if (path.empty()) {
    error = "'" + std::string(fileName) + "' is not in";
    // With two folders the text reads "'x.so' is not in /a or /b".
    for (std::size_t i = 0; i < folders.size(); ++i) error += (i == 0 ? " " : " or ") + folders[i];
    return nullptr;
  }
  // Kept open to the end: the objects the plug-in makes run its code.
  static std::vector<std::unique_ptr<SharedLibrary>> opened;
  auto library = std::make_unique<SharedLibrary>(path);
  void* address = library->Symbol(function);
  // Covers both a library that did not open and one without the function, since Symbol gives
  // nullptr for either.
  if (!address) {
    error = library->Error();
    return nullptr;
  }
  // Reached only on success, so the list holds just the libraries that supplied a function.
  opened.push_back(std::move(library));
  return address;
}

void* LoadPluginFunction(std::string_view fileName, const char* function, int missingMessage) {
  std::string error;
  void* address = LoadPluginFunction(fileName, function, error);
  // The message is shown here, so a caller only has to test for nullptr.
  if (!address) ShowMessage(MessageWith(missingMessage, error), MessageIcon::kExclamation);
  return address;
}

}  // namespace tallomere
