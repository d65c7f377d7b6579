/*
 * Runs tutorial chains in a test scene and checks the guide overlay, the dialogue box and the
 * reply choice by pixels, taps and the state of GuideManager. In most tests config rows go to
 * scene.Start, Trigger fires the event the chain waits for, stepped time lets its view open, and
 * taps at screen positions move the chain on. A chain is known by the ID of its head row, while
 * currentID tells which row is running. The remaining tests open GuideView, run the typewriter or
 * compute the name plate directly, without a chain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Guide/DialogueView.h"
#include "View/Guide/GuideView.h"
#include "View/Guide/ReplyView.h"
#include "View/Guide/TypewriterEffect.h"
#include "engine/device/log.h"
#include "engine/ui/text.h"
#include "game/View/Guide/guide_scene.h"

using guidetest::Chain;
using guidetest::Row;

namespace {

struct GuideViews : ::testing::Test {
  guidetest::GuideScene scene;
};

// Every channel must be below 70, so a strongly coloured pixel such as (0, 200, 0) does not pass
// as darkened.
bool Dark(engine::Color32 c) { return c.r < 70 && c.g < 70 && c.b < 70; }

TEST_F(GuideViews, ForcedClickDarkensAroundTheButtonAndPassesOnlyItsTap) {
  // The head row takes ID 20000, so the forced click is row 20001 and the wait 20002. The click's
  // argument lists the root to lift, the control to tap, 1 for darkening, the placement code and
  // the text key.
  GuideManager& g = scene.Start(
      Chain(20000, 101, {{"force_click_button", "TaskPanel;TaskPanel/btn_buy;1;BL;GuideText_10102"}, {"wait", "0.2"}}));
  scene.Trigger(101);
  scene.Seconds(0.6f);
  scene.Save("guide_overlay");
  ASSERT_TRUE(ViewManager::IsOpenView(ViewType::GuideView));
  // Read once while the overlay is up, then used for the pixel, the circle and the tap, so all
  // three speak of the same point.
  engine::Vector2 button = scene.At("TaskPanel/btn_buy");
  // The screen is darkened everywhere but on the lifted root and its button.
  EXPECT_TRUE(Dark(scene.Pixel({20, 20})));
  EXPECT_TRUE(Dark(scene.Pixel({700, 1260})));
  // Green above 120 is well past the limit of 70 in Dark, so the button must be drawn above the
  // dark layer, not merely shine through it.
  engine::Color32 onButton = scene.Pixel(button);
  EXPECT_GT(onButton.g, 120) << int(onButton.r) << "," << int(onButton.g) << "," << int(onButton.b);
  // This point lies on the panel but away from the button: the whole root is lifted, not the
  // button alone.
  EXPECT_FALSE(Dark(scene.Pixel(scene.At("TaskPanel") + engine::Vector2{-200, 100})));
  // The circle sits on the button, the text is drawn.
  GuideView* view = GuideView::Inst;
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(view->t_riggui_circle->position().x, button.x, 1);
  EXPECT_NEAR(view->t_riggui_circle->position().y, button.y, 1);
  EXPECT_GT(scene.TextPixels(view->txt_guideText), 150);

  // A tap beside the target must neither reach the control under it nor move the chain, which
  // stays at row 20001.
  scene.Tap(scene.At("btn_other"));
  EXPECT_EQ(scene.otherClicks, 0);  // the back layer takes it
  EXPECT_EQ(g.currentID, 20001);
  scene.Tap(button);
  EXPECT_EQ(scene.buyClicks, 1);  // the button's own action follows the tutorial's
  EXPECT_EQ(g.currentID, 20002);
  // The wait row needs no overlay, so the view and the back canvas go within the same tap, before
  // another frame runs.
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::GuideView));
  EXPECT_FALSE(ViewManager::backCanvas()->gameObject()->activeSelf());
  // 0.3 s outlasts the wait of 0.2 s, after which the chain has no rows left and counts as
  // complete.
  scene.Seconds(0.3f);
  EXPECT_TRUE(GuideManager::IsGuideComplete(20000));
  EXPECT_FALSE(g.Guiding);
  // The lifted canvas is gone again: the panel draws with the main canvas.
  scene.Step(2);
  // Either outcome is accepted, the canvas component removed or only disabled, since both return
  // the panel to the main canvas.
  auto* lifted = scene.panel->GetComponent<engine::Canvas>();
  EXPECT_TRUE(lifted == nullptr || !lifted->enabled());
  scene.Tap(scene.At("btn_other"));
  EXPECT_EQ(scene.otherClicks, 1);
}

TEST_F(GuideViews, PlacementCodesMoveTheHeadAndText) {
  struct Case {
    const char* code;
    float y;
    bool left;
  };
  // The first letter sets the height of the block and the second the side of the head: T and N
  // give 260, M -100, S -200 and B -224, with L on the left and R on the right.
  const Case cases[] = {
      {"BL", -224, true}, {"TR", 260, false}, {"NL", 260, true}, {"MR", -100, false}, {"SL", -200, true}};
  // The view is opened again without being closed, so each code has to overwrite the placement
  // left by the one before.
  for (const Case& c : cases) {
    ViewManager::OpenView(ViewType::GuideView, std::make_shared<StringArrayArg>(std::vector<std::string>{
                                                   "TaskPanel", "TaskPanel/btn_buy", c.code, "--"}));
    GuideView* view = GuideView::Inst;
    ASSERT_NE(view, nullptr);
    // The head's parent carries the height. The head itself only changes side within it and is
    // mirrored by an x scale of -1 on the right.
    engine::RectTransform* block = view->img_head->transform()->parent()->gameObject()->rectTransform();
    engine::RectTransform* head = view->img_head->rectTransform();
    EXPECT_FLOAT_EQ(block->anchoredPosition().y, c.y) << c.code;
    EXPECT_EQ(head->anchoredPosition().x < 0, c.left) << c.code;
    EXPECT_FLOAT_EQ(head->localScale().x, c.left ? 1.f : -1.f) << c.code;
    // "--" in place of a text key hides the text's parent, though the text component still
    // receives the two dashes.
    EXPECT_FALSE(view->texts_parent->activeSelf());
    EXPECT_EQ(view->txt_guideText->text(), "--");
  }
}

TEST_F(GuideViews, TheArrowTurnsTowardsItsTarget) {
  ViewManager::OpenView(ViewType::GuideView, std::make_shared<StringArrayArg>(std::vector<std::string>{
                                                 "TaskPanel", "TaskPanel/btn_buy", "BL", "--"}));
  GuideView* view = GuideView::Inst;
  auto* target = engine::GameObject::Create("target", scene.canvas->transform());
  struct Case {
    engine::Vector2 offset;
    float angle;
  };
  // The arrow points up at angle 0 and positive angles turn it counterclockwise, so a target on
  // the right needs -90 and one on the left 90.
  for (const Case& c : {Case{{0, -300}, 180}, Case{{300, 0}, -90}, Case{{-300, 0}, 90}, Case{{0, 300}, 0}}) {
    // ArrowLookTarget moves the arrow as well as turning it, so every case puts it back to the
    // centre first.
    view->t_arrowParent->set_position({360, 640, 0});
    target->transform()->set_position({360 + c.offset.x, 640 + c.offset.y, 0});
    view->ArrowLookTarget(target->transform());
    // Adding 720 before the remainder brings negative angles into one turn: -90 becomes 630 and
    // then 270, the same value as an arrow reported at 270.
    float a = std::fmod(view->t_arrowParent->localEulerAngles().z + 720.f, 360.f);
    EXPECT_NEAR(a, std::fmod(c.angle + 720.f, 360.f), 0.01f);
    // It stops 15 units short of the target.
    engine::Vector3 p = view->t_arrowParent->position();
    // For the target below, at y 340, the arrow coming from y 640 has to end near y 355.
    EXPECT_NEAR(std::hypot(360 + c.offset.x - p.x, 640 + c.offset.y - p.y), 15, 0.5f);
  }
}

TEST_F(GuideViews, AFullScreenClickAndASecondClickKeepTheOverlayBetweenThem) {
  // With "--" for the control the whole screen is the target, and the 0 leaves it undarkened. The
  // second row names a real button.
  GuideManager& g = scene.Start(Chain(20100, 101,
                                      {{"force_click_button", "TaskPanel;--;0;M;--"},
                                       {"force_click_button", "TaskPanel;TaskPanel/btn_buy;1;T;GuideText_10102"}}));
  scene.Trigger(101);
  scene.Seconds(0.3f);
  GuideView* view = GuideView::Inst;
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->btn_force_click_ui->gameObject()->activeSelf());
  // The tap lands on another button, yet its own action does not run: the full-screen button takes
  // the tap and the chain goes on to row 20102.
  scene.Tap(scene.At("btn_other"));  // anywhere
  EXPECT_EQ(scene.otherClicks, 0);
  EXPECT_EQ(g.currentID, 20102);
  // The next row is a forced click as well, so the overlay stays open and only its full-screen
  // button is switched off.
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::GuideView));
  EXPECT_FALSE(view->btn_force_click_ui->gameObject()->activeSelf());
  scene.Seconds(0.3f);
  scene.Tap(scene.At("TaskPanel/btn_buy"));
  EXPECT_EQ(scene.buyClicks, 1);
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::GuideView));
  EXPECT_TRUE(GuideManager::IsGuideComplete(20100));
}

TEST_F(GuideViews, ARootThatComesLateIsPointedAtOnTheFrameItAppears) {
  // The panel named here does not exist yet when the chain is triggered, so the row has to wait
  // for it.
  GuideManager& g = scene.Start(Chain(20200, 101, {{"force_click_button", "LatePanel;LatePanel/btn;1;B;--"}}));
  scene.Trigger(101);
  scene.Step(2);
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::GuideView));
  // Name and parent must match the path in the row, or the waiting step would not find the root.
  auto* late = ViewKit::Node(scene.canvas->transform(), "LatePanel", {0.5f, 0.5f}, {0, 0}, {300, 200});
  int clicks = 0;
  ViewKit::ButtonNode(late->transform(), "btn", "Atlas/Common/btn_green", "", {0.5f, 0.5f}, {0, 0}, {160, 80})
      ->AddClick([&clicks] { ++clicks; });
  // A single frame is allowed between the panel's creation and the overlay pointing at it.
  scene.Step();
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::GuideView));
  scene.Seconds(0.3f);
  scene.Tap(scene.At("LatePanel/btn"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(GuideManager::IsGuideComplete(20200));
  EXPECT_FALSE(g.Guiding);
}

TEST_F(GuideViews, AChainWhoseRootNeverComesEndsInterruptedAndIsRegisteredAgain) {
  auto rows = Chain(20300, 101, {{"force_click_button", "NoPanel;NoPanel/btn;1;B;--"}});
  auto more = Chain(20400, 102, {{"wait", "0.1"}}, 10);
  rows.insert(rows.end(), more.begin(), more.end());
  GuideManager& g = scene.Start(rows);
  scene.Trigger(101);
  scene.Trigger(102);  // queued behind the running chain
  // After 5 s the chain still waits for its root and after 10.5 s it has given up, so the time
  // limit lies between the two.
  scene.Seconds(5);
  EXPECT_TRUE(g.Guiding);
  scene.Seconds(5.5f);
  EXPECT_TRUE(engine::Log::Contains("tutorial chain 20300 stopped at row 20301"));
  // A chain that was stopped is not stored as complete, which is what lets it register again at
  // the next start.
  EXPECT_FALSE(GuideManager::IsGuideComplete(20300));
  // The queue went on.
  scene.Seconds(0.2f);
  // Only 0.2 s is given for the queued chain's 0.1 s wait, so it must start soon after the first
  // one stops.
  EXPECT_TRUE(GuideManager::IsGuideComplete(20400));
  EXPECT_FALSE(g.Guiding);
  EXPECT_FALSE(ViewManager::backCanvas()->gameObject()->activeSelf());
  // At the next start the chain is waiting for its trigger again.
  scene.data.ReopenStores();
  GuideManager::Init();
  ASSERT_NE(GuideManager::inst->GetTriggerDic("finish_level"), nullptr);
  // The trigger table is keyed by the event name and then by its argument, the two halves of
  // "finish_level;101".
  EXPECT_NE(GuideManager::inst->GetTriggerDic("finish_level")->find("101"), nullptr);
}

TEST_F(GuideViews, DialogueTypesEachLineAndTapsGoOn) {
  // After the speaker and the pose come the text keys, each a line of its own. Both lines belong
  // to row 20501, so currentID changes only after the second.
  GuideManager& g = scene.Start(
      Chain(20500, 101, {{"dialogue", "Player;思考;GuideTalk_10100_1;GuideTalk_10202_1"}, {"wait", "0.1"}}));
  scene.Trigger(101);
  DialogueView* view = DialogueView::inst;
  ASSERT_NE(view, nullptr);
  engine::Text* word = view->writerEffect->myText;
  // One more character every third frame at 0.05 s between characters.
  std::vector<int> grew;
  size_t last = word->text().size();
  // At one character every three frames, 30 frames show about ten of the 13 characters of "Welcome
  // home!", so the line is still unfinished when the first tap comes.
  for (int frame = 1; frame <= 30; ++frame) {
    scene.Step();
    if (word->text().size() != last) grew.push_back(frame), last = word->text().size();
  }
  // The size is asserted first because the loop below would check nothing if the text had not
  // grown.
  ASSERT_GE(grew.size(), 9u);
  for (size_t i = 1; i < grew.size(); ++i) EXPECT_EQ(grew[i] - grew[i - 1], 3);
  scene.Save("dialogue");
  EXPECT_GT(scene.TextPixels(word), 100);
  EXPECT_GT(scene.TextPixels(view->txt_name), 40);
  EXPECT_EQ(view->txt_name->text(), "Me");
  EXPECT_TRUE(view->img_role->gameObject()->activeSelf());
  EXPECT_EQ(view->img_role->sprite()->name, "04思考");

  engine::Vector2 anywhere{360, 900};
  scene.Tap(anywhere);  // the whole line
  scene.Step(3);
  EXPECT_EQ(word->text(), "Welcome home!");
  EXPECT_FALSE(view->writerEffect->writting);
  scene.Tap(anywhere);  // the next line
  scene.Step(3);
  EXPECT_TRUE(view->writerEffect->writting);
  EXPECT_EQ(g.currentID, 20501);
  // Each line takes two taps, one to show it whole and one to leave it, so the two lines take
  // four.
  scene.Tap(anywhere);
  scene.Step(3);
  scene.Tap(anywhere);  // after the last line the chain goes on and the box closes
  EXPECT_EQ(g.currentID, 20502);
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::DialogueView));
}

TEST_F(GuideViews, ADialogueWithoutLinesFinishesOnTheFirstTap) {
  GuideManager& g =
      scene.Start(Chain(20600, 101, {{"dialogue", "Player;待机"}, {"dialogue", "Player;惊讶;GuideTalk_10100_1"}}));
  scene.Trigger(101);
  // Twelve frames would be enough for about four characters if there were a line to type.
  scene.Step(12);
  EXPECT_EQ(DialogueView::inst->writerEffect->myText->text(), "");
  scene.Tap({360, 900});
  // The next row is a dialogue too: the box stays and shows it.
  EXPECT_EQ(g.currentID, 20602);
  EXPECT_TRUE(ViewManager::IsOpenView(ViewType::DialogueView));
  EXPECT_EQ(DialogueView::inst->img_role->sprite()->name, "10惊讶");
}

TEST(Typewriter, MarkupIsShownAtOnce) {
  viewtest::ViewScene scene;
  auto* go = engine::GameObject::Create("t", scene.canvas->transform());
  auto* text = go->AddComponent<engine::Text>();
  auto* writer = go->AddComponent<TypewriterEffect>();
  writer->myText = text;
  writer->charsPerSecond = 0;  // a step every frame
  // The tagged span is revealed as one unit, followed by c and d, so n is 3 here and writing ends
  // on the fourth step.
  writer->words = "<color=red>ab</color>cd";
  writer->StartWrite();
  scene.Step();
  EXPECT_EQ(text->text(), "<color=red>ab</color>");
  scene.Step();
  EXPECT_EQ(text->text(), "<color=red>ab</color>c");
  scene.Step();
  EXPECT_EQ(text->text(), "<color=red>ab</color>cd");
  EXPECT_TRUE(writer->writting);  // n + 1 steps
  scene.Step();
  EXPECT_FALSE(writer->writting);
  // Chinese text is revealed by characters, never by bytes.
  writer->words = "你好";
  // The first run left the position at its end, so it is set back for the new words to begin at
  // their first character.
  writer->currentPos = 0;
  writer->StartWrite();
  scene.Step();
  // Each of these characters takes three bytes in UTF-8, so a step by bytes would leave a broken
  // character here.
  EXPECT_EQ(text->text(), "你");
}

TEST(DialogueNames, ThePlateFollowsTheNameWidth) {
  struct Case {
    float width, size, x;
  };
  // The plate is 60 wider than the name but at least 160: 150 gives 210, while 80 would give 140
  // and is raised to 160. Its x stays at -297.6 up to width 150 and is -336 at width 200.
  for (const Case& c :
       {Case{150, 210, -297.6f}, Case{200, 260, -336}, Case{80, 160, -297.6f}, Case{100, 160, -297.6f}}) {
    auto [size, x] = DialogueView::NamePlate(c.width);
    EXPECT_FLOAT_EQ(size, c.size) << c.width;
    EXPECT_FLOAT_EQ(x, c.x) << c.width;
  }
}

TEST_F(GuideViews, AReplyJumpsToItsRow) {
  // Each reply is a text key and the row to jump to, and the replies are separated by a slash.
  // Both targets have their own end row, so a choice never runs into the rows of the other.
  std::vector<GuideConfig> rows{Row(20700, 1, "start", "finish_level;101"),
                                Row(20701, 2, "select_reply", "GuideReply_10201_1;20710/GuideReply_10201_2;20720"),
                                Row(20710, 10, "dispatch_event", "picked;first"),
                                Row(20711, 11, "end"),
                                Row(20720, 20, "dispatch_event", "picked;second"),
                                Row(20721, 21, "end")};
  std::string picked;
  EventManager::AddListener(
      "picked", [&picked](ArgPtr a) { picked = ArgAs<StringArg>(a)->value; }, engine::GameObject::Create("l"));
  scene.Start(rows);
  scene.Trigger(101);
  scene.Seconds(0.4f);
  ReplyView* view = ReplyView::inst;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->texts[0]->text(), "I want to play!");
  EXPECT_EQ(view->texts[1]->text(), "What next?");
  // Reply slots count from 0, so with two replies select2 is the first one without a text and is
  // hidden.
  EXPECT_FALSE(view->transform()->Find("select2")->gameObject()->activeSelf());
  scene.Save("reply");
  EXPECT_GT(scene.TextPixels(view->texts[1]), 100);
  // select1 is the second reply: the jump goes to row 20720, whose event carries "second".
  scene.Tap(scene.At("ReplyView/select1"));
  EXPECT_EQ(picked, "second");
  // Completion is stored under the head row, although the chain ended in the rows of the chosen
  // branch.
  EXPECT_TRUE(GuideManager::IsGuideComplete(20700));
  EXPECT_FALSE(ViewManager::IsOpenView(ViewType::ReplyView));
}

}  // namespace
