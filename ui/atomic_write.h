#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace kavenda {

// Writes a file whole or not at all. `write` puts the data on the device it
// is given (a buffer in memory) and says whether that succeeded; the data
// then go to a temporary file in the target's folder, which takes the
// target's place only after a complete, checked write. An old file survives
// every failure (a full disk, a folder that cannot be written), and no
// partial file is left behind. A named pipe or a device at the path is
// written to, not replaced. Returns whether the file now holds it all.
bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace kavenda
