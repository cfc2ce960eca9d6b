// What one open project last read from or wrote to each file of its
// folder, so that its save can tell a file someone else changed since (a
// second program window on the same project, a copy tool) from one that
// only this project touched, and ask before writing over it.
//
// For each file below its folder the ledger keeps whether it was there,
// its identity, size and times, and a hash of its bytes. Reads through
// files::ReadFile below the folder that load the project's content are
// noted as they happen: in the ledger whose Scope is open on the thread
// (the owner reading its project), or, under a Loading, in every ledger
// of that folder (a screen loading a diagram or a data table's rows; a
// program has one project open). Other reads (comparisons, copies,
// checks) are not noted: they do not change what the project holds. What
// the owner writes or deletes it notes itself once it is done.
// A file the ledger never saw counts as changed when it was made or
// changed after the ledger began; one that was there before and was left
// alone does not.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"

namespace files {

class FileLedger {
 public:
  // Begins now, for the files below root (a folder path as the program
  // builds its paths, without a trailing "/").
  explicit FileLedger(const std::string& root);
  ~FileLedger();
  FileLedger(const FileLedger&) = delete;
  FileLedger& operator=(const FileLedger&) = delete;

  const std::string& Root() const { return root_; }
  // True for a path below the root.
  bool Covers(const std::string& path) const;

  // While a scope lives, the reads of this thread are noted in this
  // ledger only (the owner's own reading of its project).
  class Scope {
   public:
    explicit Scope(FileLedger& ledger);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FileLedger* previous_;
  };

  // While one lives, the reads of this thread load content into the
  // project open on that folder, whichever ledger it keeps.
  class Loading {
   public:
    Loading();
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
  };

  // The file as it is now is what the owner last wrote (or saw): its
  // stamp is taken now; hash is that of its bytes when known (without it
  // a later change of the stamp counts as a change of the bytes).
  void NoteFile(const std::string& path, const uint64_t* hash = nullptr);
  // The owner removed the file (or saw that it is not there).
  void NoteGone(const std::string& path);
  // The file holds the bytes the owner meant it to (a write the owner
  // left out because the file held them already): unless it is as the
  // ledger last saw it, it is read and noted as seen now.
  void NoteHeld(const std::string& path);

  // True when the file is not as the ledger last saw it: its bytes
  // differ, or it was removed or made since. A file whose times alone
  // changed is read and compared.
  bool ChangedSince(const std::string& path) const;
  // Of the files the ledger saw, those that changed since, sorted.
  std::vector<std::string> ChangedFiles() const;

  // For the files layer: path was read whole, as stamp shows it, with
  // bytes of that hash.
  static void NoteRead(const std::string& path, const FileStamp& stamp, uint64_t hash);

 private:
  struct Entry {
    bool present = false;
    FileStamp stamp;
    bool hashKnown = false;
    uint64_t hash = 0;
    // Stamped while its times were too recent to tell a later change in
    // the same tick of the file system's clock: compared by its bytes.
    bool recent = false;
  };
  void Note(const std::string& path, const Entry& entry);
  bool Differs(const std::string& path, const Entry& entry) const;

  std::string root_;
  struct timespec start_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace files
