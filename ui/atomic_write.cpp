#include "ui/atomic_write.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace kavenda {
namespace {

// A short write shows only in the count that write() returns and in
// flush(), not in QSaveFile's commit(): both are checked.
bool writeWhole(QFileDevice& file, const QByteArray& data)
{
    return file.write(data) == data.size() && file.flush();
}

}  // namespace

bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QBuffer data;
    data.open(QIODevice::WriteOnly);
    if (!write(data))
        return false;
    // A named pipe or a device is written to, never replaced by a file.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile stream(path);
        return stream.open(QIODevice::WriteOnly) && writeWhole(stream, data.data());
    }
    // Without a commit the temporary file is discarded.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && writeWhole(file, data.data()) && file.commit();
}

}  // namespace kavenda
