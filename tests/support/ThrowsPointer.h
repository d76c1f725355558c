#pragma once

#include <utility>

// The store throws pointers to new exception objects: true when the call throws an E*, which is
// then freed. Any other exception passes through and fails the test.
template <class E, class F> bool ThrowsPointer(F&& i_call) {
    try {
        std::forward<F>(i_call)();
    } catch (E* ip_error) {
        delete ip_error;
        return true;
    }
    return false;
}
