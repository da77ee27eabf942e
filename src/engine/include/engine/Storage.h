#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application's private data folder and the read-only asset folder.
class Storage {
 public:
  // Chosen in this order: SetPrivateDir (the --data-dir flag and tests), the environment
  // variable TESSARY_DATA_DIR, SDL's per-user pref path. Created when missing.
  static std::string PrivateDir();
  static void SetPrivateDir(std::string path);
  static void ClearPrivateDirOverride();
  // TESSARY_ASSET_DIR, else the source tree's assets/ folder.
  static std::string AssetDir();
  static std::string PrivatePath(std::string_view fileName);
  static std::string AssetPath(std::string_view relative);

  // Only a regular file of at most `maxBytes` is read: a FIFO, a device or a folder is refused
  // (opened without blocking, never read), as is a larger file; `error` then says why.
  static constexpr std::size_t kMaxReadBytes = 16u << 20;
  static std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes,
                                             std::string* error = nullptr);
  // Writes a temporary file beside the target, flushes and syncs it, then renames it over the
  // target, so a crash leaves the old or the new contents and never a torn file.
  static bool WriteFileAtomic(const std::string& path, std::string_view contents);
  static bool Exists(const std::string& path);
  static bool Remove(const std::string& path);
};

}  // namespace engine
