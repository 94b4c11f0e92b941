#pragma once

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

// A disk that fills up at `bytes`: while it lives, a write that would make a file of this
// process longer fails with EFBIG, as one on a full disk fails with ENOSPC. It lowers the
// process's file size limit (RLIMIT_FSIZE) and ignores SIGXFSZ, which would end the process;
// both come back at its end. Keep what runs under it short: the test's own log, should it go
// to a file, is limited too.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes)
    {
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool ok() const { return m_ok; }

    // The same for a program the process starts.
    static void forChild(QProcess &process, rlim_t bytes)
    {
        process.setChildProcessModifier([bytes] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit {};
            if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
                limit.rlim_cur = bytes;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
    }

private:
    rlimit m_before {};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};
