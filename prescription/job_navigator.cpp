/*
 * Two arrow buttons around a label that step through the readable jobs of an open JobFile. index_
 * counts positions in jobs(), not job numbers, so rows that could not be read are skipped while
 * the label shows the job's own number out of the file's full row count. A step resets changed_,
 * refreshes the label and buttons, and emits stepped so the window can load jobInputs().
 */
#include "prescription/job_navigator.h"

#include "ui/fixed_window.h"
#include "ui/form_builder.h"
#include "ui/ui_layout.h"
#include "ui/window_actions.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

namespace kavenda {
namespace {

// Each arrow's width, in twips like the geometry the constructor takes.
constexpr int kButtonWidth = 375;  // twips

}  // namespace

JobNavigator::JobNavigator(QWidget& window, int left, int top, int width, int height) : QWidget(&window)
{
    setObjectName("jobNavigator");
    setGeometry(twipsRect(left, top, width, height));
    cmdPrevious_ = makeButton(this, QString::fromUtf8("◀"), 0, 0, kButtonWidth, height);
    cmdPrevious_->setObjectName("cmdPreviousJob");
    cmdPrevious_->setAccessibleName("Previous Job");
    cmdPrevious_->setToolTip("Previous job of the file (Ctrl+PgUp)");
    // The label fills the width left between the two buttons.
    lblJob_ = makeNavyLabel(this, QString(), kButtonWidth, 0, width - 2 * kButtonWidth, height, Qt::AlignCenter);
    lblJob_->setObjectName("lblJob");
    cmdNext_ = makeButton(this, QString::fromUtf8("▶"), width - kButtonWidth, 0, kButtonWidth, height);
    cmdNext_->setObjectName("cmdNextJob");
    cmdNext_->setAccessibleName("Next Job");
    cmdNext_->setToolTip("Next job of the file (Ctrl+PgDn)");
    connect(cmdPrevious_, &QPushButton::clicked, this, [this] { step(-1); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { step(+1); });
    // The shortcuts go to the window, not to this widget, and the same step handles them and the
    // buttons.
    addWindowAction(window, "Previous Job", QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { step(-1); });
    addWindowAction(window, "Next Job", QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { step(+1); });
    hide();
}

void JobNavigator::open(JobFile file, const QString& fileName)
{
    // jobCount counts rows that could not be read, so a file of two rows with one bad row still
    // opens, with both arrows disabled.
    if (file.jobCount() < 2) {
        close();
        return;
    }
    file_.emplace(std::move(file));
    index_ = 0;
    changed_ = false;
    setToolTip(fileName);
    update();
    show();
}

void JobNavigator::close()
{
    file_.reset();
    hide();
}

const JobFile::Job& JobNavigator::job() const
{
    return file_->jobs()[index_];
}

JobInputs JobNavigator::jobInputs() const
{
    return file_->inputs(job());
}

int JobNavigator::jobCount() const
{
    return file_->jobCount();
}

void JobNavigator::setChanged(bool changed)
{
    // Does nothing while closed or when the state is unchanged, which saves a label update.
    if (!file_ || changed == changed_)
        return;
    changed_ = changed;
    update();
}

QString JobNavigator::text() const
{
    return lblJob_->text();
}

void JobNavigator::step(int by)
{
    if (!file_)
        return;
    // Widened to a signed type so that stepping back from index 0 gives -1 rather than wrapping
    // around.
    const long long next = static_cast<long long>(index_) + by;
    // A step past either end is ignored without emitting stepped.
    if (next < 0 || next >= static_cast<long long>(file_->jobs().size()))
        return;
    index_ = static_cast<std::size_t>(next);
    changed_ = false;
    update();
    emit stepped();
}

void JobNavigator::update()
{
    lblJob_->setText("Job " + QString::number(job().number) + " of " + QString::number(file_->jobCount())
                     + (changed_ ? ", changed" : ""));
    lblJob_->setAccessibleName(lblJob_->text());
    cmdPrevious_->setEnabled(index_ > 0);
    cmdNext_->setEnabled(index_ + 1 < file_->jobs().size());
}

}  // namespace kavenda
