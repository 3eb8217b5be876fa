#include "theme/history.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <json/value.h>

#include "platform/paths.h"
#include "platform/system.h"
#include "theme/document.h"
#include "theme/document_events.h"
#include "theme/globals.h"
#include "theme/history_file.h"
#include "theme/manifest_text.h"
#include "theme/test_hooks.h"
#include "theme/theme_files.h"

namespace {

using Path = std::vector<std::string>;   // member names from the root

// One value that changed: where, what it was and what it became (absent or a value,
// its comments included).
struct Change {
  Path path;
  bool hadOld = false;
  Json::Value oldValue;
  bool hasNew = false;
  Json::Value newValue;
};

// A file that a step touched, holding the content the next move through the step
// restores: before an undo the content from before the step, before a redo the one
// from after it.
struct FileChange {
  std::wstring path;
  bool present = false;
  std::string bytes;
};

struct Step {
  HWND window = nullptr;   // where the change was made (nullptr: outside any scope)
  int control = 0;
  bool typing = false;
  long long typedAt = 0;   // a typing step: when its latest keystroke's scope ended
  std::vector<Change> changes;   // in the order they were made
  std::vector<FileChange> files;
  // What the next move through the step writes as manifest.json: the opened file's own
  // bytes (they were there on the other side of the step), or else the document.
  bool opened = false;
  // The step as the kept file holds it (its text), made again after any change to it.
  std::shared_ptr<const std::string> record;
};

struct History {
  bool active = false;
  HWND owner = nullptr;
  HistoryViews views;
  Json::Value known;             // the document as the history last saw it
  std::deque<Step> undo;         // oldest first
  std::vector<Step> redo;        // next redo last
  bool open = false;             // undo.back() still takes changes (a typing step)
  bool applying = false;         // an undo or redo is under way
  bool forget = false;           // the scope replaced a file too big to keep
  std::string openedBytes;       // the manifest as it was when the history started
  bool openedKnown = false;      // those bytes could be read
  // manifest.json holds openedBytes, and the document nothing that they lack.
  bool diskOpened = false;
  int depth = 0;                 // nesting of ChangeScope
  HWND scopeWindow = nullptr;
  int scopeControl = 0;
  ChangeKind scopeKind = ChangeKind::kAction;
  size_t stepLimit = kHistoryStepLimit;
  size_t byteLimit = kHistoryFileByteLimit;
  // Kept in the state folder (HistoryKeeping::kKeptOnDisk): the file, its fixed head
  // (the folder, the opened bytes), what manifest.json holds now, and whether anything
  // changed since the file was last handed to the writer.
  bool kept = false;
  std::wstring keptFile;
  std::shared_ptr<const std::string> keptHead;
  std::string lastWritten;
  bool dirty = false;
};

// The note of the latest start for the live preview's status line, until taken.
std::wstring PendingNote;
bool KeptHistoryOff = false;   // SetKeptHistoryOffForTests

History& H() {
  static History history;
  return history;
}

// The history's clock in milliseconds: the steady clock, or a test's
// (SetHistoryClockForTests).
long long SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
HistoryClock ClockForTests = nullptr;
long long Now() { return ClockForTests ? ClockForTests() : SteadyMilliseconds(); }

// Whether the typing has paused since the step's latest keystroke: the next keystroke,
// even in the same field, starts a step of its own.
bool TypingPaused(const Step& step) {
  return Now() - step.typedAt >= static_cast<long long>(kTypingPauseMilliseconds);
}

// ---- comparing and changing documents ----------------------------------------------

const Json::Value* Member(const Json::Value& object, const std::string& name) {
  return object.find(name.data(), name.data() + name.size());
}

// Appends to `out` what turns `before` into `after`, object members one by one and
// any other value whole.
void Diff(const Json::Value& before, const Json::Value& after, Path& path,
          std::vector<Change>& out) {
  if (before.isObject() && after.isObject()) {
    for (auto it = before.begin(); it != before.end(); ++it) {
      path.push_back(it.name());
      if (const Json::Value* now = Member(after, path.back()))
        Diff(*it, *now, path, out);
      else
        out.push_back({path, true, *it, false, Json::Value()});
      path.pop_back();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
      const std::string name = it.name();
      if (Member(before, name)) continue;
      path.push_back(name);
      out.push_back({path, false, Json::Value(), true, *it});
      path.pop_back();
    }
    return;
  }
  if (before.type() == after.type() && before == after) return;
  out.push_back({path, true, before, true, after});
}

// Puts a value (or its absence) at `path`, making objects on the way as needed.
void Put(Json::Value& root, const Path& path, bool present, const Json::Value& value) {
  if (path.empty()) {
    root = present ? value : Json::Value();
    return;
  }
  Json::Value* node = &root;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    if (!node->isObject()) {
      if (!present) return;
      Json::Value object(Json::objectValue);
      node->swapPayload(object);
    }
    node = &(*node)[path[i]];
  }
  if (present) {
    if (!node->isObject()) {
      Json::Value object(Json::objectValue);
      node->swapPayload(object);
    }
    (*node)[path.back()] = value;
  } else if (node->isObject()) {
    node->removeMember(path.back());
  }
}

