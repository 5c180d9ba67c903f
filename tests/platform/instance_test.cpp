// One running copy per settings file: a second start brings the first forward and ends, a killed copy
// blocks nothing, and copies with files of their own run side by side. The later starts are processes
// of their own (instance_probe), as they are on a desktop.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

#include "platform/forms/Instance.h"
#include "tests/platform/EventWait.h"

namespace {

class InstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::string Key(const char* name = "Dovrane.ini") { return folder.filePath(name).toStdString(); }

    // Starts a copy keyed by key; its first line says "first" or "second".
    std::unique_ptr<QProcess> Start(const std::string& key) {
        auto probe = std::make_unique<QProcess>();
        probe->start(INSTANCE_PROBE_PATH, {QString::fromStdString(key)});
        EXPECT_TRUE(probe->waitForStarted());
        return probe;
    }
    static std::string FirstLine(QProcess& probe) {
        EXPECT_TRUE(RunUntil([&] { return probe.canReadLine() || probe.state() == QProcess::NotRunning; }));
        return probe.readLine().trimmed().toStdString();
    }
    static bool Ended(QProcess& probe) {
        return RunUntil([&] { return probe.state() == QProcess::NotRunning; });
    }
};

TEST_F(InstanceTest, ASecondStartBringsTheRunningCopyForwardAndEnds) {
    TSingleInstance running(nullptr, Key());
    ASSERT_TRUE(running.First());
    int activations = 0;
    running.OnActivate = [&](TObject* sender) {
        EXPECT_EQ(sender, &running);
        ++activations;
    };

    auto second = Start(Key());
    EXPECT_EQ(FirstLine(*second), "second");
    ASSERT_TRUE(Ended(*second));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(activations, 1);

    // The socket is the user's alone.
    struct stat info {};
    ASSERT_EQ(::stat(TSingleInstance::SocketPath(Key()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

TEST_F(InstanceTest, CopiesWithSettingsFilesOfTheirOwnRunSideBySide) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("other"));
    TSingleInstance running(nullptr, Key());
    int activations = 0;
    running.OnActivate = [&](TObject*) { ++activations; };

    auto other = Start(Key("other/Dovrane.ini"));
    EXPECT_EQ(FirstLine(*other), "first");
    other->closeWriteChannel(); // lets it end
    ASSERT_TRUE(Ended(*other));
    EXPECT_EQ(activations, 0);
}

TEST_F(InstanceTest, AKilledCopyNeverBlocksTheNextStart) {
    auto killed = Start(Key());
    ASSERT_EQ(FirstLine(*killed), "first");
    ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
    ASSERT_TRUE(Ended(*killed));
    ASSERT_TRUE(QFile::exists(QString::fromStdString(TSingleInstance::SocketPath(Key())))); // left behind

    TSingleInstance next(nullptr, Key());
    EXPECT_TRUE(next.First());
    int activations = 0;
    next.OnActivate = [&](TObject*) { ++activations; };
    auto second = Start(Key());
    EXPECT_EQ(FirstLine(*second), "second");
    ASSERT_TRUE(Ended(*second));
    EXPECT_EQ(activations, 1);
}

TEST_F(InstanceTest, EveryPathOfOneFileIsOneKey) {
    QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir("sub"));
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath("link")));
    const std::string lock = TSingleInstance::LockPath(Key());
    for (const char* same : {"./Dovrane.ini", "sub/../Dovrane.ini", "link/Dovrane.ini"})
        EXPECT_EQ(TSingleInstance::LockPath(Key(same)), lock) << same;
    EXPECT_NE(TSingleInstance::LockPath(Key("sub/Dovrane.ini")), lock);
    EXPECT_EQ(TSingleInstance::SocketPath(Key()).substr(0, lock.size() - 5), lock.substr(0, lock.size() - 5));
}

} // namespace
