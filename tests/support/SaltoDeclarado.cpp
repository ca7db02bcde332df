// Linked into every test executable. CTest counts a test as skipped when its output matches the skip pattern;
// GoogleTest prints its skip mark both for a test that skipped itself and for every test of a suite whose
// set-up failed (which then reports no failure of its own), so that mark alone would pass a broken suite as
// skipped. This listener prints the pattern CTest looks for only when the run skipped tests and nothing failed.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class SaltoDeclarado : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& u) override {
        if (u.Passed() && u.skipped_test_count() > 0) {
            std::printf("QVOR_TESTE_SALTADO: %d teste(s) saltado(s) sem falha\n", u.skipped_test_count());
            std::fflush(stdout);
        }
    }
};

const bool kRegistrado = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SaltoDeclarado);
    return true;
}();

}  // namespace
