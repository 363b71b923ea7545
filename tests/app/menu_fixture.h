#pragma once

#include "app/main_form.h"
#include "tests/support/fake_dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kavenda {

// The main menu with the dialog fake in place. Each test closes it, and with
// it every window it opened, before the next one starts.
template <class Base = ::testing::Test>
class MenuFixture : public Base {
protected:
    void TearDown() override
    {
        menu.close();
        QApplication::processEvents();
    }

    FakeDialogs fake;
    MainForm menu;
};

}  // namespace kavenda
