#pragma once

#include <array>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/** The calling thread as an ordinary user sees files: without the capabilities that let root
    write, read or change files it does not own (the effective set loses them, the permitted set
    keeps them, so they come back at the end). Capabilities belong to a thread, so the rest of the
    process keeps them meanwhile. Does nothing for a thread that has none of them. */
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        if (get (saved))
        {
            auto reduced = saved;
            const auto dropped = bit (CAP_DAC_OVERRIDE) | bit (CAP_DAC_READ_SEARCH) | bit (CAP_FOWNER);
            reduced[0].effective &= ~dropped;
            active = set (reduced);
        }
    }

    ~WithoutPermissionOverride()
    {
        if (active)
            (void) set (saved);
    }

    /** Whether the capabilities could be read and set. */
    bool isActive() const noexcept { return active; }

    WithoutPermissionOverride (const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator= (const WithoutPermissionOverride&) = delete;

private:
    using Sets = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

    static __u32 bit (int capability) noexcept { return 1u << capability; }

    static bool get (Sets& sets) noexcept
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return ::syscall (SYS_capget, &header, sets.data()) == 0;
    }

    static bool set (Sets& sets) noexcept
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return ::syscall (SYS_capset, &header, sets.data()) == 0;
    }

    Sets saved {};
    bool active = false;
};
