#pragma once

#include "common/Result.h"

#include <QString>

namespace scv {

struct ProgramContext;

// The two files of the program folder: the settings file `qpn_k` (interface
// language and the organiser's defaults, six lines) and the data-folder file
// `qpndir` (one quoted path). Both are written in the context's code page and
// rewritten whole; reading never fails loudly, it leaves the defaults.
class ProgramSettings
{
public:
    static QString settingsFile(const QString &programFolder);
    static QString dataFolderFile(const QString &programFolder);

    // Reads the settings file into context.language and context.localSettings.
    // The language is the stored one (outside 1 to 2: 1), or 2 whenever
    // context.japaneseSystem holds. A missing, empty or malformed first or
    // second line gives language 1 and leaves every organiser value as it
    // was; a later line that cannot be read keeps its pair.
    static void readLocalSettings(ProgramContext &context);
    // Rewrites the settings file from the context. Fails with the system's
    // description, or when a value cannot be written in the code page; the
    // previous file is then kept.
    static Status saveLocalSettings(const ProgramContext &context);

    // Sets context.dataFolder from the data-folder file; when the file is
    // missing, unreadable or empty the program folder is the data folder. The
    // data folder always ends in a separator.
    static void readDataFolder(ProgramContext &context);
    static Status saveDataFolder(const ProgramContext &context);

    // The program folder with a trailing separator: the default data folder.
    static QString defaultDataFolder(const QString &programFolder);
};

} // namespace scv
