#pragma once

namespace lumtar::dials {

// Whether a construction may trace part of its lines on a second thread.
// A build without threads (the browser build without its thread support)
// has none: there std::async neither runs the work nor says it cannot, so
// the constructions ask here first and trace everything on one thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kSecondThread = false;
#else
inline constexpr bool kSecondThread = true;
#endif

}  // namespace lumtar::dials
