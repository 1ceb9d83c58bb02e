#include "system/standard_input.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "system/file_descriptor.hpp"

namespace console::detail {

namespace {

// Standard input, output and error carry bytes from the start, before any output: no CR LF
// translation and no end at a Ctrl-Z byte, as on POSIX.
struct binary_standard_streams {
  binary_standard_streams() {
    for (const int fd : {0, 1, 2}) {
      _setmode(fd, _O_BINARY);
    }
  }
};
const binary_standard_streams binary_from_the_start;

// A file of this process's own that the system removes once no handle holds it any more.
int temporary_file() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t path[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"key", 0, path) == 0) {
    return -1;
  }
  HANDLE file = CreateFileW(
      path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DeleteFileW(path);
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | _O_RDWR);
  if (fd < 0) {
    CloseHandle(file);
  }
  return fd;
}

// Makes `fd` standard input, for this process's reads and for the programs it starts.
bool make_standard_input(int fd) {
  if (fd < 0 || _dup2(fd, 0) != 0) {
    return false;
  }
  SetStdHandle(STD_INPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(0)));
  return true;
}

}  // namespace

std::size_t read_standard_input(char* buffer, std::size_t size) {
  const auto wanted = static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30));
  const int count = _read(0, buffer, wanted);
  // An unreadable input ends like an exhausted one.
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

bool standard_input_can_go_back() {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(0))) == FILE_TYPE_DISK &&
         _lseeki64(0, 0, SEEK_CUR) >= 0;
}

bool step_standard_input_back(std::size_t count) {
  return standard_input_can_go_back() &&
         _lseeki64(0, -static_cast<long long>(count), SEEK_CUR) >= 0;
}

bool keep_rest_of_standard_input(std::string_view first) {
  constexpr std::size_t limit = std::size_t{64} << 20;
  const owned_fd file(temporary_file());
  bool whole = file.valid() && write_fully(file.get(), first);
  std::size_t kept = first.size();
  char buffer[4096];
  for (int count = 0; whole && (count = _read(0, buffer, sizeof buffer)) != 0;) {
    kept += static_cast<std::size_t>(count);
    whole = count > 0 && kept <= limit &&
            write_fully(file.get(), std::string_view(buffer, static_cast<std::size_t>(count)));
  }
  const bool handed =
      file.valid() && _lseeki64(file.get(), 0, SEEK_SET) == 0 && make_standard_input(file.get());
  if (!handed) {
    const owned_fd nothing(_open("NUL", _O_RDONLY | _O_BINARY));
    make_standard_input(nothing.get());
  }
  return whole && handed;
}

}  // namespace console::detail
