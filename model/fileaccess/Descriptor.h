#pragma once

#include <utility>

namespace fileAccess
{
    /** Owns an open descriptor (-1 for none) and closes it when it goes. */
    struct Descriptor
    {
        Descriptor() noexcept = default;
        explicit Descriptor (int fdToOwn) noexcept : fd (fdToOwn) {}
        Descriptor (Descriptor&& other) noexcept : fd (std::exchange (other.fd, -1)) {}
        Descriptor (const Descriptor&) = delete;
        Descriptor& operator= (const Descriptor&) = delete;

        Descriptor& operator= (Descriptor&& other) noexcept
        {
            if (this != &other)
            {
                (void) closeNow();
                fd = std::exchange (other.fd, -1);
            }

            return *this;
        }

        ~Descriptor() { (void) closeNow(); }

        bool isOpen() const noexcept { return fd >= 0; }

        /** Closes it now; whether the close succeeded (for a file written to: whether the system
            took every byte), true when there was nothing to close. */
        [[nodiscard]] bool closeNow() noexcept;

        int fd = -1;
    };
}
