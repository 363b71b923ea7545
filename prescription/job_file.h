#pragma once

#include "prescription/entry_fields.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kavenda {

// The jobs of a jobs file as the prescription window steps through them.
// The file is read whole when it is opened (up to kJobsFileLimit) and each
// row checked; a job is read again from its row when it is shown, so the
// memory a file takes is its text and a few numbers a row. Jobs are numbered
// from 1 in file order, the header not counted, as kavenda-calc numbers them.
class JobFile {
public:
    // A job that can be read, and where its row lies in the text.
    struct Job {
        int number;
        std::size_t begin;
        std::size_t end;
    };
    // A job that cannot be read, with the line its row starts on and why.
    struct UnreadJob {
        int number;
        std::size_t line;
        std::string reason;
    };
    // The unread jobs kept with their reasons; the rest are only counted.
    static constexpr std::size_t kKeptReasons = 10;

    // Reads and checks the file. Throws JobFileError saying what is wrong
    // when the file cannot be read (UTF-16 and NUL bytes among the reasons)
    // or is over its limit, is empty, has a bad header, or holds no job that
    // can be read (then the first job's reason, its line named).
    explicit JobFile(const std::filesystem::path& path);

    // Every job row of the file, read or not.
    int jobCount() const { return jobCount_; }
    // The jobs that can be read, in file order; never empty.
    const std::vector<Job>& jobs() const { return jobs_; }
    // The inputs of a job, as the window's fields show them once typed in.
    JobInputs inputs(const Job& job) const;

    // The first kKeptReasons jobs that cannot be read, and how many there are.
    const std::vector<UnreadJob>& unreadJobs() const { return unread_; }
    int unreadCount() const { return unreadCount_; }

private:
    std::string text_;
    std::vector<std::string> columns_;
    std::vector<Job> jobs_;
    std::vector<UnreadJob> unread_;
    int jobCount_ = 0;
    int unreadCount_ = 0;
};

}  // namespace kavenda
