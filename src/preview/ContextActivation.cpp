/*
 * Binds rendering contexts to threads through a caller-supplied bind callback, counting nested
 * activations per thread. Only the outermost activate binds and records the context in
 * boundContexts, which is shared by all threads under boundLock and keeps one context from being
 * bound in two threads; inner calls must name the same surface and context and only raise depth.
 */
#include "veltrano/preview/ContextActivation.h"

#include "veltrano/core/Error.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace vt {

namespace {

struct ThreadBinding {
    void* surface = nullptr;
    void* context = nullptr;
    int depth = 0;
};

thread_local ThreadBinding current;

std::mutex boundLock;
std::vector<void*> boundContexts; // contexts bound in any thread

} // namespace

void ContextActivation::activate(void* surface, void* context, const Bind& bind) {
    if (!surface) throw Error("DC must not be 0");
    if (!context) throw Error("RC must not be 0");
    if (current.depth > 0) {
        if (current.surface != surface || current.context != context) throw Error("Incoherent DC/RC pair.");
        ++current.depth;
        return;
    }
    std::lock_guard<std::mutex> lock(boundLock);
    if (std::find(boundContexts.begin(), boundContexts.end(), context) != boundContexts.end())
        throw Error("Rendering context already active in another thread.");
    // Binding before recording means a failed bind leaves boundContexts and current unchanged.
    if (!bind(surface, context)) throw Error("wglMakeCurrent failed");
    boundContexts.push_back(context);
    current = {surface, context, 1};
}

void ContextActivation::deactivate(const Bind& bind) {
    if (current.depth <= 0) throw Error("Unbalanced deactivation.");
    if (current.depth > 1) {
        --current.depth;
        return;
    }
    std::lock_guard<std::mutex> lock(boundLock);
    if (!bind(nullptr, nullptr)) throw Error("wglMakeCurrent failed");
    // Only the outermost deactivate unbinds and frees the context for other threads.
    boundContexts.erase(std::remove(boundContexts.begin(), boundContexts.end(), current.context), boundContexts.end());
    current = {};
}

int ContextActivation::depth() { return current.depth; }

} // namespace vt
