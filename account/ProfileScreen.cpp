/*
 * Builds the account pop-up and opens it on request. BuildProfile lays out the start and
 * no-internet frames, has the builders add each flow to the same root and Navigation, and then
 * adds the Profile that ties them together. OpenProfile reuses the pop-up remembered in Current()
 * or builds a new one, and shows the start screen if no state is up. The profile button made here
 * is one way in.
 */
#include "account/ProfileScreen.h"

#include "account/AccountBuilders.h"
#include "account/AccountForms.h"
#include "account/LanguageChoice.h"
#include "account/User.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Screen.h"

namespace Zukiworks::User {

using engine::GameObject;
using kit::Text;

namespace {
engine::Ref<Profile>& Current() {
  // A reference rather than an owner: the pop-up belongs to its scene, and OpenProfile builds
  // another when this one is gone.
  static engine::Ref<Profile> current;
  return current;
}

// A figure drawn from the kit's shapes: a round head over rounded shoulders.
void Figure(GameObject* parent, engine::Color colour, float sizeMm) {
  auto* figure = kit::Node(parent, "Figure", kit::Fixed(sizeMm, sizeMm));
  // Put before the button's caption, so that in the button's column layout the figure comes first.
  figure->transform().SetAsFirstSibling();
  // At 5 mm the head is 2.25 mm across and hangs from the top edge, 1.125 mm to either side of the
  // middle. The shoulders stand on the bottom edge, 2.1 mm high and 4 mm wide, which leaves a gap
  // of 0.65 mm between them.
  const float head = sizeMm * 0.45f;
  kit::Picture(figure, {.name = "Head", .sprite = "disc", .colour = colour, .preserveAspect = false,
                        .place = {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .offsetMinMm = {-head / 2, -head}, .offsetMaxMm = {head / 2, 0}}});
  kit::Picture(figure, {.name = "Shoulders", .sprite = "pill", .colour = colour, .preserveAspect = false,
                        .place = {.anchorMin = {0.1f, 0}, .anchorMax = {0.9f, 0}, .offsetMinMm = {0, 0}, .offsetMaxMm = {0, sizeMm * 0.42f}}});
}
}  // namespace

engine::Button* BuildProfileButton(GameObject* parent, const kit::Box& box) {
  auto view = kit::Button(parent, {.name = "Profile", .text = Text::Key("account.profile.tab"), .layout = kit::Axis::Column,
                                   .textStyle = kit::TextStyle::Caption, .padMm = 0.4f, .spacingMm = 0.4f, .box = box});
  Figure(view.button->gameObject(), kit::RoleInk(kit::Role::Secondary), 5);
  // The listener captures nothing, so it does not depend on the pop-up being built yet;
  // OpenProfile sees to that at the tap.
  view.button->onClick.AddListener([] { OpenProfile(); });
  return view.button;
}

Profile* BuildProfile() {
  auto* root = kit::ScreenCanvas({.name = "Profile", .sortingOrder = 20});
  // Added before everything that takes it: the corner buttons and each flow's builder get this
  // pointer, and Profile's Awake finds it on the same object.
  auto* navigation = root->AddComponent<Navigation>();
  auto* backdrop = kit::Panel(root, {.name = "Backdrop", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true});

  auto* start = forms::Frame(root, "Start");
  auto startStep = forms::Step(start, {.name = "StartScreen", .title = Text::Key("account.profile.title"), .back = false});
  startStep.root->SetActive(true);  // the frame alone is the start screen's state
  engine::Text* invitation = forms::Words(startStep.body, "Words", Text::Key("account.profile.words"), 10);
  // Starts empty; RefreshUser writes the account's name into it and shows it in place of the
  // invitation.
  engine::Text* signedIn = forms::Words(startStep.body, "SignedInAs", Text::Plain(""), 10);
  // Shown only where no credential store keeps the sign-in (a desktop without a Secret Service).
  engine::Text* notKept = forms::Words(startStep.body, "NotKept", Text::Key("account.profile.not_kept"), 8, kit::TextStyle::Body);
  notKept->SetColor(kit::Palette::InkSoft());
  auto* row = forms::ButtonRow(startStep.body, "Entries");
  // All five buttons are built into one row, and RefreshUser decides which of them are visible.
  auto signIn = kit::Button(row, {.name = "OpenSignIn", .text = Text::Key("account.sign_in.title"), .role = kit::Role::Main});
  auto signUp = kit::Button(row, {.name = "OpenSignUp", .text = Text::Key("account.sign_up.title")});
  auto student = kit::Button(row, {.name = "OpenStudent", .text = Text::Key("account.student.title")});
  // Signed in: the account's own actions in their place.
  auto settings = kit::Button(row, {.name = "OpenSettings", .text = Text::Key("account.settings.title"), .role = kit::Role::Main});
  auto logOut = kit::Button(row, {.name = "LogOut", .text = Text::Key("account.log_out")});
  // The sender here is the whole row, not its buttons. Hiding and restoring the row leaves each
  // button's own state alone, so RefreshUser may change them while the log-out is under way.
  auto* logOutWaiting = kit::WaitingRow(startStep.body, "Log out", {row});
  // The language of every screen, for signed-in and signed-out children alike.
  GameObject* languageRow = LanguageChoice::Build(startStep.body)->gameObject();
  // The competition screen is for the grown-ups beside the child: a quiet entry at the start of
  // the language's row. A row of its own below the others stuck out of the card on a phone.
  auto competition = kit::Button(languageRow, {.name = "OpenCompetition", .text = Text::Key("account.marathon.title"),
                                               .role = kit::Role::Quiet});
  // The button was added after the language choices, so it is moved to the front of their row.
  competition.button->gameObject()->transform().SetAsFirstSibling();
  competition.button->onClick.AddListener([] { engine::Scene::LoadScreen("marathon"); });

  auto* offline = forms::Frame(root, "NoInternet");
  auto offlineStep = forms::Step(offline, {.name = "NoInternetScreen", .title = Text::Key("account.no_internet.title"), .back = false});
  offlineStep.root->SetActive(true);
  forms::Words(offlineStep.body, "Words", Text::Key("account.no_internet.words"), 14);
  auto ok = kit::Button(offlineStep.body, {.name = "Ok", .text = Text::Key("account.ok"), .role = kit::Role::Main,
                                           .box = {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  builders::BindCorners(startStep, navigation);
  builders::BindCorners(offlineStep, navigation);
  // Ok pops one state, so whatever the no-internet screen covered is shown again, such as the
  // sign-in form with its request failed.
  kit::Bind(ok.button->onClick, navigation, &Navigation::Pop);

  // Members of a braced initialiser are evaluated in order, so the flows are created under the
  // root from sign-in to settings. All of them therefore come after the no-internet frame among
  // the root's children.
  Profile::View view{.backdrop = backdrop->gameObject()->ref(),
                     .popupScreen = start->ref(),
                     .noInternetScreen = offline->ref(),
                     .settingsButton = settings.button->gameObject()->ref(),
                     .signedOutWords = invitation->gameObject()->ref(),
                     .signedOutEntries = {signIn.button->gameObject()->ref(), signUp.button->gameObject()->ref(),
                                          student.button->gameObject()->ref()},
                     .signedInWords = signedIn->ref<engine::Text>(),
                     .logOutButton = logOut.button->gameObject()->ref(),
                     .logOutWaiting = logOutWaiting->ref<PendingRequest>(),
                     .notKeptNote = notKept->gameObject()->ref(),
                     .signIn = builders::BuildSignIn(root, navigation)->ref<SignIn>(),
                     .signUp = builders::BuildSignUp(root, navigation)->ref<SignUp>(),
                     .forgotPassword = builders::BuildForgotPassword(root, navigation)->ref<ForgotPassword>(),
                     .teacherCode = builders::BuildTeacherCode(root, navigation)->ref<TeacherCode>(),
                     .settings = builders::BuildSettings(root, navigation)->ref<Settings>()};
  offline->transform().SetAsLastSibling();  // over every flow: it is pushed on top of them
  // Added last because its View refers to every part above; the buttons that call it can be bound
  // only from here on.
  auto* profile = root->AddComponent<Profile>(std::move(view));
  kit::Bind(signIn.button->onClick, profile, &Profile::ShowLogin);
  kit::Bind(signUp.button->onClick, profile, &Profile::ShowSignUp);
  // The student entry opens the teacher-code flow, which is how a student signs in.
  kit::Bind(student.button->onClick, profile, &Profile::ShowTeacherCode);
  kit::Bind(settings.button->onClick, profile, &Profile::ShowSettings);
  kit::Bind(logOut.button->onClick, profile, &Profile::LogOut);
  // Remembered before returning, so the next OpenProfile finds this pop-up instead of building a
  // second one.
  Current() = profile->ref<Profile>();
  return profile;
}

Profile* OpenProfile() {
  Profile* profile = Current().Get();
  // A pop-up that is being destroyed can still be reached through the reference, so it is ruled
  // out as well as a missing one.
  if (!profile || profile->IsDestroying()) profile = BuildProfile();
  // The start screen is pushed onto an empty stack only. A second call while the sign-in form is
  // open returns the profile and leaves that form on top. The navigation can be null until
  // Profile's Awake has set it.
  if (auto* navigation = profile->navigation(); navigation && navigation->empty()) profile->Show();
  return profile;
}

void StartAccountServices(const ZukiAnalyticsDef& analytics) {
  // Called for its effect alone, so that the user object is there before analytics starts.
  User::Instance();
  ZukiAnalytics::Start(analytics);
}

}  // namespace Zukiworks::User
