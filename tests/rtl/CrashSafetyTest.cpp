// Settings files under a crash or a full disk, as it happens: a child program saves the
// plain INI file, the buffered INI file or the registry file in a loop and is killed
// with SIGKILL at random moments; or it saves under a file size limit that a write
// crosses. Every time, the file must parse and hold one whole generation.
#include "rtl/SettingsTestHelpers.h"
#include "saver/SaveLoop.h"
#include <QDir>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace tarvik;
using namespace tarvik::saveloop;
using namespace tarvik::test;

namespace {

// A running child program whose standard output comes through a pipe.
class TChild {
public:
    explicit TChild(std::vector<std::string> args)
    {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        args.insert(args.begin(), TARVIK_SETTINGS_SAVER);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&fPid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fOut = fds[0];
        if (rc != 0) {
            close(fOut);
            throw std::runtime_error("cannot start " + std::string(TARVIK_SETTINGS_SAVER));
        }
    }
    ~TChild()
    {
        if (fPid > 0) {
            kill(fPid, SIGKILL);
            Wait();
        }
        close(fOut);
    }
    // Reads until Count bytes came or the child closed its output.
    std::string Read(std::size_t count = SIZE_MAX)
    {
        std::string out;
        char buf[256];
        while (out.size() < count) {
            ssize_t n = read(fOut, buf, std::min(sizeof buf, count - out.size()));
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    void Kill() { kill(fPid, SIGKILL); }
    // The wait status.
    int Wait()
    {
        int status = 0;
        if (fPid > 0 && waitpid(fPid, &status, 0) == fPid) fPid = -1;
        return status;
    }

private:
    pid_t fPid = -1;
    int fOut = -1;
};

class CrashSafetyTest : public ::testing::TestWithParam<TKind> {
protected:
    // The INI file, or the registry folder (its file is registry.txt in it).
    String Target() const
    {
        return GetParam() == kRegistry ? fRegistry.Folder() : fRegistry.Folder() + u"/settings.ini";
    }
    std::string TargetFile() const
    {
        return fRegistry.FolderUtf8() + (GetParam() == kRegistry ? "/registry.txt" : "/settings.ini");
    }
    // What a reader sees now, read from the file afresh.
    String Snapshot() const
    {
        fRegistry.Reload();
        return saveloop::Snapshot(GetParam(), Target());
    }
    void Save(int generation, int length) const
    {
        fRegistry.Reload();
        SaveGeneration(GetParam(), Target(), generation, length);
    }
    std::vector<std::string> Args(const char* mode, int length) const
    {
        return {mode, KindName(GetParam()), ToUtf8(Target()), std::to_string(length)};
    }
    QStringList FilesInFolder() const { return QDir(QString::fromStdString(fRegistry.FolderUtf8())).entryList(QDir::Files | QDir::Hidden); }

    TempRegistry fRegistry; // a private folder, also for the registry of this process
};

TEST_P(CrashSafetyTest, KilledWhileSavingLeavesTheOldOrTheNewGeneration)
{
    constexpr int length = 300; // about 20 KB per generation
    constexpr int kills = 24;
    Save(0, length);
    const String even = Snapshot();
    Save(1, length);
    const String odd = Snapshot();
    ASSERT_NE(even, odd);
    Save(2, length);
    ASSERT_EQ(Snapshot(), even);

    std::mt19937 random(20241213u + GetParam());
    int seenEven = 0, seenOdd = 0, savesDone = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        {
            TChild child(Args("loop", length));
            // Sometimes before the first save ends, mostly some saves later, at a random
            // moment inside or between saves.
            std::size_t wanted = std::uniform_int_distribution<int>(0, 3)(random);
            savesDone += static_cast<int>(child.Read(wanted).size());
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)));
            child.Kill();
            int status = child.Wait();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended by itself: " << status;
            savesDone += static_cast<int>(child.Read().size());
        }
        String now;
        ASSERT_NO_THROW(now = Snapshot()) << "the file no longer parses after a kill";
        if (now == even) ++seenEven;
        else if (now == odd) ++seenOdd;
        else FAIL() << "after a kill the file holds neither whole generation:\n" << ToUtf8(now).substr(0, 2000);
    }
    // Both generations were found after kills, so the kills hit a saving program.
    EXPECT_GT(seenEven, 0);
    EXPECT_GT(seenOdd, 0);
    EXPECT_GT(savesDone, kills);
}

TEST_P(CrashSafetyTest, FullDiskDuringSaveRaisesAndKeepsTheOldFile)
{
    Save(0, 20);
    const std::string before = ReadRaw(TargetFile());
    const String old = Snapshot();
    ASSERT_LT(before.size(), 16000u);

    // The new generation is far above the limit; the old file is below it.
    std::vector<std::string> args = Args("full", 4000);
    args.push_back("16384");
    TChild child(args);
    std::string message = child.Read();
    int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the save claimed success, 4: another error; output: " << message;
    EXPECT_NE(message.find(GetParam() == kRegistry ? "registry.txt" : "settings.ini"), std::string::npos)
        << "the error does not name the file: " << message;

    EXPECT_EQ(ReadRaw(TargetFile()), before);
    EXPECT_EQ(Snapshot(), old);
    EXPECT_EQ(FilesInFolder().size(), 1) << "left behind: " << FilesInFolder().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Media, CrashSafetyTest, ::testing::Values(kIni, kMemIni, kRegistry),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
