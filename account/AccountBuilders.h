#pragma once
// Internal to account/: the builders of each flow of the account pop-up. Each builds its frame and
// steps under `layer` (hidden), adds its component and binds the controls to it.
#include "account/AccountForms.h"
#include "account/ForgotPassword.h"
#include "account/Navigation.h"
#include "account/Settings.h"
#include "account/SignIn.h"
#include "account/SignUp.h"
#include "account/TeacherCode.h"

namespace Zukiworks::User::builders {

SignIn* BuildSignIn(engine::GameObject* layer, Navigation* navigation);
ForgotPassword* BuildForgotPassword(engine::GameObject* layer, Navigation* navigation);
SignUp* BuildSignUp(engine::GameObject* layer, Navigation* navigation);
TeacherCode* BuildTeacherCode(engine::GameObject* layer, Navigation* navigation);
Settings* BuildSettings(engine::GameObject* layer, Navigation* navigation);

// Binds a step's back button to Pop and its close cross to PopAll.
void BindCorners(const forms::StepView& step, Navigation* navigation);

}  // namespace Zukiworks::User::builders
