#pragma once
// Named messages of the app shell. The hub, the connection page and the status displays talk to
// each other through typed events and views, so the shell sends and accepts none today; a message
// it comes to need is declared here, with its direction, sender and meaning.
namespace AppMessages {}
