// How ReplaceFileContents (platform/system.h) keeps a file whole, and what goes with it.
//
// The usual rewrite flushes the new bytes to the disk before the temporary file takes
// the file's place, and flushes the folder after, so that neither a kill nor a power
// loss leaves an empty or half-written file. The in-place rewrite (a file with other
// hard links, of another owner, or in a folder that takes no new files) first keeps
// the old bytes, flushed, in InPlaceBackupPath(path) (without a backup it writes
// nothing), puts them back when the rewrite fails, and removes the backup once the new
// bytes are flushed.
#pragma once

#include <string>
#include <vector>

// Where in-place rewrites keep old bytes: $XDG_STATE_HOME (else ~/.local/state) +
// "/corvid-theme-maker/backups".
std::wstring InPlaceBackupFolder();
// The backup an in-place rewrite of `path` keeps while it runs (it may not exist).
std::wstring InPlaceBackupPath(const std::wstring& path);
// Removes the hidden temporary files ".NAME.XXXXXX" (regular files of this user) that
// an interrupted ReplaceFileContents of `path` left beside it.
void RemoveStrayTemporaryFiles(const std::wstring& path);
