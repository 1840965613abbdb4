// Obstacles to writing for the tests of full disks and folders that may not be written, made
// so that they hold also when the tests run as root in a container (CI), where permission bits
// alone stop nobody and no file system can be mounted:
// - GeenSchrijfrecht takes the write bits off a folder and, for root, takes the power to pass
//   over permission bits out of this thread's effective capabilities, so the bits count as for
//   an ordinary user. The calling thread is the one that opens the files.
// - VolleSchijf lowers the process's file-size limit to nothing: every write into a regular
//   file fails (EFBIG) as on a disk without room, while files may still be opened and created.
//   Given room, a file may still be written up to that many bytes: a disk that fills during a
//   run rather than before it.
// Both undo themselves when they go out of scope.
#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace kpwtest {

class GeenSchrijfrecht {
public:
    explicit GeenSchrijfrecht(std::filesystem::path map)
        : m_map(std::move(map)), m_rechten(std::filesystem::status(m_map).permissions())
    {
        std::filesystem::permissions(m_map, std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                                                | std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        zetOverride(false);
    }
    ~GeenSchrijfrecht()
    {
        zetOverride(true);
        std::filesystem::permissions(m_map, m_rechten);
    }
    GeenSchrijfrecht(const GeenSchrijfrecht&) = delete;
    GeenSchrijfrecht& operator=(const GeenSchrijfrecht&) = delete;

private:
    // Takes CAP_DAC_OVERRIDE out of, or back into, the effective set of this thread; it stays
    // in the permitted set, so it can come back. Nothing changes for a process without it.
    static void zetOverride(bool aan)
    {
        __user_cap_header_struct kop{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &kop, data) != 0)
            return;
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        if (aan)
            data[0].effective |= data[0].permitted & bit;
        else
            data[0].effective &= ~bit;
        (void)::syscall(SYS_capset, &kop, data);
    }

    std::filesystem::path m_map;
    std::filesystem::perms m_rechten;
};

class VolleSchijf {
public:
    explicit VolleSchijf(rlim_t ruimte = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_grens);
        m_signaal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit vol = m_grens;
        vol.rlim_cur = ruimte;
        ::setrlimit(RLIMIT_FSIZE, &vol);
    }
    ~VolleSchijf()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_grens);
        std::signal(SIGXFSZ, m_signaal);
    }
    VolleSchijf(const VolleSchijf&) = delete;
    VolleSchijf& operator=(const VolleSchijf&) = delete;

private:
    rlimit m_grens{};
    void (*m_signaal)(int) = SIG_DFL;
};

} // namespace kpwtest
