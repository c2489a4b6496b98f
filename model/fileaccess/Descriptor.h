#pragma once

#include <juce_core/juce_core.h>

#include <utility>

namespace fileAccess
{
    /** Owns an open descriptor (-1 for none) and closes it when it goes. */
    struct Descriptor
    {
        Descriptor() noexcept = default;
        explicit Descriptor (int fdToOwn) noexcept : fd (fdToOwn) {}
        Descriptor (Descriptor&& other) noexcept : fd (std::exchange (other.fd, -1)) {}

        Descriptor& operator= (Descriptor&& other) noexcept
        {
            if (this != &other)
            {
                closeNow();
                fd = std::exchange (other.fd, -1);
            }

            return *this;
        }

        ~Descriptor() { closeNow(); }

        /** Closes it now; the close's result (0, or -1 with errno set). */
        int closeNow() noexcept;

        int fd = -1;

        JUCE_DECLARE_NON_COPYABLE (Descriptor)
    };
}
