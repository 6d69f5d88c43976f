#pragma once

// What every test main does around its application object: the environment before it is made,
// then the scripted interaction, the program's exit turned into an exception the tests can catch,
// the tests, and the test databases dropped.
namespace vel::test {

// Before the application object: the offscreen platform with a screen of 800 x 600 at 96 dpi, or,
// for the tests that measure screens (VELDRANO_TEST_ON_DISPLAY), the X display in DISPLAY; no
// hold of the wait window.
void prepareEnvironment();
// After it: runs the tests and answers the program's exit code.
int runTests(int& argc, char** argv);

}  // namespace vel::test
