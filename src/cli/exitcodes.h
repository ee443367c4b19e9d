#pragma once

// The exit codes of the commands, the same for every one of them.
namespace ExitCode {
constexpr int Done = 0;
constexpr int Usage = 1;      // the command line itself is wrong
constexpr int Unreadable = 2; // a file cannot be read or written
constexpr int Refused = 3;    // the data is not fit for what was asked
} // namespace ExitCode
