/*
 * Drains queued commands before FileTransfer::Update, so reports already waiting count before
 * time-outs.
 */
#include "link/LinkFrame.h"

#include "link/FileTransfer.h"
#include "link/MainThreadRunner.h"

void LinkFrame::Run() {
  MainThreadRunner::RunPass();
  FileTransfer::Update();
}
