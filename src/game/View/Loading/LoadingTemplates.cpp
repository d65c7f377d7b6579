// Templates of the start-up screen, the network check and the gender choice.
#include <string>

#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "Tool/WordLanguageDelay.h"
#include "View/Loading/GenderView.h"
#include "View/Loading/LoadingView.h"
#include "View/Loading/NetCheckView.h"
#include "engine/core/templates.h"
#include "engine/device/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The logo pops in with an overshoot and settles (one pass, ending as it comes to rest: the loading
// waits for it); the mascot bobs. Both only scale and move: an upright image is drawn as a rectangle
// copy, a turned one as triangles at several times the cost.
const char* kLogoRig = R"({"name":"logo","bones":[{"name":"root"},{"name":"logo","parent":"root"}],
 "animations":{"animation":{"duration":1.0,"bones":{"logo":{
   "scale":[{"time":0,"x":0.2,"y":0.2},{"time":0.45,"x":1.12,"y":1.12},{"time":0.7,"x":0.95,"y":0.95},
            {"time":0.9,"x":1.0,"y":1.0},{"time":1.0,"x":1.0,"y":1.0}]}}}}})";
// The first and last keys of both tracks are equal, so the loop restarts without a jump. At 0 and
// 0.9 s the mascot is down and squashed (1.06 wide, 0.94 high); at 0.45 s it is 22 units up and
// has its normal shape.
const char* kAnimalRig = R"({"name":"animal","bones":[{"name":"root"},{"name":"animal","parent":"root"}],
 "animations":{"idle":{"duration":0.9,"bones":{"animal":{
   "translate":[{"time":0,"x":0,"y":0},{"time":0.45,"x":0,"y":22},{"time":0.9,"x":0,"y":0}],
   "scale":[{"time":0,"x":1.06,"y":0.94},{"time":0.2,"x":0.97,"y":1.04},{"time":0.45,"x":1,"y":1},{"time":0.9,"x":1.06,"y":0.94}]}}}}})";

// Attaches a skeleton parsed from the JSON text. If parsing fails, the error is logged and the
// component is still returned, without data, so the screen gets built and its image stays
// unanimated.
SkeletonGraphic* Rig(GameObject* go, const char* json, const std::string& start, bool loop) {
  std::string err;
  auto data = SkeletonData::FromJson(json, &err);
  auto* rig = go->AddComponent<SkeletonGraphic>();
  if (data)
    rig->Initialize(data, start, loop);
  else
    Log::Error("loading view rig: " + err);
  return rig;
}

// LoadingView::Awake looks up "Logo", "Animal", "Slider/img_slider" and "Tips" by these names, and
// its ApplyBone expects a child called "Image" under both rigs. A renamed node is skipped there in
// silence.
GameObject* BuildLoadingView(Transform* parent) {
  GameObject* root = ViewRoot(parent, "LoadingView", 900);
  AddImage(Stretch(GameObject::Create("Back", root->transform())), "ViewArt/loading_bg");
  // The picture is a child of the rig's object, not part of it: LoadingView scales the object to
  // the canvas and poses the child from the bone, so the two scales multiply instead of
  // overwriting each other.
  GameObject* logo = Node(root->transform(), "Logo", {0.5f, 0.5f}, {0, 200}, {360, 360});
  ImageNode(logo->transform(), "Image", "ViewArt/logo", {0.5f, 0.5f}, {0, 0}, {360, 360});
  // The logo's animation is started by LoadingView::OnShow, which also listens for its end; the
  // mascot's idle loop below starts here and needs no further call.
  Rig(logo, kLogoRig, "", false);
  GameObject* animal = Node(root->transform(), "Animal", {0.5f, 0.5f}, {0, -130}, {200, 200});
  ImageNode(animal->transform(), "Image", "Avatars/8007", {0.5f, 0.5f}, {0, 0}, {200, 200});
  Rig(animal, kAnimalRig, "idle", true);
  Text* title =
      TextNode(root->transform(), "Title", "Quillmere", 76, Palette::White, {0.5f, 0.5f}, {0, -300}, {640, 100});
  title->set_fontStyle(FontStyle::Bold);
  Shade(title->gameObject(), {0.2f, 0.1f, 0.3f, 0.5f}, {0, -4});
  GameObject* slider = Node(root->transform(), "Slider", {0.5f, 0}, {0, 230}, {540, 44});
  AddImage(slider, "ViewArt/bar_back");
  // 524 × 30 inside the 540 × 44 back leaves a rim of 8 at the sides and 7 above and below.
  Image* fill = ImageNode(slider->transform(), "img_slider", "ViewArt/bar_fill", {0.5f, 0.5f}, {0, 0}, {524, 30});
  // As a horizontally filled image the bar shows the share given by fillAmount. It starts at 0;
  // LoadingView moves it to 0.7 while loading and to 1 at the end.
  fill->set_type(Image::Type::Filled);
  fill->set_fillMethod(Image::FillMethod::Horizontal);
  fill->set_fillOrigin(0);
  fill->set_fillAmount(0);
  // Must start empty: LoadingView::Update writes the tip only while this text is empty, so a
  // placeholder here would keep it away.
  Text* tips = TextNode(root->transform(), "Tips", "", 30, Palette::White, {0.5f, 0}, {0, 170}, {600, 50});
  Shade(tips->gameObject(), {0, 0, 0, 0.3f}, {0, -2});
  // Has to come after the last image is created, since it covers just the images that exist by
  // now.
  for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
  // Awake finds its widgets by path, so the component is added last; on a half-built tree it would
  // keep null pointers.
  root->AddComponent<LoadingView>();
  return root;
}