void ApplyChanges(Json::Value& root, const std::vector<Change>& changes, bool forward) {
  if (forward) {
    for (const Change& c : changes) Put(root, c.path, c.hasNew, c.newValue);
  } else {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
      Put(root, it->path, it->hadOld, it->oldValue);
  }
}

// What changed in ThemeDocument since the history last looked; the history's copy
// follows.
std::vector<Change> TakeChanges() {
  History& h = H();
  std::vector<Change> changes;
  Path path;
  Diff(h.known, ThemeDocument, path, changes);
  ApplyChanges(h.known, changes, true);
  return changes;
}

bool SameValue(bool presentA, const Json::Value& a, bool presentB, const Json::Value& b) {
  if (presentA != presentB) return false;
  return !presentA || (a.type() == b.type() && a == b);
}

// ---- steps -----------------------------------------------------------------------------

size_t FileBytes(const Step& step) {
  size_t total = 0;
  for (const FileChange& f : step.files) total += f.bytes.size();
  return total;
}

size_t KeptBytes() {
  size_t total = 0;
  for (const Step& s : H().undo) total += FileBytes(s);
  for (const Step& s : H().redo) total += FileBytes(s);
  return total;
}

// The oldest steps go while there are too many or they keep too many bytes; the
// newest step always stays.
void EnforceLimits() {
  History& h = H();
  size_t bytes = KeptBytes();
  while (h.undo.size() > 1 && (h.undo.size() > h.stepLimit || bytes > h.byteLimit)) {
    bytes -= FileBytes(h.undo.front());
    h.undo.pop_front();
    h.dirty = true;
  }
}

// Closes the open step. What came back to its old value leaves it, and a step with
// nothing left goes: no value, no file, and the manifest's bytes not taken from the
// opened file's own to the editor's.
void CloseStep() {
  History& h = H();
  if (!h.open) return;
  h.open = false;
  if (h.undo.empty()) return;
  h.dirty = true;
  Step& step = h.undo.back();
  step.record.reset();
  std::vector<Change> kept;
  for (Change& c : step.changes)
    if (!SameValue(c.hadOld, c.oldValue, c.hasNew, c.newValue)) kept.push_back(std::move(c));
  step.changes = std::move(kept);
  const bool replacedOpened = step.opened && !h.diskOpened;
  if (step.changes.empty() && step.files.empty() && !replacedOpened) h.undo.pop_back();
}

// The step that takes a change now: the open one, or a new one for the scope (a change
// outside any scope gets a step of its own, closed by the caller). Redo ends here,
// unless the change is only the opened manifest written in the editor's layout, which
// leaves every value as the steps to redo expect it.
Step& StepForChange(bool endsRedo = true) {
  History& h = H();
  if (endsRedo) h.redo.clear();
  if (h.depth > 0 && h.open && !h.undo.empty()) return h.undo.back();
  CloseStep();
  Step step;
  step.opened = h.diskOpened;
  if (h.depth > 0) {
    step.window = h.scopeWindow;
    step.control = h.scopeControl;
    step.typing = h.scopeKind == ChangeKind::kTyping;
  }
  h.undo.push_back(std::move(step));
  h.open = true;
  return h.undo.back();
}

