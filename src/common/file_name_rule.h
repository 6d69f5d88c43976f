#pragma once

#include <QString>

#include "common/refusal.h"

namespace vel {

// How a screen builds a file's name around the name the user types: the partial text files are
// " " + name + ".TXT" in the folder chosen.
struct FileNameForm {
    QString prefix;
    QString suffix;
};
inline const FileNameForm kPartialTextFile{QStringLiteral(" "), QStringLiteral(".TXT")};

// The longest name, in bytes, the file systems the program writes to take for one file (a path's
// last part).
constexpr int kFileSystemNameBytes = 255;

// The most characters a typed name may have so that the whole name fits: the name box takes no
// more. A character may take more than one byte, so the check below still counts the bytes.
int fileNameCharacters(const FileNameForm& form);

// The one rule for a typed file name, with a message that says what is wrong: an empty name
// ("POR FAVOR SELECIONE O NOME DO ARQUIVO"), a name that names a folder too ("/", "\", ".."), a
// control character, or a name longer than the file system takes.
Check checkFileName(const QString& name, const FileNameForm& form = kPartialTextFile);

// The file's path in the folder.
QString namedFilePath(const QString& folder, const QString& name,
                      const FileNameForm& form = kPartialTextFile);

}  // namespace vel
