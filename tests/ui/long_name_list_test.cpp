#include "ui/form_builder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace kavenda {
namespace {

// A list of names longer than its closed width opens as wide as its longest
// name, and every entry carries its name as tooltip; a list of short names
// opens at least as wide as itself.
TEST(LongNameList, OpensWideEnoughForItsLongestName)
{
    struct Row {
        const char* name;
        QStringList names;
    };
    const QString longName = "Blue-blocking photochromic polycarbonate, grey, category 3 when darkened";
    const Row rows[] = {
        {"long names", {"Clear", longName, "Brown"}},
        {"short names", {"A", "B"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.resize(800, 400);
        QComboBox* list = makeLongNameList(&window, 0, 0, 1500, 315);
        list->addItems(row.names);
        fitListToNames(*list);
        window.show();
        list->showPopup();
        int widest = 0;
        const QFontMetrics metrics(list->view()->font());
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->itemData(i, Qt::ToolTipRole).toString(), row.names[i]);
            widest = std::max(widest, metrics.horizontalAdvance(row.names[i]));
        }
        EXPECT_GE(list->view()->width(), widest);
        EXPECT_GE(list->view()->width(), list->width() - 4);
        EXPECT_EQ(list->toolTip(), row.names[0]);
        list->hidePopup();
    }
}

}  // namespace
}  // namespace kavenda
