#pragma once
// Zukiworks::User::User : engine::Component. The signed-in account, on a persistent object named
// "User" made on first use. The login token lives only in the credential store under "user_token"
// (one left in the plain preferences by an older version is moved there); e-mail, type and teacher
// code are preferences. Made, it renews the sign-in with a quick login.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Zukiworks::User {

class User : public engine::Component {
public:
  static constexpr const char* TokenKey = "user_token";
  static constexpr const char* EmailKey = "user_email";
  static constexpr const char* TypeKey = "user_type";
  static constexpr const char* TeacherKey = "user_teacher";

  // The record; made (kept across screens) when there is none. Never null.
  static User& Instance();

  std::string token;    // empty: nobody is signed in; never logged
  std::string email;    // may be empty (a student's account)
  std::string type;
  std::string teacher;  // the teacher code

  // Raised after every Save and Clear.
  engine::Event<> userChanged;

  bool LoggedIn() const { return !token.empty(); }
  // Writes the token to the credential store (when there is one) and the rest to the preferences.
  void Save();
  // Empties the fields and forgets the stored ones.
  void Clear();
  // Takes a user record of the service ("login_token", "email", "type", "teacher_code"), then saves.
  void Parse(const nlohmann::json& reply);

protected:
  // Awake: reads the stored user and, when a token is there, sends the quick login, which clears
  // the record only when the service rejects the token (401 or 403), never on an outage.
  void Awake() override;
  // Takes the stored token once the credential store, still being chosen at Awake, is ready.
  void Update() override;

private:
  // Reads the token from the credential store (moving a plain one there) and sends the quick login.
  void TakeStoredToken();
  bool storePending_ = false;  // the store was still being chosen at Awake
  static inline engine::Ref<User> instance_;
};

}  // namespace Zukiworks::User
