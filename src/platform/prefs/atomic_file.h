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
/// Whole file into `out`; false if it does not exist or cannot be read (`exists` tells which).
bool readFile(const std::string& path, std::string& out, bool* exists);
bool renameFile(const std::string& from, const std::string& to, std::string* error);
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace wr::fs