void AddChanges(Step& step, std::vector<Change>&& changes) {
  step.record.reset();
  for (Change& c : changes) {
    // A keystroke after a keystroke in the same field: one change from the first old
    // value to the last new one.
    if (!step.changes.empty() && step.changes.back().path == c.path) {
      Change& last = step.changes.back();
      last.hasNew = c.hasNew;
      last.newValue = std::move(c.newValue);
      continue;
    }
    step.changes.push_back(std::move(c));
  }
}

// Closes the open typing step once the typing has paused, as the next keystroke
// would: what the step holds is then final (a field typed back to its old value is no
// step).
void ClosePausedStep() {
  History& h = H();
  if (h.depth == 0 && h.open && !h.undo.empty() && h.undo.back().typing &&
      TypingPaused(h.undo.back()))
    CloseStep();
}

// ---- the kept file ---------------------------------------------------------------------
//
// One JSON object: the format and its version, the theme folder (base64 of its UTF-8
// path), the opened file's own bytes (base64, or null when they could not be read),
// whether manifest.json held them, the manifest's bytes as last written (base64: the
// history's last state), and the two stacks, oldest first, each step an object of its
// control, its kind, whether the opened bytes lay on its far side, its changes (the path
// of member names, "old" and "new" when present) and its files (path, whether present,
// base64 of the bytes). Values and names are written as the manifest writes them
// (FormatManifest), so that they read back (ParseManifest) as they were.

constexpr char kKeptFormat[] = "corvid-theme-maker undo history";
constexpr int kKeptVersion = 1;

std::string Base64Of(const std::wstring& text) { return EncodeBase64Text(WideToUtf8(text)); }

std::shared_ptr<const std::string> RecordOf(Step& step) {
  if (step.record) return step.record;
  Json::Value value(Json::objectValue);
  value["control"] = step.control;
  value["typing"] = step.typing;
  value["opened"] = step.opened;
  Json::Value& changes = value["changes"] = Json::Value(Json::arrayValue);
  for (const Change& c : step.changes) {
    Json::Value change(Json::objectValue);
    Json::Value& path = change["path"] = Json::Value(Json::arrayValue);
    for (const std::string& name : c.path) path.append(name);
    if (c.hadOld) change["old"] = c.oldValue;
    if (c.hasNew) change["new"] = c.newValue;
    changes.append(std::move(change));
  }
  Json::Value& files = value["files"] = Json::Value(Json::arrayValue);
  for (const FileChange& f : step.files) {
    Json::Value file(Json::objectValue);
    file["path"] = Base64Of(f.path);
    file["present"] = f.present;
    file["bytes"] = EncodeBase64Text(f.bytes);
    files.append(std::move(file));
  }
  step.record = std::make_shared<const std::string>(FormatManifest(value));
  return step.record;
}

// Hands the history as it stands to the writer: an empty one removes the file.
void PersistIfChanged() {
  History& h = H();
  if (!h.active || !h.kept || !h.dirty || h.applying || KeptHistoryOff) return;
  h.dirty = false;
  KeptHistoryWrite write;
  write.file = h.keptFile;
  if (h.undo.empty() && h.redo.empty()) {
    write.remove = true;
    QueueKeptHistoryWrite(std::move(write));
    return;
  }
  static const auto comma = std::make_shared<const std::string>(",\n");
  static const auto between = std::make_shared<const std::string>("],\n\"redo\": [\n");
  static const auto end = std::make_shared<const std::string>("]\n}\n");
  write.parts.push_back(h.keptHead);
  write.parts.push_back(std::make_shared<const std::string>(
      std::string("\"diskOpened\": ") + (h.diskOpened ? "true" : "false") + ",\n\"manifest\": \"" +
      EncodeBase64Text(h.lastWritten) + "\",\n\"undo\": [\n"));
  for (size_t i = 0; i < h.undo.size(); ++i) {
    if (i) write.parts.push_back(comma);
    write.parts.push_back(RecordOf(h.undo[i]));
  }
  write.parts.push_back(between);
  for (size_t i = 0; i < h.redo.size(); ++i) {
    if (i) write.parts.push_back(comma);
    write.parts.push_back(RecordOf(h.redo[i]));
  }
  write.parts.push_back(end);
  QueueKeptHistoryWrite(std::move(write));
}

