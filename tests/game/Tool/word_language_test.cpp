/*
 * Checks text labels that translate themselves from a word table. The fixture puts a small table
 * into WordConfig before a test and leaves just the header row afterwards, since that table is
 * static and outlives the test. Label creates an object, writes the key into its text and then
 * adds the label component, so the key is in place by the time the component starts. The tests
 * then run frames, swap the table and send ChangeLanguage, reading both the text and the static
 * set of registered labels.
 */
#include <gtest/gtest.h>

#include "Config/WordConfig.h"
#include "Event/EventManager.h"
#include "Tool/WordLanguage.h"
#include "Tool/WordLanguageDelay.h"
#include "engine/core/game_object.h"
#include "engine/loop/engine.h"
#include "engine/ui/text.h"

using engine::GameObject;

namespace {
struct Words : ::testing::Test {
  engine::Engine eng;
  void SetUp() override { WordConfig::SetData("key^value\nHello^Hello\nEmpty^\n"); }
  void TearDown() override { WordConfig::SetData("key^value\n"); }
  template <class L>
  std::pair<engine::Text*, L*> Label(const char* name, const char* key) {
    auto* go = GameObject::Create(name);
    auto* text = go->AddComponent<engine::Text>();
    text->set_text(key);
    return {text, go->AddComponent<L>()};
  }
};
}  // namespace

TEST_F(Words, LabelsFollowTheLanguageAndMissingKeysShowNull) {
  auto [hello, helloLoc] = Label<WordLanguage>("hello", "Hello");
  auto [missing, missingLoc] = Label<WordLanguage>("missing", "NoSuchKey");
  auto [blank, blankLoc] = Label<WordLanguage>("blank", "");
  auto [gone, goneLoc] = Label<WordLanguage>("gone", "Hello");
  eng.Step(1 / 60.0);
  EXPECT_EQ(hello->text(), "Hello");
  EXPECT_EQ(missing->text(), "null-NoSuchKey");
  EXPECT_EQ(blank->text(), "");
  EXPECT_EQ(WordLanguage::list().size(), 3u);  // the blank label joins no set

  engine::Ref<engine::Text> goneText(gone);
  engine::Destroy(gone->gameObject());
  eng.Step(1 / 60.0);
  EXPECT_EQ(WordLanguage::list().size(), 2u);

  WordConfig::SetData("key^value\nHello^你好\n");
  EventManager::Dispatch("ChangeLanguage");
  EXPECT_EQ(hello->text(), "你好");
  EXPECT_EQ(blank->text(), "");
  // The label looks up its original key again; using the shown text as the key would give
  // "null-null-NoSuchKey".
  EXPECT_EQ(missing->text(), "null-NoSuchKey");
}

TEST_F(Words, DelayedLabelKeepsItsKeyUntilInit) {
  auto [text, loc] = Label<WordLanguageDelay>("net", "Hello");
  eng.StepFrames(3);
  EXPECT_EQ(text->text(), "Hello");  // the key itself, untouched
  WordConfig::SetData("key^value\nHello^Bonjour\n");
  EventManager::Dispatch("ChangeLanguage");
  EXPECT_TRUE(WordLanguageDelay::list().empty());
  // Init does the lookup and the registration that the frames and the event above left undone.
  loc->Init();
  EXPECT_EQ(text->text(), "Bonjour");
  EXPECT_EQ(WordLanguageDelay::list().size(), 1u);
  EXPECT_TRUE(WordLanguage::list().empty());  // each class has its own set
}

TEST_F(Words, EmptyWordIsLoggedAndLeavesTheKey) {
  auto [text, loc] = Label<WordLanguage>("e", "Empty");
  eng.Step(1 / 60.0);
  EXPECT_EQ(text->text(), "Empty");
  EXPECT_TRUE(WordLanguage::list().empty());
}
