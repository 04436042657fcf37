#pragma once
// No exception may unwind through Qt: every Qt override of the control layer runs its
// body through GuardEvent, which hands an exception to Application->HandleException
// (an error box with the exception's message) and returns normally.
#include <exception>
#include <utility>

namespace tarvik {

class TObject;

// Shows the exception through Application->HandleException; never throws.
void HandleGuardedException(std::exception_ptr Error, TObject* Sender = nullptr) noexcept;

// Runs Body; true when it finished without an exception.
template <class F>
bool GuardEvent(F&& Body, TObject* Sender = nullptr) noexcept
{
    try {
        std::forward<F>(Body)();
        return true;
    } catch (...) {
        HandleGuardedException(std::current_exception(), Sender);
        return false;
    }
}

} // namespace tarvik
