// An engine library that cannot serve: built without TransInit, or with one that refuses.
#include <cstdint>

extern "C" {
#ifndef TEST_ENGINE_NO_INIT
__attribute__((visibility("default"))) std::int16_t TransInit() { return TEST_ENGINE_INIT_ANSWER; }
#endif
__attribute__((visibility("default"))) void TransEnd() {}
}
