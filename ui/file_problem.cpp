/*
 * Classifies a path by its filesystem status, without opening it, and adapts the common
 * fileProblemLine to QString. unwritableReason puts the empty-name check in front of
 * specialFileReason.
 */
#include "ui/file_problem.h"

#include "common/shown_text.h"
#include "ui/program_directory.h"

#include <filesystem>
#include <system_error>

namespace kavenda {

QString specialFileReason(const QString& path)
{
    std::error_code error;
    // A failed status (a missing path, say) gives type none or not_found, falls to default, and so
    // allows the path.
    switch (std::filesystem::status(toPath(path), error).type()) {
    case std::filesystem::file_type::fifo:
        return QStringLiteral("it is a named pipe, not a file");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return QStringLiteral("it is a device, not a file");
    case std::filesystem::file_type::socket:
        return QStringLiteral("it is a socket, not a file");
    default:
        return QString();
    }
}

QString unwritableReason(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("No file name was given.");
    return specialFileReason(path);
}

QString fileProblemLine(const QString& path, const QString& reason)
{
    // Both strings pass through std::string as UTF-8.
    return QString::fromStdString(kavenda::fileProblemLine(path.toStdString(), reason.toStdString()));
}

}  // namespace kavenda
