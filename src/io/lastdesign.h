#pragma once

#include "design/result.h"
#include "design/rocketdesign.h"
#include "io/safewrite.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace altivane {

// The designs kept in the user's state folder, so that ending the program never costs work: the
// last ten distinct designs, each a small UTF-8 JSON file with the 41 items as the window held
// them (also characters that code page 932 cannot hold), its name, when it was kept and where it
// came from. Each open document of each running program writes only its own file, so two
// programs never overwrite each other's design.

inline constexpr int KeptDesignLimit = 10;

// "$XDG_STATE_HOME/altivane/kept", or under ~/.local/state when the variable is unset.
QString KeptDesignsFolder();

// Where the single kept design of earlier versions lay; taken into the folder when it is listed.
QString LegacyLastDesignPath();

// What went wrong with a kept design: kind and facts, worded by KeptFailureReason.
enum class KeptFailureKind {
    NotRegular,  // a pipe, a device or a folder where a kept file should be: refused without opening
    Unreadable,  // the system refused to read it (Errno)
    Damaged,     // not a kept design of this version (damaged, or written by a later version)
    MovedAside,  // damaged, and renamed to MovedTo so that it is neither lost nor overwritten
    NotKept,     // the write failed (Write)
};

struct KeptFailure {
    KeptFailureKind Kind = KeptFailureKind::Damaged;
    int Errno = 0;
    QString Path;
    QString MovedTo;
    WriteFailure Write;
};

// The reason as a Japanese sentence, naming the file or folder where that helps the user.
QString KeptFailureReason(const KeptFailure &failure);

struct KeptDesign {
    QString File;    // the kept file, for ReadKeptDesign
    QString Id;      // the document it was kept for
    QString Name;    // the rocket's name, as typed
    QDateTime Time;  // when it was kept
    QString Origin;  // where the design came from: a file's path, or a word such as 新規
};

struct KeptListing {
    std::vector<KeptDesign> Designs;    // newest first, at most KeptDesignLimit
    std::vector<KeptFailure> Problems;  // each damaged file once (it is then moved aside), each pipe or folder every time
};

// Lists the kept designs, moving damaged files aside under a dated name. Never blocks: a pipe in
// the folder is refused without being opened.
KeptListing ListKeptDesigns(const QString &folder);

// Keeps the design for the document id (a new id for each New, Open and restore), replacing that
// document's earlier file. A design that another kept file already holds word for word is not
// kept twice: that file only gets the new time. Beyond KeptDesignLimit the oldest go.
Result<KeptDesign, KeptFailure> KeepDesignInFolder(const QString &folder, const QString &id, const RocketDesign &design,
                                                   const QString &origin, const QDateTime &now);

// Reads one kept design, all or nothing, without blocking on anything but a regular file.
Result<RocketDesign, KeptFailure> ReadKeptDesign(const QString &file);

// A new document id, unique across programs running at once.
QString NewKeptDesignId();

} // namespace altivane
