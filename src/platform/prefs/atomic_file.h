#pragma once
// Crash-safe file replacement and the folder checks around it (POSIX).
#include <string>

namespace wr::fs {

/// Writes `contents` to `path` so that a crash at any moment leaves either the old or the
/// new file: temporary file in the same folder, fsync, rename, fsync of the folder.
bool writeFileAtomic(const std::string& path, const std::string& contents, std::string* error);
/// An output a person named (a state dump): "-" is standard output; otherwise only a regular
/// file or a new path, written as writeFileAtomic does, never a link, device or folder.
bool writeOutputFile(const std::string& path, const std::string& contents, std::string* error);
/// Creates the folder and its parents if missing; checks it can hold new files.
bool ensureWritableFolder(const std::string& folder, std::string* error);
/// Creates the folder and its parents if missing; false when it is not a folder after that.
bool ensureFolder(const std::string& folder, std::string* error);
/// Whether a new file can be made in the folder (tried: permission bits say little for root).
bool folderWritable(const std::string& folder, std::string* error);
/// The temporary writeFileAtomic uses for `path`: one name per process, so no other game's
/// write can ever rename this one's half-written file into place.
std::string temporaryPath(const std::string& path);
/// Removes temporaries of `path` that runs killed mid-write left behind (links and files only).
/// Only for a caller that holds the folder's lock: no other writer is alive then.
void removeStaleTemporaries(const std::string& path);
/// Takes the folder's advisory lock for as long as the returned descriptor stays open (the
/// kernel lets go of it on any exit, a kill too). -1 when another process holds it (`busy`
/// true) or the folder cannot be opened.
int lockFolder(const std::string& folder, bool* busy, std::string* error);
/// Whole file into `out`; false if it does not exist or cannot be read (`exists` tells which).
bool readFile(const std::string& path, std::string& out, bool* exists);
bool renameFile(const std::string& from, const std::string& to, std::string* error);
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace wr::fs
