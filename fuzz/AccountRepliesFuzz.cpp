// Replies of the account service: read as JSON the way every account operation reads them, then
// every field the screens take from a user record, an error record and a teacher-code reply.
#include <string>

#include "FuzzSupport.h"
#include "account/Server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  using Zukiworks::User::Server;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto reply = Server::ParseReply("/api/user/login", text);
  if (!reply) return 0;
  for (const char* key : {"login_token", "email", "type", "teacher_code"}) Server::TextOf(*reply, key);
  Server::ErrorMessage(*reply);
  Server::ErrorCode(*reply);
  return 0;
}
