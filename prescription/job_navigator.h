#pragma once

#include "prescription/job_file.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace kavenda {

// Steps through the jobs of a jobs file of several jobs: "Job k of n"
// between a Previous and a Next button (Ctrl+PgUp and Ctrl+PgDn in the
// window), passing over jobs that cannot be read. The label adds
// ", changed" while the window's inputs differ from the job's, so that it
// never names a job whose numbers the window does not show. Hidden while no
// such file is open.
class JobNavigator : public QWidget {
    Q_OBJECT
public:
    // Placed by twips in the window, which also takes its keys.
    JobNavigator(QWidget& window, int left, int top, int width, int height);

    // Steps through the file from its first job that can be read; a file of
    // one job closes the navigator, as there is nothing to step to.
    void open(JobFile file, const QString& fileName);
    void close();
    bool isOpen() const { return file_.has_value(); }

    // The job shown, and its inputs; only while open.
    const JobFile::Job& job() const;
    JobInputs jobInputs() const;
    int jobCount() const;

    // Whether the window's inputs still are the job's.
    void setChanged(bool changed);
    QString text() const;

    QPushButton* previousButton() const { return cmdPrevious_; }
    QPushButton* nextButton() const { return cmdNext_; }

signals:
    // A step was made: the window shows jobInputs().
    void stepped();

private:
    void step(int by);
    void update();

    std::optional<JobFile> file_;
    std::size_t index_ = 0;
    bool changed_ = false;
    QPushButton* cmdPrevious_;
    QLabel* lblJob_;
    QPushButton* cmdNext_;
};

}  // namespace kavenda
