// Files and folders. Paths are CP932 texts joined with "/"; they are
// converted to UTF-8 only here, at the file-system boundary. A path that
// cannot be converted fails the operation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// What stands at a path, as the file system tells it (links followed).
enum class EntryKind { kMissing, kFile, kFolder, kOther };
EntryKind KindOf(const std::string& path);

bool Exists(const std::string& path);        // any entry
bool FileExists(const std::string& path);    // a regular file
bool FolderExists(const std::string& path);  // a folder
// Creates one level (the parent must exist); true when it exists now.
// A failure is kept for LastFailure with its FolderReasonText.
bool EnsureFolder(const std::string& path);
// Creates the folder and every missing parent; false for an empty path or
// when an ordinary file stands where a folder should be.
bool CreateFolderTree(const std::string& path);

// "a" + "/" + "b" (no doubled "/").
std::string Join(const std::string& folder, const std::string& name);
// Text before the last "/" (character-aware); empty when there is none,
// "/" for an entry of the root folder.
std::string FolderPart(const std::string& path);
// The part after the last "/".
std::string NamePart(const std::string& path);
// From the last "." of the name part to the end, dot included; empty when
// the name has no ".".
std::string Extension(const std::string& path);
// Name part without its extension.
std::string StemPart(const std::string& path);

// Copies src over dst (replacing it atomically).
bool CopyFile(const std::string& src, const std::string& dst, std::string* error = nullptr);
// Renames; never replaces an existing target.
bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error = nullptr);
bool DeleteFile(const std::string& path);
// Removes a folder and everything inside it.
bool DeleteTree(const std::string& path);
// Removes a folder that is empty; false when it is not (or not there).
bool RemoveEmptyFolder(const std::string& path);
// Names (not paths) of the entries of a folder, sorted; empty on failure.
std::vector<std::string> List(const std::string& folder);

// Reads a regular file whole. Anything else in its place (a folder, a
// device, a named pipe) is refused without being opened for reading, with
// a reason that says what stands there; so is a file larger than maxBytes,
// judged by its size before a byte is read. The reason goes to *error and
// LastFailure.
bool ReadFile(const std::string& path, std::string& bytes, std::string* error = nullptr,
              uint64_t maxBytes = UINT64_MAX);
// The first n bytes of a regular file (fewer when it is shorter), with the
// same refusals as ReadFile, for judging a file before reading it whole.
bool ReadFileHead(const std::string& path, size_t n, std::string& bytes, std::string* error = nullptr,
                  uint64_t maxBytes = UINT64_MAX);
// Writes a temporary file beside the target, syncs it and renames it over
// the target; on any failure the old file stays untouched, the temporary
// file is removed and the reason is put in *error.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Writes many files with one sync instead of one per file. While a batch
// is open on this thread, WriteFileAtomic keeps the bytes in memory (after
// the same checks it always makes, so refusals are reported at once), and
// ReadFile, Exists and FileExists see them. Commit writes every kept file
// to a temporary file beside its target, syncs each file system once,
// renames them into place in the order written and syncs their folders, so
// the atomic-replace guarantee of each file holds. Any other operation
// (rename, delete, copy target listing...) commits first. Batches nest: the
// outermost one commits when it ends, and Commit from any level commits
// everything kept so far. A failed commit leaves the files it had not yet
// renamed untouched and makes every later Commit of the batch fail too.
class WriteBatch {
 public:
  WriteBatch();
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  bool Commit(std::string* error = nullptr);
};

// Files below a scratch folder are private to this process until they are
// moved into place (a staging folder): while one of these lives, writes
// below it on this thread go straight to the file, without the temporary
// file and rename that make a replace atomic, and without a sync: whoever
// moves them into place syncs them first.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& folder);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::string folder_;
};

// Writes leave a file alone when it holds the bytes to be written already
// (WriteFileAtomic returns true, and nothing is written, synced or
// renamed). Whether it does is known without reading the file when the
// program last read or wrote it and its identity, size and times are what
// they were then; otherwise it is read and compared.
bool HoldsBytes(const std::string& path, const std::string& bytes);
// Tests: false makes every write write, even of unchanged bytes.
void SetSkipUnchangedWrites(bool skip);

// Of the files this thread's open batch keeps below `folder`, drops those
// for which drop(rel, bytes) is true (rel: the path below the folder) and
// returns their rel paths.
std::vector<std::string> DropKeptFiles(const std::string& folder,
                                       const std::function<bool(const std::string& rel, const std::string& bytes)>& drop);

// What a file is, as the file system tells it without reading it: its
// identity, size and times.
struct FileStamp {
  uint64_t dev = 0;
  uint64_t ino = 0;
  int64_t size = 0;
  int64_t mtimeSec = 0, mtimeNsec = 0;
  int64_t ctimeSec = 0, ctimeNsec = 0;
  bool operator==(const FileStamp&) const = default;
};
// False when path is not a regular file.
bool StampOf(const std::string& path, FileStamp& stamp);
// File changes closer together than this may show the same file times
// (the file system stamps them from a clock that moves in ticks).
inline constexpr int64_t kFileClockTickNs = 100'000'000;
// Whether the stamp's times are too recent to tell a later change within
// the same tick of the file system's clock: a file stamped so is compared
// by its bytes, not by its stamp.
bool StampIsRecent(const FileStamp& stamp);
// The hash by which the program compares the bytes of files.
uint64_t ContentHash(std::string_view bytes);

// Renames from over to (replacing it); what was known of either file's
// bytes is dropped. errno tells why it failed.
bool RenameReplacing(const std::string& from, const std::string& to);

// Makes dst another name of src's file, replacing dst atomically; copies
// where the file system has no links, or where the batch keeps bytes for
// either file.
bool LinkReplacing(const std::string& src, const std::string& dst, std::string* error = nullptr);

// A user-given name that may become one component of a path: not empty,
// no "/" or "\" (character-aware), no NUL or control characters, not "."
// or "..".
bool IsSafeName(const std::string& name);

// Tests can make writes fail: the hook sees each target path before it is
// written and returns false to make that write fail. nullptr removes it.
using WriteFaultHook = std::function<bool(const std::string& path)>;
void SetWriteFaultHook(WriteFaultHook hook);
// The system error number a write refused by the hook reports (EIO until
// set), so tests can stand in for a full disk or a read-only folder.
void SetWriteFaultErrno(int error);

// Why a file operation failed, as the user is told: a sentence in the
// program's language for the system's error number (no space left,
// permission denied, read-only folder...), never the system's own text.
std::string ReasonText(int error);
// Why an entry that is not a regular file cannot be read as one:
// "ファイルの代わりにフォルダがあります。" and the like.
std::string KindReasonText(EntryKind kind);
// Why a file was not read for its size, naming its size.
std::string TooLargeText(uint64_t size);
// Why a folder could not be made, likewise (a file of the same name in
// the way, no place to make it in, else ReasonText).
std::string FolderReasonText(int error);

// The last failure of a write, rename or folder operation on this thread:
// the path it was about and the reason (ReasonText). Lets callers that
// only see 0 from a model's write say which file failed and why.
struct Failure {
  std::string path;
  std::string reason;
};
const Failure& LastFailure();
void ClearLastFailure();

}  // namespace files
