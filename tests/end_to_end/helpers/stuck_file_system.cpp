// A file system whose calls never return, or fail, as a network or FUSE
// file system does when its server or daemon is stuck or broken.
//
// It holds two files: test.txt, with INPUT_FILE's bytes, and out.txt,
// empty at first, which takes what is written to it. In MODE, one call on
// them never returns (after saying so by creating HUNG_FILE), or fails:
//   hangs-open   opening test.txt
//   hangs-read   reading test.txt
//   hangs-write  writing out.txt
//   fails-read   reading test.txt fails with EIO
//   fails-write  writing out.txt fails with ENOSPC
// Runs in the foreground until it is killed; MOUNT_POINT must be unmounted
// then (fusermount3 -u -z).
// Usage: stuck_file_system MOUNT_POINT MODE INPUT_FILE HUNG_FILE

#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>

namespace {

std::string mode;
std::string hung_file;
std::string input;
std::string output;
std::mutex output_lock;

bool Is(const char* path, const char* name) { return std::strcmp(path, name) == 0; }

[[noreturn]] void NeverReturn() {
  std::ofstream said(hung_file);
  said.close();
  for (;;) ::pause();
}

int GetAttributes(const char* path, struct stat* status, fuse_file_info* /*file*/) {
  *status = {};
  status->st_uid = ::getuid();
  status->st_gid = ::getgid();
  if (Is(path, "/")) {
    status->st_mode = S_IFDIR | 0777;
    status->st_nlink = 2;
    return 0;
  }
  const std::lock_guard<std::mutex> hold(output_lock);
  if (!Is(path, "/test.txt") && !Is(path, "/out.txt")) return -ENOENT;
  status->st_mode = S_IFREG | 0666;
  status->st_nlink = 1;
  status->st_size = static_cast<off_t>(Is(path, "/test.txt") ? input.size() : output.size());
  return 0;
}

int ReadFolder(const char* /*path*/, void* entries, fuse_fill_dir_t fill, off_t /*offset*/,
               fuse_file_info* /*file*/, fuse_readdir_flags /*flags*/) {
  for (const char* name : {".", "..", "test.txt", "out.txt"})
    fill(entries, name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  return 0;
}

int Open(const char* path, fuse_file_info* /*file*/) {
  if (Is(path, "/test.txt") && mode == "hangs-open") NeverReturn();
  return 0;
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* /*file*/) {
  if (Is(path, "/test.txt") && mode == "hangs-read") NeverReturn();
  if (Is(path, "/test.txt") && mode == "fails-read") return -EIO;
  const std::lock_guard<std::mutex> hold(output_lock);
  const std::string& text = Is(path, "/test.txt") ? input : output;
  if (offset >= static_cast<off_t>(text.size())) return 0;
  const size_t count = std::min(size, text.size() - static_cast<size_t>(offset));
  std::copy_n(text.begin() + offset, count, buffer);
  return static_cast<int>(count);
}

int Truncate(const char* path, off_t length, fuse_file_info* /*file*/) {
  if (!Is(path, "/out.txt")) return -EACCES;
  const std::lock_guard<std::mutex> hold(output_lock);
  output.resize(static_cast<size_t>(length));
  return 0;
}

int Write(const char* path, const char* data, size_t size, off_t offset, fuse_file_info* /*file*/) {
  if (mode == "hangs-write") NeverReturn();
  if (mode == "fails-write") return -ENOSPC;
  if (!Is(path, "/out.txt")) return -EACCES;
  const std::lock_guard<std::mutex> hold(output_lock);
  output.resize(static_cast<size_t>(offset));
  output.append(data, size);
  return static_cast<int>(size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s MOUNT_POINT MODE INPUT_FILE HUNG_FILE\n", argv[0]);
    return 2;
  }
  mode = argv[2];
  hung_file = argv[4];
  std::ifstream given(argv[3], std::ios::binary);
  input.assign(std::istreambuf_iterator<char>(given), std::istreambuf_iterator<char>());
  fuse_operations operations{};
  operations.getattr = GetAttributes;
  operations.readdir = ReadFolder;
  operations.open = Open;
  operations.read = Read;
  operations.truncate = Truncate;
  operations.write = Write;
  char foreground[] = "-f";
  char* fuse_argv[] = {argv[0], foreground, argv[1], nullptr};
  return fuse_main(3, fuse_argv, &operations, nullptr);
}
