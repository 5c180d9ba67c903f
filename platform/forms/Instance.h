#pragma once
// One running copy of the program per settings file.
//
// The first start holds a lock named after the file for as long as it runs (the system lets it go
// however the process ends, a kill -9 included, so a dead copy never blocks the next start) and
// listens on a socket beside it, in the user's runtime folder, that only the user may reach. A later
// start with the same file finds the lock held, asks the running copy to come forward through the
// socket, and ends. Copies with settings files of their own run side by side.

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Classes.h"

class QSocketNotifier;

class TSingleInstance : public TComponent {
public:
    // key: the settings file's path; paths naming the same file (through links, "..") are one key.
    TSingleInstance(TComponent* owner, const std::string& key);
    ~TSingleInstance() override;

    // True for the copy that runs: no other holds the key (or the runtime folder cannot hold the lock,
    // and then every copy runs). False for a later start, which has asked the running copy to come
    // forward and waited at most a second for it to say so.
    bool First() const { return FFirst; }

    // In the copy that runs: another start asked it to come forward. Runs from the message loop,
    // through the application's dispatch point.
    std::function<void(TObject* sender)> OnActivate;

    // Where the lock and the socket of a key live: the runtime folder, and a name made from the file's
    // canonical path.
    static std::string LockPath(const std::string& key);
    static std::string SocketPath(const std::string& key);

private:
    void Accept();

    bool FFirst = true;
    int FLock = -1;
    int FSocket = -1;
    std::string FSocketPath;
    std::unique_ptr<QSocketNotifier> FListener;
};