bool Base64Member(const Json::Value& object, const char* name, std::string* bytes) {
  const Json::Value& value = object[name];
  return value.isString() && DecodeBase64Text(value.asString(), bytes);
}

// Whether a path below a folder ("/a/b") climbs out of it through a ".." component.
bool LeavesFolder(const std::wstring& below) {
  size_t start = 0;
  while (start < below.size()) {
    const size_t end = below.find_first_of(L"/\\", start);
    const size_t stop = end == std::wstring::npos ? below.size() : end;
    if (below.compare(start, stop - start, L"..") == 0) return true;
    start = stop + 1;
  }
  return false;
}

bool StepFrom(const Json::Value& value, Step* step) {
  if (!value.isObject() || !value["control"].isInt() || !value["opened"].isBool() ||
      !value["typing"].isBool() || !value["changes"].isArray() || !value["files"].isArray())
    return false;
  step->control = value["control"].asInt();
  step->typing = value["typing"].asBool();
  step->opened = value["opened"].asBool();
  for (const Json::Value& c : value["changes"]) {
    if (!c.isObject() || !c["path"].isArray()) return false;
    Change change;
    for (const Json::Value& name : c["path"]) {
      if (!name.isString()) return false;
      change.path.push_back(name.asString());
    }
    if (const Json::Value* old = Member(c, "old")) {
      change.hadOld = true;
      change.oldValue = *old;
    }
    if (const Json::Value* now = Member(c, "new")) {
      change.hasNew = true;
      change.newValue = *now;
    }
    step->changes.push_back(std::move(change));
  }
  for (const Json::Value& f : value["files"]) {
    FileChange file;
    std::string path;
    if (!f.isObject() || !f["present"].isBool() || !Base64Member(f, "path", &path) ||
        !Base64Member(f, "bytes", &file.bytes))
      return false;
    file.path = Utf8ToWide(path);
    // Only files of the theme folder: the history never writes anywhere else.
    const size_t n = ThemeFolder.size();
    if (file.path.size() <= n + 1 || file.path.compare(0, n, ThemeFolder) != 0 ||
        (file.path[n] != L'/' && file.path[n] != L'\\') || LeavesFolder(file.path.substr(n)))
      return false;
    file.present = f["present"].asBool();
    step->files.push_back(std::move(file));
  }
  return true;
}

// Reads the kept history of the theme folder into the new history `h` when the file is
// this folder's, whole, and its last state is what manifest.json holds now (h.openedBytes,
// just read). A file of another form or folder is removed; so is one whose last state
// is not on disk, which is told by the note.
void RestoreKept(History& h) {
  std::string text;
  if (!ReadWholeFile(h.keptFile, &text, 4 * h.byteLimit + (size_t(64) << 20))) return;
  Json::Value root;
  std::string folder, last, opened;
  const bool ours = ParseManifest(text, &root) && root.isObject() && root["format"] == kKeptFormat &&
                    root["version"] == kKeptVersion && Base64Member(root, "folder", &folder) &&
                    Utf8ToWide(folder) == ThemeFolder && Base64Member(root, "manifest", &last);
  if (!ours) {
    DeleteFileW(h.keptFile);
    return;
  }
  if (!h.openedKnown || last != h.openedBytes) {
    DeleteFileW(h.keptFile);
    PendingNote = kHistoryDiscardedNote;
    return;
  }
  const bool openedKnown = root["opened"].isString() && Base64Member(root, "opened", &opened);
  std::deque<Step> undo;
  std::vector<Step> redo;
  bool whole = (openedKnown || root["opened"].isNull()) && root["undo"].isArray() && root["redo"].isArray();
  if (whole) {
    for (const Json::Value& value : root["undo"]) {
      Step step;
      whole = whole && StepFrom(value, &step);
      undo.push_back(std::move(step));
    }
    for (const Json::Value& value : root["redo"]) {
      Step step;
      whole = whole && StepFrom(value, &step);
      redo.push_back(std::move(step));
    }
  }
  if (!whole) {
    DeleteFileW(h.keptFile);
    return;
  }
  h.undo = std::move(undo);
  h.redo = std::move(redo);
  // The opened file's own bytes are those of the run that began the history.
  h.diskOpened = openedKnown && h.openedBytes == opened;
  h.openedKnown = openedKnown;
  h.openedBytes = std::move(opened);
}

