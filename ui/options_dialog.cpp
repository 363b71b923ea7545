#include "ui/options_dialog.h"

#include "ui/fixed_window.h"
#include "ui/program_icon.h"
#include "ui/ui_font.h"
#include "ui/ui_layout.h"

#include <QCloseEvent>
#include <QPushButton>
#include <set>
#include <utility>

namespace kavenda {
namespace {
constexpr int kClientWidth = 4935;
constexpr int kClientHeight = 3030;

// The dialogs closed with their close box whose successors have not yet
// been created, by window.
std::set<WindowId> closedByCloseBox;
}  // namespace

OptionsDialog::OptionsDialog(WindowId id, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      id_(id),
      startedAfterCloseBox_(closedByCloseBox.erase(id) > 0)
{
    setWindowTitle(caption);
    setWindowIcon(programIcon());
    setFont(interfaceFont());
    setFixedSize(twips(kClientWidth), twips(kClientHeight));
    cmdOK_ = makeButton(this, "&OK", 3720, 2040, 1095, 375);
    cmdReset_ = makeButton(this, "&Reset", 3720, 2520, 1095, 375);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdReset_, &QPushButton::clicked, this, [this] { load(); });
}

bool OptionsDialog::takeStartedAfterCloseBox()
{
    return std::exchange(startedAfterCloseBox_, false);
}

void OptionsDialog::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted()) {
        // Forgotten at once: the recalculation that follows the modal dialog
        // must already find a fresh one.
        registerWindow(id_, nullptr);
        closedByCloseBox.insert(id_);
        deleteLater();
    }
}

}  // namespace kavenda
