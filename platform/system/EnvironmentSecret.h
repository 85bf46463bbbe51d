// A secret handed to a program in its environment (a password), taken out of it
// at start: read, then removed from the environment (the programs it starts do
// not inherit it) and wiped from the process's initial environment block, which
// /proc/PID/environ shows. The shell or program that set it still holds it.
#pragma once

#include <QString>

namespace torka::system {

// The variable's value ("" when unset), which is no longer in the environment afterwards.
QString TakeSecretFromEnvironment(const char* name);

} // namespace torka::system
