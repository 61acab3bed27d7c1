#pragma once
// The activation discipline for GL work outside the viewport's set-up and
// render events: activation binds a (surface, context) pair to the calling
// thread and counts nesting; deactivation counts down and unbinds at zero. A
// process-wide list, under a lock, keeps a context from being bound in two
// threads at once. Every violation throws vt::Error with its fixed text and
// leaves the counts as they were.
#include <functional>

namespace vt {

class ContextActivation {
public:
    // Makes the pair current (both non-null) or releases the current one
    // (both null); returns false when the platform refuses.
    using Bind = std::function<bool(void* surface, void* context)>;

    // "DC must not be 0", "RC must not be 0", "Incoherent DC/RC pair.",
    // "Rendering context already active in another thread.",
    // "wglMakeCurrent failed".
    static void activate(void* surface, void* context, const Bind& bind);
    // "Unbalanced deactivation.", "wglMakeCurrent failed".
    static void deactivate(const Bind& bind);
    // Nesting depth in the calling thread.
    static int depth();
};

} // namespace vt
