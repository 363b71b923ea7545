#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace kavenda {

// How a write ended: whether the file now holds it all, and if not, why, in
// the system's words ("No space left on device") or the program's ("it is a
// named pipe, not a file").
struct WriteResult {
    bool written = false;
    QString reason;
};

// Writes a file whole or not at all. `write` puts the data on the device it
// is given (a buffer in memory) and says whether that succeeded; the data
// then go to a temporary file in the target's folder, which takes the
// target's place only after a complete, checked write. An old file survives
// every failure (a full disk, a folder that cannot be written), and no
// partial file is left behind. An empty name is refused, and so is a named
// pipe, a device or a socket at the path, without being opened: nothing
// waits on it, and nothing is written under another name.
WriteResult writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace kavenda
