#pragma once
// The account forms wait with the kit's waiting row; their requests run on the account client
// (Server::Instance()), which Track is given as the owner.
#include "ui/kit/PendingRequest.h"

namespace Zukiworks::User {
using kit::PendingRequest;
}  // namespace Zukiworks::User
