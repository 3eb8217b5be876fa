// Where the undo history of a theme folder is kept between runs, and the thread that
// writes it there, so that a keystroke never waits for the disk (theme/history.h says
// what the file holds and when it is read back).
#pragma once

#include <memory>
#include <string>
#include <vector>

// The folder of kept histories: "history" beside the in-place backups
// (InPlaceBackupFolder, platform/safe_save.h), in the user's state folder.
std::wstring KeptHistoryFolder();

// A write of a history file: the parts, one after another, make its bytes; or the
// file's removal.
struct KeptHistoryWrite {
  std::wstring file;
  bool remove = false;
  std::vector<std::shared_ptr<const std::string>> parts;
};

// Hands the write to the writer thread, which starts on the first one. A write not yet
// begun gives way to a later one (each holds the whole file), and after each write the
// thread waits a while (kWriteInterval) before the next, unless it is to finish: a run
// of keystrokes makes a write now and then, not one each. The file is written as
// every file of the program is (ReplaceFileContents: a flushed temporary file that then
// takes its place), its folders made first; a write that fails is dropped.
void QueueKeptHistoryWrite(KeptHistoryWrite write);
// Waits until the queued write is done and ends the writer thread.
void FinishKeptHistoryWrites();

// Base64 of any bytes, and back (false for anything but base64 text).
std::string EncodeBase64Text(const std::string& bytes);
bool DecodeBase64Text(const std::string& text, std::string* bytes);
