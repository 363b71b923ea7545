#include "ui/dialogs.h"
#include "ui/file_problem.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kavenda {
namespace {

TEST(FileFilters, DescriptionPatternPairsBecomeQtFilters)
{
    EXPECT_EQ(qtFileFilter("Bitmap (*.bmp)|*.bmp"), "Bitmap (*.bmp)");
    EXPECT_EQ(qtFileFilter("Bitmap (*.bmp)|*.bmp|PNG image (*.png)|*.png"),
              "Bitmap (*.bmp);;PNG image (*.png)");
    EXPECT_EQ(qtFileFilter("Comma Delimited|*.csv;*.txt"), "Comma Delimited (*.csv *.txt)");
}

TEST(FileFilters, DefaultExtensionOnlyForNamesWithoutOne)
{
    EXPECT_EQ(withDefaultExtension("/tmp/plot", "bmp"), "/tmp/plot.bmp");
    EXPECT_EQ(withDefaultExtension("/tmp/plot.png", "bmp"), "/tmp/plot.png");
    EXPECT_EQ(withDefaultExtension("/tmp/v1.2/plot", "bmp"), "/tmp/v1.2/plot.bmp");
}

// The path is quoted, and a line break or another control character in a
// file's name is shown as an escape, so that the reason stays on the path's
// line and the message keeps its lines.
TEST(FileMessages, NameThePathOnOneLine)
{
    EXPECT_EQ(fileProblemLine("/tmp/a b/plot.bmp", "File too large"), "'/tmp/a b/plot.bmp': File too large");
    EXPECT_EQ(fileProblemLine("/tmp/two\nlines\r\x1b.bmp", "File too large"),
              "'/tmp/two\\x0alines\\x0d\\x1b.bmp': File too large");
    EXPECT_EQ(fileProblemLine(QString(), "No file name was given."), "No file name was given.");
}

constexpr char kReadError[] = "The file cannot be read.";

// A socket bound to a path leaves a socket file there.
QString makeSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return QString();
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound ? path : QString();
}

class FileDialogTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QFileInfo(directory.filePath(name)).absoluteFilePath(); }
    QString folder() const { return QFileInfo(directory.path()).absoluteFilePath(); }

    std::optional<QString> open(const QString& answer, const QString& initialDirectory = QString())
    {
        fake.fileAnswers.push_back(answer);
        return askOpenFile(nullptr, initialDirectory, "user.csv", "Comma-Delimited (*.csv)|*.csv", "csv", true,
                           kReadError);
    }

    FakeDialogs fake;
    QTemporaryDir directory;
};

// The first file dialog of a run starts in the home folder, each later one
// in the folder of the last file chosen, saved or opened, in any window;
// a folder the caller names (that of a job file) comes first.
TEST_F(FileDialogTest, StartsWhereTheLastFileWasChosenElseAtHome)
{
    QTemporaryDir other;
    const QString otherFolder = QFileInfo(other.path()).absoluteFilePath();
    fake.fileAnswers.push_back(path("plot"));
    ASSERT_EQ(askSaveFile(nullptr, QString(), "Bitmap (*.bmp)|*.bmp", "bmp"), path("plot.bmp"));
    EXPECT_EQ(open(path("user.csv")), path("user.csv"));
    open(path("user.csv"), otherFolder);
    fake.fileAnswers.push_back(std::nullopt);
    askSaveFile(nullptr, other.filePath("job.csv"), "Comma-Delimited (*.csv)|*.csv", "csv");

    ASSERT_EQ(fake.saveRequests.size(), 2u);
    ASSERT_EQ(fake.openRequests.size(), 2u);
    EXPECT_EQ(fake.saveRequests[0].initialDirectory, QDir::homePath());
    EXPECT_EQ(fake.openRequests[0].initialDirectory, folder());
    EXPECT_EQ(fake.openRequests[1].initialDirectory, otherFolder);
    EXPECT_EQ(fake.saveRequests[1].initialDirectory, otherFolder);
    EXPECT_EQ(fake.saveRequests[1].fileName, "job.csv");
    EXPECT_EQ(fileDialogFolder(), folder()) << "a cancelled dialog chose nothing";
}

// A folder chosen and then removed is no place to start.
TEST_F(FileDialogTest, ARemovedFolderIsForgotten)
{
    QTemporaryDir gone;
    open(gone.filePath("user.csv"));
    ASSERT_TRUE(gone.remove());
    EXPECT_EQ(fileDialogFolder(), QDir::homePath());
}

struct SpecialOpenCase {
    const char* name;
    // Makes something that is not a file; returns its path, empty on failure.
    std::function<QString(const QTemporaryDir&)> make;
    const char* reason;
};

