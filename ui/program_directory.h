#pragma once

#include <QString>
#include <filesystem>

namespace kavenda {

// The directory that holds the executable and the data files installed with
// it. Data is never looked up in the working directory.
QString programDirectory();

// The full path of a file in the program directory.
QString programFile(const QString& name);

// A path as the standard library's file functions take it.
std::filesystem::path toPath(const QString& path);

// Points the program directory elsewhere (an empty text restores it); tests
// use it to stand the program beside missing or damaged data files.
void setProgramDirectory(const QString& directory);

}  // namespace kavenda
