/*
 * Lists the theme's package files and deflates each into a ZIP that minizip writes through
 * callbacks onto a string in memory; only after zipClose succeeds do those bytes go to the target
 * path. Every callback shares one MemoryFile, whose position each read, write, seek and tell moves
 * as a file offset would.
 */
#include "browser/theme_zip.h"

#include <algorithm>
#include <cstring>

#include <minizip/zip.h>

#include "platform/paths.h"
#include "theme/theme_files.h"

namespace {

// The ZIP in memory: minizip writes, seeks back to patch local headers, and tells.
struct MemoryFile {
  std::string bytes;
  size_t position = 0;
};

// minizip hands io.opaque to this callback and uses the result as the stream for every other
// callback, so each call reaches the same MemoryFile; the name is ignored.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* file = static_cast<MemoryFile*>(stream);
  // The inner min keeps a position past the end from underflowing the subtraction: such a read
  // returns 0 bytes.
  const size_t n = std::min<size_t>(size, file->bytes.size() - std::min(file->position, file->bytes.size()));
  std::memcpy(buffer, file->bytes.data() + file->position, n);
  file->position += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto* file = static_cast<MemoryFile*>(stream);
  // A seek past the end followed by a write fills the gap with zero bytes, as a file would.
  if (file->position > file->bytes.size()) file->bytes.resize(file->position);
  const size_t overlap = std::min<size_t>(size, file->bytes.size() - file->position);
  // Overwrites the bytes that exist and appends the rest: at position 8 of 10 bytes, a 5-byte
  // write replaces 2 and adds 3, leaving 13.
  file->bytes.replace(file->position, overlap, static_cast<const char*>(buffer), size);
  file->position += size;
  return size;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<MemoryFile*>(stream);
  ZPOS64_T base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = file->bytes.size();
  // Always reports success; an offset beyond the end is accepted and only matters at the next
  // write.
  file->position = static_cast<size_t>(base + offset);
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK ErrorOfMemory(voidpf, voidpf) { return 0; }

// Bit 11 of the general purpose flags: the name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;

// Every entry's time: 1 January 1980, the first a ZIP can hold.
zip_fileinfo FixedInfo() {
  zip_fileinfo info{};
  info.tmz_date.tm_year = 1980;
  info.tmz_date.tm_mday = 1;
  return info;
}

// A failure of minizip's own, which leaves no system error.
SystemFailure ZipFailure() { return {kZipWriteFailedCall, kErrorFileTooLarge}; }

}  // namespace

std::wstring ZipBesideFolder(const std::wstring& folder) {
  std::wstring trimmed = folder;
  while (trimmed.size() > 1 && (trimmed.back() == L'/' || trimmed.back() == kPathSeparator)) trimmed.pop_back();
  return trimmed + L".zip";
}

bool WriteThemeZip(const std::wstring& folder, const std::wstring& zipPath,
                   const std::vector<std::wstring>& excluded, SystemFailure* failure) {
  std::vector<std::wstring> files;
  if (!ThemePackageFiles(folder, excluded, &files, failure)) return false;

  MemoryFile memory;
  zlib_filefunc64_def io{};
  io.zopen64_file = OpenMemory;
  io.zread_file = ReadMemory;
  io.zwrite_file = WriteMemory;
  io.ztell64_file = TellMemory;
  io.zseek64_file = SeekMemory;
  io.zclose_file = CloseMemory;
  io.zerror_file = ErrorOfMemory;
  io.opaque = &memory;
  zipFile zip = zipOpen2_64("theme.zip", APPEND_STATUS_CREATE, nullptr, &io);
  if (!zip) {
    *failure = ZipFailure();
    return false;
  }
  const zip_fileinfo info = FixedInfo();
  for (const std::wstring& file : files) {
    std::wstring onDisk = file;
    // The listing separates parts with '/'; the disk path needs the platform separator, while the
    // ZIP entry name below keeps '/'.
    std::replace(onDisk.begin(), onDisk.end(), L'/', kPathSeparator);
    std::string bytes;
    if (!ReadWholeFile(JoinPath(folder, onDisk), &bytes, 0x7FFFFFFF)) {
      *failure = LastSystemFailure(kZipReadFailedCall);
      // Closing frees minizip's state; the partial bytes stay in memory and never reach zipPath.
      zipClose(zip, nullptr);
      return false;
    }
    const std::string name = WideToUtf8(file);
    // Raw is 0 so minizip deflates the data itself, the negative window bits give the headerless
    // deflate stream that ZIP entries carry, and the final 0 writes no ZIP64 fields.
    const bool written =
        zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                0, kUtf8NameFlag, 0) == ZIP_OK &&
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
        zipCloseFileInZip(zip) == ZIP_OK;
    if (!written) {
      *failure = ZipFailure();
      zipClose(zip, nullptr);
      return false;
    }
  }
  if (zipClose(zip, nullptr) != ZIP_OK) {
    *failure = ZipFailure();
    return false;
  }
  if (!ReplaceFileContents(zipPath, memory.bytes)) {
    *failure = LastSystemFailure(kZipWriteFailedCall);
    return false;
  }
  return true;
}