class OpenASpecialFile : public FileDialogTest, public ::testing::WithParamInterface<SpecialOpenCase> {};

// A named pipe, a device or a socket is refused as soon as it is chosen,
// without being opened: a named pipe with no program writing into it would
// keep whoever opened it waiting.
TEST_P(OpenASpecialFile, IsRefusedAtOnceWithAMessage)
{
    const QString special = GetParam().make(directory);
    ASSERT_FALSE(special.isEmpty());
    EXPECT_EQ(open(special), std::nullopt);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, QString(kReadError) + "\r'" + special + "': " + GetParam().reason);
    EXPECT_EQ(fake.messages[0].title, "File Read Error");
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::error);
    EXPECT_EQ(fileDialogFolder(), QDir::homePath()) << "the next dialog does not start beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenASpecialFile,
    ::testing::Values(SpecialOpenCase{"namedPipe",
                                      [](const QTemporaryDir& directory) {
                                          const QString pipe = directory.filePath("user.csv");
                                          return mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0 ? pipe
                                                                                                       : QString();
                                      },
                                      "it is a named pipe, not a file"},
                      SpecialOpenCase{"linkToAPipe",
                                      [](const QTemporaryDir& directory) {
                                          const QString pipe = directory.filePath("pipe");
                                          const QString link = directory.filePath("user.csv");
                                          return mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0
                                                         && QFile::link(pipe, link)
                                                     ? link
                                                     : QString();
                                      },
                                      "it is a named pipe, not a file"},
                      SpecialOpenCase{"device", [](const QTemporaryDir&) { return QString("/dev/zero"); },
                                      "it is a device, not a file"},
                      SpecialOpenCase{"socket",
                                      [](const QTemporaryDir& directory) {
                                          return makeSocket(directory.filePath("user.csv"));
                                      },
                                      "it is a socket, not a file"}),
    rowName);

// Files and folders go to the window, which reads them or reports why not.
TEST_F(FileDialogTest, FilesAndFoldersAreNotRefused)
{
    QFile file(directory.filePath("user.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(open(path("user.csv")), path("user.csv"));
    EXPECT_EQ(open(folder()), folder());
    EXPECT_EQ(open(path("missing.csv")), path("missing.csv"));
    EXPECT_TRUE(fake.messages.empty());
}

struct SavePathCase {
    const char* name;
    const char* typed;
    const char* type;        // the extension of the file type chosen
    const char* existing;    // a file in the folder, or nullptr
    const char* path;        // the path answered
};

class SavePath : public FileDialogTest, public ::testing::WithParamInterface<SavePathCase> {};

// The extension of the type chosen, or else the default, goes on a name
// typed without one; an old file at the path that comes out is asked about
// (answered Yes here).
TEST_P(SavePath, IsTheNameWithTheExtensionOfTheTypeChosen)
{
    const SavePathCase& c = GetParam();
    if (c.existing) {
        QFile file(directory.filePath(c.existing));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fake.fileAnswers.push_back(path(c.typed));
    fake.chosenTypes.push_back(c.type);
    fake.questionAnswers.push_back(true);
    EXPECT_EQ(askSaveFile(nullptr, QString(), "Bitmap (*.bmp)|*.bmp|All files (*)|*", "bmp"), path(c.path));
    EXPECT_EQ(fake.questions.size(), c.existing && QString(c.existing) == c.path ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SavePath,
    ::testing::Values(SavePathCase{"typeExtension", "plot", "png", nullptr, "plot.png"},
                      SavePathCase{"defaultForATypeWithout", "plot", "", nullptr, "plot.bmp"},
                      SavePathCase{"typedExtensionKept", "plot.svg", "bmp", nullptr, "plot.svg"},
                      SavePathCase{"dottedFolderName", "v1.2/plot", "bmp", nullptr, "v1.2/plot.bmp"},
                      SavePathCase{"oldFileAsked", "plot", "bmp", "plot.bmp", "plot.bmp"},
                      SavePathCase{"extensionlessFileNotChosen", "plot", "bmp", "plot", "plot.bmp"}),
    rowName);

// An empty name comes back empty, for the window to report; it never
// becomes ".bmp".
TEST_F(FileDialogTest, AnEmptyNameStaysEmpty)
{
    fake.fileAnswers.push_back(QString());
    EXPECT_EQ(askSaveFile(nullptr, QString(), "Bitmap (*.bmp)|*.bmp", "bmp"), QString());
    EXPECT_TRUE(fake.questions.empty());
}

}  // namespace
}  // namespace kavenda
