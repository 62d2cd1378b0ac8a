#pragma once

#include <QString>

namespace altivane {

// The folder that holds the program's data files (the launch sound "Fire.wav" and the help pages
// "Data/"): the program's own folder when they stand beside it, as in the build tree; otherwise
// "../share/altivane" relative to the program, as after an install under any prefix.
QString DataFolderFor(const QString &programFolder);

// DataFolderFor the folder of the running program.
QString DataFolder();

// The full path of a data file, for example DataFile("Fire.wav") or DataFile("Data/index.htm").
QString DataFile(const QString &relativePath);

} // namespace altivane
