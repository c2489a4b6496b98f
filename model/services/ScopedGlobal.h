#pragma once

/** Points one of the program's global object pointers (messageQueue, oscCom, oscSub, ...) at an
    object for the guard's lifetime, then puts back what it held before. An owner that installs
    its objects this way cannot leave a pointer behind to an object that is gone; declared after
    the object it installs, the guard clears the pointer before the object dies. */
template <typename Object>
class ScopedGlobal
{
public:
    ScopedGlobal (Object*& globalPointer, Object* object) noexcept
        : pointer (globalPointer), previous (globalPointer)
    {
        pointer = object;
    }

    ~ScopedGlobal()
    {
        pointer = previous;
    }

    ScopedGlobal (const ScopedGlobal&) = delete;
    ScopedGlobal& operator= (const ScopedGlobal&) = delete;

private:
    Object*& pointer;
    Object* const previous;
};

// The global's type decides, so a derived object installs as its base.
template <typename Object, typename Derived>
ScopedGlobal (Object*&, Derived*) -> ScopedGlobal<Object>;
