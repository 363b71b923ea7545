/*
 * Resolves file paths against the executable's directory, or against the directory last passed to
 * setProgramDirectory while that is not empty.
 */
#include "ui/program_directory.h"

#include <QCoreApplication>
#include <QDir>

namespace kavenda {
namespace {
QString overrideDirectory;
}

QString programDirectory()
{
    return overrideDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : overrideDirectory;
}

QString programFile(const QString& name)
{
    return QDir(programDirectory()).filePath(name);
}

std::filesystem::path toPath(const QString& path)
{
    // Built from UTF-16 text, so non-ASCII names avoid a narrow-encoding conversion.
    return std::filesystem::path(path.toStdU16String());
}

void setProgramDirectory(const QString& directory)
{
    overrideDirectory = directory;
}

}  // namespace kavenda
