#pragma once

#include "model/fileaccess/FileSystemCalls.h"

#include <cerrno>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/** Every call the file-access library makes to the system, counted while a save runs, with
    something done at one of them: a change to the files right before it, or the call failing. A
    step of a save, made certain rather than raced. */
namespace saveBench
{
    /** While it lives, every call the file-access library makes to the system is counted (the
        system's own calls made), and right before the call numbered at (from 1) action runs,
        once; where failure is not 0, that call then fails with it as its error instead of being
        made. */
    class AtCall
    {
    public:
        AtCall (int at, std::function<void()> action, int failure = 0)
        {
            state() = { 0, at, std::move (action), failure, {} };
            auto& calls = fileAccess::systemCalls();
            using fileAccess::SystemCalls;
            calls.openAt = Counted<decltype (calls.openAt)>::call<&SystemCalls::openAt, 0>;
            calls.statAt = Counted<decltype (calls.statAt)>::call<&SystemCalls::statAt, 1>;
            calls.accessAt = Counted<decltype (calls.accessAt)>::call<&SystemCalls::accessAt, 2>;
            calls.readLinkAt = Counted<decltype (calls.readLinkAt)>::call<&SystemCalls::readLinkAt, 3>;
            calls.makeFolderAt = Counted<decltype (calls.makeFolderAt)>::call<&SystemCalls::makeFolderAt, 4>;
            calls.renameAt = Counted<decltype (calls.renameAt)>::call<&SystemCalls::renameAt, 5>;
            calls.linkAt = Counted<decltype (calls.linkAt)>::call<&SystemCalls::linkAt, 6>;
            calls.unlinkAt = Counted<decltype (calls.unlinkAt)>::call<&SystemCalls::unlinkAt, 7>;
            calls.read = Counted<decltype (calls.read)>::call<&SystemCalls::read, 8>;
            calls.write = Counted<decltype (calls.write)>::call<&SystemCalls::write, 9>;
            calls.fsync = Counted<decltype (calls.fsync)>::call<&SystemCalls::fsync, 10>;
            calls.lock = Counted<decltype (calls.lock)>::call<&SystemCalls::lock, 11>;
            calls.fileSystemOf = Counted<decltype (calls.fileSystemOf)>::call<&SystemCalls::fileSystemOf, 12>;
            calls.changeOwner = Counted<decltype (calls.changeOwner)>::call<&SystemCalls::changeOwner, 13>;
            calls.changeMode = Counted<decltype (calls.changeMode)>::call<&SystemCalls::changeMode, 14>;
            calls.getNamedAttribute = Counted<decltype (calls.getNamedAttribute)>::call<&SystemCalls::getNamedAttribute, 15>;
            calls.listNamedAttributes = Counted<decltype (calls.listNamedAttributes)>::call<&SystemCalls::listNamedAttributes, 16>;
            calls.getAttribute = Counted<decltype (calls.getAttribute)>::call<&SystemCalls::getAttribute, 17>;
            calls.listAttributes = Counted<decltype (calls.listAttributes)>::call<&SystemCalls::listAttributes, 18>;
            calls.setAttribute = Counted<decltype (calls.setAttribute)>::call<&SystemCalls::setAttribute, 19>;
            calls.removeAttribute = Counted<decltype (calls.removeAttribute)>::call<&SystemCalls::removeAttribute, 20>;
            calls.readSystemFile = Counted<decltype (calls.readSystemFile)>::call<&SystemCalls::readSystemFile, 21>;
        }

        ~AtCall()
        {
            fileAccess::systemCalls() = fileAccess::realSystemCalls();
            state() = {};
        }

        /** The calls made so far. */
        int calls() const { return state().count; }

        /** The name of the call numbered at (from 1), once it was made; empty before. */
        std::string nameOf (int at) const
        {
            const auto& made = state().made;
            return at >= 1 && (size_t) at <= made.size() ? names[made[(size_t) at - 1]] : std::string();
        }

        AtCall (const AtCall&) = delete;
        AtCall& operator= (const AtCall&) = delete;

    private:
        static constexpr const char* names[] = { "openAt", "statAt", "accessAt", "readLinkAt", "makeFolderAt", "renameAt", "linkAt",
                                                 "unlinkAt", "read", "write", "fsync", "lock", "fileSystemOf", "changeOwner",
                                                 "changeMode", "getNamedAttribute", "listNamedAttributes", "getAttribute",
                                                 "listAttributes", "setAttribute", "removeAttribute", "readSystemFile" };

        struct State
        {
            int count = 0;
            int at = 0;
            std::function<void()> action;
            int failure = 0;
            std::vector<int> made;
        };

        static State& state()
        {
            static State current;
            return current;
        }

        template <typename Pointer>
        struct Counted;

        template <typename Result, typename... Arguments>
        struct Counted<Result (*) (Arguments...)>
        {
            using Pointer = Result (*) (Arguments...);

            template <Pointer fileAccess::SystemCalls::*member, int kind>
            static Result call (Arguments... arguments)
            {
                auto& current = state();
                current.made.push_back (kind);

                if (++current.count == current.at)
                {
                    if (current.action)
                    {
                        const int error = errno;
                        current.action();
                        errno = error;
                    }

                    if (current.failure != 0)
                    {
                        errno = current.failure;

                        if constexpr (std::is_same_v<Result, bool>)
                            return false;
                        else
                            return (Result) -1;
                    }
                }

                return (fileAccess::realSystemCalls().*member) (arguments...);
            }
        };
    };

    /** Right before the call numbered at (from 1), action runs, once. */
    class BeforeCall : public AtCall
    {
    public:
        BeforeCall (int at, std::function<void()> action) : AtCall (at, std::move (action)) {}
    };

    /** The call numbered at (from 1) fails with the error given, as a failing drive or a full
        disk would make it fail. */
    class FailingCall : public AtCall
    {
    public:
        FailingCall (int at, int error) : AtCall (at, {}, error) {}
    };
}
