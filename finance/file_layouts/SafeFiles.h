// How a bank file reaches its final name, as a lock file does: it is written
// under a temporary name in its own folder, synced to disk, and only then given
// its final name in one step that never replaces a file already there. A run
// that dies half-way leaves its temporary file, never a partial file under a
// name a transfer tool or a clerk would send.
#pragma once

#include <QString>
#include <optional>

class QFile;

namespace torka::layouts {

// The hidden temporary name of a file being written into folder: it starts
// with a dot and ends in ".tmp", so that no "*.REM" pattern takes it, and it
// names this station and process, so two runs never share one.
QString temporaryFileFor(const QString& folder, const QString& finalName);

// Flushes the file's buffer and has the system write it to disk; raises
// torka::Exception naming the file when either fails.
void syncFile(QFile& file);
// Has the system write the folder's entries (a new or renamed name) to disk.
void syncFolder(const QString& folder);

// Gives temporary the name final, in the same folder, without ever replacing
// a file of that name: false when final exists (temporary stays as it was). The
// file is made its owner's alone (0600) first, or, with a group, given to that
// group to read (0640).
// Other failures raise torka::Exception. The folder is synced after the rename.
bool publishWithoutReplacing(const QString& temporary, const QString& final,
                             std::optional<unsigned> group = std::nullopt);

// With a group for the files of a folder: a folder of this user that only its
// owner may enter (0700, as this system makes its folders) is given to the group
// to enter and read (0750). A folder set otherwise is left as it is. Raises
// torka::Exception when the change fails.
void shareFolderWithGroup(const QString& folder, unsigned group);

// True when both names are one file on disk (the same inode of one device).
bool sameFile(const QString& a, const QString& b);

} // namespace torka::layouts
