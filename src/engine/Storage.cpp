/*
 * Decides where private files and assets live, and reads and writes whole files there. PrivatePath
 * goes through PrivateDir, which resolves the folder once, creates it and keeps the answer in
 * g_resolved until an override is set or cleared. Reads are bounded by size and report failure
 * through an optional; writes go to a temporary file that then replaces the target, so a reader
 * finds either the old contents or the new.
 */
#include "engine/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

#ifndef TESSARY_SOURCE_ASSET_DIR
#define TESSARY_SOURCE_ASSET_DIR "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string g_override;
std::string g_resolved;

// "/data//" becomes "/data", while "/" stays as it is.
std::string StripSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The first source that gives a folder wins: the override, the environment variable, SDL's
// per-user path, then the relative fallback.
std::string Resolve() {
  if (!g_override.empty()) return g_override;
  if (const char* env = std::getenv("TESSARY_DATA_DIR"); env && *env) return StripSlash(env);
  if (char* pref = SDL_GetPrefPath("Tessary", "Tessary")) {
    std::string p = StripSlash(pref);
    SDL_free(pref);
    return p;
  }
  // No pref path (no HOME): a folder beside the working directory rather than nowhere.
  return "tessary-data";
}
}  // namespace

std::string Storage::PrivateDir() {
  if (g_resolved.empty()) {
    g_resolved = Resolve();
    // With an error code a folder that cannot be created does not throw; the path is returned all
    // the same.
    std::error_code ec;
    fs::create_directories(g_resolved, ec);
  }
  return g_resolved;
}

void Storage::SetPrivateDir(std::string path) {
  g_override = StripSlash(std::move(path));
  g_resolved.clear();
}

void Storage::ClearPrivateDirOverride() {
  g_override.clear();
  g_resolved.clear();
}

std::string Storage::AssetDir() {
  // Read again on each call, unlike the private folder, so a change to the variable takes effect
  // at once.
  if (const char* env = std::getenv("TESSARY_ASSET_DIR"); env && *env) return StripSlash(env);
  return TESSARY_SOURCE_ASSET_DIR;
}

std::string Storage::PrivatePath(std::string_view fileName) {
  return PrivateDir() + "/" + std::string(fileName);
}

std::string Storage::AssetPath(std::string_view relative) {
  return AssetDir() + "/" + std::string(relative);
}

std::optional<std::string> Storage::ReadFile(const std::string& path, std::size_t maxBytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Opened without blocking: a FIFO in the place of a file must not hang the reader.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file (a pipe, a device or a socket)");
  }
  // Refuses an oversized file before reading it; one of exactly maxBytes passes.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, since close may overwrite errno.
      const int e = errno;
      ::close(fd);
      return fail(std::strerror(e));
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Checked again because the file can grow after fstat.
    if (text.size() > maxBytes) {
      ::close(fd);
      return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  ::close(fd);
  return text;
}

bool Storage::WriteFileAtomic(const std::string& path, std::string_view contents) {
  // Only a file is replaced: a device, a pipe or a folder in the place is refused rather than
  // renamed over (as root, even /dev/full would be).
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    LogError("cannot write " + path + ": it is not a regular file");
    return false;
  }
  // The temporary file sits beside the target because rename cannot cross filesystems. The process
  // id keeps two processes apart: process 812 writes prefs.json.tmp812.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogError("cannot write " + tmp + ": " + std::strerror(errno));
    return false;
  }
  const char* p = contents.data();
  size_t left = contents.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    // A write may take only part: if 4 of 10 bytes go out, the next round starts at the fifth with
    // 6 left.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    LogError("cannot write " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = fs::path(path).parent_path().string();
  // A bare file name has no parent, so the current folder is synced. Failure here does not change
  // the result, as the new file is already in place.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool Storage::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Storage::Remove(const std::string& path) {
  std::error_code ec;
  // False both when nothing was there and when removal failed.
  return fs::remove(path, ec);
}

}  // namespace engine
