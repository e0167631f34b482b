#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <utility>

#include "widgets/errorbox.h"

namespace widgets {

// No error may unwind through Qt's own frames (signal activation, event
// delivery): Qt Widgets is built without unwinding cleanups, and the state it
// keeps across an emission would be left as the unwinding found it. So every
// handler of the programs runs under a guard at its own edge: a
// torvane::Error or std::exception it raises ends the handler there and is
// shown in the standard error box; the program goes on with the next event.
// Within a handler errors travel as usual, up to the handler's own edge: a
// nested call that must abort its caller (the collision rules inside the
// tick) is not guarded itself.

// The text a caught error carries: a torvane::Error's message, or what() of
// any other exception.
QString errorMessage(const std::exception& error);

// Runs `handler` and returns the message of the error it raised, nothing when
// it ran through. For an edge that does more than show the box (the
// cadencer stops first).
template <class Handler>
std::optional<QString> failureOf(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        return errorMessage(error);
    }
    return std::nullopt;
}

// Runs `handler` at an edge (an event override, a filter, a creation
// handler): an error it raises is shown in the error box, once the error
// itself is gone. False when it failed.
template <class Handler>
bool runGuarded(Handler&& handler)
{
    if (const std::optional<QString> failure = failureOf(std::forward<Handler>(handler))) {
        montreErreur(*failure);
        return false;
    }
    return true;
}

namespace detail {

template <class F, class Signature>
struct Guard;

// The wrapper takes exactly the handler's parameters, so that connect()
// hands it as many of the signal's arguments as the handler wants.
template <class F, class R, class C, class... Args>
struct Guard<F, R (C::*)(Args...) const> {
    static auto wrap(F f)
    {
        return [f = std::move(f)](Args... args) mutable {
            runGuarded([&] { f(std::forward<Args>(args)...); });
        };
    }
};

template <class F, class R, class C, class... Args>
struct Guard<F, R (C::*)(Args...)> : Guard<F, R (C::*)(Args...) const> {};

} // namespace detail

// A handler for connect(), run under runGuarded with the signal's arguments:
//   connect(b, &QPushButton::clicked, this, guarded(this, &TForm1::bquitterClick));
//   connect(e, &QLineEdit::returnPressed, this, guarded([this] { valide(); }));
// Keep the receiver as connect's context, so the connection goes with it.
template <class T, class Owner, class R, class... Args>
auto guarded(T* object, R (Owner::*method)(Args...))
{
    return [object, method](Args... args) {
        runGuarded([&] { (object->*method)(std::forward<Args>(args)...); });
    };
}

// A lambda or other functor, of one fixed signature.
template <class F>
auto guarded(F handler)
{
    return detail::Guard<F, decltype(&F::operator())>::wrap(std::move(handler));
}

} // namespace widgets