// Makes a text that begins as its bare word key and carries WordLanguageDelay. The anchor is fixed
// to the parent's centre, so pos counts from there: the title's {0, 200} lies 200 above the middle
// of the panel.
Text* DelayedWord(Transform* parent, const char* name, const char* key, int size, Color color, Vector2 pos,
                  Vector2 rect) {
  Text* t = TextNode(parent, name, key, size, color, {0.5f, 0.5f}, pos, rect);
  t->gameObject()->AddComponent<WordLanguageDelay>();
  return t;
}

GameObject* BuildNetCheckView(Transform* parent) {
  GameObject* root = ViewRoot(parent, "NetCheckView", 950);
  // The view darkens the screen with its own stretched image, where the gender view sets the back
  // flags of ViewSetting.
  AddImage(Stretch(GameObject::Create("Dim", root->transform())), "", Color{0.08f, 0.06f, 0.16f, 0.7f});
  GameObject* panel = Node(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {580, 520});
  AddImage(panel, "ViewArt/panel");
  ImageNode(panel->transform(), "Header", "ViewArt/header", {0.5f, 1}, {0, -62}, {540, 104});
  DelayedWord(panel->transform(), "Title", "NetCheck_title", 42, Palette::White, {0, 200}, {500, 70})
      ->set_fontStyle(FontStyle::Bold);
  ImageNode(panel->transform(), "Icon", "ViewArt/wifi", {0.5f, 0.5f}, {0, 50}, {150, 150});
  Text* desc = DelayedWord(panel->transform(), "Desc", "NetCheck_desc", 30, Palette::Ink, {0, -70}, {480, 90});
  desc->set_lineSpacing(1.1f);
  // NetCheckView::Awake looks for "Panel/btn_reconnect"; under another name the popup would have
  // no working button.
  UIButton* retry =
      ButtonNode(panel->transform(), "btn_reconnect", "Atlas/Common/btn_green", "", {0.5f, 0}, {0, 80}, {300, 96});
  // The label is a separate child so that it gets WordLanguageDelay like the title and the
  // description.
  Text* label = DelayedWord(retry->transform(), "Text", "NetCheck_retry", 38, Palette::White, {0, 2}, {280, 90});
  label->set_fontStyle(FontStyle::Bold);
  Shade(label->gameObject(), {0, 0, 0, 0.3f}, {0, -2});
  root->AddComponent<NetCheckView>();
  return root;
}

GameObject* BuildGenderView(Transform* parent) {
  GameObject* root = ViewRoot(parent, "GenderView", 60);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  GameObject* panel = Node(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {600, 620});
  AddImage(panel, "ViewArt/panel");
  ImageNode(panel->transform(), "Header", "ViewArt/header", {0.5f, 1}, {0, -62}, {560, 104});
  WordNode(panel->transform(), "Title", "Gender_title", 40, Palette::White, {0.5f, 1}, {0, -60}, {520, 70})
      ->set_fontStyle(FontStyle::Bold);
  GameObject* items = Node(panel->transform(), "Items", {0.5f, 0.5f}, {0, -50}, {520, 420});
  struct Choice {
    const char* name;
    const char* sprite;
    const char* glyph;
    const char* word;
    float y;
  };
  // GenderView pairs buttons with genders by position alone, so this order has to match its list:
  // male, female, other. The rows are 140 apart and 110 high, which leaves gaps of 30.
  for (const Choice& c : {Choice{"Male", "Atlas/Common/btn_blue", "♂", "Gender_male", 140},
                          Choice{"Female", "Atlas/Common/btn_red", "♀", "Gender_female", 0},
                          Choice{"Other", "Atlas/Common/btn_purple", "★", "Gender_other", -140}}) {
    UIButton* b = ButtonNode(items->transform(), c.name, c.sprite, "", {0.5f, 0.5f}, {0, c.y}, {460, 110});
    // Starts fully transparent; a tap fades it to alpha 1. GenderView takes the second image of
    // the button's subtree, so an image added ahead of this one would be faded in its place.
    Image* mark = ImageNode(b->transform(), "Mark", "ViewArt/choice_mark", {1, 0.5f}, {-55, 0}, {64, 64});
    mark->set_color({1, 1, 1, 0});
    mark->raycastTarget = false;
    TextNode(b->transform(), "Icon", c.glyph, 48, Palette::White, {0, 0.5f}, {60, 2}, {70, 70});
    Text* label = WordNode(b->transform(), "Text", c.word, 40, Palette::White, {0.5f, 0.5f}, {0, 2}, {260, 90});
    label->set_fontStyle(FontStyle::Bold);
    Shade(label->gameObject(), {0, 0, 0, 0.3f}, {0, -2});
  }
  root->AddComponent<GenderView>();
  return root;
}

// These constants register the builders during static initialisation, under the paths the view
// classes declare.
const TemplateRegistration kLoading(LoadingView::kPath, &BuildLoadingView);
const TemplateRegistration kNetCheck(NetCheckView::kPath, &BuildNetCheckView);
const TemplateRegistration kGender(GenderView::kPath, &BuildGenderView);

}  // namespace