bool CheckActive() {
  History& h = H();
  if (h.active && h.owner && !IsWindow(h.owner)) EndThemeHistory();
  if (h.active) {
    ClosePausedStep();
    if (h.depth == 0) PersistIfChanged();
  }
  return h.active;
}

void AfterChange() {
  History& h = H();
  if (h.depth == 0) CloseStep();
  EnforceLimits();
}

// A save, written (`written`: the bytes) or failed. What it changed in the document
// becomes part of a step; so does a write that changed no value but replaced the opened
// file's own bytes (its layout, a byte after the text) with the editor's, since undoing
// everything must give those bytes back.
void RecordSave(bool saved, std::string_view written) {
  History& h = H();
  std::vector<Change> changes = TakeChanges();
  const bool wasOpened = h.diskOpened;
  // A failed save leaves the file as it was, behind the document if that changed.
  const bool nowOpened =
      saved ? h.openedKnown && written == h.openedBytes : wasOpened && changes.empty();
  const bool replacedOpened = saved && wasOpened && !nowOpened;
  if (!changes.empty())
    AddChanges(StepForChange(), std::move(changes));
  else if (replacedOpened)
    StepForChange(false);
  h.diskOpened = nowOpened;
  if (changes.empty() && !replacedOpened) return;
  if (h.depth == 0) CloseStep();
  EnforceLimits();
}

void RecordFileChanging(const std::wstring& path) {
  History& h = H();
  if (h.depth == 0 || path == ManifestPath(ThemeFolder)) return;
  // Only regular files are kept (a FIFO would never be read to its end); one too big to
  // keep makes the scope's change, and so every one before it, impossible to undo.
  const long long size = RegularFileSize(path);
  if (size > static_cast<long long>(h.byteLimit)) {
    h.forget = true;
    return;
  }
  if (size < 0 && PathFileExistsW(path)) return;
  Step& step = StepForChange();
  for (const FileChange& f : step.files)
    if (f.path == path) return;   // the step already holds the file's first content
  FileChange file;
  file.path = path;
  file.present = size >= 0 && ReadWholeFile(path, &file.bytes);
  if (!file.present) file.bytes.clear();
  step.record.reset();
  step.files.push_back(std::move(file));
  AfterChange();
}

void OnDocumentEvent(const DocumentEvent& event) {
  if (!CheckActive()) return;
  History& h = H();
  if (event.kind == DocumentEventKind::kSaved) h.lastWritten.assign(event.bytes);
  if (event.kind != DocumentEventKind::kFileChanged) h.dirty = true;
  if (h.applying) {
    // An undo or redo writes: only what the manifest holds now is of interest (a
    // failed write is taken back whole).
    if (event.kind == DocumentEventKind::kSaved)
      h.diskOpened = h.openedKnown && event.bytes == h.openedBytes;
    return;
  }
  switch (event.kind) {
    case DocumentEventKind::kSaved:
      RecordSave(true, event.bytes);
      break;
    case DocumentEventKind::kSaveFailed:   // the change stays in memory all the same
      RecordSave(false, {});
      break;
    case DocumentEventKind::kFileChanging:
      RecordFileChanging(event.path);
      break;
    case DocumentEventKind::kFileChanged:
      break;
  }
  if (h.depth == 0) PersistIfChanged();
}

