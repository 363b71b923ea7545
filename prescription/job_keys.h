#pragma once

#include <QKeySequence>

namespace kavenda {

// The keys of Save Job and Open Job, alike in the window and its options dialog.
inline const QKeySequence kSaveJobKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
inline const QKeySequence kOpenJobKeys(Qt::CTRL | Qt::Key_O);

}  // namespace kavenda
