// The activation discipline for GL work outside the viewport's events, with a
// recording binder in place of the platform.
#include "veltrano/preview/ContextActivation.h"

#include "veltrano/core/Error.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vt {
namespace {

// Stands in for the platform call: records every surface/context pair it is asked to bind and
// reports failure while refuse is set.
struct Binder {
    std::vector<std::pair<void*, void*>> calls;
    bool refuse = false;
    // The returned lambda holds this, so the Binder must outlive every activate or deactivate that
    // uses it.
    ContextActivation::Bind fn() {
        return [this](void* s, void* c) {
            calls.emplace_back(s, c);
            return !refuse;
        };
    }
};

// Only the addresses are used, as distinct non-null surface and context pointers.
int surfaceA, surfaceB, contextA, contextB;

// Fails the test if f returns; any exception other than Error propagates.
void expectError(const std::function<void()>& f, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no error, expected " << text;
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }
}

// ContextActivation keeps static state, so each test must end at depth 0 or the next test starts
// nested.
TEST(ContextActivation, NestingBindsOnceAndNeedsAsManyDeactivations) {
    Binder b;
    ContextActivation::activate(&surfaceA, &contextA, b.fn());
    ContextActivation::activate(&surfaceA, &contextA, b.fn());
    EXPECT_EQ(ContextActivation::depth(), 2);
    ContextActivation::deactivate(b.fn());
    // The first deactivation only lowers the depth; the unbind with null pointers waits for the
    // last one.
    EXPECT_EQ(b.calls.size(), 1u); // still bound
    ContextActivation::deactivate(b.fn());
    ASSERT_EQ(b.calls.size(), 2u);
    EXPECT_EQ(b.calls[1], (std::pair<void*, void*>{nullptr, nullptr}));
    EXPECT_EQ(ContextActivation::depth(), 0);
}

TEST(ContextActivation, ViolationsStopWithTheirTexts) {
    Binder b;
    expectError([&] { ContextActivation::activate(nullptr, &contextA, b.fn()); }, "DC must not be 0");
    expectError([&] { ContextActivation::activate(&surfaceA, nullptr, b.fn()); }, "RC must not be 0");
    expectError([&] { ContextActivation::deactivate(b.fn()); }, "Unbalanced deactivation.");

    ContextActivation::activate(&surfaceA, &contextA, b.fn());
    // Changing either the surface or the context while a pair is active throws and leaves the
    // depth at 1.
    expectError([&] { ContextActivation::activate(&surfaceB, &contextA, b.fn()); }, "Incoherent DC/RC pair.");
    expectError([&] { ContextActivation::activate(&surfaceA, &contextB, b.fn()); }, "Incoherent DC/RC pair.");
    EXPECT_EQ(ContextActivation::depth(), 1);

    // The same context cannot be bound in a second thread meanwhile.
    std::string otherThread;
    // The depth counts per thread, but an active context is seen from every thread.
    std::thread([&] {
        Binder other;
        try {
            ContextActivation::activate(&surfaceA, &contextA, other.fn());
        } catch (const Error& e) {
            otherThread = e.what();
        }
    }).join();
    EXPECT_EQ(otherThread, "Rendering context already active in another thread.");
    ContextActivation::deactivate(b.fn());

    b.refuse = true;
    // When the binder refuses, activation throws and the depth stays 0.
    expectError([&] { ContextActivation::activate(&surfaceB, &contextB, b.fn()); }, "wglMakeCurrent failed");
    EXPECT_EQ(ContextActivation::depth(), 0);
    // Once released, another thread may bind the context.
    bool bound = false;
    std::thread([&] {
        Binder other;
        ContextActivation::activate(&surfaceA, &contextA, other.fn());
        bound = ContextActivation::depth() == 1;
        ContextActivation::deactivate(other.fn());
    }).join();
    EXPECT_TRUE(bound);
}

} // namespace
} // namespace vt