// Puts the file's kept content back and keeps the one it replaces for the way back.
// A failure is kept in `failure` (the first one of a move).
bool SwapFile(FileChange& file, SystemFailure& failure) {
  std::string current;
  const bool exists = RegularFileSize(file.path) >= 0 && ReadWholeFile(file.path, &current);
  NotifyDocumentObservers({DocumentEventKind::kFileChanging, file.path});
  bool done = true;
  if (file.present)
    done = ReplaceFileContents(file.path, file.bytes);
  else if (exists)
    done = DeleteFileW(file.path);
  if (!done && !failure) failure = LastSystemFailure(kCopyFailedCall);
  NotifyDocumentObservers({DocumentEventKind::kFileChanged, file.path});
  if (!done) return false;
  file.present = exists;
  file.bytes = exists ? std::move(current) : std::string();
  return true;
}

// Fills the views again (their fill stores nothing).
void RefreshViews() {
  History& h = H();
  if (h.views.refresh) h.views.refresh();
}

// Moves the document through `step` (forward: redo) and writes it. On a failed save
// the document is moved back and nothing else happens.
bool MoveThrough(Step& step, bool forward) {
  History& h = H();
  h.applying = true;
  ApplyChanges(ThemeDocument, step.changes, forward);
  // Where the opened file's own bytes were on the other side of the step, the manifest
  // gets them back, in the user's own layout, not merely the same document in ours.
  const bool wasOpened = h.diskOpened;
  if (!(step.opened ? WriteManifest(h.openedBytes) : SaveDocument())) {
    ApplyChanges(ThemeDocument, step.changes, !forward);
    h.applying = false;
    return false;
  }
  step.opened = wasOpened;   // for the way back
  step.record.reset();
  TakeChanges();   // the history's copy follows (the save may have added to it)
  SystemFailure failure;
  if (forward) {
    for (FileChange& f : step.files) SwapFile(f, failure);
  } else {
    for (auto it = step.files.rbegin(); it != step.files.rend(); ++it) SwapFile(*it, failure);
  }
  h.applying = false;
  if (failure && h.views.tell) h.views.tell(failure);
  return true;
}

void Show(const Step& step) {
  RefreshViews();
  History& h = H();
  if (step.window && h.views.reveal) h.views.reveal(step.window, step.control);
}

// Undo (forward false) or redo of the latest step: it moves to the other stack.
bool MoveOneStep(bool forward) {
  if (!CheckActive() || H().applying) return false;
  History& h = H();
  CloseStep();
  if (forward ? h.redo.empty() : h.undo.empty()) return false;
  Step step;
  if (forward) {
    step = std::move(h.redo.back());
    h.redo.pop_back();
  } else {
    step = std::move(h.undo.back());
    h.undo.pop_back();
  }
  const bool moved = MoveThrough(step, forward);
  if (moved == forward)
    h.undo.push_back(std::move(step));
  else
    h.redo.push_back(std::move(step));
  h.dirty = true;
  if (!moved) return false;
  EnforceLimits();
  PersistIfChanged();
  Show(forward ? h.undo.back() : h.redo.back());
  return true;
}

int ObserverHandle = 0;

}  // namespace

void StartThemeHistory(HWND owner, HistoryViews views, HistoryKeeping keeping) {
  if (!ObserverHandle) ObserverHandle = AddDocumentObserver(OnDocumentEvent);
  EndThemeHistory();
  PendingNote.clear();
  History& h = H();
  h.active = true;
  h.owner = owner;
  h.views = std::move(views);
  h.known = ThemeDocument;
  h.openedKnown = !ThemeFolder.empty() && ReadWholeFile(ManifestPath(ThemeFolder), &h.openedBytes);
  h.diskOpened = h.openedKnown;
  h.lastWritten = h.openedBytes;
  h.kept = keeping == HistoryKeeping::kKeptOnDisk && !KeptHistoryOff && !ThemeFolder.empty();
  if (!h.kept) return;
  h.keptFile = KeptHistoryPath(ThemeFolder);
  RestoreKept(h);
  EnforceLimits();
  h.dirty = false;
  h.keptHead = std::make_shared<const std::string>(
      std::string("{\n\"format\": \"") + kKeptFormat + "\",\n\"version\": " + std::to_string(kKeptVersion) +
      ",\n\"folder\": \"" + Base64Of(ThemeFolder) + "\",\n\"opened\": " +
      (h.openedKnown ? "\"" + EncodeBase64Text(h.openedBytes) + "\"" : std::string("null")) + ",\n");
}

