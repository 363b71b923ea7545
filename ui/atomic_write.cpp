#include "ui/atomic_write.h"

#include <QBuffer>
#include <QSaveFile>

namespace kavenda {

bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    QBuffer data;
    data.open(QIODevice::WriteOnly);
    if (!write(data))
        return false;
    // A short write shows only in the count that write() returns and in
    // flush(), not in commit(): both are checked before the new file takes
    // the old one's place. Without a commit the temporary file is discarded.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data.data()) == data.size() && file.flush()
           && file.commit();
}

}  // namespace kavenda
