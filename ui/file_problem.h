#pragma once

#include <QString>

namespace kavenda {

// Why a path names something other than a file, a folder or nothing: "it is
// a named pipe", "it is a device" or "it is a socket", each "not a file";
// empty otherwise. Read from the path's status alone: opening a named pipe
// waits for the program at its other end, and opening a device can too.
QString specialFileReason(const QString& path);

// Why a path cannot be written at all, before anything is made for it: it
// is empty, or names a special file (see specialFileReason). Empty when a
// write may be tried.
QString unwritableReason(const QString& path);

// The line of a file message that says where and why, as
// "'/home/ann/plot.bmp': No space left on device", a control character of
// the path written as an escape (\x0a) so that the path stays on its line;
// the reason alone for an empty path (see the common helper of that name).
QString fileProblemLine(const QString& path, const QString& reason);

}  // namespace kavenda