void EndThemeHistory() {
  History& h = H();
  if (h.active && h.kept) {
    // What the history holds at its end is on disk before it goes.
    CloseStep();
    PersistIfChanged();
    FinishKeptHistoryWrites();
  }
  const size_t stepLimit = h.stepLimit, byteLimit = h.byteLimit;
  h = History();
  h.stepLimit = stepLimit;
  h.byteLimit = byteLimit;
}

std::wstring KeptHistoryPath(const std::wstring& folder) {
  // FNV-1a of the folder's UTF-8 path (without separators at its end) names the file.
  std::wstring key = folder;
  while (key.size() > 1 && (key.back() == L'/' || key.back() == L'\\')) key.pop_back();
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : WideToUtf8(key)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.json", static_cast<unsigned long long>(hash));
  return JoinPath(KeptHistoryFolder(), Utf8ToWide(name));
}

void ForgetKeptHistory(const std::wstring& folder) {
  FinishKeptHistoryWrites();
  const std::wstring file = KeptHistoryPath(folder);
  if (PathFileExistsW(file)) DeleteFileW(file);
}

std::wstring TakeHistoryNote() { return std::exchange(PendingNote, std::wstring()); }

bool ThemeHistoryActive() { return CheckActive(); }

bool UndoThemeChange() { return MoveOneStep(false); }
bool RedoThemeChange() { return MoveOneStep(true); }

bool HandleHistoryCommand(unsigned command) {
  if (command == kUndoCommand) {
    UndoThemeChange();
    return true;
  }
  if (command == kRedoCommand) {
    RedoThemeChange();
    return true;
  }
  return false;
}

size_t UndoStepCount() { return CheckActive() ? H().undo.size() : 0; }
size_t RedoStepCount() { return CheckActive() ? H().redo.size() : 0; }

ChangeScope::ChangeScope(HWND window, int control, ChangeKind kind) {
  History& h = H();
  if (h.depth++ > 0) return;
  h.scopeWindow = window;
  h.scopeControl = control;
  h.scopeKind = kind;
  if (!h.open || h.undo.empty()) return;
  // A keystroke merges into the open step when it is one of the same field, made before
  // the typing paused.
  const Step& step = h.undo.back();
  const bool sameField = step.typing && kind == ChangeKind::kTyping && step.window == window &&
                         step.control == control;
  if (!sameField || TypingPaused(step)) CloseStep();
}

ChangeScope::~ChangeScope() {
  History& h = H();
  if (--h.depth > 0) return;
  if (h.forget) {
    h.open = false;
    h.undo.clear();
    h.redo.clear();
    h.forget = false;
    h.dirty = true;
  } else if (h.open && !h.undo.empty()) {
    if (h.scopeKind == ChangeKind::kAction)
      CloseStep();
    else   // typing: the step stays open for the field's next keystroke until the pause runs out, counted from now
      h.undo.back().typedAt = Now();
  }
  PersistIfChanged();
}

void EndTypingGroupOf(HWND window, int control) {
  History& h = H();
  if (!h.open || h.undo.empty()) return;
  const Step& step = h.undo.back();
  if (step.window == window && step.control == control) CloseStep();
  PersistIfChanged();
}

void SetHistoryClockForTests(HistoryClock clock) { ClockForTests = clock; }

void SetKeptHistoryOffForTests(bool off) { KeptHistoryOff = off; }

void SetHistoryLimitsForTests(size_t steps, size_t fileBytes) {
  H().stepLimit = steps ? steps : kHistoryStepLimit;
  H().byteLimit = fileBytes ? fileBytes : kHistoryFileByteLimit;
}
