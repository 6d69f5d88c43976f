#pragma once

// What every test main does around its application object: the environment before it is made,
// then the scripted interaction, the program's exit turned into an exception the tests can catch,
// the tests, and the test databases dropped.
namespace vel::test {

// Before the application object: offscreen platform, no hold of the wait window.
void prepareEnvironment();
// After it: runs the tests and answers the program's exit code.
int runTests(int& argc, char** argv);

}  // namespace vel::test
