#pragma once

namespace testsupport {

// An error that reaches the application's last net (notify) has crossed Qt's
// frames: a handler ran without its guard. Every such error fails the test
// it happened in, unless the test announced it here first (a test of the net
// itself); the count goes back to 0 at each test's start.
void expectEscapedErrors(int count);

// Watches every test of the program; main() installs it once the
// application object exists.
void installEscapedErrorsCheck();

} // namespace testsupport
