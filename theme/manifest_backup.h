// What opening a theme does about an in-place save that was cut short (LoadDocument):
// it first removes the temporary files an interrupted save left beside the manifest;
// when the manifest then does not load and a backup of its old bytes is there
// (InPlaceBackupPath, platform/safe_save.h), it asks its caller's question (the
// wizard asks kRestoreBackupQuestion), and a yes writes the backup's bytes back and
// loads them; a backup beside a manifest that loads
// is left from a save that finished and is removed.
#pragma once

// Question (caption kToolCaption, OK and Cancel, no owner) when the manifest does not
// load while an interrupted in-place save left the old bytes in a backup.
inline constexpr const wchar_t* kRestoreBackupQuestion =
    L"皮肤描述文件(manifest.json)已损坏。找到了上次保存前留下的备份，要用备份恢复它吗？";
