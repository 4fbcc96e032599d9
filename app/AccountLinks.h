#pragma once
// The app shell's ties to the account layer: the project library and the workshop builds report
// to the analytics recorder and read the signed-in user through small interfaces of their own;
// this fills them once the account services run.
namespace hub {

// Starts the account services (the user with its quick login, the analytics recorder) and
// installs the adapters. Called once at start-up, after the data folder is set.
void StartAccountLinks();

}  // namespace hub
