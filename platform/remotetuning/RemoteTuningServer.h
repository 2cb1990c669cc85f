#pragma once

#include <sys/types.h>

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

// The server end of the remote tuning link: a Unix stream socket in a folder only this user can
// enter. Clients of the same user are served one at a time; a waiting client queues until the one
// being served leaves. The worker thread waits in AcceptClient and ReadSome; another thread may
// write to the client and interrupt the waits.
class RemoteTuningServer
{
public:
    static constexpr const char* kSocketName = "test";

    RemoteTuningServer();
    ~RemoteTuningServer();
    RemoteTuningServer(const RemoteTuningServer&) = delete;
    RemoteTuningServer& operator=(const RemoteTuningServer&) = delete;

    // $XDG_RUNTIME_DIR/rxdesk when the variable is set, else /tmp/rxdesk-<uid>.
    static std::string DefaultFolder();

    // Makes the folder private (created 0700; an existing one must be a real folder of ours and
    // is narrowed to 0700), replaces a stale socket and listens on "<folder>/test" (0600).
    // False when any step fails or another server is already listening there.
    bool Listen(const std::string& folder);
    bool Listening() const { return listenFd_ >= 0; }
    const std::string& SocketPath() const { return path_; }

    // Waits for the next client whose user is ours; other users' connections are closed at
    // once. False when interrupted or the socket failed.
    bool AcceptClient();
    // Waits for bytes from the client and reads at most n of them. 0 when the client left, the
    // read failed or the wait was interrupted.
    std::size_t ReadSome(unsigned char* buffer, std::size_t n);
    // Writes without waiting; the number of bytes the socket took (0 without a client).
    std::size_t WriteClient(const void* bytes, std::size_t n);
    void DropClient();
    bool HasClient() const;

    // Ends the current and every later wait until Close.
    void Interrupt();
    // Closes the client, the socket and the wake-up channel and removes the socket file.
    void Close();

    // The user id of the process at the other end of a connected Unix socket.
    static std::optional<uid_t> PeerUid(int fd);
    // Remote tuning is for this user's own programs only.
    static bool PeerAllowed(uid_t peer, uid_t own) { return peer == own; }
    // Creates or checks a folder as Listen does; false when it is not safe to use.
    static bool MakePrivateFolder(const std::string& folder);

private:
    // Waits until fd is readable (true) or the wake-up channel fires or the wait fails (false).
    bool WaitReadable(int fd, int timeoutMs = -1) const;

    int listenFd_ = -1;
    int wakeFd_ = -1;
    int clientFd_ = -1;
    mutable std::mutex clientLock_; // clientFd_ against a write from another thread
    std::string path_;
};
