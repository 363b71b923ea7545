#include "ui/atomic_write.h"

#include "ui/file_problem.h"

#include <QBuffer>
#include <QSaveFile>

namespace kavenda {
namespace {

WriteResult failed(const QString& reason)
{
    return {false, reason};
}

// A write that stops short (a disk that fills up part way) sets no error,
// so it is taken up again where it stopped, and either goes on or fails
// with the system's reason. The file is unbuffered, so that each write
// reaches the system and its count is what the system wrote; a short write
// shows in neither flush() nor commit().
bool writeWhole(QFileDevice& file, const QByteArray& data)
{
    for (qint64 written = 0; written < data.size();) {
        const qint64 count = file.write(data.constData() + written, data.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

}  // namespace

WriteResult writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    if (const QString refused = unwritableReason(path); !refused.isEmpty())
        return failed(refused);
    QBuffer data;
    data.open(QIODevice::WriteOnly);
    if (!write(data))
        return failed(QStringLiteral("its contents could not be made"));
    // Without a commit the temporary file is discarded.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeWhole(file, data.data())
        || !file.commit())
        return failed(file.errorString());
    return {true, QString()};
}

}  // namespace kavenda
